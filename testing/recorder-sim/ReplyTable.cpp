/*
 * Answers a broker request by its message name and builds the text of reply bodies. replyTo tries
 * a computed function first, then a stored reply, then a refusal for a name registered as known,
 * and last the unknown-message failure. The stored replies come from loadFolder and set, and one
 * mutex guards the three containers that all of these share. Replies are handed out as shared
 * pointers to const, so replacing a table entry never changes a reply that a caller still holds.
 * The functions that compose a body or read an attribute work on plain text and keep no state.
 */
#include "testing/recorder-sim/ReplyTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "messaging/message.h"
#include "xutil/wq_namespace.h"

namespace wq::sim {

std::shared_ptr<const Reply> UnknownMessageReply(const std::string& messageName)
{
    // As a recorder answers a message it does not know: a failure whose begin part already
    // carries the error, so that the caller gives up the request at once.
    auto reply = std::make_shared<Reply>();
    reply->result = "failure";
    // Without a progress part the content travels in the end part, so the error stands in both the
    // begin and the end.
    reply->withProgress = false;
    reply->content = "<wq:error code='0x0A01FFFF' type='message' message='unknown message " +
                     XmlEscape(messageName) + "'/>";
    reply->beginContent = reply->content;
    return reply;
}

std::shared_ptr<const Reply> RefusalReply(const std::string& messageName)
{
    // The part after the last dot decides: "Query.Vantor.Camera.GetImage" gives "GetImage". In a
    // name without a dot rfind returns npos, which plus 1 wraps to 0, so the whole name is
    // compared.
    const std::string command = messageName.substr(messageName.rfind('.') + 1);
    auto reply = std::make_shared<Reply>();
    if (command == "AutoFind") {
        reply->content = "<wq:camera_list></wq:camera_list>"; // no camera of the family answered
        return reply;
    }
    // A default Reply is already a success with empty content, which is all a cancellation needs.
    if (command == "CancelAutoFind")
        return reply;
    reply->result = "failure";
    if (command == "GetImage" || command == "Install" || command == "TestVideo" || command == "TestMotion") {
        reply->content = "<wq:error code='WQ_EC_DEVICEUNREACHABLE' type='camera' message='no such camera answers'/>";
        return reply;
    }
    reply->content = "<wq:error code='WQ_EC_SERVICENOTAVALIABLE' type='service' message='not provided: " +
                     XmlEscape(messageName) + "'/>";
    return reply;
}

void ReplyTable::setKnownNames(std::set<std::string> names)
{
    // The new set replaces the earlier one, it is not merged into it.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_known = std::move(names);
}

int ReplyTable::loadFolder(const std::string& folder)
{
    // The mutex is not taken here, because set locks it for each file and a std::mutex cannot be
    // locked twice by one thread.
    int count = 0;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty range instead of
    // an exception, and the count stays 0.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        // The comparison is case-sensitive, so "a.XML" is skipped.
        if (!item.is_regular_file() || item.path().extension() != ".xml")
            continue;
        std::ifstream in(item.path());
        std::stringstream text;
        text << in.rdbuf();
        Reply reply;
        // Only the last extension is cut off for the name: "Control.Vantor.Global.SyncTime.xml" is
        // stored under "Control.Vantor.Global.SyncTime".
        reply.content = text.str();
        set(item.path().stem().string(), reply);
        ++count;
    }
    return count;
}

void ReplyTable::set(const std::string& messageName, const Reply& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies[messageName] = std::make_shared<const Reply>(reply);
}

void ReplyTable::setComputed(const std::string& messageName, Computed compute)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_computed[messageName] = std::move(compute);
}

// Known names do not count here, so code that registers only what is missing still gets to answer
// them.
bool ReplyTable::has(const std::string& messageName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_replies.count(messageName) != 0 || m_computed.count(messageName) != 0;
}

std::shared_ptr<const Reply> ReplyTable::find(const std::string& messageName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_replies.find(messageName);
    return found != m_replies.end() ? found->second : nullptr;
}

