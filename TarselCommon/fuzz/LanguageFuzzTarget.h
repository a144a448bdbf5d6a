#pragma once

// Fuzz entry for current-language files: the bytes are read as the translation file is at
// start-up, then texts are translated through what was read (a translation is used only when
// its "%" places match the English text's). The seeds are files as the language pack holds them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TarselCommon/language/CMultiLanguage2.h"
#include "xutil/wq_unicode.h"

namespace wq::fuzz {

inline void FuzzLanguageFile(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CMultiLanguage2* language = CMultiLanguage2::GetInstance();
    language->AddTranslations(bytes);
    // Each record's English text, looked up as a translation key.
    const std::u16string whole = Utf8ToUtf16(bytes.substr(std::min<size_t>(3, bytes.size())));
    size_t at = 0;
    for (int n = 0; n < 64; ++n) {
        const size_t open = whole.find(u"@#", at);
        if (open == std::u16string::npos)
            break;
        const size_t close = whole.find(u"#@", open + 2);
        if (close == std::u16string::npos)
            break;
        const std::u16string key = u"@#" + whole.substr(open + 2, close - open - 2) + u"@@menu-1-2020";
        bool translated = false;
        (void)CMultiLanguage2::Trans(key.c_str(), translated);
        at = close + 2;
    }
    language->ClearTranslations();
}

inline std::vector<std::string> LanguageSeeds()
{
    const std::string bom = "\xEF\xBB\xBF";
    return {
        bom + "@#Cancel#@,@#Abbrechen#@\r\n@#%d files in %s#@,@#%d Dateien in %s#@\r\n",
        bom + "@#Log on#@,@#\xE3\x83\xAD\xE3\x82\xB0\xE3\x82\xA4\xE3\x83\xB3#@\r\n@#Speed %.1fx#@,@#Vitesse %.1fx#@\r\n",
        bom + "@#Empty#@,@##@\r\n@#100%%#@,@#100 %%#@\r\n@#%s%d#@,@#%d%s#@\r\n",
    };
}

} // namespace wq::fuzz
