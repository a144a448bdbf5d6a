/*
 * Holds the map view's decisions as functions that keep no state: which elements are items, which
 * image attribute fits a state, how zoom and scroll positions are worked out, and how frame pages,
 * link targets and drag texts are built. The view passes in its current sizes and positions and
 * applies the answers itself. An empty optional means that the input asks for no scrolling. Apart
 * from the link target, which tries to open the map's file, the results depend on the arguments
 * alone.
 */
#include "Pelion/map/MapRules.h"

#include "TarselCommon/mailslot/XmlText.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/MfcTypes.h"
#include "platform/mfc/ScrollBars.h"
#include "xutil/wq_namespace.h"
#include "xutil/wq_unicode.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace pelion::map {

namespace {

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

} // namespace

// Compares without regard to the case of ASCII letters. The lengths are compared first because the
// three-iterator form of std::equal would otherwise read past the shorter text; this also keeps
// "channel" from matching "channel-di".
bool IsType(const std::u16string& type, const char16_t* kind)
{
    const std::u16string_view want(kind);
    return type.size() == want.size() &&
           std::equal(type.begin(), type.end(), want.begin(), [](char16_t a, char16_t b) { return Lower(a) == Lower(b); });
}

bool IsMapItemType(const std::u16string& type)
{
    return IsType(type, u"channel") || IsType(type, u"channel-di") || IsType(type, u"channel-do");
}

// Returns the name of the attribute that holds the image path, not the path itself. State 0 and
// unknown states take the normal image; an element without the named attribute keeps the image it
// has.
const char16_t* ChannelImageAttribute(int state)
{
    switch (state) {
    case 1: return u"src-r";
    case 2: return u"src-vl";
    case 3: return u"src-a";
    case 4: return u"src-ar";
    case 5: return u"src-avl";
    default: return u"src-n";
    }
}

// Disabled outranks alarm, and alarm outranks the plain active state. An output ignores the alarm
// flag, so an active output in alarm still gets "src-do-active".
const char16_t* IoImageAttribute(bool input, bool enabled, bool active, bool alarm)
{
    if (input) {
        if (!enabled)
            return u"src-di-disabled";
        if (alarm)
            return active ? u"src-di-active-alarm" : u"src-di-inactive-alarm";
        return active ? u"src-di-active" : u"src-di-inactive";
    }
    if (!enabled)
        return u"src-do-disabled";
    return active ? u"src-do-active" : u"src-do-inactive";
}

