#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "TarselKernel/messages/VantorMessageNames.h"
#include "xutil/exception.h"

using namespace wq;

namespace {

const char* SectionName(CatalogueSection s)
{
    switch (s) {
    case CatalogueSection::Broker: return "Broker";
    case CatalogueSection::CameraKind: return "CameraKind";
    case CatalogueSection::WindowMessage: return "WindowMessage";
    case CatalogueSection::Dispatcher: return "Dispatcher";
    case CatalogueSection::Further: return "Further";
    }
    return "?";
}

} // namespace

// The list of names the recorders and the other modules use, kept as data: the catalogue holds
// every one of them, in its section, exactly once, and nothing else.
TEST(MessageCatalogue, HoldsEveryListedNameOnceAndNothingElse)
{
    std::ifstream in(WQ_KERNEL_TEST_DATA "/message_names.txt");
    ASSERT_TRUE(in.is_open());
    std::multimap<std::string, std::string> expected;
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        expected.emplace(line.substr(tab + 1), line.substr(0, tab));
    }
    ASSERT_GT(expected.size(), 500u);

    std::set<std::string> seen;
    for (const CatalogueEntry& e : kMessageCatalogue) {
        const std::string text = CString(e.text).ToUtf8();
        EXPECT_TRUE(seen.insert(text).second) << "twice: " << text;
        const auto it = expected.find(text);
        ASSERT_NE(it, expected.end()) << "not a listed name: " << text;
        EXPECT_EQ(it->second, SectionName(e.section)) << text;
    }
    for (const auto& [text, section] : expected)
        EXPECT_EQ(seen.count(text), 1u) << "missing: " << text;
    EXPECT_EQ(expected.count("wm_DLG_WAITING"), 1u);
}

TEST(MessageCatalogue, KeepsOddSpellingsAsDistinctNames)
{
    EXPECT_STREQ(CString(Update_Vantor_Camera_Quirony_ChangeCodec).ToUtf8().c_str(), "Update.Vantor.Camera-Quirony.ChangeCodec");
    EXPECT_STREQ(CString(Update_Vantor_Camera_Quiron2_ChangeCodec).ToUtf8().c_str(), "Update.Vantor.Camera-Quiron2.ChangeCodec");
    EXPECT_STREQ(CString(STR_wm_BK_MSG_BK_REQUSET_MORE_DETAIL).ToUtf8().c_str(), "wm_BK_MSG_BK_REQUSET_MORE_DETAIL");
    EXPECT_STREQ(CString(STR_FEEDER_NAMEPIPE).ToUtf8().c_str(), "\\\\.\\pipe\\STR_FEEDER_NAMEPIPE");
}

TEST(MessageCatalogue, RegisteredIdsAreSharedWithEveryModule)
{
    // The library registered the names at load; another module registering the same name (here
    // the test program, in another case) gets the same id.
    EXPECT_NE(wm_BK_MSG_DATA_RECEIVED_XML, 0u);
    EXPECT_EQ(RegisterWindowMessageW(u"wm_BK_MSG_DATA_RECEIVED_XML"), wm_BK_MSG_DATA_RECEIVED_XML);
    EXPECT_NE(wm_BK_MSG_DATA_RECEIVED_XML, wm_BK_MSG_DATA_RECEIVED_JPG);
}

TEST(MessageCatalogue, NamesMatchWithoutRegardToCase)
{
    EXPECT_TRUE(IsSameMessageName(u"query.vantor.STORAGE.volumelist", Query_Vantor_Storage_VolumeList));
    EXPECT_FALSE(IsSameMessageName(u"Query.Vantor.Storage.VolumeLis", Query_Vantor_Storage_VolumeList));
    EXPECT_FALSE(IsSameMessageName(nullptr, Query_Vantor_Storage_VolumeList));
}

TEST(MessageCatalogue, ComposedNamesAreTheConstantsOnTheWire)
{
    EXPECT_EQ(ComposeCameraSectionName(Update_Vantor_Camera_Axis, u".Tampering"), CString(Update_Vantor_Camera_Axis_Tampering));
    EXPECT_EQ(ComposeCameraSectionName(Update_Vantor_Camera_Sony, u".Tampering"), CString(u"Update.Vantor.Camera-Sony.Tampering"));
    EXPECT_EQ(ComposeCameraVendorName(u"Tessar", u".FactoryDefault"), CString(u"Update.Vantor.Camera-Tessar.FactoryDefault"));
    EXPECT_EQ(ComposeCameraVendorName(u"sanyo", u".SaveToFlash"), CString(u"Update.Vantor.Camera-sanyo.SaveToFlash"));
}

// Outside text never makes up a message name: bases, suffixes and vendor words are checked.
TEST(MessageCatalogue, ComposingRefusesUnknownParts)
{
    struct Case {
        const char16_t* base;
        const char16_t* suffix;
    } sectionCases[] = {
        {u"Update.Vantor.Camera-Axis.Video", u".Common"}, // not a bare name
        {u"Update.Vantor.Camera-Nope", u".Common"},
        {u"Update.Vantor.Camera-Axis", u".Reboot"},
        {u"Update.Vantor.Camera-Axis", nullptr},
        {nullptr, u".Video"},
    };
    for (const Case& c : sectionCases)
        EXPECT_THROW(ComposeCameraSectionName(c.base, c.suffix), InvalidArgumentException);
    EXPECT_THROW(ComposeCameraVendorName(u"Axis.Remove", u".FactoryDefault"), InvalidArgumentException);
    EXPECT_THROW(ComposeCameraVendorName(u"", u".FactoryDefault"), InvalidArgumentException);
    EXPECT_THROW(ComposeCameraVendorName(u"Axis", u".Remove"), InvalidArgumentException);
}
