#include "TarselKernel/units/CNamedPipeClient.h"

#include <chrono>
#include <vector>

#include <log4cpp/Category.hh>

#include "platform/win/WinError.h"
#include "xutil/logging.h"

namespace wq {

namespace {

constexpr std::chrono::milliseconds kNoSimulatorPollMs{200};
constexpr std::chrono::milliseconds kSettleMs{100};
constexpr std::chrono::milliseconds kIdlePollMs{25};

// One read: ERROR_SUCCESS with bytes, ERROR_MORE_DATA with the first part of a long message
// (handled as a message of its own), or the pipe's error.
DWORD ReadOne(ipc::PipeEnd& pipe, std::vector<char>& buffer, DWORD& bytes)
{
    bytes = 0;
    const DWORD result = pipe.Read(buffer.data(), static_cast<DWORD>(buffer.size()), bytes);
    return result == ERROR_MORE_DATA ? ERROR_SUCCESS : result;
}

bool Ended(DWORD result)
{
    return result == ERROR_BROKEN_PIPE || result == ERROR_PIPE_NOT_CONNECTED;
}

} // namespace

CNamedPipeClient::CNamedPipeClient(HWND owner) : CBaseClient(owner) {}

CNamedPipeClient::~CNamedPipeClient()
{
    Stop();
}

log4cpp::Category& CNamedPipeClient::Log() const
{
    return log4cpp::Category::getInstance("wq.vms.pelion.vantor_unit");
}

bool CNamedPipeClient::Start(const WCHAR* simulatorName)
{
    Stop();
    const std::string base = afx::ToUtf8(simulatorName != nullptr ? std::u16string_view(simulatorName) : u"");
    m_replyName = base + "-MC";
    m_requestName = base + "-CM";
    // Closing the request pipe releases a reader that waits for the simulator to connect.
    const auto closePipe = [this] {
        std::lock_guard<std::mutex> lock(m_pipeMutex);
        m_requestPipe.Close();
    };
    if (!m_reader.start([this](const concurrency::StopToken& stop) { ReadThread(stop); }, closePipe) ||
        !m_writer.start([this](const concurrency::StopToken& stop) { WriteThread(stop); })) {
        Stop();
        return false;
    }
    return true;
}

void CNamedPipeClient::Stop()
{
    m_reader.requestStop();
    m_writer.requestStop();
    m_reader.shutdown();
    m_writer.shutdown();
    // A reader that never ran leaves the pipe to close here.
    std::lock_guard<std::mutex> lock(m_pipeMutex);
    m_requestPipe.Close();
}

void CNamedPipeClient::ReadThread(const concurrency::StopToken& stop)
{
    {
        std::lock_guard<std::mutex> lock(m_pipeMutex);
        if (stop.stopRequested())
            return;
        const DWORD created = m_requestPipe.Create(m_requestName, ipc::PipeType::kMessage, ipc::PipeWait::kBlocking);
        if (created != ERROR_SUCCESS) {
            WQ_LOG(Log(), 300, 0x0C010401, "request pipe %s not created: error %u", m_requestName.c_str(),
                   static_cast<unsigned>(created));
            return;
        }
    }
    std::vector<char> buffer(kMaxMessageBytes);
    while (!stop.stopRequested()) {
        if (!ipc::NamedPipeClient::WaitAvailable(m_replyName, 0)) {
            stop.waitFor(kNoSimulatorPollMs);
            continue;
        }
        ipc::NamedPipeClient reply;
        if (reply.Open(m_replyName) != ERROR_SUCCESS) {
            stop.waitFor(kIdlePollMs);
            continue;
        }
        if (!stop.waitFor(kSettleMs))
            break;
        const DWORD connected = m_requestPipe.Connect();
        if (connected != ERROR_SUCCESS && connected != ERROR_PIPE_CONNECTED) {
            reply.Close();
            continue;
        }
        reply.SetWait(ipc::PipeWait::kNonBlocking);
        SetConnected();
        for (;;) {
            // As the broker client: what the unit has not taken bounds what is read.
            if (!HasReceiveRoom()) {
                if (!stop.waitFor(kIdlePollMs))
                    break;
                continue;
            }
            DWORD bytes = 0;
            const DWORD result = ReadOne(reply, buffer, bytes);
            if (result == ERROR_SUCCESS && bytes > 0) {
                HandleMessage(std::string(buffer.data(), bytes));
                continue;
            }
            if (Ended(result) || stop.stopRequested())
                break;
            stop.waitFor(kIdlePollMs);
        }
        ClearTransactions();
        {
            std::lock_guard<std::mutex> lock(m_pipeMutex);
            SetDisconnected();
            m_requestPipe.Disconnect();
        }
        reply.Close();
    }
}

void CNamedPipeClient::WriteThread(const concurrency::StopToken& stop)
{
    while (!stop.stopRequested()) {
        const bool sent = SendOldest([this](const ClientRequest& request) {
            GUID wire = GUID_NULL;
            CoCreateGuid(&wire);
            const std::string text = win::GuidToString(wire) + "," + request.body.ToUtf8();
            if (text.size() > kMaxMessageBytes) {
                ReportRefused(request, "the request is larger than one pipe message");
                return;
            }
            if (!AddTransaction(wire, request.id, request.messageId, request.body)) {
                ReportRefused(request, "too many requests wait for their replies");
                return;
            }
            std::lock_guard<std::mutex> lock(m_pipeMutex);
            DWORD written = 0;
            if (!IsConnected() ||
                m_requestPipe.Write(text.data(), static_cast<DWORD>(text.size()), written) != ERROR_SUCCESS) {
                RemoveTransaction(wire);
                ReportRefused(request, "no simulator is connected");
            }
        });
        if (!sent) {
            ExpireTransactions();
            stop.waitFor(kIdlePollMs);
        }
    }
}

ReceivedXmlRecord CNamedPipeClient::ParseMessage(const std::string& utf8, std::string& guidText)
{
    ReceivedXmlRecord record;
    guidText.clear();
    const size_t start = utf8.find('<');
    if (start == std::string::npos || start == 0) {
        record.body = CString(afx::FromUtf8(utf8));
        return record;
    }
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t comma = utf8.find(',', from);
        if (comma == std::string::npos || comma >= start) {
            fields.push_back(utf8.substr(from, start - from));
            break;
        }
        fields.push_back(utf8.substr(from, comma - from));
        from = comma + 1;
    }
    fields.resize(std::max<size_t>(fields.size(), 4));
    guidText = fields[0];
    record.messageId = CString(afx::FromUtf8(fields[1]));
    record.headerText1 = CString(afx::FromUtf8(fields[2]));
    record.headerText2 = CString(afx::FromUtf8(fields[3]));
    record.body = CString(afx::FromUtf8(std::string_view(utf8).substr(start)));
    return record;
}

