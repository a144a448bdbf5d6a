// Property sheets and pages, scrolling views and form views, driven as a user drives them.

#include "platform/mfc/FormView.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/TypeKeys.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using wq::mfc::test::Press;
using wq::mfc::test::Type;

namespace {

constexpr UINT kPageA = 810, kPageB = 811, kForm = 812, kLongForm = 813;
constexpr int kNameEdit = 820, kPortEdit = 821, kFormEdit = 822, kFormButton = 823, kFormList = 824, kFarButton = 825;

HINSTANCE SheetModule()
{
    using namespace wq::mfc;
    static const HINSTANCE module = RegisterResourceModule(u"SheetTest.dll",
        {DialogTemplate{kPageA, nullptr, u"General", WS_CHILD | DS_CONTROL, 0, 0, 0, 200, 100, u"MS Shell Dlg", 8,
             {LText(u"&Name:", -1, 7, 9, 40, 8), EditText(kNameEdit, 50, 7, 100, 14)}},
            DialogTemplate{kPageB, nullptr, u"Network", WS_CHILD | DS_CONTROL, 0, 0, 0, 180, 120, u"MS Shell Dlg", 8,
                {LText(u"&Port:", -1, 7, 9, 40, 8), EditText(kPortEdit, 50, 7, 60, 14)}},
            DialogTemplate{kForm, nullptr, u"", WS_CHILD, 0, 0, 0, 300, 200, u"MS Shell Dlg", 8,
                {EditText(kFormEdit, 7, 7, 100, 14), PushButton(u"Go", kFormButton, 7, 180, 50, 14)}},
            // wider and taller than its window: a list in the middle, buttons at the far end
            DialogTemplate{kLongForm, nullptr, u"", WS_CHILD, 0, 0, 0, 500, 400, u"MS Shell Dlg", 8,
                {EditText(kFormEdit, 7, 7, 100, 14), ComboBox(kFormList, 7, 60, 100, 80),
                    PushButton(u"Go", kFormButton, 7, 380, 50, 14), PushButton(u"Far", kFarButton, 440, 380, 50, 14)}}});
    return module;
}

std::string g_sheetLog;

class NamePage : public CPropertyPage {
public:
    NamePage() : CPropertyPage(kPageA) {}
    CString name = u"first";
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kNameEdit, name); }
    BOOL OnApply() override
    {
        g_sheetLog += "apply-name;";
        return CPropertyPage::OnApply();
    }
};

class PortPage : public CPropertyPage {
public:
    PortPage() : CPropertyPage(kPageB) {}
    int port = 6000;
    bool refuseToLeave = false;
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kPortEdit, port); }
    BOOL OnKillActive() override { return refuseToLeave ? FALSE : CPropertyPage::OnKillActive(); }
    BOOL OnApply() override
    {
        g_sheetLog += "apply-port;";
        return CPropertyPage::OnApply();
    }
};

} // namespace

TEST(SheetTest, PagesOnTabsApplyAndKeys)
{
    wq::mfc::ResourceScope scope(SheetModule());
    NamePage name;
    PortPage port;
    CPropertySheet sheet(u"Settings");
    sheet.AddPage(&name);
    sheet.AddPage(&port);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    ASSERT_EQ(sheet.GetActivePage(), &name);
    EXPECT_FALSE(port.m_hWnd) << "pages are made when first shown";
    CTabCtrl* tab = sheet.GetTabControl();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->GetItemCount(), 2);
    // the page lies inside the tab control, above the buttons
    CRect tabRect, pageRect, okRect;
    tab->GetWindowRect(&tabRect);
    name.GetWindowRect(&pageRect);
    sheet.GetDlgItem(IDOK)->GetWindowRect(&okRect);
    EXPECT_TRUE(tabRect.PtInRect(pageRect.TopLeft()) && tabRect.PtInRect(CPoint(pageRect.right - 1, pageRect.bottom - 1)));
    EXPECT_GT(okRect.top, pageRect.bottom);

    // the focus starts in the page; typing changes the page, which enables Apply
    EXPECT_EQ(CWnd::GetFocus(), name.GetDlgItem(kNameEdit));
    EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
    Type("x");
    name.SetModified();
    EXPECT_TRUE(sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());

    // Ctrl+Tab turns to the next page; Tab walks from the tabs through the page to the buttons
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.GetActivePage(), &port);
    EXPECT_FALSE(name.IsWindowVisible());
    sheet.GetTabControl()->SetFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), port.GetDlgItem(kPortEdit));
    Press(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), sheet.GetDlgItem(IDOK));

    // a page that refuses to go keeps its tab
    port.refuseToLeave = true;
    EXPECT_FALSE(sheet.SetActivePage(0));
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    port.refuseToLeave = false;

    // OK applies every page that was made, and the data reached the pages
    port.SetDlgItemText(kPortEdit, u"7001");
    g_sheetLog.clear();
    ASSERT_TRUE(sheet.PressButton(PSBTN_OK));
    EXPECT_EQ(g_sheetLog, "apply-name;apply-port;");
    EXPECT_EQ(port.port, 7001);
    EXPECT_EQ(name.name, CString(u"x")); // the dialog manager selected the text it focused
    sheet.DestroyWindow();
}

