/*
 * Tests an owner-drawn bitmap button by driving real windows: each test attaches or creates a
 * button under a parent window, changes it through its setters or sends it window messages, then
 * compares return codes, internal slots or grabbed pixels. The fixture holds the parent and a
 * temporary directory for bitmap files, and its helper turns a plain button into the tested kind.
 * Clicks travel as WM_COMMAND to the parent, which notes them and passes them to the base class so
 * that the button can react to its own click. Some state outlives a single test, such as
 * registered resources, the link hooks and the display profile, so the tests that change hooks or
 * profile set them again before they end.
 */
#include "Nimbra/button/CButtonST.h"
#include "Nimbra/controls/CHyperLink.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/config/tables/ProfileTables.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/tests/OnScreen.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/win/MessagePump.h"
#include "platform/mfc/StringTable.h"

#include <QApplication>
#include <QBuffer>
#include <QTest>
#include <QWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

/** The button with its internals in reach of the tests. */
class ButtonProbe : public CButtonST {
public:
    using CButtonST::CreateBitmapMask;
    using CButtonST::CreateGrayscaleIcon;
    using CButtonST::m_Cursor;
    using CButtonST::m_Menu;
    using CButtonST::m_MenuPushed;
    using CButtonST::m_StateBitmaps;
    using CButtonST::m_ToolTip;
    using CButtonST::PaintBk;
    using CButtonST::PrepareImageRect;
    using CButtonST::StateSlot;
};

/** A window that keeps the commands and button clicks it receives. */
class Owner : public CWnd {
public:
    // Ids that arrived without a control handle, which is how the drop-down menu's choice is told
    // apart from a button's click.
    std::vector<UINT> commands;
    // Control ids in order of arrival, so a repeated click on one button shows up as a repeated
    // id.
    std::vector<UINT> clicks;
    // The message is noted first and then handed to the base class. That second step matters: MFC
    // reflects a control's notification back to the control from there, and the buttons toggle,
    // open their link or show their menu in response.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0)
            commands.push_back(LOWORD(wParam));
        else if (HIWORD(wParam) == BN_CLICKED)
            clicks.push_back(LOWORD(wParam));
        // Without this call the parent would still count clicks, but the button would not hear of
        // its own.
        return CWnd::OnCommand(wParam, lParam);
    }
};

/** A parent that paints its left half in one colour and its right half in another. */
class TwoTone : public Owner {
    DECLARE_MESSAGE_MAP()
public:
    COLORREF left = RGB(200, 0, 0);
    COLORREF right = RGB(0, 0, 200);
    // The split lies at half the client width. The right part takes the full width less the left
    // part rather than a second half, so an odd width leaves no unpainted column: 201 gives 100
    // and 101.
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(0, 0, client.Width() / 2, client.Height(), left);
        dc.FillSolidRect(client.Width() / 2, 0, client.Width() - client.Width() / 2, client.Height(), right);
    }
};
BEGIN_MESSAGE_MAP(TwoTone, Owner)
    ON_WM_PAINT()
END_MESSAGE_MAP()


constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Shared ground for the tests. Buttons are locals of the test bodies, so they are destroyed before
// the fixture's parent window and directory are.
class ButtonTest : public ::testing::Test {
protected:
    // The parent is a visible 200 by 100 pop-up, since grabbed pixels, focus and hovering need a
    // window that is shown. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    }
    // Mimics a dialog control being taken over: a plain button is created, given the wanted type,
    // detached from its wrapper and subclassed by the tested object. The control id is 5, which
    // the tests repeat in their WM_COMMAND messages. The default rectangle makes a button 80 wide
    // and 30 high.
    void Make(CButtonST& button, DWORD type, const WCHAR* text = u"", CRect rect = CRect(10, 10, 90, 40))
    {
        CButton plain;
        ASSERT_TRUE(plain.Create(text, WS_VISIBLE | BS_OWNERDRAW, rect, &parent, 5));
        // The low five bits of the style hold the button type. They must be set before
        // subclassing, because the tested button reads the type when it takes the window over and
        // then replaces it with BS_OWNERDRAW.
        plain.ModifyStyle(0x1F, type == BS_OWNERDRAW ? BS_OWNERDRAW : type);
        // Detach gives up the handle, so the temporary wrapper does not destroy the window when
        // this method returns.
        ASSERT_TRUE(button.SubclassWindow(plain.Detach()));
    }
    /** A bitmap file of one colour whose top-left 2 × 2 pixels are magenta. */
    std::u16string Bmp(const char* name, QColor colour, int width = 8, int height = 6)
    {
        // A format without alpha, stored as BMP without loss, so the tests can compare exact
        // colours after the file has been loaded again.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                image.setPixelColor(x, y, QColor(255, 0, 255));
        const QString path = dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(image.save(path, "BMP"));
        return path.toStdU16String();
    }
    // Has no magenta pixel, so a bitmap made here stays fully opaque when magenta is named as its
    // transparent colour. The caller holds the handle until SetBitmaps takes it over.
    static HBITMAP Solid(QColor colour, int width = 8, int height = 6)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return wq::mfc::BitmapFromImage(image);
    }
    // GetObject answers 0 for a handle that has been deleted, which lets the ownership tests see
    // whether a bitmap was freed.
    static bool Alive(HBITMAP bitmap)
    {
        BITMAP info{};
        return ::GetObjectW(bitmap, sizeof(info), &info) != 0;
    }
    // Grabs the whole window anew on each call, so the pixel reflects the state at that moment.
    static QColor At(CWnd& wnd, int x, int y) { return wq::mfc::GrabWindow(wnd.m_hWnd).pixelColor(x, y); }

    Owner parent;
    QTemporaryDir dir;
};

