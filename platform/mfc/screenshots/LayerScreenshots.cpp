// Pictures of the window layer's frames, views, splitters, property sheets, scrolling and form
// views and of a 16-tile video window with presented frames, drawn off-screen; one PNG per
// picture into the folder given on the command line.

#include "platform/mfc/FormView.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/SplitterWnd.h"
#include "platform/mfc/video/VideoWall.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

// Makes each window in turn, hands its handle to Save and destroys it before the next one is made.
// Save writes into g_folder, which main fills before the first window exists, and counts failures
// in g_failed instead of stopping, so one bad picture does not cost the rest. Module's dialog
// templates have to be in scope before the property pages and the form view are made, since these
// name them by number only. The exit code is 0 when all went well, 1 after a failure and 2 when no
// folder was given.
QString g_folder;
int g_failed = 0;

void Save(HWND hwnd, const char* name)
{
    // Layout and paint events still queued from the window's creation are handled before the grab,
    // or the picture could show a half-finished window.
    QCoreApplication::processEvents();
    const QImage shot = wq::mfc::GrabWindow(hwnd);
    const QString path = QDir(g_folder).filePath(QString::fromUtf8(name) + ".png");
    // An empty grab counts as a failure like a failed write, and is tested first so that no file
    // is attempted for it.
    if (shot.isNull() || !shot.save(path)) {
        std::fprintf(stderr, "layer_screenshots: cannot write %s\n", qPrintable(path));
        ++g_failed;
    }
}

constexpr UINT kGeneral = 900, kNetwork = 901, kForm = 902;

HINSTANCE Module()
{
    using namespace wq::mfc;
    // Positions and sizes are dialog units, which follow the font, not pixels. WS_GROUP on the
    // first radio button opens a group that the second, without it, joins, so the two exclude each
    // other.
    return RegisterResourceModule(u"LayerScreenshots.exe",
        {DialogTemplate{kGeneral, nullptr, u"General", WS_CHILD | DS_CONTROL, 0, 0, 0, 220, 110, u"MS Shell Dlg", 8,
             {LText(u"&Name:", -1, 7, 9, 40, 8), EditText(1001, 50, 7, 120, 14), CheckBox(u"&Start with the system", 1002, 7, 30, 120, 10),
                 GroupBox(u"Display", -1, 7, 48, 206, 50), RadioButton(u"&One window", 1003, 14, 62, 80, 10, WS_TABSTOP | WS_GROUP),
                 RadioButton(u"&Four windows", 1004, 14, 76, 80, 10, 0)}},
            DialogTemplate{kNetwork, nullptr, u"Network", WS_CHILD | DS_CONTROL, 0, 0, 0, 200, 90, u"MS Shell Dlg", 8,
                {LText(u"&Port:", -1, 7, 9, 40, 8), EditText(1011, 50, 7, 50, 14)}},
            DialogTemplate{kForm, nullptr, u"", WS_CHILD, 0, 0, 0, 240, 260, u"MS Shell Dlg", 8,
                {LText(u"&Recorder:", -1, 7, 9, 50, 8), EditText(1021, 60, 7, 120, 14), LText(u"&Address:", -1, 7, 29, 50, 8),
                    Control(u"", 1022, u"SysIPAddress32", WS_TABSTOP, 60, 27, 100, 14), DefPushButton(u"Connect", IDOK, 60, 240, 50, 14)}}});
}

class PaneView : public CView {
    DECLARE_DYNCREATE(PaneView)
public:
    void OnDraw(CDC* dc) override
    {
        CRect r;
        GetClientRect(&r);
        dc->FillSolidRect(&r, RGB(255, 255, 255));
        dc->TextOut(8, 8, u"View", 4);
        dc->Rectangle(20, 40, r.Width() - 20, r.Height() - 20);
    }
};
IMPLEMENT_DYNCREATE(PaneView, CView)

class SplitFrame : public CFrameWnd {
public:
    CSplitterWnd splitter;
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override
    {
        // The panes must exist before views are put into them; the chain stops at the first
        // failure and returns FALSE. The left column asks for 180 pixels, the last one takes what
        // remains.
        return splitter.CreateStatic(this, 1, 2) && splitter.CreateView(0, 0, RUNTIME_CLASS(PaneView), SIZE{180, 0}, context)
            && splitter.CreateView(0, 1, RUNTIME_CLASS(PaneView), SIZE{0, 0}, context);
    }
};

class Grid : public CScrollView {
public:
    void OnDraw(CDC* dc) override
    {
        // Draws 30 by 30 tiles, matching the 1200 scroll size set in main; 38 of every 40 pixels
        // are filled, leaving a 2-pixel gap. The tile at (40, 0) gives 1, odd, and is blue; (40,
        // 40) gives 2 and is white.
        for (int y = 0; y < 1200; y += 40)
            for (int x = 0; x < 1200; x += 40)
                dc->FillSolidRect(x, y, 38, 38, ((x + y) / 40) % 2 ? RGB(200, 210, 230) : RGB(255, 255, 255));
    }
};

class Form : public CFormView {
public:
    Form() : CFormView(kForm) {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: layer_screenshots FOLDER\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    wq::mfc::ResourceScope scope(Module());

    CCreateContext context;
    auto* split = new SplitFrame;
    split->Create(nullptr, u"Frame with a splitter", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 480, 300), nullptr, nullptr, 0, &context);
    split->InitialUpdateFrame(nullptr);
    Save(split->m_hWnd, "layer_frame_splitter");
    split->DestroyWindow();

    // Declared before the sheet, so they are destructed after it: the sheet is given their
    // addresses.
    CPropertyPage general(kGeneral), network(kNetwork);
    CPropertySheet sheet(u"Settings");
    sheet.AddPage(&general);
    sheet.AddPage(&network);
    sheet.Create();
    sheet.ShowWindow(SW_SHOW);
    Save(sheet.m_hWnd, "layer_property_sheet");
    sheet.DestroyWindow();

    auto* scrolling = new CFrameWnd;
    scrolling->Create(nullptr, u"Scrolling view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 320, 240));
    auto* grid = new Grid;
    grid->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), scrolling, AFX_IDW_PANE_FIRST);
    // The view was created with an empty rectangle; as the frame's first pane it gets its size
    // here, before the scroll position is set.
    scrolling->RecalcLayout();
    grid->SetScrollSizes(MM_TEXT, SIZE{1200, 1200}, SIZE{200, 200}, SIZE{20, 20});
    // Stops inside a tile: column 2 starts at 80 and row 3 at 120, so the picture shows cut tiles
    // at the top and left edges.
    grid->ScrollToPosition(CPoint(100, 140));
    Save(scrolling->m_hWnd, "layer_scroll_view");
    scrolling->DestroyWindow();

    auto* formFrame = new CFrameWnd;
    formFrame->Create(nullptr, u"Form view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 360, 260));
    auto* form = new Form;
    form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), formFrame, AFX_IDW_PANE_FIRST);
    formFrame->RecalcLayout();
    // Called directly, because this frame, unlike the splitter's, gets no InitialUpdateFrame call.
    form->OnInitialUpdate();
    Save(formFrame->m_hWnd, "layer_form_view");
    formFrame->DestroyWindow();

    {
        wq::mfc::video::VideoWall wall(640, 480);
        // A failure here is counted, yet the picture is still taken.
        if (!wall.PresentTestFrames())
            ++g_failed;
        Save(wall.Window().m_hWnd, "layer_video_16_tiles");
    }
    return g_failed ? 1 : 0;
}
