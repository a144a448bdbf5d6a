/*
 * Runs a report list whose cells carry records of their own. The native item data of a row points
 * to its block of cell records, and the record of column 0 also holds the row's data, extra words
 * and enabled state. Drawing, hit tests and clicks read these records through Cell. An edit starts
 * in BeginCellEdit and ends when the editor's message reaches CommitEdit or OnXEditEscape. Records
 * are freed before their rows are deleted and when the window is destroyed, as the native control
 * knows nothing of them.
 */
#include "Pelion/common/controls/CXListCtrl.h"

#include "Pelion/common/controls/CXEdit.h"
#include "Pelion/common/controls/XListMessages.h"
#include "Pelion/common/rules/ListRowRules.h"
#include "Pelion/common/rules/ListSortRules.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/ProbeItems.h"

#include <algorithm>

using pelion::ListRowRules;
using pelion::ListSortRules;

namespace {
constexpr UINT kEditorId = 99;
/** Drawn cell texts keep this far from the cell's left and right edges. */
constexpr int kTextInset = 5;
constexpr int kPictureRowHeight = 64;
constexpr COLORREF kBoxFrame = RGB(0x33, 0x66, 0x99);
constexpr COLORREF kCheckMark = RGB(0x33, 0x99, 0x33);
constexpr DWORD kViewMask = 0x0003; //< LVS_ICON, LVS_REPORT, LVS_SMALLICON, LVS_LIST
constexpr UINT kCellText = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

UINT TextAlign(int format)
{
    return format == LVCFMT_RIGHT ? DT_RIGHT : format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
}
} // namespace

const UINT CXListCtrl::kKeySettled = RegisterWindowMessageW(u"CXListCtrl.KeySettled");
const UINT CXListCtrl::kProbeRowCheck = wq::mfc::ProbeRowCheckMessage();

BEGIN_MESSAGE_MAP(CXListCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_DESTROY()
    ON_WM_CREATE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ERASEBKGND()
    ON_NOTIFY_REFLECT(NM_CLICK, &CXListCtrl::OnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CXListCtrl::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CXListCtrl::OnColumnClick)
    ON_REGISTERED_MESSAGE(WM_XEDIT_KILL_FOCUS, &CXListCtrl::OnXEditKillFocus)
    ON_REGISTERED_MESSAGE(WM_XEDIT_VK_ESCAPE, &CXListCtrl::OnXEditEscape)
    ON_REGISTERED_MESSAGE(CXListCtrl::kKeySettled, &CXListCtrl::OnKeySettled)
    ON_REGISTERED_MESSAGE(CXListCtrl::kProbeRowCheck, &CXListCtrl::OnProbeRowCheck)
END_MESSAGE_MAP()

CXListCtrl::CXListCtrl(BOOL sortable) : m_sortable(sortable) { ReadColours(); }

void CXListCtrl::ReadColours()
{
    m_colours = Colours{::GetSysColor(COLOR_WINDOW),    ::GetSysColor(COLOR_WINDOWTEXT),
                        ::GetSysColor(COLOR_GRAYTEXT),  ::GetSysColor(COLOR_HIGHLIGHT),
                        ::GetSysColor(COLOR_HIGHLIGHTTEXT), ::GetSysColor(COLOR_BTNFACE)};
}

// Called both when the window is attached and after WM_CREATE, because the header may not exist
// yet at the first call. The flag is set only on success, so a failed try can be repeated and a
// second success is impossible.
void CXListCtrl::SubclassHeader()
{
    if (m_headerSubclassed || GetSafeHwnd() == nullptr)
        return;
    const auto header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (header != nullptr && m_header.SubclassWindow(header)) {
        m_headerSubclassed = TRUE;
        m_header.SetOwnerList(this);
    }
}

void CXListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    SubclassHeader();
}

int CXListCtrl::OnCreate(LPCREATESTRUCT cs)
{
    if (CListCtrl::OnCreate(cs) == -1)
        return -1;
    SubclassHeader();
    return 0;
}

void CXListCtrl::OnSysColorChange()
{
    CListCtrl::OnSysColorChange();
    ReadColours();
}

