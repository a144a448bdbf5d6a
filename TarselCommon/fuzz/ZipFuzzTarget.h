#pragma once

// Fuzz entry for the ZIP reader as the suite uses it: an archive in memory is opened, every entry
// described, found again by name and extracted into memory block by block and into a descriptor;
// then the archive is read as a language pack (its list, each language file named there, the
// translations in it). A refusal by result code is an expected outcome; a crash, a sanitizer
// report or an exception is a finding. The seeds are archives made by the library's own writer.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/zip/Zip.h"
#include "platform/msxml/fuzz/XmlSeeds.h"

namespace wq::fuzz {

namespace detail {

/** Extracts an entry into memory in blocks of `block` bytes; the bytes are dropped. */
inline void UnzipToMemory(HZIP zip, int index, size_t block)
{
    std::vector<char> buffer(block);
    for (int calls = 0; calls < 100000; ++calls)
        if (UnzipItem(zip, index, buffer.data(), static_cast<unsigned>(buffer.size()), ZIP_MEMORY) != ZR_MORE)
            return;
}

inline int NullDescriptor()
{
    static const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    return fd;
}

} // namespace detail

/** The first byte chooses the extraction block size; the rest is the archive. */
inline void FuzzZipArchive(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const size_t block = 1 + static_cast<size_t>(data[0]) * 64;
    std::vector<uint8_t> bytes(data + 1, data + size);
    // What the language pack takes out of an archive at most, well within an input's time.
    constexpr uint64_t kExpansionBytes = 32u << 20;
    HZIP zip = OpenZipWithin(bytes.data(), static_cast<unsigned>(bytes.size()), ZIP_MEMORY, kExpansionBytes);
    if (zip == nullptr)
        return;
    ZIPENTRYW all{};
    GetZipItemW(zip, -1, &all);
    for (int i = 0; i < std::min(all.index, 64); ++i) {
        ZIPENTRYW entry{};
        if (GetZipItemW(zip, i, &entry) != ZR_OK)
            continue;
        ZIPENTRY narrow{};
        GetZipItemA(zip, i, &narrow);
        (void)IsSafeZipEntryName(narrow.name);
        int found = -1;
        FindZipItemW(zip, entry.name, true, &found, nullptr);
        detail::UnzipToMemory(zip, i, block);
        UnzipItem(zip, i, reinterpret_cast<void*>(static_cast<intptr_t>(detail::NullDescriptor())), 0, ZIP_HANDLE);
    }
    std::vector<WQ_LANG_TAG> languages;
    if (CMultiLanguage2::ReadLanguageList(zip, languages)) {
        for (size_t i = 0; i < std::min<size_t>(languages.size(), 4); ++i) {
            std::string file;
            if (CMultiLanguage2::ReadPackEntry(zip, languages[i].file_name, file))
                CMultiLanguage2::GetInstance()->AddTranslations(file);
        }
        CMultiLanguage2::GetInstance()->ClearTranslations();
    }
    CloseZipU(zip);
}

/** Archives written by the library: stored and compressed entries, a folder, an empty entry,
 *  and a language pack (list and two language files). */
inline std::vector<std::string> ZipSeeds()
{
    using Entries = std::vector<std::pair<std::u16string, std::string>>;
    const std::string english = "\xEF\xBB\xBF@#Cancel#@,@#Abbrechen#@\r\n@#%d files#@,@#%d Dateien#@\r\n";
    const Entries archives[] = {
        {{u"readme.txt", "hello, hello, hello, hello"}, {u"data.zip", std::string(40, '\x01')},
         {u"empty.txt", ""}},
        {{u"lan_def.xml", XmlDocumentSeeds()[4]}, {u"english.ml2", english}, {u"deutsch.ml2", english}},
        {{u"folder/inner/a.log", std::string(3000, 'a') + "tail"}},
    };
    std::vector<std::string> seeds;
    for (const Entries& entries : archives) {
        HZIP zip = CreateZipZ(nullptr, 1u << 20, ZIP_MEMORY);
        if (zip == nullptr)
            continue;
        for (const auto& [name, content] : entries) {
            std::string copy = content;
            ZipAdd(zip, name.c_str(), copy.data(), static_cast<unsigned>(copy.size()), ZIP_MEMORY);
        }
        void* memory = nullptr;
        unsigned long length = 0;
        if (ZipGetMemory(zip, &memory, &length) == ZR_OK)
            seeds.push_back(std::string(1, '\x10') + std::string(static_cast<const char*>(memory), length));
        CloseZipZ(zip);
    }
    return seeds;
}

} // namespace wq::fuzz
