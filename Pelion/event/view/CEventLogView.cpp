/*
 * Shows the events found by a search and exports them as CSV. OnCreate builds the nested controls,
 * and OnInitialUpdate then registers the window with the kernel, whose notices bring answers and
 * clear requests. Answers append records to the report, which is the one store that the total, the
 * export button's state and the export read. A timer keeps the button in step with the list.
 * OnDestroy takes the registrations back while the window handle is still valid.
 */
#include "Pelion/event/view/CEventLogView.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/common/csv/CsvWriter.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/event/dialogs/EventResources.h"
#include "Pelion/event/dialogs/Resource.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/event/records/CEventListReportControl.h"
#include "Pelion/event/records/CEventLogStatic.h"
#include "Pelion/event/records/CEventRecord.h"
#include "Pelion/event/search/SearchRequests.h"
#include "Pelion/event/view/CEventListPanel.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/FileDialog.h"

#include <filesystem>

using namespace pelion::event::res;
using wq::wm_BK_MSG_ALARM_QUERY_EVENTS;
using wq::wm_BK_MSG_EVENT_CLEAR_LIST;

BEGIN_MESSAGE_MAP(CEventLogView, CFormView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_QUERY_EVENTS, &CEventLogView::OnEventSearchResult)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_EVENT_CLEAR_LIST, &CEventLogView::OnClearList)
    ON_BN_CLICKED(IDC_EVENT_EXPORT, &CEventLogView::ExportToFile)
END_MESSAGE_MAP()

namespace {

/** The columns: item index, header key, width; the index column is hidden. */
struct ColumnRow {
    int item;
    const char16_t* header;
    int width;
    bool shown;
};
// The rows stand in display order, while the item index picks the record's value, so columns can
// be moved here without touching CEventRecord.
constexpr ColumnRow kColumns[] = {
    {CEventRecord::kNumber, u"@#index@@1-40-090219", 30, false},
    {CEventRecord::kCategory, u"@#Category@@1-40-090219", 80, true},
    {CEventRecord::kLogTime, u"@#Log Time@@1-40-090219", 80, true},
    {CEventRecord::kEventType, u"@#Event Type@@1-40-090219", 180, true},
    {CEventRecord::kDetail, u"@#Detail@@1-40-090219", 280, true},
    {CEventRecord::kRecorderName, u"@#Orvalis@@1-40-090219", 60, true},
};

// FALSE makes it a save dialog. It is not asked to warn about an existing file, because
// ExportToFile puts that question itself, for the path it will really write.
bool ChooseWithFileDialog(CWnd* owner, CString& path)
{
    pelion::SkinAutoApplyScope skins;
    CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY, u"Comma Separated Values(*.csv)|*.csv|", owner);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return true;
}

} // namespace

// The header merely declares this type, so code that includes the view does not need the headers
// of the controls.
struct CEventLogView::Impl {
    CWqdTabControl tabs;
    CEventListPanel panel;
    CEventListReportControl report;
    CEventListToolBar toolBar;
    CButtonST exportButton;
    CEventLogStatic total;
};

CEventLogView::CEventLogView(wq::TarselBackground* kernel)
    : CFormView(IDD_EVENT_LOG_VIEW), m_impl(std::make_unique<Impl>()), m_kernel(kernel),
      m_chooseFile(ChooseWithFileDialog)
{
}

