// The missing- and foreign-object search conditions and their setup dialog, on a controller
// logged on to the recorder simulator (its cameras "Door" 1:0 and "Yard" 2:0), with the viewers'
// pipelines replaced by the fake tile controller; finds reach the snapshot thumbnails.

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "Pelion/event/dialogs/Resource.h"
#include "Pelion/event/objsearch/CDlgSearchCondition.h"
#include "Pelion/event/objsearch/CMissingObjSearch.h"
#include "Pelion/event/snapshot/CSnapshotItem.h"
#include "Pelion/event/snapshot/CSnapshotItemContainer.h"
#include "Pelion/event/snapshot/CSnapshotWnd.h"
#include "Pelion/event/snapshot/SnapshotLayout.h"
#include "Pelion/event/helpers/TimeHelpers.h"
#include "Pelion/event/tests/EventFixture.h"
#include "Pelion/pattern/player/CSmartSearchPlayer.h"
#include "Pelion/shell/tabs/CMyTabControl.h"
#include "Pelion/shell/tests/SimCameras.h"
#include "Pelion/viewer/window/CViewerWndSmartSearch.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CObjectSearchResult.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/codec/VideoData.h"

#include <cstring>
#include <thread>

using namespace pelion::event::res;
using pelion::event::test::EventFixture;
using pelion::event::test::PumpUntil;

namespace {

std::shared_ptr<UMC::VideoData> Picture(int width, int height, UMC::ColorFormat format = UMC::RGB24)
{
    auto picture = std::make_shared<UMC::VideoData>();
    EXPECT_EQ(picture->Init(width, height, format, 8), UMC::UMC_OK);
    EXPECT_EQ(picture->Alloc(), UMC::UMC_OK);
    for (int p = 0; p < picture->GetNumPlanes(); ++p)
        std::memset(picture->GetPlanePointer(p), 0x40 + p, picture->GetPlanePitch(p) * size_t(picture->GetPlaneHeight(p)));
    return picture;
}

uint32_t Le(const uint8_t* at) { return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24; }

/** Takes the kernel's object-search results into a snapshot window, as the alarm list does. */
class ResultWindow : public CWnd {
public:
    CSnapshotWnd thumbnails;
    std::vector<std::unique_ptr<wq::CObjectSearchResult>> results;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == wq::wm_BK_MSG_OBJECT_SEARCH_RESULT)
            if (const auto* result = wq::NoticeObject<wq::CObjectSearchResult>(lParam)) {
                results.push_back(result->Clone());
                thumbnails.AddResult(intptr_t(results.size()), result);
            }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ObjectSearchTest : public EventFixture {
protected:
    void SetUp() override
    {
        EventFixture::SetUp();
        CViewerWnd::SetOperatorFactory([this] {
            auto fake = std::make_shared<wq::test::FakeViewerOperator>();
            fakes.push_back(fake);
            return fake;
        });
        pelion::shell::test::ListSimCameras(*recorder);
        unit = &LogOn();
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 700), nullptr, 0));
        for (size_t i = 0; i < buttons.size(); ++i)
            ASSERT_TRUE(buttons[i].Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &host, UINT(100 + i)));
    }
    void TearDown() override
    {
        dialog.reset();
        host.DestroyWindow();
        CViewerWnd::SetOperatorFactory({});
        fakes.clear();
        EventFixture::TearDown();
    }
    void Open(int mode)
    {
        dialog = std::make_unique<CMissingObjSearch>(mode, &host, controller.get());
        ASSERT_TRUE(dialog->Create(&host));
        dialog->SetSearchButton(&buttons[0]);
        dialog->SetNextButton(&buttons[1]);
        dialog->SetStopButton(&buttons[2]);
        dialog->SetResetButton(&buttons[3]);
        dialog->SetBusyNotice(busy);
        dialog->ShowWindow(SW_SHOW);
        dialog->UpdateSearchButton();
    }
    std::shared_ptr<wq::test::FakeViewerOperator> Fake() const { return fakes.front(); }
    bool Enabled(size_t button) { return buttons[button].IsWindowEnabled() != FALSE; }
    CComboBox& Cameras() { return *static_cast<CComboBox*>(dialog->GetDlgItem(IDC_OBJECT_CAMERA)); }
    std::vector<CString> CameraNames()
    {
        std::vector<CString> names;
        for (int i = 0; i < Cameras().GetCount(); ++i) {
            CString name;
            Cameras().GetLBText(i, name);
            names.push_back(name);
        }
        return names;
    }
    static std::array<float, 4> RectOf(const ViewerRoi* roi)
    {
        return roi ? std::array<float, 4>{roi->left, roi->top, roi->right, roi->bottom} : std::array<float, 4>{};
    }
    void SelectCamera(int index)
    {
        Cameras().SetCurSel(index);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OBJECT_CAMERA, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(Cameras().GetSafeHwnd()));
    }

    std::vector<std::shared_ptr<wq::test::FakeViewerOperator>> fakes;
    wq::CVantorUnit* unit = nullptr;
    CWnd host;
    std::array<CButton, 4> buttons; //< Search, Next, Stop, Reset
    std::shared_ptr<CConfirmChecker> busy = std::make_shared<CConfirmChecker>();
    std::unique_ptr<CMissingObjSearch> dialog;
};

