// The camera page frame on a test page over the simulated recorder's cameras: what a load leaves,
// what a save writes and marks, what validation refuses, the state line, the link, the immediate
// send of a slider and the recording block.

#include "Nimbra/controls/CHyperLink.h"
#include "Pelion/settings/camera/CCameraPage.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/RecordingBlock.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/tests/camera/CameraFixture.h"
#include "TarselKernel/channels/CEleChannelVendor.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/Controls2.h"
#include "platform/mfc/QtBridge.h"

#include "sdrv/renderer/MotionOverlays.h"

#include <QApplication>
#include <QTest>

#include <future>

namespace pelion::settings::test {
namespace {

using namespace wq::mfc;
using namespace pelion::settings::res;

// Puts a small page with its own template on the shared camera frame and checks the frame through
// it. FramePage declares its fields as rows of control, key, rule and group bit, and hands
// loading, saving and validation of the recording controls to a RecordingBlock. CameraFrameTest
// shows that page in a popup window and gives each test edited copies of two channels. A test
// loads a copy, types, sends messages or presses keys, then reads the page, the copy's values and
// its modified_sections. OverlayViewer replaces the preview and logs the calls it gets, so that
// their order can be compared.
constexpr unsigned kFramePage = 39001;
// The hidden and the disabled field get their own ids, because the validation test puts bad values
// behind both and expects no refusal.
constexpr int kHiddenId = 1700;
constexpr int kHiddenIdLabel = 1701;
constexpr int kDisabledPort = 1702;
constexpr int kBrightness = 1800;
constexpr int kBrightnessText = 1801;

HINSTANCE FrameTestModule()
{
    static const HINSTANCE module = RegisterResourceModule(
        u"CameraFrameTest",
        {DialogEx(kFramePage, u"", WS_CHILD, 800, 600, {
             LText(u"Live Viewer", IDC_CAMERA_LIVE_LABEL, 6, 6, 100, 10),
             Control(u"", IDC_CAMERA_PREVIEW, u"STATIC", 0x4, 6, 18, 320, 240),
             RText(u"255.255.255.255", IDC_CAMERA_LINK, 196, 6, 130, 10),
             LText(u"Channel State:", IDC_CAMERA_STATE_LABEL, 6, 266, 70, 10),
             LText(u"ONLINE", IDC_CAMERA_STATE, 80, 266, 240, 10),
             LText(u"HTTP port number:", IDC_CAMERA_HTTP_PORT_LABEL, 340, 20, 110, 10),
             EditText(IDC_CAMERA_HTTP_PORT, 455, 18, 100, 13),
             LText(u"Account:", IDC_CAMERA_ACCOUNT_LABEL, 340, 38, 110, 10),
             EditText(IDC_CAMERA_ACCOUNT, 455, 36, 100, 13),
             LText(u"Password:", IDC_CAMERA_PASSWORD_LABEL, 340, 56, 110, 10),
             EditText(IDC_CAMERA_PASSWORD, 455, 54, 100, 13, 0x20 | ES_AUTOHSCROLL | WS_TABSTOP),
             LText(u"IP Address:", IDC_CAMERA_ADDRESS_LABEL, 340, 74, 110, 10),
             Control(u"", IDC_CAMERA_ADDRESS, u"SysIPAddress32", WS_TABSTOP, 455, 72, 100, 13),
             Hidden(LText(u"Camera ID:", kHiddenIdLabel, 340, 92, 110, 10)),
             Hidden(EditText(kHiddenId, 455, 90, 100, 13)),
             EditText(kDisabledPort, 455, 108, 100, 13),
             Control(u"", kBrightness, u"msctls_trackbar32", WS_TABSTOP, 340, 126, 150, 14),
             LText(u"", kBrightnessText, 495, 128, 30, 10),
             LText(u"Channel ID:", IDC_STATIC, 340, 150, 110, 10),
             EditText(IDC_RECORD_CHANNEL_ID, 455, 148, 100, 13, ES_READONLY | ES_AUTOHSCROLL),
             LText(u"Channel Name:", IDC_RECORD_CHANNEL_NAME_LABEL, 340, 168, 110, 10),
             EditText(IDC_RECORD_CHANNEL_NAME, 455, 166, 100, 13),
             ComboBox(IDC_RECORD_SCHEDULE, 455, 184, 100, 80),
             PushButton(u"Edit...", IDC_RECORD_EDIT_SCHEDULE, 560, 184, 40, 14),
             PushButton(u"New...", IDC_RECORD_NEW_SCHEDULE, 605, 184, 40, 14),
             ComboBox(IDC_RECORD_PRE, 455, 202, 100, 80),
             ComboBox(IDC_RECORD_POST, 455, 220, 100, 80),
             Hidden(CheckBox(u"Enable Channel", IDC_RECORD_ENABLE_CHANNEL, 340, 238, 100, 10)),
         })});
    return module;
}

/** A page with every part of the frame: connection rows, a hidden and a disabled field, an image
 *  slider that sends at once, and the recording block. */
class FramePage : public CCameraPage {
public:
    // The mask 0xF picks the section bits this page answers for: a channel marked 0x8 loads as
    // modified, one marked 0x10 or 0x220 does not. The block keeps a reference to the page, so it
    // is a member and lives no longer than the page.
    explicit FramePage(wq::TarselBackground* controller)
        : CCameraPage(kFramePage, 0xF, controller,
                      CameraPageLayout{.placeholder = IDC_CAMERA_PREVIEW, .link = IDC_CAMERA_LINK, .status = IDC_CAMERA_STATE}),
          block(*this, u"@#%s secs@@1-11-090219")
    {
        // The part of a key before the slash names the settings map, and group is the bit a change
        // adds to modified_sections: 0x1 for common, 0x2 for network, 0x4 for image. A row marked
        // exact also counts a change of letter case, a secret row shows a mark in place of the
        // stored value, and an immediate row is sent without waiting for a save. The port stands
        // before the account, and with both bad it is the port that is reported.
        UseFields({
            {.control = IDC_CAMERA_HTTP_PORT, .label = IDC_CAMERA_HTTP_PORT_LABEL, .key = u"network/http_port",
             .group = 0x2, .rule = FieldRule::Digits, .minimum = 1, .maximum = 65535},
            {.control = IDC_CAMERA_ACCOUNT, .label = IDC_CAMERA_ACCOUNT_LABEL, .key = u"common/login_id", .group = 0x1,
             .rule = FieldRule::Id, .exact = true},
            {.control = IDC_CAMERA_PASSWORD, .label = IDC_CAMERA_PASSWORD_LABEL, .key = u"common/login_passwd",
             .group = 0x1, .rule = FieldRule::Id, .exact = true, .secret = true},
            {.control = IDC_CAMERA_ADDRESS, .label = IDC_CAMERA_ADDRESS_LABEL, .key = u"network/ip_addr", .group = 0x2,
             .rule = FieldRule::Address},
            {.control = kHiddenId, .label = kHiddenIdLabel, .key = u"network/cam_id", .group = 0x2,
             .rule = FieldRule::Digits},
            {.control = kDisabledPort, .key = u"network/rtsp_port", .group = 0x2, .rule = FieldRule::Digits},
            {.control = kBrightness, .key = u"image/brightness", .kind = FieldKind::Slider, .group = 0x4,
             .second = kBrightnessText, .immediate = true},
        });
    }
    // Points the page at the module registered above, where the template kFramePage is found.
    HINSTANCE TemplateModule() const override { return FrameTestModule(); }
    // The base runs first, so the block attaches to controls that the dialog has already set up.
    BOOL OnInitDialog() override
    {
        CCameraPage::OnInitDialog();
        block.Attach();
        return TRUE;
    }
    // The port is disabled last, so that it stays disabled whatever the base and the block have
    // just enabled; the validation test relies on that.
    void EnableControls(BOOL editable) override
    {
        CCameraPage::EnableControls(editable);
        block.Enable(editable != FALSE);
        GetDlgItem(kDisabledPort)->EnableWindow(FALSE);
    }
    // Works on the channel loaded last, and passes on whether the page is editable, so that a
    // refresh does not enable the schedule controls on a disabled page.
    void RefreshSchedule() override { block.Refresh(Channel(), IsEditable() != FALSE); }
    // The block sees each command first, but its handling does not end there: the frame gets the
    // same command and decides the result.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        block.OnCommand(wParam);
        return CCameraPage::OnCommand(wParam, lParam);
    }
    using CCameraPage::AskCodecChange;
    using CCameraPage::UseCellOverlay;
    using CCameraPage::UseWindowOverlay;

