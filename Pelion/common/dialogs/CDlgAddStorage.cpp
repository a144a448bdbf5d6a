#include "Pelion/common/dialogs/CDlgAddStorage.h"

#include "Pelion/common/controls/SharedImages.h"
#include "Pelion/common/dialogs/CommonBitmaps.h"
#include "Pelion/common/dialogs/Resource.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/Resource.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/elements/CEleVolume.h"

#include <algorithm>
#include <climits>
#include <utility>

using namespace pelion::res;
using pelion::DiskRow;
using pelion::VolumeDiskRules;

namespace {

constexpr DWORD kStorageListStyle = 0x221; // grid lines, full-row select, regional
constexpr DWORD_PTR kFixedRow = 1;
constexpr int kDiskImage = 6;
constexpr int kImageSide = 19;

} // namespace

BEGIN_MESSAGE_MAP(CDlgAddStorage, CWqdDialog)
    ON_BN_CLICKED(IDC_DISK_ADD, &CDlgAddStorage::OnAdd)
    ON_BN_CLICKED(IDC_DISK_REMOVE, &CDlgAddStorage::OnRemove)
    ON_NOTIFY(LVN_BEGINDRAG, IDC_DISKS_AVAILABLE, &CDlgAddStorage::OnBeginDrag)
    ON_NOTIFY(LVN_BEGINDRAG, IDC_DISKS_CHOSEN, &CDlgAddStorage::OnBeginDrag)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_MESSAGE(WM_QUERYDRAGICON, &CDlgAddStorage::OnQueryDragIcon)
END_MESSAGE_MAP()

CDlgAddStorage::CDlgAddStorage(pelion::ControlsKernel& kernel, GUID recorder, const wq::CElementBase* volume,
                               CWnd* parent)
    : CommonDialog(IDD_ADD_STORAGE, parent), m_kernel(kernel), m_unit(kernel.GetVantorUnit(recorder))
{
    if (dynamic_cast<const wq::CEleVolume*>(volume) != nullptr)
        m_volume = volume->Clone();
}

CDlgAddStorage::~CDlgAddStorage()
{
    EndDragImage();
    if (m_dragIcon != nullptr)
        ::DestroyIcon(m_dragIcon);
}

LRESULT CDlgAddStorage::OnQueryDragIcon(WPARAM, LPARAM)
{
    if (m_dragIcon == nullptr)
        m_dragIcon = ::LoadIconW(pelion::CommonModule(), MAKEINTRESOURCEW(pelion::IDI_STORAGE_DRAG));
    return reinterpret_cast<LRESULT>(m_dragIcon);
}

void CDlgAddStorage::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DISKS_AVAILABLE, m_available);
    DDX_Control(dx, IDC_DISKS_CHOSEN, m_chosen);
    DDX_Control(dx, IDC_VOLUME_CHART, m_chart);
}

BOOL CDlgAddStorage::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    SetWindowText(pelion::Trans(u"@#Create Volume@@1-30-090219"));
    CImageList& images = pelion::SharedStripImages(pelion::IDB_STORAGE_IMAGES, kImageSide);
    for (CListCtrl* list : {&m_available, &m_chosen}) {
        list->SetExtendedStyle(kStorageListStyle);
        list->SetImageList(&images, LVSIL_SMALL);
        list->InsertColumn(0, pelion::Trans(u"@#Name@@1-30-090219"), LVCFMT_LEFT, 60);
        list->InsertColumn(1, pelion::Trans(u"@#Location@@1-30-090219"), LVCFMT_LEFT, 100);
        list->InsertColumn(2, pelion::Trans(u"@#Size@@1-30-090219"), LVCFMT_LEFT, 100);
    }
    std::vector<DiskRow> offered;
    if (m_unit != nullptr)
        for (const pelion::UnitHardDisk& disk : m_kernel.GetUnitHardDisks(*m_unit))
            if (DiskRow row; VolumeDiskRules::OfferedRow(disk.name, disk.bytes, disk.location, row))
                offered.push_back(row);
    Fill(m_available, offered);
    SetDlgItemText(IDC_VOLUME_NAME, u"");

    if (const auto* volume = dynamic_cast<const wq::CEleVolume*>(m_volume.get())) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Attach Repository@@2-30-090219"));
        SetDlgItemText(IDC_VOLUME_NAME, volume->GetName());
        std::vector<DiskRow> existing;
        for (const auto& repository : volume->repositories)
            if (repository)
                existing.push_back(VolumeDiskRules::FixedRow(repository->base, repository->total_space));
        Fill(m_chosen, existing);
    }
    UpdateChart();
    return TRUE;
}

