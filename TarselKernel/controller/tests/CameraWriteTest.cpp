// Writing a camera's settings: the names of the requests a configuration update sends for each
// camera family, digital I/O points, the simple alarm rule, confirmations, codec changes,
// removal, factory reset and save to flash.

#include "TarselKernel/controller/tests/CameraTestSupport.h"

#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelVendor.h"
#include "TarselKernel/controller/CodecAnswerK.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/tests/TestChannel.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "testing/recorder-sim/RecorderSim.h"

namespace wq::test {
namespace {

using Names = std::vector<std::string>;

// What every section of a detail holds, so that each section the vendor writes has a value.
const std::u16string kSections =
    u"<wq:network ip_addr='10.1.1.1' http_port='80'/><wq:image brightness='5'/><wq:motion enabled='Y'/>"
    u"<wq:camera lens='1'/><wq:tampering enabled='Y'/><wq:ptz protocol='p'/>";
// kSections holds no points, so adding this one to a copy is what makes its points differ from the
// stored channel.
const std::u16string kInput = u"<wq:dio><wq:sensor_in point='1' name='In' enabled='Y'/></wq:dio>";

const std::string kConfirm = "Control.Vantor.Alarm.ConfirmUserEvent";

// Every test here starts logged on. The usual pattern is a stored channel, an edited clone of it,
// an update call with a mask of sections, and then the list of request names from Sent.
class CameraWriteTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        Connect();
    }
    /** The stored channel, and an edited copy of it (with an input of its own when `newInput`). */
    CEleChannel* Edited(const char16_t* vmodel, const char16_t* oem, const char16_t* control, bool newInput)
    {
        // A fresh id for each call, 1:0, 2:0 and so on, keeps the channels of a table from
        // colliding in the container. It stays in the member, so a test can look up the stored
        // channel afterwards.
        id.Format(u"%d:0", ++m_next);
        CEleChannel* stored = AddChannel(id, vmodel, oem, control, kSections);
        if (stored == nullptr)
            return nullptr;
        // Clone returns the base type, so ownership is released and taken again under the channel
        // type. The reset destroys the copy of the previous call, so a pointer from an earlier
        // Edited must not be used any more.
        std::unique_ptr<CElementBase> copy = stored->Clone();
        edited.reset(static_cast<CEleChannel*>(copy.release()));
        // Only the copy gets the input. The stored channel keeps none, and that difference is what
        // the update is meant to notice.
        if (newInput)
            edited->UpdatePartialXML(ChannelDetailText(id, vmodel, kInput).c_str());
        return edited.get();
    }

    /** A channel of a model no class serves (a Halden of another control type). */
    CEleChannel* ClasslessChannel(const char16_t* channelId, const char16_t* vmodel, const char16_t* oem,
                                  const char16_t* control)
    {
        // Does the same listing as AddChannel, but the channel is then built directly, since
        // making it from a detail text needs a class for the model.
        ConfigCameraDevice device;
        device.vendorModel = vmodel;
        device.oem = oem;
        device.controlType = control;
        unit->m_supportedDevices.push_back(device);
        TestChannel* channel = Container().Add(std::make_unique<TestChannel>(unit, channelId, u"C"));
        // The constructor is given only unit, id and name, so the model has to be set here for the
        // controller to pick a family by it.
        channel->vmodel = vmodel;
        return channel;
    }

    CString id;
    // Owns the copy that Edited returns; it lives until the next call or the end of the test.
    std::unique_ptr<CEleChannel> edited;

private:
    int m_next = 0;
};