// No window is needed for these calls. Code 3 answers a bad colour index, 4 a bad alignment and 5
// an offset outside -255 to 255; the two offsets tried lie just past either end.
TEST_F(ButtonTest, SettersAnswerTheirRefusalCodes)
{
    CButtonST b;
    EXPECT_EQ(b.SetColor(6, 0), 3u);
    EXPECT_EQ(b.SetAlign(3), 4u);
    EXPECT_EQ(b.OffsetColor(0, 256), 5u);
    EXPECT_EQ(b.OffsetColor(0, -256), 5u);
    EXPECT_EQ(b.OffsetColor(6, 1), 3u);
    COLORREF c = 0;
    EXPECT_EQ(b.GetColor(9, &c), 3u);
    EXPECT_EQ(CButtonST::GetVersionI(), 35);
    EXPECT_EQ(CString(CButtonST::GetVersionC()), u"3.5");
}

// The same shift goes to all three channels, shortened to what the channel nearest the limit
// allows. For (10, 200, 250) and +20 the blue channel has room for 5, so the result is (15, 205,
// 255); for -20 the red channel has room for 10, giving (0, 190, 240). Clamping each channel by
// itself would change the differences between them.
TEST_F(ButtonTest, OffsetKeepsTheHueInsideTheRange)
{
    struct Case {
        COLORREF start;
        short offset;
        COLORREF expected;
    } cases[] = {
        {RGB(10, 200, 250), 20, RGB(15, 205, 255)},
        {RGB(10, 200, 250), -20, RGB(0, 190, 240)},
        {RGB(10, 20, 30), 0, RGB(10, 20, 30)},
        {RGB(100, 100, 100), 255, RGB(255, 255, 255)},
        {RGB(200, 100, 50), 100, RGB(255, 155, 105)},
        {RGB(200, 100, 50), -100, RGB(150, 50, 0)},
    };
    for (const auto& c : cases) {
        CButtonST b;
        // FALSE leaves out the repaint, as this button has no window.
        b.SetColor(2, c.start, FALSE);
        EXPECT_EQ(b.OffsetColor(2, c.offset, FALSE), 0u);
        COLORREF got = 0;
        b.GetColor(2, &got);
        EXPECT_EQ(got, c.expected) << c.offset;
    }
}

TEST_F(ButtonTest, CustomColoursPaintTheBackgroundWithABlackFrame)
{
    CButtonST b;
    Make(b, BS_OWNERDRAW);
    // The helper sets the colours from outside the class; the centre pixel checked below is the
    // colour it gives the normal, selected state.
    nimbra::SetToggleColours(b, true);
    const QImage shot = wq::mfc::GrabWindow(b.m_hWnd);
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0, 210, 190)); // normal, selected
    // an invalid index changes nothing; default colours do not switch the painting off
    EXPECT_EQ(b.SetColor(6, RGB(1, 2, 3)), 3u);
    // Reverting the colours keeps custom painting on, so the corner still shows the black frame.
    b.SetDefaultColors();
    EXPECT_EQ(At(b, 0, 0), QColor(0, 0, 0));
}

// Runs each type through three ways of changing the check state: the setter, a click and the
// window messages. BS_AUTOCHECKBOX is expected to behave as a push button here, while
// BS_AUTO3STATE counts as a check box.
TEST_F(ButtonTest, CheckBoxTypesToggleOnClickAndOthersIgnoreSetCheck)
{
    struct Case {
        DWORD type;
        bool checkBox;
    } cases[] = {{BS_CHECKBOX, true}, {BS_3STATE, true}, {BS_AUTO3STATE, true}, {BS_AUTOCHECKBOX, false}, {BS_PUSHBUTTON, false}};
    for (const auto& c : cases) {
        CButtonST b;
        Make(b, c.type);
        // The window's own style no longer tells the type, so IsCheckBox has to answer from what
        // the button remembered.
        EXPECT_EQ(b.GetStyle() & 0x1F, BS_OWNERDRAW) << c.type;
        EXPECT_EQ(b.IsCheckBox() != FALSE, c.checkBox) << c.type;
        b.SetCheck(1);
        EXPECT_EQ(b.GetCheck() != FALSE, c.checkBox) << c.type;
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(b.m_hWnd));
        // A check box was checked just above and the click toggles it off; the other types were
        // never checked, so both kinds end up unchecked.
        EXPECT_FALSE(b.GetCheck()) << c.type;
        // the check messages: 1 and 2 check, anything else unchecks
        for (WPARAM value : {1, 0, 2, 3}) {
            // The reply is 0 whether or not the state changed, so the result has to be read with
            // BM_GETCHECK.
            EXPECT_EQ(b.SendMessage(BM_SETCHECK, value), 0);
            const bool expected = c.checkBox && (value == 1 || value == 2);
            EXPECT_EQ(b.SendMessage(BM_GETCHECK) != 0, expected) << c.type << " " << value;
        }
        b.DestroyWindow();
    }
}

// Windows sends WM_LBUTTONDBLCLK in place of the second WM_LBUTTONDOWN. If the button did not
// treat it as a press, the second release would make no click and the box would stay checked.
TEST_F(ButtonTest, ADoubleClickCountsAsTwoClicks)
{
    CButtonST b;
    Make(b, BS_CHECKBOX);
    const LPARAM inside = MAKELPARAM(5, 5);
    b.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    b.SendMessage(WM_LBUTTONUP, 0, inside);
    EXPECT_TRUE(b.GetCheck());
    b.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
    b.SendMessage(WM_LBUTTONUP, 0, inside);
    EXPECT_FALSE(b.GetCheck());
    // The parent sees two separate clicks with the control's id 5.
    EXPECT_EQ(parent.clicks, (std::vector<UINT>{5, 5}));
}

