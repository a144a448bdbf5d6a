#include "Pelion/settings/kit/ElementUpdate.h"

#include "Pelion/settings/kit/Resource.h"
#include "platform/mfc/Wnd.h"

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleVantor.h"

namespace pelion::settings {

const wq::CElementBase* UpdatedElementOf(LPARAM notice, wq::TarselBackground& controller)
{
    // Notices name the exact class of their object, so each kind the containers show is asked
    // for by name.
    if (const auto* recorder = wq::NoticeObject<wq::CEleVantor>(notice))
        return recorder;
    if (const auto* account = wq::NoticeObject<wq::CEleAccount>(notice))
        return account;
    if (const auto* group = wq::NoticeObject<wq::CEleAccountGroup>(notice))
        return group;
    // Channels come as their vendors' classes.
    const auto* channel = wq::NoticeElementAs<wq::CEleChannel>(notice);
    if (channel != nullptr && channel->is_sub_channel)
        return controller.GetEleChannel(channel->parent_guid);
    return channel;
}

bool UpdatesShownElement(const wq::CElementBase* updated, const wq::CElementBase* shown)
{
    return updated != nullptr && shown != nullptr && updated->GetGuid() == shown->GetGuid();
}

std::shared_ptr<wq::CElementBase> CloneOf(const wq::CElementBase* element)
{
    return element != nullptr ? std::shared_ptr<wq::CElementBase>(element->Clone()) : nullptr;
}

void ShowChangedMeanwhile(CWnd& host, bool changed)
{
    CWnd* line = host.GetDlgItem(res::IDC_CHANGED_MEANWHILE);
    CWnd* reload = host.GetDlgItem(res::IDC_RELOAD_CHANGED);
    if (line == nullptr || reload == nullptr || (reload->IsWindowVisible() != FALSE) == changed)
        return;
    if (!changed && ::GetFocus() == reload->GetSafeHwnd())
        if (CWnd* first = host.GetNextDlgTabItem(nullptr, FALSE); first != nullptr && first != reload)
            first->SetFocus();
    line->ShowWindow(changed ? SW_SHOW : SW_HIDE);
    reload->ShowWindow(changed ? SW_SHOW : SW_HIDE);
    reload->EnableWindow(changed ? TRUE : FALSE);
}

} // namespace pelion::settings
