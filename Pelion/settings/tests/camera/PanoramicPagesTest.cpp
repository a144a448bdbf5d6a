// The four-lens panoramic cameras' image page and per-lens exposure dialog, against the simulated
// recorder's panoramic cameras: which rotation and label place each lens takes by model and flip,
// that a slider or a dialog change sends its own lens only and leaves the channel naming no lens,
// that a save sends all four with the same rotations a slider writes, that an unknown lens edits
// nothing, and the catalogue rows that give the panoramic models these pages.

#include "Pelion/settings/camera/CPageVendorConnection.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ConnectionPolicies.h"
#include "Pelion/settings/camera/ConnectionResource.h"
#include "Pelion/settings/camera/panoramic/CPageArecont360Image.h"
#include "Pelion/settings/camera/panoramic/CPageArecont360Motion.h"
#include "Pelion/settings/camera/panoramic/CPageArecont360Video.h"
#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "Pelion/settings/camera/panoramic/PanoramicResource.h"
#include "Pelion/settings/camera/panoramic/PanoramicRules.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/mfc/Controls.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimPanoramic.h"

#include <QApplication>
#include <QTest>

#include <mutex>
#include <string_view>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
namespace pano = pelion::settings::panoramic;
using pelion::test::RunModal;

// Lens indexes are zero-based and a rotation is a text in degrees, so a series without rotations
// can answer with an empty text, which is not the same as "0". The second half ties the rule to
// the channel's defaults, because both write the same value for a lens.
TEST(PanoramicRulesTest, RotationFollowsTheSeriesAndTheFlip)
{
    // The rotations are listed by lens number, not by the place a lens has in the picture.
    struct Case {
        const char16_t* model;
        const char16_t* flip;
        std::array<const char16_t*, 4> rotations;
    };
    // The flip is read without regard to case, and an empty text counts as off, like "N". An 81
    // camera turns the first two lenses when upright and the last two when flipped. An 83 camera
    // turns none or all four. The 8065 belongs to neither series, so its answer is empty even when
    // flipped.
    for (const Case& c : std::vector<Case>{{u"Arecont:8185", u"N", {u"180", u"180", u"0", u"0"}},
                                           {u"Arecont:8185", u"y", {u"0", u"0", u"180", u"180"}},
                                           {u"Arecont:8365", u"", {u"0", u"0", u"0", u"0"}},
                                           {u"Arecont:8365", u"Y", {u"180", u"180", u"180", u"180"}},
                                           {u"Arecont:8065", u"Y", {u"", u"", u"", u""}}}) {
        for (int lens = 0; lens < 4; ++lens)
            EXPECT_EQ(pano::LensRotation(pano::SeriesOf(c.model), pano::IsFlipOn(c.flip), lens), c.rotations[size_t(lens)])
                << CString(c.model).ToUtf8() << " flip " << CString(c.flip).ToUtf8() << " lens " << lens;
        // The first index outside each end gives an empty text and is not moved to the nearest
        // lens.
        EXPECT_EQ(pano::LensRotation(pano::SeriesOf(c.model), pano::IsFlipOn(c.flip), -1), u"");
        EXPECT_EQ(pano::LensRotation(pano::SeriesOf(c.model), pano::IsFlipOn(c.flip), 4), u"");
    }
    // The rotation a slider writes is the one the channel's defaults give each lens.
    wq::CEleChannelArecont channel(nullptr);
    channel.vmodel = u"Arecont:8185";
    channel.default_image_cams.resize(4);
    // The default group has its four records before the copy, and the loop below reads image_cams
    // at 0 to 3, so the copy has to leave four image records behind.
    channel.CopyDefaultGroupValues(pano::kImageSection);
    // No flip was given to this channel, so the expected rotations are the upright ones: 180, 180,
    // 0, 0.
    for (int lens = 0; lens < 4; ++lens)
        EXPECT_EQ(channel.image_cams[size_t(lens)].values[u"rotation"], pano::LensRotation(pano::LensSeries::Series81, false, lens));
}

// LabelPositions turns the channel's lens sequence inside out: lens_seq gives the lens at each
// place, the result gives the place of each lens. For a flipped 81 camera the sequence is {2, 1,
// 3, 0}, so lens 1 (index 0) stands at place 3 and lens 3 (index 2) at place 0, which makes {3, 1,
// 0, 2}.
TEST(PanoramicRulesTest, LabelsStandWhereTheirLensesAreShown)
{
    struct Case {
        const char16_t* model;
        const char16_t* flip;
        std::array<int, 4> places; //< of lens 1 to 4, 0 the leftmost
    };
    // Left to right: 81 "Lens 1, 4, 2, 3", flipped "3, 2, 4, 1"; 83 in order, flipped "3, 2, 1, 4".
    for (const Case& c : std::vector<Case>{{u"Arecont:8185", u"N", {0, 2, 3, 1}},
                                           {u"Arecont:8185", u"Y", {3, 1, 0, 2}},
                                           {u"Arecont:8365", u"N", {0, 1, 2, 3}},
                                           {u"Arecont:8365", u"y", {2, 1, 0, 3}},
                                           {u"Arecont:8065", u"Y", {0, 1, 2, 3}}}) {
        // SetLensSeq works from the model and the flip, so both are assigned before it is called,
        // and a new channel for each case keeps the last sequence from leaking into the next.
        wq::CEleChannelArecont channel(nullptr);
        channel.vmodel = c.model;
        channel.video.flip = c.flip;
        channel.SetLensSeq();
        EXPECT_EQ(pano::LabelPositions(channel.lens_seq), c.places) << CString(c.model).ToUtf8() << CString(c.flip).ToUtf8();
    }
    // A sequence is used only if it holds 0 to 3 exactly once. These are empty, too short, with
    // lens 0 twice, with an index past the end, and with five entries of which one is negative.
    // Each falls back to the lenses in their own order.
    for (const std::vector<int>& odd : std::vector<std::vector<int>>{{}, {0, 1, 2}, {0, 0, 1, 2}, {0, 1, 2, 4}, {-1, 0, 1, 2}})
        EXPECT_EQ(pano::LabelPositions(odd), (std::array<int, 4>{0, 1, 2, 3})) << "template order";
    // The gamma is stored in hundredths and shown as its reciprocal with two decimals: 100 / 45 =
    // 2.22 and 100 / 100 = 1.00. Zero has no reciprocal, so its text is empty.
    EXPECT_EQ(pano::PanoramicGammaText(45), u"2.22");
    EXPECT_EQ(pano::PanoramicGammaText(100), u"1.00");
    EXPECT_EQ(pano::PanoramicGammaText(0), u"");
}

