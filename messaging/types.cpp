/*
 * Splits dotted message names into their parts and turns the header's one-byte codes into texts
 * for dumps. The name's constructor only demands four parts; whether the category is a known one
 * is asked separately through isValid. The code texts are string literals, so callers never free
 * them.
 */
#include "messaging/types.h"

#include <vector>

#include "xutil/exception.h"
#include "xutil/wq_init_guard.h"

namespace wq {

WQMBTransactionID WQMBTransactionID::Generate()
{
    return WQMBTransactionID(GenerateUuidText());
}

WQMBMessageID::WQMBMessageID(const std::string& text)
{
    if (text.empty())
        WQ_THROW(InvalidArgumentException);
    std::vector<std::string> parts;
    size_t start = 0;
    // Ends after five parts, so later ones are never split off. In "Query.Vantor..Global" the
    // empty place between the two dots adds nothing, three parts remain and the check below
    // throws.
    while (start <= text.size() && parts.size() < 5) {
        size_t dot = text.find('.', start);
        if (dot == std::string::npos)
            dot = text.size();
        if (dot > start)
            parts.emplace_back(text, start, dot - start);
        start = dot + 1;
    }
    if (parts.size() < 4)
        WQ_THROW(InitialException);
    m_category = parts[0];
    m_target = parts[1];
    m_subject = parts[2];
    m_command = parts[3];
    if (parts.size() > 4)
        m_extra = parts[4];
    m_text = text;
}

bool WQMBMessageID::isValid() const
{
    // Also catches a default-constructed name, whose parts are all empty.
    if (m_category.empty() || m_target.empty() || m_subject.empty() || m_command.empty())
        return false;
    return m_category == "Query" || m_category == "Update" || m_category == "Control" ||
           m_category == "Notification" || m_category == "Register";
}

const char* MsgTypeText(uint8_t type)
{
    switch (type) {
    case kMsgRequest: return "REQUEST";
    case kMsgReply: return "REPLY";
    case kMsgNotification: return "NOTIFICATION";
    default: return "NONE";
    }
}

const char* MsgStateText(uint8_t state)
{
    switch (state) {
    case kStateAtomic: return "ATOMIC";
    case kStateBegin: return "BEGIN";
    case kStateProgress: return "PROGRESS";
    case kStateEnd: return "END";
    default: return "NONE";
    }
}

const char* PartyTypeText(uint8_t party)
{
    switch (party) {
    case kPartySubscriber: return "SUBSCRIBER";
    case kPartyWorkstation: return "PELION";
    case kPartyMirrorServer: return "MIRRORSVR";
    case kPartyDsServer: return "DSVR";
    case kPartySdk: return "SDK";
    case kPartyRecorder: return "Vantor";
    case kPartyInternal: return "INTERNAL";
    default: return "NONE";
    }
}

const char* BodyTypeText(uint8_t body)
{
    // Ordered by code starting at 1, so code 7 reads index 6, "H264". A new code needs its text
    // here and a higher bound below.
    static const char* const kTexts[] = {"XML", "JPEG", "MF", "AVAF", "CIPHER", "BMP", "H264", "MPEG4", "PROBUF"};
    if (body >= 1 && body <= 9)
        return kTexts[body - 1];
    return "NONE";
}

} // namespace wq
