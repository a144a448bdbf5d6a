// The vendors' connection pages (one page class, one policy row per vendor) on cameras of the
// simulated recorder: the order in which each vendor's page checks its fields, what a save writes
// and marks, when a load leaves the page modified, the lists (Support PTZ of video servers, the
// streaming protocol, the serial PTZ settings), the buttons that act on the camera at once, and,
// through the camera settings dialog, every vendor's change reaching the recorder.

#include "Pelion/settings/camera/CPageVendorConnection.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ConnectionResource.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/tests/camera/VendorCameraFixture.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/channels/CEleChannelVendor.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/mfc/QtBridge.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <QApplication>
#include <QTest>

#include <atomic>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class VendorConnectionTest : public VendorCameraFixture {};

// What a user can type wrong into a field, by its label.
const std::map<std::u16string, const char16_t*> kConnectionBadValues = {
    {u"HTTP port number", u"80abc"}, {u"HTTP Port", u"0"},    {u"RTSP port number", u"65536"},
    {u"RTSP port", u"554 "},         {u"TFTP Port", u""},     {u"Account", u"a/b"},
    {u"Password", u"pass:word"},     {u"IP Address", u"192.168..7"}, {u"Vantor IP Address", u"10..0.1"},
    {u"Message port number", u"x"},  {u"Stream port number", u"65536"},
};

// A label does two jobs: it is the refusal expected from the page and the key to the bad value in
// the table above. The same control can carry different labels, as IDC_CAMERA_RTSP_PORT does with
// "RTSP port number", "TFTP Port" and "Message port number".
struct CheckOrder {
    const char* camera; //< "" for the second-generation Quiron
    const char16_t* page;
    std::vector<std::pair<int, const char16_t*>> fields; //< control and label, in the page's order
};

// Breaks a page's fields from the n-th to the last and expects the n-th to be named. For Infinova,
// with HTTP port and address, the first round spoils both and expects "HTTP port number"; the
// second spoils the address alone and expects "IP Address".
TEST_F(VendorConnectionTest, EachVendorsPageNamesTheFirstBadFieldInItsOwnOrder)
{
    // The labels most vendors share. A row whose page words a label differently spells out its own
    // pair.
    const std::pair<int, const char16_t*> http{IDC_CAMERA_HTTP_PORT, u"HTTP port number"};
    const std::pair<int, const char16_t*> rtsp{IDC_CAMERA_RTSP_PORT, u"RTSP port number"};
    const std::pair<int, const char16_t*> account{IDC_CAMERA_ACCOUNT, u"Account"};
    const std::pair<int, const char16_t*> password{IDC_CAMERA_PASSWORD, u"Password"};
    const std::pair<int, const char16_t*> address{IDC_CAMERA_ADDRESS, u"IP Address"};
    const std::vector<CheckOrder> orders = {
        {"1:0", u"CPageAxisNetwork", {http, rtsp, account, password, address}},
        {"2:0", u"CPageArecontNetwork", {http, {IDC_CAMERA_RTSP_PORT, u"TFTP Port"}, account, password, address}},
        {"3:0", u"CPageSonyNetwork", {http, account, password, address}},
        {"4:0", u"CPageZavioConnection", {http, {IDC_CAMERA_RTSP_PORT, u"RTSP port"}, account, password, address}},
        {"5:0", u"CPageQuironNetwork", {http, account, password, address}},
        {"6:0", u"CPageBoschConnection", {http, account, password, address}},
        {"", u"CPageQuiron2Network", {http, account, password, address}},
        {"7:0", u"CPageActiVSConnection", {http, account, password, address}},
        {"8:0", u"CPageInfinovaConnection", {http, address}},
        {"9:0", u"CPageVivotekConnection", {http, rtsp, account, password, address}},
        {"10:0", u"CPageIQEyeNetwork", {http, rtsp, address, account, password}},
        {"11:0", u"CPagePelcoNetwork", {address, {IDC_CAMERA_HTTP_PORT, u"HTTP Port"}, rtsp, account, password}},
        {"12:0", u"CPageSamsungConnection", {http, rtsp, account, password, address}},
        {kVirtualDevice, u"CPageWQDVConnection",
         {{IDC_CAMERA_RTSP_PORT, u"Message port number"}, {IDC_CAMERA_HTTP_PORT, u"Stream port number"}, account,
          password, {IDC_CAMERA_ADDRESS, u"Vantor IP Address"}}},
        {kGenericDevice, u"CPageWQDGConnection",
         {{IDC_CAMERA_RTSP_PORT, u"Message port number"}, {IDC_CAMERA_HTTP_PORT, u"Stream port number"}, account,
          password, {IDC_CAMERA_ADDRESS, u"Vantor IP Address"}}},
    };
    for (const CheckOrder& order : orders) {
        // The empty id marks the one channel that is not fetched by id but made by Quiron2().
        std::unique_ptr<wq::CEleChannel> channel = *order.camera != 0 ? Edited(order.camera) : Quiron2();
        // An empty TFTP port is itself one of the bad values, so an Arecont camera needs a real
        // port before its own values can pass. The dynamic_cast skips channels that have no such
        // settings map.
        if (auto* vendor = dynamic_cast<wq::CEleChannelVendor*>(channel.get()))
            vendor->SettingsMap(u"network")->SetAt(u"tftp_port", u"69"); //< an Arecont camera's; the others' lack it
        CPageVendorConnection& page = Page(order.page);
        const std::string vendor = CString(order.page).ToUtf8();
        page.LoadFromChannel(channel.get());
        // The starting point has to be accepted; otherwise a refusal in the rounds below could
        // come from a stored value instead of the typed one.
        EXPECT_EQ(Refusal(page).ToUtf8(), "") << vendor << ": the camera's own values pass";
        // Every field from the n-th on is bad: the n-th is named.
        for (size_t first = 0; first < order.fields.size(); ++first) {
            // Reloading wipes what the previous round typed. Without it the first field would stay
            // bad and be named in every round.
            page.LoadFromChannel(channel.get());
            // The later fields are spoiled as well, so the page has to pick by order and not
            // merely find a single bad field. A label missing from the table makes at() throw.
            for (size_t i = first; i < order.fields.size(); ++i)
                Type(page, order.fields[i].first, kConnectionBadValues.at(order.fields[i].second));
            EXPECT_EQ(Refusal(page).ToUtf8(), CString(order.fields[first].second).ToUtf8()) << vendor << " from field " << first;
        }
    }
}