BOOL CXListCtrl::OnEraseBkgnd(CDC* dc)
{
    // The rows paint every cell themselves: only what no row covers is erased, so that cells
    // are painted once and do not flicker.
    CRect clip;
    const int count = GetItemCount();
    if (dc == nullptr || count == 0 || dc->GetClipBox(&clip) == NULLREGION || clip.IsRectEmpty())
        return CListCtrl::OnEraseBkgnd(dc);
    const int top = GetTopIndex();
    // The page count covers fully visible rows only, so top + count is the row cut off at the
    // bottom. With top 10, 5 rows a page and 12 rows in all, min(15, 11) gives 11, the last row.
    const int last = std::min(top + GetCountPerPage(), count - 1);
    CRect first;
    CRect end;
    if (!GetItemRect(top, &first, LVIR_BOUNDS) || !GetItemRect(last, &end, LVIR_BOUNDS))
        return CListCtrl::OnEraseBkgnd(dc);
    const COLORREF window = m_colours.window;
    if (clip.top < first.top)
        dc->FillSolidRect(clip.left, clip.top, clip.Width(), first.top - clip.top, window);
    if (clip.bottom > end.bottom)
        dc->FillSolidRect(clip.left, end.bottom, clip.Width(), clip.bottom - end.bottom, window);
    if (clip.right > first.right)
        dc->FillSolidRect(first.right, clip.top, clip.right - first.right, clip.Height(), window);
    return TRUE;
}

CXListCtrl::~CXListCtrl()
{
    if (m_editor && m_editor->GetSafeHwnd())
        m_editor->DestroyWindow();
}

CXListCtrl::Row* CXListCtrl::RowOf(int row) const
{
    if (!GetSafeHwnd() || row < 0 || row >= GetItemCount())
        return nullptr;
    // The base class is named on purpose: this class's own GetItemData answers the caller's value
    // from column 0, not the pointer to the records.
    return reinterpret_cast<Row*>(CListCtrl::GetItemData(row));
}

XListCellData* CXListCtrl::Cell(int row, int column) const
{
    Row* cells = RowOf(row);
    // The row's own size is tested as well as the column count, because a row gets its records
    // when it is inserted. A row made with three columns has no record for a fourth added later,
    // and the answer is null instead of a read past the end.
    if (cells == nullptr || column < 0 || column >= GetColumns() || static_cast<size_t>(column) >= cells->size())
        return nullptr;
    return &(*cells)[static_cast<size_t>(column)];
}

bool CXListCtrl::RowEnabled(int row) const
{
    // The record of column 0 speaks for the row; a row without records counts as disabled.
    const XListCellData* first = Cell(row, 0);
    return first != nullptr && first->bEnabled;
}

int CXListCtrl::InsertColumn(int index, const WCHAR* heading, int format, int width)
{
    const int at = CListCtrl::InsertColumn(index, heading, format, width);
    if (at >= 0)
        ++m_columns;
    return at;
}

BOOL CXListCtrl::DeleteLastColumn()
{
    // The rows' cell records are made for the columns there are: only an empty list changes them.
    constexpr UINT deleteColumn = 0x101C; // LVM_DELETECOLUMN
    if (m_columns == 0 || GetItemCount() != 0 ||
        SendMessage(deleteColumn, static_cast<WPARAM>(m_columns - 1), 0) == FALSE)
        return FALSE;
    --m_columns;
    return TRUE;
}

int CXListCtrl::InsertItem(int row, const WCHAR* text)
{
    if (row < 0)
        return -1;
    const int at = CListCtrl::InsertItem(row, text);
    if (at < 0)
        return -1;
    auto cells = std::make_unique<Row>(m_columns);
    for (XListCellData& cell : *cells) {
        cell.crText = m_colours.windowText;
        cell.crBackground = m_colours.window;
    }
    // From here the item data owns the records, and FreeRecords is what deletes them. Between the
    // native insert and this line the row has no records and Cell answers null for it.
    CListCtrl::SetItemData(at, reinterpret_cast<DWORD_PTR>(cells.release()));
    return at;
}

void CXListCtrl::FreeRecords(int row)
{
    delete RowOf(row); // NOLINT: the row's records are this control's
    // With the pointer cleared, later lookups find null instead of freed memory, and a second call
    // for the same row does no harm.
    CListCtrl::SetItemData(row, 0);
}

BOOL CXListCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return FALSE;
    FreeRecords(row);
    return CListCtrl::DeleteItem(row);
}

BOOL CXListCtrl::DeleteAllItems()
{
    // The records go first, while their rows can still be reached by index.
    for (int row = 0; row < GetItemCount(); ++row)
        FreeRecords(row);
    return CListCtrl::DeleteAllItems();
}

