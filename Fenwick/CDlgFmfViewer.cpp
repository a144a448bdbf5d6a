/*
 * Shows the rows of a storage index in a list and opens the recording that belongs to a row. The
 * caller sets the index path before the dialog runs, because the list is filled while the dialog
 * initialises. A click turns the row's id into a recording path, or marks it as refused;
 * double-click and OK then act on that kept result and do not read the row again.
 */
#include "Fenwick/CDlgFmfViewer.h"

#include "Fenwick/FenwickMessage.h"
#include "Fenwick/FenwickText.h"
#include "Fenwick/StorageIndex.h"
#include "platform/mfc/DocTemplate.h"

#include <string_view>

namespace {

struct Column {
    const char16_t* header;
    int width;
};
// The order is tied to Fill, which writes the cells by position, and to OnClickList, which reads
// the id back from column 1. OnInitDialog inserts eight columns by a fixed count.
const Column kColumns[] = {
    {u"idx", 30},
    {u"ava_file_id", 70},
    {u"respository_id", 70},
    {u"channel_id", 70},
    {u"start_time", 150},
    {u"end_time", 150},
    {u"state", 70},
    {u"volume_id", 70},
};

CString Wide(std::string_view text)
{
    return CString(wq::afx::FromUtf8(text).c_str());
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgFmfViewer, CDialog)
    ON_NOTIFY(NM_CLICK, fenwick::IDC_LIST_FMF, &CDlgFmfViewer::OnClickList)
    ON_NOTIFY(NM_DBLCLK, fenwick::IDC_LIST_FMF, &CDlgFmfViewer::OnDblClickList)
END_MESSAGE_MAP()

CDlgFmfViewer::CDlgFmfViewer(CWnd* parent) : CDialog(IDD, parent) {}

CDlgFmfViewer::~CDlgFmfViewer() = default;

void CDlgFmfViewer::SetFmfPath(const CString& path)
{
    m_strFmfPath = path;
    const std::string text = path.ToUtf8();
    // The slash stays in the folder: "/data/x.fmf" gives "/data/", so "ava/7.ava" can be appended
    // directly. A path without a slash gives an empty folder and thus a relative recording path.
    const size_t slash = text.find_last_of('/');
    m_strFmfFolder = Wide(slash == std::string::npos ? std::string() : text.substr(0, slash + 1));
}

bool CDlgFmfViewer::IsPlainRecordingId(const std::string& id)
{
    // An id that reaches the cell limit may have been cut and could name another file, so the size
    // must stay below it. A NUL would end the path early wherever it is used as a C string.
    return !id.empty() && id.size() < kMaxCellBytes && id.find_first_of("/\\") == std::string::npos &&
        id.find("..") == std::string::npos && id.find('\0') == std::string::npos;
}

void CDlgFmfViewer::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, fenwick::IDC_LIST_FMF, m_list);
}

BOOL CDlgFmfViewer::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_list to its control; the columns and
    // rows need that first.
    CDialog::OnInitDialog();
    for (int i = 0; i < 8; ++i)
        m_list.InsertColumn(i, kColumns[i].header, LVCFMT_LEFT, kColumns[i].width);
    m_list.SetExtendedStyle(0x233);
    Fill();
    return TRUE;
}

void CDlgFmfViewer::Fill()
{
    const std::string path = m_strFmfPath.ToUtf8();
    if (path.empty() || path.size() > 1024) {
        fenwick::ShowMessage(this, "Cannot read the storage index: the path is empty or too long.");
        return;
    }
    const fenwick::StorageIndexRead read = fenwick::ReadStorageIndex(path, kMaxRows);
    int row = 0;
    for (const fenwick::StorageIndexRow& cells : read.rows) {
        // Rows count from 0 in the control but are shown from 1.
        m_list.InsertItem(row, Wide(std::to_string(row + 1)));
        int column = 1;
        for (const std::string* text : {&cells.id, &cells.repository, &cells.channel, &cells.start, &cells.end,
                                        &cells.state, &cells.volume})
            m_list.SetItemText(row, column++, Wide(*text));
        ++row;
    }
    if (read.more) {
        char text[128];
        std::snprintf(text, sizeof text, "The storage index has more than %d rows; the first %d are listed.", kMaxRows,
            kMaxRows);
        fenwick::ShowMessage(this, text);
    }
    // An error is reported after the rows that were read have been listed, so a partly readable
    // index still shows them.
    if (!read.error.empty())
        fenwick::ShowMessage(this, "Cannot read the storage index: " + read.error);
}

void CDlgFmfViewer::OnClickList(NMHDR* header, LRESULT* result)
{
    const auto* info = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // A click beside the rows has iItem -1 and leaves the last path and refusal as they were.
    if (info && info->iItem >= 0) {
        const std::string id = m_list.GetItemText(info->iItem, 1).ToUtf8();
        m_refusedId = !IsPlainRecordingId(id);
        m_strAvaPath = m_refusedId ? CString() : m_strFmfFolder + Wide("ava/" + id + ".ava");
    }
    if (result)
        *result = 0;
}

void CDlgFmfViewer::OnDblClickList(NMHDR* header, LRESULT* result)
{
    const auto* info = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (info && info->iItem >= 0)
        OpenRecording();
    if (result)
        *result = 0;
}

void CDlgFmfViewer::OnOK()
{
    // The base OnOK is not called, so the dialog stays open and further recordings can be opened
    // from it.
    if (m_list.GetSelectedCount() == 1)
        OpenRecording();
    else
        fenwick::ShowMessage(this, "Please select");
}

void CDlgFmfViewer::OpenRecording()
{
    if (m_refusedId) {
        fenwick::ShowMessage(this, "The row's ava_file_id is not a plain file name; nothing is opened.");
        return;
    }
    if (m_strAvaPath.IsEmpty() || !m_pDocTemplate)
        return;
    m_pDocTemplate->OpenDocumentFile(m_strAvaPath, TRUE);
}
