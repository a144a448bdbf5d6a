// Draws the toolkit's controls off-screen and writes one PNG per picture into the folder given on
// the command line: a frame with docked panes, command bars and a status bar; a report of 100,000
// rows; a property grid; a task dialog; stacked pop-up notices.

#include "platform/mfc/Menu.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/frame/CXTPDockingPaneManager.h"
#include "platform/toolkit/frame/CXTPFrameWnd.h"
#include "platform/toolkit/frame/CXTPStatusBar.h"
#include "platform/toolkit/grid/CXTPPropertyGrid.h"
#include "platform/toolkit/popup/CXTPPopupControl.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "platform/toolkit/taskdialog/CXTPTaskDialog.h"
#include "platform/win/MessagePump.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

// Set by main before the first picture is taken; Save resolves every file name against it.
QString g_folder;
// Counts the pictures that reached the disk. main compares it with the number of pictures it
// expects, so the two must change together.
int g_written = 0;

// A null image or a failed write is reported on stderr and not counted, so the remaining pictures
// are still taken and only the exit code tells of the failure. The paths on stdout are therefore
// exactly the files written.
void Save(const QImage& shot, const char* name)
{
    const QString path = QDir(g_folder).filePath(QString::fromUtf8(name) + ".png");
    if (shot.isNull() || !shot.save(path)) {
        std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
        return;
    }
    std::printf("%s\n", qPrintable(path));
    ++g_written;
}