// The default state is kept beside the window style, because the style must stay owner-drawn. It
// shows in GetDefault and in the dialog code, where 0x10 marks a default button and 0x20 one that
// could become it.
TEST_F(ButtonTest, DefaultTypeStyleMessagesAndDialogCodes)
{
    CButtonST def;
    Make(def, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(def.GetDefault());
    EXPECT_EQ(def.SendMessage(WM_GETDLGCODE) & 0x30, 0x10);

    CButtonST push;
    Make(push, BS_PUSHBUTTON);
    EXPECT_FALSE(push.GetDefault());
    EXPECT_EQ(push.SendMessage(WM_GETDLGCODE) & 0x30, 0x20);
    // This is how a dialog moves the default mark between buttons. Stored as it comes, the new
    // style would overwrite BS_OWNERDRAW and end the custom drawing.
    push.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(push.GetDefault());
    EXPECT_EQ(push.GetStyle() & 0x1F, BS_OWNERDRAW); // stays owner-drawn
    push.SendMessage(BM_SETSTYLE, BS_CHECKBOX, TRUE); // not a push type: the default state stays
    EXPECT_TRUE(push.GetDefault());
    push.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(push.GetDefault());
    EXPECT_EQ(push.GetStyle() & 0x1F, BS_OWNERDRAW);

    // the reflected control-colour request gets the hollow brush
    LRESULT brush = 0;
    EXPECT_TRUE(push.OnChildNotify(WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(push.m_hWnd), &brush));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), ::GetStockObject(NULL_BRUSH));
}

TEST_F(ButtonTest, UrlClicksOpenWebAddressesOnlyAndLongAddressesAreCut)
{
    std::vector<CString> opened;
    // The hooks stand in for the real opening of an address, so the test records the request and
    // starts no browser.
    CHyperLink::SetHooks({[&](const CString& url) {
                              opened.push_back(url);
                              return true;
                          },
        [](HWND, const CString&) {}});
    CButtonST link;
    Make(link, BS_PUSHBUTTON);
    link.SetURL(u"https://10.1.1.1/");
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(link.m_hWnd));
    // The click is sent just as before, but the scheme is not a web one, so the hook must not be
    // called.
    link.SetURL(u"file:///etc/shadow");
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(link.m_hWnd));
    // The hook refers to the local vector, so it is replaced before the assertion below, which can
    // leave the test early.
    CHyperLink::SetHooks({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], u"https://10.1.1.1/");

    // The address has 7 + 300 = 307 characters, of which the first 259 are kept.
    const std::u16string longUrl = u"http://" + std::u16string(300, u'a');
    link.SetURL(longUrl.c_str());
    EXPECT_EQ(link.GetURL(), CString(longUrl.substr(0, 259)));
    link.SetURL(nullptr);
    EXPECT_TRUE(link.GetURL().IsEmpty());
}

// The button holds one tool whose text is replaced in place, so the tool count stays 1. While
// inactive it reports an empty text, yet the text itself is kept and returns on activation.
TEST_F(ButtonTest, TooltipTextFollowsActivation)
{
    ButtonProbe b;
    Make(b, BS_PUSHBUTTON);
    b.SetTooltipText(u"Snapshot", TRUE);
    EXPECT_EQ(b.GetTooltipText(), u"Snapshot");
    EXPECT_EQ(b.m_ToolTip.GetToolCount(), 1);
    b.ActivateTooltip(FALSE);
    EXPECT_EQ(b.GetTooltipText(), u"");
    // A null text is ignored rather than stored: after activation the earlier text is back.
    b.SetTooltipText(static_cast<LPCWSTR>(nullptr));
    b.ActivateTooltip(TRUE);
    EXPECT_EQ(b.GetTooltipText(), u"Snapshot");
    b.SetTooltipText(u"Record", TRUE);
    EXPECT_EQ(b.GetTooltipText(), u"Record");
    EXPECT_EQ(b.m_ToolTip.GetToolCount(), 1); // still the only tool
    EXPECT_TRUE(wq::mfc::WidgetOf(b.m_hWnd)->styleSheet().contains("rgb(20, 50, 80)"));

    // from the string table of the resource module
    wq::mfc::RegisterStringTable(wq::mfc::ProgramModule(), {{7001, u"Export"}});
    b.SetTooltipText(7001, TRUE);
    EXPECT_EQ(b.GetTooltipText(), u"Export");
    b.SetTooltipText(7002, TRUE); // no such string: unchanged
    EXPECT_EQ(b.GetTooltipText(), u"Export");
}