// With several rows selected this is the first of them; without a selection it is -1.
int CXListCtrl::GetCurSel() const { return GetNextItem(-1, LVNI_SELECTED); }

DWORD_PTR CXListCtrl::GetItemData(int row) const
{
    const XListCellData* first = Cell(row, 0);
    return first != nullptr ? first->dwItemData : 0;
}

BOOL CXListCtrl::SetItemData(int row, DWORD_PTR data)
{
    XListCellData* first = Cell(row, 0);
    if (first == nullptr)
        return FALSE;
    first->dwItemData = data;
    return TRUE;
}

std::array<DWORD, 4> CXListCtrl::GetItemExtra(int row) const
{
    const XListCellData* first = Cell(row, 0);
    return first != nullptr ? first->dwExtra : std::array<DWORD, 4>{DWORD(-1), DWORD(-1), DWORD(-1), DWORD(-1)};
}

BOOL CXListCtrl::SetItemExtra(int row, DWORD w1, DWORD w2, DWORD w3, DWORD w4)
{
    XListCellData* first = Cell(row, 0);
    if (first == nullptr)
        return FALSE;
    first->dwExtra = {w1, w2, w3, w4};
    return TRUE;
}

int CXListCtrl::GetCheckbox(int row, int column) const
{
    const XListCellData* cell = Cell(row, column);
    // -1 stands for a cell without a check box, and also for a cell that does not exist. From 0 up
    // there is a box, and 1 is the ticked state.
    return cell != nullptr ? cell->nCheckedState : -1;
}

BOOL CXListCtrl::SetCheckbox(int row, int column, int state)
{
    XListCellData* cell = Cell(row, column);
    if (cell == nullptr)
        return FALSE;
    cell->nCheckedState = state;
    InvalidateCell(row, column);
    return TRUE;
}

BOOL CXListCtrl::GetEnabled(int row, int column) const
{
    const XListCellData* cell = Cell(row, column);
    return cell != nullptr ? cell->bEnabled : FALSE;
}

BOOL CXListCtrl::SetEnabled(int row, BOOL enabled, int column)
{
    XListCellData* cell = Cell(row, column);
    if (cell == nullptr)
        return FALSE;
    cell->bEnabled = enabled;
    CRect line;
    // For column 0 the control answers the bounds of the whole row. All of it is repainted, since
    // the enabled flag of column 0 decides whether the other cells are drawn grey.
    if (GetSubItemRect(row, 0, LVIR_BOUNDS, line))
        InvalidateRect(&line, TRUE);
    return TRUE;
}

BOOL CXListCtrl::SetItemText(int row, int column, const WCHAR* text)
{
    XListCellData* cell = Cell(row, column);
    if (cell == nullptr)
        return FALSE;
    BOOL done = FALSE;
    // The real text stays in the record and the native item gets only the mask, so code that reads
    // the item's text directly sees stars. GetItemSecret is the way to the real text.
    if (cell->bMasked || cell->bPasswordEditable) {
        cell->secret = text != nullptr ? CString(text) : CString();
        done = CListCtrl::SetItemText(row, column, MaskText(cell->secret));
    } else {
        done = CListCtrl::SetItemText(row, column, text);
    }
    InvalidateCell(row, column);
    return done;
}

CString CXListCtrl::GetItemSecret(int row, int column) const
{
    const XListCellData* cell = Cell(row, column);
    if (cell != nullptr && (cell->bMasked || cell->bPasswordEditable))
        return cell->secret;
    return GetItemText(row, column);
}

CString CXListCtrl::MaskText(const CString& secret)
{
    // The mask has a fixed length, so it does not show how long the text is: 3 and 20 characters
    // both give eight stars. An empty text stays empty.
    return secret.IsEmpty() ? CString() : CString(u"********");
}

template <class Set>
BOOL CXListCtrl::SetSecretFlag(int row, int column, Set set)
{
    XListCellData* cell = Cell(row, column);
    if (cell == nullptr)
        return FALSE;
    // The text is moved into the record only for the first of the two flags. Once either is set
    // the native item holds the mask, and reading it again would overwrite the kept text with
    // stars.
    if (!cell->bMasked && !cell->bPasswordEditable) {
        cell->secret = GetItemText(row, column);
        CListCtrl::SetItemText(row, column, MaskText(cell->secret));
    }
    set(*cell);
    InvalidateCell(row, column);
    return TRUE;
}

