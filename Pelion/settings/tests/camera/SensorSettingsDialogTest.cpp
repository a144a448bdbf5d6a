// The sensor window of a second-generation IQEye camera: the rules of its sizes and offsets, and
// the dialog that picks it, driven as the operator does (the size list, the offset boxes, OK and
// the question before the camera's video and motion settings are reset).

#include "Pelion/common/tests/DialogTestSupport.h"
#include "Pelion/settings/dialogs/CDlgSensorSettings.h"
#include "Pelion/settings/dialogs/SensorWindowRules.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "platform/mfc/Controls2.h"

#include <gtest/gtest.h>

namespace pelion::settings::test {
namespace {

using pelion::test::RunModal;

// The order is largest first. The first entry is taken as the full sensor, from which the offset
// limits are worked out.
const std::vector<CString> kSensorSizes = {u"1600x1200", u"1280x1024", u"640x480"};

TEST(SensorWindowRulesTest, SizesFindTheirPlaceAndOffsetsStayOnTheSensor)
{
    // An unlisted size goes in before the first smaller one: 1024x768 lands at 2, ahead of
    // 640x480. With equal widths the height decides, so 1280x960 follows 1280x1024. A size below
    // all the entries, or an empty one, gets -1 and is not inserted.
    struct Place {
        const char16_t* size;
        int index;
        bool inserted;
    };
    for (const Place& p : std::vector<Place>{{u"640x480", 2, false},
                                             {u"1280X1024", 1, false},
                                             {u"1024x768", 2, true},
                                             {u"1280x960", 2, true},
                                             {u"2048x1536", 0, true},
                                             {u"320x240", -1, false},
                                             {u"", -1, false}}) {
        const SensorPlace place = PlaceSensorSize(kSensorSizes, p.size);
        EXPECT_EQ(place.index, p.index) << CString(p.size).ToUtf8();
        EXPECT_EQ(place.inserted, p.inserted) << CString(p.size).ToUtf8();
    }
    // The limit is the full sensor less the window: 1600 - 640 = 960 and 1200 - 480 = 720. A
    // window larger than the sensor gives 0, not a negative limit, and unreadable text counts as
    // 0x0, which leaves the whole 1600 by 1200.
    struct Limits {
        const char16_t* size;
        int x;
        int y;
    };
    for (const Limits& l : std::vector<Limits>{{u"640x480", 960, 720},
                                               {u"1600x1200", 0, 0},
                                               {u"2048x1536", 0, 0},
                                               {u"junk", 1600, 1200}}) {
        const SensorSize limits = SensorOffsetLimits(kSensorSizes, l.size);
        EXPECT_EQ(limits.width, l.x) << CString(l.size).ToUtf8();
        EXPECT_EQ(limits.height, l.y) << CString(l.size).ToUtf8();
    }
    EXPECT_EQ(SensorOffsetLimits({}, u"640x480").width, 0) << "no sizes: nowhere to move";
    // An offset that fits keeps its text, leading zeros included. One that does not fit becomes 0
    // and is not pulled back to the limit: 1000 gives 0, not 960. The last value would not fit in
    // 32 bits and must not wrap round into range.
    for (const auto& [typed, max, kept] : std::vector<std::tuple<const char16_t*, int, const char16_t*>>{
             {u"960", 960, u"960"}, {u"0012", 960, u"0012"}, {u"1000", 960, u"0"}, {u"", 960, u"0"},
             {u"12a", 960, u"0"}, {u"-5", 960, u"0"}, {u"99999999999", 960, u"0"}})
        EXPECT_EQ(CorrectSensorOffset(typed, max), kept) << CString(typed).ToUtf8();
}

// Fixture with a camera whose window is 1024x768 at 10,20, a size its profile does not list. No
// box waits for a user: the question is recorded and answered with a preset reply.
class SensorSettingsDialogTest : public ::testing::Test {
protected:
    // The table test below also calls this directly between its cases, so it has to set every
    // video value that an accepted dialog writes.
    void SetUp() override
    {
        camera.channel_id = u"1:0";
        camera.vmodel = u"IQEye:IQ862";
        auto model = std::make_shared<wq::CCameraProfileTag>(u"IQEye:IQ862");
        model->SetReady(true);
        auto video = std::make_shared<wq::CCameraProfileTag>(u"wq:video");
        video->SetReady(true);
        video->attributes.SetAt(u"sensor_size", u"1600x1200,1280x1024,640x480");
        model->children.push_back(video);
        camera.profile = model;
        camera.video.width = u"1024";
        camera.video.height = u"768";
        camera.video.xpos = u"10";
        camera.video.ypos = u"20";
    }
    static CString Text(CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static void Choose(CWnd& dialog, int index)
    {
        CWnd* list = dialog.GetDlgItem(CDlgSensorSettings::kSizeList);
        list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // Setting the selection by message does not notify the dialog, so the change notification
        // is sent by hand; the limits and boxes are updated on it.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgSensorSettings::kSizeList, 1 /*CBN_SELCHANGE*/),
                           reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    }
    /** Types into a box as the operator does and leaves it for the next control. */
    static void TypeAndLeave(CWnd& dialog, int id, const char16_t* text)
    {
        dialog.SetDlgItemText(id, text);
        // The check of an offset hangs on the box losing focus, which setting the text alone does
        // not cause.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0x0200 /*EN_KILLFOCUS*/),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }

    wq::CEleChannelIQEye camera{nullptr};
    pelion::test::RecordingBoxes boxes{IDNO};
};

TEST_F(SensorSettingsDialogTest, TheWindowsSizeIsListedInItsPlaceAndTheOffsetsFollowTheSize)
{
    CDlgSensorSettings dialog(&camera);
    // RunModal runs these steps while the dialog is open. None of them presses OK, so the dialog
    // ends as cancelled.
    EXPECT_EQ(RunModal(dialog, [&] {
                  CWnd* list = dialog.GetDlgItem(CDlgSensorSettings::kSizeList);
                  EXPECT_EQ(list->SendMessage(CB_GETCOUNT, 0, 0), 4) << "the camera's own size is added";
                  EXPECT_EQ(list->SendMessage(CB_GETCURSEL, 0, 0), 2);
                  EXPECT_EQ(Text(dialog, CDlgSensorSettings::kSizeList), u"1024x768");
                  // The limits come from the window as loaded: 1600 - 1024 = 576 and 1200 - 768 =
                  // 432.
                  EXPECT_EQ(Text(dialog, CDlgSensorSettings::kXLabel), u"Sensor X (0 ~ 576):");
                  EXPECT_EQ(Text(dialog, CDlgSensorSettings::kYLabel), u"Sensor Y (0 ~ 432):");
                  EXPECT_EQ(Text(dialog, CDlgSensorSettings::kXBox), u"10");

                  // With 1024x768 inserted at 2, the 640x480 entry has moved down to 3.
                  Choose(dialog, 3);
                  EXPECT_EQ(dialog.MaxX(), 960);
                  EXPECT_EQ(dialog.MaxY(), 720);
                  TypeAndLeave(dialog, CDlgSensorSettings::kXBox, u"1000");
                  EXPECT_EQ(Text(dialog, CDlgSensorSettings::kXBox), u"0") << "past the sensor's edge";
                  // The limit itself is still allowed, because the window then ends exactly at the
                  // sensor's edge.
                  TypeAndLeave(dialog, CDlgSensorSettings::kXBox, u"960");
                  EXPECT_EQ(Text(dialog, CDlgSensorSettings::kXBox), u"960");

                  // The full sensor has nowhere to move: the offsets are 0 and not the user's.
                  Choose(dialog, 0);
                  // The 960 typed before must not survive, as the limit is now 1600 - 1600 = 0.
                  EXPECT_EQ(Text(dialog, CDlgSensorSettings::kXBox), u"0");
                  EXPECT_EQ(Text(dialog, CDlgSensorSettings::kYBox), u"0");
                  EXPECT_FALSE(dialog.GetDlgItem(CDlgSensorSettings::kXBox)->IsWindowEnabled());
                  EXPECT_FALSE(dialog.GetDlgItem(CDlgSensorSettings::kYSpin)->IsWindowEnabled());
                  Choose(dialog, 1);
                  // 1280x1024 leaves 320 by 176 to move in, so the boxes come back to life.
                  EXPECT_TRUE(dialog.GetDlgItem(CDlgSensorSettings::kXBox)->IsWindowEnabled());
              }),
              IDCANCEL);
    EXPECT_EQ(camera.video.width, u"1024") << "Cancel writes nothing";
}

TEST_F(SensorSettingsDialogTest, OkAsksBeforeANewWindowIsWrittenAndNothingChangedAsksNothing)
{
    // Boxes are counted by this exact text, so the test fails if another message appears in its
    // place.
    const CString question = Trans(u"@#The video setting will be set to default value and clear all motion settings, "
                                   u"Would you like to change sensor size?@@2-64-100319");
    // One row per outcome of OK. With nothing changed the dialog ends as cancelled without asking,
    // so the caller does not reset the camera. Offsets are compared as text: "0010" differs from
    // "10", so it is asked about and stored as typed.
    struct Case {
        const char* what;
        int size;                //< -1: as loaded
        const char16_t* x;       //< null: as loaded
        int answer;
        INT_PTR result;
        size_t asked;
        const char16_t* width;   //< the channel's afterwards
        const char16_t* xpos;
    };
    for (const Case& c : std::vector<Case>{
             {"nothing changed", -1, nullptr, IDYES, IDCANCEL, 0, u"1024", u"10"},
             {"declined", 3, nullptr, IDNO, IDCANCEL, 1, u"1024", u"10"},
             {"accepted", 3, u"900", IDYES, IDOK, 1, u"640", u"900"},
             {"an offset typed differently", -1, u"0010", IDYES, IDOK, 1, u"1024", u"0010"},
         }) {
        // The accepted case writes to the camera, so each case starts again from the 1024x768
        // window and an empty list of boxes.
        SetUp();
        boxes.texts.clear();
        boxes.answer = c.answer;
        CDlgSensorSettings dialog(&camera);
        const INT_PTR result = RunModal(dialog, [&] {
            // The size has to come first: 900 fits the 960 limit of 640x480, but under the 576 of
            // 1024x768 it would be turned into 0.
            if (c.size >= 0)
                Choose(dialog, c.size);
            if (c.x != nullptr)
                TypeAndLeave(dialog, CDlgSensorSettings::kXBox, c.x);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        });
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(std::count(boxes.texts.begin(), boxes.texts.end(), question), static_cast<long>(c.asked)) << c.what;
        EXPECT_EQ(camera.video.width, c.width) << c.what;
        EXPECT_EQ(camera.video.xpos, c.xpos) << c.what;
        // Width and height must change together; only the accepted case picks a new size and
        // confirms it.
        if (c.result == IDOK && c.size == 3) {
            EXPECT_EQ(camera.video.height, u"480") << c.what;
        }
        // The vertical limit is 432 or 720 in these cases, so 20 fits and a change of size has no
        // reason to touch it.
        EXPECT_EQ(camera.video.ypos, u"20") << c.what << ": within the sensor, kept";
    }
}

} // namespace
} // namespace pelion::settings::test
