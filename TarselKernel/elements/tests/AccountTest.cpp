// Accounts and account groups: the rights table, its defaults and copies, and the group XML.

#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/tests/ElementTestSupport.h"

namespace wq {
namespace {

using test::U8;

// Returns the keys in the table's own iteration order, so the comparisons below also pin that
// order: digits come before letters, which puts "2:0" ahead of "DefaultDevice".
std::vector<CString> Keys(const CEleAccountGroup::PermissionTable& table)
{
    std::vector<CString> keys;
    for (const auto& [key, rights] : table)
        keys.push_back(key);
    return keys;
}

TEST(EleAccountGroup, DefaultTableAndChannelRights)
{
    CEleAccountGroup group(nullptr);
    // A leftover channel entry that InitData has to discard: afterwards only the two built-in keys
    // may remain.
    group.permissions[u"3:0"][u"CAMERA_VIEW_LIVE"] = CPermission{0, 1, u"x"};
    group.InitData();
    EXPECT_EQ(Keys(group.permissions), (std::vector<CString>{u"DefaultDevice", u"System"}));
    // operator[] would create a missing entry, so the key list is compared before this access.
    const auto& system = group.permissions[u"System"];
    ASSERT_EQ(system.size(), 16u);
    EXPECT_EQ(system.at(u"OTHERS_SYSTEM_CONTROL").kind, 3);
    EXPECT_EQ(system.at(u"OTHERS_SYSTEM_CONTROL").label, u"OTHERS_SYSTEM_CONTROL");
    for (const auto& [name, right] : system)
        EXPECT_EQ(right.allowed, 0) << U8(name);
    const auto& defaults = group.permissions[u"DefaultDevice"];
    ASSERT_EQ(defaults.size(), 5u);
    for (const auto& [name, right] : defaults) {
        EXPECT_EQ(right.allowed, 1) << U8(name);
        EXPECT_EQ(right.kind, 0) << U8(name);
    }

    // A new channel starts with the rights of the DefaultDevice entry, hence five of them.
    group.AddDefaultChannelPermission(u"1:0");
    EXPECT_EQ(group.permissions[u"1:0"].size(), 5u);
    group.permissions[u"1:0"][u"CAMERA_EXPORT"].allowed = 0;
    group.AddDefaultChannelPermission(u"1:0"); // a known channel keeps its rights
    EXPECT_EQ(group.permissions[u"1:0"][u"CAMERA_EXPORT"].allowed, 0);

    // Without InitData there is no template to copy. The call still leaves both keys in the table,
    // and the channel's rights are empty.
    CEleAccountGroup bare(nullptr);
    bare.AddDefaultChannelPermission(u"2:0");
    EXPECT_EQ(Keys(bare.permissions), (std::vector<CString>{u"2:0", u"DefaultDevice"}));
    EXPECT_TRUE(bare.permissions[u"2:0"].empty());

    // A default-made permission has kind -1, which differs from the 0 of the camera rights and the
    // 3 checked above.
    EXPECT_EQ(CPermission().kind, -1);
    EXPECT_EQ(CPermission().allowed, 0);
}

TEST(EleAccountGroup, ChannelsOfTheAdministratorGroupComeDenied)
{
    CEleAccountGroup admin(nullptr);
    admin.id = u"1";
    admin.InitData();
    admin.AddDefaultChannelPermission(u"1:0");
    admin.AddDefaultChannelPermission(u"2:0");

    CEleAccountGroup guards(nullptr);
    guards.id = u"2";
    guards.InitData();
    guards.AddDefaultChannelPermission(u"2:0");

    // The source has to be the group with id 1. Both this group with id 3 and a null pointer leave
    // the target as it was.
    CEleAccountGroup notAdmin(nullptr);
    notAdmin.id = u"3";
    notAdmin.AddDefaultChannelPermission(u"9:0");
    guards.CopyAllChannelPermissionFromAdmin(&notAdmin);
    guards.CopyAllChannelPermissionFromAdmin(nullptr);
    EXPECT_EQ(guards.permissions.count(u"9:0"), 0u);

    // Copies which channels exist, not what the administrator may do: 1:0 is missing in `guards`
    // and arrives with its rights denied, although `admin` allows them, while 2:0 is already there
    // and is left alone.
    guards.CopyAllChannelPermissionFromAdmin(&admin);
    // Has to stop the test when the channel is missing; otherwise operator[] below would insert an
    // empty entry and the loop would pass without checking anything.
    ASSERT_EQ(guards.permissions.count(u"1:0"), 1u);
    for (const auto& [name, right] : guards.permissions[u"1:0"])
        EXPECT_EQ(right.allowed, 0) << U8(name);
    EXPECT_EQ(guards.permissions[u"2:0"][u"CAMERA_VIEW_LIVE"].allowed, 1); // kept its own
    EXPECT_EQ(admin.permissions[u"1:0"][u"CAMERA_VIEW_LIVE"].allowed, 1); // the source untouched
}

TEST(EleAccountGroup, WritesGrantedRightsOnly)
{
    CEleAccountGroup group(nullptr);
    group.id = u"2";
    group.InitData();
    group.permissions[u"System"][u"CAMERA_VIEW_LIVE"].allowed = 1; // a camera right: not written here
    group.permissions[u"System"][u"CONFIG_CAMERA"].allowed = 1;
    group.AddDefaultChannelPermission(u"1:0");
    group.AddDefaultChannelPermission(u"2:0");
    // With all its rights denied, channel 2:0 gets no device_authority element at all, not an
    // empty one.
    for (auto& [name, right] : group.permissions[u"2:0"])
        right.allowed = 0;
    group.permissions[u"1:0"][u"CAMERA_EXPORT"].allowed = 0;

    // Channel sections come before the system rights, and within a channel the rights are sorted
    // by name. CAMERA_EXPORT is absent because it was denied, and the DefaultDevice template is
    // not written although its rights are allowed.
    const std::string detail =
        "\t<wq:device_authority channel_id='1:0' >\r\n"
        "\t\t<wq:authority channel_function='CAMERA_MANUAL_RECORD'/>\r\n"
        "\t\t<wq:authority channel_function='CAMERA_PTZ_CONTROL'/>\r\n"
        "\t\t<wq:authority channel_function='CAMERA_VIEW_LIVE'/>\r\n"
        "\t\t<wq:authority channel_function='CAMERA_VIEW_PLAYBACK'/>\r\n"
        "\t</wq:device_authority >\r\n"
        "\t\t<wq:authority function='CONFIG_CAMERA'/>\r\n";
    EXPECT_EQ(U8(group.GetXML()), "\r\n<wq:group id ='2'> \r\n " + detail + " \r\n</wq:group>\r\n");
    // GetXMLWithMember leaves out the opening wq:group tag but writes the closing one, so its
    // caller has to supply the start. An empty member list gives no wq:member element.
    EXPECT_EQ(U8(group.GetXMLWithMember({})), "\r\n " + detail + " </wq:group>\r\n");
    // Attributes are quoted with apostrophes, so the one in o'8 has to be escaped or it would end
    // the value early.
    EXPECT_EQ(U8(group.GetXMLWithMember({u"7", u"o'8"})),
              "\r\n " + detail + " \r\n<wq:member >\r\n<wq:account id='7' /> \r\n<wq:account id='o&#39;8' /> \r\n"
                                 "</wq:member>\r\n</wq:group>\r\n");

    // Reset denies everything but the template for new channels.
    group.ResetData();
    EXPECT_EQ(U8(group.GetXML()), "\r\n<wq:group id ='2'> \r\n  \r\n</wq:group>\r\n");
    EXPECT_EQ(group.permissions[u"DefaultDevice"][u"CAMERA_VIEW_LIVE"].allowed, 1);
    // Reset sets rights to denied and keeps the entries, so the channel still has its five.
    EXPECT_EQ(group.permissions[u"1:0"].size(), 5u);
}

TEST(EleAccount, ClonesKeepTheAccountsGuidButNotTheGroups)
{
    CEleAccount account(nullptr);
    account.id = u"7";
    account.SetName(u"jo");
    account.password = u"typed";
    account.email = u"jo@example.org";
    auto accountCopy = CElementBase::CloneAs(account);
    EXPECT_EQ(accountCopy->GetGuid(), account.GetGuid());
    EXPECT_EQ(accountCopy->password, u"typed");
    EXPECT_EQ(accountCopy->GetEmail(), u"jo@example.org");
    EXPECT_EQ(accountCopy->GetName(), u"jo");

    CEleAccountGroup group(nullptr);
    group.id = u"2";
    group.SetName(u"Guards");
    group.description = u"night shift";
    group.InitData();
    auto groupCopy = CElementBase::CloneAs(group);
    EXPECT_NE(groupCopy->GetGuid(), group.GetGuid());
    EXPECT_EQ(groupCopy->GetName(), u"Guards");
    EXPECT_EQ(groupCopy->description, u"night shift");
    // A change in the copy must not show in the source: the clone has its own permission table.
    groupCopy->permissions[u"System"][u"ALARM_SEARCH"].allowed = 1;
    EXPECT_EQ(group.permissions[u"System"][u"ALARM_SEARCH"].allowed, 0);
}

} // namespace
} // namespace wq
