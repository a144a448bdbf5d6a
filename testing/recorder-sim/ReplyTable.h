#pragma once

// What the simulated broker answers: message name to the content of the reply body, read from
// files "<message name>.xml" in a folder, plus computed replies registered by code.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "testing/recorder-sim/stream/EventXml.h" // XmlEscape

namespace wq {
class WQMBMessage;
}

namespace wq::sim {

/** A binary block sent as a progress part of a reply (an image grab), before its XML part. */
struct ReplyBlock {
    uint8_t bodyType = 2; //< 2 JPEG, 6 BMP, 7 H264, 8 MPEG-4
    std::string bytes;
};

struct Reply {
    /** The children of the reply's `wq:msgbody`. */
    std::string content;
    /** "success" or "failure": the body's result attribute. */
    std::string result = "success";
    /** Begin, progress and end messages; else one atomic message. */
    bool multiPart = true;
    /** Content of the begin part; an error element there makes it an error part. */
    std::string beginContent;
    /** False: begin and end only, the content in the end part. */
    bool withProgress = true;
    /** Binary progress parts sent after the begin part. */
    std::vector<ReplyBlock> blocks;
    /** Further replies sent right after this one under the request's transaction, as a
     *  recorder answers some searches twice (a partial list, then the rest); their own
     *  follow-ups are not sent. */
    std::vector<Reply> followUps;
};

class ReplyTable {
public:
    using Computed = std::function<Reply(const WQMBMessage& request)>;

    /** Reads every "*.xml" file of the folder; the number read. */
    int loadFolder(const std::string& folder);
    void set(const std::string& messageName, const Reply& reply);
    void setComputed(const std::string& messageName, Computed compute);
    /** The reply to a request: computed, from the table, or for a message the table does not
     *  know UnknownMessageReply. Shared, not copied: a table reply may be large and is
     *  answered many times. */
    std::shared_ptr<const Reply> replyTo(const WQMBMessage& request) const;
    bool has(const std::string& messageName) const;
    /** The names a client may send (every request of the client's kernel): one that nothing
     *  here answers is refused as a recorder refuses what it does not provide (RefusalReply),
     *  not answered "unknown message". */
    void setKnownNames(std::set<std::string> names);
    /** The table reply of that name (not a computed one); null when there is none. */
    std::shared_ptr<const Reply> find(const std::string& messageName) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const Reply>> m_replies;
    std::map<std::string, Computed> m_computed;
    std::set<std::string> m_known;
};

/** How a recorder answers a request it knows but does not serve: an auto-find of a camera family
 *  finds none and its cancellation is done; an image, a test or an install of a camera it
 *  cannot reach fails with "WQ_EC_DEVICEUNREACHABLE"; anything else is refused with
 *  "WQ_EC_SERVICENOTAVALIABLE". */
std::shared_ptr<const Reply> RefusalReply(const std::string& messageName);

/** What a recorder answers to a message it does not know: a failure with a `wq:error` of type
 *  "message" in its begin and end parts. */
std::shared_ptr<const Reply> UnknownMessageReply(const std::string& messageName);

/** The reply body: the XML declaration and a `wq:msgbody` in the maker's namespace holding the
 *  header element `wq:mb` and the content. */
std::string ComposeBody(const std::string& messageName, const char* messageType, const std::string& result,
                        const std::string& content);
/** The same body written over `out`, whose capacity is kept (a sender of many replies then
 *  allocates once). */
void ComposeBodyInto(std::string& out, const std::string& messageName, const char* messageType,
                     const std::string& result, const std::string& content);

/** The value of attribute `name` of the first element whose local name is `element`; empty
 *  when missing. Enough for the few request bodies the simulator reads. */
std::string AttributeOf(const std::string& xml, const std::string& element, const std::string& name);

} // namespace wq::sim
