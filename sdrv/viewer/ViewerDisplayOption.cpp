/*
 * Keeps one record of display settings, converts it to and from XML text, and tells registered
 * windows that it changed. A single mutex guards the record and the window table; both conversions
 * work on a copy, so it is not held while text is built or parsed. Neither setValues() nor
 * fromXml() notifies, so a caller that wants the windows to react calls notifyWindows()
 * afterwards. The posted message carries no data, and a receiver gets the new settings from
 * values().
 */
#include "sdrv/viewer/ViewerDisplayOption.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "platform/win/WinMessages.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace wq {

namespace {
// Widens each char to one UTF-16 unit, which is right for ASCII only; here it receives decimal
// digits.
std::u16string ascii(std::string_view text) { return {text.begin(), text.end()}; }

// Works in one pass over the input, so the ampersand of an inserted entity is not escaped again:
// a&b becomes a&amp;b. The apostrophe matters most, because toXml() puts attribute values in
// single quotes.
std::u16string escapeAttribute(const std::u16string& text)
{
    std::u16string out;
    for (char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'\'': out += u"&apos;"; break;
        case u'"': out += u"&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Changes A to Z only, independent of the locale; other characters pass through.
std::u16string lower(std::u16string text)
{
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return text;
}

// The quotes are part of the result, so callers append it straight after the equals sign.
std::u16string flag(bool on) { return on ? u"'Y'" : u"'N'"; }

std::u16string rgb(COLORREF_ c)
{
    return u"r='" + ascii(std::to_string(RedOf(c))) + u"' g='" + ascii(std::to_string(GreenOf(c))) + u"' b='" +
           ascii(std::to_string(BlueOf(c))) + u"'";
}

// Reads a decimal attribute cut to 8 bits; a missing or unreadable value is 0.
uint8_t component(CComPtr<IXMLDOMNode> node, const char16_t* name)
{
    const std::u16string text = CXMLParser::GetAttrValue(node, name);
    long value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        // The remainder keeps the value below 100000, so a long run of digits cannot overflow a
        // 32-bit long.
        value = (value * 10 + (c - u'0')) % 100000;
    }
    // Keeps the low byte instead of clamping: "300" gives 44. Reading stops at the first
    // non-digit, so "12x" gives 12 and "-5" gives 0.
    return uint8_t(value & 0xFF);
}

COLORREF_ colourOf(CComPtr<IXMLDOMNode> node)
{
    // An element without r, g and b yields black, not the colour held before.
    return MakeRgb(component(node, u"r"), component(node, u"g"), component(node, u"b"));
}

// Only y or Y counts as shown; a missing attribute, "1" or "true" reads as hidden.
bool flagOf(CComPtr<IXMLDOMNode> node) { return lower(CXMLParser::GetAttrValue(node, u"visible")) == u"y"; }
} // namespace

ViewerDisplayOption& ViewerDisplayOption::instance()
{
    static ViewerDisplayOption record;
    return record;
}

DisplayOptionValues ViewerDisplayOption::values() const
{
    std::lock_guard lock(m_lock);
    return m_values;
}

void ViewerDisplayOption::setValues(const DisplayOptionValues& values)
{
    std::lock_guard lock(m_lock);
    m_values = values;
}

std::u16string ViewerDisplayOption::toXml() const
{
    // One copy serves the whole text, so a setValues() on another thread cannot mix old and new
    // fields in it. The element and attribute names below must stay in step with those fromXml()
    // looks for.
    const DisplayOptionValues v = values();
    std::u16string xml = u"<wq:viewer_display_option>\n";
    xml += u"<channel_name visible=" + flag(v.channelNameShown) + u" " + rgb(v.channelNameColour) + u"/>\n";
    xml += u"<time_line visible=" + flag(v.timeLineShown) + u"/>\n";
    xml += u"<sub_channel visible=" + flag(v.subChannelShown) + u"/>\n";
    // The time format is the only free text in the record, hence the only value that needs
    // escaping.
    xml += u"<timestamp visible=" + flag(v.timeStampShown) + u" timeformat='" + escapeAttribute(v.timeFormat) +
           u"'  " + rgb(v.timeStampColour) + u"/>\n";
    xml += u"<keyboard_addr visible=" + flag(v.keyboardAddressShown) + u" " + rgb(v.keyboardAddressColour) + u"/>\n";
    xml += u"<selected_border " + rgb(v.selectedBorderColour) + u"/>\n";
    xml += u"<selected_border_gray " + rgb(v.selectedBorderInactiveColour) + u"/>\n";
    xml += u"<unselected_border " + rgb(v.unselectedBorderColour) + u"/>\n";
    xml += u"<roi_border " + rgb(v.roiBorderColour) + u"/>\n";
    xml += u"<alarm_border visible=" + flag(v.alarmBorderShown) + u" " + rgb(v.alarmBorderColour) + u"/>\n";
    xml += u"<viewer_id_hint " + rgb(v.viewerIdHintColour) + u"/>\n";
    xml += u"<camera_id_hint " + rgb(v.cameraIdHintColour) + u"/>\n";
    xml += u"<monitor_id_hint " + rgb(v.monitorIdHintColour) + u"/>\n";
    xml += u"</wq:viewer_display_option>\n";
    return xml;
}

bool ViewerDisplayOption::fromXml(const char16_t* xml)
{
    if (!xml)
        return false;
    CXMLParser parser;
    if (!parser.LoadXML(xml))
        return false;
    CComPtr<IXMLDOMNodeList> roots = parser.GetXMLNodes(u"wq:viewer_display_option");
    // Exactly one root is accepted. Every refusal returns before setValues(), so rejected text
    // leaves the record as it was.
    if (CXMLParser::GetXMLNodeListCount(roots) != 1)
        return false;
    // Item(0) exists because the count was just checked. The list itself may be null, in which
    // case the loop is skipped, the values are stored unchanged and the result is true.
    CComPtr<IXMLDOMNodeList> children = roots->Item(0)->ChildNodes();
    DisplayOptionValues v = values();
    // Each element names the fields it sets; a field without its element keeps its value.
    for (CComPtr<IXMLDOMNode> child = children ? children->NextNode() : nullptr; child; child = children->NextNode()) {
        // Element names match in any letter case, and unknown ones are ignored. When an element
        // occurs twice, the later one wins.
        const std::u16string name = lower(CXMLParser::GetNodeName(child));
        if (name == u"channel_name") {
            v.channelNameShown = flagOf(child);
            v.channelNameColour = colourOf(child);
        } else if (name == u"time_line") {
            v.timeLineShown = flagOf(child);
        } else if (name == u"sub_channel") {
            v.subChannelShown = flagOf(child);
        } else if (name == u"timestamp") {
            // An element that is present sets all its fields, even from absent attributes: a
            // timestamp element with only visible='Y' also turns the colour black.
            v.timeStampShown = flagOf(child);
            v.timeFormat = CXMLParser::GetAttrValue(child, u"timeformat");
            v.timeStampColour = colourOf(child);
        } else if (name == u"keyboard_addr") {
            v.keyboardAddressShown = flagOf(child);
            v.keyboardAddressColour = colourOf(child);
        } else if (name == u"selected_border") {
            v.selectedBorderColour = colourOf(child);
        } else if (name == u"selected_border_gray") {
            v.selectedBorderInactiveColour = colourOf(child);
        } else if (name == u"unselected_border") {
            v.unselectedBorderColour = colourOf(child);
        } else if (name == u"roi_border") {
            v.roiBorderColour = colourOf(child);
        } else if (name == u"alarm_border") {
            v.alarmBorderShown = flagOf(child);
            v.alarmBorderColour = colourOf(child);
        } else if (name == u"viewer_id_hint") {
            v.viewerIdHintColour = colourOf(child);
        } else if (name == u"camera_id_hint") {
            v.cameraIdHintColour = colourOf(child);
        } else if (name == u"monitor_id_hint") {
            v.monitorIdHintColour = colourOf(child);
        }
    }
    setValues(v);
    return true;
}

void ViewerDisplayOption::registerWindow(HWND window)
{
    if (!window || !IsWindow(window))
        return;
    std::lock_guard lock(m_lock);
    // Keyed by handle value, so a window registered twice has one entry and gets one message per
    // notification.
    m_windows[reinterpret_cast<uintptr_t>(window)] = 1;
}

void ViewerDisplayOption::unregisterWindow(HWND window)
{
    std::lock_guard lock(m_lock);
    m_windows.erase(reinterpret_cast<uintptr_t>(window));
}

void ViewerDisplayOption::notifyWindows()
{
    // The system returns the same id for the same string, so a window recognises the message by
    // registering this exact text. The static does this once per process.
    static const UINT message = RegisterWindowMessageW(u"VIEWER_DISPLAY_OPTION_CHANGED");
    std::vector<HWND> live;
    {
        std::lock_guard lock(m_lock);
        for (auto it = m_windows.begin(); it != m_windows.end();) {
            HWND window = reinterpret_cast<HWND>(it->first);
            if (IsWindow(window)) {
                live.push_back(window);
                ++it;
            } else {
                // Windows destroyed without unregistering are dropped here; erase() returns the
                // next entry, so the walk goes on without a separate increment.
                it = m_windows.erase(it);
            }
        }
    }
    // Posting happens after the lock is released and only queues the message, so the caller does
    // not wait for the windows to handle it. If a window closes in between, its post fails and the
    // others still get theirs.
    for (HWND window : live)
        PostMessageW(window, message, 0, 0);
}

size_t ViewerDisplayOption::registeredWindows() const
{
    std::lock_guard lock(m_lock);
    // May include windows that have closed since the last notifyWindows(), as only that call
    // prunes them.
    return m_windows.size();
}

} // namespace wq
