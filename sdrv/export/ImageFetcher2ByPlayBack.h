#pragma once

// One still picture out of a recording: plays the recording of a channel back from a time over a
// stream session of its own and keeps a copy of the first key picture that arrives within the
// window (the spooler makes a queued clip's thumbnail from it). A fetcher serves one doFetch and
// is then destroyed, which closes a session still open.
//
// Threads: doFetch blocks its caller for the whole playback (at most 50 reads, each within the
// source's read wait, about 26 s for a range the recorder sends nothing of), so it runs on a
// worker, never on the user-interface thread; the fetcher is not shared.

#include "sdrv/stream_source/WQSP2Source.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace wq {

class ImageFetcher2ByPlayBack : public WQSP2Source {
public:
    using Image = std::shared_ptr<const std::vector<uint8_t>>;

    /** Reads a fetch makes at most, and the pause after most of them. */
    static constexpr int kAttempts = 50;
    static constexpr int kPauseMs = 30;
    /** The largest picture kept; a larger one is refused as damaged. */
    static constexpr size_t kMaxImageBytes = 5000000;

    ImageFetcher2ByPlayBack();
    ~ImageFetcher2ByPlayBack() override;

    /**
     * Plays the channel of `params` from `seekTime` and keeps picture `pictureIndex` (0 to 3) of
     * the first key frame up to `seekTime + clipDuration` seconds. Answers whether the session
     * was closed cleanly; whether a picture was taken is told by getImageSize and getImage
     * (false at once, with no picture, when the key frame lies after the window). `cancelled`,
     * asked before each read, ends the reads early (no picture; the session is closed as at
     * their end), so that a worker stops within one read wait.
     */
    bool doFetch(const NetworkSourceInitData& params, double seekTime, int pictureIndex, unsigned clipDuration,
                 const std::function<bool()>& cancelled = {});

    Image getImage() const { return m_image; }
    int getImageSize() const { return m_imageSize; }
    int getCodec() const { return m_codec; }

private:
    Image m_image;
    int m_imageSize = 0;
    log4cpp::Category& m_fetchLog;
    int m_codec = 0;
};

} // namespace wq