/** A window painted in one colour with a caption, standing in for a program's pane or view. */
class Filler : public CWnd {
public:
    COLORREF colour = RGB(255, 255, 255);
    CString caption;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The whole client area is filled here, caption included, and the base does not see the
        // message. CPaintDC also validates the window, without which WM_PAINT would keep coming.
        if (message == WM_PAINT) {
            CPaintDC dc(this);
            CRect r;
            GetClientRect(&r);
            dc.FillSolidRect(&r, colour);
            dc.SetBkMode(TRANSPARENT);
            dc.DrawText(caption, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Creates the content of its docking panes on demand, when the pane manager announces that a pane
// is about to show. The map owns the fillers by pane id, so they live as long as the frame object
// and must not be freed by a pane.
class Frame : public CXTPFrameWnd {
public:
    std::map<UINT, std::unique_ptr<Filler>> panes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == XTPWM_DOCKINGPANE_NOTIFY && wParam == XTP_DPN_SHOWWINDOW) {
            auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
            // A pane that already counts as valid keeps its window. Going on would replace the
            // filler in the map and destroy the one attached before.
            if (pane->IsValid())
                return 0;
            auto& filler = panes[pane->GetID()];
            filler = std::make_unique<Filler>();
            // The ids are those that ShootFrame passes to CreatePane: 642 and 640 are named here,
            // and any other id, there 633, gets the last colour and caption.
            filler->colour = pane->GetID() == 642 ? RGB(101, 79, 57) : pane->GetID() == 640 ? RGB(225, 232, 240) : RGB(180, 205, 231);
            filler->caption = pane->GetID() == 642 ? u"Device tree" : pane->GetID() == 640 ? u"Spooler" : u"Information panel";
            // Made without WS_VISIBLE and with an empty rectangle, as place and visibility are
            // left to the pane. The window has to exist before Attach is given it.
            filler->CreateEx(0, u"Filler", u"", WS_CHILD, CRect(0, 0, 0, 0), this, pane->GetID());
            pane->Attach(filler.get());
            return TRUE;
        }
        return CXTPFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Builds the frame from the outside in: window, view, command bars, docked panes, status bar. The
// view, the pane manager and the status bar are locals that stay alive until after the frame's
// window is destroyed.
void ShootFrame()
{
    Frame& frame = *new Frame; // a frame deletes itself with its window
    frame.CreateEx(0, u"ToolkitFrame", u"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 650), nullptr, 0);
    Filler view;
    view.colour = RGB(30, 30, 30);
    view.caption = u"View";
    // AFX_IDW_PANE_FIRST is the id by which an MFC frame finds the child that fills the space left
    // by its bars.
    view.CreateEx(0, u"View", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &frame, AFX_IDW_PANE_FIRST);
    frame.InitCommandBars();
    CMenu menu;
    menu.CreateMenu();
    for (const char16_t* title : {u"&File", u"&View", u"&Window", u"&Help"}) {
        CMenu popup;
        popup.CreatePopupMenu();
        popup.AppendMenu(MF_STRING, 57601, u"&Open...");
        // Detach hands the popup's handle over to the menu bar. Without it the CMenu destructor
        // would destroy the popup at the end of each pass and leave the bar with a dead handle.
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), title);
    }
    frame.GetCommandBars()->SetMenu(u"Menu Bar", menu.m_hMenu);
    CXTPToolBar* bar = frame.GetCommandBars()->Add(u"THEME Bar", xtpBarTop);
    auto* combo = static_cast<CXTPControlComboBox*>(bar->Add(new CXTPControlComboBox(32772)));
    combo->SetWidth(200);
    combo->AddString(u"Vista.cjstyles");
    combo->SetCurSel(0);
    bar->Add(new CXTPControl(57601))->SetCaption(u"Open");
    CXTPDockingPaneManager panes;
    panes.InstallDockingPanes(&frame);
    CXTPDockingPane* side = panes.CreatePane(642, CRect(0, 0, 250, 120), xtpPaneDockLeft);
    // Placed relative to the pane 642, so that one must be created first.
    panes.CreatePane(640, CRect(0, 0, 250, 120), xtpPaneDockBottom, side);
    CXTPDockingPane* info = panes.CreatePane(633, CRect(0, 0, 250, 80), xtpPaneDockTop);
    info->SetOptions(xtpPaneNoCloseable | xtpPaneNoFloatable | xtpPaneNoCaption);
    side->SetTitle(u"Devices");
    panes.FindPane(640)->SetTitle(u"Spooler");
    CXTPStatusBar status;
    status.Create(&frame);
    // The separator comes first and so has index 0, the pane that receives the text below; the
    // three key indicators follow it.
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    status.SetIndicators(indicators, 4);
    status.SetPaneText(0, u"Ready");
    // Messages queued by the setup are handled before the layout is computed, and those the layout
    // causes are handled before the window is grabbed.
    wq::win::PumpMessages();
    frame.RecalcLayout();
    wq::win::PumpMessages();
    Save(wq::mfc::GrabWindow(frame.m_hWnd), "toolkit_frame");
    // The reference is dead after this call, since the frame frees itself, so the picture has to
    // be taken before it.
    frame.DestroyWindow();
}

// Fills a report with generated records in which every value follows from the index i, so that
// each run shows the same data. The columns' item indexes 0 to 4 match the order of the AddItem
// calls for each record.
void ShootReport()
{
    CWnd parent;
    parent.CreateEx(0, u"Parent", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 760, 420), nullptr, 0);
    CXTPReportControl report;
    report.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 760, 420), &parent, 1622);
    report.AddColumn(new CXTPReportColumn(0, u"#", 60, FALSE));
    report.AddColumn(new CXTPReportColumn(1, u"State", 70));
    report.AddColumn(new CXTPReportColumn(2, u"Trigger Time", 150));
    report.AddColumn(new CXTPReportColumn(3, u"Name", 250));
    report.AddColumn(new CXTPReportColumn(4, u"Recorder", 120));
    // Room for all the records is asked for once, ahead of the loop that adds them.
    report.GetRecords()->Reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        auto* record = new CXTPReportRecord;
        record->AddItem(new CXTPReportRecordItemNumber(i));
        // Records 0, 7, 14 and so on are the active ones, and the same test gives just those a
        // check box.
        auto* state = record->AddItem(new CXTPReportRecordItemText(i % 7 == 0 ? u"ACTIVE" : u"ACKED"));
        state->HasCheckbox(i % 7 == 0);
        // Reads i as a count of minutes, with months of 28 days (40320 minutes) so that the day is
        // valid in any month. For i = 99999 this gives month 3, day 14, 10:39, and 699993 % 60 =
        // 33 seconds. Within this loop the times rise with i.
        record->AddItem(new CXTPReportRecordItemDateTime(COleDateTime(2024, 1 + i / 40320 % 12, 1 + i / 1440 % 28, i / 60 % 24, i % 60, (i * 7) % 60)));
        CString name;
        name.Format(u"Camera %d motion", i % 64 + 1);
        record->AddItem(new CXTPReportRecordItemText(name));
        record->AddItem(new CXTPReportRecordItemText(i % 3 ? u"10.0.0.12" : u"10.0.0.31"));
        // Every eleventh record is greyed, which has to be done item by item and after all its
        // items were added.
        if (i % 11 == 0)
            for (int k = 0; k < record->GetItemCount(); ++k)
                record->GetItem(k)->SetTextColor(RGB(172, 172, 172));
        report.AddRecord(record);
    }
    // The sort column is chosen before Populate, so that the rows are built in its order.
    report.GetColumns()->SetSortColumn(report.GetColumns()->Find(2), FALSE);
    report.Populate();
    // These are positions among the populated rows, not record numbers: which records they show
    // depends on the sort.
    report.SetFocusedRow(report.GetRows()->GetAt(2));
    report.GetRows()->GetAt(4)->SetSelected(TRUE);
    wq::win::PumpMessages();
    Save(wq::mfc::GrabWindow(parent.m_hWnd), "toolkit_report_100000_rows");
}

