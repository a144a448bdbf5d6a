#include "TarselKernelGui/CMiniDSFacade.h"

#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/MessageMap.h"

#include <memory>

namespace wq {

BEGIN_MESSAGE_MAP(CMiniDSFacade, CWnd)
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_LOGIN, &CMiniDSFacade::OnLogin)
END_MESSAGE_MAP()

CMiniDSFacade::~CMiniDSFacade() = default;

CMiniDSFacade* CMiniDSFacade::CreateInstance(CWnd* parent)
{
    std::unique_ptr<CMiniDSFacade> facade(new CMiniDSFacade());
    if (!facade->Create(u"STATIC", u"Hi", WS_CHILD, CRect(0, 0, 0, 0), parent, kControlId))
        return nullptr;
    return facade.release();
}

bool CMiniDSFacade::ReleaseInstance(CWnd* facade)
{
    const std::unique_ptr<CWnd> owned(facade);
    if (owned != nullptr && owned->GetSafeHwnd() != nullptr)
        owned->DestroyWindow();
    return true;
}

LRESULT CMiniDSFacade::OnLogin(WPARAM, LPARAM) { return 0; }

void CMiniDSFacade::OnTimer(UINT_PTR) { Default(); }

void CMiniDSFacade::SendLoginResult(unsigned) {}

bool CMiniDSFacade::BackUpData(id_pwd_t* record)
{
    if (record == nullptr)
        return false;
    m_records.push_back(*record);
    return true;
}

} // namespace wq