// Two lists have to agree for a panoramic camera: the tree says which pages are shown, and the
// save branch says which pages write into the channel. Both hold the single-lens and the panoramic
// rows side by side and choose between them by a test on the channel.
TEST(PanoramicRulesTest, ThePanoramicModelsHaveTheirOwnImagePage)
{
    const CatalogueTable table = ProgramCatalogueTable();
    ASSERT_NE(table.Slot(u"CPageArecont360Image"), nullptr);
    wq::CEleChannelArecont panoramic(nullptr);
    panoramic.vmodel = u"Arecont:8185";
    wq::CEleChannelArecont single(nullptr);
    single.vmodel = u"Arecont:AV2100";
    CatalogueTable rows = table;
    // The one tree fetched here is asked about both cameras below, so it is the rows' own tests
    // that tell the models apart, not the lookup.
    const ChannelTree* tree = rows.Tree(wq::ChannelClass::Arecont, &panoramic);
    ASSERT_NE(tree, nullptr);
    // The first row with the name decides. A row without a test is shown for every channel, and a
    // name with no row counts as not shown.
    const auto shown = [&](const wq::CEleChannel& channel, std::u16string_view name) {
        for (const ChannelPage& page : tree->pages)
            if (page.page == name)
                return page.shows == nullptr || page.shows(channel);
        return false;
    };
    EXPECT_TRUE(shown(panoramic, u"CPageArecont360Image"));
    EXPECT_FALSE(shown(panoramic, u"CPageArecontImage"));
    EXPECT_FALSE(shown(single, u"CPageArecont360Image"));
    EXPECT_TRUE(shown(single, u"CPageArecontImage"));
    const ChannelSaveBranch* branch = rows.Branch(u"Arecont");
    ASSERT_NE(branch, nullptr);
    int written = 0;
    for (const ChannelSavePage& page : branch->pages)
        if (page.letter == 'I' && (page.writes == nullptr || page.writes(panoramic)))
            ++written;
    EXPECT_EQ(written, 1) << "one image page is saved for a panoramic camera";
    // The connection page is a row of its own: the Arecont fields, checks and camera commands
    // under the panoramic page's texts.
    EXPECT_TRUE(shown(panoramic, u"CPageArecont360Network"));
    EXPECT_FALSE(shown(panoramic, u"CPageArecontNetwork"));
    EXPECT_FALSE(shown(single, u"CPageArecont360Network"));
    EXPECT_TRUE(shown(single, u"CPageArecontNetwork"));
    // The same count for the connection rows, whose letter is C.
    int connections = 0;
    for (const ChannelSavePage& page : branch->pages)
        if (page.letter == 'C' && (page.writes == nullptr || page.writes(panoramic)))
            ++connections;
    EXPECT_EQ(connections, 1) << "one connection page is saved for a panoramic camera";
    for (const char16_t* page : {u"CPageArecont360Motion", u"CPageArecont360Video"}) {
        EXPECT_TRUE(shown(panoramic, page)) << CString(page).ToUtf8();
        EXPECT_FALSE(shown(single, page)) << CString(page).ToUtf8();
    }
    EXPECT_FALSE(shown(panoramic, u"CPageArecontMotion")) << "its map is not what a panoramic camera sends";
    EXPECT_FALSE(shown(panoramic, u"CPageArecontVideoV2"));
}

// The grid is worked out for one lens, while a cell's rectangle is given in fractions of the whole
// picture, in which the four lenses stand side by side. Each lens therefore owns a quarter of the
// width.
TEST(PanoramicRulesTest, GridsAndCellsStayOnTheirLens)
{
    // The sensor is that of one lens, in the same unit as the cell, and the last two numbers are
    // the expected grid.
    struct GridCase {
        int sensorWidth, sensorHeight, cellWidth, cellHeight, rows, columns;
    };
    // A part of a cell counts as a whole one: 1601 / 400 is just over 4 and gives 5 columns. A
    // zero cell or sensor side gives an empty grid and no division by zero. Each direction stops
    // at 64, which bounds the number of cells however small the cell size is.
    for (const GridCase& c : std::vector<GridCase>{{1600, 1200, 400, 300, 4, 4},
                                                   {1601, 1200, 400, 300, 4, 5},
                                                   {1600, 1200, 0, 300, 0, 0},
                                                   {1600, 0, 400, 300, 0, 0},
                                                   {100000, 100000, 1, 1, 64, 64}}) {
        const pano::LensGrid grid = pano::PanoramicGrid(c.sensorWidth, c.sensorHeight, c.cellWidth, c.cellHeight);
        EXPECT_EQ(grid.rows, c.rows) << c.sensorWidth << "x" << c.sensorHeight << " / " << c.cellWidth;
        EXPECT_EQ(grid.columns, c.columns) << c.sensorWidth << "x" << c.sensorHeight << " / " << c.cellWidth;
    }
    const pano::LensGrid grid{4, 4};
    const pano::LensPicture picture{.width = 1600, .height = 1200, .offsetX = 0, .offsetY = 0, .cellWidth = 390, .cellHeight = 300};
    // Place 2 begins at 2/4 = 0.5 of the width. Column 3 begins 3 x 390 = 1170 into the lens, and
    // the picture is 4 x 1600 = 6400 wide, so the left edge is 0.5 + 1170 / 6400, about 0.683.
    const wq::FloatRect third = pano::PanoramicCellRect(2, 3, 3, grid, picture);
    EXPECT_FLOAT_EQ(third.left, 0.5f + 1170.0f / 6400.0f);
    // Four columns of 390 cover 1560 of the 1600, so the last one is stretched over the remaining
    // 40. Without that, a strip at the edge would belong to no cell.
    EXPECT_FLOAT_EQ(third.right, 0.75f) << "the last column reaches the lens's right edge, whatever the cell width";
    EXPECT_FLOAT_EQ(third.bottom, 1.0f);
    // Four rows of 300 make 1200 on a picture 1000 high. The last row starts at 900 and would end
    // at 1.2 if it were not cut.
    const pano::LensPicture tall{.width = 1600, .height = 1000, .offsetX = 0, .offsetY = 0, .cellWidth = 400, .cellHeight = 300};
    EXPECT_FLOAT_EQ(pano::PanoramicCellRect(3, 3, 3, grid, tall).bottom, 1.0f) << "cut to the picture";
    // A picture without a size gives an empty rectangle. Place 1 would otherwise start at 0.25, so
    // a right edge of 0 shows that nothing was worked out from the zero width.
    const wq::FloatRect none = pano::PanoramicCellRect(1, 0, 0, grid, pano::LensPicture{});
    EXPECT_EQ(none.right, 0.0f);
}

// Two steps are checked: the limit is looked up from the profile's rates by the index of the
// sensor size, and then the wanted rate is held to that limit.
TEST(PanoramicRulesTest, FrameRatesStayUnderTheSensorSizesLimit)
{
    // One rate for each sensor size, in the order of the sizes, so the size with index 0 allows
    // 22.
    const std::vector<CString> rates = {u"22", u"30", u"15"};
    struct Case {
        int sensor;
        int limit;
    };
    for (const Case& c : std::vector<Case>{{0, 22}, {2, 15}, {3, 30}, {-1, 30}})
        EXPECT_EQ(pelion::settings::video::ArecontFrameLimit(rates, c.sensor), c.limit)
            << "a fourth size without its rate, or none chosen, has 30; size " << c.sensor;
    // The kept rate is what the page goes on with, and the flag tells whether it had to be
    // lowered.
    struct Rate {
        int rate, limit, kept;
        bool over;
    };
    // A rate equal to the limit is allowed, and 23 against 22 is the first to be lowered. A limit
    // of 0 is applied as it stands and takes 1 down to 0.
    for (const Rate& r : std::vector<Rate>{{15, 22, 15, false}, {22, 22, 22, false}, {23, 22, 22, true}, {1, 0, 0, true}}) {
        const pano::FrameRateChecked checked = pano::CheckPanoramicFrameRate(r.rate, r.limit);
        EXPECT_EQ(checked.rate, r.kept) << r.rate << " of " << r.limit;
        EXPECT_EQ(checked.overLimit, r.over) << r.rate << " of " << r.limit;
    }
}

