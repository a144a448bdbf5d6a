#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TarselCommon/xml/CXMLParser.h"
#include "avaf/tests/RecordingFixture.h"
#include "avaf/writer.h"
#include "TarselKernel/util/KernelSpareClasses.h"
#include "TarselKernel/util/TarselUtility.h"
#include "testing/support/TempDir.h"
#include "xutil/exception.h"
#include "xutil/tests/ScopedTimeZone.h"

using namespace wq;
using T = TarselUtility;
namespace fs = std::filesystem;

namespace {

using wq::test::ScopedTimeZone;

/** A temporary folder that hands out the files it writes as CString paths. */
struct TempFolder {
    CString File(const char* name, const std::string& bytes) const
    {
        wq::testing::WriteFile(folder.path(name), bytes);
        return CString(folder.path(name).c_str());
    }

    wq::testing::TempDir folder{"kernelutil"};
    const fs::path& path = folder.root();
};

std::string U8(const CString& s)
{
    return s.ToUtf8();
}

} // namespace

TEST(KernelUtility, Validators)
{
    struct Case {
        const char* what;
        bool (*test)(CString&);
        const char16_t* text;
        bool expected;
    } cases[] = {
        {"account 20", &T::IsLegalAccountString, u"abcdefghij_123456789", true},
        {"account 21", &T::IsLegalAccountString, u"abcdefghij_1234567890", false},
        {"account dot", &T::IsLegalAccountString, u"a.b", false},
        {"account blank", &T::IsLegalAccountString, u"a b", false},
        {"account at", &T::IsLegalAccountString, u"a@b", false},
        {"account empty", &T::IsLegalAccountString, u"", false},
        {"password any", &T::IsLegalAccountPWDString, u"<&'> .", true},
        {"password empty", &T::IsLegalAccountPWDString, u"", false},
        {"port 80", &T::IsLegalHttpPort, u"80", true},
        {"port 65535", &T::IsLegalHttpPort, u"65535", true},
        {"port 0", &T::IsLegalHttpPort, u"0", false},
        {"port 65536", &T::IsLegalHttpPort, u"65536", false},
        {"port -1", &T::IsLegalHttpPort, u"-1", false},
        {"port 80abc", &T::IsLegalHttpPort, u"80abc", true},
        {"port huge", &T::IsLegalHttpPort, u"99999999999999999999", false},
        {"id", &T::IsLegalIdString, u"cam-1 x", true},
        {"id slash", &T::IsLegalIdString, u"a/b", false},
        {"name 40", &T::IsLegalNameString, u"0123456789012345678901234567890123456789", true},
        {"name 41", &T::IsLegalNameString, u"01234567890123456789012345678901234567890", false},
        {"ip", &T::IsLegalIPAddress, u"192.168.001.255", true},
        {"ip three", &T::IsLegalIPAddress, u"192.168.1", false},
        {"ip 256", &T::IsLegalIPAddress, u"192.168.1.256", false},
        {"ip five", &T::IsLegalIPAddress, u"1.2.3.4.5", false},
        {"ip empty group", &T::IsLegalIPAddress, u"1..3.4", false},
        {"ip sign", &T::IsLegalIPAddress, u"1.+2.3.4", false},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(c.test(text), c.expected) << c.what;
    }
    CString empty, slash(u"a/b"), plus(u"a+b");
    EXPECT_TRUE(T::IsLegalString(empty, false));
    EXPECT_FALSE(T::IsLegalString(empty, true));
    EXPECT_FALSE(T::IsLegalString(slash, false));
    EXPECT_TRUE(T::IsLegalString(plus, true));
    EXPECT_FALSE(T::IsLegalStringAxis(plus, true));
    EXPECT_TRUE(T::IsDigitalString(u"0123"));
    EXPECT_FALSE(T::IsDigitalString(u""));
    EXPECT_FALSE(T::IsDigitalString(u"12a"));
    EXPECT_FALSE(T::IsDigitalString(u"\uFF11")); // full-width digit
}