// One table holds the naming rules. For each row the whole sequence is compared, so a missing,
// extra or misplaced request fails.
TEST_F(CameraWriteTest, EveryFamilyWritesItsSectionsUnderItsNamesInItsOrder)
{
    // The mask selects sections by bit and newInput adds a point on top of it. The order in
    // expected belongs to the family and is not always the order of the bits: the last row has
    // mask 0xC, that is 0x4 and 0x8, and sends Video (0x8) before Image (0x4).
    const struct Case {
        const char16_t* vmodel;
        const char16_t* oem;
        const char16_t* control;
        unsigned long mask;
        bool newInput;
        Names expected;
    } cases[] = {
        {u"WQD:fake", u"", u"", 0x0, false, {"Update.Vantor.Camera-ZIV.Config", kConfirm}},
        {u"WQD:virtual", u"", u"", 0x3, false,
         {"Update.Vantor.Camera-WQDV.Common", "Update.Vantor.Camera-WQDV.ConnectInfo", kConfirm}},
        {u"WQD:generic", u"", u"", 0x1, false, {"Update.Vantor.Camera-WQDG.Common", kConfirm}},
        {u"Axis:P1344", u"Axis", u"", 0x9, false,
         {"Update.Vantor.Camera-Axis.Common", "Update.Vantor.Camera-Axis.Video", kConfirm}},
        {u"Axis:P1344", u"Axis", u"", 0x10, false, {"Update.Vantor.Camera-Axis.SetMotion"}},
        {u"Sony:SNC", u"Sony", u"", 0x10, false, {"Update.Vantor.Camera-Sony.ObjectDetection", kConfirm}},
        {u"Sony:SNC", u"Sony", u"", 0x0, true, {"Update.Vantor.Camera-Sony.DIO"}},
        {u"Sony:SNC", u"Sony", u"", 0x0, false, {}},
        {u"Quiron:Q1", u"Quiron", u"Universal", 0x1, true,
         {"Update.Vantor.Camera-Quiron2.Common", "Update.Vantor.Camera-Quiron.DIO", kConfirm}},
        {u"Quiron:Q2", u"Quiron", u"", 0x1, true,
         {"Update.Vantor.Camera-Quiron.Common", "Update.Vantor.Camera-Quiron.DIO", kConfirm}},
        {u"Bosch:B1", u"Bosch", u"", 0x1, true, {"Update.Vantor.Camera-Bosch.Common", kConfirm}},
        {u"Infinova:V1", u"Infinova", u"", 0x1, false, {"Update.Vantor.Camera-Infinova.Common", kConfirm}},
        {u"ACTi:ACM-4200", u"ACTi", u"", 0x1, true,
         {"Update.Vantor.Camera-ACTi.Common", "Update.Vantor.Camera-ACTi.DIO", kConfirm}},
        {u"Vivotek:IP8", u"Vivotek", u"", 0x10, false, {"Update.Vantor.Camera-Vivotek.Motion"}},
        {u"IQeye:703", u"IQeye", u"", 0x1, true, {"Update.Vantor.Camera-IQeye.Common", kConfirm}},
        {u"Pelco:IX", u"Pelco", u"", 0x101, false,
         {"Update.Vantor.Camera-Pelco.Common", "Update.Vantor.Camera-Pelco.Camera", kConfirm}},
        {u"Samsung:SNB", u"Samsung", u"", 0x1, true,
         {"Update.Vantor.Camera-Samsung.Common", "Update.Vantor.Camera-Samsung.DIO", kConfirm}},
        {u"Toshiba:IKS", u"Toshiba", u"", 0x1, true, {"Update.Vantor.Camera-Toshiba.Common", kConfirm}},
        {u"Halden:H1", u"Halden", u"Halden", 0x1, true,
         {"Update.Vantor.Camera-Halden.Common", "Update.Vantor.Camera-Halden.DIO", kConfirm}},
        {u"Halden:H2", u"Halden", u"Halden2", 0x80F, false,
         {"Update.Vantor.Camera-Halden2.Common", "Update.Vantor.Camera-Halden2.Network",
          "Update.Vantor.Camera-Halden2.Image", "Update.Vantor.Camera-Halden2.PTZ", "Update.Vantor.Camera-Halden2.Video",
          kConfirm}},
        {u"Panasonic:BB", u"Panasonic", u"", 0x1, true, {"Update.Vantor.Camera-Panasonic.Common", kConfirm}},
        {u"Mobotix:M12", u"Mobotix", u"", 0x1, true, {"Update.Vantor.Camera-Mobotix.Common", kConfirm}},
        {u"Tessar:TS-1", u"Tessar", u"", 0x1, true,
         {"Update.Vantor.Camera-Tessar.Common", "Update.Vantor.Camera-Tessar.DIO", kConfirm}},
        {u"HikVision:DS-2CD", u"Hikvision", u"", 0x1, true, {"Update.Vantor.Camera-Hikvision.Common", kConfirm}},
        {u"Zavio:F3", u"Zavio", u"", 0x1, true,
         {"Update.Vantor.Camera-Zavio.Common", "Update.Vantor.Camera-Zavio.DIO", kConfirm}},
        {u"Lilin:LR", u"Lilin", u"", 0x1, true,
         {"Update.Vantor.Camera-Lilin.Common", "Update.Vantor.Camera-Lilin.DIO", kConfirm}},
        {u"FlexWATCH:FW", u"FlexWATCH", u"", 0x1, true,
         {"Update.Vantor.Camera-FlexWATCH.Common", "Update.Vantor.Camera-FlexWATCH.DIO", kConfirm}},
        {u"iCanTek:IC", u"iCanTek", u"", 0x1, true,
         {"Update.Vantor.Camera-iCanTek.Common", "Update.Vantor.Camera-iCanTek.DIO", kConfirm}},
        {u"DynaColor:Z1", u"DynaColor", u"", 0x1, true,
         {"Update.Vantor.Camera-DynaColor.Common", "Update.Vantor.Camera-DynaColor.DIO", kConfirm}},
        {u"Sanyo:VCC", u"Sanyo", u"", 0xC, false,
         {"Update.Vantor.Camera-Sanyo.Video", "Update.Vantor.Camera-Sanyo.Image", kConfirm}},
    };
    // Some patterns to keep when adding rows: a point sent alone brings no confirmation, several
    // families send no request for a new point at all, and the control type can change the name of
    // the section while the point keeps the plain family name.
    for (const Case& c : cases) {
        CEleChannel* channel = Edited(c.vmodel, c.oem, c.control, c.newInput);
        ASSERT_NE(channel, nullptr);
        // Worked example: mask 0x9 is 0x1 and 0x8, so Common leaves first, then Video, then one
        // confirmation for both.
        controller->UpdateVantorLensetup(*channel, c.mask);
        // Sent also closes the slice, so the requests of one row cannot show up in the next. The
        // message prints model, control type and mask, as several rows share a model.
        EXPECT_EQ(Sent(), c.expected) << CString(c.vmodel).ToUtf8() << " " << CString(c.control).ToUtf8() << " mask "
                                      << c.mask;
    }
    // A model of no family (no class serves it either): nothing.
    TestChannel* nobody = Container().Add(std::make_unique<TestChannel>(unit, u"40:0", u"N"));
    // The id 40:0 lies beyond the ids the table has used, which run up to 30:0.
    nobody->vmodel = u"Nobody:N1";
    // Even with twelve section bits set, an unknown vendor must lead to no request and no
    // confirmation.
    controller->UpdateVantorLensetup(*nobody, 0xFFF);
    EXPECT_EQ(Sent(), Names{});
}