// Two simulated cameras serve all the tests: 1:0 is an upright 81 camera, 2:0 a flipped 83 camera.
// The tests edit copies of the stored channels, let the page and the controller send, and then
// compare three things: the page, the copy and what the recorder holds. The motion and video
// fixtures build on this one and share its frame window.
class PanoramicPagesTest : public CameraPageSimFixture {
protected:
    // The simulator gives the lenses values that differ by lens, which is how a test can tell
    // whose value it reads. On lens n the brightness is 10 x n, the motion threshold 10 x n and
    // the night gain 10 x n + 30, so lens 2 has 20, 20 and 50.
    bool AddCameras(wq::sim::SimCameraModel& model) override
    {
        if (!model.AddChannel("1:0", wq::sim::kPanoramicModel, "Dome") || !model.AddChannel("2:0", "Arecont:8365", "Mast"))
            return false;
        // Flipped after the lenses were given: a video section leaves the lenses as they are.
        if (!model.SetSections("2:0", wq::sim::PanoramicSections("Y").substr(
                                          wq::sim::PanoramicSections("Y").find("<wq:video"))))
            return false;
        // This model's profile names no sharpness.
        model.SetModelProfile("Arecont:8365", "<wq:image brightness='0~50' saturation='0~100' blue='0~100' red='0~100'"
                                              " gamma='1~100'/><wq:camera iris_gain='0~100' gain_trigger_day='0~100'"
                                              " gain_trigger_night='0~100' day_night_mode='A,D,N' auto_iris='Y'/>");
        return true;
    }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override { return {{u"1:0", true}, {u"2:0", true}}; }
    void SetUp() override
    {
        CameraPageSimFixture::SetUp();
        // A failed ASSERT leaves only the function it stands in, so the base's failure has to be
        // looked at here before its controller is used.
        if (HasFatalFailure())
            return;
        Settle();
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1400, 1000), nullptr, 0));
        page = std::make_unique<CPageArecont360Image>(controller.get());
        ASSERT_TRUE(page->Create(IDD_PANORAMIC_IMAGE, &frame));
        page->EnableControls(TRUE);
        page->ShowWindow(SW_SHOW);
    }
    // The page's window goes before the frame that is its parent, and both go before the kernel,
    // since the page was built on its controller. The checks let this run after a SetUp that
    // stopped halfway, when the page may be null or have no window.
    void TearDown() override
    {
        if (page && page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        page.reset();
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        KernelFixture::TearDown();
    }
    /** A copy of the stored channel, as the camera settings dialog edits it. */
    std::unique_ptr<wq::CEleChannelArecont> Edited(const char16_t* id) const
    {
        std::unique_ptr<wq::CElementBase> copy = Stored(id)->Clone();
        // Clone hands over a base pointer, and ownership moves into the new one through release.
        // The cast is unchecked, so the id has to name an Arecont channel.
        return std::unique_ptr<wq::CEleChannelArecont>(static_cast<wq::CEleChannelArecont*>(copy.release()));
    }
    /** The bodies of the requests whose name ends so (".Image", ".Camera") received after `from`. */
    std::vector<std::string> Bodies(const std::string& end, size_t from = 0) const
    {
        std::vector<std::string> bodies;
        const std::vector<wq::sim::ReceivedRequest> received = recorder->broker().received();
        // The broker's list holds every request since the start, so a test notes its length before
        // an action and reads from there. A name has to be longer than the ending, as
        // Update.Vantor.Camera-Arecont.Video is for ".Video".
        for (size_t i = from; i < received.size(); ++i)
            if (received[i].name.size() > end.size() &&
                received[i].name.compare(received[i].name.size() - end.size(), end.size(), end) == 0)
                bodies.push_back(received[i].payload);
        return bodies;
    }
    // Taken after Settle and before an action, this is the `from` that leaves earlier traffic out
    // of Bodies.
    size_t Received() const { return recorder->broker().received().size(); }
    /** The lenses a request body carries, by camera id ("24" for lenses 2 and 4). */
    static std::string LensesIn(const std::string& body)
    {
        std::string lenses;
        // The text searched for is 11 characters long, and the one character after it is the id,
        // which is enough for lenses 1 to 4. Ids are gathered in the order of the body, so the
        // result also shows the order in which the lenses were sent.
        for (size_t at = body.find("camera_id='"); at != std::string::npos; at = body.find("camera_id='", at + 1))
            lenses += body.substr(at + 11, 1);
        return lenses;
    }
    // Setting a slider's position by message tells the parent nothing, so the scroll message that
    // ends a drag is sent by hand. It goes straight to the window's handler and arrives even when
    // the slider is disabled, which some tests rely on.
    void Release(CWnd& window, int slider, int position)
    {
        CWnd* control = window.GetDlgItem(slider);
        control->SendMessage(TBM_SETPOS, TRUE, position);
        window.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    }
    // The control has to exist in the window: its pointer is used without a check.
    static bool Usable(CWnd& window, int id) { return window.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static int Position(CWnd& window, int slider)
    {
        return static_cast<int>(window.GetDlgItem(slider)->SendMessage(TBM_GETPOS, 0, 0));
    }
    // Reads what the simulated recorder holds, not the edited copy, so a match proves that a
    // request arrived and was applied. The lens is named by its camera id, from "1", while the
    // pages count lenses from 0.
    std::string Lens(const char* id, const char* section, const char* lens, const char* key) const
    {
        return cameras.LensSetting(id, section, lens, key);
    }

    // Declared before the page, so that it outlives the page that has it as its parent.
    CWnd frame;
    std::unique_ptr<CPageArecont360Image> page;
};

// One page object is loaded three times with different channels, so each load has to replace the
// labels, ranges and enabled state of the one before.
TEST_F(PanoramicPagesTest, EachLensShowsItsOwnValuesAndItsLabelStandsWhereItIsShown)
{
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    page->LoadFromChannel(dome.get());
    for (size_t k = 0; k < 4; ++k) {
        // Sliders and value texts share their index. Index 0 is the brightness, 1 the sharpness
        // and 4 the red. Lens 1 shows 10 and lens 4 shows 40.
        EXPECT_EQ(Position(*page, kPanoramicLensIds[k].sliders[0]), 10 * int(k + 1)) << "lens " << k + 1;
        EXPECT_EQ(Text(*page, kPanoramicLensIds[k].values[0]), CString(std::to_string(10 * (k + 1)).c_str()));
        EXPECT_EQ(Text(*page, kPanoramicLensIds[k].gamma), u"2.22") << "gamma 45";
    }
    EXPECT_EQ(page->LabelPlaces(), (std::array<int, 4>{0, 2, 3, 1})) << "an 81 camera: Lens 1, 4, 2, 3";
    // Filling the controls while loading must not count as an edit.
    EXPECT_FALSE(page->IsModified());
    // The first camera has a sharpness, which makes the disabled slider of the second one a result
    // of its profile and not of the page.
    EXPECT_TRUE(Usable(*page, kPanoramicLensIds[2].sliders[1]));

    // Another model: its labels, and a value its profile does not name is disabled in every group.
    std::unique_ptr<wq::CEleChannelArecont> mast = Edited(u"2:0");
    page->LoadFromChannel(mast.get());
    EXPECT_EQ(page->LabelPlaces(), (std::array<int, 4>{2, 1, 0, 3})) << "a flipped 83 camera: Lens 3, 2, 1, 4";
    for (const PanoramicLensIds& ids : kPanoramicLensIds) {
        EXPECT_FALSE(Usable(*page, ids.sliders[1])) << "no sharpness";
        EXPECT_TRUE(Usable(*page, ids.sliders[0]));
        // The slider's range follows the loaded model's profile, which gives the brightness as
        // 0~50.
        EXPECT_EQ(static_cast<int>(page->GetDlgItem(ids.sliders[0])->SendMessage(TBM_GETRANGEMAX, 0, 0)), 50);
    }

    // A channel without its four lens records: nothing of the last one stays, nothing is sent.
    std::unique_ptr<wq::CEleChannelArecont> partial = Edited(u"1:0");
    // With one record of four gone, the page treats the channel as having no lenses. Even lens 1,
    // whose record is still there, is blank and disabled.
    partial->image_cams.resize(3);
    page->LoadFromChannel(partial.get());
    EXPECT_EQ(Text(*page, kPanoramicLensIds[0].values[0]), u"");
    EXPECT_FALSE(Usable(*page, kPanoramicLensIds[0].sliders[0]));
    Settle();
    const size_t before = Received();
    // The slider is disabled, but the message still reaches the page, so it is the handler that
    // has to refuse a lens without a record.
    Release(*page, kPanoramicLensIds[0].sliders[0], 77);
    Settle();
    EXPECT_TRUE(Bodies(".Image", before).empty());
}

// The copy passes through two ways of sending: a slider sends at once and for one lens, a save
// marks the section and leaves the sending to the controller. Both have to give a lens the same
// rotation, or each save would turn the picture a slider had set.
TEST_F(PanoramicPagesTest, ASliderSendsItsLensOnlyAndTheSaveSendsAllFourWithTheSameRotations)
{
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    page->LoadFromChannel(dome.get());
    Settle();
    size_t before = Received();
    // Lens 2's red: that lens alone, with its rotation; the channel names no lens afterwards.
    Release(*page, kPanoramicLensIds[1].sliders[4], 77);
    Settle();
    std::vector<std::string> sent = Bodies(".Image", before);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LensesIn(sent[0]), "2");
    // This field narrows a send to one lens, and -1 stands for all of them. If it stayed at lens 2
    // after the slider, the full save further down would carry that lens alone.
    EXPECT_EQ(dome->update_lens_id, -1);
    EXPECT_EQ(Text(*page, kPanoramicLensIds[1].values[4]), u"77");
    EXPECT_EQ(page->HighlightedLens(), 1);
    // The recorder applies a request some time after it was sent, so the first value is waited for
    // and the ones that came in the same request are then read directly.
    ASSERT_TRUE(PumpUntil([&] { return Lens("1:0", "image", "2", "red") == "77"; }));
    EXPECT_EQ(Lens("1:0", "image", "2", "rotation"), "180") << "the first two lenses of an 81 camera turn over";
    for (const char* other : {"1", "3", "4"})
        EXPECT_EQ(Lens("1:0", "image", other, "red"), "45") << "lens " << other << " keeps its own";
    // At rest where it was: no change, nothing sent.
    before = Received();
    // The position equals the value the copy already has from the first release, and that
    // comparison is what stops the send.
    Release(*page, kPanoramicLensIds[1].sliders[4], 77);
    Settle();
    EXPECT_TRUE(Bodies(".Image", before).empty());
    EXPECT_FALSE(page->IsModified()) << "the page has nothing left to save";

    // The save writes every lens with the rotation a slider would write, and they go together.
    page->SaveToChannel(dome.get());
    // The section is marked although the page reported nothing modified. The comparison is masked
    // because only this bit matters here.
    EXPECT_EQ(dome->modified_sections & pano::kImageSection, pano::kImageSection);
    before = Received();
    controller->UpdateVantorLensetup(*dome, dome->modified_sections);
    Settle();
    sent = Bodies(".Image", before);
    ASSERT_EQ(sent.size(), 1u);
    // All four lenses travel in one request, in the order of their ids.
    EXPECT_EQ(LensesIn(sent[0]), "1234");
    ASSERT_TRUE(PumpUntil([&] { return Lens("1:0", "image", "4", "rotation") == "0"; }));
    EXPECT_EQ(Lens("1:0", "image", "1", "rotation"), "180");
    // The slider's value was written into the copy as well as sent, so the full save repeats 77
    // and does not put the old red back.
    EXPECT_EQ(Lens("1:0", "image", "2", "red"), "77");
    EXPECT_EQ(Lens("1:0", "image", "3", "brightness"), "30");
}

