// The pattern tool bar, its layout picker and its tour-list strip draw the pictures of an
// install's images folder: the bar's separators, switch and background, every layout's looks,
// and what a missing layout picture does to each.

#include "Nimbra/button/CButtonST.h"
#include "Nimbra/menu/BCMenu.h"
#include "Pelion/pattern/control/CLayoutExpresser.h"
#include "Pelion/pattern/control/CPatternCtrlWnd.h"
#include "Pelion/pattern/control/CTourListControl.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "pictures/Pictures.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "testing/support/TempDir.h"
#include "xutil/tests/LogCapture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Answers each load and save with success and touches no file, so the tour list the tests build
// lives in the window alone.
struct StripMemoryLoader final : ITourListLoader {
    bool Load(const std::u16string&) override { return true; }
    bool Save(const std::u16string&) override { return true; }
};

/** Counts the message boxes instead of showing them. */
struct CountingBoxes final : wq::_MessageBox::WqdMessageBoxImp {
    // Takes the place of the process-wide message box for the fixture's lifetime. The earlier one
    // is saved in the initializer list, before Set replaces it, and the destructor puts it back.
    CountingBoxes() : previous(wq::_MessageBox::pImp_) { wq::_MessageBox::Set(this); }
    ~CountingBoxes() { wq::_MessageBox::Set(previous); }
    // A copy would run the destructor as well and put the previous box back while this one is
    // still in use.
    CountingBoxes(const CountingBoxes&) = delete;
    CountingBoxes& operator=(const CountingBoxes&) = delete;
    // Returns at once, since a modal box would block the test. Text and caption are joined as
    // 'text | caption', so one comparison covers both.
    int Show(CWnd*, const WCHAR* text, const WCHAR* caption, unsigned int style) override
    {
        texts.push_back(std::u16string(text) + u" | " + caption);
        styles.push_back(style);
        return IDOK;
    }
    int ShowYesNo(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDYES; }
    int ShowOkCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDOK; }
    int ShowYesNoCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDYES; }
    std::vector<std::u16string> texts;
    std::vector<unsigned> styles;
    wq::_MessageBox::WqdMessageBoxImp* previous;
};

// Provides an install folder with its pictures, a pattern window, and a bar not yet connected to
// it. SetPatternWnd is what makes the bar load its pictures, so a test deletes files first and
// calls it afterwards.
class PatternStripPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(install.root() / "bin");
        // The program's folder is set to bin, beside resource/images, before the windows are
        // created, so that pictures come from this install and not from where the test program
        // runs.
        wq::TarselCommonUtility::SetExeFolderForTesting(CString((install.root() / "bin").string().c_str()).str() + u"/");
        ASSERT_TRUE(wq::pictures::WritePictures(Images()));
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1400, 900), nullptr, 0));
        pattern = std::make_unique<CPatternWnd>(16, u"STANDARD-2", false);
        pattern->SetTourListLoader(std::make_unique<StripMemoryLoader>());
        ASSERT_TRUE(pattern->CreatePattern(CRect(0, 0, 1300, 700), &host, 1));
        ASSERT_TRUE(bar.CreateBar(CRect(0, 700, 1300, 780), &host, 2));
        // Answers in place of a name dialog. The counter gives 'Tour A', then 'Tour B', which lets
        // a test tell entries apart by name.
        CPatternCtrlWnd::SetNameAsker([this](CWnd*, const std::u16string&, const std::vector<std::u16string>&) {
            return std::optional<std::u16string>(u"Tour " + std::u16string(1, char16_t(u'A' + added++)));
        });
    }
    void TearDown() override
    {
        // The asker captured this fixture, so it is removed first. The bar then lets go of the
        // pattern window before that window is destroyed, and the host, parent of both, is
        // destroyed after them.
        CPatternCtrlWnd::SetNameAsker({});
        bar.SetPatternWnd(nullptr);
        bar.DestroyWindow();
        pattern.reset();
        host.DestroyWindow();
        wq::TarselCommonUtility::SetExeFolderForTesting(u"");
    }
    fs::path Images() const { return install.root() / "resource/images"; }
    // A file that cannot be read gives a null image, which Differing reports as -1, so a missing
    // picture fails a check for 0 and cannot pass unnoticed.
    QImage File(const std::string& path) const { return QImage(QString::fromStdString((Images() / path).string())); }
    /** Adds the shown pattern in `layout` to the tour list. */
    void AddTourEntry(const std::u16string& layout)
    {
        // Adding an entry takes the bar out of layout mode, so the mode is switched on again for
        // each one.
        pattern->SetLayoutMode(true);
        ASSERT_TRUE(pattern->ChangeLayout(layout));
        bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kAdd);
    }
    /** Counts the pixels of `part` of the window's picture at (x, y) that differ from `file`. */
    static int Differing(const QImage& shot, int x, int y, const QImage& file, QRect part = QRect())
    {
        if (file.isNull())
            return -1;
        if (part.isNull())
            part = file.rect();
        int differing = 0;
        // x and y say where the part's top left corner lies in the window, not the file's. Right
        // and bottom of a QRect are inclusive, hence <=: QRect(0, 0, 43, 28) covers columns 0 to
        // 42. The mask drops the alpha byte, so colour alone is compared.
        for (int j = part.top(); j <= part.bottom(); ++j)
            for (int i = part.left(); i <= part.right(); ++i)
                differing += (shot.pixel(x + i - part.left(), y + j - part.top()) & 0xFFFFFF) != (file.pixel(i, j) & 0xFFFFFF);
        return differing;
    }

    // Declared first and so destroyed last: the folder outlasts the windows that read pictures
    // from it. boxes also precedes the windows and catches messages for as long as they exist.
    wq::testing::TempDir install{"wq-pattern-pictures"};
    CountingBoxes boxes;
    CWnd host;
    std::unique_ptr<CPatternWnd> pattern;
    CPatternCtrlWnd bar;
    int added = 0;
};