    RecordingBlock block;
    std::vector<CString> sent; //< the immediate sends, by value

protected:
    // Called by the frame during a load. The block needs the editable state along with the values,
    // since it enables its own controls.
    void OnLoadChannel(wq::CEleChannel& channel) override { block.Load(channel, IsEditable() != FALSE); }
    // The block writes its values into the channel and returns the bits of what it changed, which
    // the frame adds to the channel's mask: a new channel name gives 0x1.
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override { return block.Save(channel); }
    // The channel name is no row of the table above, so its refusal comes from the block by way of
    // this call.
    bool OnValidatePage() override { return block.Validate(); }
    // Notes the value and then lets the base really send it, so a test sees both that a send was
    // asked for and what it did to the channel.
    bool SendImmediate(const FieldRow& row) override
    {
        sent.push_back(Fields()->Value(row.control));
        return CCameraPage::SendImmediate(row);
    }
};

// Holds the page, its parent window and the channel copies. The copies are clones of the stored
// channels, so a test can change them freely while Stored still gives what the recorder reported.
class CameraFrameTest : public CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The parent is visible because focus, key presses and the show and hide checks need a
        // page that is really on the screen.
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 1000), nullptr, 0));
        page = std::make_unique<FramePage>(controller.get());
        ASSERT_TRUE(page->Create(kFramePage, &frame));
        // Tests start with an editable page; the overlay test turns this off later to see the
        // difference.
        page->EnableControls(TRUE);
        page->ShowWindow(SW_SHOW);
        door = Edited(u"1:0");
        yard = Edited(u"2:0");
    }
    // Goes from the inside out: the page, its parent, then the fixture below with the controller
    // the page was given. The checks cover a SetUp that stopped before the page or the parent was
    // made.
    void TearDown() override
    {
        if (page && page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        CameraFixture::TearDown();
    }
    CString Text(int id) const { return page->GetControlText(id); }
    void Type(int id, const char16_t* text) { page->SetDlgItemText(id, text); }
    // Reads the channel, not the page. The section is called "wq:network" here, while the field
    // rows name the same map "network".
    static CString Network(const wq::CEleChannel& channel, const char16_t* key)
    {
        return channel.GetValue(u"wq:network", key);
    }
    // A missing key gives an empty text, the same as a key that holds one.
    static CString Common(const wq::CEleChannel& channel, const char16_t* key)
    {
        CString value;
        channel.common.Lookup(key, value);
        return value;
    }

    CWnd frame;
    std::unique_ptr<FramePage> page;
    std::unique_ptr<wq::CEleChannel> door;
    std::unique_ptr<wq::CEleChannel> yard;
};

