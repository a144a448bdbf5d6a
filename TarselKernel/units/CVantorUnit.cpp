/*
 * Runs one recorder unit on the window's thread: it sends XML requests through a broker client and
 * takes what that client and an optional simulator pipe client deliver. The clients announce
 * records, images and connection changes as messages to the unit's window; WindowProc routes these
 * to handlers that pop one item from a client's queue and pass it to the controller. A list of
 * waiting entries, checked by a window timer, turns missing replies into failure reports, and a
 * short memory of those requests marks replies that come late. The second half keeps the element
 * tree through the interfaces of an element model and answers look-ups over its container. The
 * window must exist before StartService, because both clients are given its handle when they are
 * built.
 */
#include "TarselKernel/units/CVantorUnit.h"

#include <algorithm>

#include <log4cpp/Category.hh>

#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CMsgBrokerClient.h"
#include "TarselKernel/units/CNamedPipeClient.h"
#include "platform/win/WinKernel.h"
#include "xutil/logging.h"

namespace wq {

namespace {

// Asked for every message received: compared in place, without lower-case copies.
bool SameNoCase(const CString& a, const WCHAR* b)
{
    return a.CompareNoCase(b) == 0;
}

// Requests and messages that come every few seconds: they would drown the traffic log.
bool IsQuietRequest(const CString& name)
{
    return SameNoCase(name, u"Control.Vantor.Global.GetHardwareStatus") ||
           SameNoCase(name, u"Query.Vantor.Global.HardwareItemAlias");
}

// The names of quiet requests count here too, so both directions of such an exchange stay out of
// the log. TakeXmlRecord asks this for broker records only; what the simulator sends is logged
// whatever its name.
bool IsQuietMessage(const CString& name)
{
    return IsQuietRequest(name) || SameNoCase(name, u"Notification.Vantor.Message.FixedHeartbeatChecking") ||
           SameNoCase(name, u"Notification.Vantor.Global.AdvancedChannelStateChanged");
}

// Joins the fields with commas, as in "name,text1,text2,body". Only the body goes through the
// password masking, so the other fields appear in the log as received.
CString ReadLine(const ReceivedXmlRecord& record)
{
    return record.messageId + u"," + record.headerText1 + u"," + record.headerText2 + u"," +
           MaskPasswordsForLog(record.body);
}

} // namespace

// Empty defaults, so a controller overrides these two only when it wants to hear of failed
// requests or late replies.
void IVantorUnitController::OnRequestFailed(CVantorUnit&, GUID, const WCHAR*) {}
void IVantorUnitController::OnLateReply(CVantorUnit&, GUID, const WCHAR*, const WCHAR*, const WCHAR*) {}

CVantorUnit::CVantorUnit() : m_log(log4cpp::Category::getInstance("wq.vms.pelion.vantor_unit")) {}

// OnReceiveXmlData holds its own share of the m_alive flag. The flag therefore outlives the unit,
// and that method can see after a controller call that the unit is gone before it touches a member
// again.
CVantorUnit::~CVantorUnit()
{
    *m_alive = false;
    StopService();
    // The entries are dropped without a failure report; the controller hears nothing of requests
    // still open at this point.
    ClearWaiting();
}

// Works once per unit: a second call returns false and leaves the first window in place, since the
// running clients may hold its handle.
bool CVantorUnit::CreateUnitWindow()
{
    if (m_window != nullptr)
        return false;
    m_window = std::make_unique<win::MessageWindow>(
        [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(hwnd, message, wParam, lParam); });
    return m_window->Create();
}

HWND CVantorUnit::GetSafeHwnd() const
{
    return m_window != nullptr ? m_window->GetSafeHwnd() : nullptr;
}

LRESULT CVantorUnit::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == wm_BK_MSG_DATA_RECEIVED_XML)
        return OnReceiveXmlData(wParam, lParam);
    if (message == wm_BK_MSG_DATA_RECEIVED_JPG)
        return OnReceiveJpgData(wParam, lParam);
    if (message == wm_BK_MSG_Vantor_CONNECTION_INFO)
        return OnConnectionStatus(wParam, lParam);
    // The timer runs only while something waits. It is killed when the list is empty, and the next
    // PushToWaiting sets it again.
    if (message == WM_TIMER && wParam == kWaitingTimerId) {
        ExpireWaiting();
        if (m_waiting.empty())
            KillTimer(hwnd, kWaitingTimerId);
    }
    return 0;
}

