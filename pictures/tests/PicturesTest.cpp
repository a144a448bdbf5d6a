/*
 * Draws the whole picture set once into a temporary folder shared by the suite, then loads the
 * files back through LoadImageW and Qt to check size, colour depth and transparency. The list from
 * PictureFiles() drives the checks, so a new entry is covered without a new test. Tests only read
 * the shared folder; the ones that write again, or provoke a failure, make a folder of their own.
 */
#include "pictures/Pictures.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "testing/support/TempDir.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using wq::pictures::Format;
using wq::pictures::PictureFile;

// Binary mode keeps line-end translation from changing the data. A file that cannot be opened
// gives an empty string.
std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes over the icon and destroys it once its colour bitmap has been copied into an image. A null
// icon gives an empty QImage, so the caller must check the size before reading pixels.
QImage IconPicture(HANDLE icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(static_cast<HICON>(icon), &info))
        return QImage();
    const QImage image = wq::mfc::BitmapImage(info.hbmColor);
    // GetIconInfo makes new bitmaps for colour and mask that belong to the caller; destroying the
    // icon does not free them.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(static_cast<HICON>(icon));
    return image;
}

class PicturesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the pictures are drawn a single time.
    static void SetUpTestSuite()
    {
        s_folder = new wq::testing::TempDir("wq-pictures");
        std::string error;
        ASSERT_TRUE(wq::pictures::WritePictures(s_folder->root(), &error)) << error;
    }
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    static fs::path File(const PictureFile& file) { return s_folder->root() / file.path; }
    static wq::testing::TempDir* s_folder;
};

wq::testing::TempDir* PicturesTest::s_folder = nullptr;

TEST_F(PicturesTest, TheProgramsLoadersReadEveryPictureAtItsSize)
{
    std::set<std::string> paths;
    for (const PictureFile& file : wq::pictures::PictureFiles()) {
        SCOPED_TRACE(file.path);
        EXPECT_TRUE(paths.insert(file.path).second) << "two pictures share a file";
        const std::u16string path = File(file).u16string();
        switch (file.format) {
        case Format::KeyedBitmap:
        case Format::OpaqueBitmap: {
            // read as the programs read them: from the file, at the size it has
            auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
            ASSERT_NE(bitmap, nullptr);
            const QImage image = wq::mfc::BitmapImage(bitmap);
            DeleteObject(bitmap);
            EXPECT_EQ(image.size(), QSize(file.width, file.height));
            const std::string bytes = Bytes(File(file));
            // Guards the index below: the colour depth is a two-byte field at offset 28 (14 bytes
            // of file header, then 14 into the info header), so 30 bytes are needed.
            ASSERT_GE(bytes.size(), 30u);
            EXPECT_EQ(bytes[28], 24) << "24-bit colour";
            // Counts magenta pixels; the mask drops alpha so that only the colour is compared.
            int key = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    key += (image.pixel(x, y) & 0xFFFFFF) == 0xFF00FF;
            if (file.format == Format::KeyedBitmap) {
                // Fails only when the whole picture is magenta: of the 1849 pixels in a 43 x 43
                // picture, 1848 may be transparent.
                EXPECT_LT(key, image.width() * image.height()) << "something is drawn";
            } else {
                EXPECT_EQ(key, 0) << "an opaque picture never shows the key colour";
            }
            break;
        }
        case Format::Icon:
            for (int side : {16, 32, 48}) {
                const QImage icon = IconPicture(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, side, side, LR_LOADFROMFILE));
                // Must stop the test here, since a failed load gives an empty image and the pixel
                // reads below would be out of range.
                ASSERT_EQ(icon.size(), QSize(side, side));
                EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the corners are transparent";
                EXPECT_EQ(qAlpha(icon.pixel(side / 2, side / 2)), 255);
            }
            break;
        case Format::Jpeg: {
            QImageReader reader(QString::fromStdString(File(file).string()));
            EXPECT_EQ(reader.format(), "jpeg");
            // A failed decode gives an empty image, so it shows up as a wrong size.
            EXPECT_EQ(reader.read().size(), QSize(file.width, file.height));
            break;
        }
        }
    }
}

TEST_F(PicturesTest, ButtonsHaveEveryStateAtOneSizeAndWritingAgainGivesTheSameFiles)
{
    // Each image button reads its four states from files named alike: all four must exist, with
    // one size, or the button changes size or shows nothing in one state.
    std::map<std::string, std::vector<const PictureFile*>> buttons;
    for (const PictureFile& file : wq::pictures::PictureFiles()) {
        const std::string stem = fs::path(file.path).stem().string();
        for (const char* state : {"-o", "-n", "-c", "-d", "-s"}) {
            // The state must end the stem or be followed by exactly "-alarm". Removing it gives
            // the button's key: "tour-n" in "pattern" becomes "pattern/tour", while "x-o-alarm"
            // becomes "x-alarm", a button separate from "x".
            const size_t at = stem.rfind(state);
            if (at != std::string::npos && (at + 2 == stem.size() || stem.compare(at + 2, std::string::npos, "-alarm") == 0))
                buttons[(fs::path(file.path).parent_path() / (stem.substr(0, at) + stem.substr(at + 2))).string()].push_back(&file);
        }
    }
    // Proves that the grouping found buttons, in a subfolder and at the top level; with an empty
    // map the loop below would check nothing. count() is used because operator[] would add an
    // empty entry, and the loop reads states[0].
    EXPECT_TRUE(buttons.count("pattern/tour"));
    EXPECT_TRUE(buttons.count("download"));
    for (const auto& [button, states] : buttons) {
        if (button.rfind("icons/", 0) == 0 || button.rfind("speed/", 0) == 0 || button.find("/alarm_") != std::string::npos)
            continue; // the search bar's two-state buttons, the speed cursor and the title panel's toggles
        SCOPED_TRACE(button);
        // a layout's pictures (43 x 43) come in three looks: normal, under the mouse, selected
        ASSERT_EQ(states.size(), states[0]->width == 43 && states[0]->height == 43 ? 3u : 4u);
        for (const PictureFile* state : states) {
            EXPECT_EQ(state->width, states[0]->width);
            EXPECT_EQ(state->height, states[0]->height);
        }
    }

    // A second folder keeps the first set intact for a byte-by-byte comparison.
    wq::testing::TempDir again("wq-pictures");
    ASSERT_TRUE(wq::pictures::WritePictures(again.root()));
    for (const PictureFile& file : wq::pictures::PictureFiles())
        EXPECT_EQ(Bytes(again.root() / file.path), Bytes(File(file))) << file.path;
}

TEST_F(PicturesTest, AFolderThatCannotBeWrittenIsReported)
{
    wq::testing::TempDir folder("wq-pictures");
    // A regular file takes the place of the images folder, so no folder can be made there,
    // whatever the user's rights. The temporary stream closes at the end of this statement, before
    // the call below.
    std::ofstream(folder.root() / "file") << "x";
    std::string error;
    EXPECT_FALSE(wq::pictures::WritePictures(folder.root() / "file", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

} // namespace