template <class Set>
BOOL CXListCtrl::SetFlag(int row, int column, Set set)
{
    XListCellData* cell = Cell(row, column);
    if (cell == nullptr)
        return FALSE;
    set(*cell);
    InvalidateCell(row, column);
    return TRUE;
}

void CXListCtrl::UsePictureRows()
{
    // No image is ever added: the list only takes the images' height for its rows.
    if (!m_pictureRows) {
        // A report list has one height for all its rows, so the first picture cell raises every
        // row to at least 64 pixels.
        m_pictureRows = std::make_unique<CImageList>();
        m_pictureRows->Create(1, kPictureRowHeight, ILC_COLOR32, 0, 1);
    }
    SetImageList(m_pictureRows.get(), LVSIL_SMALL);
}

BOOL CXListCtrl::SetItemPicture(int row, int column, const void* data, int size)
{
    // Tested before the row height is touched, so a call for a missing cell changes nothing in the
    // list.
    if (Cell(row, column) == nullptr)
        return FALSE;
    UsePictureRows();
    return SetFlag(row, column, [&](XListCellData& cell) {
        cell.bPicture = TRUE;
        cell.picture = std::make_unique<CPicture>();
        cell.picture->LoadFromBuffer(static_cast<const BYTE*>(data), size);
    });
}

bool CXListCtrl::HasItemPicture(int row, int column) const
{
    const XListCellData* cell = Cell(row, column);
    // The picture flag is set whether or not the image could be loaded, so the picture itself is
    // asked as well.
    return cell != nullptr && cell->bPicture && cell->picture != nullptr && cell->picture->HasPicture();
}

BOOL CXListCtrl::SetItemPictureFile(int row, int column, CString path)
{
    if (Cell(row, column) == nullptr)
        return FALSE;
    UsePictureRows();
    return SetFlag(row, column, [&](XListCellData& cell) {
        cell.bPicture = TRUE;
        cell.picture = std::make_unique<CPicture>();
        cell.picture->Load(path);
    });
}

BOOL CXListCtrl::SetButton(int row, int column)
{
    return SetFlag(row, column, [](XListCellData& cell) { cell.bButton = TRUE; });
}

BOOL CXListCtrl::SetPasswordEdit(int row, int column)
{
    return SetSecretFlag(row, column, [](XListCellData& cell) { cell.bPasswordEditable = TRUE; });
}

BOOL CXListCtrl::SetMasked(int row, int column)
{
    return SetSecretFlag(row, column, [](XListCellData& cell) { cell.bMasked = TRUE; });
}

BOOL CXListCtrl::SetEdit(int row, int column)
{
    return SetFlag(row, column, [](XListCellData& cell) { cell.bEditable = TRUE; });
}

int CXListCtrl::CompareItemData(DWORD_PTR, DWORD_PTR) { return 0; }

int CXListCtrl::CompareRows(LPARAM data1, LPARAM data2, LPARAM list)
{
    // The sort hands over the native item data, which are pointers to the rows' records. They are
    // unwrapped here, and CompareItemData sees only the callers' values from column 0. Rows
    // without records count as equal.
    const auto* first = reinterpret_cast<const Row*>(data1);
    const auto* second = reinterpret_cast<const Row*>(data2);
    if (first == nullptr || second == nullptr || first->empty() || second->empty())
        return 0;
    return reinterpret_cast<CXListCtrl*>(list)->CompareItemData(first->front().dwItemData, second->front().dwItemData);
}

void CXListCtrl::SortColumn(int column, BOOL ascending)
{
    if (!m_sortable || GetSafeHwnd() == nullptr)
        return;
    // The arrow is recorded before the sort, so the column and direction can be read from the
    // header while rows are compared. An empty list, or one in another view, leaves the arrow as
    // it was.
    if ((GetStyle() & kViewMask) == LVS_REPORT && GetItemCount() > 0)
        m_header.SetSortArrow(column, ascending);
    SortItems(&CXListCtrl::CompareRows, reinterpret_cast<DWORD_PTR>(this));
}

void CXListCtrl::OnColumnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (!m_sortable)
        return;
    const int column = reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem;
    // The direction is worked out from the arrow as it stands before the click; SortColumn then
    // replaces that state.
    const bool ascending = ListSortRules::DirectionOfClick({m_header.GetSortColumn(), m_header.IsSortAscending() != FALSE}, column);
    SortColumn(column, ascending ? TRUE : FALSE);
}

