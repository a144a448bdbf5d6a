// Frames, documents, views and splitters: command routing and command item updates, the active
// view, a splitter's panes and its dragged bar; and message maps that map any message.

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/SplitterWnd.h"
#include "platform/mfc/View.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT ID_DOC_COMMAND = 41001;   //< handled by the document
constexpr UINT ID_VIEW_COMMAND = 41002;  //< handled by the view
constexpr UINT ID_FRAME_COMMAND = 41003; //< handled by the frame, its state by the view first
constexpr UINT ID_NOBODY = 41004;        //< handled by nobody
constexpr UINT ID_APP_COMMAND = 41005;   //< handled by the application

std::string g_log;

class TestDoc : public CDocument {
    DECLARE_MESSAGE_MAP()
public:
    afx_msg void OnDocCommand() { g_log += "doc;"; }
};
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
    ON_COMMAND(ID_DOC_COMMAND, &TestDoc::OnDocCommand)
END_MESSAGE_MAP()

class TestView : public CView {
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNCREATE(TestView)
public:
    void OnDraw(CDC* dc) override
    {
        CRect r;
        GetClientRect(&r);
        dc->FillSolidRect(&r, RGB(0, 0, 200));
    }
    void OnUpdate(CView*, LPARAM hint, CObject*) override { updates += static_cast<int>(hint); }
    afx_msg void OnViewCommand() { g_log += "view;"; }
    afx_msg void OnUpdateViewCommand(CCmdUI* ui) { ui->SetCheck(1); }
    afx_msg void OnUpdateFrameCommand(CCmdUI* ui)
    {
        g_log += "view-update;";
        ui->ContinueRouting(); // the frame decides
    }
    int updates = 0;
};
IMPLEMENT_DYNCREATE(TestView, CView)
BEGIN_MESSAGE_MAP(TestView, CView)
    ON_COMMAND(ID_VIEW_COMMAND, &TestView::OnViewCommand)
    ON_UPDATE_COMMAND_UI(ID_VIEW_COMMAND, &TestView::OnUpdateViewCommand)
    ON_UPDATE_COMMAND_UI(ID_FRAME_COMMAND, &TestView::OnUpdateFrameCommand)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    afx_msg void OnFrameCommand() { g_log += "frame;"; }
    afx_msg void OnUpdateFrameCommand(CCmdUI* ui)
    {
        g_log += "frame-update;";
        ui->Enable(FALSE);
    }
};
BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
    ON_COMMAND(ID_FRAME_COMMAND, &TestFrame::OnFrameCommand)
    ON_UPDATE_COMMAND_UI(ID_FRAME_COMMAND, &TestFrame::OnUpdateFrameCommand)
END_MESSAGE_MAP()

class TestApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
public:
    afx_msg void OnAppCommand() { g_log += "app;"; }
};
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_APP_COMMAND, &TestApp::OnAppCommand)
END_MESSAGE_MAP()

class SplitFrame : public CFrameWnd {
public:
    CSplitterWnd splitter;
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override
    {
        return splitter.CreateStatic(this, 1, 2) && splitter.CreateView(0, 0, RUNTIME_CLASS(TestView), SIZE{100, 100}, context)
            && splitter.CreateView(0, 1, RUNTIME_CLASS(TestView), SIZE{100, 100}, context);
    }
};

void Command(CWnd& wnd, UINT id) { wnd.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0); }

} // namespace