TEST_F(ObjectSearchTest, AMissingObjectSearchOpensTheCameraAsksOnceAndStops)
{
    // A camera hidden in the tree is not offered; the sub-stream under Yard never is.
    Open(CMissingObjSearch::kMissingObject);
    EXPECT_EQ(CameraNames(), (std::vector<CString>{u"Door", u"Yard"}));
    EXPECT_TRUE(dialog->IsViewerOpen());
    EXPECT_TRUE(Fake()->called("openStream"));
    const ViewerRoi* area = dialog->Region(CViewerWndSmartSearch::kObjectArea);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(RectOf(area), (std::array<float, 4>{0.4f, 0.4f, 0.6f, 0.6f}));
    EXPECT_FALSE(area->adjustable); // placed in the setup dialog only
    EXPECT_TRUE(Enabled(0));
    EXPECT_FALSE(Enabled(1));
    EXPECT_FALSE(Enabled(2));

    // Search without setup: asked once; No leaves the dialog idle, the next Search just starts.
    boxes.answer = IDNO;
    dialog->StartSearch();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"not confirmed"), -1);
    EXPECT_FALSE(dialog->IsSearching());
    dialog->StartSearch();
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(dialog->IsSearching());
    EXPECT_TRUE(busy->active);
    EXPECT_TRUE(Fake()->called("seek(1,8,")); //< the range at the search speed
    EXPECT_TRUE(Enabled(2));
    EXPECT_FALSE(Enabled(0));
    EXPECT_FALSE(Enabled(3));

    // Stop: idle, and Next goes on from where the viewer stands.
    dialog->StopSearch();
    EXPECT_FALSE(dialog->IsSearching());
    EXPECT_FALSE(busy->active);
    EXPECT_TRUE(Enabled(1));
    EXPECT_FALSE(Enabled(2));
    dialog->ContinueSearch();
    EXPECT_TRUE(dialog->IsSearching());
    EXPECT_TRUE(Fake()->called("startMissingObjectDetection"));

    // Another camera during a search stops it and starts again from the default region.
    dialog->Region(CViewerWndSmartSearch::kObjectArea)->left = 0.1f;
    SelectCamera(1);
    EXPECT_FALSE(dialog->IsSearching());
    EXPECT_EQ(RectOf(dialog->Region(CViewerWndSmartSearch::kObjectArea)), (std::array<float, 4>{0.4f, 0.4f, 0.6f, 0.6f}));

    // Hidden in the tree: gone at the next refresh.
    wq::CEleWrapper* node = wq::TarselBackground::ChannelNode(*unit);
    ASSERT_NE(node, nullptr);
    node->GetChildWrapper(1)->SetVisible(false);
    dialog->RefreshRecorders();
    EXPECT_EQ(CameraNames(), std::vector<CString>{u"Door"});
}

