#pragma once

// The ordering stage inside the decoder operator: a conveyer takes one queued record per cycle,
// decodes video with the operator's video chips and audio with its audio chip, and gives every
// result downstream through the operator's outputData. The direct conveyer gives each result out
// at once (live and forward play); the reverse conveyer collects each group of pictures, decodes it
// from its key picture on and gives the pictures out newest first (backward play).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace log4cpp {
class Category;
}

namespace wq {

class DecoderOperator;
class StreamData;
class VideoData;

/** Bytes of the compressed pictures of a video record (0 for other records). */
uint64_t CompressedBytes(const StreamData& record);

/**
 * Thread: the decoder operator's worker only, inside the operator lock; the conveyer's lock is
 * taken inside it (see DecoderOperator.h for the whole lock order). `outputData` is emitted with
 * both locks held.
 */
class Conveyer {
public:
    explicit Conveyer(DecoderOperator& owner);
    virtual ~Conveyer();
    Conveyer(const Conveyer&) = delete;
    Conveyer& operator=(const Conveyer&) = delete;

    /** Whether the conveyer holds nothing it has still to give out. */
    virtual bool isEmpty() const = 0;
    /** One queued record; always true. */
    virtual bool convey(const std::shared_ptr<StreamData>& record) = 0;
    /** A result: given downstream (direct) or kept for its turn (reverse). The audio chip calls it
     *  for each decoded frame. */
    virtual void output(const std::shared_ptr<StreamData>& record) = 0;
    /** Once per cycle, with or without a record. */
    virtual void tick() = 0;
    /** Asks the source to read on (readingControl(true)). */
    virtual void resumeReading();
    /** Asks the source to stop reading (readingControl(false)). */
    virtual void pauseReading();

protected:
    /**
     * Decodes each picture slot that has both a chip and a picture. The decoded record (slots null
     * where nothing came out) is returned with the largest chip rate; null when no chip ran.
     */
    std::shared_ptr<VideoData> decodeVideo(const VideoData& record, int32_t& rate);
    /** Gives `record` downstream; a refusal asks the source to stop reading. */
    void giveOut(const std::shared_ptr<StreamData>& record);

    DecoderOperator& m_owner;
    std::mutex m_lock;
    log4cpp::Category& m_log;
};

class DirectConveyer : public Conveyer {
public:
    using Conveyer::Conveyer;
    bool isEmpty() const override { return true; }
    bool convey(const std::shared_ptr<StreamData>& record) override;
    void output(const std::shared_ptr<StreamData>& record) override;
    void tick() override {}
};

/**
 * In backward play the source sends each group of pictures newest first and ends it with its key
 * picture. A group closes at a key picture, an end of stream or a boundary; each tick decodes one
 * record of the oldest closed group, key picture first, and once the group is decoded its results
 * go out newest first. The cycle wait is 0 while a group is decoded and 1 ms after.
 *
 * Bounds: the compressed bytes of the unclosed group are bounded (a source that never sends a key
 * picture loses the newest pictures of the group first), and so are the decoded picture bytes held
 * for one group: beyond them the oldest decoded pictures after the key picture are let go, so a
 * long group shows its newest pictures and then its key picture.
 */
class ReverseConveyer : public Conveyer {
public:
    static constexpr uint64_t kGroupByteLimit = 32ull * 1024 * 1024;
    static constexpr uint64_t kHeldPictureByteLimit = 128ull * 1024 * 1024;

    using Conveyer::Conveyer;
    bool isEmpty() const override;
    bool convey(const std::shared_ptr<StreamData>& record) override;
    void output(const std::shared_ptr<StreamData>& record) override;
    void tick() override;

    size_t closedGroups() const { return m_closed.size(); }
    size_t currentGroupSize() const { return m_current.size(); }

private:
    using Group = std::vector<std::shared_ptr<StreamData>>;
    /** Lets go of the oldest held pictures after the key picture until the bound holds. */
    void boundHeldPictures();

    Group m_current;
    uint64_t m_currentBytes = 0;
    std::deque<Group> m_closed;
    Group m_out; //< results, given out from the back
    uint64_t m_heldBytes = 0;
};

} // namespace wq