// The confirmation carries a single message name although several sections may have left, so the
// test fixes which one it is.
TEST_F(CameraWriteTest, TheConfirmationNamesTheLastRecordedSectionThatLeft)
{
    CEleChannel* channel = Edited(u"Axis:P1344", u"Axis", u"", false);
    controller->UpdateVantorLensetup(*channel, 0x9);
    // The names are not needed here, but the call waits until the requests have arrived; BodiesOf
    // alone would not wait.
    Sent();
    const std::vector<std::string> confirmations = BodiesOf(kConfirm);
    ASSERT_FALSE(confirmations.empty());
    // Mask 0x9 sends Common and then Video, so Video is the last one and gives the msg_id.
    EXPECT_NE(confirmations.back().find("msg_id='Update.Vantor.Camera-Axis.Video'"), std::string::npos)
        << confirmations.back();
    EXPECT_NE(confirmations.back().find("value='changed.device.setting'"), std::string::npos);

    // A channel its recorder does not hold (removed meanwhile) is not written.
    std::unique_ptr<CElementBase> copy = channel->Clone();
    // The clone keeps all its settings and only its id is changed to one the container does not
    // hold. The pointer is borrowed from copy, which must outlive it.
    auto* orphan = static_cast<CEleChannel*>(copy.get());
    orphan->channel_id = u"77:0";
    controller->UpdateVantorLensetup(*orphan, 0x9);
    EXPECT_EQ(Sent(), Names{});
}

// Shows how the bits 0x200 and 0x400 add requests for sub-channels to those of the main channel,
// and that they do nothing without a section bit.
TEST_F(CameraWriteTest, ArecontSubChannelsFollowTheMainConfirmation)
{
    CEleChannel* stored = AddChannel(u"9:0", u"Arecont:AV8185", u"Arecont", u"", kSections);
    ASSERT_NE(stored, nullptr);
    // The sub-channels are made from the same detail text under the ids 9:1 and 9:2, and are added
    // to the stored channel before it is cloned.
    for (const char16_t* sub : {u"9:1", u"9:2"})
        stored->AddSubChannel(CEleChannel::CreateChannelByXml(ChannelDetailText(sub, u"Arecont:AV8185", kSections).c_str(), unit));
    std::unique_ptr<CElementBase> copy = stored->Clone();
    auto* edited = static_cast<CEleChannel*>(copy.get());
    // Ends the test here if the clone lost its sub-channels; the loop below would otherwise reach
    // for channels that are not there.
    ASSERT_EQ(edited->GetSubChannelCount(), 2);
    // Edited: the main channel's name, and both sub-channels' names and picture widths.
    edited->SetName(u"Gate");
    for (int i = 0; i < 2; ++i) {
        // Both a name and a width are changed, so the Common and the Video section each differ
        // from the stored sub-channel.
        edited->GetSubChannel(i)->SetName(u"Gate stream");
        static_cast<CEleChannelArecont&>(*edited->GetSubChannel(i)).video.width = u"1280";
    }

    // 0x209 is 0x200, 0x8 and 0x1. The main channel sends Common, Video and its confirmation, then
    // one more Common and Video follow for a sub-channel, without a second confirmation. Both
    // sub-channels were edited, yet only one pair leaves.
    controller->UpdateVantorLensetup(*edited, 0x209);
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Camera-Arecont.Common", "Update.Vantor.Camera-Arecont.Video", kConfirm,
                             "Update.Vantor.Camera-Arecont.Common", "Update.Vantor.Camera-Arecont.Video"}));
    controller->UpdateVantorLensetup(*edited, 0x200);
    // 0x200 by itself names no section, so there is nothing to write for either channel.
    EXPECT_EQ(Sent(), Names{});
    controller->UpdateVantorLensetup(*edited, 0x408);
    // 0x408 is 0x400 and 0x8: Video for the main channel, its confirmation, then Video once more
    // for a sub-channel. The edited names do not leave, because the bit 0x1 is not set.
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Camera-Arecont.Video", kConfirm, "Update.Vantor.Camera-Arecont.Video"}));
}

