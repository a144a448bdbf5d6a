#include "Pelion/spooler/window/CSpoolerToolBar.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/spooler/window/CSpoolerItemContainer.h"
#include "Pelion/spooler/window/SpoolerPlayer.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Gdi.h"

namespace wq {

BEGIN_MESSAGE_MAP(CSpoolerToolBar, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CSpoolerToolBar::CSpoolerToolBar() = default;

CSpoolerToolBar::~CSpoolerToolBar()
{
    for (CButtonST* button : {m_download.get(), m_delete.get()})
        if (button != nullptr && button->GetSafeHwnd() != nullptr)
            button->DestroyWindow();
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

bool CSpoolerToolBar::CreateToolBar(CWnd* parent)
{
    CRect client;
    parent->GetClientRect(&client);
    if (!CreateEx(WS_EX_CONTROLPARENT, nullptr, u"", WS_CHILD | WS_VISIBLE, client, parent, 0))
        return false;
    const CString folder = TarselUtility::GetPelionExeFolder() + u"../resource/images/";
    const auto make = [&](std::unique_ptr<CButtonST>& button, const CRect& rect, int id, const char16_t* image,
                          const char16_t* tip) {
        button = std::make_unique<CButtonST>();
        if (!button->Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, this, id))
            return;
        const CString base = folder + image;
        button->SetBitmaps(base + u"-o.bmp", base + u"-n.bmp", base + u"-c.bmp", base + u"-d.bmp");
        button->SetTooltipText(CMultiLanguage2::Trans(tip).c_str());
    };
    make(m_download, CRect(94, 4, 149, 31), kDownloadId, u"download", u"@#Download@@1-46-090219");
    make(m_delete, CRect(150, 4, 205, 31), kDeleteId, u"remove", u"@#Delete@@1-46-090219");
    m_all.Create(CMultiLanguage2::Trans(u"@#All@@1-46-090219").c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                 CRect(20, 9, 90, 29), this, kAllId);
    UpdateStates();
    return true;
}

CWnd* CSpoolerToolBar::GetControl(int id)
{
    switch (id) {
    case kDownloadId:
        return m_download.get();
    case kDeleteId:
        return m_delete.get();
    case kAllId:
        return &m_all;
    default:
        return nullptr;
    }
}

void CSpoolerToolBar::UpdateStates()
{
    const bool ticked = m_container != nullptr && m_container->GetCheckedCount() > 0;
    const bool any = m_container != nullptr && m_container->GetItemCount() > 0;
    for (auto [id, enable] : {std::pair{kDownloadId, ticked}, std::pair{kDeleteId, ticked}, std::pair{kAllId, any}}) {
        CWnd* control = GetControl(id);
        if (control != nullptr && control->GetSafeHwnd() != nullptr && (control->IsWindowEnabled() != FALSE) != enable)
            control->EnableWindow(enable);
    }
}

BOOL CSpoolerToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED || m_container == nullptr)
        return CWnd::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kAllId:
        m_container->CheckAll(m_all.GetCheck() == BST_CHECKED);
        return TRUE;
    case kDownloadId:
        StopPlayer(); // it may be playing a file about to be exported or copied
        m_container->SaveCheckedItems();
        m_all.SetCheck(BST_UNCHECKED); // the tiles keep their ticks
        return TRUE;
    case kDeleteId:
        Delete();
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

void CSpoolerToolBar::StopPlayer()
{
    if (m_player != nullptr && m_player->stop)
        m_player->stop();
}

void CSpoolerToolBar::Delete()
{
    pelion::SkinAutoApplyScope skins;
    StopPlayer();
    const std::u16string question = CMultiLanguage2::Trans(u"@#Would you like to delete these items?@@2-46-090219");
    if (_MessageBox::Show(this, question.c_str(), MB_YESNO) != IDYES)
        return;
    m_container->RemoveCheckedItems();
    m_all.SetCheck(BST_UNCHECKED);
}

BOOL CSpoolerToolBar::PreTranslateMessage(MSG* msg)
{
    for (CButtonST* button : {m_download.get(), m_delete.get()})
        if (button != nullptr && button->GetSafeHwnd() != nullptr)
            button->PreTranslateMessage(msg);
    return CWnd::PreTranslateMessage(msg);
}

HBRUSH CSpoolerToolBar::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (control != nullptr && control->GetSafeHwnd() == m_all.GetSafeHwnd())
        return m_all.CtlColor(dc);
    return CWnd::OnCtlColor(dc, control, kind);
}

BOOL CSpoolerToolBar::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kBackground);
    return TRUE;
}

} // namespace wq
