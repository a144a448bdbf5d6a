#include "TarselCommon/language/CMultiLanguage2.h"

#include "testing/support/TempDir.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselCommon/zip/Zip.h"
#include "xutil/exception.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace wq {
namespace {

using testing::ReadFile;

/** A current-language file: the byte-order mark, then the records. */
std::string Ml2(const std::string& records)
{
    return "\xEF\xBB\xBF" + records;
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir.path() + "/bin");
        std::filesystem::create_directories(m_dir.path() + "/config");
        TarselCommonUtility::SetExeFolderForTesting(Utf8ToUtf16(m_dir.path() + "/bin/"));
        CMultiLanguage2::GetInstance()->ClearTranslations();
    }
    void TearDown() override
    {
        TarselCommonUtility::SetExeFolderForTesting({});
        CMultiLanguage2::GetInstance()->ClearTranslations();
        CMultiLanguage2::m_lang_def.clear();
    }

    std::string Config(const std::string& name) const { return m_dir.path() + "/config/" + name; }

    void Load(const std::string& content)
    {
        std::ofstream(Config("t.ml2"), std::ios::binary) << content;
        CMultiLanguage2::GetInstance()->InitialLanguageSupport(Utf8ToUtf16(Config("t.ml2")).c_str());
    }

    /** Writes the language pack with our own ZIP writer. */
    void WritePack(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        std::u16string path = Utf8ToUtf16(Config("lang.dat"));
        HZIP hz = CreateZipZ(path.data(), 0, ZIP_FILENAME);
        ASSERT_NE(hz, nullptr);
        for (auto [name, data] : entries)
            ASSERT_EQ(ZipAdd(hz, Utf8ToUtf16(name).c_str(), data.data(), unsigned(data.size()), ZIP_MEMORY), ZR_OK);
        ASSERT_EQ(CloseZipZ(hz), ZR_OK);
    }

    testing::TempDir m_dir{"wq-common"};
};

TEST_F(LanguageTest, KeysWithoutTranslation)
{
    struct Case {
        const char16_t* text;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"@#Next@@1-80-090525", u"Next"},
        {u"Next", u"Next"},
        {u" @#Next@@1-80-090525", u" @#Next@@1-80-090525"},
        {u"@#Delete %s ?", u"Delete %s ?"},
        {u"@#@@1-80-090525", u"@@1-80-090525"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        bool translated = true;
        EXPECT_EQ(CMultiLanguage2::Trans(c.text, translated), c.shown);
        EXPECT_FALSE(translated);
    }
}

TEST_F(LanguageTest, ConversionPlacesMustMatch)
{
    struct Case {
        const char16_t* english;
        const char16_t* translation;
        bool used;
    };
    const Case cases[] = {
        {u"Delete %s ?", u"Loeschen %s ?", true},
        {u"Delete %s ?", u"Loeschen %d ?", false},
        {u"Delete %s ?", u"%s %s", false},
        {u"Delete %s ?", u"Loeschen", false},
        {u"Vendor List (%d)", u"Liste (%d) 100%", false},
        {u"Done 100%%", u"Fertig 100%%", true},
        {u"Cancel", u"Abbrechen", true},
        // A translation that brings a conversion of its own into a text without one is as
        // dangerous as a mismatched one: refused.
        {u"Cancel", u"Abbrechen %s", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMultiLanguage2::CheckFormatSafe(c.english, c.translation), c.used);
        CMultiLanguage2::GetInstance()->ClearTranslations();
        Load(Ml2("@#" + Utf16ToUtf8(c.english) + "#@,@#" + Utf16ToUtf8(c.translation) + "#@\r\n"));
        const std::u16string key = u"@#" + std::u16string(c.english) + u"@@2-48-100311";
        bool translated = false;
        EXPECT_EQ(CMultiLanguage2::Trans(key.c_str(), translated), c.used ? c.translation : c.english);
        EXPECT_EQ(translated, c.used);
    }
}

