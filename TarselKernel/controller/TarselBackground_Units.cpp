// Recorder units: adding, removing and finding them, starting and stopping the service, the
// heartbeat check, and what happens when a unit connects or disconnects.

#include "TarselKernel/controller/TarselBackground.h"

#include <algorithm>
#include <chrono>

#include <log4cpp/Category.hh>

#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/dispatcher/CWinMsgDispatcher.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/ControllerUnitState.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/controller/TarselBackgroundListener.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/BkLogger.h"
#include "TarselKernel/units/CNamedPipeClient.h"
#include "platform/win/WinMessages.h"

namespace wq {

namespace {

constexpr int kDeviceNode = 0;
constexpr int kChannelNode = 1;
constexpr int kStorageNode = 2;
constexpr int kSystemNode = CVantorUnit::kSystemWrapper;

CEleWrapper* NodeAt(const CVantorUnit& unit, int index)
{
    return static_cast<CEleWrapper*>(unit.m_wrappers[index].get());
}

} // namespace

CEleWrapper* TarselBackground::DeviceNode(const CVantorUnit& unit) { return NodeAt(unit, kDeviceNode); }
CEleWrapper* TarselBackground::ChannelNode(const CVantorUnit& unit) { return NodeAt(unit, kChannelNode); }
CEleWrapper* TarselBackground::StorageNode(const CVantorUnit& unit) { return NodeAt(unit, kStorageNode); }
CEleWrapper* TarselBackground::SystemNode(const CVantorUnit& unit) { return NodeAt(unit, kSystemNode); }

CEleVantor* TarselBackground::RecorderOf(const CVantorUnit& unit)
{
    IElementContainer* container = unit.GetElementContainer();
    if (container == nullptr)
        return nullptr;
    for (int i = 0; i < container->GetCount(); ++i)
        if (auto* recorder = dynamic_cast<CEleVantor*>(container->Get(i)))
            if (recorder->GetGuid() == unit.m_vantorGuid)
                return recorder;
    return nullptr;
}

ControllerUnitState& TarselBackground::StateOf(const CVantorUnit& unit)
{
    std::unique_ptr<ControllerUnitState>& state = m_unitStates[&unit];
    if (state == nullptr)
        state = std::make_unique<ControllerUnitState>();
    return *state;
}

void TarselBackground::ForgetUnitState(const CVantorUnit& unit)
{
    m_unitStates.erase(&unit);
}

std::vector<AttachablePartition>& TarselBackground::GetAttachablePartitions(CVantorUnit& unit)
{
    return StateOf(unit).partitions;
}

CAlarmObjContainer& TarselBackground::GetActiveAlarms(CVantorUnit& unit)
{
    return StateOf(unit).activeAlarms;
}

CSearchAlarmObjContainer& TarselBackground::GetSearchAlarms(CVantorUnit& unit)
{
    return StateOf(unit).searchAlarms;
}

bool TarselBackground::IsVantorConnected(GUID guid) const
{
    const CVantorUnit* unit = m_units.FindByGuid(guid);
    return unit != nullptr && unit->IsVantorConnected();
}

bool TarselBackground::IsMarden() const
{
    return GetProductNameText() == "Marden";
}

bool TarselBackground::NeedLogonDialog() const
{
    for (int i = 0; i < m_units.GetCount(); ++i) {
        const CVantorUnit* unit = m_units.GetAt(i);
        if (unit->m_connect && unit->IsVantorConnected())
            return false;
    }
    return true;
}

bool TarselBackground::AnyUnitConnected() const
{
    for (int i = 0; i < m_units.GetCount(); ++i)
        if (m_units.GetAt(i)->IsVantorConnected())
            return true;
    return false;
}

void TarselBackground::SetListener(std::shared_ptr<TarselBackgroundListener> listener)
{
    m_listener = std::move(listener);
}

void TarselBackground::AddNvr(CString address, unsigned long port, bool enabled, int treeIndex, int heartbeatTimeout)
{
    // The single-recorder editions hold at most one unit.
    if (!IsMarden() && m_units.GetCount() == 1)
        return;
    VantorUnitSettings settings;
    settings.name = u"Orvalis";
    settings.address = address;
    settings.port = static_cast<uint16_t>(port & 0xFFFF);
    settings.connect = enabled;
    settings.treeIndex = treeIndex;
    settings.heartbeatTimeout = heartbeatTimeout;
    settings.backgroundLog = m_logSettings.logEnabled;
    CVantorUnit* unit = m_units.AddUnit(settings);
    if (unit == nullptr)
        return;
    unit->SetMainWindow(m_mainWindow);
    unit->m_forStorageTool = m_toolMode;
    unit->InitVantorUnit();
    BindMapTree(*unit);
}

void TarselBackground::AnnounceUnitNodesRemoved(CVantorUnit& unit)
{
    SendNotice(wm_BK_MSG_ELE_WRAPPER_REMOVED, SystemNode(unit));
    SendNotice(wm_BK_MSG_ELE_WRAPPER_REMOVED, ChannelNode(unit));
    SendNotice(wm_BK_MSG_ELE_WRAPPER_REMOVED, DeviceNode(unit));
    SendNotice(wm_BK_MSG_ELE_WRAPPER_REMOVED, StorageNode(unit));
}

void TarselBackground::DeleteNvr(CString address)
{
    CVantorUnit* unit = m_units.FindByAddress(address);
    if (unit == nullptr)
        return;
    AnnounceUnitNodesRemoved(*unit);
    if (m_maps != nullptr && m_maps->GetVantorUnit() == unit)
        m_maps->SetVantorUnit(nullptr);
    ForgetUnitState(*unit);
    m_units.RemoveByAddress(address);
}

void TarselBackground::DeleteAllNvr()
{
    while (m_units.GetCount() > 0) {
        CVantorUnit* unit = m_units.GetAt(0);
        AnnounceUnitNodesRemoved(*unit);
        unit->StopService();
        if (m_maps != nullptr && m_maps->GetVantorUnit() == unit)
            m_maps->SetVantorUnit(nullptr);
        ForgetUnitState(*unit);
        const int before = m_units.GetCount();
        m_units.RemoveByAddress(unit->m_address);
        if (m_units.GetCount() >= before)
            break; // a unit the list would not remove must not hold this loop
    }
}

void TarselBackground::CreateVantorWrapper()
{
    for (int i = 0; i < m_units.GetCount(); ++i) {
        m_units.GetAt(i)->InitVantorUnit();
        BindMapTree(*m_units.GetAt(i));
    }
}

void TarselBackground::StartAllVantorUnit()
{
    for (int i = 0; i < m_units.GetCount(); ++i) {
        CVantorUnit* unit = m_units.GetAt(i);
        if (!unit->m_connect)
            continue;
        CString logName;
        if (m_toolMode)
            logName = u"brevik.log";
        else
            logName.Format(u"%s.log", unit->m_address);
        unit->SetLogger(logName);
        unit->StartService();
    }
}

void TarselBackground::StopAllVantorUnit()
{
    for (int i = 0; i < m_units.GetCount(); ++i)
        m_units.GetAt(i)->StopService();
}

void TarselBackground::StartBKNamedPipeService()
{
    if (m_pipeServer != nullptr || m_logSettings.feederPipe == 0)
        return;
    auto server = std::make_unique<FeederPipeServer>();
    if (!server->Start(u"\\\\.\\pipe\\STR_FEEDER_NAMEPIPE")) {
        LogLine(300, u"feeder pipe service cannot start");
        return;
    }
    m_pipeServer = std::move(server);
}

void TarselBackground::StopBKNamedPipeService()
{
    if (m_pipeServer == nullptr)
        return;
    m_pipeServer->Stop();
    m_pipeServer.reset();
}

void TarselBackground::StartService()
{
    StartBKNamedPipeService();
    SetTimer(GetSafeHwnd(), kHeartbeatTimer, kHeartbeatTimerMs, nullptr);
    SetTimer(GetSafeHwnd(), kTickTimer, kTickTimerMs, nullptr);
}

void TarselBackground::StopService()
{
    for (int i = 0; i < m_units.GetCount(); ++i)
        ControlVantorAccountLogoutSystem(*m_units.GetAt(i));
    // Let the log-out requests leave before the connections close, but wait no longer than
    // the grace period for a recorder that does not take them.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_logoutGraceMs);
    auto pending = [&] {
        for (int i = 0; i < m_units.GetCount(); ++i)
            if (m_units.GetAt(i)->IsVantorConnected() && m_units.GetAt(i)->GetOutgoingCount() > 0)
                return true;
        return false;
    };
    while (pending() && std::chrono::steady_clock::now() < deadline)
        Sleep(2);
    // A recorder may still be answering earlier requests with the log-out unread behind them:
    // each connection ends in order by the same deadline, all of them at once.
    for (int i = 0; i < m_units.GetCount(); ++i)
        m_units.GetAt(i)->BeginStopService(deadline);
    StopBKNamedPipeService();
    StopAllVantorUnit();
}

void TarselBackground::CheckHeartbeat()
{
    const uint32_t now = NowTicks();
    for (int i = 0; i < m_units.GetCount(); ++i) {
        CVantorUnit* unit = m_units.GetAt(i);
        if (!unit->IsVantorConnected() || unit->m_heartbeatTimeout <= 0 || unit->m_lastHeartbeatTick == 0)
            continue;
        // Signed 32-bit difference: right across the tick count's wrap after 49.7 days.
        const int32_t elapsed = static_cast<int32_t>(now - static_cast<uint32_t>(unit->m_lastHeartbeatTick));
        if (static_cast<int64_t>(elapsed) > static_cast<int64_t>(unit->m_heartbeatTimeout) * 1000) {
            LogAppOnly(CAppLoggerHelper::MSG_TYPE_LOGGER, u"Heartbeat timeout");
            LogLine(400, u"Heartbeat timeout", false);
            unit->StopService();
        }
    }
}

void TarselBackground::OnVantorConnected(CVantorUnit& unit)
{
    if (m_listener != nullptr)
        m_listener->OnVantorConnected(unit);
    if (m_needLogon) {
        ControlVantorAccountLogonSystem(unit);
        if (CEleVantor* recorder = RecorderOf(unit))
            SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
        NotifyMapUpdate();
    } else {
        if (m_listener != nullptr)
            m_listener->OnVantorLogon(unit);
        SendRegWndMessage(wm_BK_MSG_Vantor_CONNECT_WITHOUT_LOGON, 0, 0);
    }
}

void TarselBackground::OnVantorDisconnected(CVantorUnit& unit)
{
    if (unit.IsVantorConnected())
        return;
    m_startupAlarmSearches.clear();

    ControllerUnitState& state = StateOf(unit);
    unit.m_detailsPending = false; //< the start-up alarm search is no longer due
    state.ResetAlarms();
    unit.m_activeAlarmCount = 0;
    unit.ClearWaiting();
    m_storageMoves.Forget(unit);
    // The codec changes still waiting will not be answered by this connection.
    CodecChangeUnanswered(unit, GUID_NULL);
    DropPendingImages(unit);
    state.partitions.clear();
    SendNotice(wm_BK_MSG_ATTACHABLE_PARTITION_LIST, &state.partitions);

    struct Tree {
        CEleWrapper* node;
        UINT message;
    };
    const Tree trees[] = {
        {SystemNode(unit), wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE},
        {ChannelNode(unit), wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE},
        {DeviceNode(unit), wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE},
        {StorageNode(unit), wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE},
    };
    // The map tree hangs under the system node while logged on, but it is the station's, not
    // the recorder's: it is taken off whole before the recorder's nodes go.
    if (m_maps != nullptr && m_maps->root != nullptr && SystemNode(unit) != nullptr)
        SystemNode(unit)->Remove(m_maps->root.get());
    for (const Tree& tree : trees) {
        unit.RemoveChildWrappers(tree.node);
        SendNotice(tree.message, tree.node);
    }

    CEleVantor* recorder = RecorderOf(unit);
    if (recorder != nullptr)
        SendNotice(wm_BK_MSG_ELEMENT_UPDATE, recorder);
    {
        KernelNotice notice = MakeNotice(recorder);
        if (m_dispatcher != nullptr)
            m_dispatcher->ReverserSendMessage(wm_BK_MSG_Vantor_CONNECTION_INFO, 2, reinterpret_cast<LPARAM>(&notice));
    }

    if (unit.m_loggedOn) {
        unit.m_loggedOn = false;
        const CString name = CElementBase::GetName(recorder);
        CString text;
        if (m_kicked) {
            m_kicked = false;
            text = ele::Fill(ele::Tr(u"@#%s(%s) User Force Logout!@@2-51-090423"), {name, unit.m_address});
            LogLine(600, text, false);
        } else {
            text = ele::Fill(
                ele::Tr(u"@#%s(%s) An unidentified error has occurred, the system is trying to fix the problem@@2-51-090219"),
                {name, unit.m_address});
            LogLine(300, text, false);
        }
        KernelNotice notice = MakeNotice(&text);
        SendRegWndMessage(wm_BK_MSG_NVR_DISCONNECT_ALARM, AnyUnitConnected() ? 1 : 0,
                          reinterpret_cast<LPARAM>(&notice));
    }
    if (m_listener != nullptr)
        m_listener->OnVantorDisconnected(unit);
}

LRESULT TarselBackground::OnCloseLastLogonFailerVantorUnit(WPARAM, LPARAM)
{
    // The unit keeps the log-on-failed flag in its log-on-pending field.
    for (int i = 0; i < m_units.GetCount(); ++i) {
        CVantorUnit* unit = m_units.GetAt(i);
        if (unit->m_logonPending)
            unit->StopService();
    }
    return 0;
}

void TarselBackground::OnRequestFailed(CVantorUnit& unit, GUID transaction, const WCHAR* messageName)
{
    ChannelSendAnswered(unit, transaction, true);
    m_storageMoves.Answered(unit, transaction);
    if (transaction != GUID_NULL)
        CodecChangeUnanswered(unit, transaction);
    // The unit dropped a waiting entry (refused, answered by an error part, or no reply in time):
    // the waiting dialog reads the lists again.
    CString line;
    line.Format(u"request %s to %s ended without reply", CString(messageName != nullptr ? messageName : u""),
                unit.m_address);
    LogLine(400, line, false);
    SendRegWndMessage(wm_BK_MSG_SHOW_DEBUG_MESSAGE, 0, 0);
}

namespace {

/** The channel id the request names first (a camera's settings carry it in their sections). */
CString FirstChannelId(const CComPtr<IXMLDOMNode>& node, int depth = 0)
{
    if (node == nullptr || depth > 16)
        return CString();
    if (const CString id = ele::Attr(node, u"channel_id"); !id.IsEmpty())
        return id;
    CString found;
    ele::ForEachChildElement(node, [&](const CComPtr<IXMLDOMNode>& child) {
        if (found.IsEmpty())
            found = FirstChannelId(child, depth + 1);
    });
    return found;
}

} // namespace

void TarselBackground::OnLateReply(CVantorUnit& unit, GUID, const WCHAR* messageName, const WCHAR* body,
                                   const WCHAR* requestBody)
{
    const CString name(messageName != nullptr ? messageName : u"");
    CXMLParser reply;
    reply.LoadXML(body != nullptr ? body : u"");
    const CComPtr<IXMLDOMNode> answer = ctl::FirstElement(reply, u"wq:msgbody");
    const bool done = answer != nullptr && ele::Attr(answer, u"result").CompareNoCase(u"success") == 0;
    CString line;
    line.Format(u"request %s to %s answered after it was reported failed: %s", name, unit.m_address,
                done ? u"carried out" : u"refused");
    LogLine(400, line, false);
    // The operator was told that the request failed (or saw nothing of it): what the recorder
    // did after all.
    MainWndShowMessage(done ? wm_BK_MSG_SHOW_SUCCESS_MESSAGE : wm_BK_MSG_SHOW_FAILURE_MESSAGE,
                       ele::Fill(ele::Tr(done ? u"@#The recorder carried out %s after all, later than it was waited "
                                                u"for; its settings are read again.@@2-15-261228"
                                              : u"@#The recorder refused %s, later than it was waited for; its "
                                                u"settings are read again.@@2-15-261228"),
                                 {name}));
    // What the request touched is read again: the pages show what the recorder holds now.
    if (name.Find(u".Vantor.Camera-") >= 0) {
        CXMLParser request;
        if (request.LoadXML(requestBody != nullptr ? requestBody : u""))
            if (CElementContainer* container = CElementContainer::Of(&unit)) {
                const CString id = FirstChannelId(CComPtr<IXMLDOMNode>(request.GetRoot()));
                if (CEleChannel* channel = !id.IsEmpty() ? container->FindChannelById(id) : nullptr)
                    RequestChannelDetail(channel);
            }
    } else if (name.Find(u".Vantor.Storage.") >= 0) {
        RequestStorageVolumeList(unit);
    }
}

} // namespace wq
