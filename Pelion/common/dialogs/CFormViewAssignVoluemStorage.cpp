#include "Pelion/common/dialogs/CFormViewAssignVoluemStorage.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/Resource.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>

namespace {

constexpr int kLeft = 10;
constexpr int kFirstTop = 10;
constexpr int kBlockHeight = 130;
constexpr int kDiskImage = 6;
constexpr DWORD kListStyle = 0x221; // grid lines, full-row select, regional
constexpr UINT kChoiceId = 1;
constexpr UINT kDisksId = 2;
constexpr UINT kChannelsId = 3;
constexpr UINT kDiskCaptionId = 5;
constexpr UINT kChannelCaptionId = 6;

/** The last part of a repository's path: after its last backslash, or all of it. */
CString LastPart(const CString& path)
{
    const int slash = path.ReverseFind(u'\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CFormViewAssignVoluemStorage, CFormView)
END_MESSAGE_MAP()

CFormViewAssignVoluemStorage::CFormViewAssignVoluemStorage() : CFormView(pelion::res::IDD_ASSIGN_VOLUME_FORM) {}

CFormViewAssignVoluemStorage::~CFormViewAssignVoluemStorage()
{
    // the blocks' windows that are still there go first, then the blocks
    for (const auto& block : m_blocks)
        for (CWnd* wnd : std::initializer_list<CWnd*>{&block->choice, &block->diskCaption, &block->disks,
                                                     &block->channelCaption, &block->channels})
            if (wnd->GetSafeHwnd() != nullptr)
                wnd->DestroyWindow();
    m_blocks.clear();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CFormViewAssignVoluemStorage::Create(CWnd* parent, const RECT& rect)
{
    return CFormView::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, 0, nullptr);
}

void CFormViewAssignVoluemStorage::AddVolume(const wq::CEleVolume* volume, CImageList* images, wq::CVantorUnit* unit)
{
    if (volume == nullptr || GetSafeHwnd() == nullptr)
        return;
    const int before = static_cast<int>(m_blocks.size());
    const int x = kLeft;
    const int y = kFirstTop + kBlockHeight * before;
    auto block = std::make_unique<Block>();
    block->volumeId = volume->GetId();
    CFont* font = GetParent() != nullptr ? GetParent()->GetFont() : GetFont();
    block->choice.Create(volume->GetName(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON,
                         CRect(x, y + 5, x + 100, y + 83), this, kChoiceId);
    block->diskCaption.Create(pelion::Trans(u"@#Hard Drive@@1-43-090219"), WS_CHILD | WS_VISIBLE,
                              CRect(x + 110, y + 5, x + 310, y + 27), this, kDiskCaptionId);
    block->disks.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(x + 110, y + 30, x + 310, y + 120), this,
                        kDisksId);
    block->channelCaption.Create(pelion::Trans(u"@#Recording Channel@@1-43-090219"), WS_CHILD | WS_VISIBLE,
                                 CRect(x + 320, y + 5, x + 530, y + 27), this, kChannelCaptionId);
    block->channels.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(x + 320, y + 30, x + 530, y + 120),
                           this, kChannelsId);
    for (CWnd* wnd : std::initializer_list<CWnd*>{&block->choice, &block->diskCaption, &block->disks,
                                                 &block->channelCaption, &block->channels})
        if (font != nullptr && wnd->GetSafeHwnd() != nullptr)
            wnd->SetFont(font);

    block->disks.SetExtendedStyle(kListStyle);
    block->channels.SetExtendedStyle(kListStyle);
    if (images != nullptr)
        block->disks.SetImageList(images, LVSIL_SMALL);
    block->disks.InsertColumn(0, pelion::Trans(u"@#Name@@1-43-090219"), LVCFMT_LEFT, 90);
    block->disks.InsertColumn(1, pelion::Trans(u"@#Size@@1-43-090219"), LVCFMT_LEFT, 100);
    block->channels.InsertColumn(0, pelion::Trans(u"@#Name@@1-43-090219"), LVCFMT_LEFT, 200);
    for (const auto& repository : volume->repositories) {
        if (!repository)
            continue;
        const int row = block->disks.InsertItem(block->disks.GetItemCount(), LastPart(repository->base));
        block->disks.SetItemImage(row, kDiskImage);
        CString bytes = repository->total_space;
        block->disks.SetItemText(row, 1, wq::TarselUtility::BytesStringToGBytesString(bytes));
    }
    const wq::CElementContainer* container = unit != nullptr ? wq::CElementContainer::Of(unit) : nullptr;
    for (const wq::CEleVolme_RecChannel& record : volume->channels)
        if (const wq::CEleChannel* channel = container != nullptr ? container->FindChannelById(record.id) : nullptr)
            block->channels.InsertItem(block->channels.GetItemCount(), channel->GetName());

    m_blocks.push_back(std::move(block));
    for (size_t i = 0; i < m_blocks.size(); ++i)
        m_blocks[i]->choice.SetCheck(i == 0 ? BST_CHECKED : BST_UNCHECKED);
    SetScrollSizes(MM_TEXT, CSize(0, 160 + kBlockHeight * before));
}

CString CFormViewAssignVoluemStorage::GetCheckedVolumeId() const
{
    for (const auto& block : m_blocks)
        if (block->choice.GetSafeHwnd() != nullptr && block->choice.GetCheck() == BST_CHECKED)
            return block->volumeId;
    return CString();
}

std::vector<CWnd*> CFormViewAssignVoluemStorage::ParentTabStops() const
{
    std::vector<CWnd*> stops;
    CWnd* parent = GetParent();
    for (CWnd* child = parent != nullptr ? parent->GetWindow(GW_CHILD) : nullptr; child != nullptr;
         child = child->GetWindow(GW_HWNDNEXT))
        if (child != this && (child->GetStyle() & WS_TABSTOP) && child->IsWindowVisible() && child->IsWindowEnabled())
            stops.push_back(child);
    return stops;
}

BOOL CFormViewAssignVoluemStorage::PreTranslateMessage(MSG* msg)
{
    if (msg == nullptr || msg->message != WM_KEYDOWN || msg->wParam != VK_TAB)
        return CFormView::PreTranslateMessage(msg);
    const std::vector<CWnd*> parentStops = ParentTabStops();
    CWnd* parentFirst = parentStops.empty() ? nullptr : parentStops.front();
    const auto focusOn = [](CWnd* wnd) {
        if (wnd != nullptr)
            wnd->SetFocus();
        return TRUE;
    };
    const HWND focus = ::GetFocus();
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (m_blocks[i]->choice.GetSafeHwnd() == focus)
            return focusOn(i + 1 < m_blocks.size() ? &m_blocks[i + 1]->choice : parentFirst);
    if (!m_firstTabTaken) {
        m_firstTabTaken = true;
        return focusOn(GetNextDlgTabItem(nullptr));
    }
    if (parentFirst != nullptr && parentFirst->GetSafeHwnd() == focus)
        return focusOn(parentStops.size() > 1 ? parentStops[1] : parentFirst);
    return focusOn(m_blocks.empty() ? parentFirst : &m_blocks.front()->choice);
}