// Seconds, from the injected clock if one is set. The waiting limit is compared with differences
// of this value, so a replacement clock must count in seconds as well.
int64_t CVantorUnit::Now() const
{
    return m_clock ? m_clock() : static_cast<int64_t>(std::time(nullptr));
}

void CVantorUnit::WriteLog(const CString& line, bool alsoCategory)
{
    m_logger.AddMsg(line);
    // The line is passed as an argument and not as the format, because message bodies may contain
    // percent signs.
    if (alsoCategory)
        WQ_LOG(m_log, 600, 0x0C010101, "%s", line.ToUtf8().c_str());
}

void CVantorUnit::SetLogger(const WCHAR* fileName)
{
    m_logger.Initial(fileName, true, true);
}

// Also serves as a restart: the old clients are stopped and released before new ones are made.
// Each client gets its transaction lifetime before Start, so its threads never run with another
// value. The pipe client exists only when a simulator name is set; the broker client is created in
// either case.
void CVantorUnit::StartService()
{
    CString line;
    line.Format(u"Start Write VantorUnit Logger %s.log", m_name);
    WriteLog(line, false);
    WriteLog(u"Initial", false);
    StopService();
    WriteLog(u"Start Service", false);
    if (!m_simulatorName.IsEmpty()) {
        line.Format(u"Connect to VantorSim (%s)", m_simulatorName);
        WriteLog(line, true);
        m_pipeClient = std::make_shared<CNamedPipeClient>(GetSafeHwnd());
        m_pipeClient->SetTransactionLifetime(ClientTransactionLifetime());
        m_pipeClient->Start(m_simulatorName);
    }
    line.Format(u"Connect to Orvalis (%s:%d)", m_address, static_cast<int>(m_port));
    WriteLog(line, false);
    m_brokerClient = std::make_shared<CMsgBrokerClient>(GetSafeHwnd());
    m_brokerClient->SetTransactionLifetime(ClientTransactionLifetime());
    m_brokerClient->Start(m_address, m_port);
    m_loggedOn = false;
    m_logonPending = false;
}

// May be called with nothing running, as the first StartService and the destructor do. The waiting
// entries are left alone, so requests sent before a restart can still expire and be reported.
void CVantorUnit::StopService()
{
    WriteLog(u"Stop Service", false);
    if (m_pipeClient != nullptr) {
        m_pipeClient->Stop();
        m_pipeClient.reset();
    }
    if (m_brokerClient != nullptr) {
        m_brokerClient->Stop();
        m_brokerClient.reset();
    }
}

// Only asks the broker client to end by the given time and returns with the client still in place.
// StopService is still needed to release it and to stop the pipe client.
void CVantorUnit::BeginStopService(std::chrono::steady_clock::time_point closeBy)
{
    if (m_brokerClient != nullptr)
        m_brokerClient->RequestStop(closeBy);
}

// Looks at the broker client alone. With just the simulator connected this is false, and
// SendToVantor and SendOnlyToVantor refuse to send.
bool CVantorUnit::IsVantorConnected() const
{
    return m_brokerClient != nullptr && m_brokerClient->IsConnected();
}

size_t CVantorUnit::GetOutgoingCount() const
{
    return m_brokerClient != nullptr ? m_brokerClient->OutgoingCount() : 0;
}

bool CVantorUnit::IsBrokerClientRunning() const
{
    return m_brokerClient != nullptr && m_brokerClient->IsRunning();
}

bool CVantorUnit::SendToVantor(const WCHAR* messageName, const WCHAR* body, GUID& transaction)
{
    if (!IsVantorConnected())
        return false;
    return SendOnlyToVantor(messageName, body, transaction);
}