// The dialog sends each change as it is made, for the lens it was opened on. Closing it with
// Cancel therefore takes nothing back.
TEST_F(PanoramicPagesTest, TheExposureDialogEditsTheLensOfItsButtonAndSendsThatLensOnly)
{
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    page->LoadFromChannel(dome.get());
    CDlgArecont360AdvancedImageSettings& dialog = page->AdvancedDialog();
    // The argument is the lens index, so 1 is lens 2. This step points the dialog at that lens and
    // marks the lens on the page before the dialog is run.
    ASSERT_TRUE(page->PrepareAdvanced(1));
    EXPECT_EQ(dialog.LensIndex(), 1);
    EXPECT_EQ(page->HighlightedLens(), 1);
    Settle();
    const size_t before = Received();
    // The steps in the lambda run while the dialog is open, so the enabled states are read between
    // one change and the next.
    RunModal(dialog, [&] {
        EXPECT_EQ(Text(dialog, IDC_PANO_NIGHT_GAIN_TEXT), u"50") << "lens 2's own night gain";
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_PANO_BALANCED), BST_CHECKED);
        EXPECT_FALSE(Usable(dialog, IDC_PANO_SHORT_EXPOSURE)) << "Balanced has no short exposures";
        Release(dialog, IDC_PANO_NIGHT_GAIN, 30);
        EXPECT_EQ(Text(dialog, IDC_PANO_NIGHT_GAIN_TEXT), u"30");
        Release(dialog, IDC_PANO_NIGHT_GAIN, 30); // at rest where it was: nothing more
        // A notification code of 0 in the high word is a button click, so the dialog sees what a
        // click on the radio button would send it.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANO_HIGHSPEED, 0),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_PANO_HIGHSPEED)->GetSafeHwnd()));
        EXPECT_TRUE(Usable(dialog, IDC_PANO_SHORT_EXPOSURE));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANO_ILLUM_OUTDOOR, 0),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_PANO_ILLUM_OUTDOOR)->GetSafeHwnd()));
        // Auto exposure off: the iris gain no longer counts, whatever the auto iris.
        EXPECT_TRUE(Usable(dialog, IDC_PANO_IRIS_GAIN));
        // The key press goes through the check box itself and turns its state, which a command
        // message to the dialog would not do. The focus has to be set first, because the key is
        // sent to whichever widget has it.
        dialog.GetDlgItem(IDC_PANO_AUTO_EXPOSURE)->SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_FALSE(Usable(dialog, IDC_PANO_IRIS_GAIN));
        // Switching the exposure off disables the iris gain but leaves the auto iris as it was
        // chosen.
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_PANO_AUTO_IRIS), BST_CHECKED);
    });
    Settle();
    // Cancel undid nothing: four sends, each of lens 2 alone, and the recorder holds them.
    const std::vector<std::string> sent = Bodies(".Camera", before);
    // One send each for the night gain, the high speed mode, the outdoor illumination and the auto
    // exposure. The second release at 30 adds none.
    ASSERT_EQ(sent.size(), 4u);
    for (const std::string& body : sent)
        EXPECT_EQ(LensesIn(body), "2");
    EXPECT_EQ(dome->update_lens_id, -1);
    // The auto exposure was changed last, so once it has arrived the three earlier changes can be
    // read without waiting.
    ASSERT_TRUE(PumpUntil([&] { return Lens("1:0", "camera", "2", "auto_exposure") == "N"; }));
    EXPECT_EQ(Lens("1:0", "camera", "2", "gain_trigger_night"), "30");
    EXPECT_EQ(Lens("1:0", "camera", "2", "illumination"), "O");
    EXPECT_EQ(Lens("1:0", "camera", "2", "low_light_mode"), "H");
    for (const char* other : {"1", "3", "4"}) {
        EXPECT_EQ(Lens("1:0", "camera", other, "illumination"), "A") << "lens " << other;
        // The others keep 40, 60 and 70 for lenses 1, 3 and 4.
        EXPECT_EQ(Lens("1:0", "camera", other, "gain_trigger_night"), std::to_string(10 * (other[0] - '0') + 30));
    }
    // A later send of the whole camera section carries every lens (once it holds a change: a copy
    // of what the recorder holds is not sent again).
    const size_t after = Received();
    controller->UpdateVantorLensetup(*dome, pano::kCameraSection);
    Settle();
    EXPECT_EQ(Bodies(".Camera", after).size(), 0u) << "nothing new";
    dome->camera_cams[0].values[u"illumination"] = u"I";
    controller->UpdateVantorLensetup(*dome, pano::kCameraSection);
    Settle();
    // The count runs from before both sends, and the first of them gave nothing, so this one
    // request belongs to the second.
    ASSERT_EQ(Bodies(".Camera", after).size(), 1u);
    EXPECT_EQ(LensesIn(Bodies(".Camera", after)[0]), "1234");
}