// ---- drawing ---------------------------------------------------------------------------------

void CXListCtrl::SelectionColours(int row, int column, COLORREF& text, COLORREF& back) const
{
    const bool selected = (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    // Colours passed in stay as they are for an unselected row, and for columns after the first
    // unless the list selects full rows.
    if (!selected || (column != 0 && !(GetExtendedStyle() & LVS_EX_FULLROWSELECT)))
        return;
    // A focused list shows the highlight colours. An unfocused one shows a muted selection if its
    // style asks for it; otherwise the cell keeps its own colours.
    if (::GetFocus() == GetSafeHwnd()) {
        text = m_colours.highlightText;
        back = m_colours.highlight;
    } else if (GetStyle() & LVS_SHOWSELALWAYS) {
        text = m_colours.windowText;
        back = m_colours.buttonFace;
    }
}

void CXListCtrl::DrawCheckBox(CDC* dc, const CRect& cell, const XListCellData& data, int row, int column, COLORREF text,
                              COLORREF back)
{
    SelectionColours(row, column, text, back);
    dc->FillSolidRect(&cell, back);
    bool full = false;
    // The flag set here says which form of the box was chosen and is handed on to the strokes of
    // the mark, so both belong together.
    const CRect box = ListRowRules::CheckBoxRect(cell, &full);
    dc->FillSolidRect(&box, m_colours.window);
    CBrush frame(data.bEnabled ? kBoxFrame : m_colours.grayText);
    dc->FrameRect(&box, &frame);
    // Only state 1 gets a mark; any other state leaves the box empty.
    if (data.nCheckedState == 1) {
        CPen pen(PS_SOLID, 1, data.bEnabled ? kCheckMark : m_colours.grayText);
        CPen* old = dc->SelectObject(&pen);
        for (const CPoint& top : ListRowRules::CheckMarkStrokes(box, full)) {
            dc->MoveTo(top.x, top.y);
            // LineTo leaves out its end point, so a stroke is three pixels high: from y = 10 it
            // covers 10, 11 and 12.
            dc->LineTo(top.x, top.y + 3);
        }
        // The pen must be out of the context before its destructor deletes it.
        dc->SelectObject(old);
    }
    const CString caption = GetItemText(row, column);
    if (caption.IsEmpty())
        return;
    CRect place(box.right + 4, cell.top, cell.right, cell.bottom);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    dc->DrawText(caption, &place, kCellText | DT_LEFT);
}

void CXListCtrl::DrawButton(CDC* dc, const CRect& cell, int row, int column, COLORREF text, COLORREF back)
{
    // The selection colours are not applied here, so a button cell looks the same in a selected
    // row.
    dc->FillSolidRect(&cell, back);
    CRect button = ListRowRules::ButtonRect(cell);
    // A flat push button: the face inside a one-pixel dark frame.
    dc->FillSolidRect(&button, m_colours.buttonFace);
    CBrush frame(::GetSysColor(COLOR_BTNSHADOW));
    dc->FrameRect(&button, &frame);
    CString caption = GetItemText(row, column);
    if (caption.IsEmpty())
        caption = u"Apply";
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    dc->DrawText(caption, &button, kCellText | DT_CENTER);
}

void CXListCtrl::DrawMasked(CDC* dc, const CRect& cell, int row, int column, COLORREF text, COLORREF back)
{
    SelectionColours(row, column, text, back);
    dc->FillSolidRect(&cell, back);
    const CString secret = GetItemSecret(row, column);
    if (secret.IsEmpty())
        return;
    // Left alignment is filled in beforehand and stays if the column cannot be read.
    LVCOLUMNW format{LVCF_FMT, LVCFMT_LEFT, 0, nullptr, 0, 0};
    GetColumn(column, &format);
    CRect place(cell.left + kTextInset, cell.top, cell.right - kTextInset, cell.bottom);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(text);
    // One star for each character of the kept text, unlike the fixed eight in the native item.
    // What does not fit ends in an ellipsis.
    dc->DrawText(CString(u'*', secret.GetLength()), &place, kCellText | TextAlign(format.fmt));
}

void CXListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    // Custom drawing comes in stages, and each one has to be asked for: the list first, then the
    // item, then the cell. Without these two answers the cell stage below would not be reached.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        *result = CDRF_NOTIFYSUBITEMDRAW;
        return;
    }
    if (draw->nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM))
        return;
    const int row = static_cast<int>(draw->nmcd.dwItemSpec);
    const int column = draw->iSubItem;
    COLORREF text = m_colours.windowText;
    COLORREF back = m_colours.window;
    const XListCellData* first = Cell(row, 0);
    const XListCellData* data = Cell(row, column);
    if (first != nullptr && data != nullptr) {
        back = data->crBackground;
        // Grey follows the row's flag in column 0, not the flag of the cell itself.
        text = first->bEnabled ? data->crText : m_colours.grayText;
    }
    // These colours serve the control's own drawing, which still runs for plain text cells. The
    // special cells below paint themselves and suppress it.
    draw->clrText = text;
    draw->clrTextBk = back;
    CRect cell;
    if (data == nullptr || !GetCellRect(row, column, cell))
        return;
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    // The order of the tests decides what a cell with several flags looks like: a check box wins
    // over a button, a button over a picture, a picture over masked text. OnLButtonDown uses
    // another order and asks for editing first.
    if (data->nCheckedState != -1)
        DrawCheckBox(dc, cell, *data, row, column, text, back);
    else if (data->bButton)
        DrawButton(dc, cell, row, column, text, back);
    else if (data->bPicture) {
        if (data->picture)
            data->picture->Draw(dc, cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2);
    } else if (data->bPasswordEditable || data->bMasked)
        DrawMasked(dc, cell, row, column, text, back);
    else
        return;
    *result = CDRF_SKIPDEFAULT;
}

