#pragma once

// The two control messages that network-pattern datagrams carry: a pattern control (layout,
// pattern, tour, single tile, focus move, speed, hint for one monitor of one workstation) and a
// viewer control (one tile of that monitor: connect, focus, playback, presets, PTZ...).
// Elements are recognised by their qualified paths, so a document must use the prefix "wq".
//
// Parsing never throws: a body that is not well-formed XML gives a message whose valid() is
// false, with no commands. Composed texts escape every attribute value.
//
// Thread safety: a message is built on one thread and then only read; it may be shared.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wq {

/** One command element: its local name and its attributes with a non-empty value. */
class WQNPControl {
public:
    explicit WQNPControl(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    const std::map<std::string, std::string>& attributes() const { return m_attributes; }
    /** The value, or an empty text when the command has no such attribute. */
    std::string attribute(const std::string& key) const;
    /** Keeps the attribute when its value is not empty. */
    void setAttribute(const std::string& key, const std::string& value);
    /** "<wq:name a='1' b='2' />": attributes in name order, each followed by a blank; values
     *  escaped. */
    std::string toText() const;

private:
    std::string m_name;
    std::map<std::string, std::string> m_attributes;
};

using WQNPControlPtr = std::shared_ptr<WQNPControl>;

/** The whole XML text of a message. */
class ControlMessage {
public:
    const std::string& xml() const { return m_xml; }

protected:
    std::string m_xml;
};

class PatternControlMessage : public ControlMessage {
public:
    PatternControlMessage() = default;
    /** Keeps `text` and reads it as a pattern control. */
    explicit PatternControlMessage(const std::string& text);
    virtual ~PatternControlMessage() = default;

    /** False when the text was not well-formed XML (its commands are then empty). */
    bool valid() const { return m_valid; }
    const std::string& ip() const { return m_ip; }
    int monitor() const { return m_monitor; }
    const std::vector<WQNPControlPtr>& commands() const { return m_commands; }

protected:
    struct Reader;
    void parse(const std::string& text, const char* controlPath, const char* const* commands);

    bool m_valid = true;
    std::string m_ip;
    int m_monitor = -1;
    int m_viewer = -1;
    std::vector<WQNPControlPtr> m_commands;
};

class ViewerControlMessage : public PatternControlMessage {
public:
    /** Keeps `text` and reads it as a viewer control. */
    explicit ViewerControlMessage(const std::string& text);
    /** Composes a message with one command for tile `viewer` of monitor `monitor` of the
     *  workstation `ip`; ip, monitor and viewer are also set as read back. */
    ViewerControlMessage(const std::string& ip, int monitor, int viewer, WQNPControlPtr command);

    int viewer() const { return m_viewer; }
};

using PatternControlMessagePtr = std::shared_ptr<PatternControlMessage>;
using ViewerControlMessagePtr = std::shared_ptr<ViewerControlMessage>;

} // namespace wq