TEST(KernelUtility, MailAddresses)
{
    struct Case {
        const char16_t* text;
        bool ok;
    } cases[] = {
        {u"jo.o_n+1%x-y@mail.example.com", true}, {u"a@b.info", true}, {u"a@b.c", false}, {u"a@b.museum", false},
        {u"a@bcom", false}, {u"@b.com", false}, {u"a@.com", false}, {u"a@b@c.com", false}, {u"o'neil@b.com", false},
        {u"a b@c.com", false}, {u"", false}, {u"a@b-c.d_e.org", true},
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(T::IsLegalMailAddress(text) != 0, c.ok) << U8(text);
    }
    // A very long text is answered without deep recursion.
    CString longText(std::u16string(200000, u'a') + u"@b.c");
    EXPECT_EQ(T::IsLegalMailAddress(longText), 0);
}

TEST(KernelUtility, NumbersAndSizes)
{
    CString t1(u"  -42abc"), t2(u"x1"), t3(u"1610612736"), t4(u"99999999999999999999999");
    EXPECT_EQ(T::StringToLongLong(t1), -42);
    EXPECT_EQ(T::StringToLongLong(t2), 0);
    EXPECT_EQ(T::StringToLongLong(t4), 9223372036854775807LL);
    EXPECT_EQ(U8(T::BytesStringToGBytesString(t3)), "1.50 GB");
    EXPECT_EQ(U8(T::LongLongToGBString(0)), "0.00 GB");
    struct Case {
        float bytes;
        const char* text;
    } sizes[] = {{0, "0.00 Bytes"}, {1024, "1024.00 Bytes"}, {1025, "1.00 KB"}, {1536, "1.50 KB"},
        {3.0f * 1024 * 1024, "3.00 MB"}, {2048.0f * 1024 * 1024 * 1024, "2048.00 GB"}};
    for (const Case& c : sizes)
        EXPECT_EQ(U8(T::GetSizeStr(c.bytes)), c.text);
    EXPECT_FLOAT_EQ(T::Tempeature_CtoF(100), 212);
    EXPECT_FLOAT_EQ(T::Tempeature_FtoC(32), 0);
    CString none, three(u"a\r\nb\r\nc"), lf(u"a\nb");
    EXPECT_EQ(T::ConntLines(none), 1);
    EXPECT_EQ(T::ConntLines(three), 3);
    EXPECT_EQ(T::ConntLines(lf), 1);
}

TEST(KernelUtility, TimeConversionsFollowTheRulesOfTheConvertedDate)
{
    {
        ScopedTimeZone zone("UTC-8");
        CString utc(u"2021-03-04 04:00:00");
        CString local = T::VantorTimeToPelionTime(utc);
        EXPECT_EQ(U8(local), "2021-03-04 12:00:00");
        EXPECT_EQ(U8(T::PelionTimeToVantorTime(local)), "2021-03-04 04:00:00");
        CString seconds(u"0");
        EXPECT_EQ(U8(T::TimeValueToDisplay(seconds)), "1970-01-01 08:00:00");
    }
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        const char16_t* utc;
        const char* local;
    } cases[] = {{u"2021-01-15 11:00:00", "2021-01-15 12:00:00"}, {u"2021-07-15 10:00:00", "2021-07-15 12:00:00"}};
    for (const Case& c : cases) {
        CString utc(c.utc);
        CString local = T::VantorTimeToPelionTime(utc);
        EXPECT_EQ(U8(local), c.local);
        EXPECT_EQ(T::PelionTimeToVantorTime(local), utc);
    }
    // A local summer time converts with the summer offset, whatever the date of today.
    SYSTEMTIME summer{2021, 7, 4, 15, 12, 0, 0, 0};
    EXPECT_EQ(U8(T::SysTimeConvertToCString(summer)), "1626343200");
    const SYSTEMTIME st = T::TimeValueConvertToSysTime(TimeValue(1626343200, 250000));
    EXPECT_EQ(st.wYear, 2021);
    EXPECT_EQ(st.wHour, 10);
    EXPECT_EQ(st.wMilliseconds, 250);
    EXPECT_EQ(T::TimeValueConvertToSysTime(CString(u"1626343200")).wHour, 10);
    CString bad(u"2021-13-45 99:00:00");
    EXPECT_TRUE(T::VantorTimeToPelionTime(bad).IsEmpty());
    CString cut(u"2021");
    EXPECT_TRUE(T::VantorTimeToPelionTime(cut).IsEmpty());
    EXPECT_TRUE(T::PelionTimeToVantorTime(cut).IsEmpty());
}