TEST_F(CameraFrameTest, ALoadKeepsNothingOfTheChannelBeforeWritesNothingAndIsModifiedOnlyByUnsentChanges)
{
    for (const auto& [mask, modified] : std::vector<std::pair<uint32_t, bool>>{
             {0x0, false}, {0x2, true}, {0x1, true}, {0x8, true}, {0x10, false}, {0x220, false}}) {
        // The mask is set before the load because the load decides whether the page starts as
        // modified: 0x2 has a bit within 0xF, 0x220 has none.
        door->modified_sections = mask;
        page->LoadFromChannel(door.get());
        EXPECT_EQ(page->IsModified(), modified) << std::hex << mask << ": filling the controls is no edit";
    }
    EXPECT_EQ(Text(IDC_CAMERA_HTTP_PORT), u"80");
    EXPECT_EQ(Text(IDC_RECORD_CHANNEL_NAME), u"Door");

    // The second camera gets another account and no password at all, so anything left over from
    // the first would show in one of the two fields.
    yard->common.SetAt(u"login_id", u"viewer");
    yard->common.RemoveKey(u"login_passwd");
    page->LoadFromChannel(yard.get());
    EXPECT_EQ(Text(IDC_CAMERA_ACCOUNT), u"viewer");
    EXPECT_EQ(Text(IDC_CAMERA_PASSWORD), u"") << "no password stored: no placeholder from the camera before";
    EXPECT_EQ(Text(IDC_RECORD_CHANNEL_NAME), u"Yard");
    EXPECT_EQ(Text(IDC_RECORD_CHANNEL_ID), u"2:0");
    CString cameraId;
    // Asks the map itself, since a read through a helper could not tell a missing key from an
    // empty one.
    EXPECT_FALSE(static_cast<wq::CEleChannelVendor*>(yard.get())->SettingsMap(u"network")->Lookup(u"cam_id", cameraId))
        << "reading a key the channel lacks adds none";
    EXPECT_EQ(yard->modified_sections, 0u) << "loading marks nothing";
}

