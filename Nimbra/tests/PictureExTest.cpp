/*
 * Feeds CPictureEx and its GIF walker with pictures built in memory, so that each frame's colour,
 * delay and disposal are known. Gif() joins the blocks and the fixture supplies a parent page with
 * an empty picture control. The tests then load from memory, a path or a resource, draw, and read
 * single pixels back. Animation is stepped by sending the frame timer's message or calling
 * AdvanceFrame, not by waiting.
 */
#include "Nimbra/controls/CPictureEx.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Resource.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A 1x1 GIF with a two-colour global table (white, red) and one frame per entry of `frames`:
// {colour index, delay, disposal}.
struct FrameSpec {
    // 0 gives the white pixel; any other value gives the red one.
    int index;
    // In hundredths of a second, as GIF stores it.
    uint16_t delay;
    // 1 leaves the frame in place, 2 clears its area to the background before the next one.
    int disposal;
};

// Puts a comment block ahead of the frames, so a reader must step over a block that is not a
// picture to reach the first one.
Bytes Gif(const std::vector<FrameSpec>& frames)
{
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
    const Bytes comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 0};
    b.insert(b.end(), comment.begin(), comment.end());
    for (const auto& f : frames) {
        // The disposal sits two bits up in its byte, so 2 is written as 8. The delay is split low
        // byte first.
        const Bytes control = {0x21, 0xF9, 4, static_cast<uint8_t>(f.disposal << 2), static_cast<uint8_t>(f.delay & 0xFF),
            static_cast<uint8_t>(f.delay >> 8), 0, 0};
        // one pixel of the given index: clear, index, end in 3-bit codes
        const Bytes image = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, static_cast<uint8_t>(f.index ? 0x4C : 0x44), 0x01, 0};
        b.insert(b.end(), control.begin(), control.end());
        b.insert(b.end(), image.begin(), image.end());
    }
    b.push_back(0x3B);
    return b;
}

class PictureExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(page.CreateEx(0, nullptr, u"page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
        ASSERT_TRUE(picture.Create(u"", WS_VISIBLE, CRect(5, 5, 50, 50), &page, 7));
    }
    // Declared before the picture, its child, so the picture is destroyed first.
    CWnd page;
    CPictureEx picture;
};

// Each image block takes 15 bytes and one byte ends the file. Cutting four bytes therefore removes
// the end of the second image and leaves one whole frame.
TEST_F(PictureExTest, WalkFindsTheFramesThatEndWithinTheData)
{
    const Bytes gif = Gif({{0, 3, 2}, {1, 5, 1}});
    const auto frames = nimbra::detail::WalkGifFrames(gif.data(), gif.size());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].delay, 3u);
    EXPECT_EQ(frames[0].disposal, 2u);
    EXPECT_EQ(frames[1].delay, 5u);
    EXPECT_EQ(frames[1].size, CSize(1, 1));
    // cut in the second frame's image, and cut after each byte: never a read past the end
    EXPECT_EQ(nimbra::detail::WalkGifFrames(gif.data(), gif.size() - 4).size(), 1u);
    // Walks every shorter length, the empty buffer included.
    for (size_t n = 0; n < gif.size(); ++n)
        EXPECT_LE(nimbra::detail::WalkGifFrames(gif.data(), n).size(), 2u);
    // A delay of 5 becomes 5 * 10 = 50 ms, but 3 becomes 100 ms, not 30: very short delays are
    // replaced by a slower one.
    EXPECT_EQ(CPictureEx::FrameDelayMs(3), 100u);
    EXPECT_EQ(CPictureEx::FrameDelayMs(5), 50u);
}

TEST_F(PictureExTest, SingleFrameGifIsAStillPicture)
{
    const Bytes gif = Gif({{1, 0, 0}});
    ASSERT_TRUE(picture.Load(gif.data(), static_cast<DWORD>(gif.size())));
    EXPECT_TRUE(picture.IsGIF());
    EXPECT_FALSE(picture.IsAnimatedGIF());
    // The count is of animation frames, so a still GIF reports 0, not 1.
    EXPECT_EQ(picture.GetFrameCount(), 0);
    EXPECT_EQ(picture.GetSize(), CSize(1, 1));
    EXPECT_TRUE(picture.Draw());
    EXPECT_EQ(picture.PixelAt(0, 0), RGB(255, 0, 0));
}

