#pragma once

// One video tile's operators as the tile controller wires them (OperatorPipeline), for the
// end-to-end test and the benchmark: the stream source operator, the decoder, the video analysis
// and the renderer operator drawing into a window through the process's render engine.

#include "sdrv/decoder/DecoderOperator.h"
#include "sdrv/ivs/IVSOperator.h"
#include "sdrv/renderer/RendererOperator.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "sdrv/stream_source/StreamSourceOperator2.h"
#include "sdrv/viewer/OperatorPipeline.h"

#include <memory>

namespace wq::test {

class TilePipeline {
public:
    /** Wired and started; the renderer draws into `window`, the picture filling `client`. */
    TilePipeline(HWND window, RECT client)
        : m_pipeline(std::make_unique<OperatorPipeline>()), source(*m_pipeline->source()),
          decoder(*m_pipeline->decoder()), analysis(*m_pipeline->analysis()), renderer(*m_pipeline->renderer())
    {
        renderer.attachWindow(window);
        m_pipeline->setRects({0, 0, 1, 1}, client);
        // As the tile controller does on every play-mode change: live pictures are shown as they
        // arrive, a recording's at their times.
        m_pipeline->playModeChanged.connect(
            [this](int mode) { m_pipeline->setTimestampPacing(mode != PlayState::kModeLive); });
        m_pipeline->start();
    }

    /** Stops in the controller's order: renderer, then decoder and source. */
    ~TilePipeline()
    {
        m_pipeline->stopRenderer();
        m_pipeline->stopDecoderAndSource();
    }

    void live(const NetworkSourceInitData& params)
    {
        m_pipeline->createRemoteSource(params);
        m_pipeline->live(0, 0);
    }

private:
    std::unique_ptr<OperatorPipeline> m_pipeline; //< first: the references below point into it

public:
    StreamSourceOperator2& source;
    DecoderOperator& decoder;
    IVSOperator& analysis;
    RendererOperator& renderer;
};

} // namespace wq::test