TEST_F(PatternStripPicturesTest, BarPickerAndStripShowTheirPictures)
{
    bar.SetPatternWnd(pattern.get());
    CLayoutExpresser* picker = bar.Picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->GetSafeHwnd(), nullptr);
    const std::vector<std::u16string>& names = *pattern->SharedLayoutNames();
    ASSERT_GT(names.size(), 2u);
    // Three looks a layout: '-n' normal, '-c' selected and '-o' under the mouse.
    EXPECT_EQ(picker->Pictures().GetImageCount(), int(3 * names.size()));

    // the bar: its background, the left edge of the picker area and the switch in layout mode
    QImage shot = wq::mfc::GrabWindow(bar.m_hWnd);
    EXPECT_EQ(Differing(shot, 137, 32, File("pattern/pat_bar_left.bmp")), 0);
    EXPECT_EQ(Differing(shot, 184, 4, File("pattern/mode_cross_1.bmp")), 0);
    EXPECT_EQ(Differing(shot, 57, 8, File("pattern/line_1.bmp")), 0);
    EXPECT_EQ(Differing(shot, 1200, 0, File("pattern/bkgnd.bmp")), 0);

    // the picker: STANDARD-1 normal, STANDARD-2 (the pattern's layout) selected, with separators
    ASSERT_EQ(names[0], u"STANDARD-1");
    ASSERT_EQ(names[1], u"STANDARD-2");
    shot = wq::mfc::GrabWindow(picker->m_hWnd);
    // Pictures are 43 wide with a one-pixel separator after them, so layout i starts at 44 * i: 0,
    // 44, 88. The first separator is at 43.
    EXPECT_EQ(Differing(shot, 0, 0, File("pattern/STANDARD-1-n.bmp")), 0);
    EXPECT_EQ(Differing(shot, 44, 0, File("pattern/STANDARD-2-c.bmp")), 0);
    EXPECT_EQ(Differing(shot, 43, 0, File("pattern/pat_bar_line.bmp")), 0);
    // x = 100 falls in 88 to 130, the slot of the third layout, whose picture changes to the '-o'
    // look.
    picker->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 20));
    shot = wq::mfc::GrabWindow(picker->m_hWnd);
    EXPECT_EQ(Differing(shot, 88, 0, File("pattern/" + QString::fromStdU16String(names[2]).toStdString() + "-o.bmp")), 0);

    // the tour-list strip: the current entry in its "-o" look, the others "-n", and the switch
    AddTourEntry(u"STANDARD-3");
    AddTourEntry(u"1+4");
    ASSERT_FALSE(bar.IsLayoutMode());
    wq::CTourListControl* strip = bar.TourList();
    EXPECT_EQ(strip->Pictures().GetImageCount(), int(3 * names.size()));
    shot = wq::mfc::GrabWindow(strip->m_hWnd);
    const char* layouts[] = {"STANDARD-3", "1+4"};
    const QRect aboveName(0, 0, 43, 28); // the name is written over the bottom of the picture
    for (size_t i = 0; i < 2; ++i) {
        // Here '-o' marks the current entry, not the one under the mouse as in the picker.
        const std::string look = int(i) == int(pattern->GetTourIndex()) ? "-o.bmp" : "-n.bmp";
        EXPECT_EQ(Differing(shot, 44 * int(i), 0, File(std::string("tourlist/") + layouts[i] + look), aboveName), 0) << i;
    }
    EXPECT_EQ(Differing(shot, 43, 0, File("tourlist/tourlist_bar_line.bmp")), 0);
    // the show-all menu: each entry with its name and its layout's menu picture
    EXPECT_EQ(strip->MenuPictures().GetImageCount(), int(names.size()));
    BCMenu menu;
    strip->BuildShowAllMenu(menu);
    ASSERT_EQ(menu.m_ItemList.size(), 2u);
    EXPECT_EQ(menu.m_ItemList[1]->GetString(), CString(u"Tour B"));
    // The item has an image list of its own that holds just its layout's picture, not the list
    // shared by all layouts.
    ASSERT_NE(menu.m_ItemList[1]->m_OwnImages, nullptr);
    EXPECT_EQ(menu.m_ItemList[1]->m_OwnImages->GetImageCount(), 1);
    EXPECT_EQ(menu.m_ItemList[1]->m_OwnImages->GetIconSize(), CSize(43, 43));
    shot = wq::mfc::GrabWindow(bar.m_hWnd);
    EXPECT_EQ(Differing(shot, 184, 4, File("pattern/mode_cross_2.bmp")), 0);
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(PatternStripPicturesTest, AMissingLayoutPictureLeavesNoPickerAndShiftsNoStripPicture)
{
    // One look of one layout goes missing from each folder. Both files must be gone before
    // SetPatternWnd, which loads them.
    fs::remove(Images() / "pattern/UNTITLED-3-c.bmp");
    fs::remove(Images() / "tourlist/STANDARD-3-o.bmp");
    bar.SetPatternWnd(pattern.get());
    ASSERT_NE(bar.Picker(), nullptr);
    EXPECT_EQ(bar.Picker()->GetSafeHwnd(), nullptr) << "a layout without its pictures leaves the bar without a picker";
    EXPECT_NE(bar.GetButton(CPatternCtrlWnd::kAdd)->GetSafeHwnd(), nullptr);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"Load image of pattern template failed | Error");
    EXPECT_EQ(boxes.styles[0], 0x110u);

    // STANDARD-3 has no strip pictures; STANDARD-4, after it in the list, still shows its own
    const std::vector<std::u16string>& names = *pattern->SharedLayoutNames();
    // The count still has three per layout: were the missing picture skipped, the later ones would
    // move up and STANDARD-4 would show a neighbour's.
    EXPECT_EQ(bar.TourList()->Pictures().GetImageCount(), int(3 * names.size()));
    AddTourEntry(u"STANDARD-1");
    AddTourEntry(u"STANDARD-4");
    ASSERT_EQ(pattern->GetTourIndex(), 1u);
    const QImage shot = wq::mfc::GrabWindow(bar.TourList()->m_hWnd);
    EXPECT_EQ(Differing(shot, 44, 0, File("tourlist/STANDARD-4-o.bmp"), QRect(0, 0, 43, 28)), 0);
}