TEST_F(LanguageTest, CurrentLanguageFileRecords)
{
    Load(Ml2("@#Next#@,@#Weiter#@\r\n"
             "@#Next#@,@##@\r\n"              // empty translation: the first one stays
             "#@\r\n"                         // empty record: skipped
             "@#Two lines#@,@#Zwei\r\nZeilen#@\r\n"
             "@#Last#@,@#Letzte"));           // no terminator: lost
    EXPECT_EQ(CMultiLanguage2::Trans(u"@#Next@@1-80-090525"), u"Weiter");
    EXPECT_EQ(CMultiLanguage2::Trans(u"@#Two lines@@1"), u"Zwei\r\nZeilen");
    EXPECT_EQ(CMultiLanguage2::Trans(u"@#Last@@1"), u"Last");

    CMultiLanguage2::GetInstance()->ClearTranslations();
    Load(Ml2("#@\r\n@#Next#@,@#Weiter#@\r\n")); // begins with a terminator: nothing at all
    EXPECT_EQ(CMultiLanguage2::Trans(u"@#Next@@1"), u"Next");
    Load("abc"); // three bytes or fewer: nothing
    CMultiLanguage2::GetInstance()->InitialLanguageSupport(u"/nonexistent/file.ml2");
    EXPECT_EQ(CMultiLanguage2::Trans(u"@#Next@@1"), u"Next");
}

TEST_F(LanguageTest, LanguagePackListAndChange)
{
    const std::string list =
        "<?xml version='1.0' encoding='UTF-8'?>"
        "<wq:pelion xmlns:wq='urn:x'><!-- languages -->"
        "<lang id='1' file_name='english.ml2' display_name='English'/>"
        "<lang id='2' file_name='DEUTSCH.ML2' display_name='Deutsch'/>"
        "<lang id='3' file_name='missing.ml2' display_name='Missing'/>"
        "</wq:pelion>";
    WritePack({{"LAN_DEF.XML", list},
               {"english.ml2", Ml2("@#Next#@,@#Next#@\r\n")},
               {"deutsch.ml2", Ml2("@#Next#@,@#Weiter#@\r\n")}});
    std::vector<std::u16string> names{u"old"};
    ASSERT_TRUE(CMultiLanguage2::GetSupportLanguageList(names));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"English", u"Deutsch", u"Missing"}));
    EXPECT_TRUE(CMultiLanguage2::m_lang_def.empty());

    // A read-only current-language file from an earlier extraction is replaced.
    std::ofstream(Config("pelion.ml2")) << "old";
    chmod(Config("pelion.ml2").c_str(), 0444);
    ASSERT_TRUE(CMultiLanguage2::ChangeLanguage(1));
    EXPECT_EQ(ReadFile(Config("pelion.ml2")), Ml2("@#Next#@,@#Weiter#@\r\n"));
    EXPECT_FALSE(std::filesystem::exists(Config("lan_def.xml")));

    // Missing file in the pack, or an index outside the list: the current file stays.
    EXPECT_FALSE(CMultiLanguage2::ChangeLanguage(2));
    EXPECT_FALSE(CMultiLanguage2::ChangeLanguage(3));
    EXPECT_FALSE(CMultiLanguage2::ChangeLanguage(-1));
    EXPECT_EQ(ReadFile(Config("pelion.ml2")), Ml2("@#Next#@,@#Weiter#@\r\n"));

    CMultiLanguage2::GetInstance()->InitialLanguageSupport(Utf8ToUtf16(Config("pelion.ml2")).c_str());
    EXPECT_EQ(CMultiLanguage2::Trans(u"@#Next@@1-80-090525"), u"Weiter");
}