int ClampZoom(int zoom)
{
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

// Takes the smaller of the two ratios so that the whole map fits. A client area of 800 by 600 and
// a map of 1600 by 1000 give 0.5 and 0.6, hence 50 percent.
int FitZoom(int clientWidth, int clientHeight, int contentWidth, int contentHeight)
{
    // A direction without content sets no limit; without content at all the zoom is the least.
    const double byHeight = contentHeight != 0 ? double(clientHeight) / contentHeight : HUGE_VAL;
    const double byWidth = contentWidth != 0 ? double(clientWidth) / contentWidth : HUGE_VAL;
    // Must come before the comparison: with both ratios infinite the result would end at the
    // largest zoom instead of the least.
    if (contentHeight == 0 && contentWidth == 0)
        return kMinZoom;
    const double ratio = std::fabs(byHeight) < std::fabs(byWidth) ? byHeight : byWidth;
    // The inner clamp keeps the value within int, since converting a larger double is undefined.
    // The cast drops the fraction, so 56.7 becomes 56 and the map does not outgrow the window by
    // rounding.
    return ClampZoom(static_cast<int>(std::clamp(ratio * 100.0, -1e6, 1e6)));
}

// The fraction is dropped: 333 at 50 percent gives 166.
int Scaled(int extent, int zoom)
{
    const float factor = float(zoom) * 0.01f;
    return static_cast<int>(float(extent) * factor);
}

BarPlan PlanBar(int client, int scaled, int position)
{
    BarPlan plan;
    // A map exactly as large as the client area needs no bar. Without one, the other fields keep
    // their defaults.
    plan.shown = client < scaled;
    if (plan.shown) {
        plan.range = scaled;
        plan.page = client;
        plan.position = position;
    }
    return plan;
}

// The thumb position counts only for the two thumb codes. Horizontal bars can use this too,
// because Windows gives their codes the same values.
std::optional<int> ScrollTarget(unsigned code, int position, int thumb, int end)
{
    // No clamping: the bar and the page keep themselves within their range.
    switch (code) {
    case SB_LINEUP: return position - 1;
    case SB_LINEDOWN: return position + 1;
    case SB_PAGEUP: return position - 10;
    case SB_PAGEDOWN: return position + 10;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumb;
    case SB_TOP: return 0;
    case SB_BOTTOM: return end;
    default: return std::nullopt;
    }
}

// Division truncates toward zero: -240 gives -2, and a delta smaller than 120 either way gives 0.
int WheelNotches(int delta)
{
    return delta / 120;
}

std::optional<int> KeyScrollTarget(unsigned virtualKey, bool vertical, int position, int extent)
{
    std::optional<int> target;
    if (vertical) {
        switch (virtualKey) {
        case VK_PRIOR: target = position - 20; break;
        case VK_NEXT: target = position + 20; break;
        case VK_UP: target = position - 5; break;
        case VK_DOWN: target = position + 5; break;
        case VK_HOME: target = 0; break;
        case VK_END: target = extent; break;
        default: break;
        }
    } else {
        switch (virtualKey) {
        case VK_LEFT: target = position - 5; break;
        case VK_RIGHT: target = position + 5; break;
        default: break;
        }
    }
    // The upper bound is raised to at least 0 because std::clamp needs ordered bounds. Page Up at
    // position 10 aims at -10 and lands on 0.
    if (target)
        target = std::clamp(*target, 0, std::max(extent, 0));
    return target;
}

// Names repeat after kFramePageNames pages, so the number of files stays bounded and an old page's
// file name is used again.
std::u16string FramePagePath(const std::u16string& folder, uint64_t pageNumber)
{
    std::u16string path = folder;
    if (!path.empty() && path.back() != u'/')
        path += u'/';
    return path + u"temp" + wq::Utf8ToUtf16(std::to_string(pageNumber % kFramePageNames)) + u".htm";
}

std::string FramePageText(const std::u16string& url, int width, int height)
{
    std::string escaped;
    // Escaping byte by byte is sound in UTF-8, where the bytes of a multibyte character never
    // equal these ASCII marks. A raw quote would end the src attribute early.
    for (const char c : wq::Utf16ToUtf8(url)) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '"': escaped += "&quot;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c; break;
        }
    }
    return "<html><body><iframe src=\"" + escaped + "\" FRAMEBORDER=\"0\" SCROLLING=\"NO\" width = \"" +
           std::to_string(width) + "\" height = \"" + std::to_string(height) + "\"></iframe></body></html>";
}

std::u16string MapLinkTarget(const std::u16string& href, const std::u16string& mapUrl)
{
    if (href.rfind(u"http", 0) == 0)
        return href;
    const std::string path = wq::Utf16ToUtf8(mapUrl);
    // Opening the file tells a local map from one that is not; in the latter case the link is
    // returned as written.
    if (path.empty() || !std::ifstream(path, std::ios::binary).is_open())
        return href;
    const size_t slash = mapUrl.find_last_of(u'/');
    // The link is taken relative to the map's folder: "b.htm" in "maps/a.htm" gives "maps/b.htm".
    // A map path without a slash uses the current folder.
    const std::u16string folder = slash == std::u16string::npos ? std::u16string(u".") : mapUrl.substr(0, slash);
    return folder + u"/" + href;
}

std::u16string MapLinkDragText(const std::u16string& target)
{
    // The target is escaped because it stands inside a quoted XML attribute, where a raw ampersand
    // or apostrophe would break the message.
    return u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='" + wq::Utf8ToUtf16(wq::kMessageNamespaceUri) +
           u"'><wq:map url='" + wq::EscapeXml(target) + u"'/></wq:msgbody>";
}

std::u16string AddressForLog(const std::u16string& url)
{
    const size_t scheme = url.find(u"://");
    if (scheme == std::u16string::npos)
        return url;
    const size_t host = scheme + 3;
    // The search for a user part stops at the first slash, question mark or hash, so an at sign in
    // the path or query is not mistaken for one. Without such a mark, npos is reduced to the
    // text's length.
    const size_t authorityEnd = std::min(url.find_first_of(u"/?#", host), url.size());
    const size_t at = url.rfind(u'@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    if (at == std::u16string::npos || at < host)
        return url;
    // Removes the user part together with its at sign. With a four-letter scheme the host part
    // starts at 7; an at sign at 10 drops characters 7 to 10.
    return url.substr(0, host) + url.substr(at + 1);
}

} // namespace pelion::map