// Shows one row of each style the grid offers here: read-only, check box, changed value, unit
// button, list of choices and expand button.
void ShootGrid()
{
    CWnd parent;
    parent.CreateEx(0, u"Parent", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 330), nullptr, 0);
    CXTPPropertyGrid grid;
    grid.Create(CRect(0, 0, 420, 330), &parent, 255);
    grid.SetShowInplaceButtonsAlways(TRUE);
    grid.HighlightChangedItems(TRUE);
    grid.SetViewDividerPos(170);
    CXTPPropertyGridItem* events = grid.AddCategory(u"Channel Event");
    CXTPPropertyGridItem* camera = events->AddChildItem(new CXTPPropertyGridItem(u"Camera 1", u"Axis:P1346"));
    camera->SetReadOnly(TRUE);
    camera->Expand();
    auto* lost = static_cast<CXTPPropertyGridItemBool*>(camera->AddChildItem(new CXTPPropertyGridItemBool(u"Video Lost", TRUE)));
    lost->SetCheckBoxStyle();
    // The value FALSE differs from the default "True", which makes this a changed row for
    // HighlightChangedItems.
    camera->AddChildItem(new CXTPPropertyGridItemBool(u"Motion ON", FALSE))->SetDefaultValue(u"True");
    // Both sets of metrics of both rows get the same background, so the colour does not depend on
    // which set is used. The cast gives the braced list a single element type, which the loop
    // needs.
    for (CXTPPropertyGridItem* row : {camera, static_cast<CXTPPropertyGridItem*>(lost)})
        for (BOOL value : {FALSE, TRUE})
            row->GetMetrics(value)->m_clrBack = RGB(187, 213, 242);
    CXTPPropertyGridItem* hardware = grid.AddCategory(u"Hardware Detected");
    auto* lower = hardware->AddChildItem(new CXTPPropertyGridItemNumber(u"Lower Bound", 22));
    // The escape takes exactly four hex digits, so the C after it is a letter: the caption is a
    // degree sign and C.
    lower->GetInplaceButtons()->AddButton(new CXTPPropertyGridInplaceButton(1))->SetCaption(u"\u00B0C");
    auto* key = static_cast<CXTPPropertyGridItemEnum*>(hardware->AddChildItem(new CXTPPropertyGridItemEnum(u"Key", 7)));
    // Pairs the numbers 6, 7 and 8 with F6, F7 and F8; the item was created with 7, which is the
    // entry F7.
    for (int k = 6; k <= 8; ++k)
        key->GetConstraints()->AddConstraint(k == 6 ? u"F6" : k == 7 ? u"F7" : u"F8", k);
    CXTPPropertyGridItem* notification = grid.AddCategory(u"Notification");
    notification->AddChildItem(new CXTPPropertyGridItem(u"Alarm Popup"))->SetFlags(xtpGridItemHasExpandButton);
    notification->AddChildItem(new CXTPPropertyGridItem(u"Title", u"Door opened"));
    wq::win::PumpMessages();
    Save(wq::mfc::GrabWindow(parent.m_hWnd), "toolkit_property_grid");
}

