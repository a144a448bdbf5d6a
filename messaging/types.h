#pragma once

// Names and codes of the message-broker protocol that both ends of a connection share: the
// transaction identifier, the dotted message name and the one-byte codes of the header.

#include "messaging/messaging_api.h"
#include <cstdint>
#include <string>

namespace wq {

/** A transaction identifier: the 36-character text of a UUID; the nil UUID means "none". */
class WQ_MESSAGING_API WQMBTransactionID {
public:
    static constexpr size_t kLength = 36;
    static constexpr char kNil[] = "00000000-0000-0000-0000-000000000000";

    WQMBTransactionID() : m_text(kNil) {}
    explicit WQMBTransactionID(std::string text) : m_text(std::move(text)) {}

    /** A new time-based identifier; empty text when the generator's lock cannot be taken. */
    static WQMBTransactionID Generate();

    const std::string& text() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }
    bool isNil() const { return m_text == kNil; }

    friend bool operator==(const WQMBTransactionID&, const WQMBTransactionID&) = default;

private:
    std::string m_text;
};

/**
 * A message name "<Category>.<Target>.<Subject>.<Command>[.<Extra>]" kept whole and split at its
 * dots. Empty parts are dropped; parts after the fifth are ignored but stay in the whole text.
 */
class WQ_MESSAGING_API WQMBMessageID {
public:
    WQMBMessageID() = default;
    /** Throws InvalidArgumentException for an empty text and InitialException when the first,
     *  second or fourth part is missing. The category is not checked here (see isValid). */
    explicit WQMBMessageID(const std::string& text);

    /** The four first parts are present and the category is one of the five kinds. */
    bool isValid() const;

    const std::string& category() const { return m_category; }
    const std::string& target() const { return m_target; }
    const std::string& subject() const { return m_subject; }
    const std::string& command() const { return m_command; }
    const std::string& extra() const { return m_extra; }
    const std::string& text() const { return m_text; }

    friend bool operator==(const WQMBMessageID&, const WQMBMessageID&) = default;

private:
    std::string m_category;
    std::string m_target;
    std::string m_subject;
    std::string m_command;
    std::string m_extra;
    std::string m_text;
};

/** Header byte 5. */
enum WQMBMsgType : uint8_t {
    kMsgRequest = 0xA1,
    kMsgReply = 0xA2,
    kMsgNotification = 0xA3,
};

/** Place of a message in its transaction (header byte 6). */
enum WQMBMsgState : uint8_t {
    kStateAtomic = 'A',
    kStateBegin = 'B',
    kStateProgress = 'P',
    kStateEnd = 'E',
    kStateNone = '?',
};

/** Kind of party that sends or is addressed (header bytes 7 and 8). */
enum WQMBPartyType : uint8_t {
    kPartySubscriber = 0xA0,
    kPartyWorkstation = 'A',
    kPartyMirrorServer = 'B',
    kPartyDsServer = 'C',
    kPartySdk = 'D',
    kPartyRecorder = 'E',
    kPartyInternal = 0xA1,
};

/** Kind of payload (header byte 49). */
enum WQMBBodyType : uint8_t {
    kBodyXml = 1,
    kBodyJpeg = 2,
    kBodyMf = 3,
    kBodyAvaf = 4,
    kBodyCipher = 5,
    kBodyBmp = 6,
    kBodyH264 = 7,
    kBodyMpeg4 = 8,
    kBodyProtobuf = 9,
};

/** Dump texts of the codes; "NONE" for values outside their table. */
WQ_MESSAGING_API const char* MsgTypeText(uint8_t type);
WQ_MESSAGING_API const char* MsgStateText(uint8_t state);
WQ_MESSAGING_API const char* PartyTypeText(uint8_t party);
WQ_MESSAGING_API const char* BodyTypeText(uint8_t body);

} // namespace wq
