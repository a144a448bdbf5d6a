// The vendors' image pages (one page class, one policy row per vendor) on cameras of the simulated
// recorder: one image send per change (a slider's key step or release, a list's choice, a box's
// click), the ranges and choices each model offers (its profile ready or not, the model's own),
// controls that are the user's only in a mode, what a load leaves modified and a save marks, and,
// through the camera settings dialog, every vendor's change reaching the recorder.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/tests/camera/VendorCameraFixture.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <QApplication>
#include <QTest>

namespace pelion::settings::test {
namespace {

using pelion::test::RunModal;

/** A ready model profile whose "wq:image" holds the attributes. */
std::shared_ptr<wq::CCameraProfileTag> ImageProfile(
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> attributes, bool ready = true)
{
    // The model and its image node get the same readiness. A not-ready profile with no attributes
    // therefore stands for a camera whose abilities are still unknown, while a ready one that
    // lacks an attribute stands for a model without that ability.
    auto model = std::make_shared<wq::CCameraProfileTag>(u"model");
    model->SetReady(ready);
    auto image = std::make_shared<wq::CCameraProfileTag>(u"wq:image");
    image->SetReady(ready);
    for (const auto& [name, value] : attributes)
        image->attributes.SetAt(name, value);
    model->children.push_back(image);
    return model;
}

// The helpers go around the pages: they read and write the channel's "image" map directly and ask
// the controls by window message. A test can so compare the stored string with what the page shows
// instead of trusting one for the other.
class VendorImageTest : public VendorCameraFixture {
protected:
    /** The requests of that name's end (".Image", ".Camera") the recorder has received. */
    size_t SendsNamed(const std::string& end) const
    {
        // The count runs over everything received so far, so a caller takes the difference of two
        // calls. The size test comes first because it keeps the subtraction in compare from
        // wrapping on a short name; a name equal to the ending alone is not counted.
        size_t count = 0;
        for (const auto& request : recorder->broker().received())
            count += request.name.size() > end.size() && request.name.compare(request.name.size() - end.size(), end.size(), end) == 0
                         ? 1
                         : 0;
        return count;
    }
    static CString Image(wq::CEleChannel& channel, const char16_t* key)
    {
        // Lookup leaves the value alone when the key is missing, so a missing key and a stored
        // empty string both come back empty. The cast is unchecked: the channel must really be a
        // CEleChannelVendor.
        CString value;
        static_cast<wq::CEleChannelVendor&>(channel).SettingsMap(u"image")->Lookup(key, value);
        return value;
    }
    static void SetImage(wq::CEleChannel& channel, const char16_t* key, const char16_t* value)
    {
        static_cast<wq::CEleChannelVendor&>(channel).SettingsMap(u"image")->SetAt(key, value);
    }
    // The control is used without a null check, here and in the three helpers below, so the id
    // must be one the page has. A wrong id crashes the test rather than failing an expectation.
    static int Count(CWnd& page, int list) { return static_cast<int>(page.GetDlgItem(list)->SendMessage(CB_GETCOUNT, 0, 0)); }
    static int RangeMin(CWnd& page, int slider) { return static_cast<int>(page.GetDlgItem(slider)->SendMessage(TBM_GETRANGEMIN, 0, 0)); }
    static int RangeMax(CWnd& page, int slider) { return static_cast<int>(page.GetDlgItem(slider)->SendMessage(TBM_GETRANGEMAX, 0, 0)); }
    static bool Usable(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
};

// Each row seeds one key, loads the page, makes one change the way a user would, and then looks at
// four things: the number of sends, the stored text, the page's modified state and the channel's
// section marks.
TEST_F(VendorImageTest, EachChangeIsWrittenAndSentOnceAndLeavesNothingToSave)
{
    enum class Act { KeyRight, Choose, Click };
    struct Case {
        const char* camera;
        const char16_t* page;
        int control;
        Act act;
        int item;                //< Choose: the item
        const char16_t* key;
        // Null serves the slider rows, which are seeded with stored and must end at stepped. The
        // Quiron brightness row overrides both because its range goes below zero: one step right
        // takes -4 to -3, not to -5.
        const char16_t* written; //< null: the value one step above the stored one
        const char16_t* stored = u"40";
        const char16_t* stepped = u"41";
    };
    // A chosen item is a position and need not be the value written. Item 1 of the Axis rotations
    // writes "180", item 2 of the Quiron sharpness writes "3", and item 3 of the Infinova list
    // writes the word "Natural".
    for (const Case& c : std::vector<Case>{
             {"1:0", u"CPageAxisImage", 1835, Act::KeyRight, 0, u"brightness", nullptr},
             {"1:0", u"CPageAxisImage", 1148, Act::Choose, 1, u"rotation", u"180"},
             {"1:0", u"CPageAxisImage", 2447, Act::Click, 0, u"mirror", u"Y"},
             {"3:0", u"CPageSonyImage", 1864, Act::KeyRight, 0, u"contrast", nullptr},
             {"4:0", u"CPageZavioImage", 12384, Act::KeyRight, 0, u"hue", nullptr},
             {"5:0", u"CPageQuironImage", 1854, Act::KeyRight, 0, u"brightness", nullptr, u"-4", u"-3"},
             {"5:0", u"CPageQuironImage", 1216, Act::Choose, 2, u"sharpness", u"3"},
             {"5:0", u"CPageQuironImage", 1252, Act::Click, 0, u"flip", u"Y"},
             {"6:0", u"CPageBoschImage", 1855, Act::KeyRight, 0, u"low_pass_filter", nullptr},
             {"7:0", u"CPageActiVSImage", 1836, Act::KeyRight, 0, u"hue", nullptr},
             {"8:0", u"CPageInfinovaImage", 1325, Act::Choose, 3, u"brightness", u"Natural"},
             {"9:0", u"CPageVivotekImage", 1254, Act::Click, 0, u"mirror", u"1"},
         }) {
        std::unique_ptr<wq::CEleChannel> channel = Edited(c.camera);
        // Lists and boxes start from an empty value, so the text expected afterwards can't have
        // been there already. Sliders need a known number to step from.
        SetImage(*channel, c.key, c.written == nullptr ? c.stored : u"");
        CPageVendorImage& page = ImagePage(c.page);
        const std::string what = CString(c.page).ToUtf8() + " " + CString(c.key).ToUtf8();
        page.LoadFromChannel(channel.get());
        EXPECT_EQ(channel->modified_sections, 0u) << what << ": loading sends and marks nothing";
        const size_t sent = SendsAfter([&] {
            switch (c.act) {
            case Act::KeyRight:
                // The key goes to whatever Focus returns for the control, so the change passes
                // through the control's own key handling and its notification to the page, not
                // through a direct call of a page method.
                QTest::keyClick(Focus(page, c.control), Qt::Key_Right);
                break;
            case Act::Choose:
                Choose(page, c.control, c.item);
                break;
            case Act::Click:
                QTest::keyClick(Focus(page, c.control), Qt::Key_Space);
                break;
            }
        });
        EXPECT_EQ(sent, 1u) << what << ": one change, one send";
        EXPECT_EQ(Image(*channel, c.key), c.written != nullptr ? c.written : c.stepped) << what;
        EXPECT_FALSE(page.IsModified()) << what << ": sent, nothing left to save";
        EXPECT_EQ(channel->modified_sections, 0u) << what;
    }

    // A drag sends when it is let go, once.
    std::unique_ptr<wq::CEleChannel> bosch = Edited("6:0");
    CPageVendorImage& page = ImagePage(u"CPageBoschImage");
    page.LoadFromChannel(bosch.get());
    CWnd* slider = page.GetDlgItem(1855);
    const size_t sent = SendsAfter([&] {
        // TBM_SETPOS moves the thumb without telling the page; the WM_HSCROLL messages do that.
        // The track message stands for the drag still going on, and the first end message is the
        // release that sends 128. The second finds the position unchanged and must add nothing, so
        // the total stays 1.
        slider->SendMessage(TBM_SETPOS, TRUE, 128);
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 128), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    });
    EXPECT_EQ(sent, 1u);
    EXPECT_EQ(Image(*bosch, u"low_pass_filter"), u"128");
    EXPECT_EQ(page.GetControlText(1540), u"128");
}

// The same page object is loaded again and again with different profiles. Ranges, list items or
// disabled controls left over from the load before would show up as wrong counts or states in the
// next block.
TEST_F(VendorImageTest, TheModelsProfileGivesTheRangesAndChoicesAndEachLoadStartsAfresh)
{
    CPageVendorImage& axis = ImagePage(u"CPageAxisImage");
    std::unique_ptr<wq::CEleChannel> camera = Edited("1:0");
    // A profile that is not ready: the page's own ranges and rotations.
    camera->profile = ImageProfile({}, false);
    SetImage(*camera, u"rotation", u"90");
    axis.LoadFromChannel(camera.get());
    EXPECT_EQ(RangeMin(axis, 1835), 0);
    EXPECT_EQ(RangeMax(axis, 1835), 100);
    EXPECT_EQ(Count(axis, 1148), 3) << "0, 180 and the stored 90";
    EXPECT_EQ(axis.GetControlText(1148), u"90") << "a stored value the list lacks is shown as stored";
    EXPECT_TRUE(Usable(axis, 2447));

    // The doubled comma in the rotations makes an empty piece, which must not become an item: 0,
    // 90, 180 and 270 remain. The stored 180 is among them, so nothing is added and the count is
    // 4. An attribute that is present but empty, as mirror is here, counts as an ability the model
    // lacks.
    camera->profile = ImageProfile({{u"brightness", u"-5~5"}, {u"sharpness", u"0~10"}, {u"contrast", u"0~100"},
                                    {u"rotation", u"0,90,,180,270"}, {u"mirror", u""}});
    SetImage(*camera, u"rotation", u"180");
    axis.LoadFromChannel(camera.get());
    EXPECT_EQ(RangeMin(axis, 1835), -5);
    EXPECT_EQ(RangeMax(axis, 1835), 5);
    EXPECT_EQ(Count(axis, 1148), 4) << "empty choices are dropped; nothing of the camera before stays";
    EXPECT_EQ(axis.GetControlText(1148), u"180");
    EXPECT_FALSE(Usable(axis, 1836)) << "no colour level in the model";
    EXPECT_FALSE(Usable(axis, 2447)) << "a model that cannot mirror";
    EXPECT_TRUE(Usable(axis, 1835));

    // The model itself: the small Quiron models' exposure and sharpness levels.
    CPageVendorImage& quiron = ImagePage(u"CPageQuironImage");
    // The exposure range is symmetric, so low gives both ends: -7 means -7 to 7. The stored
    // sharpness code "2" reads "Soft" in a two-item list and "Middle" in a three-item list, while
    // CodeOf still gives "2". What is stored must be the code, never the caption.
    for (const auto& [model, low, items, shown] : std::vector<std::tuple<const char16_t*, int, int, const char16_t*>>{
             {u"Quiron:QZ100", -7, 2, u"Soft"}, {u"Quiron:QZ200", -9, 3, u"Middle"}, {u"Dorvo:DV-100", -7, 2, u"Soft"}}) {
        std::unique_ptr<wq::CEleChannel> channel = Edited("5:0");
        // The model is set before the load because the load is where the page picks the range and
        // the list.
        channel->vmodel = model;
        SetImage(*channel, u"sharpness", u"2");
        quiron.LoadFromChannel(channel.get());
        EXPECT_EQ(RangeMin(quiron, 1854), low) << CString(model).ToUtf8();
        EXPECT_EQ(RangeMax(quiron, 1854), -low);
        EXPECT_EQ(Count(quiron, 1216), items);
        EXPECT_EQ(quiron.GetControlText(1216), shown);
        EXPECT_EQ(quiron.CodeOf(1216), u"2");
    }

    // Vivotek: whole numbers of the range; a value outside it is shown as stored.
    CPageVendorImage& vivotek = ImagePage(u"CPageVivotekImage");
    std::unique_ptr<wq::CEleChannel> vivo = Edited("9:0");
    vivo->profile = ImageProfile({{u"brightness", u"0~100"}, {u"contrast", u"5"}, {u"whitebalance", u"auto,indoor"}});
    SetImage(*vivo, u"brightness", u"-3");
    vivotek.LoadFromChannel(vivo.get());
    // The range 0 to 100 has 101 whole numbers, and -3 lies outside it, so it is added as one more
    // item: 102.
    EXPECT_EQ(Count(vivotek, 1159), 102) << "0 to 100 and the stored -3";
    EXPECT_EQ(vivotek.GetControlText(1159), u"-3");
    EXPECT_EQ(Count(vivotek, 1162), 1) << "a bare number is no range: the single item 0";
    EXPECT_FALSE(Usable(vivotek, 1207)) << "no saturation in the model";
    EXPECT_EQ(Count(vivotek, 1247), 2);

    // Second-generation Quiron: the profile's modes in alphabetical order.
    CPageVendorImage& quiron2 = ImagePage(u"CPageQuiron2Image");
    std::unique_ptr<wq::CEleChannel> q2 = Quiron2();
    // The profile offers the modes under "wite_balance_mode", while the channel stores the choice
    // under "white_balance_mode". They are two different keys, and the list fills from the
    // profile's spelling as it stands here.
    q2->profile = ImageProfile({{u"wite_balance_mode", u"Outdoor,Auto,Indoor"}, {u"blc_enable", u"Y"},
                                {u"backlight", u"0~255"}, {u"contrast", u"0~255"}});
    // The stored value is in lower case and the profile's mode is not. The page must match them
    // without regard to case: it shows "Indoor" and keeps three items instead of adding "indoor"
    // as a fourth.
    static_cast<wq::CEleChannelQuiron2&>(*q2).image.SetAt(u"white_balance_mode", u"indoor");
    quiron2.LoadFromChannel(q2.get());
    ASSERT_EQ(Count(quiron2, 1248), 3);
    std::vector<CString> modes;
    for (int i = 0; i < 3; ++i) {
        // CB_GETLBTEXT takes no buffer length, so the array must have room for the longest mode
        // and its terminator. It is cleared for each item, so no text carries over from the one
        // before.
        char16_t text[64] = {};
        quiron2.GetDlgItem(1248)->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        modes.push_back(CString(text));
    }
    EXPECT_EQ(modes, (std::vector<CString>{u"Auto", u"Indoor", u"Outdoor"}));
    EXPECT_EQ(quiron2.GetControlText(1248), u"Indoor");
    EXPECT_FALSE(Usable(quiron2, 1163)) << "no day and night modes in the model";
}

// The label belongs to two boxes, so its state is the "or" of theirs. The four rows are all the
// combinations of offered and not offered; an empty attribute means that flip is not offered.
TEST_F(VendorImageTest, TheSamsungFlipLabelIsUsableWhileEitherFlipIsOffered)
{
    CPageVendorImage& samsung = ImagePage(u"CPageSamsungImage");
    constexpr int kFlipLabel = 294;
    struct Case {
        const char16_t* hflip;
        const char16_t* vflip;
        bool horizontal;
        bool vertical;
    };
    for (const Case& c : {Case{u"on,off", u"", true, false}, Case{u"", u"on,off", false, true},
                          Case{u"on,off", u"on,off", true, true}, Case{u"", u"", false, false}}) {
        std::unique_ptr<wq::CEleChannel> door = Edited("12:0");
        door->profile = ImageProfile({{u"hflip", c.hflip}, {u"vflip", c.vflip}});
        samsung.LoadFromChannel(door.get());
        const std::string what = CString(c.hflip).ToUtf8() + " / " + CString(c.vflip).ToUtf8();
        EXPECT_EQ(Usable(samsung, 1252), c.horizontal) << what;
        EXPECT_EQ(Usable(samsung, 1254), c.vertical) << what;
        EXPECT_EQ(Usable(samsung, kFlipLabel), c.horizontal || c.vertical) << what;
    }
    // A read-only page leaves it off whatever the model offers.
    std::unique_ptr<wq::CEleChannel> door = Edited("12:0");
    // The vertical flip alone is enough to light the label. Once it is switched off by the
    // container, enabling the page again must bring it back without another load.
    door->profile = ImageProfile({{u"vflip", u"on,off"}});
    samsung.LoadFromChannel(door.get());
    samsung.EnableControls(FALSE);
    EXPECT_FALSE(Usable(samsung, kFlipLabel));
    samsung.EnableControls(TRUE);
    EXPECT_TRUE(Usable(samsung, kFlipLabel));
}

// The two vendors treat the same kind of bad range in opposite ways. Samsung takes it as an
// ability the model lacks and disables the control; HikVision ignores the range and leaves the
// slider usable.
TEST_F(VendorImageTest, ARangeWhoseLowEndIsNotBelowItsHighEndOffersNothingOnSamsungAndKeepsHikVisionsSlider)
{
    // Samsung: equal ends, no "~" or reversed ends offer nothing, and the control stays
    // unavailable (a list empty, a slider at its own range).
    CPageVendorImage& samsung = ImagePage(u"CPageSamsungImage");
    for (const char16_t* range : {u"5~5", u"5", u"9~2"}) {
        std::unique_ptr<wq::CEleChannel> door = Edited("12:0");
        // Both values are emptied so that the lists can come out with no items. A stored value
        // that the list lacks would be added as an item of its own, and the count would be 1
        // instead of 0.
        SetImage(*door, u"saturation", u"");
        SetImage(*door, u"detail", u"");
        // Manual exposure is both offered and stored, so the exposure value can be unavailable
        // only because of its range and not because of the mode. The image type "," splits into
        // empty pieces alone, which leaves nothing to choose.
        door->profile = ImageProfile({{u"saturation", range}, {u"detail", range}, {u"manualexposure", range},
                                      {u"brightness", range}, {u"exposuremode", u"Manual"}, {u"imagetype", u","}});
        SetImage(*door, u"exposuremode", u"Manual");
        samsung.LoadFromChannel(door.get());
        const std::string what = CString(range).ToUtf8();
        EXPECT_EQ(Count(samsung, 1207), 0) << what;
        EXPECT_EQ(Count(samsung, 1216), 0) << what;
        for (const int id : {1207, 1216, 2214, 2242, 2212})
            EXPECT_FALSE(Usable(samsung, id)) << what << " " << id;
        EXPECT_EQ(RangeMin(samsung, 2242), 0) << what;
        EXPECT_EQ(RangeMax(samsung, 2242), 100) << "the slider's own range";
    }
    std::unique_ptr<wq::CEleChannel> door = Edited("12:0");
    // The smallest ordered range, 5 to 6, is already enough to make the list usable. The same page
    // has just been through three bad ranges, so this also shows that their disabled state does
    // not stick.
    door->profile = ImageProfile({{u"saturation", u"5~6"}, {u"brightness", u"10~20"}});
    samsung.LoadFromChannel(door.get());
    EXPECT_TRUE(Usable(samsung, 1207));
    EXPECT_TRUE(Usable(samsung, 2242));
    EXPECT_EQ(RangeMax(samsung, 2242), 20);

    // HikVision: such a range leaves the slider's range as it was; an ordered one sets it.
    CPageVendorImage& hikvision = ImagePage(u"CPageHikVisionImage");
    // This channel is made directly and not through Edited, so its id and model have to be filled
    // in by hand before the page loads it.
    auto gate = std::make_unique<wq::CEleChannelHikVision>(nullptr);
    gate->channel_id = u"21:0";
    gate->vmodel = u"HikVision:DS-2CD852F";
    gate->profile = ImageProfile({{u"brightness", u"50~50"}, {u"contrast", u"80~20"}, {u"hue", u"0~255"}});
    hikvision.LoadFromChannel(gate.get());
    // These two sliders got "50~50" and "80~20". Neither is ordered, so both keep 0 to 100. The
    // hue slider below got "0~255" in the same load and takes it, so one bad range does not spoil
    // the others.
    for (const int slider : {2342, 2341}) {
        EXPECT_EQ(RangeMin(hikvision, slider), 0) << slider;
        EXPECT_EQ(RangeMax(hikvision, slider), 100) << slider;
        EXPECT_TRUE(Usable(hikvision, slider)) << slider;
    }
    EXPECT_EQ(RangeMax(hikvision, 2340), 255);
}

// A slider position is a whole number, so the page scales by 100: the profile's "1.99" becomes
// position 199, and position 30 is written back as "0.30" with two decimals.
TEST_F(VendorImageTest, IQEyeSlidersHoldHundredthsAsTheProfileRangesThem)
{
    CPageVendorImage& page = ImagePage(u"CPageIQEyeImage");
    std::unique_ptr<wq::CEleChannel> camera = Edited("10:0");
    camera->profile = ImageProfile({{u"saturation", u"0.00~1.99"}, {u"contrast", u"0.10~2.55"},
                                    {u"brightness", u"0.20~1.00"}, {u"sharpness", u"Low,High"}, {u"gain_speed", u""}});
    SetImage(*camera, u"contrast", u"0.29");
    page.LoadFromChannel(camera.get());
    EXPECT_EQ(RangeMin(page, 1861), 0);
    EXPECT_EQ(RangeMax(page, 1861), 199);
    EXPECT_EQ(page.GetControlText(2146), u"(0.00~1.99)");
    EXPECT_EQ(page.GetControlText(2147), u"(0.10~2.55)");
    // In binary floating point 0.29 times 100 comes out slightly below 29. Cutting off the
    // fraction would give 28, so the conversion has to round. Otherwise just opening the page
    // would show the slider one step too low.
    EXPECT_EQ(page.GetDlgItem(1852)->SendMessage(TBM_GETPOS, 0, 0), 29) << "0.29, not a hundredth below it";
    EXPECT_EQ(page.GetControlText(1519), u"0.29") << "shown as stored";
    EXPECT_FALSE(Usable(page, 1328)) << "no gain speeds in the model";
    EXPECT_FALSE(Usable(page, 306));
    EXPECT_TRUE(Usable(page, 1329));

    // A release where the slider was sends nothing; a key step sends the new value once.
    CWnd* contrast = page.GetDlgItem(1852);
    EXPECT_EQ(SendsAfter([&] {
                  // The slider still stands at 29, the position of the loaded "0.29", so the
                  // release is no change. The key step after it moves to 30 and is the first real
                  // one.
                  page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(contrast->GetSafeHwnd()));
              }),
              0u);
    EXPECT_EQ(SendsAfter([&] { QTest::keyClick(Focus(page, 1852), Qt::Key_Right); }), 1u);
    EXPECT_EQ(Image(*camera, u"contrast"), u"0.30");
    EXPECT_EQ(page.GetControlText(1519), u"0.30");
    EXPECT_FALSE(page.IsModified());