/** Takes its own picture once shown, then ends. */
class ShotDialog : public CXTPTaskDialog {
public:
    BOOL OnInitDialog() override
    {
        const BOOL result = CXTPTaskDialog::OnInitDialog();
        // The dialog is not on the screen yet during OnInitDialog, so the picture waits for a
        // timer that fires in the modal loop. The captured this is valid then because the dialog
        // object outlives DoModal.
        QTimer::singleShot(50, [this] {
            Save(wq::mfc::GrabWindow(m_hWnd), "toolkit_task_dialog");
            // Nobody presses a button here, so this is what lets DoModal return. It comes after
            // Save, which needs the window.
            EndDialog(IDCANCEL);
        });
        return result;
    }
};

// Returns only after the picture was attempted, because DoModal blocks until the timer of
// ShotDialog ends the dialog.
void ShootTaskDialog()
{
    ShotDialog dlg;
    dlg.SetWindowTitle(u"Orvalis Manager");
    dlg.SetMainInstruction(u"Retrieve Data from Orvalis...");
    dlg.SetContent(u"Recorders are still answering. The dialog closes by itself once every answer is in.");
    dlg.AddButton(u"Cancel", IDCANCEL);
    dlg.SetMainIcon(TD_INFORMATION_ICON);
    dlg.ModifyFlags(TDF_ALLOW_DIALOG_CANCELLATION, TDF_SHOW_PROGRESS_BAR);
    dlg.SetFooter(u"Install completed, please press 'Next' for further camera configuration");
    dlg.SetFooterIcon(TD_WARNING_ICON);
    dlg.DoModal(FALSE);
}

// The notices are separate top-level windows, so each is grabbed by itself and all are put
// together on one sheet. They are declared after their owner and are therefore destroyed before
// it.
void ShootPopups()
{
    CWnd owner;
    owner.CreateEx(0, u"Owner", u"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    std::vector<std::unique_ptr<CXTPPopupControl>> popups;
    const CPoint corner(400, 420);
    for (int i = 0; i < 3; ++i) {
        auto popup = std::make_unique<CXTPPopupControl>();
        popup->SetPopupSize(CSize(220, 90));
        popup->SetShowDelay(60000);
        // Each notice stands its own height of 90 above the one before, at y = 420, 330 and 240,
        // so they stack without gap or overlap.
        popup->SetPopupPos(CPoint(corner.x, corner.y - 90 * i));
        CRect back(0, 0, 220, 90);
        // Covers the whole 220 by 90 notice and is added before the texts that lie on it.
        popup->AddItem(new CXTPPopupItem(&back, nullptr, RGB(255, 255, 225)));
        CRect text(20, 30, 200, 85);
        CString line;
        // The zeros before the last two numbers are literal text, so the pattern holds for single
        // digits only; i = 2 gives alarm 3, day 03 and second 02.
        line.Format(u"ACTIVE - %d - Motion - 2024-03-0%d 12:00:0%d", i + 1, i + 1, i);
        auto* item = popup->AddItem(new CXTPPopupItem(&text, line));
        item->SetTextAlignment(DT_CENTER | DT_WORDBREAK);
        item->SetHyperLink(FALSE);
        CRect caption(5, 0, 170, 25);
        auto* title = popup->AddItem(new CXTPPopupItem(&caption, u"Alarm Notification"));
        title->SetBold(TRUE);
        title->SetHyperLink(FALSE);
        popup->Show(&owner);
        popups.push_back(std::move(popup));
    }
    wq::win::PumpMessages();
    // Screen positions are used directly as positions on the sheet, so its size has to change
    // along with the corner or the number of notices.
    QImage sheet(420, 440, QImage::Format_RGB32);
    sheet.fill(QColor(58, 110, 165));
    QPainter painter(&sheet);
    for (const auto& popup : popups) {
        CRect r;
        popup->GetWindowRect(&r);
        painter.drawImage(r.left, r.top, wq::mfc::GrabWindow(popup->m_hWnd));
    }
    // Ends the painting before the sheet is saved; the painter itself would otherwise stay active
    // on it until the function returns.
    painter.end();
    Save(sheet, "toolkit_popups");
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform when constructed. The last argument 0
    // keeps a value that the caller already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(g_folder);
    ShootFrame();
    ShootReport();
    ShootGrid();
    ShootTaskDialog();
    ShootPopups();
    // One for each function called above; a picture that failed makes the exit code 1.
    return g_written == 5 ? 0 : 1;
}
