// The element base, the container with its look-ups and summaries, and the station and map
// elements.

#include "TarselKernel/elements/CElementContainer.h"

#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/tests/ElementTestSupport.h"

namespace wq {
namespace {

using test::TestChannel;
using test::U8;

/** Counts its destructions, to see what the container deletes. */
class CountedElement : public CEleMap {
public:
    // The counter belongs to the test and must outlive the element, which writes to it while being
    // destroyed.
    explicit CountedElement(int* deaths) : CEleMap(nullptr), m_deaths(deaths) {}
    // The container deletes through a base class pointer, so the count also relies on the
    // destructor being virtual.
    ~CountedElement() override { ++*m_deaths; }

private:
    int* m_deaths;
};

/** Records the calls SetXML makes. */
class ProbeElement : public CEleMap {
public:
    ProbeElement() : CEleMap(nullptr) {}
    // Neither override calls its base, so the log shows just which of the two steps ran, and in
    // what order.
    void ResetData() override { calls += "reset;"; }
    void UpdatePartialXML(const WCHAR* xml) override { calls += "update:" + CString(xml).ToUtf8() + ";"; }
    std::string calls;
};

TEST(ElementBase, IdentityNamesAndSetXml)
{
    // Elements can exist without a unit; most of the tests here pass null for it.
    CEleMap a(nullptr), b(nullptr);
    EXPECT_NE(a.GetGuid(), b.GetGuid());
    EXPECT_TRUE(a.GetName().IsEmpty());
    EXPECT_TRUE(a.GetToolTip().IsEmpty());
    // The static forms accept a null element and answer with an empty name or a null unit, so
    // callers need no check of their own.
    EXPECT_EQ(CElementBase::GetName(nullptr), CString());
    EXPECT_EQ(CElementBase::GetVantorUnit(nullptr), nullptr);

    const CString text = a.GetGuidStr();
    // 32 hexadecimal digits and 4 hyphens make 36 characters, so the text has no braces.
    ASSERT_EQ(text.GetLength(), 36);
    // MakeLower changes the string it is called on, so it works on a copy; otherwise the text
    // would be compared with itself.
    EXPECT_EQ(text, CString(text).MakeLower());
    b.SetGuid(text);
    EXPECT_EQ(b.GetGuid(), a.GetGuid());
    const GUID kept = b.GetGuid();
    // Empty text, text that is no GUID and the null GUID in braces must all leave the present
    // identity alone, because other elements and look-ups refer to it.
    for (const WCHAR* bad : {u"", u"not a guid", u"{00000000-0000-0000-0000-000000000000}"}) {
        b.SetGuid(bad);
        EXPECT_EQ(b.GetGuid(), kept) << U8(bad);
    }
    b.SetGuid(CString(text).MakeUpper()); // either letter case
    EXPECT_EQ(b.GetGuid(), a.GetGuid());

    ProbeElement probe;
    probe.SetXML(u"<x/>");
    // The order matters: a reset after the update would wipe what was just read.
    EXPECT_EQ(probe.calls, "reset;update:<x/>;");

    // For partial messages: an empty value means nothing was sent, so the old text stays.
    CString merged = u"kept";
    CElementBase::UpdateStringWhithEmptyCheck(merged, u"");
    EXPECT_EQ(merged, u"kept");
    CElementBase::UpdateStringWhithEmptyCheck(merged, u"new");
    EXPECT_EQ(merged, u"new");
}

TEST(ElementContainer, OwnsItsElementsAndAnswersByIndexAndGuid)
{
    // Declared outside the inner block, because the container's destructor at the end of that
    // block still counts into it.
    int deaths = 0;
    {
        CElementContainer c;
        // A temporary element supplies a GUID that nothing in the container has.
        EXPECT_EQ(c.Find(test::TestChannel().GetGuid()), nullptr);
        // Add takes over ownership and returns a plain pointer of the element's own type, valid
        // until the element is removed or the container ends.
        auto* first = c.Add(std::make_unique<CountedElement>(&deaths));
        auto* second = c.Add(std::make_unique<CountedElement>(&deaths));
        auto* third = c.Add(std::make_unique<CountedElement>(&deaths));
        c.Add(std::unique_ptr<CEleMap>()); // null stays out
        EXPECT_EQ(c.GetCount(), 3);
        // An index out of range on either side gives null instead of an invalid access.
        EXPECT_EQ(c.Get(-1), nullptr);
        EXPECT_EQ(c.Get(c.GetCount()), nullptr);
        EXPECT_EQ(c.Get(1), second);
        EXPECT_EQ(c.Find(third->GetGuid()), third);

        // Two elements with one GUID go together; an unknown GUID changes nothing.
        second->SetGuid(first->GetGuid());
        c.Remove(test::TestChannel().GetGuid());
        EXPECT_EQ(c.GetCount(), 3);
        // Removes each match, not just the first: three elements less two leave one, and the third
        // moves to index 0. The pointers first and second are dangling from here on.
        c.Remove(first->GetGuid());
        EXPECT_EQ(deaths, 2);
        ASSERT_EQ(c.GetCount(), 1);
        EXPECT_EQ(c.Get(0), third);
    }
    EXPECT_EQ(deaths, 3); // the container's destruction deletes the rest
}

TEST(ElementContainer, TheUnitsViewKeepsOnlyElementsOfTheModel)
{
    // Implements the unit's interface but is no element of the model, so the container cannot keep
    // it.
    struct Foreign : IUnitElementView {
        GUID GetGuid() const override { return GUID_NULL; }
        CString GetName() const override { return CString(); }
    };
    CElementContainer c;
    // Adding through the interface takes the path on which the element's class is known only at
    // run time.
    IElementContainer& view = c;
    view.Add(std::make_unique<Foreign>());
    view.Add(std::make_unique<CEleMap>(nullptr));
    ASSERT_EQ(view.GetCount(), 1);
    EXPECT_NE(dynamic_cast<CEleMap*>(c.Get(0)), nullptr);
}

TEST(ElementContainer, FindAsksEachElementSoHoldersAnswerForWhatTheyHold)
{
    CElementContainer c;
    auto* station = c.Add(std::make_unique<CEleTarsel>(nullptr));
    auto* channel = c.Add(std::make_unique<TestChannel>(nullptr, u"1:0"));
    // The GUID is taken before the move, since the local pointer is null afterwards.
    auto sub = std::make_unique<TestChannel>(nullptr, u"1:1");
    const GUID subGuid = sub->GetGuid();
    channel->AddSubChannel(std::move(sub));
    // The point belongs to the channel and is not added to the container; finding it shows that
    // the search goes down through the channel.
    CEleDIO* point = channel->AddPoint(CEleDIO::DIO_INPUT, u"1", {});

    EXPECT_EQ(c.Find(station->GetGuid()), nullptr); // the station never answers
    EXPECT_EQ(c.Find(channel->GetGuid()), channel);
    // The channel answers for its sub-channel with the sub-channel itself, not with the parent.
    EXPECT_EQ(c.Find(subGuid), channel->GetSubChannel(0));
    EXPECT_EQ(c.Find(point->GetGuid()), point);
}

TEST(MapElements, HierarchyFindsItsMapsAndClonesDeeply)
{
    // The hierarchy has two parts: a container that owns the maps, and a tree of wrappers that
    // refers to them and gives their arrangement. A clone must copy both and connect the new tree
    // to the copied identities.
    CEleMapHierarchy maps(nullptr);
    auto* floor = maps.maps.Add(std::make_unique<CEleMap>(nullptr));
    floor->SetName(u"Floor 1");
    floor->file = u"maps/floor1.html";
    floor->autofit = 1;
    maps.root = std::make_shared<CEleWrapper>();
    maps.root->SetName(u"HTML Maps");
    // The returned wrapper is the place of the floor map in the tree; the second map is hung below
    // it, which gives two levels.
    CEleWrapper* node = maps.root->AddElement(floor, true);
    node->AddElement(maps.maps.Add(std::make_unique<CEleMap>(nullptr)), false);

    EXPECT_EQ(maps.Find(maps.GetGuid()), &maps);
    EXPECT_EQ(maps.Find(floor->GetGuid()), floor);

    // Copied maps are new objects with the same GUIDs, whereas the copied root wrapper gets a GUID
    // of its own. Code that wants a node in the copy therefore has to look it up by the element's
    // GUID, as done below.
    auto copy = CElementBase::CloneAs(maps);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetGuid(), maps.GetGuid());
    ASSERT_EQ(copy->maps.GetCount(), 2);
    // The unchecked cast is valid because both entries of this container were added as CEleMap.
    const auto* copiedFloor = static_cast<CEleMap*>(copy->maps.Get(0));
    EXPECT_NE(copiedFloor, floor);
    EXPECT_EQ(copiedFloor->GetGuid(), floor->GetGuid());
    EXPECT_EQ(copiedFloor->file, floor->file);
    EXPECT_EQ(copiedFloor->autofit, 1);
    ASSERT_NE(copy->root, nullptr);
    EXPECT_NE(copy->root->GetGuid(), maps.root->GetGuid());
    EXPECT_EQ(copy->root->GetName(), u"HTML Maps");
    ASSERT_NE(copy->root->FindWrapperByElementGuid(floor->GetGuid()), nullptr);
    // The copied tree keeps its shape: the floor's node is child 0 and has the second map as its
    // one child.
    EXPECT_EQ(copy->root->GetChildWrapper(0)->GetChildWrapperCount(), 1u);