BOOL CXListCtrl::GetCellRect(int row, int column, CRect& rect) const
{
    if (column < 0 || column >= GetColumns() || !GetSubItemRect(row, column, LVIR_BOUNDS, rect))
        return FALSE;
    // The control answers the whole row for column 0, so the cell is cut off where the next
    // visible column starts. With widths 100, 0 and 80, column 1 is passed over as hidden and the
    // left edge of column 2 ends the cell at 100. Without this, a click anywhere in the row would
    // count as column 0.
    if (column == 0 && GetColumns() > 1)
        for (int next = 1; next < GetColumns(); ++next) {
            CRect later;
            if (GetColumnWidth(next) > 0 && GetSubItemRect(row, next, LVIR_BOUNDS, later)) {
                rect.right = later.left;
                break;
            }
        }
    return TRUE;
}

void CXListCtrl::InvalidateCell(int row, int column)
{
    CRect cell;
    if (!GetCellRect(row, column, cell))
        return;
    cell.InflateRect(2, 2);
    // Marked only: a fill of many rows paints once, when the loop is back.
    InvalidateRect(&cell, TRUE);
}

void CXListCtrl::Tell(UINT message, int row, int column)
{
    CWnd* parent = GetParent();
    if (parent == nullptr)
        parent = GetOwner();
    // The message is sent, not posted, so the receiver may change or delete rows before it
    // returns. The callers here use no cell pointer after this call, and that has to stay so.
    if (parent != nullptr && ::IsWindow(parent->GetSafeHwnd()))
        parent->SendMessage(message, static_cast<WPARAM>(row), static_cast<LPARAM>(column));
}

int CXListCtrl::ColumnAt(int row, CPoint point, CRect& cell) const
{
    // On success `cell` holds the rectangle of the column found. With -1 it holds whatever was
    // tried last and must not be used; Cell takes -1 and answers null.
    for (int column = 0; column < GetColumns(); ++column)
        if (Cell(row, column) != nullptr && GetCellRect(row, column, cell) && cell.PtInRect(point))
            return column;
    return -1;
}

void CXListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    LVHITTESTINFO hit{point, 0, -1, -1, 0};
    const int row = SubItemHitTest(&hit);
    if (row >= 0 && !RowEnabled(row))
        return; // a disabled row is neither selected nor clicked
    CRect cell;
    const int column = row >= 0 ? ColumnAt(row, point, cell) : -1;
    const XListCellData* data = Cell(row, column);
    if (data == nullptr) {
        CListCtrl::OnLButtonDown(flags, point);
    } else if (data->bEditable || data->bPasswordEditable) {
        const DWORD extra = data->bEditable ? 0 : ES_PASSWORD;
        // The control's own handling comes first because it takes the focus for the list. Run
        // after the editor is open, it would take the focus from it and end the edit at once.
        CListCtrl::OnLButtonDown(flags, point);
        BeginCellEdit(row, column, extra);
    } else if (data->bButton) {
        CListCtrl::OnLButtonDown(flags, point);
        Tell(WM_XLISTCTRL_BUTTON_PUSHED, row, column);
    } else if (data->bPicture) {
        // The parent hears of a picture before the control has handled the press, so the selection
        // may still be the old one. For a button it is the other way round, and the click has been
        // handled by then.
        Tell(WM_XLISTCTRL_IMAGE_PUSHED, row, column);
        CListCtrl::OnLButtonDown(flags, point);
    } else {
        CListCtrl::OnLButtonDown(flags, point);
    }
}

