# The sources of the pipeline: the network stream source and the recording-file source with the
# stream source operator (stream_source/), and the describe side with its pool of sessions
# (describe_source/). Tested against the recorder simulator on loopback.
add_library(wq_sdrv_sources STATIC
  stream_source/SourceLog.cpp stream_source/SourceLog.h
  stream_source/NetworkSourceInitData.cpp stream_source/NetworkSourceInitData.h
  stream_source/StreamPorts.cpp stream_source/StreamPorts.h
  stream_source/SourceInterface.cpp stream_source/SourceInterface.h
  stream_source/EventRecords.cpp stream_source/EventRecords.h
  stream_source/FileTimeline.cpp stream_source/FileTimeline.h
  stream_source/MediaRecords.cpp stream_source/MediaRecords.h
  stream_source/WQSP2Source.cpp stream_source/WQSP2Source_Records.cpp stream_source/WQSP2Source_Requests.cpp
  stream_source/WQSP2Source.h
  stream_source/AVAFSource.cpp stream_source/AVAFSource.h
  stream_source/RetryPacing.h stream_source/ReadBudget.h
  stream_source/OperatorShutdown.cpp stream_source/OperatorShutdown.h
  stream_source/StreamSourceOperator2.cpp stream_source/StreamSourceOperator2.h
  describe_source/IDescribeListerner.h
  describe_source/DescribeSource.cpp describe_source/DescribeSource.h
  describe_source/DescribeOperator.cpp describe_source/DescribeOperator_Queries.cpp
  describe_source/DescribeOperator.h
  describe_source/DescribeManager_.cpp describe_source/DescribeManager_.h
)
target_link_libraries(wq_sdrv_sources PUBLIC wq_sdrv wq_wqsp2 wq_avaf wq_xutil)

wq_add_test(sdrv_sources_tests
  SOURCES
    tests/sources/SourceFixture.h
    tests/sources/WQSP2SourceTest.cpp
    tests/sources/AVAFSourceTest.cpp
    tests/sources/DescribeSourceTest.cpp
    tests/sources/RecordingListener.h
    tests/sources/StreamSourceOperatorTest.cpp
    tests/sources/DescribeOperatorTest.cpp
    tests/sources/StreamPortsTest.cpp
  LIBS wq_sdrv_sources wq_recorder_sim_stream
)

# Recorded 1080p video through the network and file sources beside the stream client alone, the
# recording-file reader alone and plain file reads (`make bench`).
wq_add_bench(source_bench SOURCES bench/SourceBench.cpp LIBS wq_sdrv_sources wq_recorder_sim_stream)

# Sixteen recorded 1080p streams through the decoder operator and the presentation timing beside
# plain libavcodec on the same bytes, and presentation times against time stamps at 1x, 4x, 1/4x and
# backward from the simulator (`make bench`).
wq_add_bench(decoding_bench SOURCES bench/DecodingBench.cpp LIBS wq_sdrv_sources wq_recorder_sim_stream)