// With tooltips switched off in the profile, setting and activating a text creates no tooltip
// window. Relaying a message creates the window, but no tool is added to it.
TEST_F(ButtonTest, WithTooltipsOffOnlyRelayingMakesTheEmptyControl)
{
    // Writes to the profiler's single shared instance, so the setting reaches beyond this test.
    auto profile = [](bool tips) {
        wq::CMsgVmsVmsProfile row;
        row.show_translucent_window = "Y";
        row.show_tooltip = tips ? "Y" : "N";
        row.font = "Arial Unicode MS";
        wq::CGuiProfiler::GetInstance()->applyVmsProfile(row);
    };
    profile(false);
    ButtonProbe b;
    Make(b, BS_PUSHBUTTON);
    b.SetTooltipText(u"Snapshot", TRUE);
    b.ActivateTooltip(TRUE);
    EXPECT_EQ(b.m_ToolTip.GetSafeHwnd(), nullptr);
    EXPECT_EQ(b.GetTooltipText(), u"");
    MSG msg{b.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
    // False means the message was not consumed and goes on to normal dispatch.
    EXPECT_FALSE(b.PreTranslateMessage(&msg));
    EXPECT_NE(b.m_ToolTip.GetSafeHwnd(), nullptr);
    EXPECT_EQ(b.m_ToolTip.GetToolCount(), 0);
    // Switches tooltips on again for tests that run later in the same process. Since the checks
    // above are EXPECTs, which do not leave the test, this line is reached even when one of them
    // fails.
    profile(true);
}

// The slots follow the argument order: 0 hovered, 1 normal, 2 checked, 3 disabled. A file that
// cannot be read or an empty name is no error, and the call still answers 0; only slot 0 is
// required for the others to be filled.
TEST_F(ButtonTest, UnreadableFilesLeaveTheirSlotsEmptyAndWithoutSlotZeroThereAreNone)
{
    const std::u16string over = Bmp("over.bmp", QColor(200, 0, 0));
    const std::u16string normal = Bmp("normal.bmp", QColor(0, 200, 0));
    const std::u16string missing = dir.filePath("missing.bmp").toStdU16String();
    ButtonProbe b;
    Make(b, BS_PUSHBUTTON);
    EXPECT_EQ(b.SetBitmaps(over.c_str(), normal.c_str(), missing.c_str(), u""), 0u);
    EXPECT_NE(b.m_StateBitmaps[0].hImage, nullptr);
    EXPECT_NE(b.m_StateBitmaps[1].hImage, nullptr);
    EXPECT_EQ(b.m_StateBitmaps[2].hImage, nullptr);
    EXPECT_EQ(b.m_StateBitmaps[3].hImage, nullptr);
    EXPECT_EQ(b.m_StateBitmaps[0].width, 8u);
    EXPECT_EQ(b.m_StateBitmaps[0].height, 6u);
    // No colour was passed in; the slot still holds magenta, the colour of the image's top-left
    // corner.
    EXPECT_EQ(b.m_StateBitmaps[0].transparent, kMagenta);

    // Copied before the next call, because that call clears the slot and the old handle could not
    // be checked otherwise.
    const HBITMAP before = b.m_StateBitmaps[0].hImage;
    EXPECT_EQ(b.SetBitmaps(missing.c_str(), normal.c_str(), normal.c_str(), normal.c_str()), 0u);
    for (const auto& slot : b.m_StateBitmaps) {
        EXPECT_EQ(slot.hImage, nullptr);
        EXPECT_EQ(slot.hMask, nullptr);
    }
    EXPECT_FALSE(Alive(before)); // the earlier set was freed
}

TEST_F(ButtonTest, BitmapResourcesComeFromTheResourceModule)
{
    // Twelve pixels for a bitmap 4 wide and 3 high; the width checked below proves that the size
    // comes from the resource.
    const std::vector<std::uint32_t> pixels(4 * 3, RGB(0, 120, 0));
    wq::mfc::RegisterResource(wq::mfc::ProgramModule(), RT_BITMAP, MAKEINTRESOURCEW(8201), wq::mfc::MakeDibResource(4, 3, 24, {}, pixels));
    ButtonProbe b;
    Make(b, BS_PUSHBUTTON);
    EXPECT_EQ(b.SetBitmaps(8201, kMagenta, 8202, kMagenta), 0u); // no normal resource: none
    EXPECT_NE(b.m_StateBitmaps[0].hImage, nullptr);
    EXPECT_EQ(b.m_StateBitmaps[0].width, 4u);
    EXPECT_EQ(b.m_StateBitmaps[1].hImage, nullptr);
    EXPECT_EQ(b.SetBitmaps(8201, kMagenta, 8201, kMagenta), 0u);
    EXPECT_NE(b.m_StateBitmaps[1].hImage, nullptr);
    EXPECT_EQ(b.SetBitmaps(8299, kMagenta, 8201, kMagenta), 0u); // no first bitmap: none at all
    EXPECT_EQ(b.m_StateBitmaps[0].hImage, nullptr);
    EXPECT_EQ(b.m_StateBitmaps[1].hImage, nullptr);
}

// Ownership depends on the first handle. With one given, the button takes over the whole set and
// frees it even when a later handle is bad; with a null first handle it takes nothing, and the
// caller must still delete the rest.
TEST_F(ButtonTest, AFailingSetLeavesNoBitmapsAndFreesWhatItWasGiven)
{
    ButtonProbe b;
    Make(b, BS_PUSHBUTTON);
    const HBITMAP over = Solid(Qt::red);
    const HBITMAP dead = Solid(Qt::green);
    const HBITMAP later = Solid(Qt::blue);
    ::DeleteObject(dead);
    // The middle handle is already deleted. Both the bitmap before it and the one after it have to
    // be freed, so cleaning up cannot stop at the bad one.
    EXPECT_EQ(b.SetBitmaps(over, kMagenta, dead, kMagenta, later, kMagenta), 1u);
    for (const auto& slot : b.m_StateBitmaps)
        EXPECT_EQ(slot.hImage, nullptr);
    EXPECT_FALSE(Alive(over));
    EXPECT_FALSE(Alive(later));

    // a null first bitmap: the others stay the caller's
    const HBITMAP mine = Solid(Qt::green);
    EXPECT_EQ(b.SetBitmaps(nullptr, kMagenta, mine, kMagenta), 0u);
    EXPECT_EQ(b.m_StateBitmaps[1].hImage, nullptr);
    EXPECT_TRUE(Alive(mine));
    ::DeleteObject(mine);

    // one handle in two slots is freed once, with the button
    const HBITMAP shared = Solid(Qt::red);
    EXPECT_EQ(b.SetBitmaps(shared, kMagenta, shared, kMagenta), 0u);
    b.DestroyWindow();
}

// Besides returning a white-on-black mask, the call changes the source bitmap by turning its
// transparent pixels black. The pair then suits two steps: AND the mask onto the background, then
// OR the image over it.
TEST_F(ButtonTest, MasksAreWhereTheTransparentColourIs)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(0, 0, QColor(255, 0, 255));
    image.setPixelColor(2, 1, QColor(255, 0, 255));
    const HBITMAP bitmap = wq::mfc::BitmapFromImage(image);
    const HBITMAP mask = ButtonProbe::CreateBitmapMask(bitmap, 3, 2, kMagenta);
    ASSERT_NE(mask, nullptr);
    const QImage m = wq::mfc::BitmapImage(mask);
    const QImage changed = wq::mfc::BitmapImage(bitmap);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const bool clear = (x == 0 && y == 0) || (x == 2 && y == 1);
            EXPECT_EQ(m.pixelColor(x, y), clear ? QColor(Qt::white) : QColor(Qt::black)) << x << "," << y;
            EXPECT_EQ(changed.pixelColor(x, y), clear ? QColor(Qt::black) : QColor(10, 20, 30)) << x << "," << y;
        }
    }
    ::DeleteObject(mask);
    ::DeleteObject(bitmap);
}