// The dialog finds a lens by the id in its record, not by its position in the list. If no record
// has that id, the dialog must let go of the lens it had before, or an edit would land on the
// wrong one.
TEST_F(PanoramicPagesTest, ALensIdOfNoRecordEditsNothing)
{
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    page->LoadFromChannel(dome.get());
    CDlgArecont360AdvancedImageSettings& dialog = page->AdvancedDialog();
    // Lens 3 is opened first, so that there is an earlier target which could wrongly be kept.
    ASSERT_TRUE(page->PrepareAdvanced(2));
    // The lens's record has another id now: the button's lens is not there.
    dome->camera_cams[3].values[u"camera_id"] = u"9";
    // The record at index 3 still exists, but its id is now 9, so looking for lens 4 finds
    // nothing.
    EXPECT_FALSE(page->PrepareAdvanced(3));
    EXPECT_EQ(dialog.LensIndex(), -1) << "not the lens opened before";
    // Lens 3 is there, and the blank after the digit is enough to miss it: the id is neither
    // trimmed nor read as a number.
    EXPECT_FALSE(dialog.SetTarget(u"3 ", dome.get())) << "compared exactly";
    Settle();
    const size_t before = Received();
    // The dialog still opens without a target, with its settings disabled and Cancel left for
    // closing it.
    RunModal(dialog, [&] {
        EXPECT_FALSE(Usable(dialog, IDC_PANO_ILLUM_MIX));
        EXPECT_FALSE(Usable(dialog, IDC_PANO_NIGHT_GAIN));
        EXPECT_TRUE(Usable(dialog, IDCANCEL));
        // Both messages go round the disabled controls, so the handlers have to refuse on their
        // own when there is no lens.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PANO_ILLUM_MIX, 0),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_PANO_ILLUM_MIX)->GetSafeHwnd()));
        Release(dialog, IDC_PANO_NIGHT_GAIN, 12);
    });
    Settle();
    EXPECT_TRUE(Bodies(".Camera", before).empty());
    // The mixed illumination is stored as M, so finding it in a record would mean the refused
    // click was written there.
    for (const auto& lens : dome->camera_cams)
        EXPECT_NE(lens.values.at(u"illumination"), u"M");
}

// The lists take their choices from the profile, while the values come from the lens's record.
// With the first gone, the second still has to be shown.
TEST_F(PanoramicPagesTest, WithoutAProfileTheLensValuesStillShow)
{
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    // The new profile is made from the model name alone, with no ranges or choices put into it. It
    // replaces the one in this copy and leaves the stored channel's as it is.
    dome->profile = std::make_shared<wq::CCameraProfileTag>(u"Arecont:8185");
    page->LoadFromChannel(dome.get());
    CDlgArecont360AdvancedImageSettings& dialog = page->AdvancedDialog();
    ASSERT_TRUE(page->PrepareAdvanced(3));
    RunModal(dialog, [&] {
        // Lens 4's own night gain, 10 x 4 + 30.
        EXPECT_EQ(Text(dialog, IDC_PANO_NIGHT_GAIN_TEXT), u"70");
        const LRESULT items = dialog.GetDlgItem(IDC_PANO_SHORT_EXPOSURE)->SendMessage(CB_GETCOUNT, 0, 0);
        EXPECT_EQ(items, 1) << "only the stored short exposure, shown as stored";
        EXPECT_EQ(Text(dialog, IDC_PANO_SHORT_EXPOSURE), u"5");
        // The rotation list stays empty: unlike the short exposure, no stored value is added to
        // it.
        EXPECT_EQ(dialog.GetDlgItem(IDC_PANO_ROTATION)->SendMessage(CB_GETCOUNT, 0, 0), 0);
    });
}

/** The motion page on its own window, as the camera settings dialog makes it. */
class PanoramicMotionTest : public PanoramicPagesTest {
protected:
    void SetUp() override
    {
        PanoramicPagesTest::SetUp();
        // The return in the base's SetUp does not end this one, so a failure there is looked at
        // again before the frame is used as a parent.
        if (HasFatalFailure())
            return;
        motion = std::make_unique<CPageArecont360Motion>(controller.get());
        ASSERT_TRUE(motion->Create(IDD_PANORAMIC_MOTION, &frame));
        motion->EnableControls(TRUE);
    }
    // The motion page's window goes first, because the base's TearDown destroys the frame it sits
    // on.
    void TearDown() override
    {
        if (motion && motion->GetSafeHwnd() != nullptr)
            motion->DestroyWindow();
        motion.reset();
        PanoramicPagesTest::TearDown();
    }
    // The cells are guarded by their own lock, which is held for the bounds check and the read
    // together. An index past the end reads as off, so a grid without cells cannot crash a test.
    bool CellOn(size_t index)
    {
        std::scoped_lock guard(motion->Cells().lock);
        return index < motion->Cells().cells.size() && motion->Cells().cells[index].detect;
    }
    // Turns a cell over in the shared list as a click on the preview would. The page is not told,
    // so CheckEdits has to follow before the change counts. The index has to be within the list.
    void Switch(size_t index)
    {
        std::scoped_lock guard(motion->Cells().lock);
        motion->Cells().cells[index].detect = !motion->Cells().cells[index].detect;
    }
    /** Saves and sends the motion section as the catalogue does. */
    std::vector<std::string> SaveAndSend(wq::CEleChannelArecont& channel)
    {
        // Cleared first, so that the bits afterwards are this save's own. If the page marks none,
        // the controller is not called, and the result is empty.
        channel.modified_sections = 0;
        motion->SaveToChannel(&channel);
        Settle();
        // Counted after the traffic has settled, so that a late request from an earlier step is
        // not taken for this save's.
        const size_t before = Received();
        if (channel.modified_sections != 0)
            controller->UpdateVantorLensetup(channel, channel.modified_sections);
        Settle();
        return Bodies(".Motion", before);
    }

