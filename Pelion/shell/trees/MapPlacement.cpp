/*
 * Reads a map page into UTF-16 text and scans such text once for a tag that places a given
 * channel. PagePlacesChannel walks from one '<' to the next; for each opening tag Attributes
 * collects the name and value pairs and moves the shared position `at` forward, so no part of a
 * tag is scanned twice. ReadMapPage returns empty text on failure, which the scan treats as a page
 * that places nothing.
 */
#include "Pelion/shell/trees/MapPlacement.h"

#include "xutil/wq_unicode.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace pelion::shell {

namespace {

// Folds only A to Z; any other letter has to match exactly.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

/** The attributes of the tag whose name starts at `at`; `at` ends after the tag. One pass over
 *  the text for the whole page. */
std::map<std::u16string, std::u16string> Attributes(std::u16string_view html, size_t& at)
{
    std::map<std::u16string, std::u16string> attributes;
    while (at < html.size() && !IsSpace(html[at]) && html[at] != u'>')
        ++at; // the tag name
    // Stops on the closing '>' without consuming it, since the caller's search for the next '<'
    // passes over it. A tag cut off by the end of the text still yields the attributes read so
    // far.
    while (at < html.size() && html[at] != u'>') {
        while (at < html.size() && (IsSpace(html[at]) || html[at] == u'/'))
            ++at;
        const size_t nameStart = at;
        while (at < html.size() && !IsSpace(html[at]) && html[at] != u'=' && html[at] != u'>' && html[at] != u'/')
            ++at;
        std::u16string name;
        for (size_t i = nameStart; i < at; ++i)
            name += Lower(html[i]);
        while (at < html.size() && IsSpace(html[at]))
            ++at;
        std::u16string value;
        if (at < html.size() && html[at] == u'=') {
            ++at;
            while (at < html.size() && IsSpace(html[at]))
                ++at;
            if (at < html.size() && (html[at] == u'"' || html[at] == u'\'')) {
                const char16_t quote = html[at++];
                // A quoted value may hold spaces and '>'. Without its closing quote it takes the
                // rest of the text, which also ends the scan of the page.
                const size_t end = html.find(quote, at);
                const size_t stop = end == std::u16string_view::npos ? html.size() : end;
                value = std::u16string(html.substr(at, stop - at));
                at = stop == html.size() ? stop : stop + 1;
            } else {
                // Here a slash belongs to the value: type=a/b gives "a/b".
                const size_t start = at;
                while (at < html.size() && !IsSpace(html[at]) && html[at] != u'>')
                    ++at;
                value = std::u16string(html.substr(start, at - start));
            }
        }
        // emplace keeps the first of two attributes with the same name.
        if (!name.empty())
            attributes.emplace(std::move(name), std::move(value));
        else if (at < html.size() && html[at] != u'>')
            ++at;
    }
    return attributes;
}

} // namespace

bool PagePlacesChannel(std::u16string_view html, std::u16string_view address, std::u16string_view channelId)
{
    // An empty argument would otherwise equal an attribute that is present but empty.
    if (address.empty() || channelId.empty())
        return false;
    size_t at = 0;
    while ((at = html.find(u'<', at)) != std::u16string_view::npos) {
        ++at;
        if (at < html.size() && (html[at] == u'/' || html[at] == u'!'))
            continue;
        const auto attributes = Attributes(html, at);
        const auto type = attributes.find(u"type");
        const auto recorder = attributes.find(u"nvr-ip");
        const auto channel = attributes.find(u"channel-id");
        if (type != attributes.end() && !type->second.empty() && recorder != attributes.end() &&
            recorder->second == address && channel != attributes.end() && EqualNoCase(channel->second, channelId))
            return true;
    }
    return false;
}

std::u16string ReadMapPage(const std::u16string& path)
{
    std::error_code error;
    const std::filesystem::path file(wq::Utf16ToUtf8(path));
    // On failure file_size returns the largest value of its type, so the size test rejects that
    // case as well.
    if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) > kMaxMapPageBytes || error)
        return {};
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) {
        std::u16string text((bytes.size() - 2) / 2, u'\0');
        // Low byte first: 41 00 becomes 0x0041. The uint8_t casts keep bytes from 0x80 up from
        // being sign-extended, and an odd last byte is dropped.
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = char16_t(uint8_t(bytes[2 + 2 * i]) | (uint8_t(bytes[3 + 2 * i]) << 8));
        return text;
    }
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    return wq::Utf8ToUtf16(bytes);
}

} // namespace pelion::shell
