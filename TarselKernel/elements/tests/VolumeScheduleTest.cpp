// Storage volumes (reading, merging, writing the usage) and schedule templates.

#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/tests/ElementTestSupport.h"

namespace wq {
namespace {

using test::U8;

// Checks storage volumes and schedule templates, mostly by feeding XML in and comparing the fields
// or the text written back. The volume tests start from this sample, which mixes complete
// repositories and channels with entries that lack an id and an unrelated element. They follow it
// through a full read, a merging usage update, writing, cloning and reset. The schedule tests set
// fields directly, since the tag, type and id decide how a schedule is classed and the tag decides
// which template is written.
constexpr char16_t kVolume[] =
    u"<wq:msgbody xmlns:wq='urn:x'><wq:volume volume_id='v1' name='Main' state='Enable' status='ok'>"
    u"<wq:repos id='R1' base='/data/a' type='disk' total_space='100' used_space='40' free_space='60' empty='N'/>"
    u"<wq:repos id='r2' base='/data/b' total_space='200'/>"
    u"<wq:repos base='/no/id'/>"
    u"<wq:channel id='1:0' earliest_data='10' latest_data='20' used='5'/>"
    u"<wq:channel id='2:0' used='6'/><wq:channel used='7'/>"
    u"<wq:other id='x'/></wq:volume></wq:msgbody>";

TEST(EleVolume, ReadsTheVolumeWithItsRepositoriesAndChannels)
{
    CEleVolume volume(nullptr);
    volume.SetXML(kVolume);
    EXPECT_EQ(volume.volume_id, u"v1");
    EXPECT_EQ(volume.GetName(), u"Main");
    EXPECT_TRUE(volume.IsEnabled());
    // Of three repos elements two remain, because the one without an id is skipped. The channels
    // follow the same rule, and wq:other is ignored.
    ASSERT_EQ(volume.repositories.size(), 2u);
    EXPECT_EQ(volume.repositories[0]->base, u"/data/a");
    // A repository's name stays empty after reading; neither its id nor its base path is used to
    // fill it.
    EXPECT_TRUE(volume.repositories[0]->GetName().IsEmpty());
    ASSERT_EQ(volume.channels.size(), 2u);
    EXPECT_EQ(volume.GetRecChannelIds(), (std::vector<CString>{u"1:0", u"2:0"}));
    EXPECT_EQ(volume.getID(), u"v1");
    // The static form accepts a null volume and answers with an empty string, so callers need no
    // check of their own.
    EXPECT_EQ(CEleVolume::getID(nullptr), CString());
    EXPECT_EQ(volume.AsVolume(), &volume);
}

TEST(EleVolume, UsageMergesKnownEntriesDropsTheUnmentionedAndAppendsNewOnes)
{
    CEleVolume volume(nullptr);
    volume.SetXML(kVolume);
    // The address is remembered to prove that the update changes the existing repository object
    // instead of building a new one. The pointer is good only while the volume keeps that entry.
    const CEleVolmeRepository* first = volume.repositories[0].get();
    // Starting from R1 and r2, the update names r1 and r3. R1 is matched and merged, r2 is dropped
    // because it is not mentioned, and r3 is appended, which again makes two. Of the channels only
    // 2:0 is named, so 1:0 goes.
    volume.UpdatePartialXML(u"<wq:volume_usage volume_id=''>"
                            u"<wq:repos id='r1' used_space='55' free_space='45'/>"
                            u"<wq:repos id='r3' base='/data/c'/>"
                            u"<wq:channel id='2:0' used='9'/></wq:volume_usage>");
    EXPECT_EQ(volume.volume_id, u"v1"); // an empty value keeps the field
    ASSERT_EQ(volume.repositories.size(), 2u);
    EXPECT_EQ(volume.repositories[0].get(), first); // the id differing only in case is the same
    EXPECT_EQ(first->total_space, u"100");          // left out: kept
    EXPECT_EQ(first->used_space, u"55");
    EXPECT_EQ(volume.repositories[1]->base, u"/data/c");
    ASSERT_EQ(volume.channels.size(), 1u);
    EXPECT_EQ(volume.channels[0].used, u"9");

    // A text with both kinds reads only the volume elements.
    volume.UpdatePartialXML(u"<a><wq:volume state='off'><wq:repos id='r3'/></wq:volume>"
                            u"<wq:volume_usage><wq:repos id='r1'/></wq:volume_usage></a>");
    EXPECT_FALSE(volume.IsEnabled());
    // Only r3 from the volume element is left. Had the usage element been read as well, r1 would
    // show up here.
    ASSERT_EQ(volume.repositories.size(), 1u);
    EXPECT_EQ(volume.repositories[0]->id, u"r3");
    EXPECT_TRUE(volume.channels.empty());

    // A text that does not parse drops the lists and keeps everything else.
    volume.UpdatePartialXML(u"<broken");
    // The lists are emptied even though nothing could be read, so a caller cannot rely on the old
    // repositories after a bad text.
    EXPECT_TRUE(volume.repositories.empty());
    EXPECT_EQ(volume.state, u"off");
    EXPECT_EQ(volume.status, u"ok");
}

TEST(EleVolume, WritesTheUsageAndClonesShareRepositories)
{
    CEleVolume empty(nullptr);
    empty.volume_id = u"v<1>";
    EXPECT_EQ(U8(empty.GetXML()), "<wq:volume_usage volume_id='v&#60;1&#62;'></wq:volume_usage>");

    CEleVolume volume(nullptr);
    volume.SetXML(kVolume);
    // Each repository and channel is written with its full set of attributes, empty where no value
    // is known, repositories first. The volume's own name, state and status are not part of the
    // usage text, and ids keep their spelling, as R1 shows.
    EXPECT_EQ(U8(volume.GetXML()),
              "<wq:volume_usage volume_id='v1'>"
              "<wq:repos id='R1' base='/data/a' type='disk' total_space='100' used_space='40' free_space='60' "
              "rec_total_space='' rec_used_space='' rec_free_space='' empty='N' used='' bad='' full='' "
              "earliest_data='' latest_data=''/>"
              "<wq:repos id='r2' base='/data/b' type='' total_space='200' used_space='' free_space='' "
              "rec_total_space='' rec_used_space='' rec_free_space='' empty='' used='' bad='' full='' "
              "earliest_data='' latest_data=''/>"
              "<wq:channel id='1:0' full='' used='5' bad='' earliest_data='10' latest_data='20' rec_used_space='' />"
              "<wq:channel id='2:0' full='' used='6' bad='' earliest_data='' latest_data='' rec_used_space='' />"
              "</wq:volume_usage>");

    // The volume's own GUID serves here as a recognisable non-null value, to see that the clone
    // and the reset both keep this field.
    volume.recorder_guid = volume.GetGuid();
    auto copy = CElementBase::CloneAs(volume);
    EXPECT_EQ(copy->recorder_guid, volume.GetGuid());
    EXPECT_TRUE(copy->IsEnabled());
    // A clone holds the same repository objects as its source, so writing 99 through the copy
    // changes the original too. Channels are held by value, and there the original keeps its 5.
    copy->repositories[0]->used_space = u"99";
    EXPECT_EQ(volume.repositories[0]->used_space, u"99");
    copy->channels[0].used = u"99";
    EXPECT_EQ(volume.channels[0].used, u"5");

    // Status and recorder GUID outlive the reset, while the id, name, repositories and enabled
    // state do not.
    volume.ResetData();
    EXPECT_EQ(volume.status, u"ok");
    EXPECT_EQ(volume.recorder_guid, volume.GetGuid());
    EXPECT_TRUE(volume.volume_id.IsEmpty() && volume.GetName().IsEmpty() && volume.repositories.empty());
    EXPECT_FALSE(volume.IsEnabled());
}

std::unique_ptr<CEleSchedule> Schedule(const WCHAR* tag, const WCHAR* type, const WCHAR* id)
{
    auto s = std::make_unique<CEleSchedule>(nullptr, GUI_TYPE_NORMAL);
    s->tag = tag;
    s->type = type;
    s->id = id;
    return s;
}

TEST(EleSchedule, RemoteCommandSchedulesAndWhoMayChangeThem)
{
    // The rows pin down which field wins. A timeframe tag gives false even with WEEKLYONCE,
    // whatever its case, and a once tag gives true even with id 0. Under the weekly tag, Weekly
    // gives false and WEEKLYONCE true; an empty type leaves the id to decide, so 0 gives false and
    // 7 gives true.
    const struct {
        const WCHAR* tag;
        const WCHAR* type;
        const WCHAR* id;
        bool rpc;
    } cases[] = {
        {u"wq:weekly_sched", u"Weekly", u"5", false},    {u"wq:weekly_sched", u"WEEKLYONCE", u"5", true},
        {u"wq:monthly_sched", u"monthly", u"5", false},  {u"wq:weekly_sched", u"", u"0", false},
        {u"wq:weekly_sched", u"", u"7", true},           {u"WQ:TIMEFRAME_SCHED", u"WEEKLYONCE", u"7", false},
        {u"wq:once_sched", u"Weekly", u"0", true},
    };
    for (const auto& k : cases)
        EXPECT_EQ(Schedule(k.tag, k.type, k.id)->IsRPCSchedule(), k.rpc) << U8(k.tag) << " " << U8(k.type);

    CEleSchedule s(nullptr, GUI_TYPE_RPC);
    // Only the creator U, in either case, may change a schedule; an empty creator counts as not
    // allowed.
    for (const auto& [creator, may] : {std::pair{u"u", true}, {u"U", true}, {u"", false}, {u"S", false}}) {
        s.creator = creator;
        EXPECT_EQ(s.CanUserModify(), may) << U8(creator);
    }
}

TEST(EleSchedule, WritesEachKindOfTemplate)
{
    CEleSchedule s(nullptr, GUI_TYPE_RPC);
    s.SetName(u"Night & day");
    s.id = u"4";
    s.creator = u"S"; // always written as 'U'
    s.begin = u"2020-01-01 00:00:00";
    s.end = u"2020-01-02 00:00:00";
    s.type = u"Weekly";
    // Both lists are filled at the same time, so the cases below show that the tag alone picks
    // which of them is written.
    s.weekly = {{u"00:00:00", u"06:00:00", u"1"}, {u"22:00:00", u"23:59:59", u"7"}};
    s.monthly = {{u"03:00:00", u"03:00:00", u"23"}};

    // The once template leaves out the end time, and the mixed-case weekly tag is written in lower
    // case. The monthly template still says Weekly, because the type is copied as it stands and
    // not derived from the tag. A tag with no template, such as wq:daily_sched, gives empty text.
    const struct {
        const WCHAR* tag;
        const char* xml;
    } cases[] = {
        {u"wq:timeframe_sched",
         "<wq:timeframe_sched id='4' name='Night &#38; day' creator='U' begin='2020-01-01 00:00:00' "
         "end='2020-01-02 00:00:00' />"},
        {u"wq:once_sched", "<wq:once_sched id='4' name='Night &#38; day' creator='U' begin='2020-01-01 00:00:00'/>"},
        {u"WQ:Weekly_Sched",
         "<wq:weekly_sched id='4' name='Night &#38; day' type ='Weekly' creator='U' >"
         "<wq:weekly begin='00:00:00' end='06:00:00' day='1'/><wq:weekly begin='22:00:00' end='23:59:59' day='7'/>"
         "</wq:weekly_sched>"},
        {u"wq:monthly_sched",
         "<wq:monthly_sched id='4' name='Night &#38; day' type ='Weekly' creator='U' >"
         "<wq:monthly begin='03:00:00' end='03:00:00' day='23'/></wq:monthly_sched>"},
        {u"wq:daily_sched", ""},
    };
    for (const auto& k : cases) {
        s.tag = k.tag;
        EXPECT_EQ(U8(s.GetXML()), k.xml) << U8(k.tag);
    }
    s.tag = u"wq:weekly_sched";
    // With no entries left the weekly element is still written, with separate opening and closing
    // tags and nothing between them.
    s.weekly.clear();
    EXPECT_EQ(U8(s.GetXML()), "<wq:weekly_sched id='4' name='Night &#38; day' type ='Weekly' creator='U' >"
                              "</wq:weekly_sched>");

    auto copy = CElementBase::CloneAs(s);
    EXPECT_EQ(copy->GetXML(), s.GetXML());
    EXPECT_EQ(copy->GetGuiType(), GUI_TYPE_RPC);
    EXPECT_EQ(copy->monthly.size(), 1u);

    s.ResetData();
    // The GUI type given at construction and the name survive the reset. The text becomes empty,
    // as it does for a tag without a template.
    EXPECT_EQ(s.GetGuiType(), GUI_TYPE_RPC);
    EXPECT_EQ(s.GetName(), u"Night & day");
    EXPECT_TRUE(s.GetXML().IsEmpty());
    EXPECT_TRUE(s.monthly.empty());
}

} // namespace
} // namespace wq