TEST_F(ButtonTest, TheImageIsDrawnThroughItsMaskOverTheBackground)
{
    const std::u16string over = Bmp("over.bmp", QColor(200, 0, 0));
    const std::u16string normal = Bmp("normal.bmp", QColor(0, 200, 0));
    CButtonST b;
    Make(b, BS_PUSHBUTTON);
    // A button that is not flat does not hover, so the normal picture shows wherever the pointer
    // happens to be.
    b.SetFlat(FALSE);
    b.SetColor(CButtonST::BTNST_COLOR_BK_OUT, RGB(0, 0, 220));
    ASSERT_EQ(b.SetBitmaps(over.c_str(), normal.c_str(), nullptr, nullptr), 0u);
    const QImage shot = wq::mfc::GrabWindow(b.m_hWnd);
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(0, 0, 220)); // magenta corner: the background shows
    EXPECT_EQ(shot.pixelColor(5, 4), QColor(0, 200, 0)); // the normal image
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(0, 0, 220)); // beyond the image

    // centred horizontally: the image moves to (36, 0) in an 80-pixel button
    b.SetAlign(1);
    // The shift is (80 - 8) / 2 = 36. The old spot must now show background, which also proves
    // that the earlier picture was painted over.
    const QImage centred = wq::mfc::GrabWindow(b.m_hWnd);
    EXPECT_EQ(centred.pixelColor(5, 4), QColor(0, 0, 220));
    EXPECT_EQ(centred.pixelColor(36 + 5, 4), QColor(0, 200, 0));
}

TEST_F(ButtonTest, AButtonMadeByItsOwnCreateDrawsItsPicturesAndKeepsTheTypeAskedFor)
{
    // Made directly (not over an owner-drawn window): the pictures still show, and a check type
    // still checks.
    const std::u16string over = Bmp("over.bmp", QColor(200, 0, 0));
    const std::u16string normal = Bmp("normal.bmp", QColor(0, 200, 0));
    const std::u16string checked = Bmp("checked.bmp", QColor(0, 0, 200));
    struct Case {
        DWORD type;
        bool checkBox;
    } cases[] = {{BS_PUSHBUTTON, false}, {BS_DEFPUSHBUTTON, false}, {BS_AUTO3STATE, true}, {BS_CHECKBOX, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CButtonST b;
        ASSERT_TRUE(b.Create(u"", WS_CHILD | WS_VISIBLE | c.type, CRect(10, 10, 90, 40), &parent, 6));
        // The type given to Create is replaced by BS_OWNERDRAW here as well, and what was asked
        // for lives on in IsCheckBox and GetDefault.
        EXPECT_EQ(b.GetStyle() & 0x1F, DWORD(BS_OWNERDRAW));
        EXPECT_EQ(b.IsCheckBox() != FALSE, c.checkBox);
        EXPECT_EQ(b.GetDefault() != FALSE, c.type == BS_DEFPUSHBUTTON);
        ASSERT_EQ(b.SetBitmaps(over.c_str(), normal.c_str(), checked.c_str(), nullptr), 0u);
        EXPECT_EQ(wq::mfc::GrabWindow(b.m_hWnd).pixelColor(5, 4), QColor(0, 200, 0));
        b.SetCheck(1);
        // A check box switches to the blue picture of slot 2. A push button ignores SetCheck and
        // keeps the green normal one.
        EXPECT_EQ(wq::mfc::GrabWindow(b.m_hWnd).pixelColor(5, 4), c.checkBox ? QColor(0, 0, 200) : QColor(0, 200, 0));
        b.DestroyWindow();
    }
}

// The area is 80 by 30 at (10, 5). Align 1 centres across, (80 - 8) / 2 = 36, and align 2 centres
// down, (30 - 6) / 2 = 12, but only beside a title. For a width of 101 the half is -10.5 and
// becomes -10, so the arithmetic must be signed although the sizes come in as DWORD.
TEST_F(ButtonTest, ImagesAlignFromTheTopLeftCorner)
{
    struct Case {
        BYTE align;
        BOOL title;
        DWORD width, height;
        CPoint at;
    } cases[] = {
        {0, TRUE, 8, 6, {10, 5}},
        {1, FALSE, 8, 6, {10 + 36, 5}},
        {2, TRUE, 8, 6, {10, 5 + 12}},
        {2, FALSE, 8, 6, {10, 5}},      // no text: the corner stays
        {1, FALSE, 101, 6, {10 - 10, 5}}, // larger than the button: cut toward zero
        {2, TRUE, 8, 41, {10, 5 - 5}},
    };
    const RECT item{10, 5, 90, 35};
    for (const auto& c : cases) {
        ButtonProbe b;
        ASSERT_EQ(b.SetAlign(c.align), 0u);
        CRect image;
        b.PrepareImageRect(c.title, &item, c.width, c.height, &image);
        EXPECT_EQ(image.TopLeft(), c.at) << int(c.align) << " " << c.width << "x" << c.height;
        EXPECT_EQ(image.Width(), static_cast<int>(c.width));
    }
}

// Covers the choice of slot and its fallback: when the checked or disabled picture is absent, slot
// 0 is used, not the normal picture in slot 1. The disabled state is passed as an argument, so the
// window itself stays enabled.
TEST_F(ButtonTest, EachStateShowsItsSlot)
{
    struct Case {
        const char* name;
        bool flat, hover, checkBox, checked, disabled, withChecked, withDisabled;
        int slot;
    } cases[] = {
        {"normal", true, false, false, false, false, true, true, 1},
        {"hover", true, true, false, false, false, true, true, 0},
        {"disabled", true, false, false, false, true, true, true, 3},
        {"disabled without image", true, false, false, false, true, true, false, 0},
        {"checked", true, false, true, true, false, true, true, 2},
        {"checked without image", true, false, true, true, false, false, true, 0},
        {"check box unchecked", true, false, true, false, false, true, true, 1},
        {"pressed push button", false, false, false, true, false, true, true, 1},
    };
    for (const auto& c : cases) {
        ButtonProbe b;
        Make(b, c.checkBox ? BS_CHECKBOX : BS_PUSHBUTTON);
        b.SetFlat(c.flat);
        // Fresh bitmaps are made for each case because the button takes them over. A null handle
        // after the first leaves its slot empty without failing the call.
        ASSERT_EQ(b.SetBitmaps(Solid(Qt::red), kMagenta, Solid(Qt::green), kMagenta, c.withChecked ? Solid(Qt::blue) : nullptr,
                      kMagenta, c.withDisabled ? Solid(Qt::gray) : nullptr, kMagenta),
            0u);
        if (c.hover)
            b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        b.SetCheck(c.checked);
        // Hovering is not an argument but is read from the button, so the mouse move has to be
        // sent before this call.
        EXPECT_EQ(b.StateSlot(c.checked, c.disabled), c.slot) << c.name;
        b.DestroyWindow();
    }
}

// Hovering starts with a move inside the button while no mouse button is held. It ends with a move
// outside, WM_MOUSELEAVE or WM_CANCELMODE, and each ending is tried after a fresh start.
TEST_F(ButtonTest, OnlyFlatButtonsHoverWhileTheMouseIsOverThem)
{
    CButtonST flat;
    Make(flat, BS_PUSHBUTTON);
    flat.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5)); // pressed elsewhere first: no
    EXPECT_FALSE(flat.IsMouseOver());
    flat.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(flat.IsMouseOver());
    // The coordinates are relative to the button: (150, 50) lies beyond its 80 by 30 area but is
    // still within the parent.
    flat.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(150, 50)); // over the parent now
    EXPECT_FALSE(flat.IsMouseOver());
    flat.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    flat.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(flat.IsMouseOver());
    flat.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    flat.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(flat.IsMouseOver());

    // without always-tracking, only while the program has an active window
    flat.SetAlwaysTrack(FALSE);
    // Leaves the program with no active window; the assertion below makes sure of it before the
    // refusal is tested.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(::GetActiveWindow(), nullptr);
    flat.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(flat.IsMouseOver());
    QApplication::setActiveWindow(wq::mfc::WidgetOf(parent.m_hWnd));
    flat.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(flat.IsMouseOver());

    CButtonST plain;
    Make(plain, BS_PUSHBUTTON, u"", CRect(100, 10, 180, 40));
    plain.SetFlat(FALSE);
    plain.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_FALSE(plain.IsMouseOver());
}

