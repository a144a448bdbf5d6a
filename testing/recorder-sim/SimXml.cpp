/*
 * Finds elements by local name in an XML text by scanning the string, without building a tree.
 * ElementsOf walks from one '<' to the next, has ReadAttributes take the start tag apart, and
 * looks for the matching end tag with FindEndTag, counting nested elements of the same qualified
 * name. Attribute values pass through UnescapeXml, while inner and whole stay as written, so a
 * caller can search them again. No state is kept between calls, and text that breaks off ends the
 * search with what was found so far.
 */
#include "testing/recorder-sim/SimXml.h"

#include <cctype>
#include <cstdint>

namespace wq::sim {

namespace {

// Writes one code point as one to four UTF-8 bytes; a code of 0x110000 or more adds nothing. For
// example 0xE9 lies below 0x800 and gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string LocalName(const std::string& qualified)
{
    // "wq:video" gives "video"; a name without a prefix comes back whole. The prefix itself is not
    // compared with anything, so elements of different prefixes count as the same name.
    const size_t colon = qualified.find(':');
    return colon == std::string::npos ? qualified : qualified.substr(colon + 1);
}

/** Reads the attributes between `from` and the end of the start tag; returns the position of
 *  '>' (npos when the tag never ends) and whether the tag closes itself. */
size_t ReadAttributes(const std::string& xml, size_t from, std::map<std::string, std::string>& out, bool& selfClosing)
{
    size_t i = from;
    selfClosing = false;
    while (i < xml.size()) {
        // Each turn of the loop takes one attribute, a '/' or the closing '>'. Every index is
        // checked against the size before it is used, as the text may end anywhere.
        while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i])))
            ++i;
        if (i >= xml.size())
            return std::string::npos;
        if (xml[i] == '>')
            return i;
        if (xml[i] == '/') {
            selfClosing = true;
            ++i;
            continue;
        }
        // The name also stops at '>' and '/', so that an attribute without a value cannot swallow
        // the end of the tag.
        const size_t nameStart = i;
        while (i < xml.size() && xml[i] != '=' && xml[i] != '>' && xml[i] != '/' &&
               !std::isspace(static_cast<unsigned char>(xml[i])))
            ++i;
        const std::string name = xml.substr(nameStart, i - nameStart);
        while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i])))
            ++i;
        // A name without '=' is dropped and the scan goes on from where it stopped, which is
        // always past at least one character.
        if (i >= xml.size() || xml[i] != '=')
            continue;
        ++i;
        while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i])))
            ++i;
        if (i >= xml.size() || (xml[i] != '\'' && xml[i] != '"'))
            return std::string::npos;
        // The value ends at the same kind of quote that opened it, so a '>' , a '/' or the other
        // quote inside it is plain text. In a='x>y' the tag does not end at the '>'.
        const size_t end = xml.find(xml[i], i + 1);
        if (end == std::string::npos)
            return std::string::npos;
        out[name] = UnescapeXml(xml.substr(i + 1, end - i - 1));
        i = end + 1;
    }
    return std::string::npos;
}

/** The next end tag of that name at or after `from` ("</name>" with blanks allowed before '>');
 *  npos when none. `after` gets the position after it. */
size_t FindEndTag(const std::string& xml, const std::string& qualified, size_t from, size_t& after)
{
    // The head alone would also match longer names: "</wq:video" is found in "</wq:video_extra>".
    // Only a '>' right after the name, or after blanks, makes it a hit; otherwise the search moves
    // on by one character.
    const std::string head = "</" + qualified;
    for (size_t at = xml.find(head, from); at != std::string::npos; at = xml.find(head, at + 1)) {
        size_t i = at + head.size();
        while (i < xml.size() && std::isspace(static_cast<unsigned char>(xml[i])))
            ++i;
        if (i < xml.size() && xml[i] == '>') {
            after = i + 1;
            return at;
        }
    }
    return std::string::npos;
}

} // namespace