TEST_F(LanguageTest, AListBeyondWhatAPackNeedsIsCutOrRefused)
{
    // Many short entries: the first thousand languages are taken.
    std::string many = "<wq:pelion>";
    for (int i = 0; i < 1500; ++i)
        many += "<l id='" + std::to_string(i) + "' file_name='f.ml2' display_name='L" + std::to_string(i) + "'/>";
    many += "</wq:pelion>";
    WritePack({{"lan_def.xml", many}});
    std::vector<std::u16string> names;
    ASSERT_TRUE(CMultiLanguage2::GetSupportLanguageList(names));
    ASSERT_EQ(names.size(), 1000u);
    EXPECT_EQ(names.back(), u"L999");

    // A list over a megabyte (a million entries compress to a few hundred kilobytes) is refused
    // before it is parsed.
    std::string huge = "<wq:pelion>";
    while (huge.size() <= 1024 * 1024)
        huge += "<l id='1' file_name='f.ml2' display_name='L'/>";
    huge += "</wq:pelion>";
    WritePack({{"lan_def.xml", huge}});
    EXPECT_FALSE(CMultiLanguage2::GetSupportLanguageList(names));
    EXPECT_TRUE(names.empty());
}

TEST_F(LanguageTest, MissingPackOrListChangesNothing)
{
    std::vector<std::u16string> names{u"old"};
    EXPECT_FALSE(CMultiLanguage2::GetSupportLanguageList(names));
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(CMultiLanguage2::ChangeLanguage(0));
    WritePack({{"other.xml", "<x/>"}});
    EXPECT_FALSE(CMultiLanguage2::GetSupportLanguageList(names));
    EXPECT_FALSE(CMultiLanguage2::ChangeLanguage(0));
    EXPECT_FALSE(std::filesystem::exists(Config("pelion.ml2")));
}

TEST(UtilityTest, TextFilesAreUtf8WithOneZeroByte)
{
    testing::TempDir dir{"wq-common"};
    const std::u16string path = Utf8ToUtf16(dir.path() + "/t.txt");
    ASSERT_TRUE(TarselCommonUtility::WriteToFile(path, u"abc"));
    EXPECT_EQ(ReadFile(dir.path() + "/t.txt"), std::string("abc\0", 4));
    std::u16string text = u"x";
    ASSERT_TRUE(TarselCommonUtility::ReadFromFile(path, text));
    EXPECT_EQ(text, u"abc");

    std::ofstream(dir.path() + "/bom.txt") << "\xEF\xBB\xBFhi";
    EXPECT_EQ(TarselCommonUtility::ReadFromFile(Utf8ToUtf16(dir.path() + "/bom.txt")), u"\xFEFFhi");
    std::ofstream(dir.path() + "/empty.txt");
    EXPECT_TRUE(TarselCommonUtility::ReadFromFile(Utf8ToUtf16(dir.path() + "/empty.txt"), text));
    EXPECT_EQ(text, u"");
    EXPECT_FALSE(TarselCommonUtility::ReadFromFile(Utf8ToUtf16(dir.path() + "/none.txt"), text));
    EXPECT_FALSE(TarselCommonUtility::WriteToFile(u"/nonexistent/dir/t.txt", u"abc"));
}

TEST(UtilityTest, FailedWriteKeepsTheOldFile)
{
    testing::TempDir dir{"wq-common"};
    const std::u16string path = Utf8ToUtf16(dir.path() + "/t.txt");
    ASSERT_TRUE(TarselCommonUtility::WriteToFile(path, u"old"));
    // A file-size limit makes the write of a long text fail half-way (also for every user).
    struct rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = TarselCommonUtility::WriteToFile(path, std::u16string(10000, u'x'));
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(TarselCommonUtility::ReadFromFile(path), u"old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left
}

TEST(UtilityTest, TempFoldersByKind)
{
    testing::TempDir dir{"wq-common"};
    setenv("WQD_HOME", dir.path().c_str(), 1);
    const std::u16string spooler = TarselCommonUtility::GetSpoolerTempFolder("Orvalis Client");
    EXPECT_EQ(spooler.substr(spooler.size() - 14), u"/spooler_temp/");
    EXPECT_TRUE(std::filesystem::is_directory(Utf16ToUtf8(spooler)));
    EXPECT_EQ(TarselCommonUtility::GetSpoolerTempFolder("Orvalis Client"), spooler);
    EXPECT_THROW(TarselCommonUtility::GetMapViewTempFolder("orvalis client"), InitialException);
    EXPECT_THROW(TarselCommonUtility::GetDebugLoggerPath("Other"), InitialException);
    unsetenv("WQD_HOME");
}

} // namespace
} // namespace wq