void CNamedPipeClient::HandleMessage(const std::string& utf8)
{
    std::string guidText;
    ReceivedXmlRecord record = ParseMessage(utf8, guidText);
    if (utf8.empty())
        return;
    GUID wire = GUID_NULL;
    TransactionEntry entry;
    if (!guidText.empty() && win::GuidFromString(guidText, wire)) {
        if (FindTransaction(wire, entry)) {
            record.id = entry.request;
            record.requestBody = entry.body;
            // As on the broker: a part leaves the transaction for the parts after it, a reply in
            // one message leaves it for a further reply under the same identifier (the newest
            // few kept), and an end part is the last. A table that kept every answered entry for
            // the connection's life would meet its bound in a busy session and refuse requests.
            if (record.headerText2 == u"ATOMIC")
                MarkTransactionAnswered(wire);
            else if (record.headerText2 != u"PROGRESS")
                RemoveTransaction(wire);
        } else if (record.headerText2 == u"ATOMIC" && TakeGivenUpTransaction(wire, entry)) {
            // The request was given up without reply and the unit told that it failed: the reply
            // still tells what the recorder did, and goes on marked late.
            WQ_LOG(Log(), 400, 0x0C010403, "late reply %s on transaction %s given up: handed on",
                   record.messageId.ToUtf8().c_str(), guidText.c_str());
            record.id = entry.request;
            record.requestBody = entry.body;
            record.late = true;
        } else if (IsTransactionGivenUp(wire)) {
            // A part of a late reply of several: its request was given up and the unit told.
            WQ_LOG(Log(), 400, 0x0C010402, "late reply %s on transaction %s given up: dropped",
                   record.messageId.ToUtf8().c_str(), guidText.c_str());
            return;
        }
    }
    PushXmlRecord(std::move(record));
}

// ---------------------------------------------------------------------------------------------

FeederPipeServer::~FeederPipeServer()
{
    Stop();
}

bool FeederPipeServer::Start(const WCHAR* pipeName)
{
    const std::string name = afx::ToUtf8(pipeName != nullptr ? std::u16string_view(pipeName) : u"");
    if (m_pipe.Create(name, ipc::PipeType::kMessage, ipc::PipeWait::kNonBlocking) != ERROR_SUCCESS)
        return false;
    if (!m_server.start([this](const concurrency::StopToken& stop) { ServeThread(stop); })) {
        m_pipe.Close();
        return false;
    }
    return true;
}

void FeederPipeServer::Stop()
{
    m_server.shutdown();
    m_pipe.Close();
}

void FeederPipeServer::ServeThread(const concurrency::StopToken& stop)
{
    std::vector<char> buffer(CNamedPipeClient::kMaxMessageBytes);
    while (!stop.stopRequested()) {
        const DWORD accepted = m_pipe.Connect();
        if (accepted != ERROR_SUCCESS && accepted != ERROR_PIPE_CONNECTED) {
            stop.waitFor(kIdlePollMs);
            continue;
        }
        ++m_clients;
        for (;;) {
            DWORD bytes = 0;
            const DWORD result = ReadOne(m_pipe, buffer, bytes);
            if (result == ERROR_SUCCESS && bytes > 0) {
                // What the feeder writes is decoded and not used.
                (void)afx::FromUtf8(std::string_view(buffer.data(), bytes));
                ++m_messages;
                continue;
            }
            if (Ended(result) || stop.stopRequested())
                break;
            stop.waitFor(kIdlePollMs);
        }
        m_pipe.Disconnect();
    }
}

} // namespace wq