TEST(SheetTest, WizardButtonsFollowThePages)
{
    wq::mfc::ResourceScope scope(SheetModule());
    NamePage name;
    PortPage port;
    CPropertySheet sheet(u"Wizard");
    sheet.AddPage(&name);
    sheet.AddPage(&port);
    sheet.SetWizardMode();
    ASSERT_TRUE(sheet.Create());
    EXPECT_FALSE(sheet.GetDlgItem(ID_WIZBACK)->IsWindowEnabled());
    EXPECT_FALSE(sheet.GetDlgItem(ID_WIZFINISH)->IsWindowVisible());
    ASSERT_TRUE(sheet.PressButton(PSBTN_NEXT));
    EXPECT_EQ(sheet.GetActivePage(), &port);
    EXPECT_TRUE(sheet.GetDlgItem(ID_WIZBACK)->IsWindowEnabled());
    EXPECT_TRUE(sheet.GetDlgItem(ID_WIZFINISH)->IsWindowVisible());
    EXPECT_FALSE(sheet.GetDlgItem(ID_WIZNEXT)->IsWindowVisible());
    sheet.DestroyWindow();
}

// ---- scrolling and form views -----------------------------------------------------------------

namespace {

class BigView : public CScrollView {
public:
    void OnDraw(CDC* dc) override
    {
        dc->FillSolidRect(0, 0, 2000, 2000, RGB(255, 255, 255));
        dc->FillSolidRect(1000, 1000, 20, 20, RGB(255, 0, 0)); // a mark in the whole's coordinates
    }
};

class Form : public CFormView {
public:
    explicit Form(UINT form = kForm) : CFormView(form) {}
    CString text = u"hello";
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kFormEdit, text); }
};

} // namespace

TEST(ScrollViewTest, BarsPositionAndDrawingOrigin)
{
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"Scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 240)));
    auto* view = new BigView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
    frame->RecalcLayout();
    view->SetScrollSizes(MM_TEXT, SIZE{2000, 2000}, SIZE{100, 100}, SIZE{10, 10});
    CRect window, client;
    view->GetWindowRect(&window);
    view->GetClientRect(&client);
    EXPECT_LT(client.Width(), window.Width()) << "the vertical bar takes its room from the client area";
    EXPECT_LT(client.Height(), window.Height());

    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 110));
    view->ScrollToPosition(CPoint(990, 990));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(990, 990));
    // drawing follows the position: the mark shows at (10, 10) of the client area
    const QImage picture = wq::mfc::GrabWindow(view->m_hWnd);
    EXPECT_EQ(picture.pixelColor(15, 15), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(255, 255, 255));
    // the end is as far as a whole window still fits
    view->ScrollToPosition(CPoint(5000, 5000));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(2000 - client.Width(), 2000 - client.Height()));
    frame->DestroyWindow();
}

/** A whole wider than the window and as tall as it: the bar across takes room from the height,
 *  which then calls for the bar down, which narrows the page across; the end across still shows
 *  the whole's right edge. */
TEST(ScrollViewTest, TheSecondBarNarrowsTheFirstOnesPage)
{
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"Scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 240)));
    auto* view = new BigView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
    frame->RecalcLayout();
    CRect bare;
    view->GetClientRect(&bare);
    view->SetScrollSizes(MM_TEXT, SIZE{bare.Width() + 100, bare.Height()});
    CRect client;
    view->GetClientRect(&client);
    ASSERT_LT(client.Height(), bare.Height()) << "the bar across";
    ASSERT_LT(client.Width(), bare.Width()) << "the bar down, which the bar across called for";
    view->ScrollToPosition(CPoint(5000, 5000));
    EXPECT_EQ(view->GetScrollPosition().x + client.Width(), bare.Width() + 100);
    EXPECT_EQ(view->GetScrollPosition().y + client.Height(), bare.Height());
    frame->DestroyWindow();
}