void CXListCtrl::OnClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(header);
    const int row = click->iItem;
    const int column = click->iSubItem;
    if (row < 0 || !RowEnabled(row))
        return;
    XListCellData* cell = Cell(row, column);
    // A check box needs both flags: the row must be enabled through column 0, and so must the cell
    // itself. A negative state means there is no box to toggle.
    if (cell == nullptr || !cell->bEnabled || cell->nCheckedState < 0)
        return;
    cell->nCheckedState = ListRowRules::ToggledCheck(cell->nCheckedState);
    // The new state is stored and the cell marked for repainting before the parent is told, so a
    // handler that calls GetCheckbox reads the new value.
    InvalidateCell(row, column);
    Tell(WM_XLISTCTRL_CHECKBOX_CLICKED, row, column);
}

bool CXListCtrl::OverDisabledRow(CPoint point)
{
    LVHITTESTINFO hit{point, 0, -1, -1, 0};
    const int row = SubItemHitTest(&hit);
    return row >= 0 && !RowEnabled(row);
}

void CXListCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    if (!OverDisabledRow(point)) // a disabled row takes no right click (no selection, no menu)
        CListCtrl::OnRButtonDown(flags, point);
}

void CXListCtrl::OnMouseMove(UINT flags, CPoint point)
{
    // Over a disabled row the move ends here: the control does not see it and the cursor is not
    // set.
    if (OverDisabledRow(point))
        return;
    LVHITTESTINFO hit{point, 0, -1, -1, 0};
    const int row = SubItemHitTest(&hit);
    CRect cell;
    if (const XListCellData* data = row >= 0 ? Cell(row, ColumnAt(row, point, cell)) : nullptr) {
        // The hand over what takes a click: a button's band (its whole width) and pictures.
        const CRect band = ListRowRules::ButtonRect(cell);
        if (data->bButton) {
            if (point.y >= band.top && point.y < band.bottom)
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        } else {
            ::SetCursor(::LoadCursorW(nullptr, data->bPicture ? IDC_HAND : IDC_ARROW));
        }
    }
    CListCtrl::OnMouseMove(flags, point);
}

void CXListCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    // The list moves its selection once this handler has returned: the row it lands on is
    // judged from a message posted behind the key.
    const int previous = GetCurSel();
    CListCtrl::OnKeyDown(ch, repeat, flags);
    PostMessage(kKeySettled, static_cast<WPARAM>(ch), static_cast<LPARAM>(previous));
}

LRESULT CXListCtrl::OnKeySettled(WPARAM key, LPARAM previous)
{
    // The selection as the key left it. The one from before the key came along in the message,
    // with -1 if there was none.
    const int current = GetCurSel();
    if (current < 0)
        return 0;
    // The flags are copied into a plain list, so the rule decides without access to the window.
    std::vector<bool> enabled(static_cast<size_t>(GetItemCount()));
    for (int row = 0; row < GetItemCount(); ++row)
        enabled[static_cast<size_t>(row)] = RowEnabled(row);
    const int chosen =
        ListRowRules::SelectionAfterKey(enabled, static_cast<int>(previous), current, static_cast<unsigned>(key));
    if (chosen < 0)
        return 0;
    // The row the key landed on is released first, or a list with multiple selection would keep
    // both. If the key reached row 1 and the rule answers 2, row 1 is cleared and row 2 gets
    // selection and focus.
    if (chosen != current)
        SetItemState(current, 0, LVIS_SELECTED);
    SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(chosen, FALSE);
    return 0;
}

LRESULT CXListCtrl::OnProbeRowCheck(WPARAM rowParam, LPARAM)
{
    const int row = static_cast<int>(rowParam);
    // The first check box from the left speaks for the row. 0 means the row has none or does not
    // exist.
    for (int column = 0; column < GetColumns(); ++column) {
        const XListCellData* cell = Cell(row, column);
        if (cell != nullptr && cell->nCheckedState >= 0)
            return cell->nCheckedState == 1 ? wq::mfc::ProbeRowTicked : wq::mfc::ProbeRowUnticked;
    }
    return 0;
}