    // Destroying the copy shows that it shares no maps or wrappers with the source.
    copy.reset(); // the source is untouched
    EXPECT_EQ(maps.maps.GetCount(), 2);
    EXPECT_EQ(maps.root->FindWrapperByElementGuid(floor->GetGuid()), node);

    // A hierarchy without a tree is valid, and cloning it must leave the root null.
    CEleMapHierarchy bare(nullptr);
    EXPECT_EQ(CElementBase::CloneAs(bare)->root, nullptr);
    // A reset clears the file but leaves the name and the autofit setting.
    floor->ResetData();
    EXPECT_TRUE(floor->file.IsEmpty());
    EXPECT_EQ(floor->autofit, 1);
    EXPECT_EQ(floor->GetName(), u"Floor 1");

    CEleTarsel station(nullptr);
    station.SetName(u"here");
    const auto stationCopy = station.Clone();
    EXPECT_EQ(stationCopy->GetGuid(), station.GetGuid());
    EXPECT_EQ(stationCopy->GetName(), u"here");
}

// ---------------------------------------------------------------------------------------------
// Look-ups by the recorder's identifiers.

CEleSchedule* AddSchedule(CElementContainer& c, GUI_TYPE type, const WCHAR* id, const WCHAR* name)
{
    // The container owns the schedule; callers use the returned pointer to compare or to fill in
    // more fields.
    auto* s = c.Add(std::make_unique<CEleSchedule>(nullptr, type));
    s->id = id;
    s->SetName(name);
    return s;
}

TEST(ElementLookups, ByIdAndNameWithoutCaseAndNeverForAnEmptyKey)
{
    CElementContainer c;
    auto* schedule = AddSchedule(c, GUI_TYPE_NORMAL, u"abc", u"Night");
    auto* volume = c.Add(std::make_unique<CEleVolume>(nullptr));
    volume->volume_id = u"vol-a";
    auto* account = c.Add(std::make_unique<CEleAccount>(nullptr));
    account->id = u"u7";
    account->SetName(u"Jo");
    auto* group = c.Add(std::make_unique<CEleAccountGroup>(nullptr));
    group->id = u"g2";
    group->SetName(u"Guards");
    auto* rule = c.Add(std::make_unique<CEleAlarmRule>(nullptr));
    rule->id = u"r9";
    auto* channel = c.Add(std::make_unique<TestChannel>(nullptr, u"4:0"));
    auto sub = std::make_unique<TestChannel>(nullptr, u"4:1");
    // The address is noted before the move hands the sub-channel to its parent.
    CEleChannel* subChannel = sub.get();
    channel->AddSubChannel(std::move(sub));
    // The input and the output share the number 2 on purpose: the look-ups must tell them apart by
    // kind.
    CEleDIO* input = channel->AddPoint(CEleDIO::DIO_INPUT, u"2", {});
    CEleDIO* output = channel->AddPoint(CEleDIO::DIO_OUTPUT, u"2", {});
    // A look-up by channel id returns the first 4:0, but a point look-up must not stop there:
    // output 3 exists only on this second channel.
    auto* later = c.Add(std::make_unique<TestChannel>(nullptr, u"4:0")); // same id, searched too
    CEleDIO* laterOutput = later->AddPoint(CEleDIO::DIO_OUTPUT, u"3", {});

    // Untyped pointers let results of different classes share one table. The searches use another
    // letter case than the stored ids where they can, and the empty or null keys must find
    // nothing.
    const struct {
        const char* what;
        const void* found;
        const void* expected;
    } cases[] = {
        {"schedule, other case", c.FindScheduleById(u"ABC"), schedule},
        {"schedule, empty", c.FindScheduleById(u""), nullptr},
        {"volume", c.FindVolumeById(u"VOL-A"), volume},
        {"volume by guid", c.FindVolumeByGuid(volume->GetGuid()), volume},
        {"not a volume's guid", c.FindVolumeByGuid(account->GetGuid()), nullptr},
        {"user", c.FindUserById(u"U7"), account},
        {"user by name", c.FindUserByName(u"jo"), account},
        {"group", c.FindGroupById(u"G2"), group},
        {"group by name", c.FindGroupByName(u"guards"), group},
        {"group, empty", c.FindGroupById(nullptr), nullptr},
        {"rule", c.FindAlarmRuleById(u"R9"), rule},
        {"rule, empty", c.FindAlarmRuleById(u""), nullptr},
        {"channel", c.FindChannelById(u"4:0"), channel},
        {"sub-channel", c.FindChannelById(u"4:1"), subChannel},
        {"channel, empty", c.FindChannelById(u""), nullptr},
        {"input", c.FindPointDIById(u"4:0", u"2"), input},
        {"output", c.FindPointDOById(u"4:0", u"2"), output},
        {"output of a later channel", c.FindPointDOById(u"4:0", u"3"), laterOutput},
        {"input, empty point", c.FindPointDIById(u"4:0", u""), nullptr},
        {"no such input", c.FindPointDIById(u"4:0", u"3"), nullptr},
    };
    for (const auto& check : cases)
        EXPECT_EQ(check.found, check.expected) << check.what;
}

TEST(ElementLookups, ExactClassesOnlyWhereTheLookupSaysSo)
{
    // These classes add nothing but a type of their own, so any difference in the results comes
    // from the class check alone.
    struct SpecialVolume : CEleVolume {
        SpecialVolume() : CEleVolume(nullptr) {}
    };
    struct SpecialRule : CEleAlarmRule {
        SpecialRule() : CEleAlarmRule(nullptr) {}
    };
    CElementContainer c;
    auto* volume = c.Add(std::make_unique<SpecialVolume>());
    volume->volume_id = u"v";
    auto* rule = c.Add(std::make_unique<SpecialRule>());
    rule->id = u"r";
    rule->SetName(u"Door");
    // The volume look-up wants exactly CEleVolume, while the rule look-up also takes derived
    // classes. The duplicate-name check and the As methods are exact again, so the rule can be
    // found by id and still not count as a name in use.
    EXPECT_EQ(c.FindVolumeById(u"v"), nullptr);
    EXPECT_EQ(c.FindAlarmRuleById(u"r"), rule); // or derived
    EXPECT_FALSE(c.IsDuplicateAlarmRuleName(u"Door", u"")); // exactly
    EXPECT_EQ(volume->AsVolume(), nullptr);
    EXPECT_EQ(rule->AsAlarmRule(), nullptr);
}

TEST(ElementLookups, DuplicateNames)
{
    CElementContainer c;
    AddSchedule(c, GUI_TYPE_NORMAL, u"s1", u"Night");
    auto* rule = c.Add(std::make_unique<CEleAlarmRule>(nullptr));
    rule->id = u"r1";
    rule->SetName(u"Door");
    // An empty name counts as taken, even for the rule or schedule that asks. Otherwise the id
    // tells which element is being edited: its own name is no clash, so night with S1 is free,
    // while the same name with s2 or with no id yet is a duplicate. Names and ids both ignore
    // letter case.
    const struct {
        bool schedule;
        const WCHAR* name;
        const WCHAR* id;
        bool duplicate;
    } cases[] = {
        {true, u"", u"s1", true},        {true, u"night", u"S1", false}, {true, u"Night", u"s2", true},
        {true, u"Night", u"", true},     {true, u"Day", u"", false},     {false, u"", u"r1", true},
        {false, u"DOOR", u"r1", false},  {false, u"Door", u"", true},    {false, u"Gate", u"", false},
    };
    for (const auto& k : cases) {
        const bool found = k.schedule ? c.IsDuplicateScheduleName(k.name, k.id) : c.IsDuplicateAlarmRuleName(k.name, k.id);
        EXPECT_EQ(found, k.duplicate) << U8(k.name) << "/" << U8(k.id);
    }
}

TEST(ElementLookups, MissingRemoteCommandTemplatesAreTheBitsOfNamesNotFound)
{
    CElementContainer c;
    // 511 is nine bits set, one for each template that is still missing.
    EXPECT_EQ(c.GetCreatedRPCScheduleType(), 511ul);
    AddSchedule(c, GUI_TYPE_NORMAL, u"1", u"reboot_orvalis_weekly_schedule_template");
    EXPECT_EQ(c.GetCreatedRPCScheduleType(), 511ul); // only remote-command schedules count
    AddSchedule(c, GUI_TYPE_RPC, u"2", u"REBOOT_ORVALIS_WEEKLY_schedule_template");
    // 511 - 495 = 16, so the weekly reboot template has the bit 0x10. The name matched in mixed
    // case.
    EXPECT_EQ(c.GetCreatedRPCScheduleType(), 495ul);
    // A second schedule of the same name must not ask for the template again.
    AddSchedule(c, GUI_TYPE_RPC, u"3", u"reboot_orvalis_weekly_schedule_template");
    EXPECT_EQ(c.GetCreatedRPCScheduleType(), 495ul);
    AddSchedule(c, GUI_TYPE_RPC, u"4", u"restart_service_once_schedule_template");
    AddSchedule(c, GUI_TYPE_RPC, u"5", u"shutdown_orvalis_monthly_schedule_template");
    // Two more bits go: 495 - 1 - 256 = 238.
    EXPECT_EQ(c.GetCreatedRPCScheduleType(), 495ul & ~0x1ul & ~0x100ul);
}

TEST(ElementLookups, AccountAndGroupSummaries)
{
    CElementContainer c;
    auto* admins = c.Add(std::make_unique<CEleAccountGroup>(nullptr));
    admins->id = u"1";
    admins->SetName(u"Administrators");
    // Captures the container by reference and builds the address from the name, so ann can be
    // checked by it later.
    auto addAccount = [&](const WCHAR* id, const WCHAR* name, const WCHAR* group) {
        auto* a = c.Add(std::make_unique<CEleAccount>(nullptr));
        a->id = id;
        a->SetName(name);
        a->group_id = group;
        a->email = CString(name) + u"@example.org";
    };
    addAccount(u"10", u"ann", u"1");
    addAccount(u"11", u"bob", u"9"); // no such group
    addAccount(u"12", u"cy", u"");

    std::vector<AccountInfo> accounts;
    EXPECT_NE(c.GetAllAccounts(accounts), 0);
    // Only ann is listed: bob's group 9 does not exist and cy has no group, and an account without
    // a group that can be found is left out.
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].groupName, u"Administrators");
    EXPECT_EQ(accounts[0].accountName, u"ann");
    EXPECT_EQ(accounts[0].email, u"ann@example.org");

    // The list starts with two blank entries to show that the call replaces its content and does
    // not append.
    std::vector<AccountInfo> groups{AccountInfo{}, AccountInfo{}};
    EXPECT_NE(c.GetAllGroupName(groups), 0);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].groupId, u"1");
    EXPECT_TRUE(groups[0].accountId.IsEmpty() && groups[0].accountName.IsEmpty() && groups[0].email.IsEmpty());

    std::vector<CEleAccountGroup*> all;
    EXPECT_NE(c.GetAllGroup(all), 0);
    EXPECT_EQ(all, std::vector<CEleAccountGroup*>{admins});

    std::vector<CString> members;
    EXPECT_NE(c.FindMembersByGroupId(u"1", members), 0);
    EXPECT_EQ(members, std::vector<CString>{u"ann"});
    // Unlike the look-ups by id, an empty key is a valid question here: it returns the accounts
    // that have no group. The list again holds just the new result.
    EXPECT_NE(c.FindMembersByGroupId(u"", members), 0); // empty matches empty
    EXPECT_EQ(members, std::vector<CString>{u"cy"});
    // Finding nothing returns 0 and still empties the list, so no members of the previous group
    // are left in it.
    EXPECT_EQ(c.FindMembersByGroupId(u"7", members), 0);
    EXPECT_TRUE(members.empty());

    CElementContainer empty;
    // The list still holds ann from above, so the empty result shows that it is cleared even when
    // there are no elements.
    EXPECT_EQ(empty.GetAllAccounts(accounts), 0);
    EXPECT_TRUE(accounts.empty());
}

