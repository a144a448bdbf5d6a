// The common library's fuzz entries in the ordinary test build: each entry's seeds, seeded random
// mutations of them and every input a fuzz run once found.

#include "TarselCommon/fuzz/LanguageFuzzTarget.h"
#include "TarselCommon/fuzz/MailslotFuzzTarget.h"
#include "TarselCommon/fuzz/XmlParserFuzzTarget.h"
#include "TarselCommon/fuzz/ZipFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

const fuzz::FuzzEntry kEntries[] = {
    {"tarselcommon_zip_fuzzer", &fuzz::FuzzZipArchive, &fuzz::ZipSeeds},
    {"tarselcommon_language_fuzzer", &fuzz::FuzzLanguageFile, &fuzz::LanguageSeeds},
    {"tarselcommon_mailslot_fuzzer", &fuzz::FuzzMailslotMessage, &fuzz::MailslotSeeds},
    {"tarselcommon_xml_fuzzer", &fuzz::FuzzXmlParser, &fuzz::XmlParserSeeds},
};

TEST(CommonFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    for (const fuzz::FuzzEntry& entry : kEntries) {
        SCOPED_TRACE(entry.program);
        EXPECT_GE(fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 1000), 3u);
    }
}

TEST(CommonFuzzRegressionTest, SeedsReachTheReadersBehindTheirFormats)
{
    // The archives open, the pack's list names its two languages and their files translate;
    // every seed message parses as a video-wall message or, for the player's, is refused whole.
    int archives = 0;
    for (const std::string& seed : fuzz::ZipSeeds()) {
        HZIP zip = OpenZipU(const_cast<char*>(seed.data() + 1), unsigned(seed.size() - 1), ZIP_MEMORY);
        ASSERT_NE(zip, nullptr);
        std::vector<WQ_LANG_TAG> languages;
        if (CMultiLanguage2::ReadLanguageList(zip, languages)) {
            ASSERT_EQ(languages.size(), 2u);
            std::string file;
            ASSERT_TRUE(CMultiLanguage2::ReadPackEntry(zip, languages[1].file_name, file));
            CMultiLanguage2::GetInstance()->AddTranslations(file);
            EXPECT_EQ(CMultiLanguage2::Trans(u"@#Cancel@@b-1-2"), u"Abbrechen");
            CMultiLanguage2::GetInstance()->ClearTranslations();
        }
        CloseZipU(zip);
        ++archives;
    }
    EXPECT_EQ(archives, 3);
    int wall = 0;
    for (const std::string& seed : fuzz::MailslotSeeds()) {
        CLumoViewControlTag tag;
        wall += CLumoViewControlHelper::Parse(Utf8ToUtf16(seed.c_str()), tag) ? 1 : 0;
    }
    EXPECT_EQ(wall, 14);
}

} // namespace
} // namespace wq