std::string UnescapeXml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        // The distance limit of 10 keeps a lone '&' from pairing with a far ';'. The longest
        // reference needed, "&#x10FFFF;", has its ';' at distance 9. A '&' that starts no
        // reference is copied as it is.
        const size_t end = text.find(';', i);
        if (end == std::string::npos || end - i > 10) {
            out += text[i];
            continue;
        }
        const std::string entity = text.substr(i + 1, end - i - 1);
        static const std::map<std::string, char> named = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};
        if (auto it = named.find(entity); it != named.end()) {
            out += it->second;
        } else if (entity.size() > 1 && entity[0] == '#') {
            // "&#65;" is read from index 1 in base 10, "&#x41;" from index 2 in base 16; both give
            // 65, the letter A.
            const bool hex = entity[1] == 'x' || entity[1] == 'X';
            uint32_t code = 0;
            for (size_t k = hex ? 2 : 1; k < entity.size(); ++k) {
                const int digit = std::isdigit(static_cast<unsigned char>(entity[k])) ? entity[k] - '0'
                                  : hex && std::isxdigit(static_cast<unsigned char>(entity[k]))
                                      ? std::tolower(static_cast<unsigned char>(entity[k])) - 'a' + 10
                                      : -1;
                // Leaving the loop once code is above 0x10FFFF keeps the next multiplication
                // within 32 bits. The digits read before a bad one still count; a value out of
                // range is dropped by AppendUtf8.
                if (digit < 0 || code > 0x10FFFF)
                    break;
                code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
            }
            AppendUtf8(out, code);
        } else {
            // An unknown entity such as "&foo;" is copied whole, with its '&' and ';'.
            out += text.substr(i, end - i + 1);
        }
        i = end;
    }
    return out;
}

std::vector<SimElement> ElementsOf(const std::string& xml, const std::string& name)
{
    std::vector<SimElement> found;
    size_t pos = 0;
    while ((pos = xml.find('<', pos)) != std::string::npos) {
        const size_t nameStart = pos + 1;
        size_t nameEnd = nameStart;
        while (nameEnd < xml.size() && !std::isspace(static_cast<unsigned char>(xml[nameEnd])) && xml[nameEnd] != '>' &&
               xml[nameEnd] != '/')
            ++nameEnd;
        const std::string qualified = xml.substr(nameStart, nameEnd - nameStart);
        // End tags, declarations and elements of other names are skipped by one character only, so
        // that the elements inside them are still visited.
        if (qualified.empty() || qualified[0] == '/' || qualified[0] == '?' || qualified[0] == '!' ||
            LocalName(qualified) != name) {
            pos = nameStart;
            continue;
        }
        SimElement element;
        bool selfClosing = false;
        const size_t close = ReadAttributes(xml, nameEnd, element.attributes, selfClosing);
        if (close == std::string::npos)
            break;
        size_t after = close + 1;
        if (!selfClosing) {
            // The matching end tag, counting elements of the same name nested inside.
            const std::string open = "<" + qualified;
            // depth is the number of start tags still waiting for their end tag. For
            // <a><a></a></a> it goes 1, 2, 1, 0, and the inner XML runs up to the second </a>.
            int depth = 1;
            size_t scan = after;
            size_t endAt = std::string::npos;
            size_t endAfter = std::string::npos;
            while (depth > 0) {
                size_t afterEnd = 0;
                const size_t nextEnd = FindEndTag(xml, qualified, scan, afterEnd);
                if (nextEnd == std::string::npos)
                    break;
                size_t nextOpen = xml.find(open, scan);
                // The start-tag text is a prefix of longer names as well ("<wq:video" in
                // "<wq:video_extra"), so the character after it must end the name.
                while (nextOpen != std::string::npos && nextOpen < nextEnd) {
                    const char c = nextOpen + open.size() < xml.size() ? xml[nextOpen + open.size()] : '\0';
                    if (c == '>' || c == '/' || std::isspace(static_cast<unsigned char>(c)))
                        break;
                    nextOpen = xml.find(open, nextOpen + 1);
                }
                if (nextOpen != std::string::npos && nextOpen < nextEnd) {
                    const size_t gt = xml.find('>', nextOpen);
                    if (gt == std::string::npos)
                        break;
                    if (xml[gt - 1] != '/')
                        ++depth; // an empty element of the name has no end tag to count
                    scan = gt + 1;
                } else if (--depth == 0) {
                    endAt = nextEnd;
                    endAfter = afterEnd;
                } else {
                    scan = afterEnd;
                }
            }
            // Without its end tag the element has no known extent: it is not reported, and the
            // search ends here.
            if (endAt == std::string::npos)
                break;
            element.inner = xml.substr(after, endAt - after);
            after = endAfter;
        }
        element.whole = xml.substr(pos, after - pos);
        found.push_back(std::move(element));
        // The scan resumes inside the element just found, not behind it, which is how nested
        // elements of the same name get into the result as well.
        pos = nameStart;
    }
    return found;
}

SimElement FirstOf(const std::string& xml, const std::string& name, bool* found)
{
    // All matches are collected before the first is taken, so one call costs as much as
    // ElementsOf. Callers who must tell a missing element from an empty one need found.
    std::vector<SimElement> all = ElementsOf(xml, name);
    if (found != nullptr)
        *found = !all.empty();
    return all.empty() ? SimElement() : std::move(all.front());
}

} // namespace wq::sim