// Two families compare the edited copy with the stored channel before writing, and the others do
// not. The end of the test covers two situations in which the comparison must not hold back a
// write.
TEST_F(CameraWriteTest, AnUnchangedArecontOrHaldenCopyWritesNothingAndAChangedOneWhatItsMaskNames)
{
    using E = CEleChannel;
    // Sets the brightness to 9 where kSections has 5, which is the smallest change that makes a
    // copy differ.
    const auto image = [](CEleChannel& channel) {
        static_cast<CEleChannelVendor&>(channel).SettingsMap(u"image")->SetAt(u"brightness", u"9");
    };
    // The two flags are separate on purpose: change alters a section of the copy and newInput
    // alters its points, and each is tried without the other.
    const struct Case {
        const char16_t* vmodel;
        const char16_t* control;
        unsigned long mask;
        bool change;
        bool newInput;
        Names expected;
    } cases[] = {
        // What the recorder holds already: no section, no point, no confirmation.
        {u"Arecont:AV2100", u"", 0x10C, false, false, {}},
        {u"Halden:H1", u"Halden", 0x1F, false, false, {}},
        // One section changed: every section of the mask, as the update writes them.
        {u"Arecont:AV2100", u"", 0x10C, true, false,
         {"Update.Vantor.Camera-Arecont.Image", "Update.Vantor.Camera-Arecont.Video",
          "Update.Vantor.Camera-Arecont.Camera", kConfirm}},
        {u"Halden:H1", u"Halden", 0x5, true, false,
         {"Update.Vantor.Camera-Halden.Common", "Update.Vantor.Camera-Halden.Image", kConfirm}},
        // Only a point changed: the points, which every update writes when they differ.
        {u"Arecont:AV2100", u"", 0x0, false, true, {"Update.Vantor.Camera-Arecont.DIO"}},
        {u"Halden:H1", u"Halden", 0x4, false, true, {"Update.Vantor.Camera-Halden.Image",
                                                    "Update.Vantor.Camera-Halden.DIO", kConfirm}},
        // Other families write what their mask names, unchanged or not.
        {u"Axis:P1344", u"", 0x4, false, false, {"Update.Vantor.Camera-Axis.Image", kConfirm}},
    };
    for (const Case& c : cases) {
        // The vendor text is the part of the model before the colon; Find gives the length for
        // Left. The temporary string lives until the whole call has ended, so the pointer stays
        // valid inside Edited.
        CEleChannel* channel = Edited(c.vmodel, CString(c.vmodel).Left(CString(c.vmodel).Find(u':')).GetString(),
                                      c.control, c.newInput);
        ASSERT_NE(channel, nullptr);
        // Applied to the copy only, after the stored channel was made, so the two really differ.
        if (c.change)
            image(*channel);
        controller->UpdateVantorLensetup(*channel, c.mask);
        EXPECT_EQ(Sent(), c.expected) << CString(c.vmodel).ToUtf8() << " mask " << c.mask << " change " << c.change;
    }

    // A caller that edited the recorder unit's channel itself has nothing to compare it with.
    CEleChannel* stored = AddChannel(u"60:0", u"Arecont:AV2100", u"Arecont", u"", kSections);
    ASSERT_NE(stored, nullptr);
    // Here the stored channel itself is changed. Compared with the unit's channel it would be
    // compared with itself and look unchanged, so the mask alone has to decide.
    image(*stored);
    controller->UpdateVantorLensetup(*stored, E::kSectionImage);
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Camera-Arecont.Image", kConfirm}));

    // Until the recorder has answered a send and the detail was read after it, the unit's channel
    // may not hold what the recorder holds: a copy equal to it is written all the same.
    CEleChannel* gate = Edited(u"Arecont:AV2100", u"Arecont", u"", false);
    // Changes the copy to 9 while the stored channel stays at 5.
    image(*gate);
    controller->UpdateVantorLensetup(*gate, E::kSectionImage);
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Camera-Arecont.Image", kConfirm}));
    // Looks up the stored channel by the id that Edited left in the member. Its clone still has
    // brightness 5, although 9 was the value just sent.
    std::unique_ptr<CElementBase> again = Container().FindChannelById(id)->Clone();
    // Clone and stored channel agree on 5, so a plain comparison would skip this write and the
    // recorder would be left with 9.
    controller->UpdateVantorLensetup(static_cast<CEleChannel&>(*again), E::kSectionImage);
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Camera-Arecont.Image", kConfirm})) << "the brightness set back";
}

} // namespace
} // namespace wq::test

