#include "Daskel/CDaskelCommandLine.h"

#include "Pelion/pattern/model/PatternText.h"

#include <string_view>

void CDaskelCommandLine::ParseParam(const WCHAR* param, BOOL, BOOL)
{
    const std::u16string_view word = param ? param : u"";
    struct Word {
        const char16_t* name;
        bool CDaskelCommandLine::*flag;
    };
    static constexpr Word kWords[] = {
        {u"alarmpopup", &CDaskelCommandLine::m_bAlarmPopup}, {u"debug", &CDaskelCommandLine::m_bDebug},
        {u"nodecode", &CDaskelCommandLine::m_bNoDecode},     {u"nd", &CDaskelCommandLine::m_bNoDecode},
        {u"norender", &CDaskelCommandLine::m_bNoRender},     {u"nr", &CDaskelCommandLine::m_bNoRender},
    };
    for (const Word& w : kWords)
        if (wq::pattern::EqualsNoCase(word, w.name)) {
            this->*w.flag = true;
            return;
        }
    // "recorder:ADDRESS:PORT": an address of letters, digits, dots, dashes, and a port 1 to
    // 65535; anything else names no recorder.
    constexpr std::u16string_view kRecorder = u"recorder:";
    if (word.size() <= kRecorder.size() || !wq::pattern::EqualsNoCase(word.substr(0, kRecorder.size()), kRecorder))
        return;
    const std::u16string_view rest = word.substr(kRecorder.size());
    const size_t colon = rest.rfind(u':');
    if (colon == std::u16string_view::npos || colon == 0 || colon + 1 == rest.size() || rest.size() - colon > 6)
        return;
    const std::u16string_view address = rest.substr(0, colon);
    for (char16_t c : address)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.' || c == u'-'))
            return;
    int32_t port = 0;
    for (char16_t c : rest.substr(colon + 1)) {
        if (c < u'0' || c > u'9')
            return;
        port = port * 10 + (c - u'0');
    }
    if (port < 1 || port > 65535)
        return;
    m_recorderAddress.assign(address);
    m_recorderPort = port;
}
