// Reply and notification dispatch: every XML message a unit receives is classified, its header
// and result checked, and handed to the handler its name leads to through the tables of
// TarselBackground_DispatchTables.cpp.

#include "TarselKernel/controller/ControllerDispatch.h"

#include <exception>

#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "xutil/exception.h"

namespace wq {

namespace {

/** Holds the controller lock for one dispatch. */
class LockGuard {
public:
    explicit LockGuard(CRITICAL_SECTION& lock) : m_lock(lock) { EnterCriticalSection(&m_lock); }
    ~LockGuard() { LeaveCriticalSection(&m_lock); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    CRITICAL_SECTION& m_lock;
};

CString Text(const WCHAR* text)
{
    return CString(text != nullptr ? text : u"");
}

} // namespace

namespace {

/** Equal without regard to case. Names are ASCII: those compare here without building lower-case
 *  copies (every received message is tested against many rows); others take the general way. */
bool SameNameNoCase(const CString& name, const WCHAR* pattern)
{
    const std::u16string& text = name.str();
    size_t i = 0;
    for (; i < text.size() && pattern[i] != 0; ++i) {
        const char16_t a = text[i];
        const char16_t b = pattern[i];
        if (a >= 0x80 || b >= 0x80)
            return name.CompareNoCase(pattern) == 0;
        const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
        if (fold(a) != fold(b))
            return false;
    }
    return i == text.size() && pattern[i] == 0;
}

} // namespace

bool DispatchRow::Matches(const CString& name) const
{
    switch (test) {
    case NameTest::Exact:
        return SameNameNoCase(name, pattern);
    case NameTest::Contains:
        return name.Find(pattern) >= 0;
    case NameTest::PrefixSuffix:
        return TarselBackground::IsMatchExpression(name, pattern, suffix);
    case NameTest::HoldsFrom:
        return from < name.GetLength() && name.Find(pattern, from) >= 0;
    }
    return false;
}

void TarselBackground::ProcessInputXml(CVantorUnit& unit, GUID transaction, const WCHAR* xml, const WCHAR* requestBody,
                                       const WCHAR* messageName, const WCHAR* messageType, const WCHAR* state)
{
    if (unit.IsSendGuidWaiting(transaction)) {
        unit.RemoveFormWaiting(transaction);
        SendRegWndMessage(wm_BK_MSG_SHOW_DEBUG_MESSAGE, 0, 0);
    }
    if (m_dispatching) {
        if (m_deferred.size() >= kMaxDeferredMessages) {
            LogLine(300, u"a message arrived during a long dispatch and was dropped: too many waiting", false);
            return;
        }
        m_deferred.push_back(DeferredXml{unit.m_vantorGuid, transaction, Text(xml), Text(requestBody),
                                         Text(messageName), Text(messageType), Text(state)});
        return;
    }
    m_dispatching = true;
    DispatchXml(unit, transaction, Text(xml), Text(requestBody), Text(messageName), Text(messageType), Text(state));
    while (!m_deferred.empty()) {
        DeferredXml next = std::move(m_deferred.front());
        m_deferred.pop_front();
        if (CVantorUnit* target = m_units.FindByGuid(next.unit))
            DispatchXml(*target, next.transaction, next.xml, next.requestBody, next.name, next.type, next.state);
    }
    m_dispatching = false;
}

void TarselBackground::DispatchXml(CVantorUnit& unit, GUID transaction, const CString& xml, const CString& requestBody,
                                   const CString& messageName, const CString& messageType, const CString& state)
{
    CXMLParser parser;
    parser.LoadXML(xml.GetString());
    CComPtr<IXMLDOMElement> root = parser.GetRoot();
    LockGuard lock(m_lock);
    // A handler must never take the user-interface thread down with it.
    try {
        // A camera send is settled by any answer; one that is not a success (or cannot be read)
        // leaves the recorder with the settings it had.
        const CComPtr<IXMLDOMNode> body = root != nullptr ? ctl::FirstElement(parser, u"wq:msgbody") : nullptr;
        ChannelSendAnswered(unit, transaction,
                            body == nullptr || ele::Attr(body, u"result").CompareNoCase(u"success") != 0);
        // A storage move answered, taken or not: the volume list says where the channel records.
        m_storageMoves.Answered(unit, transaction);
        // A codec change's page puts its codecs back on a refusal and says why; the operator then
        // needs no error report of the same reply.
        m_codecRefusalTold = CodecChangeAnswered(unit, transaction, body, parser) ? transaction : GUID_NULL;
        if (root == nullptr) {
            LogFormatErrorXml(parser.GetXML().c_str(), nullptr, nullptr);
            ObserveDispatch("LogFormatErrorXml");
            return;
        }
        const CString rootName(root->NodeName());
        if (rootName.CompareNoCase(u"wq:pelion") == 0) {
            ProcessPelionDefinedXml(parser);
        } else if (rootName.CompareNoCase(u"wq:msgbody") == 0) {
            ProcessVantorDefinedXml(unit, transaction, parser, requestBody, messageName, messageType, state);
        } else {
            LogFormatErrorXml(parser.GetXML().c_str(), nullptr, nullptr);
            ObserveDispatch("LogFormatErrorXml");
        }
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
    } catch (const std::exception& e) {
        LogLine(300, CString("handler failed: ") + CString(e.what()), false);
    }
}

void TarselBackground::ProcessVantorDefinedXml(CVantorUnit& unit, GUID transaction, CXMLParser& parser,
                                               const WCHAR* requestBody, const WCHAR* messageName,
                                               const WCHAR* messageType, const WCHAR*)
{
    CString name = Text(messageName);
    CString type = Text(messageType);
    if (CComPtr<IXMLDOMNode> header = ctl::FirstElement(parser, u"wq:mb")) {
        name = ele::Attr(header, u"message_id");
        type = ele::Attr(header, u"message_type");
    }
    const CString xml(parser.GetXML());
    if (type.CompareNoCase(u"reply") != 0 && type.CompareNoCase(u"request") != 0 &&
        type.CompareNoCase(u"NOTIFICATION") != 0) {
        LogAppOnly(CAppLoggerHelper::MSG_TYPE_ERROR, u"LogFormatErrorXml(msgType)");
        LogFormatErrorXml(xml, name, type);
        ObserveDispatch("LogFormatErrorXml");
        return;
    }
    CComPtr<IXMLDOMNode> body = ctl::FirstElement(parser, u"wq:msgbody");
    if (body == nullptr) {
        LogAppOnly(CAppLoggerHelper::MSG_TYPE_ERROR, u"LogFormatErrorXml(msgbody)");
        LogFormatErrorXml(xml, name, type);
        ObserveDispatch("LogFormatErrorXml");
        return;
    }
    CString result = ele::Attr(body, u"result");
    if (type.CompareNoCase(u"reply") == 0 && result.CompareNoCase(u"success") != 0) {
        bool proceed = false;
        if (transaction != GUID_NULL && transaction == m_codecRefusalTold) {
            ObserveDispatch("CodecChangeRefused");
            return;
        }
        ShowErrorMessage(parser, name, proceed);
        if (!proceed) {
            ObserveDispatch("ShowErrorMessage");
            return;
        }
    }
    CString line;
    if (type.CompareNoCase(u"request") == 0) {
        line.Format(u"VantorSim Command: %s - %s ", name, type);
        LogLine(600, line);
        ObserveDispatch("request");
        return;
    }
    line.Format(u"Vantor:  %s - %s ", name, type);
    LogAppOnly(CAppLoggerHelper::MSG_TYPE_PACKET, line);
    line.Format(u"Vantor [%s] : %s - %s ", unit.m_address, name, type);
    LogLine(600, line, false);

    DispatchContext context{unit, transaction, parser, requestBody != nullptr ? requestBody : u"", name, result};
    if (!DispatchByRows(SubjectRows(), context)) {
        LogFormatErrorXml(xml, nullptr, nullptr);
        ObserveDispatch("LogFormatErrorXml");
    }
}

bool TarselBackground::DispatchByRows(const std::vector<DispatchRow>& rows, DispatchContext& context)
{
    for (const DispatchRow& row : rows) {
        if (!row.Matches(context.name))
            continue;
        ObserveDispatch(row.handlerName);
        if (row.handler != nullptr)
            (this->*row.handler)(context);
        return true;
    }
    return false;
}

void TarselBackground::DispatchSubject(const std::vector<DispatchRow>& rows, DispatchContext& context)
{
    if (DispatchByRows(rows, context))
        return;
    LogFormatErrorXml(context.parser.GetXML().c_str(), context.name, nullptr);
    ObserveDispatch("LogFormatErrorXml");
}

void TarselBackground::ObserveDispatch(const char* handler)
{
    if (m_dispatchObserver)
        m_dispatchObserver(handler);
}

// The subject routers hand each message to their table.
void TarselBackground::ProcessVantorSubscribeNotification(DispatchContext& c) { DispatchSubject(SubscribeRows(), c); }
void TarselBackground::ProcessNotificationVantor(DispatchContext& c) { DispatchSubject(NotificationRows(), c); }
void TarselBackground::ProcessVantorCameraXml(DispatchContext& c) { DispatchSubject(CameraRows(), c); }
void TarselBackground::ProcessVantorGlobalXml(DispatchContext& c) { DispatchSubject(GlobalRows(), c); }
void TarselBackground::ProcessVantorStorageXml(DispatchContext& c) { DispatchSubject(StorageRows(), c); }
void TarselBackground::ProcessVantorScheduleXml(DispatchContext& c) { DispatchSubject(ScheduleRows(), c); }
void TarselBackground::ProcessVantorAlarmXml(DispatchContext& c) { DispatchSubject(AlarmRows(), c); }
void TarselBackground::ProcessVantorAccountXml(DispatchContext& c) { DispatchSubject(AccountRows(), c); }
void TarselBackground::ProcessVantorRecordXml(DispatchContext& c) { DispatchSubject(RecordRows(), c); }
void TarselBackground::ProcessVantorMailXml(DispatchContext& c) { DispatchSubject(MailRows(), c); }

} // namespace wq