namespace wq::test {
namespace {

// A single point goes out through its own call, separate from the section update, and here it does
// bring a confirmation, unlike a point written alone by the section update.
TEST_F(CameraWriteTest, OneDigitalIoPointGoesUnderItsFamilysNameThenItsConfirmation)
{
    struct Case {
        const char16_t* vmodel;
        const char16_t* oem;
        const char16_t* control;
        Names expected;
        const char* msgId; //< of the confirmation; null: none
    } cases[] = {
        {u"Quiron:Q1", u"Quiron", u"Universal", {"Update.Vantor.Camera-Quiron2.DIO", kConfirm},
         "Update.Vantor.Camera-Quiron.DIO"},
        {u"Axis:P1344", u"Axis", u"", {"Update.Vantor.Camera-Axis.DIO", kConfirm}, "Update.Vantor.Camera-Axis.DIO"},
        // A Halden of another control type sends nothing, so nothing is confirmed.
        {u"Halden:H1", u"Halden", u"HALDEN", {"Update.Vantor.Camera-Halden.DIO", kConfirm},
         "Update.Vantor.Camera-Halden.DIO"},
        {u"Sanyo:VCC", u"Sanyo", u"", {}, nullptr},
        {u"WQD:fake", u"", u"", {}, nullptr},
    };
    for (const Case& c : cases) {
        CEleChannel* channel = Edited(c.vmodel, c.oem, c.control, false);
        ASSERT_NE(channel, nullptr);
        // The point is tied to the stored channel, found through the id that the copy shares with
        // it.
        CEleChannel* stored = Container().FindChannelById(channel->channel_id);
        // Held by a shared_ptr for the length of one row; the controller is given only the bare
        // pointer.
        auto point = std::make_shared<CEleDIO>(CEleDIO::DIO_OUTPUT, unit, stored->channel_id);
        point->m_point = u"2";
        // The ampersand is there for the escaping check after the loop.
        point->m_attributes.SetAt(u"name", u"Siren & light");
        controller->UpdateVantorCameraOneDIOConfig(point.get());
        EXPECT_EQ(Sent(), c.expected) << CString(c.vmodel).ToUtf8();
        // Looked at only for rows that expect a confirmation. For the others, back() would return
        // the confirmation of an earlier row. In the first row the msg_id differs from the name of
        // the request that was sent, so the two must be checked separately.
        if (c.msgId != nullptr) {
            EXPECT_NE(BodiesOf(kConfirm).back().find(std::string("msg_id='") + c.msgId + "'"), std::string::npos);
        }
    }
    // One row of the table uses this name. The point was made as an output, and so it appears as
    // alarm_out with the point number 2.
    const std::string body = BodiesOf("Update.Vantor.Camera-Axis.DIO").back();
    EXPECT_NE(body.find("<wq:alarm_out point='2' name='Siren &amp; light'"), std::string::npos) << body;
}

// The parts of one rule are marked in a set of flags, and one call turns them into create, modify
// and remove requests.
TEST_F(CameraWriteTest, SimpleRuleSendsCreatesModifiesAndOnlyRemovesThatExist)
{
    CEleChannel* channel = AddChannel(u"1:0", u"Axis:P1344", u"Axis", u"", kSections);
    // The rule is built with its channel and is then held by it, so the reference taken next stays
    // good as long as the channel keeps the rule.
    channel->simple_alarm_rule = std::make_shared<CEleChannelSimpleAlarmRule>(channel);
    CEleChannelSimpleAlarmRule& rule = *channel->simple_alarm_rule;
    // Two parts to compare: one with a rule id on the recorder, one with an empty id, which means
    // there is nothing to remove.
    rule.motionOnRuleId = u"11";
    rule.videoRuleId = u"";
    // Four bits are set but three requests are expected, because the part with the empty id sends
    // no remove.
    rule.changeFlags = 0x1 | 0x4 | 0x8 | 0x80;
    controller->UpdateSimpleAlarmRule(channel);
    // Create first, then the modified motion-off part, then the remove of the part that exists.
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Alarm.CreateRule", "Update.Vantor.Alarm.ModifyRule",
                             "Update.Vantor.Alarm.RemoveRule"}));
    EXPECT_NE(BodiesOf("Update.Vantor.Alarm.RemoveRule").back().find("id='11'"), std::string::npos);
    // The id is already cleared when the remove has been sent, without waiting for a reply, so the
    // same rule cannot be removed twice.
    EXPECT_TRUE(rule.motionOnRuleId.IsEmpty());
    EXPECT_EQ(rule.changeFlags, 0x1u | 0x4u | 0x8u | 0x80u) << "the caller clears the flags";
}

// Sends only confirmations, with no settings request before them, and checks which message name
// each kind of change puts into msg_id.
TEST_F(CameraWriteTest, ConfirmationsOfSubWindowMotionAndSchedule)
{
    CEleChannel* axis = AddChannel(u"1:0", u"Axis:241Q", u"Axis");
    // The same vendor as a served model but with another control type, which leaves the channel
    // outside the known families.
    CEleChannel* halden = ClasslessChannel(u"2:0", u"Halden:H1", u"Halden", u"Other");
    controller->ControlVantorAlarmConfirmUserEvent_SubWindow(*axis, u"moved");
    controller->ControlVantorAlarmConfirmUserEvent_Motion(*axis, u"grid");
    controller->ControlVantorAlarmConfirmUserEvent_Schedule(*axis, u"Weekdays");
    // A Halden of another control type: no motion family; the schedule goes with an empty id.
    controller->ControlVantorAlarmConfirmUserEvent_Motion(*halden, u"grid");
    controller->ControlVantorAlarmConfirmUserEvent_Schedule(*halden, u"Weekdays");
    // Five calls give four confirmations: three for the first channel and one for the schedule of
    // the second, whose motion call sends nothing.
    EXPECT_EQ(Sent(), (Names{kConfirm, kConfirm, kConfirm, kConfirm}));
    const std::vector<std::string> bodies = BodiesOf(kConfirm);
    // Guards the subtraction below; with fewer than four bodies the unsigned index would wrap
    // around.
    ASSERT_GE(bodies.size(), 4u);
    // Points at the fourth body from the end, so last[0] to last[3] are the four confirmations in
    // the order in which they were sent.
    const std::string* last = &bodies[bodies.size() - 4];
    // Each kind names its own section: a sub-window change is confirmed as Video, motion as Motion
    // and a schedule as Common.
    EXPECT_NE(last[0].find("msg_id='Update.Vantor.Camera-Axis.Video'"), std::string::npos) << last[0];
    EXPECT_NE(last[1].find("msg_id='Update.Vantor.Camera-Axis.Motion'"), std::string::npos) << last[1];
    EXPECT_NE(last[2].find("msg_id='Update.Vantor.Camera-Axis.Common'"), std::string::npos) << last[2];
    EXPECT_NE(last[3].find("msg_id=''"), std::string::npos) << last[3];
}