TEST(KernelUtility, TimeClassesOfConvertedTimes)
{
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        const char16_t* utc;
        const char* local;
    } cases[] = {{u"2021-01-15 11:00:00", "2021-01-15 12:00:00"}, {u"2021-07-15 10:00:00", "2021-07-15 12:00:00"},
        {u"2021-03-28 00:59:59", "2021-03-28 01:59:59"}, {u"2021-03-28 01:00:00", "2021-03-28 03:00:00"}};
    for (const Case& c : cases) {
        CString utc(c.utc);
        COleDateTime local(1.0);
        T::VantorTimeToPelionTime(utc, local);
        ASSERT_EQ(local.GetStatus(), COleDateTime::valid) << c.local;
        EXPECT_EQ(U8(local.Format(u"%Y-%m-%d %H:%M:%S")), c.local);
    }
    for (const char16_t* bad : {u"2021-13-45 99:00:00", u"2021", u""}) {
        CString text(bad);
        COleDateTime local(1.0);
        T::VantorTimeToPelionTime(text, local);
        EXPECT_EQ(local.GetStatus(), COleDateTime::invalid) << U8(text);
    }

    // The instant is kept; its fields read in local time by the zone rule of its own date.
    const CTime summer = T::TimeValueConvertToCTime(TimeValue(1626343200, 999999));
    EXPECT_EQ(summer.GetTime(), 1626343200);
    EXPECT_EQ(U8(summer.Format(u"%Y-%m-%d %H:%M:%S")), "2021-07-15 12:00:00");
    EXPECT_EQ(T::TimeValueConvertToCTime(CString(u"1610708400")).GetHour(), 12);
    EXPECT_EQ(T::TimeValueConvertToCTime(CString(u"-1")).GetTime(), -1);
    EXPECT_EQ(T::TimeValueConvertToCTime(CString(u"x")).GetTime(), 0);
}