TEST_F(CameraFrameTest, ASaveWritesTheChangedGroupsAddsTheirBitsAndNeverClearsOne)
{
    // One typed change and the bits it has to add. A null text means that nothing is typed.
    struct Case {
        const char* what;
        int control;
        const char16_t* text;
        uint32_t bits;
    };
    for (const Case& c : std::vector<Case>{
             {"nothing changed", 0, nullptr, 0},
             {"the same port typed again", IDC_CAMERA_HTTP_PORT, u"80", 0},
             {"the port", IDC_CAMERA_HTTP_PORT, u"8080", 0x2},
             {"the address", IDC_CAMERA_ADDRESS, u"192.168.0.201", 0x2},
             {"the password alone", IDC_CAMERA_PASSWORD, u"n3w-pass", 0x1},
             {"the account's letter case", IDC_CAMERA_ACCOUNT, u"Admin", 0x1},
             {"the name's letter case", IDC_RECORD_CHANNEL_NAME, u"door", 0x1},
         }) {
        std::unique_ptr<wq::CEleChannel> channel = Edited(u"1:0");
        // Runs each case on an unmarked channel and on one marked 0x21. The port then gives 0x2
        // and 0x23, while the password gives 0x1 and 0x21, as its bit is already there.
        for (const uint32_t before : {0x0u, 0x21u}) { //< what another page of the camera marked
            channel->modified_sections = before;
            page->LoadFromChannel(channel.get());
            if (c.text != nullptr)
                Type(c.control, c.text);
            page->SaveToChannel(channel.get());
            EXPECT_EQ(channel->modified_sections, before | c.bits) << c.what << ": a bit set before stays set";
            // A new copy for the next pass: the save has changed this one, and typing the same
            // value over it again would be no change and add no bit.
            channel = Edited(u"1:0");
        }
        EXPECT_EQ(Text(IDC_CAMERA_PASSWORD), kStoredSecretMark) << c.what << ": what was typed does not stay shown";
    }

    std::unique_ptr<wq::CEleChannel> channel = Edited(u"1:0");
    page->LoadFromChannel(channel.get());
    Type(IDC_CAMERA_PASSWORD, u"n3w-pass");
    Type(IDC_CAMERA_HTTP_PORT, u"8081");
    page->SaveToChannel(channel.get());
    EXPECT_TRUE(Common(*channel, u"login_passwd") == u"n3w-pass");
    // The account shares the group of the password, so it is written along with it and has to keep
    // its value.
    EXPECT_EQ(Common(*channel, u"login_id"), u"admin");
    EXPECT_EQ(Network(*channel, u"http_port"), u"8081");
    EXPECT_EQ(Network(*channel, u"ip_addr"), u"192.168.0.101") << "a field left alone keeps what the channel holds";
    // The disabled port belongs to the group written here, yet its stored value has to come
    // through untouched.
    EXPECT_EQ(Network(*channel, u"rtsp_port"), u"554");

    // The password not typed over stays what the camera had, even when its group is written.
    channel = Edited(u"1:0");
    page->LoadFromChannel(channel.get());
    // The account shares the password's group, so the save goes over a password field that shows
    // just the mark. The mark must not reach the channel.
    Type(IDC_CAMERA_ACCOUNT, u"operator");
    page->SaveToChannel(channel.get());
    // Comparing inside EXPECT_TRUE keeps the two passwords out of the test's output, where
    // EXPECT_EQ would print them on a failure.
    EXPECT_TRUE(Common(*channel, u"login_passwd") == Common(*Stored(u"1:0"), u"login_passwd"));

    // A channel the page did not load is never written.
    page->LoadFromChannel(door.get());
    Type(IDC_CAMERA_HTTP_PORT, u"8082");
    // The page holds the door's edit but is handed the yard, so neither the new port nor a bit may
    // arrive there.
    page->SaveToChannel(yard.get());
    EXPECT_EQ(yard->modified_sections, 0u);
    EXPECT_EQ(Network(*yard, u"http_port"), u"80");
}

TEST_F(CameraFrameTest, ValidationNamesTheFirstBadFieldTheUserCanEdit)
{
    // Bad values in a hidden and a disabled field never block a save.
    static_cast<wq::CEleChannelVendor*>(door.get())->SettingsMap(u"network")->SetAt(u"cam_id", u"x1");
    // Neither "x1" nor "none" passes the digits rule, so an accepted page shows that the two rows
    // were skipped and not that their values were legal.
    static_cast<wq::CEleChannelVendor*>(door.get())->SettingsMap(u"network")->SetAt(u"rtsp_port", u"none");
    page->LoadFromChannel(door.get());
    EXPECT_TRUE(page->Validate());
    EXPECT_TRUE(boxes.texts.empty());

    // What is typed over a new load, and the refusal expected for it. The first case breaks two
    // fields at once to show which one is named.
    struct Case {
        std::vector<std::pair<int, const char16_t*>> typed;
        const char16_t* refusal; //< null: accepted
    };
    for (const Case& c : std::vector<Case>{
             {{{IDC_CAMERA_HTTP_PORT, u"80abc"}, {IDC_CAMERA_ACCOUNT, u"a/b"}}, u"HTTP port number is illegal!"},
             {{{IDC_CAMERA_HTTP_PORT, u"65536"}}, u"HTTP port number is illegal!"},
             {{{IDC_CAMERA_ACCOUNT, u"a/b"}}, u"Account is illegal!"},
             {{{IDC_CAMERA_PASSWORD, u"pass:word"}}, u"Password is illegal!"},
             {{{IDC_CAMERA_ADDRESS, u"192.168..7"}}, u"IP Address is illegal!"},
             {{{IDC_RECORD_CHANNEL_NAME, u""}}, u"Channel Name is illegal!"},
             {{{IDC_CAMERA_HTTP_PORT, u"65535"}, {IDC_CAMERA_PASSWORD, u"Pa55-word"}}, nullptr},
         }) {
        // Loads again for each case, so that a bad value typed in one does not make the next one
        // fail. The limits of the port show here too: 65535 is accepted, 65536 refused.
        page->LoadFromChannel(door.get());
        for (const auto& [id, text] : c.typed)
            Type(id, text);
        boxes.texts.clear();
        EXPECT_EQ(page->Validate(), c.refusal == nullptr);
        if (c.refusal == nullptr) {
            EXPECT_TRUE(boxes.texts.empty());
            continue;
        }
        ASSERT_EQ(boxes.texts.size(), 1u) << "only the first bad field is reported";
        // Looks for the refusal within the text, so the box may say more than the refusal itself.
        EXPECT_NE(boxes.texts[0].Find(c.refusal), -1) << boxes.texts[0].ToUtf8();
    }
}