TEST_F(ObjectSearchTest, SetupHandsOverTheCameraAndTakesBackValuesAndRegionsOnlyOnOk)
{
    Open(CMissingObjSearch::kForeignObject);
    for (const char16_t* key : {CViewerWndSmartSearch::kDetectionArea, CViewerWndSmartSearch::kMinObject,
                                CViewerWndSmartSearch::kMaxObject})
        ASSERT_NE(dialog->Region(key), nullptr);
    EXPECT_TRUE(Enabled(0));

    INT_PTR answer = IDCANCEL;
    CString address, channel;
    dialog->SetSetupRunner([&](CDlgSearchCondition& setup) {
        EXPECT_EQ(setup.Mode(), CDlgSearchCondition::kForeignObject);
        EXPECT_EQ(setup.m_sensitivity, u"28");
        EXPECT_EQ(setup.m_hits, u"3");
        EXPECT_EQ(setup.m_minInterval, u"1");
        EXPECT_EQ(setup.m_detectionArea.rect, (CDlgSearchCondition::Rect{0.1f, 0.1f, 0.45f, 0.9f}));
        setup.m_sensitivity = u"12";
        setup.m_hits = u"5";
        setup.m_minInterval = u"200";
        setup.m_start.wHour = 1;
        setup.m_detectionArea.rect = {0.2f, 0.2f, 0.5f, 0.8f};
        return answer;
    });
    dialog->OpenSetup();
    EXPECT_EQ(dialog->Sensitivity(), 28); //< Cancel takes nothing
    EXPECT_EQ(RectOf(dialog->Region(CViewerWndSmartSearch::kDetectionArea)),
              (std::array<float, 4>{0.1f, 0.1f, 0.45f, 0.9f}));

    answer = IDOK;
    Fake()->clearCalls();
    dialog->OpenSetup();
    EXPECT_EQ(dialog->Sensitivity(), 12);
    CString text;
    dialog->GetDlgItemText(IDC_OBJECT_HITS, text);
    EXPECT_EQ(text, u"5");
    dialog->GetDlgItemText(IDC_OBJECT_SENSITIVITY, text);
    EXPECT_EQ(text, u"12");
    EXPECT_EQ(RectOf(dialog->Region(CViewerWndSmartSearch::kDetectionArea)),
              (std::array<float, 4>{0.2f, 0.2f, 0.5f, 0.8f}));
    EXPECT_EQ(RectOf(dialog->Region(CViewerWndSmartSearch::kMinObject)), (std::array<float, 4>{0.5f, 0.1f, 0.6f, 0.2f}));
    EXPECT_TRUE(Fake()->called("seek(1,1,")); //< the first picture of the range, paused there
    EXPECT_TRUE(dialog->Viewer()->IsPauseAfterSeek());

    // After a setup no question: the search starts with the values taken.
    dialog->StartSearch();
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(dialog->IsSearching());
}

TEST_F(ObjectSearchTest, FindsFromThePipelineBecomeThumbnailsOnceEachAndTheEndDisablesNext)
{
    ResultWindow receiver;
    ASSERT_TRUE(receiver.CreateEx(0, nullptr, u"alarm list", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 400), nullptr, 0));
    ASSERT_TRUE(receiver.thumbnails.Create(&receiver, CRect(0, 0, 400, 400)));
    controller->RegMessage(receiver.GetSafeHwnd(), wq::wm_BK_MSG_OBJECT_SEARCH_RESULT);

    Open(CMissingObjSearch::kMissingObject);
    boxes.answer = IDYES;
    dialog->StartSearch();
    ASSERT_TRUE(dialog->IsSearching());
    // Two finds before the window has run: each is reported, in order.
    std::thread pipeline([&] {
        dialog->OnMissingObject(1700000000.5, Picture(352, 288));
        dialog->OnMissingObject(1700000060.0, nullptr);
        dialog->OnSearchState(true);
    });
    pipeline.join();
    ASSERT_TRUE(PumpUntil([&] { return receiver.results.size() == 2 && !dialog->IsSearching(); }));
    PumpUntil([] { return false; }, 100);
    ASSERT_EQ(receiver.results.size(), 2u);
    const wq::CObjectSearchResult& first = *receiver.results[0];
    EXPECT_EQ(pelion::event::BeginSecondsOf(first), 1700000000.5);
    EXPECT_EQ(pelion::event::EndSecondsOf(first), 1700000000.5);
    EXPECT_EQ(first.text1, u"Door");
    EXPECT_EQ(first.text2, u"1:0");
    EXPECT_EQ(first.text4, u"127.0.0.1");
    ASSERT_EQ(first.data_size, 304182);
    EXPECT_EQ(Le(first.data.get() + 22), uint32_t(-288));
    EXPECT_EQ(receiver.results[1]->data_size, 0);
    EXPECT_EQ(pelion::event::BeginSecondsOf(*receiver.results[1]), 1700000060.0);

    const auto& items = receiver.thumbnails.Container().Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->HasPicture());
    EXPECT_FALSE(items[1]->HasPicture());
    EXPECT_EQ(items[0]->GetTimeText(), pelion::event::SnapshotTimeText(1700000000.5));

    // The range's end: idle with Search back and Next off; a stop instead leaves Next on.
    EXPECT_TRUE(Enabled(0));
    EXPECT_FALSE(Enabled(1));
    dialog->ContinueSearch();
    std::thread([&] { dialog->OnSearchState(false); }).join();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->IsSearching(); }));
    EXPECT_TRUE(Enabled(1));

    dialog.reset();
    controller->RemoveReg(receiver.GetSafeHwnd(), wq::wm_BK_MSG_OBJECT_SEARCH_RESULT);
    receiver.thumbnails.DestroyWindow();
    receiver.DestroyWindow();
}

