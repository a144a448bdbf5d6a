/*
 * Keeps a combo box and a list of recorder addresses in step, so that a box position can be turned
 * into an address. Fill rebuilds both; Refresh, CheckChosen and Targets read positions against the
 * list the last Fill left, so the same box has to be passed to them. Position 0 stands for all
 * recorders. The account's right is asked again when targets are collected, because the box may
 * list recorders that it may not search.
 */
#include "Pelion/event/dialogs/SearchRecorders.h"

#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/event/dialogs/CDlgQueryWaiting.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/units/CVantorUnit.h"

namespace pelion::event {

namespace {

constexpr const char16_t* kAll = u"All";

} // namespace

SearchRecorders::SearchRecorders(Rules rules, wq::TarselBackground* kernel)
    : m_rules(rules), m_kernel(kernel), m_runQuery([](CDlgQueryWaiting& dialog) { dialog.DoModal(); })
{
}

wq::TarselBackground* SearchRecorders::Kernel()
{
    // A null result is not remembered as final: the next call asks again, and callers test for
    // null.
    if (m_kernel == nullptr)
        m_kernel = wq::TarselBackground::GetInstance();
    return m_kernel;
}

bool SearchRecorders::MaySearch(const CString& address)
{
    return wq::CAuthManager::GetInstance().IsFunctionAuth(address, m_rules.right) != 0;
}

void SearchRecorders::Fill(CComboBox& box, bool permittedOnly)
{
    box.ResetContent();
    m_addresses.RemoveAll();
    // The box must not sort its entries: a sorted AddString would put a name at another position
    // than its address.
    box.AddString(pelion::Trans(m_rules.allKey));
    m_addresses.Add(kAll);
    for (int i = 0; Kernel() != nullptr && i < Kernel()->GetVantorUnitCount(); ++i) {
        wq::CVantorUnit* unit = Kernel()->GetVantorUnit(i);
        if (unit == nullptr || !m_rules.listed(*unit) || (permittedOnly && !MaySearch(unit->GetIp())))
            continue;
        const wq::CEleVantor* recorder = wq::TarselBackground::RecorderOf(*unit);
        box.AddString(permittedOnly ? CDisplayNameHelper::GetInstance().GetDisplayName(recorder)
                                    : wq::CElementBase::GetName(recorder));
        m_addresses.Add(unit->GetIp());
    }
}

void SearchRecorders::Refresh(CComboBox& box)
{
    // The chosen recorder stays chosen by its address wherever the new list puts it; one the
    // list no longer has gives way to All.
    const int selected = box.GetCurSel();
    // Taken before Fill, which clears the addresses. All and no selection both give an empty text,
    // which skips the search below.
    const CString chosen = selected > 0 && selected < m_addresses.GetSize() ? m_addresses.GetAt(selected) : CString();
    Fill(box, true);
    int at = 0;
    for (int i = 1; at == 0 && !chosen.IsEmpty() && i < m_addresses.GetSize(); ++i)
        if (m_addresses.GetAt(i).CompareNoCase(chosen) == 0)
            at = i;
    box.SetCurSel(at);
}

void SearchRecorders::CheckChosen(CWnd* owner, CComboBox& box)
{
    const int selected = box.GetCurSel();
    if (selected <= 0 || selected >= m_addresses.GetSize())
        return;
    // Looked up by address, so a recorder that has since left the controller gives null and is
    // refused like a disconnected one.
    const wq::CVantorUnit* unit = Kernel() != nullptr ? Kernel()->GetVantorUnit(m_addresses.GetAt(selected)) : nullptr;
    if (unit != nullptr && unit->IsVantorConnected())
        return;
    wq::_MessageBox::Show(owner, pelion::Trans(m_rules.notConnectedKey), MB_OK);
    box.SetCurSel(0);
}

CStringArray SearchRecorders::Targets(const CComboBox& box)
{
    CStringArray addresses;
    const int selected = box.GetCurSel();
    // No selection is -1 and counts as All.
    if (selected <= 0) {
        for (int i = 0; Kernel() != nullptr && i < Kernel()->GetVantorUnitCount(); ++i) {
            const wq::CVantorUnit* unit = Kernel()->GetVantorUnit(i);
            if (unit != nullptr && m_rules.listed(*unit) && MaySearch(unit->GetIp()))
                addresses.Add(unit->GetIp());
        }
    } else if (selected < m_addresses.GetSize() && MaySearch(m_addresses.GetAt(selected))) {
        addresses.Add(m_addresses.GetAt(selected));
    }
    return addresses;
}

void SearchRecorders::RunQuery(const std::function<void(CDlgQueryWaiting&)>& ask)
{
    // Declared before the dialog, so it is destroyed after it and covers its whole modal run.
    pelion::SkinAutoApplyScope skins;
    CDlgQueryWaiting dialog(nullptr, m_kernel);
    ask(dialog);
    if (m_runQuery)
        m_runQuery(dialog);
}

} // namespace pelion::event