TEST_F(CameraFrameTest, TheStateLineShowsItsOwnChannelsStatusInItsColour)
{
    const HWND line = page->GetDlgItem(IDC_CAMERA_STATE)->GetSafeHwnd();
    // A static control asks its parent for its colours with WM_CTLCOLORSTATIC. Sending that
    // message with the line's own device context and reading the text colour back gives the colour
    // the page would draw in, without painting anything.
    const auto colourDrawn = [&] {
        CDC* dc = page->GetDlgItem(IDC_CAMERA_STATE)->GetDC();
        page->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc->GetSafeHdc()), reinterpret_cast<LPARAM>(line));
        const COLORREF colour = dc->GetTextColor();
        page->GetDlgItem(IDC_CAMERA_STATE)->ReleaseDC(dc);
        return colour;
    };
    // The status is matched without regard to case. One the page does not know gives an empty
    // line, and in red, since just a success counts as online.
    for (const auto& [status, text, online] : std::vector<std::tuple<const char16_t*, const char16_t*, bool>>{
             {u"SUCCESS", u"camera online", true},
             {u"success", u"camera online", true},
             {u"AUTH", u"camera authorization fail", false},
             {u"OFFLINE", u"camera offline or busy", false},
             {u"bogus", u"", false}}) {
        door->state_attributes.SetAt(u"connect.status", status);
        page->LoadFromChannel(door.get());
        EXPECT_EQ(Text(IDC_CAMERA_STATE), text) << CString(status).ToUtf8();
        EXPECT_EQ(colourDrawn(), online ? RGB(0, 0, 255) : RGB(255, 0, 0)) << CString(status).ToUtf8();
    }

    // The kernel tells of the channels' states as it learns them; only the page's own counts.
    const auto notify = [&](wq::CEleChannel& channel, const char16_t* status) {
        // The status is set on the channel before the notice is made from it. SendMessage returns
        // after the page has handled the message, so the notice can live on the stack.
        channel.state_attributes.SetAt(u"connect.status", status);
        wq::KernelNotice notice = wq::MakeNotice(&channel);
        page->SendMessage(wq::wm_BK_MSG_CHANNEL_STATE_UPDATE, 0, reinterpret_cast<LPARAM>(&notice));
    };
    // The notice carries the stored channel while the page holds a clone of it, so the page has to
    // match them by identity and not by address.
    notify(*Stored(u"1:0"), u"AUTH");
    EXPECT_EQ(Text(IDC_CAMERA_STATE), u"camera authorization fail");
    EXPECT_EQ(colourDrawn(), RGB(255, 0, 0));
    // The yard reports a success, which would turn the line blue if the page took notices for any
    // channel.
    notify(*Stored(u"2:0"), u"SUCCESS");
    EXPECT_EQ(page->ConnectionStatus(), u"AUTH") << "another channel of the same recorder";
    std::unique_ptr<wq::CEleChannel> elsewhere = Edited(u"1:0");
    elsewhere->recorder_guid = GUID{9, 9, 9, {9}}; //< the same id on a recorder the controller does not know
    notify(*elsewhere, u"SUCCESS");
    EXPECT_EQ(page->ConnectionStatus(), u"AUTH");
    EXPECT_EQ(Text(IDC_CAMERA_STATE), u"camera authorization fail");
}

