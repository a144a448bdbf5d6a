// The manual add dialog's rules without a window: vendor entries of a family mask, the kind,
// layout and defaults of a model, and the checks of a typed camera and of the listed ones.

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/settings/install/ManualAddRules.h"

#include <gtest/gtest.h>

namespace pelion::install {
namespace {

// The result follows the vendor list and not the bit numbers: Hikvision with bit 19 comes before
// Infinova with bit 10.
TEST(ManualAddVendors, EntriesFollowTheListsOrderWithTheirBits)
{
    // 0x1 and 0x4 are both bits of the maker and together give one WQD entry, whose value is 0
    // instead of a bit. Bits 4, 19 and 10 give one vendor each, and bit 30 belongs to no family
    // and adds nothing, so six bits make four entries.
    const uint32_t mask = 0x1u | 0x4u | (1u << 4) | (1u << 19) | (1u << 10) | (1u << 30);
    std::vector<CString> texts;
    std::vector<uint32_t> values;
    for (const ManualVendorEntry& e : ManualVendorEntries(mask)) {
        texts.push_back(e.text);
        values.push_back(e.value);
    }
    EXPECT_EQ(texts, (std::vector<CString>{u"WQD", u"Axis", u"Hikvision", u"Infinova"}));
    EXPECT_EQ(values, (std::vector<uint32_t>{0u, 1u << 4, 1u << 19, 1u << 10}));
    EXPECT_TRUE(ManualVendorEntries(1u << 30).empty()); // no known family: no vendor at all
    EXPECT_EQ(ManualVendorEntries(0x2u).size(), 1u);    // any maker's bit gives its one entry

    // The three maker bits that share one vendor entry are told apart here, as models. 0x2 alone
    // gives WQD:generic, which stands last in the full list although 0x2 is the middle bit, so
    // this order is not the bit order either.
    EXPECT_EQ(ManualMakerModels(0x7u), (std::vector<CString>{u"WQD:fake", u"WQD:virtual", u"WQD:generic"}));
    EXPECT_EQ(ManualMakerModels(0x2u), (std::vector<CString>{u"WQD:generic"}));
}

// Follows the chain a model goes through: model and OEM text give the kind, and the kind alone
// gives both layout and defaults. Infinova, Hikvision and the plain IP camera share layout 3 and
// differ only in their defaults, such as port 8000 for Hikvision.
TEST(ManualAddModels, EachFamilysKindLayoutAndDefaults)
{
    struct Case {
        const char16_t* model;
        const char16_t* oem;
        ManualModelKind kind;
        int layout;
        const char16_t* port; //< null: left as it is
        bool loginDisabled;
    };
    const Case cases[] = {
        {u"WQD:fake", u"", ManualModelKind::WqdFake, 0, nullptr, false},
        {u"WQD:virtual", u"", ManualModelKind::WqdVirtual, 1, u"60002", false},
        // The generic device's text holds a short vendor word ("ge"): still the maker's.
        {u"WQD:generic", u"", ManualModelKind::WqdGeneric, 2, u"", false},
        {u"Infinova:V1701", u"", ManualModelKind::Infinova, 3, u"80", true},
        {u"Hikvision:DS-2CD", u"", ManualModelKind::HikVision, 3, u"8000", false},
        {u"Other:Box", u"Hikvision", ManualModelKind::HikVision, 3, u"8000", false}, // the OEM text decides
        {u"Axis:241Q", u"Axis", ManualModelKind::IpCamera, 3, u"80", false},
    };
    for (const Case& c : cases) {
        // All cases fail on the same lines, so the trace names the model concerned.
        SCOPED_TRACE(CString(c.model).ToUtf8());
        const ManualModelKind kind = ManualModelKindOf(c.model, c.oem);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(ManualLayoutOf(kind), c.layout);
        const ManualModelDefaults d = ManualDefaultsOf(kind);
        // Null and empty mean different things: null leaves the port as it is, while WQD:generic
        // expects an empty one. Writing null as "(none)" on both sides keeps the two apart.
        EXPECT_EQ(d.connectionPort == nullptr ? CString(u"(none)") : CString(d.connectionPort),
                  c.port == nullptr ? CString(u"(none)") : CString(c.port));
        EXPECT_EQ(d.loginDisabled, c.loginDisabled);
    }
    // The message port is no part of the table above. For the generic device it holds 554, and
    // layout 2 labels that same field as the RTSP port.
    EXPECT_EQ(CString(ManualDefaultsOf(ManualModelKind::WqdVirtual).messagePort), u"60003");
    EXPECT_EQ(CString(ManualDefaultsOf(ManualModelKind::WqdGeneric).messagePort), u"554");
    EXPECT_TRUE(ManualDefaultsOf(ManualModelKind::WqdFake).clearLogin);
    // The virtual server keeps its channel ID, which fits layout 1, where that field is enabled.
    EXPECT_FALSE(ManualDefaultsOf(ManualModelKind::WqdVirtual).clearChannelId);
}

TEST(ManualAddLayouts, WhatEachLayoutShows)
{
    // The indexes are the layout numbers that ManualLayoutOf returns: 0 for the fake, 1 for the
    // virtual server, 2 for the generic device and 3 for cameras.
    const ManualLayout* file = ManualLayoutTable(0);
    const ManualLayout* server = ManualLayoutTable(1);
    const ManualLayout* generic = ManualLayoutTable(2);
    const ManualLayout* camera = ManualLayoutTable(3);
    // Fatal, because each pointer is dereferenced below.
    ASSERT_TRUE(file && server && generic && camera);
    // An index just outside the table on either side gives null, not the nearest layout.
    EXPECT_EQ(ManualLayoutTable(4), nullptr);
    EXPECT_EQ(ManualLayoutTable(-1), nullptr);

    // The table holds untranslated texts, with the "@#" in front and the "@@" tail, so they are
    // compared in that raw form.
    EXPECT_EQ(CString(file->sourceLabel), u"@#Video Source:@@1-59-100325");
    EXPECT_TRUE(file->fileShown && !file->ipShown && !file->loginEnabled && !file->channelIdEnabled);
    // A layout without a port or message field has a null label, not an empty one; a caller must
    // check before building a text from it.
    EXPECT_EQ(file->portLabel, nullptr);
    EXPECT_EQ(file->messageLabel, nullptr);

    EXPECT_EQ(CString(server->portLabel), u"@#Stream Port:@@1-59-090427");
    EXPECT_EQ(CString(server->messageLabel), u"@#Message Port:@@1-59-090427");
    EXPECT_TRUE(server->channelIdEnabled && server->portEnabled && !server->streamShown);

    // The generic device reuses the message field for its RTSP port, and its connection port is
    // disabled, which matches the empty default port of that kind.
    EXPECT_EQ(CString(generic->messageLabel), u"@#RTSP Port:@@1-59-090427");
    EXPECT_TRUE(!generic->portEnabled && generic->streamShown && !generic->channelIdEnabled);

    EXPECT_EQ(CString(camera->sourceLabel), u"@#IP Address:@@1-59-090427");
    EXPECT_EQ(CString(camera->portLabel), u"@#Connection Port:@@1-Manual Add Page-100410");
    EXPECT_TRUE(camera->ipShown && camera->portEnabled && camera->loginEnabled && !camera->fileShown);
    EXPECT_EQ(camera->messageLabel, nullptr);
}

TEST(ManualAddChecks, ChannelIdOfAVideoServer)
{
    // The number before the colon runs from 1 to 256 and the one after it from 0 to 2, so 256:2 is
    // the highest legal ID, while 257:0, 0:1 and 5:3 each miss one bound. Both parts must be
    // there, in plain digits: a sign, a letter or a second colon is refused.
    for (const char16_t* good : {u"256:2", u"1:0", u"12:1"})
        EXPECT_TRUE(ManualChannelIdLegal(good)) << CString(good).ToUtf8();
    for (const char16_t* bad : {u"257:0", u"0:1", u"5:3", u"12", u"1:", u":1", u"+1:0", u"1:0:0", u"a:1", u""})
        EXPECT_FALSE(ManualChannelIdLegal(bad)) << CString(bad).ToUtf8();
}

TEST(ManualAddChecks, TheFirstFailureOfATypedCamera)
{
    // A legal starting point for the kinds below. Each case then spoils or empties only what its
    // name speaks of, so an expected failure can have no other cause.
    const auto input = [](ManualModelKind kind) {
        ManualInput in;
        in.kind = kind;
        in.ipBlank = false;
        in.filePath = u"/video/a.ava";
        in.account = u"admin";
        in.password = u"admin";
        in.connectionPort = u"80";
        in.messagePort = u"60003";
        in.channelId = u"1:0";
        return in;
    };
    using K = ManualModelKind;
    struct Case {
        const char* name;
        ManualInput in;
        const char16_t* failure;
    };
    std::vector<Case> cases;
    // The change is made to a fresh input, so no case sees what an earlier one did.
    const auto add = [&](const char* name, K kind, auto change, const char16_t* failure) {
        ManualInput in = input(kind);
        change(in);
        cases.push_back({name, in, failure});
    };
    const auto same = [](ManualInput&) {};
    // Only the path matters for a fake camera: a blank IP and an empty account pass.
    add("fake ok", K::WqdFake, [](ManualInput& i) { i.ipBlank = true; i.account.Empty(); }, u"");
    add("fake no path", K::WqdFake, [](ManualInput& i) { i.filePath.Empty(); }, u"@#Please input ava path!@@2-59-090219");
    add("server ok", K::WqdVirtual, same, u"");
    // Both the IP and the account are wrong here, and the IP must be the one reported, which fixes
    // the order of these two checks.
    add("server no ip", K::WqdVirtual, [](ManualInput& i) { i.ipBlank = true; i.account.Empty(); },
        u"@#Please input IP!@@2-59-090219");
    add("server account", K::WqdVirtual, [](ManualInput& i) { i.account.Empty(); }, u"@#Account is illegal!@@2-59-090219");
    add("server password", K::WqdVirtual, [](ManualInput& i) { i.password = u"a'b"; },
        u"@#Password is illegal!@@2-59-090219");
    // Ports 0 here and 65536 in the next case lie just outside the range of 1 to 65535.
    add("server stream", K::WqdVirtual, [](ManualInput& i) { i.connectionPort = u"0"; },
        u"@#Stream Port is illegal!@@2-59-090427");
    add("server message", K::WqdVirtual, [](ManualInput& i) { i.messagePort = u"65536"; },
        u"@#Message Port is illegal!@@2-59-090427");
    add("server channel", K::WqdVirtual, [](ManualInput& i) { i.channelId = u"257:0"; },
        u"@#Channel ID is illegal!@@2-59-090602");
    add("generic ok without ip", K::WqdGeneric, [](ManualInput& i) { i.ipBlank = true; }, u"");
    // The spoilt field is messagePort, but for this kind the failure must speak of the RTSP port,
    // as its layout does.
    add("generic rtsp", K::WqdGeneric, [](ManualInput& i) { i.messagePort = u"x"; }, u"@#RTSP Port is illegal!@@2-59-090427");
    // Infinova passes with no account and no password, in keeping with its disabled login.
    add("infinova no login", K::Infinova, [](ManualInput& i) { i.account.Empty(); i.password.Empty(); }, u"");
    add("infinova no ip", K::Infinova, [](ManualInput& i) { i.ipBlank = true; }, u"@#Please input IP!@@2-59-090323");
    add("infinova port", K::Infinova, [](ManualInput& i) { i.connectionPort = u"70000"; },
        u"@#Connection Port is illegal!@@1-Manual Add Page-100410");
    add("camera no ip", K::IpCamera, [](ManualInput& i) { i.ipBlank = true; }, u"@#Please input IP!@@2-59-090219");
    // Twenty-one plain digits, so it can only be the length that is refused.
    add("camera password", K::HikVision, [](ManualInput& i) { i.password = u"123456789012345678901"; },
        u"@#Password is illegal!@@2-59-090219");
    add("camera port", K::IpCamera, [](ManualInput& i) { i.connectionPort.Empty(); },
        u"@#Connection Port is illegal!@@1-Manual Add Page-100410");
    // An empty channel ID is no failure for a camera; the server kind is the one refused for it
    // above.
    add("camera ok", K::IpCamera, [](ManualInput& i) { i.channelId.Empty(); }, u"");
    for (const Case& c : cases)
        EXPECT_EQ(ManualInputFailure(c.in), CString(c.failure)) << c.name;
}

TEST(ManualAddChecks, TheFirstFailureOfTheListNamesItsRow)
{
    // Every port is filled in with a legal value, so the same entry passes whichever ports its
    // model has checked.
    const auto camera = [](const char16_t* model) {
        FoundCameraInfo c;
        c.model = model;
        c.loginId = u"admin";
        c.password = u"admin";
        c.connectionPort = u"80";
        c.streamPort = u"60002";
        c.messagePort = u"60003";
        c.rtspPort = u"554";
        return c;
    };
    FoundCameraInfo fake;
    fake.model = u"WQD:fake"; // never checked
    FoundCameraInfo infinova = camera(u"Infinova:V1701");
    infinova.loginId.Empty();
    infinova.password.Empty();
    std::vector<FoundCameraInfo> list{fake, camera(u"WQD:virtual"), infinova, camera(u"Axis:241Q")};
    // The whole list passes first, the Infinova entry without a login included, so each failure
    // below comes from the change just before it.
    EXPECT_EQ(ManualEntriesFailure(list, &pelion::Trans), u"");

    // The faults are left in place and pile up, so each step shows which one wins. Row 2 is
    // reported before row 4, and within row 2 the account before the stream port. Rows count from
    // 1 and include the unchecked fake entry, so list[3] is "List 4".
    list[3].connectionPort = u"0";
    EXPECT_EQ(ManualEntriesFailure(list, &pelion::Trans), u"[List 4]: Connection Port is illegal!");
    list[1].streamPort = u"";
    EXPECT_EQ(ManualEntriesFailure(list, &pelion::Trans), u"[List 2]: Stream Port is illegal!");
    list[1].loginId = u"a:b";
    EXPECT_EQ(ManualEntriesFailure(list, &pelion::Trans), u"[List 2]: Account is illegal!");
    std::vector<FoundCameraInfo> generic{camera(u"WQD:generic")};
    // In a listed camera the RTSP port is a field of its own, unlike the typed input, where
    // messagePort carries it.
    generic[0].rtspPort = u"99999";
    EXPECT_EQ(ManualEntriesFailure(generic, &pelion::Trans), u"[List 1]: RTSP Port is illegal!");
    std::vector<FoundCameraInfo> server{camera(u"WQD:virtual")};
    server[0].messagePort = u"";
    EXPECT_EQ(ManualEntriesFailure(server, &pelion::Trans), u"[List 1]: Message Port is illegal!");
    // The message port is still empty, so this also shows that the password is checked before the
    // ports.
    server[0].password = u"";
    EXPECT_EQ(ManualEntriesFailure(server, &pelion::Trans), u"[List 1]: Password is illegal!");
}

} // namespace
} // namespace pelion::install
