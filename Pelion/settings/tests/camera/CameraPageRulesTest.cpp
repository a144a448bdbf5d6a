// The camera pages' own rules without a window: which links may leave the program, the state
// line's colour, and the alarm-rule requests a change of the channel alarm page makes.

#include "Pelion/settings/camera/CameraPageRules.h"

#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"

#include <gtest/gtest.h>

namespace pelion::settings {
namespace {

// Each row goes through CameraLinkUrl, which answers with the finished link, or with an empty
// string when the host or the port is refused; a caller needs no second check.
TEST(CameraPageRulesTest, TheLinkIsMadeOnlyFromAValidAddressAndPort)
{
    struct Case {
        const char16_t* host;
        const char16_t* port;
        const char16_t* url; //< empty: no link
    };
    // The port is read as a number and written back from it, so 065535 loses its leading zero and
    // gives 65535, the highest accepted; 0 and 65536 fall just outside the range. A single label
    // such as camera is a valid host, but one made of numbers and dots must be a full IPv4
    // address: 1.2.3 has too few parts, 1.2.3.4.5 too many, and 256 exceeds a part's limit of 255.
    for (const Case& c : std::vector<Case>{
             {u"192.168.0.101", u"80", u"http://192.168.0.101:80/"},
             {u"cam-7.lobby.example", u"8080", u"http://cam-7.lobby.example:8080/"},
             {u"camera", u"065535", u"http://camera:65535/"},
             {u"192.168.0.101", u"0", u""},
             {u"192.168.0.101", u"65536", u""},
             {u"192.168.0.101", u"80abc", u""},
             {u"192.168.0.101", u"", u""},
             {u"", u"80", u""},
             {u"256.1.1.1", u"80", u""},
             {u"1.2.3", u"80", u""},
             {u"1.2.3.4.5", u"80", u""},
             {u"1.2.3.4/admin", u"80", u""},
             {u"user@1.2.3.4", u"80", u""},
             {u"1.2.3.4:81", u"80", u""},
             {u"x;rm -rf ~", u"80", u""},
             {u"\"calc\" &", u"80", u""},
             {u"-cam", u"80", u""},
             {u"cam-", u"80", u""},
             {u"a..b", u"80", u""},
             {u"javascript:alert(1)", u"80", u""},
             {u"http://evil", u"80", u""},
         }) {
        EXPECT_EQ(CameraLinkUrl(c.host, c.port).ToUtf8(), CString(c.url).ToUtf8())
            << CString(c.host).ToUtf8() << " " << CString(c.port).ToUtf8();
    }
    // One character over the limit and otherwise plain letters, so the length alone can be the
    // reason for the refusal.
    EXPECT_FALSE(IsCameraHost(CString(std::u16string(64, u'a').c_str()))) << "a label is at most 63 long";
}

TEST(CameraPageRulesTest, TheStateLineIsBlueOnlyWhileTheCameraAnswers)
{
    // Case does not matter, and a status that is not recognised, the empty one included, counts as
    // not answering.
    for (const auto& [status, online] : std::vector<std::pair<const char16_t*, bool>>{
             {u"SUCCESS", true}, {u"success", true}, {u"SFO", true}, {u"AUTH", false}, {u"FAILURE", false},
             {u"OFFLINE", false}, {u"", false}, {u"garbage", false}}) {
        EXPECT_EQ(IsOnlineStatus(status), online) << CString(status).ToUtf8();
        EXPECT_EQ(StatusColour(status), online ? RGB(0, 0, 255) : RGB(255, 0, 0));
    }
}

// Motion is held by two rules and video loss by one. The motion-on rule exists while either motion
// box is ticked, the motion-off rule only while recording is. A rule that becomes needed is
// created, one no longer needed is removed, and one that stays with different contents is
// modified. Unticking record while alarm stays therefore gives kModifyMotionOn with
// kRemoveMotionOff.
TEST(CameraPageRulesTest, AlarmChoicesBecomeTheRuleRequestsThatMakeTheRecorderMatch)
{
    using R = wq::CEleChannelSimpleAlarmRule;
    struct Case {
        const char* what;
        SimpleAlarmChoices before; //< as the rule holds them
        SimpleAlarmChoices after;  //< the boxes
        uint32_t flags;
    };
    // motion alarm, motion record, video-loss alarm, video-loss record
    for (const Case& c : std::vector<Case>{
             {"unchanged", {true, false, true, true}, {true, false, true, true}, 0},
             {"motion record on, no motion rule", {}, {false, true, false, false}, R::kCreateMotionOn | R::kCreateMotionOff},
             {"motion alarm on, no motion rule", {}, {true, false, false, false}, R::kCreateMotionOn},
             {"motion record off, alarm stays", {true, true, false, false}, {true, false, false, false},
              R::kModifyMotionOn | R::kRemoveMotionOff},
             {"motion record on, alarm was on", {true, false, false, false}, {true, true, false, false},
              R::kModifyMotionOn | R::kCreateMotionOff},
             {"both motion boxes off", {true, true, false, false}, {}, R::kRemoveMotionOn | R::kRemoveMotionOff},
             {"motion alarm off, no recording", {true, false, false, false}, {}, R::kRemoveMotionOn},
             {"video-loss alarm on, record stays", {false, false, false, true}, {false, false, true, true}, R::kModifyVideo},
             {"both video-loss boxes off", {false, false, true, true}, {}, R::kRemoveVideo},
             {"video loss on", {}, {false, false, true, false}, R::kCreateVideo},
         }) {
        R rule(nullptr);
        rule.motionAlarm = c.before.motionAlarm;
        rule.motionRecord = c.before.motionRecord;
        rule.videoAlarm = c.before.videoLossAlarm;
        rule.videoRecord = c.before.videoLossRecord;
        // Every low bit is set beforehand, so flags merely added to the old ones would fail each
        // row, and the unchanged row has to come out as 0.
        rule.changeFlags = 0xFFFF; //< what an earlier save left is not kept
        EXPECT_EQ(ApplySimpleAlarmChoices(rule, c.after), c.flags) << c.what;
        EXPECT_EQ(rule.changeFlags, c.flags) << c.what;
        // The call also carries the boxes into the rule itself; the fields count as on when they
        // are not zero.
        EXPECT_EQ(rule.motionAlarm != 0, c.after.motionAlarm) << c.what;
        EXPECT_EQ(rule.motionRecord != 0, c.after.motionRecord) << c.what;
        EXPECT_EQ(rule.videoAlarm != 0, c.after.videoLossAlarm) << c.what;
        EXPECT_EQ(rule.videoRecord != 0, c.after.videoLossRecord) << c.what;
    }
}

} // namespace
} // namespace pelion::settings