TEST(ScrollViewTest, FormViewHasItsTemplateKeysAndData)
{
    wq::mfc::ResourceScope scope(SheetModule());
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"Form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    auto* form = new Form;
    ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
    frame->RecalcLayout();
    form->OnInitialUpdate();
    CString shown;
    form->GetDlgItemText(kFormEdit, shown);
    EXPECT_EQ(shown, CString(u"hello"));
    // the template is taller than the window: it scrolls
    EXPECT_GT(form->GetTotalSize().cy, 200);
    form->GetDlgItem(kFormEdit)->SetFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(kFormButton));
    form->GetDlgItem(kFormEdit)->SetFocus();
    Type("!");
    ASSERT_TRUE(form->UpdateData(TRUE));
    EXPECT_EQ(form->text, CString(u"hello!"));
    frame->DestroyWindow();
}

namespace {

/** A frame of 300 x 200 pixels showing the long form, its keys in the first edit. */
class LongFormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        scope = std::make_unique<wq::mfc::ResourceScope>(SheetModule());
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, u"Form", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
        form = new Form(kLongForm);
        ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame, AFX_IDW_PANE_FIRST));
        frame->RecalcLayout();
        form->GetDlgItem(kFormEdit)->SetFocus();
    }
    void TearDown() override
    {
        if (frame != nullptr)
            frame->DestroyWindow();
    }
    /** Whether the control lies wholly inside the form's client area now. */
    bool InSight(int id) const
    {
        CRect client, control;
        form->GetClientRect(&client);
        form->ClientToScreen(&client);
        form->GetDlgItem(id)->GetWindowRect(&control);
        return CRect().IntersectRect(client, control) && CRect(client | control) == client;
    }

    std::unique_ptr<wq::mfc::ResourceScope> scope;
    CFrameWnd* frame = nullptr;
    Form* form = nullptr;
};

} // namespace

/** Tab to a control beyond the window brings it into sight, down and across, and back; a click
 *  on a control half in sight leaves the view where it is, so that the release lands on it. */
TEST_F(LongFormFixture, TheKeysScrollTheirControlIntoSightAClickDoesNot)
{
    ASSERT_FALSE(InSight(kFormButton));
    Press(Qt::Key_Tab); // the list
    Press(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(kFormButton));
    EXPECT_TRUE(InSight(kFormButton));
    EXPECT_GT(form->GetScrollPosition().y, 0);
    EXPECT_EQ(form->GetScrollPosition().x, 0) << "it was in sight across already";
    Press(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(kFarButton));
    EXPECT_TRUE(InSight(kFarButton));
    EXPECT_GT(form->GetScrollPosition().x, 0);
    Press(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(kFormEdit));
    EXPECT_TRUE(InSight(kFormEdit)) << "back at the start";
    EXPECT_FALSE(InSight(kFarButton));

    // the Go button half in sight at the bottom: a press on what shows of it
    CRect client, button;
    form->GetClientRect(&client);
    form->GetDlgItem(kFormButton)->GetWindowRect(&button);
    form->ScreenToClient(&button);
    form->ScrollToPosition(CPoint(0, button.top - client.Height() + button.Height() / 2));
    ASSERT_FALSE(InSight(kFormButton));
    const CPoint before = form->GetScrollPosition();
    QWidget* go = wq::mfc::WidgetOf(*form->GetDlgItem(kFormButton));
    QTest::mousePress(go, Qt::LeftButton, Qt::NoModifier, QPoint(go->width() / 2, 2));
    EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(kFormButton));
    EXPECT_EQ(form->GetScrollPosition(), before);
    QTest::mouseRelease(go, Qt::LeftButton, Qt::NoModifier, QPoint(go->width() / 2, 2));
}

/** The wheel over a list the keys are not in scrolls the view and leaves the list's choice; with
 *  the keys in it, the wheel moves the choice and the view stays. */
TEST_F(LongFormFixture, TheWheelScrollsPastAListThatHasNotTheKeys)
{
    auto* list = static_cast<CComboBox*>(form->GetDlgItem(kFormList));
    for (const WCHAR* text : {u"a", u"b", u"c"})
        list->AddString(text);
    list->SetCurSel(0);
    QWidget* box = wq::mfc::WidgetOf(*list);
    const auto wheelDown = [box] {
        const QPoint at = box->rect().center();
        QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
    };
    wheelDown();
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_GT(form->GetScrollPosition().y, 0) << "the view scrolled";
    form->ScrollToPosition(CPoint(0, 0));
    list->SetFocus();
    wheelDown();
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(form->GetScrollPosition(), CPoint(0, 0));
}