// Returns true once the request has been handed to the broker client, with its GUID in
// transaction; on false transaction is left as it was. No waiting entry is made here: a caller
// that wants a missing reply reported passes the GUID to PushToWaiting.
bool CVantorUnit::SendOnlyToVantor(const WCHAR* messageName, const WCHAR* body, GUID& transaction)
{
    if (!IsVantorConnected())
        return false;
    const CString name(messageName != nullptr ? messageName : u"");
    const CString text(body != nullptr ? body : u"");
    // The limit counts UTF-8 bytes, not characters, so a text with many non-ASCII characters
    // reaches it sooner than its length suggests. A body of exactly kMaxRequestBytes still passes.
    const size_t bytes = text.ToUtf8().size();
    if (bytes > CMsgBrokerClient::kMaxRequestBytes) {
        // Refused here rather than sent empty: the caller learns that nothing went out.
        WQ_LOG(m_log, 300, 0x0C010102, "request %s to %s refused: its body of %zu bytes is larger than %zu bytes",
               name.ToUtf8().c_str(), m_address.ToUtf8().c_str(), bytes, CMsgBrokerClient::kMaxRequestBytes);
        CString line;
        line.Format(u"Request %s refused: body too large", name);
        m_logger.AddMsg(line);
        return false;
    }
    if (!IsQuietRequest(name)) {
        CString line;
        line.Format(u"***Write To Orvalis (%s)*** %s---%s", m_address, name, MaskPasswordsForLog(text));
        WriteLog(line, true);
    }
    transaction = m_brokerClient->Send(name, text);
    return true;
}

std::chrono::seconds CVantorUnit::ClientTransactionLifetime() const
{
    // The clients keep a transaction at least as long as a waiting entry waits for its reply.
    return std::max(CBaseClient::kDefaultTransactionLifetime, std::chrono::seconds(m_waitingLimit));
}

// Clients already running get the new lifetime at once; those made later get it in StartService. A
// limit of zero or less turns expiry off in ExpireWaiting, while the clients fall back to their
// default lifetime.
void CVantorUnit::SetWaitingLimit(int seconds)
{
    m_waitingLimit = seconds;
    if (m_brokerClient != nullptr)
        m_brokerClient->SetTransactionLifetime(ClientTransactionLifetime());
    if (m_pipeClient != nullptr)
        m_pipeClient->SetTransactionLifetime(ClientTransactionLifetime());
}

void CVantorUnit::PushToWaiting(const WCHAR* text, GUID transaction, bool flag)
{
    if (m_mainWindow != nullptr)
        PostMessageW(m_mainWindow, wm_DLG_WAITING, flag ? 5 : 1, 0);
    m_waiting.push_back(WaitingEntry{transaction, Now(), CString(text != nullptr ? text : u"")});
    // Setting a timer whose id is already in use restarts it and adds no second one, so one timer
    // serves the whole list. Without a limit or a window no timer is set, and the entry stays
    // until it is removed by other means.
    if (m_waitingLimit > 0 && GetSafeHwnd() != nullptr)
        SetTimer(GetSafeHwnd(), kWaitingTimerId, 1000, nullptr);
}

// Removes the first entry with this GUID and does nothing when there is none, so it may be called
// for a request that was never pushed or has already expired.
void CVantorUnit::RemoveFormWaiting(GUID transaction)
{
    auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                           [&](const WaitingEntry& e) { return e.transaction == transaction; });
    if (it != m_waiting.end())
        m_waiting.erase(it);
}

bool CVantorUnit::IsSendGuidWaiting(GUID transaction) const
{
    return std::any_of(m_waiting.begin(), m_waiting.end(),
                       [&](const WaitingEntry& e) { return e.transaction == transaction; });
}

// Joins the texts of all waiting entries, oldest first, with line breaks between them. The result
// tells whether there is text, not whether something waits: one entry with an empty text gives
// false, two of them give a lone line break and true.
bool CVantorUnit::GetMsgString(CString& out) const
{
    out.Empty();
    for (size_t i = 0; i < m_waiting.size(); ++i) {
        if (i > 0)
            out += u"\n";
        out += m_waiting[i].text;
    }
    return !out.IsEmpty();
}

void CVantorUnit::ClearWaiting()
{
    m_waiting.clear();
}

void CVantorUnit::ExpireWaiting()
{
    if (m_waitingLimit <= 0)
        return;
    const int64_t now = Now();
    std::vector<WaitingEntry> expired;
    // An entry is kept while its age is below the limit: with a limit of 30 and sentAt 100 it
    // stays at 129 and expires at 130. The stable partition keeps both groups in sending order, so
    // failures are reported oldest first.
    auto keep = std::stable_partition(m_waiting.begin(), m_waiting.end(),
                                      [&](const WaitingEntry& e) { return now - e.sentAt < m_waitingLimit; });
    // The expired entries leave m_waiting before the first report. ReportFailure calls the
    // controller, which may push or remove entries, and that would invalidate iterators into the
    // list.
    expired.assign(std::make_move_iterator(keep), std::make_move_iterator(m_waiting.end()));
    m_waiting.erase(keep, m_waiting.end());
    for (const auto& entry : expired) {
        // Remembered before the controller is told, so a reply handled while the controller is
        // still busy with the failure is already recognised as late.
        RememberUnanswered(entry.transaction);
        ReportFailure(entry.transaction, entry.text, "no reply in time");
    }
}

