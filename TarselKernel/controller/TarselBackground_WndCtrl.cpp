// Window-control actions and client-defined messages: documents with the root `wq:pelion` of
// type "wndctrl" carry actions for windows that registered for their target names.

#include "TarselKernel/controller/TarselBackground.h"

#include <algorithm>

#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/WinMessages.h"

namespace wq {

// A registration is identified by window and target together, so one window can serve several
// targets. Registering the same pair again changes nothing: the first entry stays, with its first
// text.
void TarselBackground::RegWndCtrlAction(HWND window, const CString& target, const WCHAR* text)
{
    for (const RegWndCtrlActionItem& item : m_wndCtrlRegistrations)
        if (item.window == window && item.target == target)
            return;
    // The limit is checked after the search for a duplicate, so repeating a known registration on
    // a full list returns quietly and logs no refusal.
    if (m_wndCtrlRegistrations.size() >= kMaxWndCtrlRegistrations) {
        LogLine(300, u"window-control registration refused: too many registrations", false);
        return;
    }
    m_wndCtrlRegistrations.push_back(RegWndCtrlActionItem{window, target, CString(text != nullptr ? text : u"")});
}

void TarselBackground::UnregWndCtrlAction(HWND window)
{
    // Drops every target the window registered for in one call; a window without registrations
    // leaves the list as it is.
    std::erase_if(m_wndCtrlRegistrations, [&](const RegWndCtrlActionItem& item) { return item.window == window; });
}

RegWndCtrlActionItem TarselBackground::GetRegWndCtrlActionItem(int index) const
{
    // The sign is tested before the cast to size_t, where -1 would turn into a huge index. An
    // index out of range yields an item with a null window and empty strings.
    if (index < 0 || index >= static_cast<int>(m_wndCtrlRegistrations.size()))
        return RegWndCtrlActionItem{};
    return m_wndCtrlRegistrations[static_cast<size_t>(index)];
}

void TarselBackground::SendWndCtrolAction(const WndCtrlAction& action)
{
    // The index moves on only when an entry is kept. After an erase the next entry has slid into
    // place i: with entry 1 of three erased, the former entry 2 is looked at next, still under i =
    // 1.
    for (size_t i = 0; i < m_wndCtrlRegistrations.size();) {
        const RegWndCtrlActionItem& item = m_wndCtrlRegistrations[i];
        if (item.target.CompareNoCase(action.target) != 0) {
            ++i;
            continue;
        }
        // A window destroyed without unregistering is noticed here, and its entry goes only when
        // an action for its target arrives.
        if (item.window == nullptr || !IsWindow(item.window)) {
            m_wndCtrlRegistrations.erase(m_wndCtrlRegistrations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Only the id travels, and the post returns before the window has handled it. The receiver
        // fetches the action with GetWndCtrlAction, so the action has to be in the list already.
        PostMessageW(item.window, wm_BK_MSG_WND_CTRL, action.id, 0);
        ++i;
    }
}

WndCtrlAction* TarselBackground::GetWndCtrlAction(unsigned long id)
{
    // The list keeps ownership: the pointer holds until the action is deleted, the list is cleared
    // or the action is dropped as the oldest. A window that reads its message late can therefore
    // get null for an id it was sent.
    for (const auto& action : m_wndCtrlActions)
        if (action->id == id)
            return action.get();
    return nullptr;
}

void TarselBackground::DelWndCtrlAction(unsigned long id)
{
    const auto it = std::find_if(m_wndCtrlActions.begin(), m_wndCtrlActions.end(),
                                 [&](const std::unique_ptr<WndCtrlAction>& action) { return action->id == id; });
    if (it != m_wndCtrlActions.end())
        m_wndCtrlActions.erase(it);
}

void TarselBackground::ClearWndCtrlActionList()
{
    m_wndCtrlActions.clear();
}

void TarselBackground::ProcessPelionDefinedXml(CXMLParser& parser)
{
    // A document without this root is passed over without a log entry, while one with the root and
    // another type is logged as a format error.
    CComPtr<IXMLDOMNode> root = ctl::FirstElement(parser, u"wq:pelion");
    if (root == nullptr)
        return;
    const CString type = ele::Attr(root, u"type");
    if (type.CompareNoCase(u"wndctrl") == 0) {
        ObserveDispatch("CreateWndCtrol");
        CreateWndCtrol(parser);
    } else {
        LogFormatErrorXml(parser.GetXML().c_str(), nullptr, nullptr);
        ObserveDispatch("LogFormatErrorXml");
    }
}

void TarselBackground::CreateWndCtrol(CXMLParser& parser)
{
    ctl::ForEachElement(parser, u"wq:control", [&](const CComPtr<IXMLDOMNode>& node) {
        auto action = std::make_unique<WndCtrlAction>();
        // Ids count up: two actions read in the same millisecond still have ids of their own.
        action->id = ++m_nextWndCtrlId;
        action->target = ele::Attr(node, u"target");
        action->subtarget = ele::Attr(node, u"subtarget");
        action->action = ele::Attr(node, u"action");
        action->windowText = ele::Attr(node, u"windowtext");
        CString line;
        // The line is written before the check for empty fields, so an incomplete action still
        // leaves a trace in the log. It has also used up an id, which leaves a gap in the ids
        // kept.
        line.Format(u"Wndctrl %s - %s - %s - %s", action->target, action->subtarget, action->action,
                    action->windowText);
        LogAppOnly(0, line);
        LogLine(600, line, false);
        // Leaves only this call of the lambda: the remaining control elements of the document are
        // still read.
        if (action->target.IsEmpty() || action->action.IsEmpty())
            return;
        // Actions no window takes would pile up: a recorder cannot make the list grow without
        // bound, the oldest go first.
        if (m_wndCtrlActions.size() >= kMaxWndCtrlActions) {
            LogLine(400, u"window-control action list full: the oldest action is dropped", false);
            m_wndCtrlActions.erase(m_wndCtrlActions.begin());
        }
        // Stored before it is announced, so that a posted id can be looked up. The move leaves the
        // local pointer null, which is why the next line goes through back().
        m_wndCtrlActions.push_back(std::move(action));
        SendWndCtrolAction(*m_wndCtrlActions.back());
    });
}

} // namespace wq