TEST(KernelUtility, GuidAndProfileTexts)
{
    GUID guid{0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
    CString text;
    ASSERT_TRUE(T::GetGuidStr(guid, text));
    EXPECT_EQ(U8(text), "12345678-9abc-def0-0102-030405060708");
    GUID back{};
    ASSERT_TRUE(T::GetGuidFromStr(back, text));
    EXPECT_EQ(back, guid);
    EXPECT_FALSE(T::GetGuidFromStr(back, u"not a guid"));
    EXPECT_FALSE(T::GetGuidFromStr(back, nullptr));

    EXPECT_EQ(U8(T::GetProfileRValue(u"Size:640x480", u':')), "640x480");
    EXPECT_EQ(U8(T::GetProfileLValue(u"Size:640x480", u':')), "Size");
    EXPECT_TRUE(T::GetProfileLValue(u"Size", u':').IsEmpty());
    EXPECT_TRUE(T::GetProfileRValue(u"Size", u':').IsEmpty());
    const auto tokens = T::GetProfileCombination(u",a,b,,c,", u",");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(U8(tokens[0]) + U8(tokens[1]) + U8(tokens[2]), "abc");
    EXPECT_EQ(T::GetProfileCombination(u"a;b c", u"; ").size(), 3u);
    CString empty;
    EXPECT_EQ(T::GetProfileCombinationSize(empty), 0);
}

TEST(KernelUtility, InstallPathsAndFiles)
{
    const CString folder = T::GetPelionExeFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder.Right(1), CString(u"/"));
    EXPECT_EQ(T::GetPelionXmlPath(), folder + u"../config/pelion.xml");
    EXPECT_EQ(T::GetML2Path(), folder + u"../config/pelion.ml2");
    EXPECT_EQ(T::GetPelionTreeIconPath(), folder + u"../resource/images/icons/");
    EXPECT_EQ(T::GetEmbededKestrelFile(), folder + u"LumoPlayer.zip");

    TempFolder dir;
    const CString file = dir.File("a.xml", "\xEF\xBB\xBF<x>\xC3\xA9</x>");
    fs::create_directories(dir.path / "sub");
    dir.File("sub/b.bin", std::string(10, 'b'));
    fs::create_directory_symlink(dir.path, dir.path / "sub" / "loop");
    EXPECT_EQ(T::GetFileSize(file), 12u);
    EXPECT_EQ(T::GetFileSize(CString((dir.path / "none").string().c_str())), 0u);
    EXPECT_EQ(T::GetDirSize(CString(dir.path.string().c_str())), 22u);
    EXPECT_GT(T::GetFreeDiskSpace(CString(dir.path.string().c_str())), 0u);
    EXPECT_EQ(T::GetFreeDiskSpace(u"/no/such/folder"), 0u);

    const CString text = T::GetFileCString(file);
    EXPECT_EQ(text.GetLength(), 9);
    EXPECT_EQ(text.GetAt(0), u'\uFEFF');
    EXPECT_EQ(text.GetAt(4), u'\u00e9');
    EXPECT_TRUE(T::GetFileCString(u"/no/such/file").IsEmpty());

    char buffer[16];
    uint32_t read = 99;
    ASSERT_TRUE(T::ReadFile(file, buffer, sizeof buffer, read));
    EXPECT_EQ(read, 12u);
    EXPECT_EQ(buffer[12], 0);
    EXPECT_FALSE(T::ReadFile(u"/no/such/file", buffer, sizeof buffer, read));

    EXPECT_TRUE(T::GetFullPathNameW(u"/a/b/c").IsEmpty());
    EXPECT_EQ(U8(T::GetFullPathNameW(u"/a/b/../c")), "/a/c");
}

TEST(KernelUtility, StringMapsAndXml)
{
    CMapStringToString a, b;
    EXPECT_TRUE(T::CompareTwoMapStringToString(a, b));
    a[u"x"] = u"1";
    b[u"x"] = u"1";
    b[u"y"] = u"2";
    EXPECT_FALSE(T::CompareTwoMapStringToString(a, b));
    b[u"y"] = u"";
    b[u"x"] = u"ONE";
    a[u"x"] = u"one";
    EXPECT_TRUE(T::CompareTwoMapStringToString(a, b)); // empty values and case are ignored

    CMapStringToString item;
    item[u"id"] = u"5";
    EXPECT_EQ(U8(T::CreateXmlNode(item, u"wq:item")), "\r\n\t<wq:item  id='5' />");
    item[u"name"] = u"a'<b";
    item[u"bad name"] = u"x";
    EXPECT_EQ(U8(T::CreateXmlNode(item, u"wq:item")), "\r\n\t<wq:item  id='5' name='a&#39;&#60;b' />");
    EXPECT_TRUE(T::CreateXmlNode(item, u"wq:item x='1'").IsEmpty());
    CMapStringToString empty;
    EXPECT_TRUE(T::CreateXmlNode(empty, u"wq:item").IsEmpty());

    CXMLParser reply;
    ASSERT_TRUE(reply.LoadXML(u"<wq:msgbody xmlns:wq='u'><wq:x><wq:error code='E12' reason='busy' empty=''/></wq:x><wq:error code='E13'/></wq:msgbody>"));
    CMapStringToString error;
    error[u"keep"] = u"me";
    EXPECT_EQ(U8(T::MsgErrorHandle(error, reply)), "E12");
    EXPECT_EQ(error.GetCount(), 3);
    CString v;
    EXPECT_FALSE(error.Lookup(u"empty", v));
    CXMLParser ok;
    ASSERT_TRUE(ok.LoadXML(u"<wq:msgbody xmlns:wq='u'/>"));
    CMapStringToString none;
    EXPECT_TRUE(T::MsgErrorHandle(none, ok).IsEmpty());

    CMapStringToString copy;
    copy[u"old"] = u"gone";
    T::CopyMapStringToString(error, copy);
    EXPECT_EQ(copy.GetCount(), error.GetCount());
    EXPECT_FALSE(copy.Lookup(u"old", v));
    T::CopyMapStringToString(copy, copy);
    EXPECT_EQ(copy.GetCount(), error.GetCount());
}