CEventLogView::~CEventLogView()
{
    // The window must go here, while this class's message map still leads to OnDestroy and m_impl
    // still exists; in the base destructor both would be gone.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// The process's controller is looked up at first use. Until then m_kernel stays null, which tells
// OnDestroy that there is nothing to take back.
wq::TarselBackground& CEventLogView::Kernel()
{
    if (m_kernel == nullptr)
        m_kernel = wq::TarselBackground::GetInstance();
    return *m_kernel;
}

BOOL CEventLogView::Create(const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect,
                           CWnd* parent, UINT id, void* context)
{
    pelion::event::EventResources resources;
    if (!CFormView::Create(className, windowName, style, rect, parent, id, context))
        return FALSE;
    // The tab control fills the view whatever its size: the empty template is never scrolled.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    return TRUE;
}

int CEventLogView::OnCreate(LPCREATESTRUCT cs)
{
    if (CFormView::OnCreate(cs) == -1)
        return -1;
    Impl& d = *m_impl;
    // Created without a size; OnSize gives it the view's whole client area.
    d.tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, 0);
    d.panel.Create(&d.tabs);
    d.report.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(0, 0, 10, 10), &d.panel, IDC_EVENT_REPORT);
    // The view is the command target: a click on the export button goes from the tool bar to this
    // view's message map and on to ExportToFile.
    d.toolBar.Create(&d.panel, this);
    d.panel.SetChildren(&d.report, &d.toolBar);

    d.exportButton.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(70, 1, 170, 28), &d.toolBar,
                          IDC_EVENT_EXPORT);
    d.exportButton.SetTooltipText(pelion::Trans(u"@#Export To File@@1-40-090219"));
    const CString images = wq::TarselUtility::GetPelionExeFolder() + u"../resource/images/config_layout/";
    d.exportButton.SetBitmaps(images + u"export to file-o.bmp", images + u"export to file-n.bmp",
                              images + u"export to file-c.bmp", images + u"export to file-d.bmp");
    d.total.Create(u"0", WS_CHILD | WS_VISIBLE, CRect(180, 6, 280, 28), &d.toolBar);
    ShowTotal();

    // Needs the windows of the tab control, the panel and the report, so it comes after their
    // creation.
    CreateColumns();
    SetTimer(kExportTimer, kExportTimerMs);
    return 0;
}

void CEventLogView::CreateColumns()
{
    Impl& d = *m_impl;
    CXTPReportColumn* logTime = nullptr;
    for (const ColumnRow& row : kColumns) {
        auto* column = d.report.AddColumn(
            new CXTPReportColumn(row.item, pelion::Trans(row.header), row.width, TRUE, XTP_REPORT_NOICON, TRUE, row.shown));
        column->SetAllowDrag(FALSE);
        if (row.item == CEventRecord::kLogTime)
            logTime = column;
    }
    // The panel, already a child of the tab control, becomes the page of the single tab.
    d.tabs.InsertItem(0, pelion::Trans(u"@#Event Log@@1-40-090219"), d.panel.GetSafeHwnd());
    // FALSE sorts descending. logTime is set because kColumns contains the log-time row; without
    // that row a null column would be passed.
    d.report.GetColumns()->SetSortColumn(logTime, FALSE);
}

void CEventLogView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // Notices can arrive from here on; the controls they touch were made in OnCreate.
    Kernel().RegMessage(GetSafeHwnd(), wm_BK_MSG_EVENT_CLEAR_LIST);
    Kernel().RegMessage(GetSafeHwnd(), wm_BK_MSG_ALARM_QUERY_EVENTS);
    pelion::TranslateDialog(this);
    pelion::ApplySkinToWindow(this);
}

void CEventLogView::OnDestroy()
{
    KillTimer(kExportTimer);
    if (m_kernel != nullptr) {
        m_kernel->RemoveReg(GetSafeHwnd(), wm_BK_MSG_EVENT_CLEAR_LIST);
        m_kernel->RemoveReg(GetSafeHwnd(), wm_BK_MSG_ALARM_QUERY_EVENTS);
    }
    CFormView::OnDestroy();
}

void CEventLogView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    // A size message may come while the base class is still creating the window, before the tab
    // control exists.
    if (m_impl->tabs.GetSafeHwnd() != nullptr) {
        m_impl->tabs.MoveWindow(0, 0, cx, cy);
        m_impl->tabs.ShowWindow(SW_SHOW);
    }
}

void CEventLogView::OnTimer(UINT_PTR id)
{
    if (id != kExportTimer) {
        CFormView::OnTimer(id);
        return;
    }
    // Polling covers both answers and clearing without either having to tell the button, which may
    // therefore lag by up to 500 ms.
    m_impl->exportButton.EnableWindow(m_impl->report.GetRecords()->GetCount() > 0);
}