std::shared_ptr<const Reply> ReplyTable::replyTo(const WQMBMessage& request) const
{
    // The function is copied out and run after the lock is released, so it may itself call the
    // table without a deadlock, and a slow one holds up no other request. Nothing here keeps two
    // threads from running the same function at once.
    Computed compute;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::string& name = request.msg_id().text();
        // A computed reply hides a stored one of the same name.
        auto computed = m_computed.find(name);
        if (computed != m_computed.end())
            compute = computed->second;
        else if (auto it = m_replies.find(name); it != m_replies.end())
            return it->second;
        else if (m_known.count(name) != 0) {
            std::fprintf(stderr, "recorder-sim: refused %s\n", name.c_str());
            return RefusalReply(name);
        } else {
            // Said in the log, so that a test of the whole program sees a request nobody answers.
            std::fprintf(stderr, "recorder-sim: unknown message %s\n", name.c_str());
            return UnknownMessageReply(name);
        }
    }
    return std::make_shared<const Reply>(compute(request));
}

std::string ComposeBody(const std::string& messageName, const char* messageType, const std::string& result,
                        const std::string& content)
{
    std::string out;
    ComposeBodyInto(out, messageName, messageType, result, content);
    return out;
}

// The result and the message name are escaped, but the message type and the content go in as they
// are: the content must already be well-formed XML. It must not be a reference to `out`, which is
// cleared before the content is read.
void ComposeBodyInto(std::string& out, const std::string& messageName, const char* messageType,
                     const std::string& result, const std::string& content)
{
    out.clear();
    out.append("<?xml version='1.0' encoding='UTF-8'?>\n<wq:msgbody xmlns:wq='")
        .append(kMessageNamespaceUri)
        .append("' result='")
        .append(XmlEscape(result))
        .append("'><wq:mb message_id='")
        .append(XmlEscape(messageName))
        .append("' message_type='")
        .append(messageType)
        .append("' state='0'/>")
        .append(content)
        .append("</wq:msgbody>");
}

// A plain text scan, not a parser: entities in the value are returned undecoded.
std::string AttributeOf(const std::string& xml, const std::string& element, const std::string& name)
{
    size_t pos = 0;
    while ((pos = xml.find('<', pos)) != std::string::npos) {
        size_t nameStart = pos + 1;
        size_t nameEnd = xml.find_first_of(" \t\r\n/>", nameStart);
        // The text ends inside a tag name, so no complete element can follow.
        if (nameEnd == std::string::npos)
            return {};
        // A closing tag such as "</wq:channel>" yields an empty name here, since the slash ends
        // the search at once, and so it does not match an element name.
        std::string tag = xml.substr(nameStart, nameEnd - nameStart);
        if (size_t colon = tag.find(':'); colon != std::string::npos)
            tag = tag.substr(colon + 1);
        const size_t close = xml.find('>', nameEnd);
        if (tag == element && close != std::string::npos) {
            const std::string attributes = xml.substr(nameEnd, close - nameEnd);
            size_t a = 0;
            while ((a = attributes.find(name, a)) != std::string::npos) {
                // The name must start a word: in " message_id='5' id='7'" the search for "id"
                // first hits the end of "message_id", is turned down for the underscore before it,
                // and goes on to find 7.
                const bool starts = a == 0 || std::isspace(static_cast<unsigned char>(attributes[a - 1]));
                size_t eq = a + name.size();
                while (eq < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[eq])))
                    ++eq;
                if (starts && eq < attributes.size() && attributes[eq] == '=') {
                    size_t q = eq + 1;
                    while (q < attributes.size() && std::isspace(static_cast<unsigned char>(attributes[q])))
                        ++q;
                    if (q < attributes.size() && (attributes[q] == '\'' || attributes[q] == '"')) {
                        // The value ends at the same kind of quote that opened it, so a
                        // double-quoted value may contain an apostrophe.
                        const size_t end = attributes.find(attributes[q], q + 1);
                        if (end != std::string::npos)
                            return attributes.substr(q + 1, end - q - 1);
                    }
                    return {};
                }
                a += name.size();
            }
            // The first element of that name decides, even when a later one has the attribute.
            return {};
        }
        pos = nameStart;
    }
    return {};
}

} // namespace wq::sim