TEST_F(PictureExTest, AnimationDrawsDisposesAndClearsAfterTheLastFrame)
{
    const Bytes gif = Gif({{0, 3, 2}, {1, 5, 1}});
    ASSERT_TRUE(picture.Load(gif.data(), static_cast<DWORD>(gif.size())));
    EXPECT_TRUE(picture.IsAnimatedGIF());
    EXPECT_EQ(picture.GetFrameCount(), 2);
    // Draw returns true only when a still picture was drawn, so false does not mean failure for an
    // animation.
    EXPECT_FALSE(picture.Draw()); // starts the animation all the same
    EXPECT_TRUE(picture.IsPlaying());
    // The first frame appears at once, before any timer message.
    EXPECT_EQ(picture.PixelAt(0, 0), RGB(255, 255, 255));
    picture.SendMessage(WM_TIMER, CPictureEx::kFrameTimer, 0);
    EXPECT_EQ(picture.CurrentFrame(), 1u);
    EXPECT_EQ(picture.PixelAt(0, 0), RGB(255, 0, 0));
    picture.Stop();
    EXPECT_FALSE(picture.IsPlaying());
    picture.Stop(); // nothing plays: returns at once
    // Blue differs from both frames, so it would show at the pixel if the first frame were not
    // drawn after the clearing.
    ASSERT_TRUE(picture.SetBkColor(RGB(0, 0, 255)));
    // Stepping works while stopped: after frame 1 of 2 comes frame 0.
    picture.AdvanceFrame(); // wraps: cleared to the background, then the first frame
    EXPECT_EQ(picture.CurrentFrame(), 0u);
    EXPECT_EQ(picture.PixelAt(0, 0), RGB(255, 255, 255));
}

TEST_F(PictureExTest, StillPicturesOfOtherFormatsAndBadInput)
{
    // Unequal sides would reveal swapped width and height, and PNG keeps colours exactly, so the
    // far corner can be compared with the fill.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    ASSERT_TRUE(picture.Load(png.constData(), static_cast<DWORD>(png.size())));
    EXPECT_FALSE(picture.IsGIF());
    EXPECT_EQ(picture.GetSize(), CSize(3, 2));
    EXPECT_TRUE(picture.Draw());
    EXPECT_EQ(picture.PixelAt(2, 1), RGB(10, 20, 30));

    // Has the GIF signature but no frame, so recognising the signature is not enough to load it.
    const Bytes junk = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x99};
    EXPECT_FALSE(picture.Load(junk.data(), static_cast<DWORD>(junk.size())));
    // The PNG loaded before is gone too, so there is nothing to draw.
    EXPECT_FALSE(picture.Draw());
    EXPECT_FALSE(picture.Load(u"/nonexistent/picture.gif"));
}

TEST_F(PictureExTest, LoadsAResourceOfTheCurrentResourceModule)
{
    const HINSTANCE module = wq::mfc::RegisterResourceModule(u"picture-test.dll", {});
    const Bytes gif = Gif({{1, 0, 0}});
    wq::mfc::RegisterResource(module, u"GIF", u"Busy", gif);
    {
        // The module is the current one only inside these braces, which is why the same name fails
        // after them.
        wq::mfc::ResourceScope scope(module);
        ASSERT_TRUE(picture.Load(u"busy", u"gif")); // names and types compare without case
        EXPECT_TRUE(picture.IsGIF());
        // Name and type must both match: "Busy" exists, but only as a GIF.
        EXPECT_FALSE(picture.Load(u"Busy", u"PNG"));
        EXPECT_FALSE(picture.IsGIF()); // a failed load leaves nothing loaded
        EXPECT_FALSE(picture.Load(u"Missing", u"GIF"));
    }
    EXPECT_FALSE(picture.Load(u"Busy", u"GIF")); // not in the program's module
}

} // namespace