TEST(KernelUtility, LanguageMapAndSerializer)
{
    TempFolder dir;
    const CString path = dir.File("language.xml", "<?xml version='1.0' encoding='UTF-8'?><wq:msgbody><wq:language Support='y' Hello='Hallo' Blank=''/><wq:language Other='x'/></wq:msgbody>");
    CMultiLanguageMap map;
    map.InitialLanguageSupport(path);
    EXPECT_TRUE(map.IsSupportMultiLanguage());
    EXPECT_EQ(U8(map.GetString(u"Hello")), "Hallo");
    EXPECT_EQ(map.HaveString(u"Missing"), 0);
    EXPECT_EQ(map.HaveString(u"Other"), 0);
    EXPECT_EQ(U8(map.GetString(u"Blank", u"fallback")), "fallback");
    CMultiLanguageMap broken;
    broken.InitialLanguageSupport(dir.File("bad.xml", "<not xml"));
    EXPECT_FALSE(broken.IsSupportMultiLanguage());
    EXPECT_EQ(CMultiLanguageMap::GetInstance(), CMultiLanguageMap::GetInstance());

    const CString out = CString((dir.path / "out.txt").string().c_str());
    CString empty;
    ASSERT_TRUE(CBKSerializer::Serialize(out, empty));
    std::ifstream in((dir.path / "out.txt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string("\xEF\xBB\xBF\0", 4));
    CString text(u"\u00e9");
    EXPECT_THROW(CBKSerializer::Serialize(u"/no/such/folder/x.txt", text), SystemCallException);
}

TEST(KernelUtility, RecordingFileTimeRange)
{
    TempFolder dir;
    const std::string ava = (dir.path / "r.ava").string(), pmf = (dir.path / "r.pmf").string();
    {
        AVAFUnlimitedWriter writer;
        ASSERT_EQ(writer.open(ava, pmf, ChannelOf(1, 0), nullptr, false), 'p');
        const AVAFGOPHeader gop = test::GopFormat();
        ASSERT_NE(writer.appendPacket(gop, test::MakePacket(kPacketVideoI, 1600000000, 0, 300)), '0');
        for (int32_t s = 1; s < 5; ++s)
            test::AppendSecond(writer, 1600000000 + s, 3);
        ASSERT_EQ(writer.close(), 'p');
    }
    CString path(ava.c_str());
    TimeValue first, last;
    ASSERT_TRUE(T::GetAvaFileStartEndTime(path, first, last));
    EXPECT_EQ(first, TimeValue(1600000000, 0));
    EXPECT_EQ(last, TimeValue(1600000004, 750000));
    CTime firstTime, lastTime;
    ASSERT_TRUE(T::GetAvaFileStartEndTime(path, firstTime, lastTime));
    EXPECT_EQ(firstTime.GetTime(), 1600000000);
    EXPECT_EQ(lastTime.GetTime(), 1600000004);
    CString missing(u"/no/such/file.ava");
    EXPECT_FALSE(T::GetAvaFileStartEndTime(missing, first, last));
    EXPECT_FALSE(T::GetAvaFileStartEndTime(missing, firstTime, lastTime));
    EXPECT_EQ(firstTime.GetTime(), 1600000000);
    EXPECT_EQ(first, TimeValue(1600000000, 0));
    CString garbage = dir.File("bad.ava", std::string(300, 'x'));
    EXPECT_FALSE(T::GetAvaFileStartEndTime(garbage, first, last));
}