// Changes one control per case and leaves the rest at the camera's stored values, so a refusal can
// be put down to that one entry.
TEST_F(VendorConnectionTest, EachVendorsRulesRefuseWhatTheCameraCannotTake)
{
    struct Case {
        const char* camera;
        int control;
        const char16_t* value;
        const char16_t* refusal; //< "": accepted
    };
    // Cases sit on both sides of each limit: 65535 passes and 65536 does not, while 99999999999
    // does not even fit a 32-bit integer and must still be refused. The last Samsung account uses
    // plain letters but is 21 characters long, so it is its length that is refused.
    for (const Case& c : std::vector<Case>{
             // Digits first, then the range.
             {"1:0", IDC_CAMERA_HTTP_PORT, u"8080", u""},
             {"1:0", IDC_CAMERA_HTTP_PORT, u"65535", u""},
             {"1:0", IDC_CAMERA_HTTP_PORT, u"0", u"HTTP port number"},
             {"1:0", IDC_CAMERA_HTTP_PORT, u"65536", u"HTTP port number"},
             {"1:0", IDC_CAMERA_HTTP_PORT, u"99999999999", u"HTTP port number"},
             {"9:0", IDC_CAMERA_RTSP_PORT, u"-554", u"RTSP port number"},
             // An Infinova camera serves its web pages on 80 or from 1024.
             {"8:0", IDC_CAMERA_HTTP_PORT, u"80", u""},
             {"8:0", IDC_CAMERA_HTTP_PORT, u"1024", u""},
             {"8:0", IDC_CAMERA_HTTP_PORT, u"79", u"HTTP port number"},
             {"8:0", IDC_CAMERA_HTTP_PORT, u"443", u"HTTP port number"},
             {"8:0", IDC_CAMERA_HTTP_PORT, u"1023", u"HTTP port number"},
             {"8:0", IDC_CAMERA_HTTP_PORT, u"65536", u"HTTP port number"},
             {"8:0", IDC_CAMERA_HTTP_PORT, u"", u"HTTP port number"},
             {"8:0", IDC_CAMERA_HTTP_PORT, u"80a", u"HTTP port number"},
             // Accounts: most vendors take no dot, space or @; Zavio, Vivotek and Samsung do.
             {"1:0", IDC_CAMERA_ACCOUNT, u"cam.admin", u"Account"},
             {"10:0", IDC_CAMERA_ACCOUNT, u"cam admin", u"Account"},
             {"4:0", IDC_CAMERA_ACCOUNT, u"cam.admin", u""},
             {"12:0", IDC_CAMERA_ACCOUNT, u"cam admin", u""},
             {"12:0", IDC_CAMERA_ACCOUNT, u"abcdefghijklmnopqrstu", u"Account"},
             {"3:0", IDC_CAMERA_PASSWORD, u"", u"Password"},
         }) {
        std::unique_ptr<wq::CEleChannel> channel = Edited(c.camera);
        const char16_t* name = ConnectionPageOf(c.camera);
        CPageVendorConnection& page = Page(name);
        page.LoadFromChannel(channel.get());
        Type(page, c.control, c.value);
        // The typed value identifies the case in the message, except for a password, where only
        // the word is printed.
        EXPECT_EQ(Refusal(page), c.refusal)
            << c.camera << " " << (c.control == IDC_CAMERA_PASSWORD ? std::string("password") : CString(c.value).ToUtf8());
    }
}

