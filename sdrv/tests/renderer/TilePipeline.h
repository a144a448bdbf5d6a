#pragma once

// One video tile's operators wired as the viewer wires them, for the end-to-end test and the
// benchmark: the stream source operator, the decoder, the video analysis and the renderer
// operator drawing into a window through the process's render engine.

#include "sdrv/decoder/DecoderOperator.h"
#include "sdrv/ivs/IVSOperator.h"
#include "sdrv/renderer/RendererOperator.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "sdrv/stream_source/StreamSourceOperator2.h"

#include <sigc++/functors/mem_fun.h>

namespace wq::test {

class TilePipeline {
public:
    /** Wired and started; the renderer draws into `window`, the picture filling `client`. */
    TilePipeline(HWND window, RECT client)
    {
        source.signal_data.connect(sigc::mem_fun(decoder, &DecoderOperator::postStreamData));
        decoder.outputData.connect(sigc::mem_fun(analysis, &IVSOperator::incomingStreamData));
        analysis.outputData.connect(sigc::mem_fun(renderer, &RendererOperator::pushData));
        renderer.feedControl.connect(sigc::mem_fun(decoder, &DecoderOperator::onFeedControl));
        decoder.readingControl.connect(sigc::mem_fun(source, &StreamSourceOperator2::enableReadingData));
        renderer.attachWindow(window);
        renderer.setRects({0, 0, 1, 1}, client);
        source.start();
        decoder.start();
        renderer.start();
    }

    /** Stops in the viewer's order: renderer, decoder, source. */
    ~TilePipeline()
    {
        renderer.stop();
        decoder.stop();
        source.stop();
    }

    void live(const NetworkSourceInitData& params)
    {
        source.createRemoteSource(params);
        source.live(false, 0);
    }

    StreamSourceOperator2 source;
    DecoderOperator decoder;
    IVSOperator analysis;
    RendererOperator renderer;
};

} // namespace wq::test