// Each wanted answer adds to the records already there; the list is emptied by OnClearList, not by
// a new answer.
LRESULT CEventLogView::OnEventSearchResult(WPARAM, LPARAM lParam)
{
    const auto* result = wq::NoticeObject<wq::CSearchEventLogObjContainer>(lParam);
    // An answer to a search the operator abandoned, or to an earlier one, is not this list's.
    if (result == nullptr || !pelion::event::SearchRequests::Events().IsWanted(result->request))
        return 0;
    CEventListReportControl& report = m_impl->report;
    const int count = result->results.GetCount();
    // The limit counts the records of all answers together: with 9990 in the list, an answer of 30
    // adds its first 10 and the rest are left out.
    for (int i = 0; i < count && report.GetRecords()->GetCount() < kMaxRecords; ++i) {
        wq::CEventLogObj event = result->results.Get(i);
        COleDateTime logTime;
        wq::TarselUtility::VantorTimeToPelionTime(event.begin_time, logTime);
        // The number is the position within this answer, so it starts at 0 again for the next one.
        report.AddRecord(new CEventRecord(i, event.recorder_address, event.category_name, event.type_text, logTime,
                                          event.detail, event.recorder_name));
    }
    // The rows are rebuilt once for the answer, not once for each record.
    report.Populate();
    ShowTotal();
    return 0;
}

LRESULT CEventLogView::OnClearList(WPARAM, LPARAM)
{
    m_impl->report.ResetContent(FALSE);
    return 0;
}

void CEventLogView::ShowTotal()
{
    CString text;
    text.Format(u"%s:%d", pelion::Trans(u"@#Total@@1-40-090219"), m_impl->report.GetRecords()->GetCount());
    m_impl->total.SetWindowText(text);
}

CString CEventLogView::TotalText() const
{
    CString text;
    m_impl->total.GetWindowText(text);
    return text;
}

CEventListReportControl& CEventLogView::Report() { return m_impl->report; }

CButtonST& CEventLogView::ExportButton() { return m_impl->exportButton; }

// Whatever follows the last dot of the name is replaced: "a.txt" gives "a.csv", "a.b.txt" gives
// "a.b.csv", and a plain "a" gives "a.csv".
CString CEventLogView::CsvPathOf(const CString& chosen)
{
    const std::filesystem::path path(chosen.ToUtf8());
    return CString(wq::afx::FromUtf8((path.parent_path() / path.stem()).string() + ".csv"));
}

void CEventLogView::ExportToFile()
{
    CXTPReportRecords& records = *m_impl->report.GetRecords();
    if (records.GetCount() == 0) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#No events to export!@@2-40-090408"), MB_OK);
        return;
    }
    // The text is complete before a dialog opens. Answers that arrive while the operator chooses a
    // file change the report but not what is written.
    pelion::CsvWriter csv;
    csv.AddRow({pelion::Trans(u"@#Category@@1-40-090219"), pelion::Trans(u"@#Log Time@@1-40-090219"),
                pelion::Trans(u"@#Event Type@@1-40-090219"), pelion::Trans(u"@#Detail@@1-40-090219"),
                pelion::Trans(u"@#Orvalis@@1-40-090219")});
    // In the order the answers came, not as the report is sorted.
    for (int i = 0; i < records.GetCount(); ++i) {
        // The cast relies on OnEventSearchResult, which puts nothing but CEventRecord objects into
        // the report.
        const auto* record = static_cast<const CEventRecord*>(records.GetAt(i));
        csv.AddRow({record->GetCategory(), record->GetLogTimeText(), record->GetEventType(), record->GetDetail(),
                    record->GetRecorderName()});
    }

    CString path;
    // Declining to replace a file leads back to the chooser; cancelling the chooser ends the
    // export with nothing written.
    for (;;) {
        CString chosen;
        if (!m_chooseFile || !m_chooseFile(this, chosen))
            return;
        // The question concerns the final name: choosing "a.txt" asks about an existing "a.csv".
        path = CsvPathOf(chosen);
        // With an error code the check does not throw. If it fails, the file counts as absent and
        // WriteFile decides.
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::path(path.ToUtf8()), error))
            break;
        CString question;
        question.Format(pelion::Trans(u"@#%s Exist! Do you want to replace?@@2-40-090408"), path);
        if (wq::_MessageBox::Show(this, question, wq::CAppTitle::GetTitle(), MB_YESNO | MB_ICONQUESTION) == IDYES)
            break;
    }
    if (!csv.WriteFile(path.ToUtf8())) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Failed to open the output file:@@2-40-100401") + u"\n" + path,
                              pelion::Trans(u"@#Error@@2-40-090219"), MB_OK | MB_ICONERROR);
        return;
    }
    wq::_MessageBox::Show(this, pelion::Trans(u"@#Completed to export to file:@@2-40-100401") + u"\n" + path,
                          pelion::Trans(u"@#Message@@2-40-090219"), MB_OK | MB_ICONINFORMATION);
}
