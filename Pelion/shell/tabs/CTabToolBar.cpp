#include "Pelion/shell/tabs/CTabToolBar.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/shell/trees/TreeMessages.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Gdi.h"

namespace {

constexpr DWORD kButtonStyle = 0x50010006; // child, visible, tab stop, an automatic check box drawn as a button

struct Group {
    UINT id;
    const UINT* message;
    bool tree;
};
const Group kGroups[] = {
    {CTabToolBar::kReset, &wm_PELION_MSG_ALARM_BUTTON_RESET, false},
    {CTabToolBar::kSearch, &wm_PELION_MSG_ALARM_BUTTON_SEARCH, false},
    {CTabToolBar::kNext, &wm_PELION_MSG_ALARM_BUTTON_NEXT, false},
    {CTabToolBar::kStop, &wm_PELION_MSG_ALARM_BUTTON_STOP, false},
    {CTabToolBar::kAdd, &wm_PELION_MSG_TREE_BUTTON_ADD, true},
    {CTabToolBar::kDelete, &wm_PELION_MSG_TREE_BUTTON_REMOVE, true},
    {CTabToolBar::kModify, &wm_PELION_MSG_TREE_BUTTON_UPDATE, true},
};

} // namespace

struct CTabToolBar::ButtonSpec {
    UINT id;
    CRect rect;
    const char16_t* image;
    const char16_t* tip;
};

BEGIN_MESSAGE_MAP(CTabToolBar, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTabToolBar::CTabToolBar() = default;

CTabToolBar::~CTabToolBar()
{
    for (auto& [id, button] : m_buttons)
        if (button->GetSafeHwnd() != nullptr)
            button->DestroyWindow();
}

void CTabToolBar::MakeButton(const ButtonSpec& spec, const CString& folder)
{
    auto button = std::make_unique<CButtonST>();
    if (!button->Create(u"", kButtonStyle, spec.rect, this, spec.id))
        return;
    const CString base = folder + spec.image;
    button->SetBitmaps(base + u"-o.bmp", base + u"-n.bmp", base + u"-c.bmp", base + u"-s.bmp");
    button->SetCheck(0);
    button->SetTooltipText(wq::CMultiLanguage2::Trans(spec.tip).c_str());
    m_buttons[spec.id] = std::move(button);
}

void CTabToolBar::CreateSearchButtons(CWnd* receiver, BOOL withNextAndStop)
{
    m_searchReceiver = receiver;
    const int d = withNextAndStop ? 63 : 0;
    const CString folder = wq::TarselUtility::GetPelionExeFolder() + u"../resource/images/alarm_layout/search_panel/";
    MakeButton({kSearch, CRect(92 - d, 5, 147 - d, 32), u"search", u"@#Search@@1-48-090219"}, folder);
    MakeButton({kReset, CRect(148 - d, 5, 203 - d, 32), u"reset", u"@#Reset@@1-48-090219"}, folder);
    if (withNextAndStop) {
        MakeButton({kNext, CRect(211, 5, 266, 32), u"next", u"@#Next@@1-48-090727"}, folder);
        MakeButton({kStop, CRect(155, 5, 210, 32), u"stop", u"@#Stop@@1-48-090727"}, folder);
    }
}

void CTabToolBar::CreateTreeButtons(CWnd* receiver)
{
    m_treeReceiver = receiver;
    const CString folder = wq::TarselUtility::GetPelionExeFolder() + u"../resource/images/config_layout/tree/";
    MakeButton({kAdd, CRect(10, 5, 72, 32), u"new", u"@#Add@@1-48-090219"}, folder);
    MakeButton({kDelete, CRect(73, 5, 135, 32), u"delete", u"@#Delete@@1-48-090219"}, folder);
    MakeButton({kModify, CRect(136, 5, 198, 32), u"modify", u"@#Modify@@1-48-090219"}, folder);
    MakeButton({kRefresh, CRect(199, 5, 261, 32), u"refresh", u"@#Refresh@@1-48-090219"}, folder);
}

CButtonST* CTabToolBar::GetButton(UINT id) const
{
    auto found = m_buttons.find(id);
    return found != m_buttons.end() ? found->second.get() : nullptr;
}

void CTabToolBar::SetTreeButtonStates(BOOL add, BOOL remove, BOOL modify)
{
    if (m_treeReceiver == nullptr)
        return;
    const std::pair<UINT, BOOL> wanted[] = {{kAdd, add}, {kDelete, remove}, {kModify, modify}, {kRefresh, FALSE}};
    for (const auto& [id, enable] : wanted) {
        CButtonST* button = GetButton(id);
        if (button == nullptr || button->GetSafeHwnd() == nullptr || (button->IsWindowEnabled() != FALSE) == (enable != FALSE))
            continue;
        button->EnableWindow(enable);
        button->SetCheck(0);
    }
}

void CTabToolBar::Click(UINT id)
{
    CButtonST* button = GetButton(id);
    if (button == nullptr)
        return;
    for (const Group& group : kGroups) {
        if (group.id != id)
            continue;
        CWnd* receiver = group.tree ? m_treeReceiver : m_searchReceiver;
        if (receiver != nullptr && receiver->GetSafeHwnd() != nullptr)
            receiver->PostMessage(*group.message, 0, 0);
    }
    // A button shows pressed only while the click lasts.
    button->SetCheck(0, TRUE);
    button->ActivateTooltip(FALSE);
    button->ActivateTooltip(TRUE);
}

BOOL CTabToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && GetButton(id) != nullptr) {
        Click(id);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CTabToolBar::PreTranslateMessage(MSG* msg)
{
    for (auto& [id, button] : m_buttons)
        if (button->GetSafeHwnd() != nullptr)
            button->PreTranslateMessage(msg);
    return CWnd::PreTranslateMessage(msg);
}

BOOL CTabToolBar::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kBackground);
    return TRUE;
}
