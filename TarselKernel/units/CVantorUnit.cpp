#include "TarselKernel/units/CVantorUnit.h"

#include <algorithm>

#include <log4cpp/Category.hh>

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CMsgBrokerClient.h"
#include "TarselKernel/units/CNamedPipeClient.h"
#include "xutil/logging.h"

namespace wq {

namespace {

bool SameNoCase(const WCHAR* a, const WCHAR* b)
{
    return mfc::ToLower(a != nullptr ? a : u"") == mfc::ToLower(b != nullptr ? b : u"");
}

// Requests and messages that come every few seconds: they would drown the traffic log.
bool IsQuietRequest(const CString& name)
{
    return SameNoCase(name, u"Control.Vantor.Global.GetHardwareStatus") ||
           SameNoCase(name, u"Query.Vantor.Global.HardwareItemAlias");
}

bool IsQuietMessage(const CString& name)
{
    return IsQuietRequest(name) || SameNoCase(name, u"Notification.Vantor.Message.FixedHeartbeatChecking") ||
           SameNoCase(name, u"Notification.Vantor.Global.AdvancedChannelStateChanged");
}

CString ReadLine(const ReceivedXmlRecord& record)
{
    return record.messageId + u"," + record.headerText1 + u"," + record.headerText2 + u"," +
           MaskPasswordsForLog(record.body);
}

} // namespace

void IVantorUnitController::OnRequestFailed(CVantorUnit&, GUID, const WCHAR*) {}

CVantorUnit::CVantorUnit() : m_log(log4cpp::Category::getInstance("wq.vms.pelion.vantor_unit")) {}

CVantorUnit::~CVantorUnit()
{
    StopService();
    ClearWaiting();
}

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
    if (message == WM_TIMER && wParam == kWaitingTimerId) {
        ExpireWaiting();
        if (m_waiting.empty())
            KillTimer(hwnd, kWaitingTimerId);
    }
    return 0;
}

int64_t CVantorUnit::Now() const
{
    return m_clock ? m_clock() : static_cast<int64_t>(std::time(nullptr));
}

void CVantorUnit::WriteLog(const CString& line, bool alsoCategory)
{
    m_logger.AddMsg(line);
    if (alsoCategory)
        WQ_LOG(m_log, 600, 0x0C010101, "%s", line.ToUtf8().c_str());
}

void CVantorUnit::SetLogger(const WCHAR* fileName)
{
    m_logger.Initial(fileName, true, true);
}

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
        m_pipeClient->Start(m_simulatorName);
    }
    line.Format(u"Connect to Orvalis (%s:%d)", m_address, static_cast<int>(m_port));
    WriteLog(line, false);
    m_brokerClient = std::make_shared<CMsgBrokerClient>(GetSafeHwnd());
    m_brokerClient->Start(m_address, m_port);
    m_loggedOn = false;
    m_logonPending = false;
}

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

bool CVantorUnit::IsVantorConnected() const
{
    return m_brokerClient != nullptr && m_brokerClient->IsConnected();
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

bool CVantorUnit::SendOnlyToVantor(const WCHAR* messageName, const WCHAR* body, GUID& transaction)
{
    if (!IsVantorConnected())
        return false;
    const CString name(messageName != nullptr ? messageName : u"");
    const CString text(body != nullptr ? body : u"");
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

void CVantorUnit::PushToWaiting(const WCHAR* text, GUID transaction, bool flag)
{
    if (m_mainWindow != nullptr)
        PostMessageW(m_mainWindow, wm_DLG_WAITING, flag ? 5 : 1, 0);
    m_waiting.push_back(WaitingEntry{transaction, Now(), CString(text != nullptr ? text : u"")});
    if (m_waitingLimit > 0 && GetSafeHwnd() != nullptr)
        SetTimer(GetSafeHwnd(), kWaitingTimerId, 1000, nullptr);
}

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
    auto keep = std::stable_partition(m_waiting.begin(), m_waiting.end(),
                                      [&](const WaitingEntry& e) { return now - e.sentAt < m_waitingLimit; });
    expired.assign(std::make_move_iterator(keep), std::make_move_iterator(m_waiting.end()));
    m_waiting.erase(keep, m_waiting.end());
    for (const auto& entry : expired)
        ReportFailure(entry.transaction, entry.text, "no reply in time");
}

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
    ReceivedXmlRecord record;
    bool fromBroker = false;
    if (m_brokerClient != nullptr && m_brokerClient->PopXmlRecord(record))
        fromBroker = true;
    else if (m_pipeClient == nullptr || !m_pipeClient->PopXmlRecord(record))
        return 0;

    if (record.failed && record.body.IsEmpty()) {
        ReportFailure(record.id, record.messageId, "refused by the transport");
        return 0;
    }
    CString line;
    if (fromBroker) {
        if (!IsQuietMessage(record.messageId)) {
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
    } else {
        line = CString(u"***Read From Orvalis Simulator*** ") + ReadLine(record);
        m_logger.AddMsg(line);
    }
    if (m_controller != nullptr)
        m_controller->ProcessInputXml(*this, record.id, record.body, record.requestBody, record.messageId,
                                      record.headerText1, record.headerText2);
    if (!fromBroker)
        WQ_LOG(m_log, 600, 0x0C010101, "%s", line.ToUtf8().c_str());
    // An error reply releases its waiting entry even when the controller did not.
    if (record.failed && IsSendGuidWaiting(record.id))
        ReportFailure(record.id, record.messageId, "the recorder answered with an error");
    return 0;
}

LRESULT CVantorUnit::OnReceiveJpgData(WPARAM, LPARAM)
{
    if (m_brokerClient == nullptr)
        return 0;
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
    if (m_controller != nullptr)
        m_controller->ProcessInputData(*this, transaction, buffer.data(), length);
    return 0;
}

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
        m_logonPending = false;
    }
    return 0;
}

void CVantorUnit::InitVantorUnit()
{
    if (m_vantorGuid == GUID_NULL)
        CoCreateGuid(&m_vantorGuid);
}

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
