/*
 * Turns marked texts into translations kept in a map, and manages the zip pack the languages come
 * from. GetSupportLanguageList gives the names to choose from, and ChangeLanguage copies the
 * chosen entry over the current-language file without touching the map. InitialLanguageSupport
 * reads a language file and passes its bytes to AddTranslations, which fills the map that Trans
 * searches. Filling and clearing the map both raise a generation number, by which holders of
 * translated texts can tell that theirs are out of date.
 */
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/language/TranslationGeneration.h"

#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "TarselCommon/zip/Zip.h"
#include "xutil/wq_unicode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <system_error>

namespace wq {

// Shared by the whole class: ChangeLanguage fills it and takes the file name from it,
// GetSupportLanguageList empties it.
std::vector<WQ_LANG_TAG> CMultiLanguage2::m_lang_def;

namespace {

struct PackPaths {
    std::string pack;
    std::string list;
    std::string current;
};

// The paths are plain concatenations, so they rely on the folder ending in a slash.
PackPaths Paths()
{
    const std::string exe = Utf16ToUtf8(TarselCommonUtility::GetExeFolder());
    return {exe + "../config/lang.dat", exe + "../config/lan_def.xml", exe + "../config/pelion.ml2"};
}

/** Clears the read-only state of a file and removes it. */
void RemoveFile(const std::string& path)
{
    ::chmod(path.c_str(), 0644);
    ::unlink(path.c_str());
}

// Reading and writing handles share one type but need different close calls, so the kind is asked
// first.
struct ZipCloser {
    void operator()(HZIP__* hz) const
    {
        if (IsZipHandleU(hz))
            CloseZipU(hz);
        else
            CloseZipZ(hz);
    }
};
using ZipHandle = std::unique_ptr<HZIP__, ZipCloser>;

// What a language pack can need, with room to spare: a translation file of the whole suite is
// well under a megabyte and 20,000 texts, the list names a few dozen languages, and the whole
// pack holds a file for each of them. Beyond these a pack is damaged or hostile, and reading it
// would cost memory and time without end.
constexpr int32_t kLargestLanguageFile = 16 * 1024 * 1024;
constexpr int32_t kLargestLanguageList = 1024 * 1024;
constexpr uint64_t kLargestLanguagePack = 128ull * 1024 * 1024;
constexpr size_t kMostLanguages = 1000;
constexpr size_t kMostTranslations = 500000;

ZipHandle OpenPack(const PackPaths& paths)
{
    // A list file left behind by an earlier release is removed.
    RemoveFile(paths.list);
    std::u16string pack = Utf8ToUtf16(paths.pack);
    return ZipHandle(OpenZipWithin(pack.data(), 0, ZIP_FILENAME, kLargestLanguagePack));
}

// Extracts one entry block by block. False can leave part of the data in bytes, so a caller must
// use them only after true.
bool ReadEntry(HZIP hz, const std::u16string& name, std::string& bytes, int32_t largest)
{
    bytes.clear();
    int index = -1;
    ZIPENTRYW ze{};
    if (FindZipItemW(hz, name.c_str(), true, &index, &ze) != ZR_OK)
        return false;
    // Refuses an entry by its recorded size before any of it is unpacked.
    if (ze.unc_size < 0 || ze.unc_size > largest)
        return false;
    // Grown as the data arrives: the size is only the directory's word until the checksum held.
    std::string block(16384, '\0');
    for (;;) {
        const unsigned long rc = UnzipItem(hz, index, block.data(), unsigned(block.size()), ZIP_MEMORY);
        if (rc != ZR_MORE)
            return rc == ZR_OK;
        // The cut keeps the total within the recorded size: at 20000 bytes with 16384 already
        // read, at most 3616 more are taken.
        bytes.append(block.data(), std::min(block.size(), size_t(ze.unc_size) - bytes.size()));
    }
}

} // namespace

bool CMultiLanguage2::ReadPackEntry(HZIP hz, const std::u16string& name, std::string& bytes)
{
    return ReadEntry(hz, name, bytes, kLargestLanguageFile);
}

// Appends to the given list without clearing it. False means the entry could not be read; a list
// that does not parse gives true and adds nothing.
bool CMultiLanguage2::ReadLanguageList(HZIP hz, std::vector<WQ_LANG_TAG>& languages)
{
    std::string bytes;
    if (!ReadEntry(hz, u"lan_def.xml", bytes, kLargestLanguageList))
        return false;
    CXMLParser parser;
    parser.LoadXML(Utf8ToUtf16(bytes).c_str()); // a failure leaves the document empty
    CComPtr<IXMLDOMNodeList> roots = parser.GetXMLNodes(u"wq:pelion");
    for (int32_t i = 0; roots && i < roots->Length(); ++i) {
        CComPtr<IXMLDOMNodeList> children = roots->Item(i)->ChildNodes();
        for (int32_t j = 0; children && j < children->Length(); ++j) {
            CComPtr<IXMLDOMNode> child = children->Item(j);
            // Text and comments between the elements are skipped, so a language's position counts
            // elements alone. That position is the index ChangeLanguage takes.
            if (!child || child->NodeType() != NODE_ELEMENT)
                continue;
            // A longer list is cut, not refused: the first 1000 languages stay usable.
            if (languages.size() == kMostLanguages)
                return true;
            languages.push_back(WQ_LANG_TAG{CXMLParser::GetAttrValue(child, u"id"),
                                            CXMLParser::GetAttrValue(child, u"file_name"),
                                            CXMLParser::GetAttrValue(child, u"display_name")});
        }
    }
    return true;
}

CMultiLanguage2::CMultiLanguage2() = default;
CMultiLanguage2::~CMultiLanguage2() = default;

CMultiLanguage2* CMultiLanguage2::GetInstance()
{
    static CMultiLanguage2 instance;
    return &instance;
}

std::u16string CMultiLanguage2::GetPelionExeFolder()
{
    return TarselCommonUtility::GetExeFolder();
}

// Walks both texts from percent sign to percent sign and compares the character after each. "%d
// files" and "%d Dateien" agree; "%d" against "%s", or a sign too many on one side, does not. A
// translation that disagreed could make a later formatting call read an argument as the wrong
// type. A sign at the very end compares as an empty string.
bool CMultiLanguage2::CheckFormatSafe(const std::u16string& english, const std::u16string& translation)
{
    size_t i = 0, j = 0;
    for (;;) {
        i = english.find(u'%', i);
        j = translation.find(u'%', j);
        if (i == std::u16string::npos)
            return j == std::u16string::npos;
        if (j == std::u16string::npos)
            return false;
        const std::u16string a = english.substr(i + 1, 1);
        const std::u16string b = translation.substr(j + 1, 1);
        if (a != b)
            return false;
        ++i;
        ++j;
    }
}

std::u16string CMultiLanguage2::Trans(const char16_t* text, bool& translated)
{
    translated = false;
    std::u16string result = text ? text : u"";
    // Text without the leading mark is not meant for translation and comes back unchanged; null
    // comes back as an empty text.
    if (result.rfind(u"@#", 0) != 0)
        return result;
    result.erase(0, 2);
    // The closing mark and what follows it are cut off, so "@#Cancel@@" is looked up as "Cancel".
    // A closing mark right after the opening one is kept, as cutting there would leave no text.
    const size_t close = result.find(u"@@");
    if (close != std::u16string::npos && close > 0)
        result.resize(close);
    const auto& map = GetInstance()->m_map;
    auto it = map.find(result);
    if (it == map.end())
        return result;
    // A translation with other placeholders is passed over, and the source text without its marks
    // is shown.
    if (!CheckFormatSafe(result, it->second))
        return result;
    translated = true;
    return it->second;
}

std::u16string CMultiLanguage2::Trans(const char16_t* text)
{
    bool translated = false;
    return Trans(text, translated);
}

namespace {

// Starts at 1, so a holder that begins with 0 finds its texts out of date at the first comparison.
std::atomic<uint64_t> g_generation{1};

} // namespace

uint64_t TranslationGeneration()
{
    return g_generation.load(std::memory_order_acquire);
}

void CMultiLanguage2::ClearTranslations()
{
    m_map.clear();
    // Raised after the map has changed, so a text fetched under the new number comes from the new
    // map.
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

void CMultiLanguage2::InitialLanguageSupport(const char16_t* path)
{
    if (path == nullptr)
        return;
    const std::string file = Utf16ToUtf8(path);
    std::error_code error;
    // The size is asked before reading, so an oversized file never fills memory. A missing file
    // sets the error and leaves the translations as they are.
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > uintmax_t(kLargestLanguageFile))
        return;
    std::string bytes;
    if (ReadFileBytes(file, bytes))
        AddTranslations(bytes);
}

// Adds to the map; a later record for the same source replaces the earlier one. In the record
// "@#Cancel#@,@#Abbrechen" the separator stands at 8, so the source is the 6 characters from 2,
// "Cancel", and the translation starts at 13, "Abbrechen".
void CMultiLanguage2::AddTranslations(std::string_view bytes)
{
    if (bytes.size() <= 3 || bytes.size() > size_t(kLargestLanguageFile))
        return;
    // The first three bytes (the byte-order mark) are skipped unchecked.
    const std::u16string whole = Utf8ToUtf16(bytes.substr(3));
    const std::u16string terminator = u"#@\r\n";
    const std::u16string separator = u"#@,@#";
    size_t c = 0;
    size_t end = whole.find(terminator, c);
    size_t records = 0;
    // A last record without its terminator is not read, and a terminator at the very start ends
    // the loop. Skipped records count towards the limit too.
    while (end != std::u16string::npos && end > 0 && records++ < kMostTranslations) {
        const std::u16string record = whole.substr(c, end - c);
        const size_t sep = record.find(separator);
        // At least 3 means that one character or more stands between the opening mark and the
        // separator.
        if (sep != std::u16string::npos && sep >= 3) {
            std::u16string source = record.substr(2, sep - 2);
            std::u16string translation = record.substr(sep + separator.size());
            // An empty translation is not stored, so the source text goes on being shown instead
            // of a blank.
            if (!translation.empty())
                m_map[std::move(source)] = std::move(translation);
        }
        c = end + terminator.size();
        end = whole.find(terminator, c);
    }
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

// The names come in pack order, so a name's position is the index for ChangeLanguage. They are
// cleared first, so a failure leaves the list empty.
bool CMultiLanguage2::GetSupportLanguageList(std::vector<std::u16string>& names)
{
    const PackPaths paths = Paths();
    names.clear();
    ZipHandle pack = OpenPack(paths);
    if (!pack)
        return false;
    std::vector<WQ_LANG_TAG> languages;
    if (!ReadLanguageList(pack.get(), languages))
        return false;
    m_lang_def.clear();
    for (const WQ_LANG_TAG& tag : languages)
        names.push_back(tag.display_name);
    return true;
}

// Reads the list anew, picks the entry by index and writes it as the current-language file. The
// texts in memory stay in the old language until that file is loaded.
bool CMultiLanguage2::ChangeLanguage(int index)
{
    const PackPaths paths = Paths();
    ZipHandle pack = OpenPack(paths);
    if (!pack)
        return false;
    std::vector<WQ_LANG_TAG> languages;
    // If the list cannot be read, the one from an earlier call stays and the index is looked up
    // there.
    if (ReadLanguageList(pack.get(), languages))
        m_lang_def = std::move(languages);
    // An index outside the list just read leaves the current-language file alone.
    if (index < 0 || size_t(index) >= m_lang_def.size())
        return false;
    // The entry is read whole before the current-language file is touched, so a damaged entry
    // changes nothing.
    std::string bytes;
    if (!ReadPackEntry(pack.get(), m_lang_def[size_t(index)].file_name, bytes))
        return false;
    // Replaced through a temporary file: a failure keeps the old current-language file.
    ::chmod(paths.current.c_str(), 0644);
    return ReplaceFileContents(paths.current, bytes);
}

} // namespace wq