TEST_F(PatternStripPicturesTest, AProgramWithoutItsPicturesIsToldOnceAndLogsEachFile)
{
    fs::remove_all(Images());
    wq::testing::LogCapture log("wq.vms.lumoplayer.pattern_ctrl");
    bar.SetPatternWnd(pattern.get());
    const std::vector<std::u16string>& names = *pattern->SharedLayoutNames();
    ASSERT_EQ(boxes.texts.size(), 1u) << "one message for the whole load, not one a layout";
    EXPECT_EQ(boxes.texts[0], u"Load image of pattern template failed | Error");
    // three strip pictures and one menu picture a layout, each named in the log
    EXPECT_EQ(log.count("cannot load"), 4 * names.size());
    // Strip pictures come from tourlist, while the menu picture is the normal look from pattern,
    // so each of these two paths turns up once.
    EXPECT_EQ(log.count("/tourlist/STANDARD-2-c.bmp"), 1u);
    EXPECT_EQ(log.count("/pattern/STANDARD-2-n.bmp"), 1u);
    // blanks keep every layout's place
    EXPECT_EQ(bar.TourList()->Pictures().GetImageCount(), int(3 * names.size()));
    EXPECT_EQ(bar.TourList()->MenuPictures().GetImageCount(), int(names.size()));

    // a later load tells again, once
    bar.SetPatternWnd(nullptr);
    bar.SetPatternWnd(pattern.get());
    EXPECT_EQ(boxes.texts.size(), 2u);
}