// Keeps the newest kUnansweredKept requests and drops the oldest beyond that; a reply to a dropped
// one is then handled as an ordinary reply. The null GUID is not kept, since a message that
// answers no request could match it.
void CVantorUnit::RememberUnanswered(const GUID& transaction)
{
    if (transaction == GUID_NULL)
        return;
    m_unanswered.push_back(transaction);
    if (m_unanswered.size() > kUnansweredKept)
        m_unanswered.pop_front();
}

// Finding a transaction also forgets it, so only the first record that arrives for it is reported
// as late.
bool CVantorUnit::TakeUnanswered(const GUID& transaction)
{
    const auto it = std::find(m_unanswered.begin(), m_unanswered.end(), transaction);
    if (it == m_unanswered.end())
        return false;
    m_unanswered.erase(it);
    return true;
}

// Common end of a failed request: the waiting entry goes first, so the controller finds the
// request no longer waiting when it is called and may send a new one. Where the cause is a missing
// reply, the callers call RememberUnanswered beforehand; a refusal by the transport is not
// remembered.
void CVantorUnit::ReportFailure(const GUID& transaction, const CString& messageName, const char* reason)
{
    RemoveFormWaiting(transaction);
    WQ_LOG(m_log, 300, 0x0C010103, "request %s to %s failed: %s", messageName.ToUtf8().c_str(),
           m_address.ToUtf8().c_str(), reason);
    CString line;
    line.Format(u"***Request Failed (%s)*** %s", m_address, messageName);
    m_logger.AddMsg(line);
    if (m_controller != nullptr)
        m_controller->OnRequestFailed(*this, transaction, messageName);
}

LRESULT CVantorUnit::OnReceiveXmlData(WPARAM, LPARAM)
{
    // One record a notice, the next notice posted behind what its handler posted: the windows
    // hear of a reply's effects before the next reply changes the elements again, and a burst
    // from the recorder (a flood of alarms) is one notice in the queue at a time, with input and
    // the other windows' work in between.
    // The notice is taken first: a handler that runs a message loop of its own (a dialog, a
    // message box) hears of the records that arrive meanwhile, as the one that waits for a
    // reply must.
    const std::shared_ptr<bool> alive = m_alive;
    // Local shares of the clients: a handler may stop or restart the service, which replaces the
    // members. XmlTaken must reach the same client objects that were told XmlTaking, and these
    // must live until then.
    const std::shared_ptr<CMsgBrokerClient> broker = m_brokerClient;
    const std::shared_ptr<CNamedPipeClient> pipe = m_pipeClient;
    if (broker != nullptr)
        broker->XmlTaking();
    if (pipe != nullptr)
        pipe->XmlTaking();
    TakeXmlRecord();
    if (!*alive)
        return 0; // a handler ended this unit
    if (broker != nullptr)
        broker->XmlTaken();
    if (pipe != nullptr)
        pipe->XmlTaken();
    return 0;
}