std::vector<DiskRow> CDlgAddStorage::RowsOf(CListCtrl& list)
{
    std::vector<DiskRow> rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.push_back(DiskRow{list.GetItemText(i, 0), list.GetItemText(i, 1), list.GetItemText(i, 2),
                               list.GetItemData(i) == kFixedRow});
    return rows;
}

void CDlgAddStorage::Fill(CListCtrl& list, const std::vector<DiskRow>& rows)
{
    list.DeleteAllItems();
    for (const DiskRow& row : rows) {
        const int index = list.InsertItem(list.GetItemCount(), row.name);
        list.SetItemText(index, 1, row.location);
        list.SetItemText(index, 2, row.size);
        list.SetItemImage(index, kDiskImage);
        list.SetItemData(index, row.fixed ? kFixedRow : 0);
    }
}

std::vector<int> CDlgAddStorage::SelectedRows(CListCtrl& list)
{
    std::vector<int> selected;
    for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
        selected.push_back(i);
    return selected;
}

void CDlgAddStorage::MoveSelectedDisks(CListCtrl& from, CListCtrl& to)
{
    std::vector<int> selected = SelectedRows(from);
    if (selected.empty())
        return;
    std::vector<DiskRow> source = RowsOf(from);
    std::vector<DiskRow> target = RowsOf(to);
    if (VolumeDiskRules::Move(source, target, std::move(selected)) > 0) {
        Fill(from, source);
        Fill(to, target);
    }
    UpdateChart();
}

void CDlgAddStorage::OnBeginDrag(NMHDR* header, LRESULT* result)
{
    *result = 0;
    CListCtrl* source = ListOf(header->hwndFrom);
    if (source == nullptr || Dragging())
        return;
    std::vector<int> rows;
    for (int row : SelectedRows(*source))
        if (source->GetItemData(row) != kFixedRow)
            rows.push_back(row);
    if (rows.empty())
        return; // only disks of the edited volume are selected: they stay
    m_dragRows = std::move(rows);
    m_dragSource = source;
    m_dropList = nullptr;
    m_dragImage = MakeDragImage(*source);
    if (m_dragImage != nullptr) {
        // the picture's top left at the pointer, on the screen
        CPoint at = reinterpret_cast<NMLISTVIEW*>(header)->ptAction;
        source->ClientToScreen(&at);
        m_dragImage->BeginDrag(0, CPoint(0, 0));
        CImageList::DragEnter(CWnd::GetDesktopWindow(), at);
    }
    SetCapture();
}

std::unique_ptr<CImageList> CDlgAddStorage::MakeDragImage(CListCtrl& list)
{
    constexpr COLORREF kGround = RGB(0x00, 0xFF, 0x00);
    CRect all;
    for (int row : SelectedRows(list)) {
        CRect place;
        if (!list.GetItemRect(row, &place, LVIR_BOUNDS))
            continue;
        all = all.IsRectEmpty() ? place
                                : CRect(std::min(all.left, place.left), std::min(all.top, place.top),
                                        std::max(all.right, place.right), std::max(all.bottom, place.bottom));
    }
    if (all.IsRectEmpty())
        return nullptr;
    CDC memory;
    CBitmap picture;
    if (!memory.CreateCompatibleDC(nullptr) || !picture.CreateCompatibleBitmap(&memory, all.Width(), all.Height()))
        return nullptr;
    CBitmap* old = memory.SelectObject(&picture);
    memory.FillSolidRect(0, 0, all.Width(), all.Height(), kGround);
    for (int row : SelectedRows(list)) {
        POINT upLeft{};
        const std::unique_ptr<CImageList> one(list.CreateDragImage(row, &upLeft));
        if (one != nullptr)
            one->Draw(&memory, 0, CPoint(upLeft.x - all.left, upLeft.y - all.top), ILD_TRANSPARENT);
    }
    memory.SelectObject(old);
    auto image = std::make_unique<CImageList>();
    if (!image->Create(all.Width(), all.Height(), ILC_COLOR24 | ILC_MASK, 0, 1) || image->Add(&picture, kGround) < 0)
        return nullptr;
    return image;
}

void CDlgAddStorage::EndDragImage()
{
    if (m_dragImage == nullptr)
        return;
    CImageList::DragLeave(CWnd::GetDesktopWindow());
    CImageList::EndDrag();
    m_dragImage.reset();
}

CListCtrl* CDlgAddStorage::ListOf(HWND window)
{
    return window == m_available.GetSafeHwnd() ? &m_available : window == m_chosen.GetSafeHwnd() ? &m_chosen : nullptr;
}