TEST_F(CameraFrameTest, TheLinkOpensOnlyAValidCameraAddressThroughTheDesktop)
{
    std::vector<CString> opened;
    // The hooks are shared by all links. This one notes the address and reports success, so that
    // no browser is started.
    CHyperLink::SetHooks({[&](const CString& url) {
                              opened.push_back(url);
                              return true;
                          },
                          [](HWND, const CString&) {}});
    // A reference into the door's own map: the values set in the loop are what the next load
    // reads.
    CMapStringToString& network = *static_cast<wq::CEleChannelVendor*>(door.get())->SettingsMap(u"network");
    // An empty address stands for a link that must stay disabled. The host may hold no path,
    // quotes or blanks, and the port has to be a plain number within range, so "80; calc" and
    // 70000 both fail.
    for (const auto& [host, port, url] : std::vector<std::tuple<const char16_t*, const char16_t*, const char16_t*>>{
             {u"192.168.0.101", u"80", u"http://192.168.0.101:80/"},
             {u"cam.example", u"8080", u"http://cam.example:8080/"},
             {u"192.168.0.101", u"80; calc", u""},
             {u"192.168.0.101/../admin", u"80", u""},
             {u"\" & calc &\"", u"80", u""},
             {u"192.168.0.101", u"70000", u""}}) {
        network.SetAt(u"ip_addr", host);
        network.SetAt(u"http_port", port);
        page->LoadFromChannel(door.get());
        EXPECT_EQ(page->LinkUrl(), url) << CString(host).ToUtf8();
        EXPECT_EQ(page->Link()->IsWindowEnabled() != FALSE, *url != u'\0') << CString(host).ToUtf8();
        EXPECT_EQ(Text(IDC_CAMERA_LINK), host) << "the address is shown as the channel holds it";
        opened.clear();
        if (page->Link()->IsWindowEnabled())
            page->Link()->OpenLink();
        EXPECT_EQ(opened, *url != u'\0' ? std::vector<CString>{url} : std::vector<CString>{});
    }
    // The hook above refers to a local list, so it has to be replaced before the test returns;
    // this one opens nothing.
    CHyperLink::SetHooks({[](const CString&) { return false; }, [](HWND, const CString&) {}});
}

TEST_F(CameraFrameTest, ASliderSendsItsSectionOnceWhenItComesToRest)
{
    page->LoadFromChannel(door.get());
    CWnd* slider = page->GetDlgItem(kBrightness);
    slider->SetFocus();
    QWidget* focus = QApplication::focusWidget();
    // The key press goes to the Qt widget with the focus, so the test first makes sure that this
    // is the slider and not another control.
    ASSERT_EQ(focus, WidgetOf(*slider));

    // A key: one step, one send of the image section, nothing left to save.
    QTest::keyClick(focus, Qt::Key_Right);
    // The send follows the key after a pause, so messages are pumped until it arrives.
    ASSERT_TRUE(PumpUntil([&] { return !page->sent.empty(); }, 5000));
    // The condition is never true, so this just waits a little longer, which gives a second send
    // the time to show up.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(page->sent, std::vector<CString>{u"1"});
    EXPECT_EQ(Text(kBrightnessText), u"1");
    // The value has reached the loaded channel as well, without a save.
    EXPECT_EQ(door->GetValue(u"wq:image", u"brightness"), u"1");
    EXPECT_FALSE(page->IsModified());

    // A drag sends when it is let go, not while it moves; letting go where it began sends nothing.
    page->sent.clear();
    // Moves the thumb without a notification, so the page hears of the new position through the
    // scroll messages below.
    slider->SendMessage(TBM_SETPOS, TRUE, 30);
    page->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    EXPECT_TRUE(page->sent.empty());
    page->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    // The second end of scroll comes at the same position, 30, and so must send nothing.
    page->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    EXPECT_EQ(page->sent, std::vector<CString>{u"30"});
}

TEST_F(CameraFrameTest, AChangeSentAtOnceLeavesTheEditsNotSentToTheSave)
{
    page->LoadFromChannel(door.get());
    page->GetDlgItem(IDC_CAMERA_HTTP_PORT)->SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), "1");
    // The typed "1" goes behind the stored "80". The test makes sure of this edit first, since the
    // rest depends on an unsent change being there.
    ASSERT_EQ(Text(IDC_CAMERA_HTTP_PORT), u"801");
    ASSERT_TRUE(page->IsModified());

    page->GetDlgItem(kBrightness)->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_TRUE(PumpUntil([&] { return !page->sent.empty(); }, 5000));
    EXPECT_TRUE(page->IsModified()) << "the port is still to be saved";
    page->SaveToChannel(door.get());
    EXPECT_EQ(Network(*door, u"http_port"), u"801");
    // The mask holds the port's 0x2 without the slider's 0x4; had the save marked the image
    // section too, the brightness would go out twice.
    EXPECT_EQ(door->modified_sections, 0x2u) << "the brightness has gone already";
}