    // An unsent image change: the save writes what the boxes show and marks the section again.
    camera->modified_sections = 0x4;
    // "0.5" is written with one decimal on purpose. The save must give back this text as it is
    // shown, and not "0.50" worked out anew from slider position 50.
    SetImage(*camera, u"brightness", u"0.5");
    page.LoadFromChannel(camera.get());
    EXPECT_TRUE(page.IsModified());
    // The mark is cleared between load and save, so the 0x4 expected below can have come from the
    // save alone.
    camera->modified_sections = 0;
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x4u);
    EXPECT_EQ(Image(*camera, u"brightness"), u"0.5");
}

// This page writes to two maps of the channel, "camera" and "image", and each has its own kind of
// request. Every change must send the request of the map it touched and leave the other alone, so
// the two are counted apart.
TEST_F(VendorImageTest, ArecontExposureSettingsGoWithTheCameraSectionAndThePictureWithTheImage)
{
    CPageVendorImage& page = ImagePage(u"CPageArecontImage");
    std::unique_ptr<wq::CEleChannel> camera = Edited("2:0");
    // This is a reference into the channel's own map, not a copy. The page's later writes show
    // through it at once, and it must not be used after the channel is gone.
    CMapStringToString& exposure = *static_cast<wq::CEleChannelVendor&>(*camera).SettingsMap(u"camera");
    // Lighting holds the first digit of the mains frequency: "6" checks the 60 Hz button here, and
    // the click on the 50 Hz button further down stores "5".
    exposure.SetAt(u"lighting", u"6");
    exposure.SetAt(u"low_light_mode", u"H");
    exposure.SetAt(u"auto_exposure", u"Y");
    exposure.SetAt(u"auto_iris", u"Y");
    SetImage(*camera, u"gamma", u"100");
    // A model that is not ready: the page's own ranges and rotations.
    page.LoadFromChannel(camera.get());
    EXPECT_EQ(RangeMin(page, 1799), -50);
    EXPECT_EQ(RangeMax(page, 1799), 50);
    EXPECT_EQ(RangeMax(page, 1829), 4);
    EXPECT_EQ(RangeMax(page, 1821), 5);
    EXPECT_EQ(RangeMin(page, 1795), -10);
    EXPECT_EQ(Count(page, 1139), 2);
    EXPECT_EQ(page.IsDlgButtonChecked(1774), BST_CHECKED) << "60 Hz";
    EXPECT_EQ(page.IsDlgButtonChecked(1773), BST_UNCHECKED);
    EXPECT_EQ(page.GetControlText(1915), u"1.00") << "gamma 100";
    EXPECT_TRUE(Usable(page, 1176)) << "the short exposures of the high-speed mode";
    EXPECT_TRUE(Usable(page, 1794));

    const auto sends = [&](const std::function<void()>& act) {
        // The first Settle lets requests already under way arrive before the counts are taken, so
        // they are not charged to this act. The second gives the act's own requests time to
        // arrive. The pair is image sends first, camera sends second.
        Settle();
        const size_t image = SendsNamed(".Image");
        const size_t exposureSends = SendsNamed(".Camera");
        act();
        Settle();
        return std::pair{SendsNamed(".Image") - image, SendsNamed(".Camera") - exposureSends};
    };
    // The high word 0 is BN_CLICKED, so the page gets the button's notification directly, with no
    // need of focus or a key.
    const auto click = [&](int id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd())); };
    EXPECT_EQ(sends([&] { click(1773); }), (std::pair<size_t, size_t>{0, 1})) << "50 Hz: the camera section alone";
    EXPECT_EQ(exposure[u"lighting"], u"5");
    EXPECT_EQ(page.IsDlgButtonChecked(1774), BST_UNCHECKED);
    EXPECT_EQ(sends([&] { click(1775); }), (std::pair<size_t, size_t>{0, 1}));
    EXPECT_EQ(exposure[u"low_light_mode"], u"B");
    EXPECT_FALSE(Usable(page, 1176)) << "Balanced has no short exposures";
    click(1776);
    EXPECT_TRUE(Usable(page, 1176));
    // The code stored is one more than the item's position: item 4 writes "5".
    EXPECT_EQ(sends([&] { Choose(page, 1176, 4); }), (std::pair<size_t, size_t>{0, 1}));
    EXPECT_EQ(exposure[u"short_exposure"], u"5");

    // The gamma: its number is 100 divided by the position; at 0 the number stays.
    CWnd* gamma = page.GetDlgItem(1803);
    const auto release = [&](int position) {
        // The position is set first because the end message carries none; the page has to read it
        // from the slider when the release arrives.
        gamma->SendMessage(TBM_SETPOS, TRUE, position);
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(gamma->GetSafeHwnd()));
    };
    EXPECT_EQ(sends([&] { release(45); }), (std::pair<size_t, size_t>{1, 0}));
    EXPECT_EQ(Image(*camera, u"gamma"), u"45");
    // 100 divided by 45 is 2.222, shown as "2.22". At position 0 there is no quotient to show, so
    // the value "0" is stored while the text keeps the last number.
    EXPECT_EQ(page.GetControlText(1915), u"2.22");
    release(0);
    EXPECT_EQ(Image(*camera, u"gamma"), u"0");
    EXPECT_EQ(page.GetControlText(1915), u"2.22");

    // The iris gain is the user's only with both the automatic exposure and the automatic iris.
    QTest::keyClick(Focus(page, 1255), Qt::Key_Space);
    EXPECT_EQ(exposure[u"auto_exposure"], u"N");
    EXPECT_FALSE(Usable(page, 1794));

    // A model without day and night switching: the whole group is not the user's.
    camera->profile = ImageProfile({{u"brightness", u"-20~20"}, {u"rotation", u"0,90,180"}});
    // ImageProfile makes the image node alone, so the node for the camera section is added beside
    // it and must be marked ready itself. It has no day and night attribute, which disables that
    // group, while its "0~50" still sets the iris gain's range.
    camera->profile->children.push_back(std::make_shared<wq::CCameraProfileTag>(u"wq:camera"));
    camera->profile->children.back()->SetReady(true);
    camera->profile->children.back()->attributes.SetAt(u"auto_iris", u"Y");
    camera->profile->children.back()->attributes.SetAt(u"iris_gain", u"0~50");
    page.LoadFromChannel(camera.get());
    EXPECT_FALSE(Usable(page, 1657));
    EXPECT_FALSE(Usable(page, 1659));
    EXPECT_EQ(RangeMax(page, 1794), 50);
    EXPECT_EQ(RangeMin(page, 1799), -20);
    EXPECT_EQ(Count(page, 1139), 3);
}