CListCtrl* CDlgAddStorage::ListAt(CPoint point)
{
    for (CListCtrl* list : {&m_available, &m_chosen}) {
        CRect place;
        list->GetWindowRect(&place);
        ScreenToClient(&place);
        if (list->IsWindowVisible() && place.PtInRect(point))
            return list;
    }
    return nullptr;
}

void CDlgAddStorage::OnMouseMove(UINT flags, CPoint point)
{
    if (!Dragging()) {
        CWqdDialog::OnMouseMove(flags, point);
        return;
    }
    if (m_dragImage != nullptr) {
        CPoint screen = point;
        ClientToScreen(&screen);
        CImageList::DragMove(screen);
        CImageList::DragShowNolock(FALSE);
    }
    CListCtrl* over = ListAt(point);
    // The other list becomes the drop list and stays it when the pointer leaves it again.
    if (over != nullptr && over != m_dragSource) {
        m_dropList = over;
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    } else {
        ::SetCursor(::LoadCursorW(nullptr, IDC_NO));
    }
    if (m_dragImage != nullptr)
        CImageList::DragShowNolock(TRUE);
}

void CDlgAddStorage::OnLButtonUp(UINT flags, CPoint point)
{
    if (!Dragging()) {
        CWqdDialog::OnLButtonUp(flags, point);
        return;
    }
    // Dropped before the mouse is let go: letting it go tells this dialog its capture changed.
    EndDragImage();
    Drop();
    if (GetCapture() == this)
        ::ReleaseCapture();
}

void CDlgAddStorage::OnCaptureChanged(CWnd* wnd)
{
    // The mouse went elsewhere (another window took it, the dialog lost the focus): the drag
    // ends where it is and nothing moves, so that no later click drops stale rows.
    EndDragImage();
    if (Dragging()) {
        m_dragSource = nullptr;
        m_dropList = nullptr;
        m_dragRows.clear();
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
    CWqdDialog::OnCaptureChanged(wnd);
}

void CDlgAddStorage::Drop()
{
    CListCtrl* source = std::exchange(m_dragSource, nullptr);
    CListCtrl* target = std::exchange(m_dropList, nullptr);
    std::vector<int> rows = std::move(m_dragRows);
    m_dragRows.clear();
    if (target == nullptr)
        return;
    std::vector<DiskRow> from = RowsOf(*source);
    std::vector<DiskRow> to = RowsOf(*target);
    if (VolumeDiskRules::Move(from, to, std::move(rows)) > 0) {
        Fill(*source, from);
        Fill(*target, to);
    }
    UpdateChart();
}

void CDlgAddStorage::OnAdd() { MoveSelectedDisks(m_available, m_chosen); }

void CDlgAddStorage::OnRemove() { MoveSelectedDisks(m_chosen, m_available); }

void CDlgAddStorage::UpdateChart()
{
    std::vector<CVolumeHdChart::Item> items;
    for (const DiskRow& row : RowsOf(m_chosen))
        items.emplace_back(row.name, row.size);
    m_chart.SetItems(std::move(items), true);
}

std::vector<wq::CreateVolumeHdTag> CDlgAddStorage::Disks(const std::vector<DiskRow>& rows)
{
    std::vector<wq::CreateVolumeHdTag> disks;
    for (const DiskRow& row : rows) {
        wq::CreateVolumeHdTag disk;
        disk.basePath = row.name;
        disk.size = static_cast<int>(std::min<unsigned>(VolumeDiskRules::DiskNumber(row.size), INT_MAX));
        disks.push_back(disk);
    }
    return disks;
}

void CDlgAddStorage::OnOK()
{
    const std::vector<DiskRow> chosen = RowsOf(m_chosen);
    if (chosen.empty()) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#No HD!@@2-30-090219"));
        return;
    }
    CString name;
    GetDlgItemText(IDC_VOLUME_NAME, name);
    if (name.IsEmpty()) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#Please fill out all text input!@@2-30-090219"));
        return;
    }
    if (m_unit != nullptr) {
        if (const auto* volume = dynamic_cast<const wq::CEleVolume*>(m_volume.get())) {
            if (name.CompareNoCase(volume->GetName()) != 0)
                m_kernel.UpdateVantorStorageVolumeBasicInfo(*m_unit, volume->GetId(), name);
            const std::vector<DiskRow> added = VolumeDiskRules::RowsToAttach(chosen, volume->repositories.size());
            if (!added.empty())
                m_kernel.UpdateVantorStorageAttachRepository(*m_unit, volume->GetId(), Disks(added));
        } else {
            m_kernel.UpdateVantorStorageCreateVolume(*m_unit, name, Disks(chosen));
        }
    }
    CWqdDialog::OnOK();
}
