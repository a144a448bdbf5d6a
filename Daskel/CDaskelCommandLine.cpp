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
}