// Every codec call belongs to one family. With a channel of that family it sends the video request
// and a confirmation, and with another it sends nothing and reports to the main window.
TEST_F(CameraWriteTest, CodecChangesGoWithTheirConfirmationOrTellTheOperatorWhy)
{
    CEleChannel* axis = AddChannel(u"1:0", u"Axis:P1344", u"Axis");
    // The control type is written in lower case here and with a capital in the tables above; both
    // have to select the same family.
    CEleChannel* quiron = AddChannel(u"2:0", u"Quiron:Q1", u"Quiron", u"universal");
    controller->UpdateVantorAxisCameraChangeCodec(*axis);
    controller->UpdateVantorQuiron2CameraChangeCodec(*quiron);
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Camera-Axis.Video", kConfirm, "Update.Vantor.Camera-Quiron2.Video",
                             kConfirm}));
    // The second change was the last to be sent, so the newest confirmation must carry its message
    // name.
    EXPECT_NE(BodiesOf(kConfirm).back().find("msg_id='Update.Vantor.Camera-Quiron2.Video'"), std::string::npos);
    EXPECT_NE(BodiesOf("Update.Vantor.Camera-Quiron2.Video").back().find("<wq:camera_quiron>"), std::string::npos);

    // Another family: the operator is told, nothing leaves.
    const size_t failures = mainWindow->Count(wm_BK_MSG_SHOW_FAILURE_MESSAGE);
    // Both calls are given a channel of the wrong family on purpose.
    controller->UpdateVantorHalden2CameraChangeCodec(*quiron);
    controller->UpdateVantorBoschCameraChangeCodec(*axis);
    EXPECT_EQ(Sent(), Names{});
    // The failure messages reach the window only when messages are run, hence the wait. Two
    // refused calls add two to the count taken before.
    ASSERT_TRUE(PumpUntil([&] { return mainWindow->Count(wm_BK_MSG_SHOW_FAILURE_MESSAGE) == failures + 2; }));
    // The index equals the old count, so it picks the first of the two new messages. Its wParam is
    // the number under which the controller keeps the text.
    const auto id = mainWindow->Of(wm_BK_MSG_SHOW_FAILURE_MESSAGE)[failures].wParam;
    EXPECT_NE(controller->GetVantorMessage(static_cast<unsigned long>(id)).Find(u"support"), -1);
}

/** A window that keeps the codec answers it hears, with their transactions, and says it told
 *  the operator while `tell` is set. */
class CodecAnswersK {
public:
    // The window procedure refers to this object through its captured pointer, so the object must
    // stay where it was built for as long as messages can arrive.
    explicit CodecAnswersK(TarselBackground& controller)
        : m_window([this](HWND, UINT, WPARAM, LPARAM lParam) {
              auto* answer = NoticeObject<CodecChangeAnswer>(lParam);
              if (answer != nullptr) {
                  // Written into the sender's own object, not a copy: this is how the window tells
                  // the kernel that the operator already knows. It has to happen while the message
                  // is being handled.
                  answer->told = tell;
                  // The lParam is the notice itself, and the transaction is read from there
                  // because the answer does not hold it. The answer is copied, as it does not
                  // outlive the message.
                  seen.push_back({reinterpret_cast<const KernelNotice*>(lParam)->transaction, *answer});
              }
              return LRESULT{0};
          })
    {
        // The window must exist before its handle can be registered.
        m_window.Create();
        controller.RegMessage(m_window.GetSafeHwnd(), wm_BK_MSG_CODEC_CHANGE_ANSWER);
    }
    struct Seen {
        GUID transaction;
        CodecChangeAnswer answer;
    };
    std::vector<Seen> seen;
    // Off by default, so a test has to switch it on to play a window that informs the operator.
    bool tell = false;

private:
    win::MessageWindow m_window;
};

