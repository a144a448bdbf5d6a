#pragma once

// The picture an AVI clip writer draws into: the decoded picture in 32-bit RGB (B, G, R, unused
// bytes), with the channel name at the top left and the picture's time at the bottom left in
// the display options' colours and time format. Text needs the process's GUI application (the
// programs that export have one); without it the texts are not drawn and draw() says so.
//
// Threads: one caption belongs to the thread of its writer.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace wq {

class ClipCaption {
public:
    /** A black picture of the size (1..16384 each way); the font is bold, 7 % of the height. */
    ClipCaption(int32_t width, int32_t height);
    ~ClipCaption();
    ClipCaption(const ClipCaption&) = delete;
    ClipCaption& operator=(const ClipCaption&) = delete;

    /** False when the picture could not be made (no memory, bad size). */
    bool valid() const;
    uint8_t* bits();
    size_t pitch() const;
    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }

    enum class Result { Drawn, NameFailed, TimeFailed };
    /** Draws the channel name (UTF-8) and the time text of `seconds` onto the picture. */
    Result draw(const std::string& channelName, double seconds);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int32_t m_width;
    int32_t m_height;
};

} // namespace wq
