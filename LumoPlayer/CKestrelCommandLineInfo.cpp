#include "LumoPlayer/CKestrelCommandLineInfo.h"

#include "Pelion/pattern/model/PatternText.h"

#include <charconv>
#include <string>
#include <string_view>

namespace lumo {

namespace {

/** The text as UTF-8, and where its number starts: after leading blanks and tabs. */
struct Digits {
    explicit Digits(const std::u16string& text) : bytes(wq::pattern::ToUtf8(text)), at(bytes.data()), end(at + bytes.size())
    {
        while (at < end && (*at == ' ' || *at == '\t'))
            ++at;
    }
    std::string bytes;
    const char* at;
    const char* end;
};

} // namespace

int DecimalOf(const std::u16string& text)
{
    const Digits digits(text);
    int value = 0;
    std::from_chars(digits.at, digits.end, value); // stops at the first character that is not part of it
    return value;
}

double NumberOf(const std::u16string& text)
{
    const Digits digits(text);
    const char* at = digits.at < digits.end && *digits.at == '+' ? digits.at + 1 : digits.at;
    double value = 0;
    std::from_chars(at, digits.end, value);
    return value;
}

} // namespace lumo

namespace {

using Info = CKestrelCommandLineInfo;

/** What a matched word does with its value (the text after the prefix). */
using Effect = void (*)(Info&, const std::u16string&);

struct Word {
    const char16_t* text;
    bool whole; //< whole word without case; else a prefix with case
    Effect effect;
};

const Word kWords[] = {
    {u"debug", true, [](Info& i, const std::u16string&) { i.m_bDebug = true; }},
    {u"monitor:", false, [](Info& i, const std::u16string& v) { i.m_nMonitor = lumo::DecimalOf(v); }},
    {u"mailslot:", false, [](Info& i, const std::u16string& v) { i.m_strMailslot = CString(v.c_str()); }},
    {u"streaming", false, [](Info& i, const std::u16string&) { i.m_bStreaming = true; }},
    {u"seek:", false,
     [](Info& i, const std::u16string& v) {
         i.m_bLive = false;
         i.m_dSeekTime = lumo::NumberOf(v);
     }},
    {u"backward", true, [](Info& i, const std::u16string&) { i.m_bForward = false; }},
    {u"topmost", true, [](Info& i, const std::u16string&) { i.m_bTopMost = true; }},
    {u"speed:", false, [](Info& i, const std::u16string& v) { i.m_dSpeed = lumo::NumberOf(v); }},
    {u"viewmode:", false, [](Info& i, const std::u16string& v) { i.m_bFullView = wq::pattern::EqualsNoCase(v, u"full"); }},
    {u"default_ptz_mode:", false,
     [](Info& i, const std::u16string& v) { i.m_bDefaultPtzMode = wq::pattern::EqualsNoCase(v, u"Y"); }},
    {u"duration:", false, [](Info& i, const std::u16string& v) { i.m_dDuration = lumo::NumberOf(v); }},
    {u"ip:", false, [](Info& i, const std::u16string& v) { i.m_strIp = CString(v.c_str()); }},
    {u"port:", false, [](Info& i, const std::u16string& v) { i.m_nPort = lumo::DecimalOf(v); }},
    {u"channel:", false, [](Info& i, const std::u16string& v) { i.m_strChannel = CString(v.c_str()); }},
    {u"username:", false, [](Info& i, const std::u16string& v) { i.m_strUserName = CString(v.c_str()); }},
    {u"file:", false,
     [](Info& i, const std::u16string& v) {
         i.m_bStreaming = false;
         i.m_strFile = CString(v.c_str());
     }},
};

} // namespace

void CKestrelCommandLineInfo::ParseParam(const WCHAR* param, BOOL, BOOL)
{
    const std::u16string word = param ? param : u"";
    for (const Word& w : kWords) {
        const std::u16string_view text = w.text;
        if (w.whole ? wq::pattern::EqualsNoCase(word, text) : word.starts_with(text)) {
            w.effect(*this, word.substr(w.whole ? word.size() : text.size()));
            return;
        }
    }
}