// The focus moves to the next control that can take it, which needs WS_TABSTOP on the candidates
// and an active parent. The edit comes last, so the second button is the next stop after the
// first.
TEST_F(ButtonTest, DisablingMovesTheFocusOnOnlyFromTheButtonThatHasIt)
{
    CButtonST first;
    CButtonST second;
    Make(first, BS_PUSHBUTTON, u"", CRect(10, 10, 60, 40));
    Make(second, BS_PUSHBUTTON, u"", CRect(70, 10, 120, 40));
    first.ModifyStyle(0, WS_TABSTOP);
    second.ModifyStyle(0, WS_TABSTOP);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_TABSTOP, CRect(130, 10, 190, 40), &parent, 6));
    QApplication::setActiveWindow(wq::mfc::WidgetOf(parent.m_hWnd));

    edit.SetFocus();
    ASSERT_EQ(::GetFocus(), edit.m_hWnd);
    second.EnableWindow(FALSE); // not focused: the focus stays with the edit
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);

    // A disabled window cannot take the focus, so the second button has to be usable again before
    // it can be the target.
    second.EnableWindow(TRUE);
    first.SetFocus();
    ASSERT_EQ(::GetFocus(), first.m_hWnd);
    first.EnableWindow(FALSE);
    EXPECT_EQ(::GetFocus(), second.m_hWnd);
}