TEST(FrameTest, CommandsTravelViewDocumentFrameApplication)
{
    TestApp app;
    auto* doc = new TestDoc;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(TestView);
    context.m_pCurrentDoc = doc;
    auto* frame = new TestFrame;
    ASSERT_TRUE(frame->Create(nullptr, u"Frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr, 0, &context));
    auto* view = dynamic_cast<TestView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), doc);
    EXPECT_EQ(frame->GetActiveDocument(), doc);
    // the view fills the frame's client area
    CRect client, pane;
    frame->GetClientRect(&client);
    view->GetClientRect(&pane);
    EXPECT_GE(pane.Width(), client.Width() - 4);

    for (UINT id : {ID_VIEW_COMMAND, ID_DOC_COMMAND, ID_FRAME_COMMAND, ID_APP_COMMAND, ID_NOBODY})
        Command(*frame, id);
    EXPECT_EQ(g_log, "view;doc;frame;app;");

    // the state of the items of a menu before it opens: checked by the view, disabled by the
    // frame after the view let the request go on, greyed for want of a handler
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_VIEW_COMMAND, u"View");
    menu.AppendMenu(MF_STRING, ID_FRAME_COMMAND, u"Frame");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_NOBODY, u"Nobody");
    menu.AppendMenu(MF_STRING, ID_DOC_COMMAND, u"Document");
    g_log.clear();
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), 0);
    EXPECT_EQ(g_log, "view-update;frame-update;");
    EXPECT_TRUE(menu.GetMenuState(ID_VIEW_COMMAND, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(menu.GetMenuState(ID_FRAME_COMMAND, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(ID_NOBODY, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(menu.GetMenuState(ID_DOC_COMMAND, MF_BYCOMMAND) & MF_GRAYED);

    // views hear of changes to their document; the document goes with its last view
    doc->UpdateAllViews(nullptr, 5);
    EXPECT_EQ(view->updates, 5);
    frame->DestroyWindow(); // deletes the frame, the view and the document
    g_log.clear();
}

TEST(FrameTest, SplitterPanesSizesAndDraggedBar)
{
    auto* doc = new TestDoc;
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    auto* frame = new SplitFrame;
    ASSERT_TRUE(frame->Create(nullptr, u"Split", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300), nullptr, nullptr, 0, &context));
    CSplitterWnd& s = frame->splitter;
    EXPECT_EQ(s.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    CWnd* left = s.GetPane(0, 0);
    CWnd* right = s.GetPane(0, 1);
    ASSERT_TRUE(left && right);
    CRect client, l, r;
    s.GetClientRect(&client);
    left->GetWindowRect(&l);
    right->GetWindowRect(&r);
    EXPECT_EQ(l.Width(), 100);
    EXPECT_EQ(r.left - l.right, CSplitterWnd::kBar);
    EXPECT_EQ(l.Width() + CSplitterWnd::kBar + r.Width(), client.Width());
    int row = -1, column = -1;
    EXPECT_TRUE(s.IsChildPane(right, &row, &column));
    EXPECT_EQ(column, 1);

    // the first view is the active one; a click on the other makes it active
    EXPECT_EQ(frame->GetActiveView(), left);
    QTest::mouseClick(wq::mfc::WidgetOf(*right), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(frame->GetActiveView(), right);

    // dragging the bar 50 pixels to the right widens the left pane by as much
    QWidget* bar = wq::mfc::WidgetOf(s);
    const QPoint grip(100 + CSplitterWnd::kBar / 2, 50);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(50, 0)), bar->mapToGlobal(QPointF(grip + QPoint(50, 0))),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(50, 0));
    left->GetWindowRect(&l);
    EXPECT_EQ(l.Width(), 150);
    int current = 0, minimum = 0;
    s.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 150);

    // a column under its minimum is hidden and the other takes the room
    s.SetColumnInfo(0, 10, 40);
    s.RecalcLayout();
    EXPECT_FALSE(left->IsWindowVisible());
    frame->DestroyWindow();
}

// ---- message maps ---------------------------------------------------------------------------

namespace {

constexpr UINT WM_PRIVATE = WM_USER + 77;

class MapBase : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    afx_msg void OnSize(UINT, int cx, int) { log += "base-size;"; width = cx; }
    afx_msg void OnSysKeyDown(UINT key, UINT, UINT) { log += "syskey " + std::to_string(key) + ";"; }
    afx_msg LRESULT OnPrivate(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l); }
    std::string log;
    int width = 0;
};
BEGIN_MESSAGE_MAP(MapBase, CWnd)
    ON_WM_SIZE()
    ON_WM_SYSKEYDOWN()
    ON_MESSAGE(WM_PRIVATE, &MapBase::OnPrivate)
END_MESSAGE_MAP()

/** Declares an OnSize of its own but does not map it: the base's mapped handler still runs, as
 *  handlers are found through the maps, not as virtual functions. */
class MapDerived : public MapBase {
    DECLARE_MESSAGE_MAP()
public:
    afx_msg void OnSize(UINT, int, int) { log += "derived-size;"; }
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        log += "paint;";
    }
};
BEGIN_MESSAGE_MAP(MapDerived, MapBase)
    ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

TEST(MessageMapTest, AnyMessageMapsToItsHandlerWithItsArguments)
{
    MapDerived wnd;
    ASSERT_TRUE(wnd.CreateEx(0, u"Map", u"", WS_POPUP, CRect(0, 0, 120, 80), nullptr, 0));
    wnd.MoveWindow(0, 0, 150, 80);
    EXPECT_NE(wnd.log.find("base-size;"), std::string::npos);
    EXPECT_EQ(wnd.log.find("derived-size;"), std::string::npos);
    EXPECT_EQ(wnd.width, 150);
    EXPECT_EQ(wnd.SendMessage(WM_PRIVATE, 40, 2), 42);
    wnd.SendMessage(WM_SYSKEYDOWN, VK_F10, 0);
    EXPECT_NE(wnd.log.find("syskey 121;"), std::string::npos);
    wnd.DestroyWindow();
}

TEST(WinAppTest, QuitAskedWithoutTheMainLoopWaitsForItAndSparesModalLoops)
{
    CWinApp app;
    PostQuitMessage(0);
    // a modal loop run now goes on until it is ended itself
    QEventLoop modal;
    QTimer::singleShot(0, &modal, [&modal] { modal.exit(7); });
    EXPECT_EQ(modal.exec(), 7);
    // the program's loop takes the quit and ends at once
    EXPECT_EQ(app.Run(), 0);
    QEventLoop after;
    QTimer::singleShot(0, &after, [&after] { after.exit(3); });
    EXPECT_EQ(after.exec(), 3);
}