TEST_F(CameraFrameTest, TheRecordingBlockShowsTheRecordersLevelsAndFollowsTheStorage)
{
    door->common.SetAt(u"pre_recording_id", u"1");
    door->common.SetAt(u"post_recording_id", u"7"); //< a level the recorder does not offer
    page->LoadFromChannel(door.get());
    // The block puts the recorder's own name for the level, "5 sec", into its format, which brings
    // its own "secs"; hence the doubled unit.
    EXPECT_EQ(Text(IDC_RECORD_PRE), u"5 sec secs");
    EXPECT_EQ(page->block.SelectedLevel(IDC_RECORD_PRE), u"1");
    // Keeping an unknown level selected is what lets a save leave it alone; falling back to a
    // known one would count as a change.
    EXPECT_EQ(page->block.SelectedLevel(IDC_RECORD_POST), u"7") << "shown as the channel holds it";

    // No recording volume and none chosen: nothing to change, on an enabled page; the channel's
    // own schedule is still shown.
    EXPECT_EQ(page->block.Schedules().GetSelectedScheduleId(), u"1");
    for (const int id : {IDC_RECORD_SCHEDULE, IDC_RECORD_EDIT_SCHEDULE, IDC_RECORD_NEW_SCHEDULE})
        EXPECT_FALSE(page->GetDlgItem(id)->IsWindowEnabled()) << id;
    // Saves with the unknown level 7 still shown, so the empty mask proves that showing it does
    // not mark or rewrite it.
    page->SaveToChannel(door.get());
    EXPECT_EQ(door->modified_sections, 0u) << "a level shown as stored is no change";
    // A refresh (after a send of the page's own) changes nothing of storage it never had.
    page->RefreshSchedule();
    EXPECT_EQ(page->block.Schedules().GetSelectedScheduleId(), u"1");
    EXPECT_FALSE(page->GetDlgItem(IDC_RECORD_SCHEDULE)->IsWindowEnabled());
    EXPECT_FALSE(page->IsModified());

    // Without a schedule of its own the channel shows "disable".
    door->common.SetAt(u"rec_schedule", u"");
    page->LoadFromChannel(door.get());
    EXPECT_EQ(page->block.Schedules().GetSelectedScheduleId(), u"0");
    // The user has touched nothing, but the channel holds an empty text and the page shows "0", so
    // the save writes "0" and marks 0x1.
    page->SaveToChannel(door.get());
    EXPECT_EQ(door->modified_sections, 0x1u) << "the shown schedule differs from the channel's";
    EXPECT_EQ(Common(*door, u"rec_schedule"), u"0");
    EXPECT_EQ(Common(*door, u"post_recording_id"), u"7");

    // Storage assigned on the storage page: the all-week schedule is proposed once.
    door->assigned_volume = u"3";
    door->assigned_volume_changed = true;
    // Clears the page's mark, so that the one checked below can come from the refresh alone.
    page->ClearModified();
    page->RefreshSchedule();
    EXPECT_EQ(page->block.Schedules().GetSelectedScheduleId(), u"1");
    EXPECT_TRUE(page->GetDlgItem(IDC_RECORD_SCHEDULE)->IsWindowEnabled());
    EXPECT_TRUE(page->IsModified()) << "the channel still holds \"0\"";
    // The refresh takes the flag back, which is what keeps a later refresh from proposing the
    // schedule a second time.
    EXPECT_FALSE(door->assigned_volume_changed);
    // Taking the volume away needs no flag: the next refresh falls back to "0" because the volume
    // is empty.
    door->assigned_volume.Empty();
    page->RefreshSchedule();
    EXPECT_EQ(page->block.Schedules().GetSelectedScheduleId(), u"0") << "no storage, no recording";
}

TEST_F(CameraFrameTest, TheRecordingBlockWritesWhatTheUserChangedAndKeepsTheChannelsOtherValues)
{
    door->common.SetAt(u"pre_recording_id", u"1");
    page->LoadFromChannel(door.get());
    // The page has to show level 1 before the channel moves on, or the check further down would
    // prove nothing.
    ASSERT_EQ(page->block.SelectedLevel(IDC_RECORD_PRE), u"1");
    // The user renames the camera; meanwhile the channel took another client's levels and
    // schedule (a copy catching up with the recorder).
    Type(IDC_RECORD_CHANNEL_NAME, u"Porch");
    // These go straight into the loaded channel, behind the page's back; the controls still show
    // the older values.
    door->common.SetAt(u"pre_recording_id", u"2");
    door->common.SetAt(u"post_recording_id", u"3");
    door->common.SetAt(u"rec_schedule", u"5");
    page->SaveToChannel(door.get());
    EXPECT_EQ(door->modified_sections, 0x1u);
    EXPECT_EQ(door->GetName(), u"Porch");
    // The page shows 1 and the channel holds 2. Comparing the control with the channel at this
    // point would take that for an edit and write 1 back, so what counts is the value as it was
    // loaded.
    EXPECT_EQ(Common(*door, u"pre_recording_id"), u"2") << "a level left as loaded keeps the channel's";
    EXPECT_EQ(Common(*door, u"post_recording_id"), u"3");
    EXPECT_EQ(Common(*door, u"rec_schedule"), u"5");
}