// The button owns its cursor: setting another one destroys the old, even when the new one cannot
// be loaded. That failure answers 1 and leaves no cursor, while id 0 asks for none and answers 0.
TEST_F(ButtonTest, TheCursorComesFromTheResourceModule)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    wq::mfc::RegisterResource(wq::mfc::ProgramModule(), RT_CURSOR, MAKEINTRESOURCEW(4711),
        std::vector<std::uint8_t>(png.begin(), png.end()));

    ButtonProbe b;
    Make(b, BS_PUSHBUTTON);
    // Without a cursor of its own the button does not claim the message, so default handling can
    // choose one.
    EXPECT_FALSE(b.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(b.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(b.SetBtnCursor(4711), 0u);
    ASSERT_NE(b.m_Cursor, nullptr);
    EXPECT_TRUE(b.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(b.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), b.m_Cursor);

    const HCURSOR old = b.m_Cursor;
    EXPECT_EQ(b.SetBtnCursor(4712), 1u); // missing: none at all
    EXPECT_EQ(b.m_Cursor, nullptr);
    EXPECT_FALSE(::DestroyCursor(old)); // the earlier one was destroyed
    EXPECT_EQ(b.SetBtnCursor(0), 0u);
}

// The button spans x 60 to 140 of a page whose colours change at 100, so both colours fall within
// it, meeting at its own x 40. Repainting the page alone does not refresh the stored background;
// DrawTransparent and WM_SYSCOLORCHANGE drop it so that the next paint captures again.
TEST_F(ButtonTest, TheBackgroundIsCapturedOnceUntilReleased)
{
    TwoTone page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CButton plain;
    ASSERT_TRUE(plain.Create(u"", WS_VISIBLE | BS_OWNERDRAW, CRect(60, 10, 140, 40), &page, 7));
    ButtonProbe b;
    ASSERT_TRUE(b.SubclassWindow(plain.Detach()));

    // Lets the button paint its background into a bitmap of its own size, 80 by 30, and returns
    // the pixels.
    auto capture = [&b] {
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&memory, 80, 30);
        CBitmap* old = memory.SelectObject(&bitmap);
        b.PaintBk(&memory);
        // The bitmap is declared after the device context and so destroyed before it; it must be
        // deselected first, because GDI does not delete a selected bitmap.
        memory.SelectObject(old);
        return wq::mfc::BitmapImage(bitmap);
    };
    QImage shot = capture();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(200, 0, 0)); // the parent at (70, 20)
    EXPECT_EQ(shot.pixelColor(70, 10), QColor(0, 0, 200)); // the parent at (130, 20)

    page.left = RGB(0, 150, 0);
    page.Invalidate();
    EXPECT_EQ(capture().pixelColor(10, 10), QColor(200, 0, 0)); // still the first capture
    b.DrawTransparent();
    EXPECT_EQ(capture().pixelColor(10, 10), QColor(0, 150, 0));
    page.left = RGB(90, 90, 90);
    b.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(capture().pixelColor(10, 10), QColor(90, 90, 90));
}

/** A strip of buttons as the playback strip makes them: each command may run a loop of its own
 *  (a dialog opened from the click), in which the clicked button is drawn again. */
class Strip : public Owner {
public:
    // Empty by default and tested before use, since calling an empty std::function throws.
    std::function<void()> onCommand;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Runs before the base class records the click and passes it on, so a nested loop started
        // here draws the button while its click is still being handled.
        if (HIWORD(wParam) == BN_CLICKED && onCommand)
            onCommand();
        return Owner::OnCommand(wParam, lParam);
    }
};

/** The colour the screen shows at (x, y) of `wnd` once what is pending is handled. */
QColor OnScreen(CWnd& wnd, int x, int y)
{
    // Paint and input messages may still be queued, and reading the screen before they are handled
    // would give the old picture.
    wq::win::PumpMessages();
    return wq::mfc::test::OnScreen(wnd.m_hWnd).pixelColor(x, y);
}

// The button sits at (10, 10) and is 32 by 28, exactly the size of its pictures, so its centre is
// (16, 14) in the button and (26, 24) in the strip. Red is the hovered picture and green the
// normal one, which makes the colour at the centre tell the state.
TEST_F(ButtonTest, AButtonPressedByTheMouseOrTheKeysShowsItsPictureAfterwards)
{
    // The button's own handling of a press and a click draws it again at once, and a loop run
    // from its click draws it meanwhile: every one of those pictures is the button's.
    enum class Press { Mouse, Space, MouseWithLoop };
    for (const Press press : {Press::Mouse, Press::Space, Press::MouseWithLoop}) {
        SCOPED_TRACE(static_cast<int>(press));
        Strip strip;
        ASSERT_TRUE(strip.CreateEx(0, nullptr, u"strip", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 60), nullptr, 0));
        CButtonST b;
        ASSERT_TRUE(b.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 42, 38), &strip, 8));
        ASSERT_EQ(b.SetBitmaps(Solid(QColor(200, 0, 0), 32, 28), kMagenta, Solid(QColor(0, 200, 0), 32, 28), kMagenta), 0u);
        QWindow* window = wq::mfc::WidgetOf(strip.m_hWnd)->windowHandle();
        ASSERT_NE(window, nullptr);
        QColor duringLoop;
        if (press == Press::MouseWithLoop)
            strip.onCommand = [&] {
                // Forces a repaint within the click, then pumps messages so that it happens there
                // and not after the handler returns.
                b.Invalidate();
                duringLoop = OnScreen(b, 16, 14);
            };
        if (press == Press::Space) {
            // The key press goes to the focused window, so the focus is set and checked first.
            b.SetFocus();
            ASSERT_EQ(::GetFocus(), b.m_hWnd);
            wq::mfc::test::Press(Qt::Key_Space);
            EXPECT_EQ(OnScreen(b, 16, 14), QColor(0, 200, 0)) << "not hovered: the normal picture";
        } else {
            QTest::mouseMove(window, QPoint(150, 30)); // from beside it (the last case left it over it)
            QTest::mouseMove(window, QPoint(26, 24));
            // Hovering must have begun before the click, or the red picture expected afterwards
            // would not be certain.
            ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return b.IsMouseOver() != FALSE; }, 5000));
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(26, 24));
            EXPECT_EQ(OnScreen(b, 16, 14), QColor(200, 0, 0)) << "hovered: the picture under the pointer";
        }
        // One press must give exactly one click, whether it came from the mouse or the space bar.
        EXPECT_EQ(strip.clicks, std::vector<UINT>{8});
        if (press == Press::MouseWithLoop)
            EXPECT_EQ(duringLoop, QColor(200, 0, 0)) << "drawn meanwhile";
        b.DestroyWindow();
        strip.DestroyWindow();
    }
}