// Walks one channel through each way a change can end: accepted, refused in several forms, timed
// out, and dropped with the connection. The answers are counted throughout, so a double answer
// would also fail.
TEST_F(CameraWriteTest, ACodecChangeIsAnsweredUnderItsTransactionAcceptedRefusedOrUnanswered)
{
    controller->InitialWqmbErrorMessage();
    // The log-on's own queries answered first: the recorder's channel list must not take the
    // camera away while its answers are awaited.
    ASSERT_TRUE(Settle([&] { return controller->IsAllVantorNoWating(); }));
    CEleChannel* axis = AddChannel(u"7:0", u"Axis:P1344", u"Axis");
    CodecAnswersK answers(*controller);
    // Replaces the prepared reply for this request name, so each call decides how the changes sent
    // after it are answered.
    const auto refuseWith = [&](const char* code) {
        sim::Reply refusal;
        refusal.result = "failure";
        refusal.content = std::string("<wq:error type='camera' code='") + code + "'/>";
        recorder->replies().set("Update.Vantor.Camera-Axis.Video", refusal);
    };

    // A reply left at its defaults counts as acceptance.
    recorder->replies().set("Update.Vantor.Camera-Axis.Video", sim::Reply{});
    const GUID accepted = controller->UpdateVantorAxisCameraChangeCodec(*axis);
    ASSERT_NE(accepted, GUID_NULL);
    ASSERT_TRUE(Settle([&] { return answers.seen.size() == 1; }));
    // The id returned by the call comes back with the answer and joins the two.
    EXPECT_EQ(answers.seen[0].transaction, accepted);
    EXPECT_EQ(answers.seen[0].answer.result, CodecAnswerResult::Accepted);
    EXPECT_EQ(answers.seen[0].answer.channel, axis) << answers.seen[0].answer.channelId.ToUtf8();
    EXPECT_EQ(answers.seen[0].answer.messageName, u"Update.Vantor.Camera-Axis.Video");

    // Refused: the recorder's text for its code says why. A window that told the operator leaves
    // no error report of the same reply; without one the report comes as for any failed reply.
    const size_t reports = mainWindow->Count(wm_BK_MSG_SHOW_ERROR_REPORT);
    // A code the kernel has a text for; the reason checked below is that text, not something the
    // recorder sent.
    refuseWith("WQ_EC_NOPERMISSION");
    answers.tell = true;
    const GUID told = controller->UpdateVantorAxisCameraChangeCodec(*axis);
    ASSERT_TRUE(Settle([&] { return answers.seen.size() == 2; }));
    EXPECT_EQ(answers.seen[1].transaction, told);
    EXPECT_EQ(answers.seen[1].answer.result, CodecAnswerResult::Refused);
    EXPECT_EQ(answers.seen[1].answer.code, u"WQ_EC_NOPERMISSION");
    EXPECT_EQ(answers.seen[1].answer.reason, u"User do not have permission");
    refuseWith("E_CAMERA_SAYS_NO");
    // From here the window no longer claims to have told the operator.
    answers.tell = false;
    const GUID untold = controller->UpdateVantorAxisCameraChangeCodec(*axis);
    ASSERT_TRUE(Settle([&] { return answers.seen.size() == 3; }));
    EXPECT_EQ(answers.seen[2].transaction, untold);
    EXPECT_EQ(answers.seen[2].answer.code, u"E_CAMERA_SAYS_NO");
    EXPECT_EQ(answers.seen[2].answer.reason, u"") << "a code the kernel has no text for";
    // Back to the code with a text, still with tell unset, so that this refusal is one to be
    // reported.
    refuseWith("WQ_EC_NOPERMISSION");
    controller->UpdateVantorAxisCameraChangeCodec(*axis);
    ASSERT_TRUE(Settle([&] { return answers.seen.size() == 4; }));
    // Over the three refusals the count has gone up by one in all; the refusal the window had told
    // the operator about adds none.
    ASSERT_TRUE(Settle([&] { return mainWindow->Count(wm_BK_MSG_SHOW_ERROR_REPORT) == reports + 1; }));

    // No answer: once the unit's waiting bound has passed, the change ends unanswered; so does
    // every one still waiting when the recorder goes away.
    int64_t now = 1000;
    // The unit now takes its time from this variable, so the waiting time passes only when the
    // test changes it.
    unit->SetClock([&] { return now; });
    // The recorder takes the request but keeps its reply back, which leaves the change waiting
    // without breaking the connection.
    recorder->broker().setFault(
        sim::FaultSwitch{sim::BrokerFault::HoldReply, "Update.Vantor.Camera-Axis.Video", false});
    // (The held reply holds the connection's later replies too.)
    const GUID silent = controller->UpdateVantorAxisCameraChangeCodec(*axis);
    ASSERT_NE(silent, GUID_NULL);
    // With a limit L and a start at 1000, the clock stands at 1000 + L - 1 and the change must
    // still be waiting. One step more reaches L exactly, and the change then ends.
    now += unit->GetWaitingLimit() - 1;
    unit->ExpireWaiting();
    EXPECT_EQ(answers.seen.size(), 4u) << "still within the bound";
    now += 1;
    unit->ExpireWaiting();
    // No Settle is needed: the answer is given during the ExpireWaiting call itself.
    ASSERT_EQ(answers.seen.size(), 5u);
    EXPECT_EQ(answers.seen[4].transaction, silent);
    EXPECT_EQ(answers.seen[4].answer.result, CodecAnswerResult::NoAnswer);
    // A second change is left open, this time to be ended by the disconnect instead of the clock.
    const GUID dropped = controller->UpdateVantorAxisCameraChangeCodec(*axis);
    ASSERT_NE(dropped, GUID_NULL);
    // Nothing sent, nothing awaited.
    EXPECT_EQ(controller->UpdateVantorBoschCameraChangeCodec(*axis), GUID_NULL);
    unit->StopService();
    EXPECT_EQ(controller->UpdateVantorAxisCameraChangeCodec(*axis), GUID_NULL) << "no connection";
    // Stopping the service ends nothing by itself; the open change is answered only when the
    // disconnect is reported.
    EXPECT_EQ(answers.seen.size(), 5u);
    controller->OnVantorDisconnected(*unit); //< the camera goes with its recorder
    ASSERT_EQ(answers.seen.size(), 6u);
    // Compared by transaction. The channel pointer is of no use after the disconnect, since the
    // camera is gone with its recorder.
    EXPECT_EQ(answers.seen[5].transaction, dropped);
    EXPECT_EQ(answers.seen[5].answer.result, CodecAnswerResult::NoAnswer);
    recorder->broker().releaseHeld();
}

