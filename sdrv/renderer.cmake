# The render side of the pipeline: the process-wide render engine and the shared Direct3D renderer
# on its render thread (frame descriptions, overlay drawing, snapshots), the overlay video renderer
# and the overlay element types (renderer/), and the display options of the tiles (viewer/). Headless: it draws through the software device and
# the graphics engine, and uses Qt's GUI module only for text and icon pictures.
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_library(wq_sdrv_renderer STATIC
  renderer/RendererLog.cpp renderer/RendererLog.h
  renderer/RenderFrame.h
  renderer/FrameQueue.cpp renderer/FrameQueue.h
  renderer/DeviceResources.h
  renderer/Log4CppLogger.cpp renderer/Log4CppLogger.h
  renderer/RendererIcons.cpp renderer/RendererIcons.h
  renderer/OverlayVideoRenderer.cpp renderer/OverlayVideoRenderer.h
  renderer/GuiOverlayElements.cpp renderer/GuiOverlayElements.h
  renderer/VideoRenderDx9Imp.cpp renderer/VideoRenderDx9Imp_Draw.cpp renderer/VideoRenderDx9Imp_Snapshot.cpp
  renderer/VideoRenderDx9Imp.h
  renderer/RenderEngine.cpp renderer/RenderEngine.h
  renderer/RenderLock.h
  renderer/MotionOverlays.h
  renderer/DxVideoRenderEx.cpp renderer/DxVideoRenderEx_Compose.cpp renderer/DxVideoRenderEx.h
  renderer/RendererOperator.cpp renderer/RendererOperator_Dispatch.cpp renderer/RendererOperator.h
  viewer/ViewerDisplayOption.cpp viewer/ViewerDisplayOption.h
  viewer/ViewerRoi.h
  viewer/FormatTimeValue.cpp viewer/FormatTimeValue.h
)
target_link_libraries(wq_sdrv_renderer PUBLIC wq_sdrv wqgraphics wq_d3d9 wq_win TarselCommon PRIVATE Qt6::Gui)

# The video-analysis operator between the decoder and the renderer operator.
add_library(wq_sdrv_ivs STATIC ivs/IVSOperator.cpp ivs/IVSOperator.h)
target_link_libraries(wq_sdrv_ivs PUBLIC wq_sdrv wq_ivs)

wq_add_test(sdrv_renderer_tests
  SOURCES
    tests/renderer/RenderFixture.h
    tests/renderer/FrameQueueTest.cpp
    tests/renderer/SharedRendererTest.cpp
    tests/renderer/RenderEngineTest.cpp
    tests/renderer/OverlayVideoRendererTest.cpp
    tests/renderer/PictureReducerTest.cpp
    tests/renderer/ViewerDisplayOptionTest.cpp
    tests/renderer/DxVideoRenderExTest.cpp
    tests/renderer/IVSOperatorTest.cpp
    tests/renderer/RendererOperatorTest.cpp
  LIBS wq_sdrv_renderer wq_sdrv_ivs Qt6::Gui
)

# End to end against the recorder simulator: live video into a window's pixels.
wq_add_test(sdrv_live_tile_tests
  SOURCES tests/renderer/TilePipeline.h tests/renderer/LiveTileTest.cpp
  LIBS wq_sdrv_renderer wq_sdrv_ivs wq_sdrv_sources wq_sdrv_operator wq_recorder_sim_stream Qt6::Gui
)

wq_headless(wq_sdrv_renderer wq_sdrv_ivs sdrv_renderer_tests sdrv_live_tile_tests)

# End to end into a window of the window layer: a tile controller's live video in a video window's
# own pixels, through the device layer's window host.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
wq_add_test(sdrv_video_window_tests
  SOURCES tests/renderer/VideoWindowTileTest.cpp
  LIBS wq_sdrv_operator wq_sdrv_renderer wq_mfc wq_recorder_sim_stream Qt6::Widgets
)

# Sixteen live 1080p tiles from the simulator decoded and drawn into a 1920 x 1080 wall, beside
# libavcodec decoding the same bytes alone, in rounds (`make bench`); the same with a video wall
# of 64 720p tiles.
wq_add_bench(render_bench
  SOURCES bench/RenderBench.cpp tests/renderer/TilePipeline.h
  LIBS wq_sdrv_renderer wq_sdrv_ivs wq_sdrv_sources wq_sdrv_operator wq_recorder_sim_stream Qt6::Gui
)
wq_add_bench(wall_bench
  SOURCES bench/RenderBench.cpp tests/renderer/TilePipeline.h
  LIBS wq_sdrv_renderer wq_sdrv_ivs wq_sdrv_sources wq_sdrv_operator wq_recorder_sim_stream Qt6::Gui
)
if(TARGET wall_bench)
  target_compile_definitions(wall_bench PRIVATE WQ_WALL_BENCH)
endif()

# Sixteen live 1080p tiles from the simulator presented to a 1920 x 1080 screen (a private Xvfb)
# through the window layer's video windows, beside the same tiles presented offscreen in the same
# run (`make bench`; skipped where Xvfb is missing).
wq_add_bench(screen_bench
  SOURCES bench/ScreenBench.cpp tests/renderer/TilePipeline.h
  LIBS wq_sdrv_renderer wq_sdrv_ivs wq_sdrv_sources wq_sdrv_operator wq_recorder_sim_stream wq_mfc Qt6::Widgets
)