    std::unique_ptr<CPageArecont360Motion> motion;
};

// Groups and cell blocks go by place from the left, while records and sent ids go by lens. The
// page has to translate between the two each time, and a mistake would show as the right value
// saved to the wrong lens.
TEST_F(PanoramicMotionTest, EachGroupAndItsCellsAreTheLensShownAtItsPlace)
{
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    motion->LoadFromChannel(dome.get());
    // An 81 camera shows lenses 1, 4, 2, 3 from the left: the second group is lens 4.
    EXPECT_EQ(motion->LabelPlaces(), (std::array<int, 4>{0, 2, 3, 1}));
    // The group at place 1 shows the record at index 3, whose threshold is 40.
    EXPECT_EQ(Position(*motion, kPanoramicMotionIds[1].sensitivity), 40);
    EXPECT_EQ(Text(*motion, kPanoramicMotionIds[1].frame), u"Lens 4 Setting");
    // The pair is the first cell and the number of cells in the one list shared by all places.
    // Place 2 comes after two blocks of 16, so it starts at 32.
    EXPECT_EQ(motion->CellsOf(2), (std::pair<size_t, size_t>{32, 16})) << "a 4 x 4 grid per lens";
    // Lens 2 stands at place 2 and its grid text has characters 4 to 7 set, so cells 36 to 39 are
    // on and the rest of the block is off.
    for (size_t c = 0; c < 16; ++c)
        EXPECT_EQ(CellOn(32 + c), c >= 4 && c < 8) << "lens 2 has its second row on; cell " << c;
    EXPECT_FALSE(motion->IsModified());
    EXPECT_TRUE(SaveAndSend(*dome).empty()) << "nothing changed: nothing marked, nothing sent";

    // The second group's sensitivity: lens 4 is marked, and the save sends lens 4 alone.
    Release(*motion, kPanoramicMotionIds[1].sensitivity, 77);
    // The highlight is counted by lens, not by place: moving the slider at place 1 marks index 3,
    // which is lens 4.
    EXPECT_EQ(motion->HighlightedLens(), 3);
    EXPECT_TRUE(motion->IsModified());
    std::vector<std::string> sent = SaveAndSend(*dome);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LensesIn(sent[0]), "4");
    ASSERT_TRUE(PumpUntil([&] { return Lens("1:0", "motion", "4", "threshold") == "77"; }));
    EXPECT_EQ(Lens("1:0", "motion", "2", "threshold"), "20");

    // A flipped 83 camera: lenses 3, 2, 1, 4 from the left; the first group is lens 3.
    std::unique_ptr<wq::CEleChannelArecont> mast = Edited(u"2:0");
    // The same page takes a camera with another sequence, so the groups have to be given their
    // lenses anew. Place 0 now shows lens 3, with its threshold of 30.
    motion->LoadFromChannel(mast.get());
    EXPECT_EQ(motion->LabelPlaces(), (std::array<int, 4>{2, 1, 0, 3}));
    EXPECT_EQ(Position(*motion, kPanoramicMotionIds[0].sensitivity), 30);
    EXPECT_EQ(Text(*motion, kPanoramicMotionIds[0].frame), u"Lens 3 Setting");
}

// A grid text is usable only if its length is that of the lens's grid. Otherwise the lens gets no
// cells and its text is left alone, because writing it back from an empty block would erase it.
TEST_F(PanoramicMotionTest, ALensWithAGridOfAnotherLengthKeepsItAndTheOthersKeepTheirCells)
{
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    // Four characters, where a 4 x 4 grid needs 16.
    dome->motion_cams[0].values[u"grid_data"] = u"1111"; // lens 1, shown first
    motion->LoadFromChannel(dome.get());
    EXPECT_EQ(motion->CellsOf(0).second, 0u) << "no cells for lens 1";
    // A lens without cells takes no room in the shared list, so the second group starts at 0 and
    // not at 16. Offsets therefore have to be asked for and not worked out from the place.
    EXPECT_EQ(motion->CellsOf(1), (std::pair<size_t, size_t>{0, 16}));
    // The first cell of lens 4 (shown second) switched on over the preview.
    Switch(0);
    // Switching the cell changed just the shared list. This call makes the page notice the
    // difference and take lens 4 as modified.
    motion->CheckEdits();
    EXPECT_TRUE(motion->IsModified());
    std::vector<std::string> sent = SaveAndSend(*dome);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LensesIn(sent[0]), "4") << "lens 1 was not changed";
    EXPECT_EQ(dome->motion_cams[0].values[u"grid_data"], u"1111") << "lens 1 keeps its own text";
    // Lens 4 had its last row on, and cell 0 of its block adds the first character. Lens 2 below
    // keeps the text it came with.
    EXPECT_EQ(dome->motion_cams[3].values[u"grid_data"], u"1000000000001111");
    EXPECT_EQ(dome->motion_cams[1].values[u"grid_data"], u"0000111100000000");
    ASSERT_TRUE(PumpUntil([&] { return Lens("1:0", "motion", "4", "grid_data") == "1000000000001111"; }));
    // The short text was put into the edited copy alone. Since lens 1 was left out of the request,
    // the recorder still has the full 16 characters.
    EXPECT_EQ(Lens("1:0", "motion", "1", "grid_data"), "1111000000000000") << "the recorder's lens 1 untouched";

    // A channel without its four motion records: nothing shown, nothing saved.
    std::unique_ptr<wq::CEleChannelArecont> partial = Edited(u"1:0");
    // One record short empties all groups, as on the image page, and a save then marks no section.
    partial->motion_cams.resize(3);
    motion->LoadFromChannel(partial.get());
    EXPECT_EQ(motion->CellsOf(1).second, 0u);
    EXPECT_FALSE(Usable(*motion, kPanoramicMotionIds[0].enable));
    EXPECT_TRUE(SaveAndSend(*partial).empty());
}

