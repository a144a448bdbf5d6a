#include "Pelion/common/rules/AliasRules.h"
#include "Pelion/common/rules/CopySettingsRules.h"
#include "Pelion/common/rules/DoControlRules.h"
#include "Pelion/common/rules/RemoteCommandRules.h"
#include "Pelion/common/rules/RemovalRules.h"
#include "Pelion/common/rules/TaskBoxStyle.h"
#include "Pelion/common/rules/VolumeDiskRules.h"

#include "platform/mfc/MfcTypes.h"

#include <gtest/gtest.h>

using namespace pelion;

TEST(AliasRules, LegalNamesUpToThirtyCharacters)
{
    EXPECT_TRUE(AliasRules::IsValid(u"CPU fan"));
    EXPECT_TRUE(AliasRules::IsValid(CString(u'x', 30)));
    EXPECT_FALSE(AliasRules::IsValid(CString(u'x', 31)));
    EXPECT_FALSE(AliasRules::IsValid(u""));
    for (const WCHAR* bad : {u"a\\b", u"a/b", u"a:b", u"a*b", u"a?b", u"a\"b", u"a<b", u"a>b", u"a|b", u"a&b", u"a'b"})
        EXPECT_FALSE(AliasRules::IsValid(bad)) << CString(bad).ToUtf8();
}

TEST(RemoteCommandRules, RowsAndCommands)
{
    EXPECT_TRUE(RemoteCommandRules::IsListed(1, true));
    EXPECT_FALSE(RemoteCommandRules::IsListed(2, true));
    EXPECT_FALSE(RemoteCommandRules::IsListed(1, false));
    EXPECT_EQ(CString(u"Lobby (10.0.0.7 )"), RemoteCommandRules::RowName(u"Lobby", u"10.0.0.7"));
    EXPECT_FALSE(RemoteCommandRules::NeedsWarning({}));
    EXPECT_FALSE(RemoteCommandRules::NeedsWarning({0, 0}));
    EXPECT_TRUE(RemoteCommandRules::NeedsWarning({0, 2}));

    // A row left at "Disable" is skipped; the others go in row order; a row without a unit
    // sends nothing.
    const auto sends = RemoteCommandRules::CommandsToSend({2, 0, 3, 1, 7}, 4);
    ASSERT_EQ(3u, sends.size());
    EXPECT_EQ(0u, sends[0].row);
    EXPECT_EQ(CString(u"SystemReboot"), CString(sends[0].command));
    EXPECT_EQ(2u, sends[1].row);
    EXPECT_EQ(CString(u"SystemShutdown"), CString(sends[1].command));
    EXPECT_EQ(3u, sends[2].row);
    EXPECT_EQ(CString(u"ServiceRestart"), CString(sends[2].command));
}

TEST(CopySettingsRules, OnlyUsableMainTwinsOtherThanTheSource)
{
    const ChannelFacts source{u"Axis:P1346", u"1:0"};
    struct Case {
        ChannelFacts candidate;
        bool offered;
    } cases[] = {
        {{u"axis:p1346", u"2:0"}, true},
        {{u"Axis:P1346", u"1:0"}, false},          // the source itself
        {{u"Axis:P3301", u"3:0"}, false},          // another model
        {{u"Axis:P1346", u"4:0", false}, false},   // not usable
        {{u"Axis:P1346", u"2:1", true, true}, false}, // a sub-channel
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.offered, CopySettingsRules::IsTarget(source, c.candidate)) << c.candidate.id.ToUtf8();
}

TEST(CopySettingsRules, SectionsByMode)
{
    EXPECT_EQ(0x08u, CopySettingsRules::CopiedSections(0x08));
    EXPECT_EQ(0x09u, CopySettingsRules::UpdateSections(0x08));
    EXPECT_EQ(0x104u, CopySettingsRules::CopiedSections(0x104));
    EXPECT_EQ(0x104u, CopySettingsRules::UpdateSections(0x04));
    EXPECT_EQ(0x08u, CopySettingsRules::CopiedSections(0x10C)); // video wins
    EXPECT_EQ(0u, CopySettingsRules::UpdateSections(0x01));
    EXPECT_EQ(CString(), CString(CopySettingsRules::QuestionKey(0x01)));
    EXPECT_NE(CString(CopySettingsRules::QuestionKey(0x08)), CString(CopySettingsRules::QuestionKey(0x104)));
}