// A codec can also change as part of a normal section update, and the caller must then get the
// same kind of answer as from a codec call.
TEST_F(CameraWriteTest, ACodecChangeCarriedByTheVideoSectionIsAnsweredLikeACodecRequest)
{
    // Lets the log-on's queries finish first, so that no late channel list can remove the camera
    // while the test waits.
    ASSERT_TRUE(Settle([&] { return controller->IsAllVantorNoWating(); }));
    CEleChannel* axis = AddChannel(u"7:0", u"Axis:P1344", u"Axis");
    CodecAnswersK answers(*controller);
    sim::Reply refusal;
    refusal.result = "failure";
    refusal.content = "<wq:error type='camera' code='-9002'/>";
    recorder->replies().set("Update.Vantor.Camera-Axis.Video", refusal);

    // Two sections leave, but one id is returned. It belongs to the video request, as that is the
    // one carrying the codec.
    const GUID video =
        controller->UpdateVantorLensetupCodecs(*axis, CEleChannel::kSectionCommon | CEleChannel::kSectionVideo);
    ASSERT_NE(video, GUID_NULL);
    ASSERT_TRUE(Settle([&] { return answers.seen.size() == 1; }));
    EXPECT_EQ(answers.seen[0].transaction, video) << "the video section's, not the common one's";
    EXPECT_EQ(answers.seen[0].answer.result, CodecAnswerResult::Refused);
    EXPECT_EQ(answers.seen[0].answer.messageName, u"Update.Vantor.Camera-Axis.Video");
    // Without the video section nothing is awaited.
    EXPECT_EQ(controller->UpdateVantorLensetupCodecs(*axis, CEleChannel::kSectionCommon), GUID_NULL);
}

// Goes through cameras with and without a recording volume, and ends with two maintenance requests
// that do not depend on the model.
TEST_F(CameraWriteTest, RemovalDetachesFirstAndSendsOneRemovePerCamera)
{
    CEleChannel* axis = AddChannel(u"1:0", u"Axis:P1344", u"Axis");
    CEleChannel* fake = AddChannel(u"2:0", u"WQD:fake");
    CEleChannel* virtualDevice = AddChannel(u"3:0", u"WQD:virtual");
    CEleChannel* halden = ClasslessChannel(u"4:0", u"Halden:H9", u"Halden", u"Other");
    // Only the container gets this volume, not the storage tree; that is enough for the removal to
    // find where channel 1:0 records.
    auto volume = std::make_unique<CEleVolume>(unit);
    volume->volume_id = u"v1";
    CEleVolme_RecChannel recorded;
    recorded.id = u"1:0";
    volume->channels.push_back(recorded);
    Container().Add(std::move(volume));

    controller->UpdateVantorCameraRemove(axis->GetGuid());
    // The detach must come before the remove, while the channel still exists on the recorder. The
    // cameras below record on no volume and so send the remove alone.
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Storage.DetachChannel", "Update.Vantor.Camera-Axis.Remove"}));
    controller->UpdateVantorCameraRemove(fake->GetGuid());
    EXPECT_EQ(Sent(), Names{"Update.Vantor.Camera-ZIV.Remove"});
    EXPECT_NE(BodiesOf("Update.Vantor.Camera-ZIV.Remove").back().find("<wq:msgbody xmlns:wq="), std::string::npos);
    controller->UpdateVantorCameraRemove(virtualDevice->GetGuid());
    EXPECT_EQ(Sent(), Names{"Update.Vantor.Camera-WQDV.Remove"});
    controller->UpdateVantorCameraRemove(halden->GetGuid());
    // The channel belongs to no known family, so there is no name under which a remove could be
    // sent.
    EXPECT_EQ(Sent(), Names{});
    // The channel stays until the recorder answers.
    EXPECT_NE(Container().FindChannelById(u"1:0"), nullptr);

    // The family in the request name comes from the text argument, not from the channel, whose
    // model belongs to another family here.
    controller->UpdateVantorCameraFactoryDefault(*axis, u"Arecont");
    controller->UpdateVantorCameraSaveToFlash(*axis, u"Arecont");
    EXPECT_EQ(Sent(), (Names{"Update.Vantor.Camera-Arecont.FactoryDefault", "Update.Vantor.Camera-Arecont.SaveToFlash"}));
    EXPECT_NE(BodiesOf("Update.Vantor.Camera-Arecont.FactoryDefault").back().find("<wq:camera_arecont><wq:reset"),
              std::string::npos);
}

} // namespace
} // namespace wq::test
