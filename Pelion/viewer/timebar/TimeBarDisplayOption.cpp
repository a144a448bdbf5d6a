/*
 * Keeps one process-wide record of range colours and visibility, converts it to and from XML, and
 * tells registered windows about changes. A static table indexed by kind supplies element names,
 * label keys and default colours, so the writer and the reader agree on names. Resetting the
 * record or loading XML changes only the record; windows hear of it through a separate
 * NotifyWindows call.
 */
#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "platform/win/WinMessages.h"
#include "xutil/wq_unicode.h"

#include <cstdio>

namespace {

struct KindRow {
    const char16_t* element;
    const char16_t* label;
    uint8_t r, g, b;
};

// Row order must follow the Kind enumeration, because lookups index the table directly without a
// range check. Renaming an element makes FromXml pass over entries stored under the former name.
constexpr KindRow kKinds[TimeBarDisplayOption::kKindCount] = {
    {u"manual", u"@#manual recording@@1-206-090219", 128, 255, 128},
    {u"schedule", u"@#recording@@1-206-090219", 0, 128, 255},
    {u"normal", u"@#prebuffer@@1-206-090219", 128, 128, 255},
    {u"alarm", u"@#alarm recording@@1-206-090219", 255, 255, 128},
    {u"no_video", u"@#no video@@1-206-090219", 30, 30, 30},
    {u"motion", u"@#motion activity@@1-206-090219", 255, 68, 168},
    {u"alarm_idx", u"@#alarm index@@1-206-090219", 206, 0, 0},
};

// Folds only the letters A to Z, so "Alarm_IDX" matches "alarm_idx", while characters outside
// ASCII must be identical.
bool EqualNoCase(const std::u16string& a, const char16_t* b)
{
    const std::u16string_view other(b);
    if (a.size() != other.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(a[i]) != lower(other[i]))
            return false;
    }
    return true;
}

// The leading decimal integer of the text (0 when none), reduced to its low byte.
uint8_t LowByte(const std::u16string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + uint32_t(text[i] - u'0'); // wraps: only the low byte is kept
    // The text "300" gives 300 - 256 = 44 and "-1" wraps to 255: out-of-range input is reduced,
    // not clamped.
    return uint8_t(negative ? 0u - value : value);
}

} // namespace

TimeBarDisplayOption& TimeBarDisplayOption::Instance()
{
    static TimeBarDisplayOption option;
    return option;
}

UINT TimeBarDisplayOption::ChangeMessage()
{
    static const UINT id = RegisterWindowMessageW(u"TIMEBAR_DISPLAY_OPTION_CHANGE");
    return id;
}

const char16_t* TimeBarDisplayOption::ElementName(int kind)
{
    return kKinds[kind].element;
}

const char16_t* TimeBarDisplayOption::LabelKey(int kind)
{
    return kKinds[kind].label;
}

uint32_t TimeBarDisplayOption::DefaultColour(int kind)
{
    const KindRow& row = kKinds[kind];
    // Red takes the low byte: the manual row 128, 255, 128 becomes 0x0080FF80, and the alarm row
    // 255, 255, 128 becomes 0x0080FFFF.
    return uint32_t(row.r) | uint32_t(row.g) << 8 | uint32_t(row.b) << 16;
}

TimeBarDisplayOption::TimeBarDisplayOption()
{
    ResetToDefaults();
}

void TimeBarDisplayOption::ResetToDefaults()
{
    for (int kind = 0; kind < kKindCount; ++kind) {
        colours[kind] = DefaultColour(kind);
        visible[kind] = true;
    }
}

void TimeBarDisplayOption::AddWindow(HWND window)
{
    if (window && IsWindow(window))
        m_windows[window] = true;
}

void TimeBarDisplayOption::RemoveWindow(HWND window)
{
    m_windows.erase(window);
}

void TimeBarDisplayOption::NotifyWindows()
{
    const UINT message = ChangeMessage();
    // erase returns the following entry, so the iterator is advanced by hand only for live
    // windows. Messages are posted, not sent, so no handler on this thread runs and alters the map
    // during the walk.
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (IsWindow(it->first)) {
            PostMessageW(it->first, message, 0, 0);
            ++it;
        } else {
            it = m_windows.erase(it);
        }
    }
}

std::u16string TimeBarDisplayOption::ToXml() const
{
    std::u16string xml = u"<wq:time_bar_display_option>\n";
    for (int kind = 0; kind < kKindCount; ++kind) {
        // The text starts with a space to part the element name from its first attribute. With
        // three three-digit colours it has 39 characters, well within the buffer.
        char line[96];
        const uint32_t c = colours[kind];
        std::snprintf(line, sizeof line, " visible='%c' r='%d' g='%d' b='%d'/>\n", visible[kind] ? 'Y' : 'N',
                      int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
        xml += u"<" + std::u16string(kKinds[kind].element) + wq::Utf8ToUtf16(line);
    }
    return xml + u"</wq:time_bar_display_option>\n";
}

// Text that fails to parse leaves the record untouched. Kinds without a child element keep their
// present values, and among duplicate children the last one wins.
void TimeBarDisplayOption::FromXml(const std::u16string& text)
{
    wq::CXMLParser parser;
    if (!parser.LoadXML(text.c_str()))
        return;
    CComPtr<IXMLDOMNodeList> nodes = parser.GetXMLNodes(u"wq:time_bar_display_option");
    if (wq::CXMLParser::GetXMLNodeListCount(nodes) != 1)
        return;
    const CComPtr<IXMLDOMNodeList> children = nodes->Item(0)->ChildNodes();
    for (int32_t i = 0; children && i < children->Length(); ++i) {
        const CComPtr<IXMLDOMNode> child = children->Item(i);
        const std::u16string name = child->NodeName();
        for (int kind = 0; kind < kKindCount; ++kind) {
            if (!EqualNoCase(name, kKinds[kind].element))
                continue;
            // Any value other than Y or y hides the kind.
            visible[kind] = EqualNoCase(wq::CXMLParser::GetAttrValue(child, u"visible"), u"Y");
            colours[kind] = uint32_t(LowByte(wq::CXMLParser::GetAttrValue(child, u"r"))) |
                            uint32_t(LowByte(wq::CXMLParser::GetAttrValue(child, u"g"))) << 8 |
                            uint32_t(LowByte(wq::CXMLParser::GetAttrValue(child, u"b"))) << 16;
        }
    }
}