/** A preview that tells what the page asked of it, and whether the page held the list's lock. */
class OverlayViewer : public ConfigViewer {
public:
    // Keeps a reference to the test's list, which therefore has to outlive the viewer.
    explicit OverlayViewer(std::vector<std::string>& calls) : m_calls(calls) {}
    // Once created, it answers with a made-up handle that is not null, which is enough for the
    // host to count the viewer as there. No real window stands behind it.
    HWND Window() const override { return m_made ? reinterpret_cast<HWND>(uintptr_t(1)) : nullptr; }
    void Create(CWnd*, const RECT&) override { m_made = true; }
    // The calls left empty from here on log nothing, so they do not appear in the sequences the
    // test compares.
    void Reparent(CWnd*, const RECT&) override {}
    void Enable(bool) override {}
    void ShowOverlayBits(bool) override {}
    void PlayLive(const CString&, int, int, int) override {}
    void Stop() override {}
    void EnableReadingData() override {}
    void EnableEdit(bool on) override { m_calls.push_back(on ? "edit" : "no edit"); }
    // The lock is tested during the call itself, since the question is whether the page holds it
    // while it hands the list over.
    void SetMotionGridData(std::shared_ptr<wq::MotionCellList> cells) override
    {
        m_calls.push_back(std::string("cells") + (HeldElsewhere(cells->lock) ? " locked" : ""));
    }
    void EnableMotionGrid(bool on) override { m_calls.push_back(on ? "grid on" : "grid off"); }
    void SetMotionWindowData(std::shared_ptr<wq::MotionWindowList> windows) override
    {
        m_calls.push_back(std::string("windows") + (HeldElsewhere(windows->lock) ? " locked" : ""));
    }
    void EnableMotionWindows(bool on) override { m_calls.push_back(on ? "windows on" : "windows off"); }

private:
    /** Whether the lock is held (by the caller): another thread cannot take it. */
    static bool HeldElsewhere(std::recursive_mutex& lock)
    {
        // The mutex is recursive, so try_lock on the page's own thread would succeed even while
        // that thread holds it. A second thread gets the true answer, and as try_lock does not
        // wait, get() cannot hang on the lock. If the lock was free, the same thread gives it back
        // at once.
        return !std::async(std::launch::async, [&lock] {
                    const bool taken = lock.try_lock();
                    if (taken)
                        lock.unlock();
                    return taken;
                }).get();
    }
    std::vector<std::string>& m_calls;
    bool m_made = false;
};

TEST_F(CameraFrameTest, AMotionPagesListIsOnThePreviewWhileThePageIsShownAndHandedOverUnderItsLock)
{
    // Declared before the host, so that it is destroyed after the viewer that refers to it.
    std::vector<std::string> calls;
    CConfigViewerHost::SetViewerFactory([&calls] { return std::make_unique<OverlayViewer>(calls); });
    CConfigViewerHost preview(controller.get());
    // Taken back as soon as the host is made, so that a host made later does not get a viewer
    // writing into this test's list.
    CConfigViewerHost::SetViewerFactory(nullptr);
    page->SetViewerHosts(&preview, nullptr, nullptr);
    auto cells = std::make_shared<wq::MotionCellList>();
    auto windows = std::make_shared<wq::MotionWindowList>();
    page->UseCellOverlay(cells);
    page->UseWindowOverlay(windows);
    // The page was shown before it had a host or a list. Hiding it first makes the next show a
    // real change, and clearing the log leaves just what that show causes.
    page->ShowWindow(SW_HIDE);
    calls.clear();

    page->ShowWindow(SW_SHOW);
    EXPECT_NE(preview.GetViewerWindow(), nullptr) << "the preview is put into the placeholder";
    // The cells come before the windows, each with its data, its switch and its edit state in that
    // order. Both lists arrive with their locks held.
    EXPECT_EQ(calls, (std::vector<std::string>{"cells locked", "grid on", "edit", "windows locked", "windows on", "edit"}));
    calls.clear();
    page->ShowWindow(SW_HIDE);
    // Hiding switches each overlay off and ends its editing, but hands over no list.
    EXPECT_EQ(calls, (std::vector<std::string>{"grid off", "no edit", "windows off", "no edit"}));

    // A page whose controls are disabled shows its list without letting the mouse edit it.
    page->EnableControls(FALSE);
    calls.clear();
    page->UpdatePreviewOverlay();
    // The third call is the place where the sequence of the shown page above has "edit".
    EXPECT_EQ(calls[2], "no edit");
    // The host is a local of this test, while the page lives until TearDown, so the page has to
    // let go of it here.
    page->SetViewerHosts(nullptr, nullptr, nullptr);
}

TEST_F(CameraFrameTest, TheCodecQuestionNamesTheChosenCodecsAndYesIsTheOnlyYes)
{
    for (const int answer : {IDYES, IDNO}) {
        boxes.texts.clear();
        // Sets the button the message box will report, so the question returns without a user.
        boxes.answer = answer;
        EXPECT_EQ(page->AskCodecChange(u"H.264", u"MJPEG"), answer == IDYES);
        ASSERT_EQ(boxes.texts.size(), 1u);
        // The first codec passed in is named as the video codec, the second as the recording
        // codec; swapped arguments would show here.
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to H.264, [Recording Codec] to MJPEG ?");
    }
}

} // namespace
} // namespace pelion::settings::test
