// Recorder error reporting: which failed replies their own handler deals with and which become an
// error report for the operator, the table of broker error texts, and the log line of messages
// the controller cannot place (passwords masked, length bounded).

#include "TarselKernel/controller/TarselBackground.h"

#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

namespace {

struct BrokerErrorText {
    const WCHAR* code;
    const WCHAR* key;
};

constexpr BrokerErrorText kBrokerErrors[] = {
    {u"WQ_EC_CAUGHTEXCEPTION", u"@#Because of the internal service error, some exception is caught@@1-51-090730"},
    {u"WQ_EC_INTERNALERROR", u"@#Internal service error@@1-51-090730"},
    {u"WQ_EC_SERVICENOTAVALIABLE", u"@#Required service is not provided yet@@1-51-090730"},
    {u"WQ_EC_SYNTEXERROR", u"@#Requested format is not known@@1-51-090730"},
    {u"WQ_EC_CONTENTERROR", u"@#Some content of the request is not allowed or missing@@1-51-090730"},
    {u"WQ_EC_RESOURCENOTFOUND", u"@#Some needed resource is not found@@1-51-090730"},
    {u"WQ_EC_ITEMNOTFOUND", u"@#Specified item is not found@@1-51-090730"},
    {u"WQ_EC_UNAUTHORIZED", u"@#User is not authorized@@1-51-090730"},
    {u"WQ_EC_NOPERMISSION", u"@#User do not have permission@@1-51-090730"},
    {u"WQ_EC_DEVICEUNREACHABLE", u"@#Remote device is not reachable@@1-51-090730"},
    {u"WQ_EC_OUTOFCAPACITY", u"@#The request is out of the service's capacity@@1-51-090730"},
    {u"WQ_EC_ENGINE_CAMERA_UNEXPECTEDCONTENT",
     u"@#Unexpected reply from camera, maybe caused by the unsupported firmware or inconsistent camera model@@1-51-091012"},
    {u"WQ_EC_ENGINE_CAMERA_INVALIDMODEL", u"@#The remote model is not expected@@1-51-090730"},
    {u"-9001", u"@#Camera Device Unreachable@@1-51-090219"},
    {u"-9002", u"@#Control Camera Device Failure@@1-51-090219"},
};

/** Failed replies whose own handler reports the failure. */
struct OwnFailure {
    const WCHAR* prefix;
    const WCHAR* suffix; //< null: the whole name, without regard to case
};

constexpr OwnFailure kOwnFailures[] = {
    {u"Control.Vantor.Global.SyncTime", nullptr},
    {u"Update.Vantor.Camera-", u".Install"},
    {u"Control.Vantor.Camera-", u".GetImage"},
    {u"Update.Vantor.Camera-", u".Config"},
    {u"Control.Vantor.Account.LogonSystem", nullptr},
    {u"Update.Vantor.Account.CreateAccount", nullptr},
    {u"Update.Vantor.Account.CreateGroup", nullptr},
    {u"Update.Vantor.Account.ModifyAccountProfile", nullptr},
    {u"Update.Vantor.Account.ModifyGroupProfile", nullptr},
    {u"Update.Vantor.Account.ModifyAccountPassword", nullptr},
    {u"Control.Vantor.Global.GetHardwareStatus", nullptr},
    {u"Query.Vantor.Global.HardwareItemAlias", nullptr},
};

} // namespace

bool TarselBackground::IsMatchExpression(const CString& name, const WCHAR* prefix, const WCHAR* suffix)
{
    if (name.Find(prefix != nullptr ? prefix : u"") < 0)
        return false;
    const CString end(suffix != nullptr ? suffix : u"");
    return end.IsEmpty() || (name.GetLength() >= end.GetLength() && name.Right(end.GetLength()) == end);
}

void TarselBackground::InitialWqmbErrorMessage()
{
    for (const BrokerErrorText& entry : kBrokerErrors)
        m_brokerErrors[CString(entry.code)] = ele::Tr(entry.key);
}

CString TarselBackground::ShowErrorMessage(CXMLParser& reply, CString& name, bool& handled)
{
    CComPtr<IXMLDOMNode> error = ctl::FirstElement(reply, u"wq:error");
    CString code = u"--";
    CString type;
    if (error != nullptr) {
        code = ele::Attr(error, u"code");
        type = ele::Attr(error, u"type");
    }

    for (const OwnFailure& own : kOwnFailures) {
        const bool match = own.suffix == nullptr ? name.CompareNoCase(own.prefix) == 0
                                                 : IsMatchExpression(name, own.prefix, own.suffix);
        if (match) {
            handled = true;
            return type;
        }
    }

    handled = false;
    LogFormatErrorXml(reply.GetXML().c_str(), nullptr, nullptr);
    const auto known = m_brokerErrors.find(code);
    const bool inTable = known != m_brokerErrors.end();
    if (!inTable && !m_showAllErrors && !m_toolMode)
        return type; // codes the table does not know are only logged
    ErrorReportTag report;
    report.messageName = name;
    report.code = code;
    if (inTable && !known->second.IsEmpty())
        report.text = known->second;
    report.type = type;
    CComPtr<IXMLDOMNode> detail = error != nullptr ? CXMLParser::GetFirstChild(error) : nullptr;
    if (detail != nullptr) {
        report.item = ele::Attr(detail, u"item");
        report.source = ele::Attr(detail, u"source");
        report.srcFile = ele::Attr(detail, u"src_file");
        report.srcLine = ele::Attr(detail, u"src_line");
        report.xml = CString(detail->Text());
    }
    ShowErrorReportMessage(wm_BK_MSG_SHOW_ERROR_REPORT, report);
    return type;
}

void TarselBackground::LogFormatErrorXml(const WCHAR* xml, const WCHAR* name, const WCHAR* type)
{
    // Replies may carry account and camera passwords: the line shows them masked, and never
    // more of the message than one line can hold.
    CString shown = MaskPasswordsForLog(CString(xml != nullptr ? xml : u""));
    if (static_cast<size_t>(shown.GetLength()) > kLogXmlChars)
        shown = shown.Left(static_cast<int>(kLogXmlChars)) + u"...";
    CString line;
    if (name == nullptr)
        line.Format(u"Xml fmt err - %s", shown);
    else if (type != nullptr)
        line.Format(u"Xml fmt err - %s - %s --- %s", CString(name), CString(type), shown);
    else
        line.Format(u"Xml fmt err - %s --- %s", CString(name), shown);
    LogLine(300, line);
}

} // namespace wq