// The grey value is the weighted sum 0.299 × 200 + 0.587 × 100 + 0.114 × 50 = 124.2, cut to 124
// only at the end. Cutting each term first would give 59 + 58 + 5 = 122.
TEST_F(ButtonTest, GreyIconsKeepBlackAndTheirTransparency)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, QColor(200, 100, 50));
    image.setPixelColor(1, 0, QColor(0, 0, 0));
    const HBITMAP colour = wq::mfc::BitmapFromImage(image);
    const HICON icon = ::CreateIconFromBitmap(colour);
    const HICON grey = ButtonProbe::CreateGrayscaleIcon(icon);
    ASSERT_NE(grey, nullptr);
    // GetIconInfo hands out new bitmaps that belong to the caller, which is why both are deleted
    // below, apart from the icon.
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(grey, &info));
    const QImage shown = wq::mfc::BitmapImage(info.hbmColor);
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(124, 124, 124)); // 59.8 + 58.7 + 5.7, cut
    EXPECT_EQ(shown.pixelColor(1, 0), QColor(0, 0, 0));
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(grey);
    ::DestroyIcon(icon);
    ::DeleteObject(colour);
    EXPECT_EQ(ButtonProbe::CreateGrayscaleIcon(nullptr), nullptr);
}

// ---- drop-down menu --------------------------------------------------------------------------

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    // The low byte comes first, as the template format wants: 302 is 0x012E and becomes 2E 01.
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Each character takes two bytes and a zero character ends the text, so "Tools" takes 12 bytes.
void PutText(std::vector<std::uint8_t>& out, const std::u16string& text)
{
    for (char16_t c : text)
        Put16(out, c);
    Put16(out, 0);
}

/** A menu template: one pop-up "Tools" holding "Snapshot" (301) and "&Record" (302). */
std::vector<std::uint8_t> ToolsMenu()
{
    std::vector<std::uint8_t> bytes;
    Put16(bytes, 0); // version
    Put16(bytes, 0); // items follow the header
    // A pop-up entry has flags and text but no command id, so its text follows at once. Adding an
    // id here would shift everything after it. The 0x80 bit marks the last entry of its level, and
    // "Tools" is the only one at the top.
    Put16(bytes, 0x10 | 0x80);
    PutText(bytes, u"Tools");
    Put16(bytes, 0);
    Put16(bytes, 301);
    PutText(bytes, u"Snapshot");
    // Last entry of the pop-up, so it carries the end mark as well; the first item has no flags.
    Put16(bytes, 0x80);
    Put16(bytes, 302);
    PutText(bytes, u"&Record");
    return bytes;
}

// The chosen command goes to the window named in SetMenu, while the click itself still reaches the
// button's parent. Each failed SetMenu answers 1 and leaves the button without a menu, even when
// the menu exists and just the toolbar is missing.
TEST_F(ButtonTest, TheDropDownMenuPostsTheChosenCommandToItsParent)
{
    wq::mfc::RegisterResource(wq::mfc::ProgramModule(), RT_MENU, MAKEINTRESOURCEW(8101), ToolsMenu());
    Owner receiver;
    ASSERT_TRUE(receiver.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ButtonProbe b;
    Make(b, BS_PUSHBUTTON);
    EXPECT_EQ(b.SetMenu(8199, receiver.m_hWnd), 1u); // no such menu
    EXPECT_EQ(b.m_Menu.GetSafeHmenu(), nullptr);
    EXPECT_EQ(b.SetMenu(8101, receiver.m_hWnd, 0, 8199), 1u); // no such toolbar: no menu either
    EXPECT_EQ(b.m_Menu.GetSafeHmenu(), nullptr);
    ASSERT_EQ(b.SetMenu(8101, receiver.m_hWnd, 0), 0u);
    ASSERT_NE(b.m_Menu.GetSafeHmenu(), nullptr);

    // a key typed in the open menu picks the item it marks
    const HMENU popup = ::GetSubMenu(b.m_Menu.GetSafeHmenu(), 0);
    // The reply packs the item's position in the low word, 1 for the second item, and in the high
    // word 2, which tells Windows to carry it out. The lower-case key matches the marked capital
    // R; a key that no item marks gives 0.
    EXPECT_EQ(b.SendMessage(WM_MENUCHAR, MAKEWPARAM('r', MF_POPUP), reinterpret_cast<LPARAM>(popup)), static_cast<LRESULT>(MAKELONG(1, 2)));
    EXPECT_EQ(b.SendMessage(WM_MENUCHAR, MAKEWPARAM('x', MF_POPUP), reinterpret_cast<LPARAM>(popup)), 0);

    bool pushedWhileOpen = false;
    // Queued before the click because the menu runs its own message loop inside the SendMessage
    // below. The timer fires in that loop, picks the second item and closes the menu, which lets
    // SendMessage return.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        // Read while the menu is open, as the flag is cleared again once it has closed.
        pushedWhileOpen = b.m_MenuPushed != FALSE;
        const QList<QAction*> actions = shown->actions();
        ASSERT_EQ(actions.size(), 2);
        actions[1]->trigger();
        shown->close();
    });
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(b.m_hWnd));
    // The command is posted, not sent, so it reaches the receiver only after the queue has been
    // pumped.
    wq::win::PumpMessages();
    EXPECT_TRUE(pushedWhileOpen);
    EXPECT_FALSE(b.m_MenuPushed);
    EXPECT_EQ(receiver.commands, std::vector<UINT>{302});
    EXPECT_EQ(parent.clicks, std::vector<UINT>{5}); // the parent still gets the click

    // dismissed: nothing posted
    QTimer::singleShot(0, [] {
        if (auto* shown = QApplication::activePopupWidget())
            shown->close();
    });
    // This time the menu is closed without a choice, so the count checked below still includes
    // just the earlier command.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(b.m_hWnd));
    wq::win::PumpMessages();
    EXPECT_EQ(receiver.commands.size(), 1u);

    // Id 0 removes the menu and counts as success, unlike an id that cannot be found.
    EXPECT_EQ(b.SetMenu(0, nullptr), 0u); // removed
    EXPECT_EQ(b.m_Menu.GetSafeHmenu(), nullptr);
}

} // namespace