// A control needs two things at once: the model must offer it, and the mode now chosen must use
// it. The tests change the mode both through the page's own list and through a load, since both
// paths have to set the states again.
TEST_F(VendorImageTest, ControlsAreTheUsersOnlyInTheModeThatUsesThem)
{
    // Sony: the gains only in manual white balance.
    CPageVendorImage& sony = ImagePage(u"CPageSonyImage");
    std::unique_ptr<wq::CEleChannel> camera = Edited("3:0");
    // The list keeps the profile's order, so item 1 is Manual and item 2 is Indoor. The stored
    // "auto" in lower case selects a mode that doesn't use the gains, although the model offers
    // both of them.
    camera->profile = ImageProfile({{u"brightness", u"0~10"}, {u"wbmode", u"Auto,Manual,Indoor"},
                                    {u"r_gain", u"0~255"}, {u"b_gain", u"0~255"}});
    SetImage(*camera, u"wbmode", u"auto");
    sony.LoadFromChannel(camera.get());
    EXPECT_FALSE(Usable(sony, 1874));
    EXPECT_FALSE(Usable(sony, 1862));
    EXPECT_EQ(SendsAfter([&] { Choose(sony, 1236, 1); }), 1u);
    EXPECT_EQ(Image(*camera, u"wbmode"), u"Manual");
    EXPECT_TRUE(Usable(sony, 1874));
    EXPECT_TRUE(Usable(sony, 1482)) << "and the number beside it";
    Choose(sony, 1236, 2);
    EXPECT_FALSE(Usable(sony, 1862));

    // Samsung: the manual exposure value only in manual exposure; nothing while the profile is
    // not ready, yet the stored values are shown.
    CPageVendorImage& samsung = ImagePage(u"CPageSamsungImage");
    std::unique_ptr<wq::CEleChannel> door = Edited("12:0");
    // The stored mode is Manual from the start. While the profile is not ready that is not enough
    // to enable the exposure value; after the second load, with the range 1 to 20 known, it is.
    SetImage(*door, u"exposuremode", u"Manual");
    SetImage(*door, u"saturation", u"7");
    door->profile = ImageProfile({}, false);
    samsung.LoadFromChannel(door.get());
    for (const int id : {1252, 2212, 2213, 2214, 1207, 2242})
        EXPECT_FALSE(Usable(samsung, id)) << id;
    EXPECT_EQ(samsung.GetControlText(1207), u"7");
    door->profile = ImageProfile({{u"exposuremode", u"Auto,Manual"}, {u"manualexposure", u"1~20"},
                                  {u"saturation", u"1~5"}, {u"hflip", u"on,off"}});
    samsung.LoadFromChannel(door.get());
    EXPECT_TRUE(Usable(samsung, 2214));
    EXPECT_EQ(Count(samsung, 1207), 6) << "1 to 5 and the stored 7";
    EXPECT_TRUE(Usable(samsung, 1252));
    EXPECT_FALSE(Usable(samsung, 1254)) << "no vertical flip in the model";
    EXPECT_EQ(SendsAfter([&] { Choose(samsung, 2213, 0); }), 1u);
    EXPECT_EQ(Image(*door, u"exposuremode"), u"Auto");
    EXPECT_FALSE(Usable(samsung, 2214));

    // Second-generation Quiron: the backlight follows its compensation box.
    CPageVendorImage& quiron2 = ImagePage(u"CPageQuiron2Image");
    std::unique_ptr<wq::CEleChannel> q2 = Quiron2();
    // "blc_enable" has two roles. In the profile it says that the model has the box; in the
    // channel's image it says whether the box is checked. The backlight follows the second, even
    // though its range is already known.
    q2->profile = ImageProfile({{u"blc_enable", u"Y"}, {u"backlight", u"0~255"}});
    quiron2.LoadFromChannel(q2.get());
    EXPECT_FALSE(Usable(quiron2, 1853));
    QTest::keyClick(Focus(quiron2, 1274), Qt::Key_Space);
    EXPECT_EQ(static_cast<wq::CEleChannelQuiron2&>(*q2).image[u"blc_enable"], u"Y");
    EXPECT_TRUE(Usable(quiron2, 1853));

    // A page the container shows read-only: nothing is usable, whatever the mode.
    sony.EnableControls(FALSE);
    // Manual would make the gains usable on an enabled page. That they stay off after this load
    // shows that loading does not undo the read-only state.
    SetImage(*camera, u"wbmode", u"Manual");
    sony.LoadFromChannel(camera.get());
    EXPECT_FALSE(Usable(sony, 1874));
    EXPECT_FALSE(Usable(sony, 1236));
    sony.EnableControls(TRUE);
}