// Takes one record, from the broker if it has one and otherwise from the simulator, and returns
// false when both queues are empty. The caller tells both clients of the taking, as it cannot know
// beforehand which one will supply the record.
bool CVantorUnit::TakeXmlRecord()
{
    ReceivedXmlRecord record;
    bool fromBroker = false;
    if (m_brokerClient != nullptr && m_brokerClient->PopXmlRecord(record))
        fromBroker = true;
    else if (m_pipeClient == nullptr || !m_pipeClient->PopXmlRecord(record))
        return false;

    // A failed record without a body comes from the transport and never reaches ProcessInputXml.
    // One with a body is the recorder's own error reply: it goes on to the controller like any
    // reply, and its waiting entry is released at the end.
    if (record.failed && record.body.IsEmpty()) {
        if (!record.unanswered)
            ReportFailure(record.id, record.messageId, "refused by the transport");
        else if (IsSendGuidWaiting(record.id)) {
            // The transport gave the request up; a waiting entry whose own limit ran out has told
            // the controller already and is gone.
            RememberUnanswered(record.id);
            ReportFailure(record.id, record.messageId, "no reply in time");
        }
        return true;
    }
    // A reply to a request reported failed for want of one: it is handled as any reply (it tells
    // what the recorder did), and the controller learns that it came late.
    const bool late = TakeUnanswered(record.id);
    CString line;
    // The traffic line (the whole body, its passwords masked) is only made for a log that
    // takes it.
    const bool logged = m_logger.IsOpened() || m_log.isInfoEnabled();
    if (fromBroker) {
        if (logged && !IsQuietMessage(record.messageId)) {
            // Seconds since the request was pushed to the waiting list. It stays 0 for
            // notifications and for requests that were sent without a waiting entry.
            int64_t elapsed = 0;
            for (const auto& entry : m_waiting)
                if (entry.transaction == record.id) {
                    elapsed = Now() - entry.sentAt;
                    break;
                }
            line.Format(u"***Read From Orvalis(%s, %d)*** ", m_address, static_cast<int>(elapsed));
            line += ReadLine(record);
            WriteLog(line, true);
        }
    } else if (logged) {
        line = CString(u"***Read From Orvalis Simulator*** ") + ReadLine(record);
        m_logger.AddMsg(line);
    }
    if (m_controller != nullptr) {
        m_controller->ProcessInputXml(*this, record.id, record.body, record.requestBody, record.messageId,
                                      record.headerText1, record.headerText2);
        if (late)
            m_controller->OnLateReply(*this, record.id, record.messageId, record.body, record.requestBody);
    }
    if (!fromBroker && logged)
        WQ_LOG(m_log, 600, 0x0C010101, "%s", line.ToUtf8().c_str());
    // An error reply releases its waiting entry even when the controller did not.
    if (record.failed && IsSendGuidWaiting(record.id))
        ReportFailure(record.id, record.messageId, "the recorder answered with an error");
    return true;
}

LRESULT CVantorUnit::OnReceiveJpgData(WPARAM, LPARAM)
{
    if (m_brokerClient == nullptr)
        return 0;
    // The length is looked at before the image is taken, so that one too large for the buffer can
    // be discarded unread. An image of exactly kImageBufferBytes is already refused.
    const auto front = m_brokerClient->FrontDataLength();
    if (!front)
        return 0;
    if (*front >= kImageBufferBytes) {
        // Never left at the head of the queue, where it would hold back every later image.
        m_brokerClient->DiscardDataRecord();
        WQ_LOG(m_log, 300, 0x0C010104, "image of %d bytes from %s dropped: the limit is %d bytes", *front,
               m_address.ToUtf8().c_str(), kImageBufferBytes);
        return 0;
    }
    std::vector<char> buffer(kImageBufferBytes);
    GUID transaction = GUID_NULL;
    int length = 0;
    if (!m_brokerClient->PopDataRecord(transaction, buffer.data(), kImageBufferBytes, length))
        return 0;
    m_logger.AddMsg(u"***Read Image Data From Orvalis*** ");
    WQ_LOG(m_log, 600, 0x0C010105, "***Read Image Data From Orvalis***");
    // The buffer is freed when this method returns, so the controller must copy whatever it wants
    // to keep of the image.
    if (m_controller != nullptr)
        m_controller->ProcessInputData(*this, transaction, buffer.data(), length);
    return 0;
}