// Plants values that would be refused if typed, then checks that an ordinary edit can still be
// saved and that the planted values come through it unchanged.
TEST_F(VendorConnectionTest, FieldsTheUserCannotEditNeverBlockASave)
{
    // Stored values no one could type: the hidden Quiron ports, the ActiVS streaming ports, an
    // empty subnet mask and router (shown, never editable), a camera id of letters.
    std::unique_ptr<wq::CEleChannel> quiron = Edited("5:0");
    Network(*quiron).SetAt(u"unicast_video_port", u"none");
    Network(*quiron).SetAt(u"unicast_audio_port", u"99999");
    Network(*quiron).SetAt(u"sub_mask", u"");
    std::unique_ptr<wq::CEleChannel> acti = Edited("7:0");
    Network(*acti).SetAt(u"video_control_port", u"x");
    Network(*acti).SetAt(u"rtsp_port", u"");
    Network(*acti).SetAt(u"cam_id", u"first");
    std::unique_ptr<wq::CEleChannel> pelco = Edited("11:0");
    Network(*pelco).SetAt(u"default_router", u"");
    // Each channel is paired with its page; the channels stay owned by the unique_ptrs above
    // because they are looked at again after the loop.
    for (const auto& [channel, name] : {std::pair{quiron.get(), u"CPageQuironNetwork"},
                                        std::pair{acti.get(), u"CPageActiVSConnection"},
                                        std::pair{pelco.get(), u"CPagePelcoNetwork"}}) {
        CPageVendorConnection& page = Page(name);
        page.LoadFromChannel(channel);
        EXPECT_EQ(Refusal(page), u"") << CString(name).ToUtf8();
        // Mask and router must be disabled on all three pages, also on those whose stored mask or
        // router was left alone.
        EXPECT_FALSE(page.GetDlgItem(IDC_CAMERA_MASK)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_CAMERA_ROUTER)->IsWindowEnabled());
        // A valid edit gives the save something to write in the same network section that holds
        // the bad values.
        Type(page, IDC_CAMERA_HTTP_PORT, u"8090");
        page.SaveToChannel(channel);
        EXPECT_EQ(Network(*channel)[u"http_port"], u"8090");
    }
    // The HTTP port was saved to this section, so "none" must have survived that write without
    // being turned into a number or an empty text.
    EXPECT_EQ(Network(*quiron)[u"unicast_video_port"], u"none") << "written as it was";
    EXPECT_EQ(Network(*pelco)[u"default_router"], u"") << "never written from the box";
}