// The bit 0x4 marks the image section, and 0x2 stands for some other section. A page may take up
// the image bit alone; taking up the other would make it offer a save for a change it does not
// hold.
TEST_F(VendorImageTest, AnUnsentImageChangeKeepsThePagesThatSaveModifiedAndTheirSaveMarksIt)
{
    struct Case {
        const char* camera;
        const char16_t* page;
        // True for the pages that stay modified after loading an unsent image change. For the
        // others the loop ends after the load, and their save is not tried.
        bool modified;
    };
    for (const Case& c : std::vector<Case>{{"1:0", u"CPageAxisImage", true},
                                           {"2:0", u"CPageArecontImage", true},
                                           {"4:0", u"CPageZavioImage", true},
                                           {"10:0", u"CPageIQEyeImage", true},
                                           {"5:0", u"CPageQuironImage", true},
                                           {"6:0", u"CPageBoschImage", true},
                                           {"8:0", u"CPageInfinovaImage", true},
                                           {"3:0", u"CPageSonyImage", false},
                                           {"9:0", u"CPageVivotekImage", false},
                                           {"12:0", u"CPageSamsungImage", false}}) {
        CPageVendorImage& page = ImagePage(c.page);
        std::unique_ptr<wq::CEleChannel> channel = Edited(c.camera);
        channel->modified_sections = 0x2;
        page.LoadFromChannel(channel.get());
        EXPECT_FALSE(page.IsModified()) << CString(c.page).ToUtf8() << ": another section's change";
        channel->modified_sections = 0x4;
        page.LoadFromChannel(channel.get());
        EXPECT_EQ(page.IsModified(), c.modified) << CString(c.page).ToUtf8();
        if (!c.modified)
            continue;
        // With the marks cleared and the page still modified, the save has to set 0x4 again by
        // itself, or the section would be left out when the rest is sent.
        channel->modified_sections = 0;
        page.SaveToChannel(channel.get());
        EXPECT_EQ(channel->modified_sections, 0x4u) << CString(c.page).ToUtf8() << ": sent again with the rest";
    }
}