/** The dragged picture's window while one is shown. */
QWidget* DragPicture()
{
    // The window is recognised by its wqDragImage property. One that exists but is hidden counts
    // as none, so a finished drag reads as nullptr.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [](QWidget* w) { return w->property("wqDragImage").toBool(); });
    return found != windows.end() && (*found)->isVisible() ? *found : nullptr;
}

/** The mouse arriving at the strip: a press, a move with the button held, or the release. */
void Mouse(CWnd& strip, QEvent::Type type, QPoint at)
{
    QWidget* widget = wq::mfc::WidgetOf(strip);
    ASSERT_NE(widget, nullptr);
    const bool move = type == QEvent::MouseMove;
    // In a Qt mouse event the held buttons leave out the one just released, and a move names no
    // button as its cause.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), move ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    // sendEvent delivers before it returns, so the caller can check the result without running the
    // event loop.
    QApplication::sendEvent(widget, &event);
}

TEST_F(PatternStripPicturesTest, DraggingTheCurrentPatternShowsItsPictureUntilTheDragEnds)
{
    bar.SetPatternWnd(pattern.get());
    AddTourEntry(u"STANDARD-3");
    AddTourEntry(u"1+4");
    ASSERT_EQ(pattern->GetTourIndex(), 1u);
    wq::CTourListControl& strip = *bar.TourList();
    CPoint origin(0, 0);
    strip.ClientToScreen(&origin);
    const QPoint hotSpot(wq::CTourListControl::kDragHotSpot, wq::CTourListControl::kDragHotSpot);

    // x = 66 lies in 44 to 86, the slot of entry 1, which is the current one.
    Mouse(strip, QEvent::MouseButtonPress, QPoint(66, 20));
    EXPECT_EQ(DragPicture(), nullptr) << "a press alone drags nothing";
    Mouse(strip, QEvent::MouseMove, QPoint(70, 20));
    QWidget* picture = DragPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(strip.IsDragPictureShown());
    // The hot spot stays under the mouse: the strip's screen origin plus (70, 20), less the hot
    // spot, gives the picture's top left corner.
    EXPECT_EQ(picture->pos(), QPoint(origin.x + 70, origin.y + 20) - hotSpot);
    // the current pattern's normal picture, magenta left transparent
    const QImage shown = picture->grab().toImage();
    const QImage file = File("tourlist/1+4-n.bmp");
    ASSERT_EQ(shown.size(), file.size());
    int differing = 0;
    // Magenta pixels are skipped, because the colour grabbed there is not the picture's own.
    for (int y = 0; y < file.height(); ++y)
        for (int x = 0; x < file.width(); ++x)
            if ((file.pixel(x, y) & 0xFFFFFF) != 0xFF00FF)
                differing += (shown.pixel(x, y) & 0xFFFFFF) != (file.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);

    Mouse(strip, QEvent::MouseMove, QPoint(5, 20));
    EXPECT_EQ(picture->pos(), QPoint(origin.x + 5, origin.y + 20) - hotSpot);
    // x = 5 is in the left part of the first slot, so the entry goes in front of it and the order
    // becomes 1+4, STANDARD-3. The current index follows the moved entry from 1 to 0.
    Mouse(strip, QEvent::MouseButtonRelease, QPoint(5, 20));
    EXPECT_EQ(DragPicture(), nullptr);
    EXPECT_FALSE(strip.IsDragPictureShown());
    EXPECT_NE(CWnd::GetCapture(), static_cast<CWnd*>(&strip));
    EXPECT_EQ(pattern->TourList().patterns[0].layout, u"1+4") << "dropped before the first";
    EXPECT_EQ(pattern->GetTourIndex(), 0u);

    // leaving the strip ends a drag without moving anything
    Mouse(strip, QEvent::MouseButtonPress, QPoint(20, 20));
    // The current entry now sits in slot 0, so the press at x = 20 took hold of it and this move
    // starts a second drag.
    Mouse(strip, QEvent::MouseMove, QPoint(60, 20));
    ASSERT_NE(DragPicture(), nullptr);
    strip.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(DragPicture(), nullptr);
    EXPECT_NE(CWnd::GetCapture(), static_cast<CWnd*>(&strip));
    EXPECT_EQ(strip.Model().DragState(), TourListStripModel::Drag::Idle);
    // The button comes up after the drag was given up. This late release must not drop anything,
    // or 1+4 would lose its first place.
    Mouse(strip, QEvent::MouseButtonRelease, QPoint(60, 20));
    EXPECT_EQ(pattern->TourList().patterns[0].layout, u"1+4");
}

} // namespace