// The page class is shared between vendors, and the policy found by the page's name gives it its
// template, its labels and the meaning of its fields.
TEST_F(PanoramicPagesTest, TheConnectionPageWritesThePanoramicCamerasNetworkAndLogin)
{
    const ConnectionPolicy* policy = FindConnectionPolicy(u"CPageArecont360Network");
    ASSERT_NE(policy, nullptr);
    EXPECT_EQ(policy->templateId, 583u);
    CPageVendorConnection network(*policy, controller.get());
    ASSERT_TRUE(network.Create(policy->templateId, &frame));
    network.EnableControls(TRUE);
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    network.LoadFromChannel(dome.get());
    // This policy uses the RTSP port's control for the TFTP port, which is why the control's name
    // and the value differ.
    EXPECT_EQ(Text(network, res::IDC_CAMERA_RTSP_PORT), u"69") << "the TFTP port";
    EXPECT_EQ(Text(network, res::IDC_CONNECTION_PROTOCOL), u"TFTP");
    EXPECT_NE(Text(network, res::IDC_CAMERA_PASSWORD), u"camera-pass") << "the stored password is never shown";
    // Each refusal names the panoramic page's own label.
    for (const auto& [control, typed, named] :
         {std::tuple{res::IDC_CAMERA_HTTP_PORT, u"0", u"HTTP Port is illegal!"},
          std::tuple{res::IDC_CAMERA_RTSP_PORT, u"65536", u"TFTP Port is illegal!"},
          std::tuple{res::IDC_CAMERA_ACCOUNT, u"", u"Account is illegal!"}}) {
        // Loaded again in each round, so that the bad value of the round before does not cause the
        // refusal. The three values are the first port below and the first above 1 to 65535, and
        // an empty account.
        network.LoadFromChannel(dome.get());
        network.SetDlgItemText(control, typed);
        boxes.texts.clear();
        EXPECT_FALSE(network.Validate());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], named);
    }
    network.LoadFromChannel(dome.get());
    network.SetDlgItemText(res::IDC_CAMERA_RTSP_PORT, u"6969");
    network.SetDlgItemText(res::IDC_CAMERA_PASSWORD, u"Camera-Pass");
    ASSERT_TRUE(network.Validate());
    dome->modified_sections = 0;
    network.SaveToChannel(dome.get());
    // Exactly two section bits: no lens section and no stream is marked by a connection change.
    EXPECT_EQ(dome->modified_sections, 0x3u) << "the network and, for a password of another case, the login";
    controller->UpdateVantorLensetup(*dome, dome->modified_sections);
    Settle();
    ASSERT_TRUE(PumpUntil([&] { return cameras.Detail("1:0").find("tftp_port='6969'") != std::string::npos; }));
    EXPECT_NE(cameras.Detail("1:0").find("login_passwd='Camera-Pass'"), std::string::npos);
    // A request without the lens sections must not clear the lens records the recorder holds.
    EXPECT_EQ(Lens("1:0", "image", "2", "brightness"), "20") << "the lenses stay";
    // This page is local to the test, so its window is destroyed here, while its parent frame
    // still exists.
    network.DestroyWindow();
}

// The stream page differs from the others in that some choices act at once: a new sensor size or
// codec is asked about and sent when it is chosen, while a flip waits for the save.
class PanoramicVideoTest : public PanoramicPagesTest {
protected:
    void SetUp() override
    {
        PanoramicPagesTest::SetUp();
        if (HasFatalFailure())
            return;
        video = std::make_unique<CPageArecont360Video>(controller.get());
        ASSERT_TRUE(video->Create(IDD_PANORAMIC_VIDEO, &frame));
        video->EnableControls(TRUE);
    }
    void TearDown() override
    {
        if (video && video->GetSafeHwnd() != nullptr)
            video->DestroyWindow();
        video.reset();
        PanoramicPagesTest::TearDown();
    }
    // Selecting an entry by message does not notify the parent, so the change is announced by
    // hand. The search takes the whole text and starts at the top of the list. A text that is not
    // there clears the selection.
    void Choose(int list, const char16_t* text)
    {
        auto* box = static_cast<CComboBox*>(video->GetDlgItem(list));
        box->SetCurSel(box->FindStringExact(-1, text));
        video->SendMessage(WM_COMMAND, MAKEWPARAM(list, 1 /*CBN_SELCHANGE*/), reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    }
    // Reads one attribute from the recorder's own description of the camera, or gives an empty
    // text if the element or the attribute is absent. The blank before the name keeps "width" from
    // matching inside "sensor_width".
    std::string VideoValue(const char* id, const char* attribute)
    {
        const std::string detail = cameras.Detail(id);
        const size_t video = detail.find("<wq:video ");
        const size_t at = video == std::string::npos ? video : detail.find(std::string(" ") + attribute + "='", video);
        if (at == std::string::npos)
            return std::string();
        // Skips the blank, the equals sign and the quote around the name: for "flip" that is 4 + 3
        // = 7 characters.
        const size_t start = at + std::string(attribute).size() + 3;
        return detail.substr(start, detail.find('\'', start) - start);
    }

    std::unique_ptr<CPageArecont360Video> video;
};

// The flip belongs to the stream, but it also decides where each lens is shown. The save has to
// bring the lens sequence up to date together with the flip, or the other pages would label the
// lenses by the old one.
TEST_F(PanoramicVideoTest, AFlipSavedWritesTheStreamAndTurnsTheLensesRound)
{
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    video->LoadFromChannel(dome.get());
    EXPECT_EQ(Text(*video, IDC_PANO_SENSOR_SIZE), u"1600x1200");
    EXPECT_EQ(video->FrameLimit(), 22);
    EXPECT_EQ(Text(*video, IDC_PANO_CODEC), u"mjpeg");
    EXPECT_EQ(Text(*video, IDC_PANO_FPS_TEXT), u"15");
    EXPECT_FALSE(Usable(*video, IDC_PANO_GOV)) << "an M-JPEG stream has no GOV length";
    EXPECT_FALSE(Usable(*video, IDC_PANO_BITRATE));
    EXPECT_FALSE(video->IsModified());

    video->GetDlgItem(IDC_PANO_FLIP)->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(video->IsModified());
    dome->modified_sections = 0;
    video->SaveToChannel(dome.get());
    // The flip needs the stream's bit alone, although the lens sequence changes with it.
    EXPECT_EQ(dome->modified_sections, 0x8u) << "only the stream changed";
    EXPECT_EQ(dome->video.flip, u"Y");
    // By place from the left and counted from 0, this reads lens 3, 2, 4, 1.
    EXPECT_EQ(dome->lens_seq, (std::vector<int>{2, 1, 3, 0})) << "a flipped 81 camera's lenses";
    controller->UpdateVantorLensetup(*dome, dome->modified_sections);
    Settle();
    ASSERT_TRUE(PumpUntil([&] { return VideoValue("1:0", "flip") == "Y"; }));
    EXPECT_EQ(VideoValue("1:0", "sensor_width"), "1600");
}

// The size is put into the channel only after a Yes, and then it is sent without waiting for a
// save.
TEST_F(PanoramicVideoTest, ANewSensorSizeIsAskedAndSentAtOnce)
{
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    video->LoadFromChannel(dome.get());
    // The answer is set before the choice, because the question comes up while the choice is being
    // handled.
    boxes.answer = IDNO;
    Choose(IDC_PANO_SENSOR_SIZE, u"800x600");
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(Text(*video, IDC_PANO_SENSOR_SIZE), u"1600x1200") << "No: the size as loaded";
    EXPECT_EQ(dome->video.sensor_width, u"1600");

    Settle();
    const size_t before = Received();
    boxes.answer = IDYES;
    Choose(IDC_PANO_SENSOR_SIZE, u"800x600");
    // The stream's own width and height follow the sensor's, so all four values change together.
    EXPECT_EQ(dome->video.sensor_width, u"800");
    EXPECT_EQ(dome->video.width, u"800");
    EXPECT_EQ(dome->video.sensor_height, u"600");
    EXPECT_EQ(dome->video.height, u"600");
    EXPECT_EQ(video->FrameLimit(), 30) << "the second size's rate";
    Settle();
    // One request, although SaveToChannel was never called.
    EXPECT_EQ(Bodies(".Video", before).size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return VideoValue("1:0", "sensor_height") == "600"; }));
    EXPECT_EQ(Lens("1:0", "image", "3", "brightness"), "30") << "the lenses stay";
}