// Makes one edit per case and compares the whole mask of changed sections. Accounts and passwords
// belong to the common section, bit 0x1; ports and addresses to the network section, bit 0x2.
TEST_F(VendorConnectionTest, ASaveWritesAndMarksOnlyTheSectionThatChangedAndCredentialsCaseCounts)
{
    struct Case {
        const char* camera;
        int control;
        const char16_t* value;
        uint32_t bits;
    };
    // Some credentials change in letter case alone: the stored "camera-pass" becomes "Camera-Pass"
    // and must still count as an edit. The last row is the opposite case, where typing 80 on 5:0
    // must mark nothing.
    for (const Case& c : std::vector<Case>{
             {"3:0", IDC_CAMERA_ACCOUNT, u"operator", 0x1},
             {"3:0", IDC_CAMERA_HTTP_PORT, u"8080", 0x2},
             {"6:0", IDC_CAMERA_PASSWORD, u"N3w-pass", 0x1},
             {"9:0", IDC_CAMERA_ACCOUNT, u"Admin", 0x1},
             {"9:0", IDC_CAMERA_PASSWORD, u"Camera-Pass", 0x1},
             {"7:0", IDC_CAMERA_ACCOUNT, u"ADMIN", 0x1},
             {"12:0", IDC_CAMERA_PASSWORD, u"CAMERA-PASS", 0x1},
             {"11:0", IDC_CAMERA_RTSP_PORT, u"8554", 0x2},
             {"10:0", IDC_CAMERA_ADDRESS, u"192.168.0.210", 0x2},
             {"8:0", IDC_CAMERA_HTTP_PORT, u"8080", 0x2},
             {"2:0", IDC_CAMERA_RTSP_PORT, u"6969", 0x2},
             {"5:0", IDC_CAMERA_HTTP_PORT, u"80", 0x0},
         }) {
        std::unique_ptr<wq::CEleChannel> channel = Edited(c.camera);
        const char16_t* name = ConnectionPageOf(c.camera);
        CPageVendorConnection& page = Page(name);
        // A password typed is never named in the test's output.
        const std::string what =
            std::string(c.camera) + " " + (c.control == IDC_CAMERA_PASSWORD ? std::string("password") : CString(c.value).ToUtf8());
        page.LoadFromChannel(channel.get());
        // The box holds a fixed mark in place of the password. EXPECT_TRUE around == keeps the
        // compared texts out of a failure message, which EXPECT_EQ would print. 8:0 is exempt
        // because its page has no credentials.
        EXPECT_TRUE(page.GetControlText(IDC_CAMERA_PASSWORD) == kStoredSecretMark || c.camera == std::string("8:0"))
            << what << ": the stored password is never shown";
        Type(page, c.control, c.value);
        page.SaveToChannel(channel.get());
        // Comparing for equality also catches a section marked without need, not just a missing
        // bit.
        EXPECT_EQ(channel->modified_sections, c.bits) << what;
        if (c.bits == 0x1 && c.control == IDC_CAMERA_PASSWORD) {
            EXPECT_TRUE(Common(*channel, u"login_passwd") == c.value) << what;
        }
        if (c.bits == 0x1 && c.control == IDC_CAMERA_ACCOUNT) {
            EXPECT_EQ(Common(*channel, u"login_id"), c.value) << what;
            // Account and password share a section, so saving a new account must not write the
            // mark from the password box over the real password.
            EXPECT_TRUE(Common(*channel, u"login_passwd") == u"camera-pass") << what << ": not typed over, kept";
        }
        // For 10:0 this is the address just typed; in the other cases it is the one that was
        // loaded.
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_ADDRESS), Network(*channel)[u"ip_addr"]) << what;
    }
    // Infinova cameras have no account on the page: nothing of the common section is written.
    std::unique_ptr<wq::CEleChannel> infinova = Edited("8:0");
    EXPECT_EQ(Page(u"CPageInfinovaConnection").GetDlgItem(IDC_CAMERA_ACCOUNT), nullptr);
}

// Sets the mask of unsent changes by hand before the load. Which bits make the page modified
// depends on the vendor: 1:0 reacts to 0x1 and to 0x2 but not to 0x4, while 2:0 and 10:0 react to
// 0x2 and ignore 0x1.
TEST_F(VendorConnectionTest, ALoadIsModifiedOnlyByUnsentChangesOfTheSectionsTheVendorWatches)
{
    struct Case {
        const char* camera;
        uint32_t mask;
        bool modified;
    };
    for (const Case& c : std::vector<Case>{
             {"1:0", 0x0, false}, {"1:0", 0x1, true},  {"1:0", 0x2, true},  {"1:0", 0x4, false},
             {"2:0", 0x1, false}, {"2:0", 0x2, true},  {"8:0", 0x1, false}, {"10:0", 0x1, false},
             {"10:0", 0x2, true}, {"11:0", 0x1, false}, {"12:0", 0x1, true}, {"9:0", 0x3, true},
         }) {
        std::unique_ptr<wq::CEleChannel> channel = Edited(c.camera);
        channel->modified_sections = c.mask;
        const char16_t* name = ConnectionPageOf(c.camera);
        // The state is read through a second call of Page, which has to return the page just
        // loaded. As 1:0 is loaded with 0x2 and then with 0x4, a load must also clear the modified
        // state left by the one before.
        Page(name).LoadFromChannel(channel.get());
        EXPECT_EQ(Page(name).IsModified(), c.modified) << c.camera << " mask " << c.mask;
        EXPECT_EQ(channel->modified_sections, c.mask) << "loading marks nothing";
    }
}