TEST(ElementLookups, ClonedSchedulesAreCopiesTheGuiMayEdit)
{
    CElementContainer c;
    auto* night = AddSchedule(c, GUI_TYPE_NORMAL, u"1", u"Night");
    night->weekly.push_back({u"22:00:00", u"23:59:59", u"1"});
    std::vector<std::shared_ptr<CEleSchedule>> copies;
    EXPECT_TRUE(c.GetAllClonedSchedule(copies));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0].get(), night);
    // The copy keeps the GUID, which is how an edited copy can be matched to its original, and
    // clearing its weekly entries must leave the original's single entry in place.
    EXPECT_EQ(copies[0]->GetGuid(), night->GetGuid());
    copies[0]->weekly.clear();
    EXPECT_EQ(night->weekly.size(), 1u);
}

TEST(ElementLookups, FindingAChannelByARemovedRuleClearsThatKindsChoices)
{
    CElementContainer c;
    auto* channel = c.Add(std::make_unique<TestChannel>(nullptr, u"2:0"));
    // The reference stays valid because the container keeps the channel for the whole test.
    CEleChannelSimpleAlarmRule& rule = *channel->simple_alarm_rule;
    rule.motionOnRuleId = u"m-on";
    rule.motionOffRuleId = u"m-off";
    rule.videoRuleId = u"v";
    // Sets all four flags. It runs before each look-up that should match, because the look-up
    // itself changes them.
    auto arm = [&] { rule.motionRecord = rule.motionAlarm = rule.videoRecord = rule.videoAlarm = 1; };

    arm();
    // The search has a side effect: a match on the video rule's id clears both video flags and
    // leaves the two motion flags, hence the sums 0 and 2.
    EXPECT_EQ(c.FindChannelByRuleId(u"V"), channel);
    EXPECT_EQ(rule.videoRecord + rule.videoAlarm, 0);
    EXPECT_EQ(rule.motionRecord + rule.motionAlarm, 2);
    arm();
    // Motion has two ids, for on and off, and a match on either clears both motion flags, while
    // the video flags set again by arm() stay.
    EXPECT_EQ(c.FindChannelByRuleId(u"m-off"), channel);
    EXPECT_EQ(rule.motionRecord + rule.motionAlarm, 0);
    EXPECT_EQ(rule.videoRecord + rule.videoAlarm, 2);
    EXPECT_EQ(rule.videoRuleId, u"v"); // ids and flags stay
    // An empty key finds nothing, in line with the other look-ups by id.
    EXPECT_EQ(c.FindChannelByRuleId(u""), nullptr);
    EXPECT_EQ(c.FindChannelByRuleId(u"other"), nullptr);
}

} // namespace
} // namespace wq
