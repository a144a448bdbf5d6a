// The picture holder: images from memory and files, their sizes, drawing and the failures.

#include "Pelion/common/controls/CPicture.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "platform/mfc/Gdi.h"
#include "testing/support/TempDir.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// The error box is a plain function pointer and can carry no object, so the recorder has to write
// to a global; SetUp empties it before each test.
std::vector<CString> g_errors;

void RecordError(const WCHAR* text, const WCHAR* caption)
{
    g_errors.push_back(CString(caption) + u": " + text);
}

/** An image file of one colour in the format named. */
QByteArray Encoded(int width, int height, QColor colour, const char* format)
{
    // The format with alpha lets a transparent colour reach the encoder. If the format cannot be
    // written, the returned array is empty.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_errors.clear();
        // SetErrorBox hands back the routine it replaces, and TearDown puts that one back so that
        // later tests do not report into g_errors.
        m_previous = CPicture::SetErrorBox(&RecordError);
    }
    void TearDown() override { CPicture::SetErrorBox(m_previous); }
    std::filesystem::path Write(const std::string& name, const QByteArray& bytes)
    {
        const std::filesystem::path path = folder.root() / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the path is used.
        std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
        return path;
    }

    wq::testing::TempDir folder{"pelion-picture"};

private:
    CPicture::ErrorBox m_previous = nullptr;
};

TEST_F(PictureTest, FilesGiveTheirSizeAtScreenResolutionAndDrawStretched)
{
    CPicture picture;
    const auto path = Write("one-inch.bmp", Encoded(96, 48, Qt::red, "BMP"));
    ASSERT_TRUE(picture.Load(CString(path.u16string().c_str())));
    EXPECT_EQ(96, picture.m_Width);
    EXPECT_EQ(48, picture.m_Height);
    // At 96 pixels to the inch, 96 pixels are one inch, which is 2540 units of 0.01 mm.
    EXPECT_EQ(2540, picture.HimetricWidth());
    EXPECT_GT(picture.m_Size, 0);

    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 20, 20));
    // The former bitmap is kept because a bitmap should be selected out of its context before it
    // is destroyed; the same pattern ends the drawing below.
    CBitmap* old = screen.SelectObject(&target);
    screen.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 255));
    // The 96 by 48 picture is stretched to 10 by 20, so (5, 15) turns red while (15, 15) keeps the
    // blue background.
    EXPECT_TRUE(picture.Draw(&screen, 0, 0, 10, 20));
    EXPECT_EQ(RGB(255, 0, 0), screen.GetPixel(5, 15));
    EXPECT_EQ(RGB(0, 0, 255), screen.GetPixel(15, 15)); // outside the rectangle
    EXPECT_TRUE(picture.UpdateSizeFromDC(&screen));
    EXPECT_EQ(96, picture.m_Width);
    screen.SelectObject(old);
    // A null context makes the draw fail quietly: the list of errors is still empty afterwards.
    EXPECT_FALSE(picture.Draw(nullptr, 0, 0, 1, 1));
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(PictureTest, APictureWiderThanABitmapIsRefusedAtLoadNotAtEachDraw)
{
    // A snapshot 33,024 pixels wide loaded, and then every draw failed with a message box
    // (found by fuzzing).
    CPicture picture;
    const QByteArray wide = Encoded(33024, 2, Qt::blue, "JPG");
    // Proves that the encoder produced data, so that the refusal below is due to the width and not
    // to an empty buffer.
    ASSERT_FALSE(wide.isEmpty());
    EXPECT_FALSE(picture.LoadFromBuffer(reinterpret_cast<const BYTE*>(wide.constData()), int(wide.size())));
    EXPECT_FALSE(picture.HasPicture());
    // 32768 pixels is the widest picture accepted, and whatever is accepted must also draw; 33024
    // is already refused, without a message box.
    const QByteArray widest = Encoded(32768, 2, Qt::blue, "JPG");
    ASSERT_TRUE(picture.LoadFromBuffer(reinterpret_cast<const BYTE*>(widest.constData()), int(widest.size())));
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 4, 4));
    CBitmap* old = screen.SelectObject(&target);
    EXPECT_TRUE(picture.Draw(&screen, 0, 0, 4, 4));
    screen.SelectObject(old);
    EXPECT_TRUE(g_errors.empty());
}

TEST_F(PictureTest, MemoryImagesReplaceTheLastAndBadInputLeavesNone)
{
    CPicture picture;
    const QByteArray jpeg = Encoded(32, 16, Qt::green, "JPG");
    ASSERT_TRUE(picture.LoadFromBuffer(reinterpret_cast<const BYTE*>(jpeg.constData()), int(jpeg.size())));
    // 16 * 2540 / 96 is 423.33, so integer division and rounding agree on 423; the 8-pixel picture
    // below is the case that tells them apart.
    EXPECT_EQ(16 * 2540 / 96, picture.HimetricHeight());
    const QByteArray png = Encoded(8, 8, QColor(0, 0, 0, 0), "PNG");
    ASSERT_TRUE(picture.LoadFromBuffer(reinterpret_cast<const BYTE*>(png.constData()), int(png.size())));
    EXPECT_EQ(212, picture.HimetricWidth()); // 211.67 rounded

    const QByteArray truncated = jpeg.left(20);
    // The PNG loaded before is gone after this failure: a load that fails drops the old picture
    // instead of keeping it.
    EXPECT_FALSE(picture.LoadFromBuffer(reinterpret_cast<const BYTE*>(truncated.constData()), int(truncated.size())));
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_FALSE(picture.LoadFromBuffer(nullptr, 10));
    EXPECT_FALSE(picture.UpdateSizeFromDC(nullptr));
    EXPECT_EQ(0, picture.m_Width);

    // An empty file holds no picture; a missing one says why in the box.
    EXPECT_FALSE(picture.Load(CString(Write("empty.jpg", QByteArray()).u16string().c_str())));
    EXPECT_EQ(0, picture.m_Width);
    EXPECT_FALSE(picture.Load(u"/no/such/picture.bmp"));
    // Exactly one message: the truncated data, the null buffer and the empty file all failed
    // without a box, and only the missing file raised one.
    ASSERT_EQ(1u, g_errors.size());
    EXPECT_EQ(0, g_errors[0].Find(u"CPicture Error: "));
    EXPECT_EQ(0, picture.m_Size);
}

TEST(PictureBoxTest, AMissingFileIsToldInTheProgramsOwnMessageBox)
{
    // No box of the test's own: the default, the program's message box routine.
    const CPicture::ErrorBox previous = CPicture::SetErrorBox(nullptr);
    pelion::test::RecordingBoxes boxes;
    CPicture picture;
    EXPECT_FALSE(picture.Load(u"/no/such/picture.bmp"));
    // Restored before the assertions, since a failing ASSERT would leave the test and keep the
    // changed routine for the tests after it.
    CPicture::SetErrorBox(previous);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_FALSE(boxes.texts[0].IsEmpty());
    EXPECT_EQ(boxes.texts[0].Right(1), u"\t") << "the text and one tab, as every failure of the holder";
    ASSERT_EQ(boxes.styles.size(), 1u);
    // Only the icon bits are compared, so the box may carry other style flags.
    EXPECT_EQ(boxes.styles[0] & MB_ICONERROR, static_cast<unsigned>(MB_ICONERROR));
}

} // namespace
