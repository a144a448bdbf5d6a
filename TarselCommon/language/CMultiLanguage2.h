#pragma once

#include "TarselCommon/TarselCommonApi.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CWnd;
class CFont;
struct HZIP__;

namespace wq {

/** One language of the language pack: its id, its file in the pack and its shown name. */
struct TARSELCOMMON_API WQ_LANG_TAG {
    std::u16string id;
    std::u16string file_name;
    std::u16string display_name;
};

/**
 * Translation of user-interface texts. A translation key is "@#" English "@@" kind-section-date;
 * only the English text is looked up, and a translation is used only when its "%" places match
 * the English text's, so formatting a translated text can never read arguments that were not
 * passed. The map is filled from the current-language file at start-up, which is copied out of
 * the language pack (a ZIP archive) when the language is chosen.
 *
 * Thread: the map is filled once on the user-interface thread before texts are translated;
 * translations may then be read from any thread.
 */
class TARSELCOMMON_API CMultiLanguage2 {
public:
    static CMultiLanguage2* GetInstance();

    /** The text to show for `text`. */
    static std::u16string Trans(const char16_t* text);
    /** The same; `translated` is true exactly when a translation from the map was returned. */
    static std::u16string Trans(const char16_t* text, bool& translated);
    /** True when `translation` holds exactly the "%" places of `english`, in order, each
     *  followed by the same character (none in both also counts). */
    static bool CheckFormatSafe(const std::u16string& english, const std::u16string& translation);

    /** Translates the text of `wnd` (a plain text is written back unchanged) and, with
     *  `children`, of all its descendants; a window whose text was translated gets the
     *  translation font when one is set. User-interface thread. The window calls and the font
     *  are the GUI library's (TarselCommonGui). */
    static void SetWindowMT_Lan(CWnd* wnd, bool children);
    /** The same; dialogs call it from their initialisation with `children` true. */
    static void SetDlgMT_Lan(CWnd* wnd, bool children);
    /** Makes the translation font (`pointSize` in tenths of a point). */
    void InitialFont(const char16_t* faceName, int pointSize);

    /** Adds the records of the current-language file at `path` to the map. */
    void InitialLanguageSupport(const char16_t* path);
    /** Adds the records of a current-language file's bytes (byte-order mark included). */
    void AddTranslations(std::string_view fileBytes);
    /** Makes language `index` of the pack's list current by copying its file to the
     *  current-language file (through a temporary file, so a failure keeps the old one). */
    static bool ChangeLanguage(int index);
    /** The display names of the pack's languages, in list order; false when the list cannot be
     *  read from the pack. */
    static bool GetSupportLanguageList(std::vector<std::u16string>& names);
    /** The languages that the list of an open pack names (entry "lan_def.xml"); false when the
     *  list cannot be read. */
    static bool ReadLanguageList(HZIP__* pack, std::vector<WQ_LANG_TAG>& languages);
    /** The whole entry of an open pack; false when it is missing, cannot be extracted or is
     *  larger than any language file. */
    static bool ReadPackEntry(HZIP__* pack, const std::u16string& name, std::string& bytes);
    /** The program folder with a trailing '/'. */
    static std::u16string GetPelionExeFolder();

    /** Empties the map (for tests and a reload). */
    void ClearTranslations();
    /** The language list as the last ChangeLanguage read it. */
    static std::vector<WQ_LANG_TAG> m_lang_def;

private:
    CMultiLanguage2();
    ~CMultiLanguage2();
    static void TranslateOne(HWND hwnd);
    static void TranslateTree(HWND hwnd);

    /** Made by InitialFont in the GUI library; held shared, so that the headless library ends
     *  the holder without knowing the font's type. */
    std::shared_ptr<CFont> m_font;
    std::unordered_map<std::u16string, std::u16string> m_map;
};

} // namespace wq