void CXListCtrl::BeginCellEdit(int row, int column, DWORD extraStyle)
{
    // EnsureVisible stands last because it scrolls: it runs only when the edit is otherwise
    // allowed, and before the row is measured below, so the editor lands where the cell is
    // afterwards.
    if (Cell(row, column) == nullptr || GetColumnWidth(column) < ListRowRules::kMinEditColumnWidth
        || !RowEnabled(row) || !EnsureVisible(row, TRUE))
        return;
    // The widths of the columns before this one give its distance from the row's left edge: after
    // columns of 50 and 70 pixels, column 2 starts at 120.
    int offset = 0;
    for (int i = 0; i < column; ++i)
        offset += GetColumnWidth(i);
    CRect line;
    GetSubItemRect(row, 0, LVIR_BOUNDS, line);
    CRect client;
    GetClientRect(&client);
    const CRect place = ListRowRules::EditorRect(line, offset, GetColumnWidth(column), client.right);
    // For a masked cell this is the real text and not the stars, so the edit starts from what is
    // stored and Escape can put it back.
    m_editInitial = GetItemSecret(row, column);
    DestroyInPlaceEditor();
    auto editor = std::make_unique<CXEdit>(this, m_editInitial);
    LVCOLUMNW format{LVCF_FMT, LVCFMT_LEFT, 0, nullptr, 0, 0};
    GetColumn(column, &format);
    const DWORD align = format.fmt == LVCFMT_RIGHT ? ES_RIGHT : format.fmt == LVCFMT_CENTER ? ES_CENTER : 0;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | extraStyle | align;
    m_editRow = row;
    m_editColumn = column;
    // The list takes the editor over only once its window exists. If creation fails, the local
    // pointer deletes it and m_editor stays empty, which CommitEdit and OnXEditEscape read as no
    // edit running.
    if (editor->CreateEx(0, u"EDIT", u"", style, place, this, kEditorId))
        m_editor = std::move(editor);
}

void CXListCtrl::DestroyInPlaceEditor(NMHDR*, LRESULT*)
{
    // The member is emptied before the window goes. Destroying a focused editor makes it report
    // the loss of the focus, and CommitEdit then finds no editor and returns instead of committing
    // during the teardown.
    std::unique_ptr<CXEdit> editor = std::move(m_editor);
    if (editor && editor->GetSafeHwnd())
        editor->DestroyWindow();
}

void CXListCtrl::CommitEdit()
{
    if (!m_editor)
        return;
    CString edited;
    // The text has to be read while the edit window still exists.
    m_editor->GetWindowText(edited);
    const CString text = ListRowRules::CommittedText(edited, m_editInitial);
    const int row = m_editRow;
    const int column = m_editColumn;
    DestroyInPlaceEditor();
    // The text is stored before the parent is told, so its handler reads the new value. The editor
    // is gone by then too, and the handler may open another one.
    SetItemText(row, column, text);
    Tell(WM_XLISTCTRL_EDIT_END, row, column);
}

LRESULT CXListCtrl::OnXEditKillFocus(WPARAM, LPARAM)
{
    CommitEdit();
    return 0;
}

LRESULT CXListCtrl::OnXEditEscape(WPARAM, LPARAM)
{
    if (!m_editor)
        return 0;
    DestroyInPlaceEditor();
    // Writing the first text back goes through SetItemText, which renews both the kept text and
    // the mask of a secret cell. The parent gets no end-of-edit message for a cancelled edit.
    SetItemText(m_editRow, m_editColumn, m_editInitial);
    return 0;
}

void CXListCtrl::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    // Pressing a scroll bar does not take the focus from the editor, so the edit is ended here,
    // before the cells can scroll away beneath it.
    CommitEdit();
    CListCtrl::OnNcLButtonDown(hitTest, point);
}

void CXListCtrl::OnDestroy()
{
    // An edit still open is dropped without a commit. The rows still exist at this point, so their
    // records can be reached and freed.
    DestroyInPlaceEditor();
    for (int row = 0; row < GetItemCount(); ++row)
        FreeRecords(row);
    // Lets SubclassHeader attach to a new header if this object is given another window.
    m_headerSubclassed = FALSE;
    CListCtrl::OnDestroy();
}