// Runs the Axis page first with a plain camera, where the list must stay hidden and its value
// untouched, and then with a video server, where the list shows and saves.
TEST_F(VendorConnectionTest, SupportPtzIsAVideoServersAndItsChoiceIsStoredAsYOrN)
{
    CPageVendorConnection& axis = Page(u"CPageAxisNetwork");
    std::unique_ptr<wq::CEleChannel> camera = Edited("1:0");
    Network(*camera).SetAt(u"support_ptz", u"Y");
    axis.LoadFromChannel(camera.get());
    EXPECT_FALSE(axis.GetDlgItem(IDC_CONNECTION_SUPPORT_PTZ)->IsWindowVisible()) << "no video server";
    EXPECT_FALSE(axis.GetDlgItem(IDC_CONNECTION_SUPPORT_PTZ_LABEL)->IsWindowVisible());
    // Saving the port writes the network section, which also holds support_ptz, so this shows that
    // the hidden list is left out of the write.
    Type(axis, IDC_CAMERA_HTTP_PORT, u"8080");
    axis.SaveToChannel(camera.get());
    EXPECT_EQ(Network(*camera)[u"support_ptz"], u"Y") << "a camera's PTZ choice is not the page's to change";

    std::unique_ptr<wq::CEleChannel> server = Edited(kAxisVideoServer);
    ASSERT_TRUE(server->IsVideoServer());
    // Stored in lower case on purpose: the list must select "Y" for it, and the difference in case
    // must not count as an edit.
    Network(*server).SetAt(u"support_ptz", u"y");
    axis.LoadFromChannel(server.get());
    EXPECT_TRUE(axis.GetDlgItem(IDC_CONNECTION_SUPPORT_PTZ)->IsWindowVisible());
    // ListCode gives the code that is stored, GetControlText the translated text the user sees.
    EXPECT_EQ(axis.ListCode(IDC_CONNECTION_SUPPORT_PTZ), u"Y");
    EXPECT_EQ(axis.GetControlText(IDC_CONNECTION_SUPPORT_PTZ), Trans(u"@#Yes@@1-VS Connection Page-100408"));
    EXPECT_FALSE(axis.IsModified());
    // Item 0 is yes and item 1 is no, so this choice has to be saved as "N".
    Choose(axis, IDC_CONNECTION_SUPPORT_PTZ, 1);
    EXPECT_TRUE(axis.IsModified());
    axis.SaveToChannel(server.get());
    EXPECT_EQ(Network(*server)[u"support_ptz"], u"N");
    EXPECT_EQ(server->modified_sections, 0x2u);

    // A video server's input number is the user's to change, a single camera's 0 is not.
    Network(*server).SetAt(u"cam_id", u"2");
    axis.LoadFromChannel(server.get());
    EXPECT_TRUE(axis.GetDlgItem(IDC_CONNECTION_CAMERA_ID)->IsWindowEnabled());
    Network(*server).SetAt(u"cam_id", u"0");
    axis.LoadFromChannel(server.get());
    EXPECT_FALSE(axis.GetDlgItem(IDC_CONNECTION_CAMERA_ID)->IsWindowEnabled());
}