// A status of 1 means connected and 2 disconnected; other values are only stored. A kind of 1
// stands for the simulator. Both transports share m_connectionStatus, so it holds the status of
// whichever reported last.
LRESULT CVantorUnit::OnConnectionStatus(WPARAM kind, LPARAM status)
{
    m_connectionStatus = static_cast<int32_t>(status);
    CString line;
    if (status == 1) {
        if (kind == 1)
            line = u"On Orvalis Simulator Connected";
        else
            line.Format(u"On Orvalis Connected [%s]", m_address);
        WriteLog(line, true);
        m_activeAlarmCount = 0;
        m_lastHeartbeatTick = 0;
        if (m_controller != nullptr)
            m_controller->OnVantorConnected(*this);
    } else if (status == 2) {
        m_lastHeartbeatTick = 0;
        if (kind == 1)
            line = u"On Orvalis Simulator Disconnected";
        else
            line.Format(u"On Orvalis Disconnected [%s]", m_address);
        WriteLog(line, true);
        m_activeAlarmCount = 0;
        if (m_controller != nullptr)
            m_controller->OnVantorDisconnected(*this);
        // Cleared after the controller's call, so OnVantorDisconnected can still see that a logon
        // was under way.
        m_logonPending = false;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Element side

IUnitChannelView::~IUnitChannelView() = default;
IUnitVolumeView::~IUnitVolumeView() = default;
IUnitAlarmRuleView::~IUnitAlarmRuleView() = default;
IUnitElementView::~IUnitElementView() = default;
IElementContainer::~IElementContainer() = default;
IEleWrapper::~IEleWrapper() = default;
IUnitElementModel::~IUnitElementModel() = default;

// The model has to be set before InitVantorUnit. Without one the container look-ups return null
// and the tree methods do nothing.
void CVantorUnit::SetElementModel(std::unique_ptr<IUnitElementModel> model)
{
    m_elements = std::move(model);
}

IElementContainer* CVantorUnit::GetElementContainer() const
{
    return m_elements != nullptr ? &m_elements->GetContainer() : nullptr;
}

void CVantorUnit::InitVantorUnit()
{
    InitialWrapper();
    if (m_elements == nullptr)
        return;
    m_elements->InitialAlarmRuleConditions(m_systemConditions, m_userConditions);
    m_elements->InitialAlarmRuleAction(m_alarmActions);
}

// With a model, the unit takes its GUID from the recorder element the model creates. Without one
// it makes its own GUID once and keeps it, so a repeated call does not change the unit's identity.
void CVantorUnit::InitialWrapper()
{
    if (m_elements == nullptr) {
        // No element model: the unit still needs an identity for the unit list's look-ups.
        if (m_vantorGuid == GUID_NULL)
            CoCreateGuid(&m_vantorGuid);
        return;
    }
    std::unique_ptr<IUnitVantorElement> recorder = m_elements->CreateVantorElement(*this);
    if (recorder == nullptr)
        return;
    m_vantorGuid = recorder->GetGuid();
    recorder->SetAddress(m_address);
    recorder->SetName(m_name);
    for (int i = 0; i < kSystemWrapper + 1; ++i) {
        m_wrappers[i] = m_elements->CreateWrapper(m_vantorGuid);
        if (m_wrappers[i] == nullptr)
            continue;
        m_wrappers[i]->SetName(m_name);
        // All these root nodes name the same recorder element, so removing any one of them through
        // RemoveWrapper takes that element out of the container.
        m_wrappers[i]->SetElementBaseGuid(m_vantorGuid);
    }
    // Last, because the move leaves the local pointer empty; address, name and GUID have been
    // dealt with by then.
    m_elements->GetContainer().Add(std::move(recorder));
}

void CVantorUnit::CreateSubWrapper(IEleWrapper* parent, GUID recorder, GUID& created, const WCHAR* name,
                                   const WCHAR* groupTag)
{
    if (parent == nullptr || m_elements == nullptr)
        return;
    std::shared_ptr<IEleWrapper> node = m_elements->CreateWrapper(recorder);
    if (node == nullptr)
        return;
    // Read before the node is moved into the parent. If no node can be made, the caller's GUID
    // keeps its old value.
    created = node->GetGuid();
    node->SetName(name);
    node->SetAsGroupTag(groupTag);
    parent->Add(std::move(node));
}

void CVantorUnit::CreateSystemSubWrapper()
{
    IEleWrapper* system = m_wrappers[kSystemWrapper].get();
    if (system == nullptr)
        return;
    // Clears the old headings first, so that a second call rebuilds the list and does not double
    // it.
    RemoveChildWrappers(system);
    struct Heading {
        GUID* guid;
        const char16_t* name;
        const char16_t* tag;
    };
    const Heading headings[] = {
        {&m_accountWrapperGuid, u"@#User Account@@1-51-090409", u"CEleAccount"},
        {&m_groupWrapperGuid, u"@#Group Account@@1-51-090219", u"CEleAccountGroup"},
        {&m_alarmRuleWrapperGuid, u"@#Alarm Rule@@1-51-090219", u"CEleAlarmRule"},
        {&m_scheduleWrapperGuid, u"@#Schedule@@1-51-090219", u"CEleSchedule"},
    };
    // Each heading carries a pointer to a member GUID, and the loop fills that member with the
    // GUID of its new node. The translated name is a temporary that lives until the call ends.
    for (const Heading& heading : headings)
        CreateSubWrapper(system, m_vantorGuid, *heading.guid, CMultiLanguage2::Trans(heading.name).c_str(),
                         heading.tag);
}

// The system node itself stays. The four heading GUIDs are not reset and keep naming the removed
// nodes until CreateSystemSubWrapper fills them again.
void CVantorUnit::RemoveSystemSubWrapper()
{
    RemoveChildWrappers(m_wrappers[kSystemWrapper].get());
}

IEleWrapper* CVantorUnit::GetEleWrapper(GUID guid) const
{
    for (const int i : {1, 0, 2, kSystemWrapper}) {
        if (m_wrappers[i] == nullptr)
            continue;
        if (IEleWrapper* found = m_wrappers[i]->FindWrapper(guid))
            return found;
    }
    return nullptr;
}

// Works from the bottom up: first the children with their elements, then the node's own element,
// then the node. With a null parent the node's children and element still go, but the node is not
// detached from anything.
void CVantorUnit::RemoveWrapper(IEleWrapper* parent, IEleWrapper* node)
{
    if (node == nullptr)
        return;
    RemoveChildWrappers(node);
    // Read before the parent lets the node go.
    const GUID element = node->GetElementBaseGuid();
    if (m_elements != nullptr)
        m_elements->GetContainer().Remove(element);
    if (parent != nullptr)
        parent->Remove(node);
}

void CVantorUnit::RemoveChildWrappers(IEleWrapper* node)
{
    if (node == nullptr)
        return;
    while (node->GetChildWrapperCount() > 0) {
        // The count before and after shows whether the child really left: from 3 to 2 the loop
        // goes on, while 3 and still 3 ends it with a log entry. Index 0 is used each time because
        // the remaining children move up.
        const unsigned before = node->GetChildWrapperCount();
        RemoveWrapper(node, node->GetChildWrapper(0));
        if (node->GetChildWrapperCount() >= before) {
            // A child that would not leave must not hold the user-interface thread forever.
            WQ_LOG(m_log, 300, 0x0C010106, "tree node of %s kept a child it was asked to remove",
                   m_address.ToUtf8().c_str());
            return;
        }
    }
}

// Walks the container in order and returns the first match, or null without a model or a match.
// The count is read once, so the match function must not add or remove elements.
IUnitElementView* CVantorUnit::FindElement(const std::function<bool(const IUnitElementView&)>& match) const
{
    const IElementContainer* container = GetElementContainer();
    if (container == nullptr)
        return nullptr;
    const int count = container->GetCount();
    for (int i = 0; i < count; ++i) {
        IUnitElementView* element = container->Get(i);
        if (element != nullptr && match(*element))
            return element;
    }
    return nullptr;
}

IUnitElementView* CVantorUnit::GetChannel(const WCHAR* channelId) const
{
    const CString wanted(channelId != nullptr ? channelId : u"");
    return FindElement([&](const IUnitElementView& e) {
        const IUnitChannelView* channel = e.AsChannel();
        return channel != nullptr && channel->GetChannelId() == wanted;
    });
}

IUnitElementView* CVantorUnit::GetChannel(const Channel::retval& channel) const
{
    CString id;
    // Builds the text form of a channel id: number 12 with sub 1 is looked up as "12:1".
    id.Format(u"%d:%d", static_cast<int64_t>(channel.number), static_cast<int>(channel.sub));
    return GetChannel(id);
}

IUnitElementView* CVantorUnit::GetChannelRecordVolume(const WCHAR* channelId) const
{
    const WCHAR* wanted = channelId != nullptr ? channelId : u"";
    return FindElement([&](const IUnitElementView& e) {
        const IUnitVolumeView* volume = e.AsVolume();
        if (volume == nullptr)
            return false;
        const std::vector<CString> channels = volume->GetRecChannelIds();
        // Ids are compared here without regard to case, unlike in GetChannel, which uses the
        // string's own equality.
        return std::any_of(channels.begin(), channels.end(),
                           [&](const CString& id) { return id.CompareNoCase(wanted) == 0; });
    });
}

IUnitElementView* CVantorUnit::GetChannelRelativeAlarmRule(const WCHAR* channelId) const
{
    return FindElement([&](const IUnitElementView& e) {
        const IUnitAlarmRuleView* rule = e.AsAlarmRule();
        return rule != nullptr && rule->IsContainedChannel(channelId != nullptr ? channelId : u"");
    });
}

IUnitElementView* CVantorUnit::GetUserRelativeAlarmRule(const WCHAR* user) const
{
    return FindElement([&](const IUnitElementView& e) {
        const IUnitAlarmRuleView* rule = e.AsAlarmRule();
        return rule != nullptr && rule->IsContainedUser(user != nullptr ? user : u"");
    });
}

IUnitElementView* CVantorUnit::GetGroupRelativeAlarmRule(const WCHAR* group) const
{
    return FindElement([&](const IUnitElementView& e) {
        const IUnitAlarmRuleView* rule = e.AsAlarmRule();
        return rule != nullptr && rule->IsContainedGroup(group != nullptr ? group : u"");
    });
}

// Searches for a channel that lacks its detail and is true when none is found. That makes it true
// as well when there are no channels or no element model.
bool CVantorUnit::IsAllChannelHasDetail() const
{
    return FindElement([](const IUnitElementView& e) {
               const IUnitChannelView* channel = e.AsChannel();
               return channel != nullptr && !channel->HasDetail();
           }) == nullptr;
}

void CVantorUnit::RequestAllVolumeUsageDetail()
{
    const uint32_t now = m_tickClock ? m_tickClock() : GetTickCount();
    // Unsigned difference: correct across the tick count's wrap after 49.7 days.
    if (m_volumeUsageAsked && now - m_lastVolumeUsageTick < kVolumeUsageIntervalMs)
        return;
    m_volumeUsageAsked = true;
    m_lastVolumeUsageTick = now;
    const IElementContainer* container = GetElementContainer();
    if (container == nullptr)
        return;
    const WCHAR* precise = m_forStorageTool ? u"Y" : u"N";
    const int count = container->GetCount();
    for (int i = 0; i < count; ++i) {
        const IUnitElementView* element = container->Get(i);
        const IUnitVolumeView* volume = element != nullptr ? element->AsVolume() : nullptr;
        if (volume == nullptr)
            continue;
        const CString body = CVantorMsgFactory::CreateQueryVantorVolumeUsageDetail(precise, volume->getID());
        // The GUIDs are thrown away and nothing is pushed to the waiting list, so a missing answer
        // to one of these requests is not reported by ExpireWaiting.
        GUID dropped = GUID_NULL;
        SendOnlyToVantor(Query_Vantor_Storage_VolumeUsageDetail, body, dropped);
    }
}

// Returns the first device whose model name matches without regard to case. The pointer leads into
// m_supportedDevices, so it must not be kept across a change of that list.
const ConfigCameraDevice* CVantorUnit::FindModel(const WCHAR* model) const
{
    for (const auto& device : m_supportedDevices)
        if (SameNoCase(device.vendorModel, model))
            return &device;
    return nullptr;
}

bool CVantorUnit::IsSupportedDevice(const WCHAR* model) const
{
    return FindModel(model) != nullptr;
}

CString CVantorUnit::GetOEM(const CString& model) const
{
    const auto* device = FindModel(model);
    return device != nullptr ? device->oem : CString();
}

// An unknown model gives 0, just like a device whose entry holds 0; IsSupportedDevice tells the
// two apart.
int CVantorUnit::GetVideoServer(const CString& model) const
{
    const auto* device = FindModel(model);
    return device != nullptr ? device->videoServer : 0;
}

CString CVantorUnit::GetControlType(const CString& model) const
{
    const auto* device = FindModel(model);
    return device != nullptr ? device->controlType : CString();
}

bool CVantorUnit::GetSupportProfile(const CString& model) const
{
    const auto* device = FindModel(model);
    return device != nullptr && device->supportProfile;
}

// Returns copies in list order, so the result stays usable after the device list changes; it is
// empty when no vendor matches.
std::vector<ConfigCameraDevice> CVantorUnit::GetVendorDevice(const WCHAR* vendor) const
{
    std::vector<ConfigCameraDevice> found;
    for (const auto& device : m_supportedDevices)
        if (SameNoCase(device.vendor, vendor))
            found.push_back(device);
    return found;
}

std::vector<ConfigCameraDevice> CVantorUnit::GetActiIpCameraDevice() const
{
    return GetVendorDevice(u"ACTi");
}

std::vector<ConfigCameraDevice> CVantorUnit::GetActiVideoServerDevice() const
{
    return GetVendorDevice(u"ACTi");
}

} // namespace wq