TEST(DetectionBitmap, HeadersSizesAndRowPadding)
{
    struct Case {
        int width, height;
        UMC::ColorFormat format;
        size_t bytes;
    };
    for (const Case& c : {Case{352, 288, UMC::RGB24, 54 + 352 * 288 * 3}, Case{3, 2, UMC::RGB24, 54 + 12 * 2},
                          Case{16, 16, UMC::YV12, 0}}) {
        const std::vector<uint8_t> bmp = pelion::event::DetectionBitmap(*Picture(c.width, c.height, c.format));
        ASSERT_EQ(bmp.size(), c.bytes) << c.width;
        if (bmp.empty())
            continue;
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(Le(&bmp[2]), bmp.size());
        EXPECT_EQ(Le(&bmp[10]), 54u);
        EXPECT_EQ(Le(&bmp[14]), 40u);
        EXPECT_EQ(Le(&bmp[18]), uint32_t(c.width));
        EXPECT_EQ(Le(&bmp[22]), uint32_t(-c.height));
        EXPECT_EQ(bmp[28], 24);
        EXPECT_EQ(Le(&bmp[34]), bmp.size() - 54);
    }
    // The padding of a 3-pixel row stays zero; the pixels are copied as they are.
    const std::vector<uint8_t> small = pelion::event::DetectionBitmap(*Picture(3, 2));
    EXPECT_EQ(small[54], 0x40);
    EXPECT_EQ(small[54 + 9], 0);
    EXPECT_EQ(small[54 + 12], 0x40);
}

// ---- the setup dialog ----------------------------------------------------------------------

class SearchConditionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CViewerWnd::SetOperatorFactory([this] { return wq::test::FakeViewerOperator::settled(fake); });
    }
    void TearDown() override { CViewerWnd::SetOperatorFactory({}); }
    static SYSTEMTIME At(int hour)
    {
        SYSTEMTIME t{};
        t.wYear = 2026;
        t.wMonth = 12;
        t.wDay = 1;
        t.wHour = WORD(hour);
        return t;
    }
    void Fill(CDlgSearchCondition& setup)
    {
        setup.SetChannel(u"127.0.0.1", 4000, u"1:0");
        setup.m_start = At(8);
        setup.m_end = At(9);
        setup.m_minInterval = u"1";
        setup.m_hits = u"3";
    }

    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    pelion::test::RecordingBoxes boxes;
};

