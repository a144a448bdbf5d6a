# Clip export (export/): the export job, its describe handler, the AVI and recording-file clip
# writers with the "ufile" protocol of the AVI writer, and the still-picture fetcher and snapshot
# handler. Headless: Qt's GUI module only for the captions' text.
find_package(Qt6 REQUIRED COMPONENTS Gui)
pkg_check_modules(AVFORMAT REQUIRED IMPORTED_TARGET libavformat)
pkg_check_modules(EXPORT_TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
add_library(wq_sdrv_export STATIC
  export/ExportLog.cpp export/ExportLog.h
  export/ClipExporter.cpp export/ClipExporter.h
  export/UFileProtocol.cpp export/UFileProtocol.h
  export/ClipCaption.cpp export/ClipCaption.h
  export/AVIExporter.cpp export/AVIExporter.h
  export/AVAExporter.cpp export/AVAExporter.h
  export/ExporterDescribeHandler.cpp export/ExporterDescribeHandler.h
  export/ExporterSourceOperator2.cpp export/ExporterSourceOperator2.h
  export/ImageFetcher2ByPlayBack.cpp export/ImageFetcher2ByPlayBack.h
  export/StillPictureFile.cpp export/StillPictureFile.h
  export/ISnapshotHandler.cpp export/ISnapshotHandler.h
)
target_link_libraries(wq_sdrv_export
  PUBLIC wq_sdrv_sources wq_sdrv_renderer wq_avaf wq_afx
  PRIVATE wq_text Qt6::Gui PkgConfig::AVFORMAT PkgConfig::EXPORT_TURBOJPEG)

wq_add_test(sdrv_export_tests
  SOURCES
    export/tests/ExportFixture.h
    export/tests/UFileProtocolTest.cpp
    export/tests/AVIExporterTest.cpp
    export/tests/AVAExporterTest.cpp
    export/tests/ExportJobTest.cpp
    export/tests/StillPictureTest.cpp
  LIBS wq_sdrv_export wq_codec_testing wq_recorder_sim_stream Qt6::Gui PkgConfig::AVFORMAT
)

# Minutes of recorded 1080p video exported from the simulator to AVI beside FFmpeg remuxing the
# same bytes and bare libavcodec, TurboJPEG and libavformat doing the same transcoding (`make bench`).
wq_add_bench(export_bench SOURCES export/bench/ExportBench.cpp
  LIBS wq_sdrv_export wq_recorder_sim_stream Qt6::Gui PkgConfig::AVFORMAT PkgConfig::EXPORT_TURBOJPEG)

# The recording-file clip writer exporting a clip with 1,000 alarms in its range beside the same
# export without any (`make bench`).
wq_add_bench(ava_export_bench SOURCES export/bench/AvaExportBench.cpp LIBS wq_sdrv_export)

wq_headless(wq_sdrv_export sdrv_export_tests)