// Each camera goes through two dialogs. The first makes the change and waits for the recorder to
// hold it; the second is opened anew and must show it, which proves the value came back through
// the stored channel and not from a page still in memory.
TEST_F(VendorImageTest, EveryVendorsChangeReachesTheRecorderFromTheCameraSettingsDialog)
{
    struct Case {
        const char* camera;
        int control;
        bool slider; //< else a box
        // The text is searched for in the camera's detail as the recorder holds it. A slider at 0
        // moves one step to '1', or to '0.01' on the page that counts in hundredths. A checked box
        // is 'Y' for one vendor and '1' for another.
        const char* held; //< what the recorder's camera then holds
        const char16_t* key = u"brightness";
    };
    for (const Case& c : std::vector<Case>{{"1:0", 1835, true, "brightness='1'"},
                                           {"2:0", 1799, true, "brightness='1'"},
                                           {"3:0", 1863, true, "brightness='1'"},
                                           {"4:0", 12393, true, "brightness='1'"},
                                           {"5:0", 1252, false, "flip='Y'", u"flip"},
                                           {"6:0", 1849, true, "brightness='1'"},
                                           {"7:0", 1835, true, "brightness='1'"},
                                           {"9:0", 1252, false, "flip='1'", u"flip"},
                                           {"10:0", 1861, true, "saturation='0.01'", u"saturation"},
                                           {"12:0", 2242, true, "brightness='1'"}}) {
        const GUID guid = Stored(CString(c.camera).GetString())->GetGuid();
        const auto imageTab = [](CDlgCameraModifySetting& dialog) -> CPageVendorImage* {
            // The tab that holds the vendor's image page, chosen as the operator picks a tab.
            CXTPTabControl* tabs = dialog.Catalogue().TabWindow();
            // The page is found by its type and its tab by the window handle, so neither the
            // vendor nor the tab's position has to be known. Selecting the tab makes the page
            // visible, which the key press needs. Null means the catalogue shows no vendor image
            // page.
            for (CBasicPage* shown : dialog.Catalogue().ShownPages())
                if (auto* page = dynamic_cast<CPageVendorImage*>(shown))
                    for (int i = 0; i < tabs->GetItemCount(); ++i)
                        if (tabs->GetItem(i)->GetHandle() == page->GetSafeHwnd()) {
                            tabs->SetCurSel(i);
                            return page;
                        }
            return nullptr;
        };
        CDlgCameraModifySetting dialog(nullptr, controller.get());
        dialog.SetChannelList({guid});
        boxes.answer = IDYES; //< the dialog's question when it is closed
        RunModal(dialog, [&] {
            CPageVendorImage* page = imageTab(dialog);
            // A failed ASSERT inside this lambda leaves the lambda and not the test, so the loop
            // still goes on to the waits below.
            ASSERT_NE(page, nullptr) << c.camera;
            ASSERT_TRUE(page->IsWindowVisible()) << c.camera;
            QTest::keyClick(Focus(*page, c.control), c.slider ? Qt::Key_Right : Qt::Key_Space);
            // The change reaches the recorder as a message, so the test has to keep the event loop
            // running until it arrives. A direct look right after the key press could come too
            // early.
            EXPECT_TRUE(PumpUntil([&] { return cameras.Detail(c.camera).find(c.held) != std::string::npos; }))
                << c.camera << " " << c.held;
            // The buttons are brought up to date first, so the check sees the state after the send
            // and not the one from before it.
            dialog.UpdateButtons();
            EXPECT_FALSE(dialog.GetDlgItem(CDlgCameraModifySetting::kApply)->IsWindowEnabled())
                << c.camera << ": sent already, nothing to apply";
        });
        boxes.answer = IDOK;
        // The stored channel gets the new value some time after the recorder does. Without this
        // wait the second dialog could open on the old settings. Any text will do here; the exact
        // value is checked on the control below.
        ASSERT_TRUE(PumpUntil([&] {
            const CString detail = Stored(CString(c.camera).GetString())->GetValue(u"wq:image", c.key);
            return !detail.IsEmpty();
        })) << c.camera;
        CDlgCameraModifySetting again(nullptr, controller.get());
        again.SetChannelList({guid});
        boxes.answer = IDYES;
        RunModal(again, [&] {
            CPageVendorImage* page = imageTab(again);
            ASSERT_NE(page, nullptr);
            if (c.slider) {
                // Position 1 holds for the hundredths slider too, since its stored "0.01" is
                // scaled back to 1.
                EXPECT_EQ(page->GetDlgItem(c.control)->SendMessage(TBM_GETPOS, 0, 0), 1) << c.camera;
            }
            else {
                EXPECT_EQ(page->IsDlgButtonChecked(c.control), BST_CHECKED) << c.camera;
            }
        });
        boxes.answer = IDOK;
    }
}

} // namespace
} // namespace pelion::settings::test
