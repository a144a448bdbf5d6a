#include "Pelion/settings/kit/CProPageContainerFormView.h"

#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/catalog/TarselSettingsKernel.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/ElementUpdate.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CElementBase.h"
#include "TarselKernel/messages/VantorMessageNames.h"

using namespace pelion::settings;
using wq::wm_BK_MSG_ELEMENT_UPDATE;
using wq::wm_BK_MSG_PELION_XML_UPDATE;

BEGIN_MESSAGE_MAP(CProPageContainerFormView, CFormView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_PELION_XML_UPDATE, &CProPageContainerFormView::OnSettingsUpdate)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELEMENT_UPDATE, &CProPageContainerFormView::OnElementUpdate)
END_MESSAGE_MAP()

CProPageContainerFormView::CProPageContainerFormView(wq::TarselBackground* controller,
                                                     std::shared_ptr<CSettingPageCatalog> catalogue)
    : CFormView(res::IDD_PAGE_FORM_VIEW), m_catalogue(std::move(catalogue)), m_controller(controller)
{
    if (!m_catalogue) {
        m_settingsKernel = std::make_unique<TarselSettingsKernel>(*Controller());
        m_catalogue = std::make_shared<CSettingPageCatalog>(*m_settingsKernel);
    }
    for (auto& host : m_hosts)
        host = std::make_shared<CConfigViewerHost>(controller);
}

CProPageContainerFormView::~CProPageContainerFormView()
{
    if (m_controller != nullptr) {
        m_controller->RemoveReg(GetSafeHwnd(), wm_BK_MSG_PELION_XML_UPDATE);
        m_controller->RemoveReg(GetSafeHwnd(), wm_BK_MSG_ELEMENT_UPDATE);
    }
}

wq::TarselBackground* CProPageContainerFormView::Controller()
{
    if (m_controller == nullptr)
        m_controller = wq::TarselBackground::GetInstance();
    return m_controller;
}

BOOL CProPageContainerFormView::Create(const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect,
                                       CWnd* parent, UINT id, void* context)
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CFormView::Create(className, windowName, style, rect, parent, id, context);
}

int CProPageContainerFormView::OnCreate(LPCREATESTRUCT cs)
{
    if (CFormView::OnCreate(cs) == -1)
        return -1;
    // Out of the look while its pages are made; the first update gives it the look whole.
    pelion::RemoveSkinFromWindow(this);
    m_tabs = std::make_unique<CWqdTabControl>();
    m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 1375, 905), this,
                   res::IDC_PAGE_TABS);
    return 0;
}

void CProPageContainerFormView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (!m_catalogue)
        return;
    m_catalogue->SetViewerHosts(m_hosts[0].get(), m_hosts[1].get(), m_hosts[2].get());
    m_catalogue->CreateSharedPages(m_tabs.get(), false);
    Controller()->RegMessage(GetSafeHwnd(), wm_BK_MSG_PELION_XML_UPDATE);
    Controller()->RegMessage(GetSafeHwnd(), wm_BK_MSG_ELEMENT_UPDATE);
    for (auto& host : m_hosts)
        host->Enable(Controller()->IsDeviceSupportD3D());
    pelion::ApplySkinToWindow(this);
    wq::CGuiProfiler::GetInstance()->applyFont(this, m_font);
}

void CProPageContainerFormView::ShowElement(wq::CElementBase* element, wq::CElementBase* second)
{
    // Copies: the kernel replaces its elements on updates, and the pages read theirs later.
    m_element = CloneOf(element);
    m_second = CloneOf(second);
    if (m_catalogue)
        m_catalogue->ShowElement(m_element.get(), m_second.get(), {});
}

void CProPageContainerFormView::StopViewers()
{
    if (m_catalogue)
        m_catalogue->StopViewerHosts();
}

void CProPageContainerFormView::ShowInformation()
{
    m_element.reset();
    m_second.reset();
    if (m_catalogue)
        m_catalogue->ShowChannelInformationPage();
}

LRESULT CProPageContainerFormView::OnSettingsUpdate(WPARAM, LPARAM)
{
    if (m_catalogue)
        m_catalogue->ReloadProgramSettingPages();
    return 0;
}

LRESULT CProPageContainerFormView::OnElementUpdate(WPARAM, LPARAM lParam)
{
    // The catalogue decides whether the update is the shown element or one of its sub-channels.
    const wq::CElementBase* updated = wq::NoticeElementAs<wq::CElementBase>(lParam);
    if (!m_catalogue || m_element == nullptr || updated == nullptr)
        return 0;
    if (updated->GetGuid() == m_element->GetGuid())
        m_element = CloneOf(updated);
    m_catalogue->OnElementUpdated(updated);
    return 0;
}

void CProPageContainerFormView::OnDestroy()
{
    for (auto& host : m_hosts)
        host->Stop();
    if (m_font.GetSafeHandle() != nullptr)
        m_font.DeleteObject();
    CFormView::OnDestroy();
}