// The new size is shown and written into the channel before the recorder has answered, so a
// refusal has to undo it in both places. The three rounds are a plain refusal, a refusal during
// another edit, and a change that is accepted.
TEST_F(PanoramicVideoTest, ARefusedSensorSizeIsPutBackOnThePageAndInTheChannel)
{
    // From here the simulated camera answers a new sensor size with this code, until the same call
    // with an empty text lifts it.
    ASSERT_TRUE(cameras.RefuseSensorChanges("1:0", "-9002"));
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    video->LoadFromChannel(dome.get());
    // Compares the page, the edited copy and the recorder, because putting back only one of them
    // would leave the others with 800x600.
    const auto keptByTheCamera = [&] {
        EXPECT_EQ(Text(*video, IDC_PANO_SENSOR_SIZE), u"1600x1200");
        EXPECT_EQ(video->SensorText(), u"1600x1200");
        EXPECT_EQ(video->FrameLimit(), 22);
        EXPECT_EQ(Text(*video, IDC_PANO_FPS_TEXT), u"15") << "the stream values the size started from";
        EXPECT_EQ(dome->video.sensor_width, u"1600");
        EXPECT_EQ(dome->video.sensor_height, u"1200");
        EXPECT_EQ(dome->video.width, u"1600");
        EXPECT_EQ(VideoValue("1:0", "sensor_width"), "1600");
    };
    // A find result of 0 means the box begins with this text. The code that follows in the
    // brackets is left open.
    const auto toldWhy = [&](size_t box) {
        ASSERT_GT(boxes.texts.size(), box);
        EXPECT_EQ(boxes.texts[box].Find(u"The recorder refused the video settings ("), 0) << boxes.texts[box].ToUtf8();
    };
    boxes.answer = IDYES;
    Choose(IDC_PANO_SENSOR_SIZE, u"800x600");
    // Despite its name, this covers the wait for a sensor size too. It stays set until the
    // recorder's answer has been dealt with.
    EXPECT_TRUE(video->AwaitsCodecAnswer());
    // The first box is the question and the second the refusal, so the refusal has index 1.
    ASSERT_TRUE(PumpUntil([&] { return !video->AwaitsCodecAnswer() && boxes.texts.size() == 2; }));
    toldWhy(1);
    keptByTheCamera();
    EXPECT_FALSE(video->IsModified());

    // Refused while the operator edits the name: the stream is the camera's again, the name stays.
    recorder->broker().setFault(
        wq::sim::FaultSwitch{wq::sim::BrokerFault::HoldReply, "Update.Vantor.Camera-Arecont.Video", false});
    Choose(IDC_PANO_SENSOR_SIZE, u"800x600");
    // The reply is held back, which gives the test time to look at and edit the page between the
    // request and its answer.
    ASSERT_TRUE(PumpUntil([&] { return recorder->broker().heldCount() >= 1; }));
    EXPECT_EQ(Text(*video, IDC_PANO_SENSOR_SIZE), u"800x600");
    video->SetDlgItemText(IDC_RECORD_CHANNEL_NAME, u"Dome East");
    // The name was set by the test and not typed, so the page is marked as edited explicitly.
    video->MarkModified();
    // The hold is lifted before the waiting reply is let go, so that replies after it pass freely.
    recorder->broker().setFault(wq::sim::FaultSwitch{});
    recorder->broker().releaseHeld();
    // Two boxes for each refused round make four by now.
    ASSERT_TRUE(PumpUntil([&] { return !video->AwaitsCodecAnswer() && boxes.texts.size() == 4; }));
    toldWhy(3);
    keptByTheCamera();
    // Putting the stream back restores its own values only. The edit of the name and the mark that
    // there is something to save both survive.
    EXPECT_TRUE(video->IsModified());
    EXPECT_EQ(Text(*video, IDC_RECORD_CHANNEL_NAME), u"Dome East");

    // Taken again: the new size reaches the camera and stays on the page.
    ASSERT_TRUE(cameras.RefuseSensorChanges("1:0", ""));
    Choose(IDC_PANO_SENSOR_SIZE, u"800x600");
    ASSERT_TRUE(PumpUntil([&] { return !video->AwaitsCodecAnswer() && VideoValue("1:0", "sensor_width") == "800"; }));
    Settle();
    // Four boxes from the refused rounds and one question. A sixth would be a refusal.
    EXPECT_EQ(boxes.texts.size(), 5u) << "the question alone";
    EXPECT_EQ(Text(*video, IDC_PANO_SENSOR_SIZE), u"800x600");
    EXPECT_EQ(dome->video.sensor_width, u"800");
}

// Choosing a codec sends the page's other values along with it, so these are checked before
// anything is asked or changed.
TEST_F(PanoramicVideoTest, ACodecChangeGoesOnlyWithValuesThePageCanSend)
{
    std::unique_ptr<wq::CEleChannelArecont> dome = Edited(u"1:0");
    video->LoadFromChannel(dome.get());
    boxes.answer = IDYES;
    // A name the recorder would refuse: the codec stays, the page says why, nothing is sent.
    video->SetDlgItemText(IDC_RECORD_CHANNEL_NAME, u"Dome|East");
    Settle();
    size_t before = Received();
    Choose(IDC_PANO_CODEC, u"h264");
    // The answer is set to Yes, so a question would have let the change through. The single box is
    // the refusal, which shows that the check comes first.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"is illegal"), -1) << boxes.texts[0].ToUtf8();
    // The list had already moved to h264 when the check failed, so it has to be put back as well
    // as the channel left alone.
    EXPECT_EQ(Text(*video, IDC_PANO_CODEC), u"mjpeg");
    EXPECT_EQ(dome->video.video_codecs, u"mjpeg");
    Settle();
    EXPECT_TRUE(Bodies(".Video", before).empty());

    // A legal name: asked, the page's values sent, then the codec.
    video->SetDlgItemText(IDC_RECORD_CHANNEL_NAME, u"Dome East");
    boxes.texts.clear();
    before = Received();
    Choose(IDC_PANO_CODEC, u"h264");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"h264"), -1) << boxes.texts[0].ToUtf8();
    // The codec offered by the camera and the one recorded change together.
    EXPECT_EQ(dome->video.video_codecs, u"h264");
    EXPECT_EQ(dome->video.record_codec, u"h264");
    EXPECT_TRUE(Usable(*video, IDC_PANO_GOV)) << "the H.264 stream's GOV length";
    EXPECT_EQ(Text(*video, IDC_PANO_BITRATE), u"Unlimited") << "a bit rate of 0";
    Settle();
    // The page's values and the codec may take more than one request, so the number is left open.
    EXPECT_FALSE(Bodies(".Video", before).empty());
    ASSERT_TRUE(PumpUntil([&] { return VideoValue("1:0", "video_codecs") == "h264"; }));
    // The new name is now in the stored channel, which proves that the page's other values went
    // with the codec, without a save.
    ASSERT_TRUE(PumpUntil([&] { return Stored(u"1:0")->GetName() == u"Dome East"; }));

    // Unlimited is saved as 0.
    dome->video.h264_setting.bitrate = u"512";
    dome->modified_sections = 0;
    // Loaded again so that the page starts from 512, which makes Unlimited a real change and not
    // the value it already had.
    video->LoadFromChannel(dome.get());
    ASSERT_EQ(Text(*video, IDC_PANO_BITRATE), u"512");
    Choose(IDC_PANO_BITRATE, u"Unlimited");
    video->SaveToChannel(dome.get());
    // The list's word is never stored: the channel holds 0, the same value that is shown as
    // Unlimited when loading.
    EXPECT_EQ(dome->video.h264_setting.bitrate, u"0");
}

} // namespace
} // namespace pelion::settings::test