TEST_F(SearchConditionTest, OkIsRefusedUntilTheValuesHoldAndThenStoresTheRegions)
{
    struct Case {
        const char16_t* sensitivity;
        int endHour;
        const char16_t* hits;
        const char16_t* message; //< null: accepted
    };
    const Case cases[] = {
        {u"0", 9, u"3", u"is invalid"},
        {u"33", 9, u"3", u"is invalid"},
        {u"1a", 9, u"3", u"is invalid"},
        {u"28", 8, u"3", u"end time should be later"},
        {u"28", 9, u"", u"should not be empty"},
        {u"32", 9, u"3", nullptr},
    };
    for (const Case& c : cases) {
        // Each dialog's viewer gets a controller of its own, as in the program: the previous
        // one's worker may still be announcing its window's last state.
        fake = std::make_shared<wq::test::FakeViewerOperator>();
        CDlgSearchCondition setup(CDlgSearchCondition::kMissingObject, 28);
        Fill(setup);
        boxes.texts.clear();
        bool openedBeforeOk = false;
        const INT_PTR result = pelion::test::RunModal(setup, [&] {
            openedBeforeOk = fake->called("openStream");
            setup.SetDlgItemText(IDC_CONDITION_SENSITIVITY, c.sensitivity);
            SYSTEMTIME end = At(c.endHour);
            static_cast<CDateTimeCtrl*>(setup.GetDlgItem(IDC_CONDITION_END))->SetTime(&end);
            setup.SetDlgItemText(IDC_CONDITION_HITS, c.hits);
            if (ViewerRoi* area = setup.Player().Viewer()->RoiAt(0))
                area->left = 0.3f; //< moved with the mouse
            setup.SendMessage(WM_COMMAND, IDOK, 0);
        });
        EXPECT_TRUE(openedBeforeOk);
        if (c.message == nullptr) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.texts.empty());
            EXPECT_EQ(setup.m_objectArea.rect, (CDlgSearchCondition::Rect{0.3f, 0.4f, 0.6f, 0.6f}));
            EXPECT_EQ(setup.m_sensitivity, u"32");
        } else {
            const std::string expected = CString(c.message).ToUtf8();
            EXPECT_EQ(result, IDCANCEL) << expected;
            ASSERT_EQ(boxes.texts.size(), 1u) << expected;
            EXPECT_NE(boxes.texts[0].Find(c.message), -1) << boxes.texts[0].ToUtf8();
        }
    }
}

TEST_F(SearchConditionTest, StoredRegionsReopenAndTheStartFollowsThePicture)
{
    CDlgSearchCondition setup(CDlgSearchCondition::kForeignObject, -1);
    Fill(setup);
    setup.m_detectionArea.rect = {0.2f, 0.2f, 0.3f, 0.3f};
    setup.m_minObject.rect = {0.5f, 0.5f, 0.55f, 0.55f};
    setup.m_maxObject.rect = {0.6f, 0.6f, 0.9f, 0.9f};
    SYSTEMTIME shown{};
    CString sensitivity, caption;
    std::vector<std::array<float, 4>> regions;
    pelion::test::RunModal(setup, [&] {
        setup.GetDlgItemText(IDC_CONDITION_SENSITIVITY, sensitivity);
        setup.GetWindowText(caption);
        for (const ViewerRoi& roi : setup.Player().Viewer()->GetRois())
            regions.push_back({roi.left, roi.top, roi.right, roi.bottom});
        // Moving the start picker seeks; the picture's time then comes back into the picker.
        fake->clearCalls();
        SYSTEMTIME start = At(10);
        static_cast<CDateTimeCtrl*>(setup.GetDlgItem(IDC_CONDITION_START))->SetTime(&start);
        EXPECT_TRUE(fake->called("seek(")) << "the player seeks to the start";
        fake->clearCalls();
        fake->emitTimestamp(1700000000.0);
        fake->waitIdle();
        PumpUntil([&] { return fake->called("pause"); }, 5000);
        static_cast<CDateTimeCtrl*>(setup.GetDlgItem(IDC_CONDITION_START))->GetTime(&shown);
    });
    EXPECT_EQ(sensitivity, u"28"); //< -1: the default
    EXPECT_EQ(caption, wq::CMultiLanguage2::Trans(u"@#Foreign Object Search Settings@@1-78-090816"));
    EXPECT_EQ(regions, (std::vector<std::array<float, 4>>{
                           {0.2f, 0.2f, 0.3f, 0.3f}, {0.5f, 0.5f, 0.55f, 0.55f}, {0.6f, 0.6f, 0.9f, 0.9f}}));
    EXPECT_TRUE(fake->called("pause"));
    const SYSTEMTIME expected = pelion::SecondsToLocalSystemTime(1700000000.0);
    EXPECT_EQ(shown.wYear, expected.wYear);
    EXPECT_EQ(shown.wHour, expected.wHour);
    EXPECT_EQ(shown.wMinute, expected.wMinute);
}

} // namespace