// Covers three kinds of list: fixed items stored by number, serial framing stored by code, and
// protocols that come from the model or from the camera.
TEST_F(VendorConnectionTest, ListsShowWhatTheCameraHoldsAndAListWithoutChoiceKeepsIt)
{
    // The Arecont streaming protocol is stored as the item's number.
    CPageVendorConnection& arecont = Page(u"CPageArecontNetwork");
    struct Stored {
        const char16_t* value;
        const char16_t* shown;
    };
    // "1" and "2" have names. "3" has none and is shown as it stands, and an empty value shows
    // nothing. All four must come back unchanged when only the port is edited.
    for (const Stored& s : std::vector<Stored>{{u"2", u"HTTP"}, {u"1", u"TFTP"}, {u"3", u"3"}, {u"", u""}}) {
        std::unique_ptr<wq::CEleChannel> channel = Edited("2:0");
        Network(*channel).SetAt(u"streaming_protocol", s.value);
        arecont.LoadFromChannel(channel.get());
        EXPECT_EQ(arecont.GetControlText(IDC_CONNECTION_PROTOCOL), s.shown) << CString(s.value).ToUtf8();
        Type(arecont, IDC_CAMERA_HTTP_PORT, u"8080");
        arecont.SaveToChannel(channel.get());
        EXPECT_EQ(Network(*channel)[u"streaming_protocol"], s.value) << "kept as stored";
    }
    std::unique_ptr<wq::CEleChannel> channel = Edited("2:0");
    Network(*channel).SetAt(u"streaming_protocol", u"3");
    arecont.LoadFromChannel(channel.get());
    // The stored number is the item's position plus one: choosing item 0 saves "1", which the
    // cases above show as TFTP.
    Choose(arecont, IDC_CONNECTION_PROTOCOL, 0);
    arecont.SaveToChannel(channel.get());
    EXPECT_EQ(Network(*channel)[u"streaming_protocol"], u"1");
    // The channel lives until the end of this statement, so the check after it reads nothing but
    // the page's own control. Two items must remain, HTTP and TFTP, without the "3" from the load
    // before.
    arecont.LoadFromChannel(Edited("2:0").get());
    EXPECT_EQ(arecont.GetDlgItem(IDC_CONNECTION_PROTOCOL)->SendMessage(CB_GETCOUNT, 0, 0), 2)
        << "the value a camera before added is gone";

    // ActiVS: the serial framing by its code, the PTZ protocols from the model or the camera.
    CPageVendorConnection& acti = Page(u"CPageActiVSConnection");
    std::unique_ptr<wq::CEleChannel> server = Edited("7:0");
    // Lower case again: "8e1" has to match the item shown as "8,Even,1".
    Network(*server).SetAt(u"serial_port_configuration", u"8e1");
    Network(*server).SetAt(u"serial_port_baud_rate", u"9600");
    Network(*server).SetAt(u"PTZ_protocol", u"PELCO-P");
    acti.LoadFromChannel(server.get());
    EXPECT_EQ(acti.GetControlText(IDC_CONNECTION_SERIAL), u"8,Even,1");
    EXPECT_EQ(acti.GetControlText(IDC_CONNECTION_BAUD_RATE), u"9600");
    EXPECT_EQ(acti.GetControlText(IDC_CONNECTION_PTZ_PROTOCOL), u"PELCO-P");
    EXPECT_EQ(acti.GetDlgItem(IDC_CONNECTION_PTZ_PROTOCOL)->SendMessage(CB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(acti.GetDlgItem(IDC_CONNECTION_SUPPORT_PTZ)->IsWindowVisible());
    // Item 1 is saved as "8O1". The baud rate was not touched and must keep its 9600.
    Choose(acti, IDC_CONNECTION_SERIAL, 1);
    acti.SaveToChannel(server.get());
    EXPECT_EQ(Network(*server)[u"serial_port_configuration"], u"8O1");
    EXPECT_EQ(Network(*server)[u"serial_port_baud_rate"], u"9600");
    EXPECT_EQ(server->modified_sections, 0x2u);

    // A camera whose model names no protocols: its own list; with neither, an empty list.
    std::unique_ptr<wq::CEleChannel> plain = Edited("7:0");
    // Dropping the profile takes away the model's protocols, so the page has to fall back to the
    // camera's own list.
    plain->profile.reset();
    Network(*plain).SetAt(u"PTZ_protocol_list", u"Lilin,,Samsung");
    Network(*plain).SetAt(u"PTZ_protocol", u"Samsung");
    acti.LoadFromChannel(plain.get());
    // "Lilin,,Samsung" has three parts, but the empty one must not become an item.
    EXPECT_EQ(acti.GetDlgItem(IDC_CONNECTION_PTZ_PROTOCOL)->SendMessage(CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(acti.GetControlText(IDC_CONNECTION_PTZ_PROTOCOL), u"Samsung");
    // The stored protocol is emptied together with the list, so there is neither a protocol to
    // offer nor a current one to show.
    Network(*plain).SetAt(u"PTZ_protocol_list", u"");
    Network(*plain).SetAt(u"PTZ_protocol", u"");
    acti.LoadFromChannel(plain.get());
    EXPECT_EQ(acti.GetDlgItem(IDC_CONNECTION_PTZ_PROTOCOL)->SendMessage(CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(acti.ListCode(IDC_CONNECTION_PTZ_PROTOCOL), u"");
}

// Here port, account and password all belong to one connection record, so any change sets bit 0x2,
// even an account, which sets 0x1 on an ordinary camera.
TEST_F(VendorConnectionTest, ADevicesConnectionIsWrittenWholeAndItsPasswordOnlyWhenTyped)
{
    // The explicit return type keeps this a reference to the channel's record instead of a copy,
    // so reads after a save see the new values. The cast throws for a channel of another class.
    const auto info = [](wq::CEleChannel& channel) -> wq::CEleChannelWqVirtual_ConnetInfo& {
        return dynamic_cast<wq::CEleChannelWqRemote&>(channel).connect_info;
    };
    struct Case {
        const char* what;
        int control;
        const char16_t* value;
        uint32_t bits;
        // Decides two checks: whether passwd_edited is set, and whether the record holds the typed
        // password or still "remote-pass".
        bool passwordSet;
    };
    for (const Case& c : std::vector<Case>{{"nothing but the same port", IDC_CAMERA_HTTP_PORT, u"6002", 0, false},
                                           {"the stream port", IDC_CAMERA_HTTP_PORT, u"6012", 0x2, false},
                                           {"the account's letter case", IDC_CAMERA_ACCOUNT, u"Admin", 0x2, false},
                                           {"the password alone", IDC_CAMERA_PASSWORD, u"N3w-remote", 0x2, true}}) {
        // Each case runs on both devices with a channel of its own, so no edit carries over to the
        // next case.
        for (const auto& [id, name] : {std::pair{kVirtualDevice, u"CPageWQDVConnection"},
                                       std::pair{kGenericDevice, u"CPageWQDGConnection"}}) {
            std::unique_ptr<wq::CEleChannel> channel = Edited(id);
            CPageVendorConnection& page = Page(name);
            page.LoadFromChannel(channel.get());
            const std::string what = std::string(id) + " " + c.what;
            EXPECT_EQ(page.GetControlText(IDC_CAMERA_ADDRESS), info(*channel).svr_ip_addr) << what;
            EXPECT_EQ(page.GetControlText(IDC_CONNECTION_DEVICE_NAME), u"Branch office") << what;
            EXPECT_TRUE(page.GetControlText(IDC_CAMERA_PASSWORD) == kStoredSecretMark) << what << ": never shown";
            EXPECT_FALSE(page.GetDlgItem(IDC_CAMERA_LINK)->IsWindowVisible()) << what;
            Type(page, c.control, c.value);
            page.SaveToChannel(channel.get());
            EXPECT_EQ(channel->modified_sections, c.bits) << what;
            EXPECT_EQ(info(*channel).passwd_edited, c.passwordSet) << what;
            EXPECT_TRUE(info(*channel).svr_login_passwd == (c.passwordSet ? c.value : u"remote-pass")) << what;
            // The control named for the HTTP port holds the stream port on these pages, so it is
            // compared with svr_stream_port.
            if (c.bits != 0 && c.control != IDC_CAMERA_PASSWORD) {
                EXPECT_EQ(c.control == IDC_CAMERA_ACCOUNT ? info(*channel).svr_login_id : info(*channel).svr_stream_port,
                          c.value)
                    << what;
            }
        }
    }

    // Through the camera settings dialog to the recorder, whose device holds the new port.
    CDlgCameraModifySetting dialog(nullptr, controller.get());
    dialog.SetChannelList({Stored(CString(kVirtualDevice).GetString())->GetGuid()});
    // Answers the message boxes that come up while the dialog runs; the usual IDOK is put back
    // afterwards.
    boxes.answer = IDYES;
    // The steps run while the dialog is open. An ASSERT in here leaves the lambda only, and the
    // test goes on after RunModal.
    RunModal(dialog, [&] {
        auto* page = dynamic_cast<CPageVendorConnection*>(dialog.Catalogue().ShownPages().front());
        ASSERT_NE(page, nullptr);
        page->GetDlgItem(IDC_CAMERA_HTTP_PORT)->SetFocus();
        // Selects the whole text so that the keys replace the old port; otherwise the digits would
        // be added to it.
        page->GetDlgItem(IDC_CAMERA_HTTP_PORT)->SendMessage(EM_SETSEL, 0, -1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6012"));
        // Brings the Apply button up to date with the edit before its state is checked and it is
        // clicked.
        dialog.UpdateButtons();
        CWnd* apply = dialog.GetDlgItem(CDlgCameraModifySetting::kApply);
        ASSERT_TRUE(apply->IsWindowEnabled());
        QWidget* widget = wq::mfc::WidgetOf(*apply);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        // The change reaches the recorder some time after the click, so the test keeps pumping
        // events until the new port shows up there.
        EXPECT_TRUE(PumpUntil([&] {
            return cameras.Detail(kVirtualDevice).find("svr_stream_port='6012'") != std::string::npos;
        }));
    });
    boxes.answer = IDOK;
    EXPECT_NE(cameras.Detail(kVirtualDevice).find("svr_message_port='6001'"), std::string::npos) << "the rest as it was";
}

// Both buttons are pressed once with No and once with Yes, and everything is counted at the end:
// exactly one request of each kind means that No sent nothing and Yes sent one.
TEST_F(VendorConnectionTest, RestoreAndSaveToFlashActOnTheCameraOnlyOnYes)
{
    CPageVendorConnection& arecont = Page(u"CPageArecontNetwork");
    std::unique_ptr<wq::CEleChannel> channel = Edited("2:0");
    arecont.LoadFromChannel(channel.get());
    // Counts by name all requests the recorder has received so far, not just those since the last
    // call.
    const auto received = [&](const std::string& name) {
        size_t count = 0;
        for (const auto& request : recorder->broker().received())
            count += request.name == name ? 1 : 0;
        return count;
    };
    for (const int answer : {IDNO, IDYES}) {
        boxes.answer = answer;
        // Emptied per round, so entries 0 and 1 are this round's questions, in the order of the
        // two presses. The question must come up whatever the answer will be.
        boxes.texts.clear();
        // A button click arrives as WM_COMMAND with notification code 0, so sending the message
        // directly runs the page's normal handler.
        arecont.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONNECTION_RESTORE, 0), 0);
        arecont.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONNECTION_SAVE_FLASH, 0), 0);
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[0], Trans(u"@#It will reset the camera to factory settings, are you sure?@@2-10-100302"));
        EXPECT_EQ(boxes.texts[1],
                  Trans(u"@#It will save current settings to flash, are you sure?@@1-Arecont Connection Page-100622"));
    }
    // Requests may still be on their way, so the counts are read only after this.
    Settle();
    EXPECT_EQ(received("Update.Vantor.Camera-Arecont.FactoryDefault"), 1u);
    EXPECT_EQ(received("Update.Vantor.Camera-Arecont.SaveToFlash"), 1u);
    EXPECT_EQ(restores.load(), 1);
    EXPECT_EQ(flashes.load(), 1);
    EXPECT_FALSE(arecont.IsModified()) << "acting on the camera is no edit";
    EXPECT_EQ(channel->modified_sections, 0u);
}

// For each vendor, edits through real key and mouse input, applies, checks the recorder, then
// opens a second dialog to see that the saved port is shown without a pending change.
TEST_F(VendorConnectionTest, EveryVendorsChangeReachesTheRecorderThroughTheCameraSettingsDialog)
{
    const auto typeInto = [](CWnd& page, int id, const char* text) {
        CWnd* control = page.GetDlgItem(id);
        control->SetFocus();
        control->SendMessage(EM_SETSEL, 0, -1);
        // Keys go to whichever widget really has the focus, as they would for a user. If none has
        // it, the ASSERT leaves just this lambda, and the missing text shows up in the caller's
        // later checks.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString::fromUtf8(text));
    };
    // Returns a value, so it cannot use a fatal ASSERT, which works in void functions only. It may
    // return null, and callers have to check that themselves.
    const auto shownConnection = [](CDlgCameraModifySetting& dialog) {
        auto* page = dynamic_cast<CPageVendorConnection*>(dialog.Catalogue().ShownPages().front());
        EXPECT_NE(page, nullptr);
        return page;
    };
    for (const VendorCamera& camera : kVendorCameras) {
        const GUID guid = Stored(CString(camera.id).GetString())->GetGuid();
        // Compared as a string_view because == on two char16_t pointers would compare addresses.
        // Infinova's page has no account box to type into.
        const bool hasAccount = std::u16string_view(camera.page) != u"CPageInfinovaConnection";
        CDlgCameraModifySetting dialog(nullptr, controller.get());
        dialog.SetChannelList({guid});
        RunModal(dialog, [&] {
            CPageVendorConnection* page = shownConnection(dialog);
            ASSERT_NE(page, nullptr) << camera.model;
            EXPECT_EQ(std::u16string_view(page->Policy().page), camera.page);
            EXPECT_TRUE(page->IsWindowVisible()) << camera.model << ": the first tab";
            EXPECT_EQ(page->GetControlText(IDC_CAMERA_MODEL), CString(camera.model));
            typeInto(*page, IDC_CAMERA_HTTP_PORT, "8081");
            if (hasAccount)
                typeInto(*page, IDC_CAMERA_ACCOUNT, "operator");
            dialog.UpdateButtons();
            CWnd* apply = dialog.GetDlgItem(CDlgCameraModifySetting::kApply);
            ASSERT_TRUE(apply->IsWindowEnabled()) << camera.model;
            QWidget* widget = wq::mfc::WidgetOf(*apply);
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
            // If the port never arrives, the text of the last message box is added to the failure,
            // which shows why a save was refused.
            EXPECT_TRUE(PumpUntil([&] { return cameras.Detail(camera.id).find("http_port='8081'") != std::string::npos; }))
                << camera.model << (boxes.texts.empty() ? std::string() : " " + boxes.texts.back().ToUtf8());
            if (hasAccount) {
                // There is no further wait here, so the account has to reach the recorder together
                // with the port.
                EXPECT_NE(cameras.Detail(camera.id).find("login_id='operator'"), std::string::npos) << camera.model;
            }
            EXPECT_NE(cameras.Detail(camera.id).find("login_passwd='camera-pass'"), std::string::npos)
                << camera.model << ": the password not typed over stays";
            // Set as the last step, so that a question asked while the dialog closes is answered
            // with Yes.
            boxes.answer = IDYES;
        });
        boxes.answer = IDOK;
        // The recorder has the port by now, but the next dialog opens on the stored channel.
        // Without this wait it could still show the old port.
        ASSERT_TRUE(PumpUntil([&] {
            return Stored(CString(camera.id).GetString())->GetValue(u"wq:network", u"http_port") == u"8081";
        })) << camera.model;
        CDlgCameraModifySetting again(nullptr, controller.get());
        again.SetChannelList({guid});
        RunModal(again, [&] {
            CPageVendorConnection* page = shownConnection(again);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->GetControlText(IDC_CAMERA_HTTP_PORT), u"8081") << camera.model;
            // A change that was sent must not remain marked as unsent, or the reopened page would
            // start out modified.
            EXPECT_FALSE(page->IsModified()) << camera.model;
            boxes.answer = IDYES;
        });
        boxes.answer = IDOK;
    }
}

} // namespace
} // namespace pelion::settings::test