TEST(DoControlRules, ButtonsByModeAndLock)
{
    using B = DoControlRules::Buttons;
    struct Case {
        const WCHAR* mode;
        bool locked;
        B expected;
    } cases[] = {
        {u"NO", false, {true, true, false}},
        {u"nc", false, {true, true, false}},
        {u"PULSE500", false, {false, false, true}},
        {u"", false, {false, false, true}},
        {u"NO", true, {}},
        {u"PULSE500", true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, DoControlRules::Offered(c.mode, c.locked)) << CString(c.mode).ToUtf8();
    EXPECT_EQ(CString(u"ON"), CString(DoControlRules::StatusText(u"A")));
    EXPECT_EQ(CString(u"OFF"), CString(DoControlRules::StatusText(u"a")));
    EXPECT_EQ(CString(u"OFF"), CString(DoControlRules::StatusText(u"I")));
    EXPECT_EQ(CString(u"I"), DoControlRules::StateSent(DoControlRules::Command::Off));
    EXPECT_EQ(CString(u"A"), DoControlRules::StateSent(DoControlRules::Command::Pulse));
    EXPECT_EQ(CString(u"5"), DoControlRules::PulseSent(DoControlRules::Command::Pulse, u"5"));
    EXPECT_EQ(CString(), DoControlRules::PulseSent(DoControlRules::Command::On, u"5"));
}

TEST(VolumeDiskRules, SizesAndOfferedDisks)
{
    DiskRow row;
    ASSERT_TRUE(VolumeDiskRules::OfferedRow(u"sda", u"1000204886016", u"bay 1", row));
    EXPECT_EQ(CString(u"931.51 GB"), row.size);
    EXPECT_FALSE(row.fixed);
    EXPECT_FALSE(VolumeDiskRules::OfferedRow(u"sdb", u"", u"bay 2", row));
    const DiskRow fixed = VolumeDiskRules::FixedRow(u"r1", u"536870912");
    EXPECT_EQ(CString(u"0.50 GB"), fixed.size);
    EXPECT_EQ(CString(u"onboard"), fixed.location);
    EXPECT_TRUE(fixed.fixed);
    EXPECT_EQ(931u, VolumeDiskRules::DiskNumber(u"931.51 GB"));
    EXPECT_EQ(0u, VolumeDiskRules::DiskNumber(u"GB"));
    EXPECT_EQ(0u, VolumeDiskRules::DiskNumber(u"99999999999 GB"));
}

TEST(VolumeDiskRules, FixedRowsNeverMoveAndOnlyNewRowsAttach)
{
    std::vector<DiskRow> available{{u"sdc", u"bay 3", u"1.00 GB"}, {u"sdd", u"bay 4", u"2.00 GB"}};
    std::vector<DiskRow> chosen{VolumeDiskRules::FixedRow(u"r1", u"1073741824")};
    EXPECT_EQ(2, VolumeDiskRules::Move(available, chosen, {1, 0, 9}));
    ASSERT_EQ(3u, chosen.size());
    EXPECT_EQ(CString(u"sdc"), chosen[1].name);
    EXPECT_EQ(CString(u"sdd"), chosen[2].name);
    EXPECT_TRUE(available.empty());
    // Remove skips the volume's own disk and moves the new one back.
    EXPECT_EQ(1, VolumeDiskRules::Move(chosen, available, {0, 2}));
    ASSERT_EQ(2u, chosen.size());
    EXPECT_TRUE(chosen[0].fixed);
    const auto attach = VolumeDiskRules::RowsToAttach(chosen, 1);
    ASSERT_EQ(1u, attach.size());
    EXPECT_EQ(CString(u"sdc"), attach[0].name);
    EXPECT_TRUE(VolumeDiskRules::RowsToAttach(chosen, 2).empty());
}

TEST(RemovalRules, VolumeLinesAndTheOwnRecorder)
{
    const CString volume = u"Vol-A";
    EXPECT_EQ(CString(u"Door : Vol-A"), RemovalRules::VolumeLine(u"Door", &volume));
    EXPECT_EQ(CString(), RemovalRules::VolumeLine(u"Door", nullptr));
    EXPECT_TRUE(RemovalRules::IsOwnRecorderLost(2, u"NVR-01", u"nvr-01"));
    EXPECT_FALSE(RemovalRules::IsOwnRecorderLost(1, u"NVR-01", u"nvr-01"));
    EXPECT_FALSE(RemovalRules::IsOwnRecorderLost(2, u"NVR-02", u"nvr-01"));
}

TEST(RemovalRules, TheLastReceiverOfTheOnlyActionRemovesTheRule)
{
    CMapStringToString users, groups;
    users.SetAt(u"7", u"user");
    EXPECT_EQ(RemovalRules::RuleChange::Remove, RemovalRules::RemoveReceiver(users, groups, u"7", true, 1));
    users.SetAt(u"7", u"user");
    users.SetAt(u"8", u"user");
    EXPECT_EQ(RemovalRules::RuleChange::Modify, RemovalRules::RemoveReceiver(users, groups, u"7", true, 1));
    EXPECT_EQ(1, users.GetCount());
    users.RemoveKey(u"8");
    users.SetAt(u"7", u"user");
    EXPECT_EQ(RemovalRules::RuleChange::Modify, RemovalRules::RemoveReceiver(users, groups, u"7", true, 2));
    groups.SetAt(u"3", u"group");
    EXPECT_EQ(RemovalRules::RuleChange::Remove, RemovalRules::RemoveReceiver(users, groups, u"3", false, 1));
}

TEST(TaskBoxStyle, ButtonsAndIconsByStyle)
{
    using B = TaskBoxStyle::Buttons;
    struct Case {
        uint32_t style;
        B buttons;
        const WCHAR* file;
        int fallback;
    } cases[] = {
        {MB_OK, B::Close, u"information_32.ico", TaskBoxStyle::kInformationIcon},
        {MB_OKCANCEL, B::OkCancel, u"information_32.ico", TaskBoxStyle::kInformationIcon},
        {MB_YESNO, B::YesNo, u"help_32.ico", TaskBoxStyle::kInformationIcon},
        {MB_YESNO | MB_ICONERROR, B::YesNo, u"warning_32.ico", TaskBoxStyle::kWarningIcon},
        {MB_YESNO | MB_ICONINFORMATION, B::YesNo, u"information_32.ico", TaskBoxStyle::kInformationIcon},
        {MB_YESNOCANCEL | MB_ICONWARNING, B::YesNoCancel, u"warning_32.ico", TaskBoxStyle::kWarningIcon},
        {MB_OK | MB_ICONERROR, B::Close, u"error_32.ico", TaskBoxStyle::kErrorIcon},
        {MB_RETRYCANCEL, B::Close, u"information_32.ico", TaskBoxStyle::kInformationIcon},
    };
    for (const Case& c : cases) {
        const auto look = TaskBoxStyle::ForStyle(c.style);
        EXPECT_EQ(c.buttons, look.buttons) << c.style;
        EXPECT_EQ(CString(c.file), CString(look.iconFile)) << c.style;
        EXPECT_EQ(c.fallback, look.fallbackIcon) << c.style;
    }
}

TEST(TaskBoxStyle, WaitingDotsGrowToSixAndStartAgain)
{
    EXPECT_EQ(CString(u"Wait"), TaskBoxStyle::WaitingText(u"Wait", 0));
    EXPECT_EQ(CString(u"Wait......"), TaskBoxStyle::WaitingText(u"Wait", 6));
    EXPECT_EQ(CString(u"Wait"), TaskBoxStyle::WaitingText(u"Wait", 7));
}
