// The connection and image pages of the second group of vendors (rows of the connection and image
// policy tables) on cameras of the simulated recorder: each connection page's check order, what a
// save writes and marks (credentials compared exactly, Support PTZ only a video server's), the
// state line of pages that follow the camera's state, one image send per change with the ranges
// and choices of the model, nothing of the channel before, and each vendor's change through the
// camera settings dialog to the recorder and back.

#include "Pelion/settings/camera/CPageHalden2Ptz.h"
#include "Pelion/settings/camera/CPageMobotixImage.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ChannelStore.h"
#include "Pelion/settings/camera/ConnectionResource.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/tests/camera/VendorCamerasB.h"
#include "TarselKernel/channels/CEleChannelMobotix.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <QApplication>
#include <QTest>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;

// Drives the vendors' connection, image and PTZ pages with typed text, list choices, keys and
// window messages, then compares what the page shows with what the channel holds. Most tests load
// a private copy from Edited() into a page and save or send from there; the dialog runs at the end
// of the last two tests start from the stored channel and wait for the recorder. One page object
// is loaded with several channels in a row, so whatever a load fails to reset turns up in a later
// check. Pending changes are bits in modified_sections: 0x1 common, 0x2 network, 0x4 image, 0x800
// PTZ. A connection or PTZ change sets its bit on save, while an image choice goes out at once and
// leaves none.
class VendorPagesBTest : public VendorCamerasBFixture {
protected:
    // These helpers ask the control itself by window message, so they see what the user sees and
    // not what the page remembers. The result of GetDlgItem is used as it comes: the id has to
    // exist on the page.
    static int Position(CWnd& page, int slider) { return static_cast<int>(page.GetDlgItem(slider)->SendMessage(TBM_GETPOS, 0, 0)); }
    static int RangeMax(CWnd& page, int slider) { return static_cast<int>(page.GetDlgItem(slider)->SendMessage(TBM_GETRANGEMAX, 0, 0)); }
    static int Count(CWnd& page, int list) { return static_cast<int>(page.GetDlgItem(list)->SendMessage(CB_GETCOUNT, 0, 0)); }
    // Enabled says nothing about visible: a hidden list can still be enabled, so tests that care
    // about both ask IsWindowVisible as well.
    static bool Usable(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
};

// What a user can type wrong into a field, by its label.
const std::map<std::u16string, const char16_t*> kBadValuesB = {
    {u"Connection port", u"80abc"}, {u"Connection port number", u"0"}, {u"HTTP port", u"65536"},
    {u"HTTP Port", u"-1"},          {u"HTTP port number", u"8o"},      {u"RTSP port", u""},
    {u"RTSP port number", u"x"},    {u"Account", u"a/b"},              {u"Password", u"pass:word"},
    {u"IP Address", u"192.168..7"},
};

// For each starting field the page is loaded afresh and that field and all the later ones get bad
// values, so the refusal has to name the starting one. Tessar checks HTTP port, account, password,
// address: starting at 1, the port is good and the other three are bad, and "Account" is expected.
// A page that looked at the address before the account would answer "IP Address" there.
TEST_F(VendorPagesBTest, EachConnectionPageNamesTheFirstBadFieldInItsOwnOrder)
{
    // A field by its control and label; `says`: the whole message its refusal shows instead of
    // naming the label.
    struct Field {
        // The label does two jobs: it is the key into kBadValuesB, where a label without an entry
        // makes at() throw, and it is the text expected from the refusal unless `says` replaces
        // it.
        int first;
        const char16_t* second;
        const char16_t* says = nullptr;
    };
    const Field account{IDC_CAMERA_ACCOUNT, u"Account"};
    const Field password{IDC_CAMERA_PASSWORD, u"Password"};
    const Field address{IDC_CAMERA_ADDRESS, u"IP Address"};
    const Field http{IDC_CAMERA_HTTP_PORT, u"HTTP port number"};
    // The label stays "HTTP port number" so that the bad value is still found; only the expected
    // text differs. That value is "8o", so the range message is expected for text that is no
    // number, too.
    const Field rangedHttp{IDC_CAMERA_HTTP_PORT, u"HTTP port number", u"HTTP port range is 1-65535 !"};
    const Field rangedRtsp{IDC_CAMERA_RTSP_PORT, u"RTSP port number", u"RTSP port range is 1-65535 !"};
    // The fields stand in the order in which the page checks them, and that order is itself what
    // the test compares.
    struct Order {
        const char* camera;
        const char16_t* page;
        std::vector<Field> fields;
    };
    // The port labels differ from page to page, and each spelling has its own bad value: "HTTP
    // port" gets 65536, "HTTP Port" gets -1 and "HTTP port number" gets 8o. A row with a wrong
    // spelling therefore fails on the label as well as on the order.
    for (const Order& order : std::vector<Order>{
             {"21:0", u"CPageHikVisionConnection",
              {{IDC_CONNECTION_CONNECTION_PORT, u"Connection port"}, {IDC_CAMERA_HTTP_PORT, u"HTTP port"},
               {IDC_CAMERA_RTSP_PORT, u"RTSP port"}, account, password, address}},
             {"22:0", u"CPagePelco2Network",
              {address, {IDC_CAMERA_HTTP_PORT, u"HTTP Port"}, {IDC_CAMERA_RTSP_PORT, u"RTSP port number"},
               {IDC_CONNECTION_CONNECTION_PORT, u"Connection port number"}, account, password}},
             {"23:0", u"CPageTessarConnection", {http, account, password, address}},
             {"24:0", u"CPageHaldenConnection", {http, {IDC_CAMERA_RTSP_PORT, u"RTSP port number"}, account, password, address}},
             {"28:0", u"CPageHalden2Connection", {http, {IDC_CAMERA_RTSP_PORT, u"RTSP port number"}, account, password, address}},
             {"29:0", u"CPageLilinConnection", {{IDC_CAMERA_HTTP_PORT, u"HTTP Port"}, account, password, address}},
             // FlexWATCH and Sanyo say their ports' range, and check the account and the address
             // too, not only their ports.
             {"30:0", u"CPageFlexWATCHNetwork", {rangedHttp, rangedRtsp, account, password, address}},
             {"31:0", u"CPageSanyoConnect", {rangedHttp, rangedRtsp, account, password, address}},
             {"32:0", u"CPageDynaColorConnection", {http, {IDC_CAMERA_RTSP_PORT, u"RTSP port number"}, account, password, address}},
         }) {
        std::unique_ptr<wq::CEleChannel> channel = Edited(order.camera);
        CPageVendorConnection& page = Page(order.page);
        const std::string vendor = CString(order.page).ToUtf8();
        page.LoadFromChannel(channel.get());
        // An empty refusal means that the page accepts everything. Without this check a camera
        // value the page dislikes could be mistaken for a refusal of the typed ones.
        EXPECT_EQ(Refusal(page).ToUtf8(), "") << vendor << ": the camera's own values pass";
        for (size_t first = 0; first < order.fields.size(); ++first) {
            // Loading again puts the camera's good values back into the fields before `first`,
            // which the round before had spoilt.
            page.LoadFromChannel(channel.get());
            for (size_t i = first; i < order.fields.size(); ++i)
                Type(page, order.fields[i].first, kBadValuesB.at(order.fields[i].second));
            const Field& refused = order.fields[first];
            EXPECT_EQ(Refusal(page).ToUtf8(), CString(refused.says != nullptr ? refused.says : refused.second).ToUtf8())
                << vendor << " from field " << first;
        }
    }
    // The Pelco account takes no dot; HikVision's (an id) takes none either.
    CPageVendorConnection& pelco = Page(u"CPagePelco2Network");
    std::unique_ptr<wq::CEleChannel> ip110 = Edited("22:0");
    pelco.LoadFromChannel(ip110.get());
    // A blank inside the name is enough for a refusal by the account's label; the other fields
    // keep the camera's own values.
    Type(pelco, IDC_CAMERA_ACCOUNT, u"cam admin");
    EXPECT_EQ(Refusal(pelco), u"Account");
}

// Each row types at most one value, saves, and compares the whole mask, so a save that also marks
// the other section fails just as one that marks nothing. The password rows differ from the
// cameras' "camera-pass" in case alone, as "Camera-pass" does: a comparison that ignored case
// would leave the mask at 0 and lose the change.
TEST_F(VendorPagesBTest, ASaveWritesOnlyTheChangedSectionComparingCredentialsExactly)
{
    struct Case {
        const char* camera;
        const char16_t* page;
        int control;            //< 0: nothing typed
        const char16_t* typed;
        // The complete expected mask and not a bit to look for: 0x1 for the login, 0x2 for a port,
        // 0 when nothing was typed.
        uint32_t marked;
        const char16_t* map;
        const char16_t* key;    //< what the channel then holds under it
        const char16_t* held;
    };
    // The row without a control is a bare load and save: the port has to read 80 as before and the
    // mask has to stay 0, or opening a page and saving it would count as a change.
    for (const Case& c : std::vector<Case>{
             {"21:0", u"CPageHikVisionConnection", IDC_CONNECTION_CONNECTION_PORT, u"8001", 0x2, u"network",
              u"connection_port", u"8001"},
             {"21:0", u"CPageHikVisionConnection", IDC_CAMERA_PASSWORD, u"Camera-pass", 0x1, u"common", u"login_passwd",
              u"Camera-pass"},
             {"21:0", u"CPageHikVisionConnection", IDC_CAMERA_ACCOUNT, u"Admin", 0x1, u"common", u"login_id", u"Admin"},
             {"21:0", u"CPageHikVisionConnection", 0, nullptr, 0, u"network", u"http_port", u"80"},
             {"22:0", u"CPagePelco2Network", IDC_CONNECTION_CONNECTION_PORT, u"8002", 0x2, u"network",
              u"connection_port", u"8002"},
             {"22:0", u"CPagePelco2Network", IDC_CAMERA_PASSWORD, u"CAMERA-PASS", 0x1, u"common", u"login_passwd",
              u"CAMERA-PASS"},
             {"23:0", u"CPageTessarConnection", IDC_CAMERA_HTTP_PORT, u"8080", 0x2, u"network", u"http_port", u"8080"},
             {"24:0", u"CPageHaldenConnection", IDC_CAMERA_RTSP_PORT, u"8554", 0x2, u"network", u"rtsp_port", u"8554"},
             {"24:0", u"CPageHaldenConnection", IDC_CAMERA_ACCOUNT, u"ADMIN", 0x1, u"common", u"login_id", u"ADMIN"},
             {"28:0", u"CPageHalden2Connection", IDC_CAMERA_PASSWORD, u"camera-PASS", 0x1, u"common", u"login_passwd",
              u"camera-PASS"},
             {"29:0", u"CPageLilinConnection", IDC_CAMERA_HTTP_PORT, u"8081", 0x2, u"network", u"http_port", u"8081"},
             {"30:0", u"CPageFlexWATCHNetwork", IDC_CAMERA_PASSWORD, u"Camera-Pass", 0x1, u"common", u"login_passwd",
              u"Camera-Pass"},
             {"31:0", u"CPageSanyoConnect", IDC_CAMERA_RTSP_PORT, u"8554", 0x2, u"network", u"rtsp_port", u"8554"},
             {"31:0", u"CPageSanyoConnect", IDC_CAMERA_PASSWORD, u"CAMERA-pass", 0x1, u"common", u"login_passwd",
              u"CAMERA-pass"},
             {"32:0", u"CPageDynaColorConnection", IDC_CAMERA_PASSWORD, u"other-pass", 0x1, u"common", u"login_passwd",
              u"other-pass"},
         }) {
        // A fresh copy per row, so that the marks and values of one row do not reach the next.
        std::unique_ptr<wq::CEleChannel> channel = Edited(c.camera);
        // A camera that is no video server but holds a PTZ choice: nothing to rewrite on every save.
        const bool maps = dynamic_cast<wq::CEleChannelSanyo*>(channel.get()) == nullptr;
        // Map and Value serve the rows whose channel is not a Sanyo one. A Sanyo channel is read
        // through ChannelStore, which this loop uses for all its rows.
        if (maps)
            Map(*channel, u"network").SetAt(u"support_ptz", u"Y");
        CPageVendorConnection& page = Page(c.page);
        const std::string what = CString(c.page).ToUtf8() + " " + CString(c.key).ToUtf8();
        page.LoadFromChannel(channel.get());
        if (c.control != 0)
            Type(page, c.control, c.typed);
        // A value the page refuses would make the checks below meaningless, so the test stops here
        // in that case.
        ASSERT_TRUE(page.Validate()) << what;
        page.SaveToChannel(channel.get());
        EXPECT_EQ(channel->modified_sections, c.marked) << what;
        // ChannelStore takes the section and the name in one key, for example
        // "network/connection_port".
        const CString key = CString(c.map) + u"/" + c.key;
        EXPECT_EQ(ChannelStore(*channel).Get(key.GetString()), c.held) << what;
        // Y was put in before the load. A page that saved its hidden Support PTZ list for a plain
        // camera would overwrite it or mark the network section.
        if (maps) {
            EXPECT_EQ(Value(*channel, u"network", u"support_ptz"), u"Y") << what << ": no video server's choice written";
        }
    }

    // Tessar: the video server input number is the user's only when it is not 0.
    CPageVendorConnection& tessar = Page(u"CPageTessarConnection");
    // As it comes, this camera has no input number of its own, so the field is off after the first
    // load.
    std::unique_ptr<wq::CEleChannel> camera = Edited("23:0");
    tessar.LoadFromChannel(camera.get());
    EXPECT_FALSE(Usable(tessar, IDC_CONNECTION_CAMERA_ID));
    // The number goes into the channel and not into the page, so it takes another load to turn the
    // field on.
    Map(*camera, u"network").SetAt(u"cam_id", u"2");
    tessar.LoadFromChannel(camera.get());
    // Typing needs an enabled field; if it were still off, the checks after the save would say
    // nothing about saving.
    ASSERT_TRUE(Usable(tessar, IDC_CONNECTION_CAMERA_ID));
    Type(tessar, IDC_CONNECTION_CAMERA_ID, u"3");
    tessar.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x2u);
    EXPECT_EQ(Value(*camera, u"network", u"cam_id"), u"3");
}

// The stored choice is a lower-case y on purpose. It has to be read as Y, yet the save must not
// take y against Y for a change, so the mask stays 0 until item 1, which is N, is chosen. The same
// page then loads a plain camera, where both the list and its label have to disappear.
TEST_F(VendorPagesBTest, SupportPtzIsOfferedForAVideoServerAndStoredAsYOrN)
{
    CPageVendorConnection& page = Page(u"CPageHikVisionConnection");
    std::unique_ptr<wq::CEleChannel> server = Edited(kHikVisionVideoServer);
    ASSERT_TRUE(server->IsVideoServer());
    Map(*server, u"network").SetAt(u"support_ptz", u"y");
    page.LoadFromChannel(server.get());
    EXPECT_TRUE(page.GetDlgItem(IDC_CONNECTION_SUPPORT_PTZ)->IsWindowVisible());
    EXPECT_EQ(page.ListCode(IDC_CONNECTION_SUPPORT_PTZ), u"Y") << "any case";
    page.SaveToChannel(server.get());
    EXPECT_EQ(server->modified_sections, 0u) << "an unchanged choice is no change";
    // Item 1 is N: the save now marks the network section alone and writes the capital letter.
    Choose(page, IDC_CONNECTION_SUPPORT_PTZ, 1);
    page.SaveToChannel(server.get());
    EXPECT_EQ(server->modified_sections, 0x2u);
    EXPECT_EQ(Value(*server, u"network", u"support_ptz"), u"N");

    std::unique_ptr<wq::CEleChannel> camera = Edited("21:0");
    page.LoadFromChannel(camera.get());
    EXPECT_FALSE(page.GetDlgItem(IDC_CONNECTION_SUPPORT_PTZ)->IsWindowVisible()) << "nothing of the server before";
    EXPECT_FALSE(page.GetDlgItem(IDC_CONNECTION_SUPPORT_PTZ_LABEL)->IsWindowVisible());
}

// Puts one unsent bit at a time on the channel and asks whether the page counts it as its own
// after a load. A page that ignored a bit it watches would hide an unsent change from the user,
// and one that took a foreign bit would report a change it does not hold.
TEST_F(VendorPagesBTest, ALoadIsModifiedOnlyByTheUnsentSectionsThePageWatches)
{
    // The two flags say whether the common bit and the network bit make the page modified. Pelco
    // differs from the rest: 0x1 leaves it unmodified, 0x2 does not.
    for (const auto& [camera, name, common, network] :
         std::vector<std::tuple<const char*, const char16_t*, bool, bool>>{
             {"21:0", u"CPageHikVisionConnection", true, true},
             {"22:0", u"CPagePelco2Network", false, true},
             {"23:0", u"CPageTessarConnection", true, true},
             {"24:0", u"CPageHaldenConnection", true, true},
             {"28:0", u"CPageHalden2Connection", true, true},
             {"30:0", u"CPageFlexWATCHNetwork", true, true},
             {"31:0", u"CPageSanyoConnect", true, true}}) {
        CPageVendorConnection& page = Page(name);
        std::unique_ptr<wq::CEleChannel> channel = Edited(camera);
        // The third pair is the image section, which no connection page in the table may take for
        // its own.
        for (const auto& [bits, modified] : {std::pair{0x1u, common}, {0x2u, network}, {0x4u, false}}) {
            // An assignment, not an or: the bit of the round before is gone, so each load sees a
            // single one.
            channel->modified_sections = bits;
            page.LoadFromChannel(channel.get());
            EXPECT_EQ(page.IsModified(), modified) << CString(name).ToUtf8() << " bits " << bits;
        }
    }
}

// The state is read at the load and again when the kernel's notice arrives. Between the two the
// page is not loaded again, so the second text has to come from its handling of the message.
TEST_F(VendorPagesBTest, EveryConnectionPageKeepsItsStateLineCurrent)
{
    // The Tessar and Halden pages follow the camera's state as every other connection page does.
    for (const auto& [camera, name] : std::vector<std::pair<const char*, const char16_t*>>{
             {"23:0", u"CPageTessarConnection"}, {"24:0", u"CPageHaldenConnection"}, {"21:0", u"CPageHikVisionConnection"},
             {"28:0", u"CPageHalden2Connection"}, {"31:0", u"CPageSanyoConnect"}}) {
        CPageVendorConnection& page = Page(name);
        std::unique_ptr<wq::CEleChannel> channel = Edited(camera);
        channel->state_attributes.SetAt(u"connect.status", u"SUCCESS");
        page.LoadFromChannel(channel.get());
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_STATE), u"camera online") << CString(name).ToUtf8();
        // The edited copy keeps SUCCESS and the stored channel goes to AUTH. The changed text
        // therefore shows that the page takes the state from the channel in the notice and not
        // from the copy it was loaded with.
        wq::CEleChannel& stored = *Stored(CString(camera).GetString());
        stored.state_attributes.SetAt(u"connect.status", u"AUTH");
        // The notice lives on the stack and travels as an address. That works because SendMessage
        // returns only after the page has handled it; a posted message would find the object gone.
        wq::KernelNotice notice = wq::MakeNotice(&stored);
        page.SendMessage(wq::wm_BK_MSG_CHANNEL_STATE_UPDATE, 0, reinterpret_cast<LPARAM>(&notice));
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_STATE), u"camera authorization fail") << CString(name).ToUtf8();
    }
}

// A row puts a start value into the channel, loads the page and makes one change the way a user
// does. HikVision's contrast, for example, starts at 40, one press of the right key makes 41, and
// the channel has to hold 41 after a single send. Neither the page nor the channel may stay
// marked, since the change is already out.
TEST_F(VendorPagesBTest, EachImageChangeIsWrittenAndSentOnceAndALoadSendsNothing)
{
    // KeyRight moves a slider one step, Choose picks a list item, and Click switches a check box,
    // done below with the space bar.
    enum class Act { KeyRight, Choose, Click };
    struct Case {
        const char* camera;
        const char16_t* page;
        int control;
        Act act;
        // Counts for Choose alone; the other two acts ignore it.
        int item;
        const char16_t* key;
        const char16_t* written; //< null: the value one step above 40
    };
    // The keys and values are spelt the way the vendor has them: Halden's are "Contrast" and
    // "Mirror.Vert" with Y for on, where Tessar has "mirror" with 1.
    for (const Case& c : std::vector<Case>{
             {"21:0", u"CPageHikVisionImage", 2341, Act::KeyRight, 0, u"contrast", nullptr},
             {"22:0", u"CPagePelco2Image", 2309, Act::KeyRight, 0, u"hue", nullptr},
             {"22:0", u"CPagePelco2Image", 1207, Act::Choose, 1, u"saturation_mode", u"1"},
             {"23:0", u"CPageTessarImage", 2304, Act::KeyRight, 0, u"sharpness", u"5"},
             {"23:0", u"CPageTessarImage", 1254, Act::Click, 0, u"mirror", u"1"},
             {"24:0", u"CPageHaldenImage", 1851, Act::KeyRight, 0, u"Contrast", nullptr},
             {"24:0", u"CPageHaldenImage", 2257, Act::Choose, 1, u"Exposure", u"Manual"},
             {"24:0", u"CPageHaldenImage", 2255, Act::Click, 0, u"Mirror.Vert", u"Y"},
             {"25:0", u"CPageToshibaImage", 1849, Act::KeyRight, 0, u"brightness", nullptr},
             {"25:0", u"CPageToshibaImage", 1216, Act::Choose, 2, u"sharpness", u"HIGH"},
             {"26:0", u"CPagePanasonicImage", 1849, Act::KeyRight, 0, u"brightness", nullptr},
             {"26:0", u"CPagePanasonicImage", 2245, Act::Choose, 1, u"ac_pwr_freq", u"60Hz"},
             {"28:0", u"CPageHalden2Image", 2309, Act::KeyRight, 0, u"hue", nullptr},
             {"29:0", u"CPageLilinImage", 2430, Act::Choose, 7, u"contrast", u"7"},
             {"30:0", u"CPageFlexWATCHImage", 2499, Act::Choose, 1, u"color_mode", u"Mono"},
             {"30:0", u"CPageFlexWATCHImage", 2498, Act::KeyRight, 0, u"brightness", nullptr},
             {"31:0", u"CPageSanyoImage", 2625, Act::Choose, 1, u"gamma", u"1.0"},
             {"32:0", u"CPageDynaColorImage", 12402, Act::Choose, 1, u"rotate", u"180"},
             {"33:0", u"CPageiCanTekImage", 2778, Act::Choose, 1, u"blc", u"Off"},
             {"33:0", u"CPageiCanTekImage", 2770, Act::KeyRight, 0, u"sharpness", u"5"},
         }) {
        std::unique_ptr<wq::CEleChannel> channel = Edited(c.camera);
        // Three start values: the sharpness sliders begin at 4 and have to end at 5, since 40
        // would lie beyond iCanTek's highest position of 10; the other sliders begin at 40; lists
        // and check boxes begin empty. Toshiba's sharpness is a list, which is why the act is
        // asked as well as the key.
        ChannelStore(*channel).Set((CString(u"image/") + c.key).GetString(),
                                   c.key == CString(u"sharpness") && c.act == Act::KeyRight ? u"4"
                                   : c.written == nullptr                                   ? u"40"
                                                                                            : u"");
        CPageVendorImage& page = ImagePage(c.page);
        const std::string what = CString(c.page).ToUtf8() + " " + CString(c.key).ToUtf8();
        // Filling the controls must not pass for a user's change. If it did, merely opening the
        // page would send settings to the camera.
        EXPECT_EQ(SendsAfter([&] { page.LoadFromChannel(channel.get()); }), 0u) << what << ": a load sends nothing";
        EXPECT_EQ(channel->modified_sections, 0u) << what;
        // Input to a disabled control has no effect, and the failure would then look like a
        // missing send.
        ASSERT_TRUE(Usable(page, c.control)) << what;
        const size_t sent = SendsAfter([&] {
            switch (c.act) {
            case Act::KeyRight:
                QTest::keyClick(Focus(page, c.control), Qt::Key_Right);
                break;
            case Act::Choose:
                Choose(page, c.control, c.item);
                break;
            case Act::Click:
                // The start value is empty, so the box is off and one press switches it on.
                QTest::keyClick(Focus(page, c.control), Qt::Key_Space);
                break;
            }
        });
        // Counted over the whole act: however many notices the control raises for one step, they
        // may lead to one send only.
        EXPECT_EQ(sent, 1u) << what << ": one change, one send";
        EXPECT_EQ(ChannelStore(*channel).Get((CString(u"image/") + c.key).GetString()),
                  c.written != nullptr ? c.written : u"41")
            << what;
        // With the change already sent, a mark left here would make a later save send it a second
        // time.
        EXPECT_FALSE(page.IsModified()) << what;
        EXPECT_EQ(channel->modified_sections, 0u) << what;
    }

    // A drag of the HikVision contrast: the number follows the thumb, the release sends once.
    CPageVendorImage& hik = ImagePage(u"CPageHikVisionImage");
    // The page still holds the last channel it was loaded with, so this part takes its own copy
    // and sets a known 40 before loading.
    std::unique_ptr<wq::CEleChannel> camera = Edited("21:0");
    Map(*camera, u"image").SetAt(u"contrast", u"40");
    hik.LoadFromChannel(camera.get());
    CWnd* slider = hik.GetDlgItem(2341);
    const size_t sent = SendsAfter([&] {
        // TBM_SETPOS moves the thumb without telling the parent, so the scroll messages that a
        // real drag would cause are sent by hand after it.
        slider->SendMessage(TBM_SETPOS, TRUE, 70);
        hik.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 70), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
        EXPECT_EQ(hik.GetControlText(2345), u"70");
        EXPECT_EQ(Value(*camera, u"image", u"contrast"), u"40") << "nothing written while dragging";
        // The end of the scroll carries 0 as its position. A page that believed that number would
        // write 0; the 70 has to come from the slider or from the tracking before.
        hik.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    });
    // Both messages fall within one SendsAfter, so a send while tracking would make this 2.
    EXPECT_EQ(sent, 1u);
    EXPECT_EQ(Value(*camera, u"image", u"contrast"), u"70");
}

// Replaces the model of a channel before the load and checks that ranges, choices and enabled
// states follow it. Two things are kept apart throughout: the slider or list, bound to the model's
// range, and the text beside it, which shows the stored value even where the two disagree.
TEST_F(VendorPagesBTest, TheModelGivesRangesAndChoicesAndNothingOfTheChannelBeforeStays)
{
    // HikVision: the hue's own range; a stored decimal shown as stored, its slider at the whole part.
    CPageVendorImage& hik = ImagePage(u"CPageHikVisionImage");
    std::unique_ptr<wq::CEleChannel> camera = Edited("21:0");
    // The hue gets a range unlike the other three, so a page that used one range for all its
    // sliders would show 100 here.
    camera->profile = ImageProfileB({{u"hue", u"0~255"}, {u"contrast", u"0~100"}, {u"brightness", u"0~100"},
                                     {u"saturation", u"0~100"}});
    // The slider takes whole numbers and cuts the fraction off: 37.9 gives position 37, not 38,
    // while the text keeps 37.9.
    Map(*camera, u"image").SetAt(u"brightness", u"37.9");
    hik.LoadFromChannel(camera.get());
    EXPECT_EQ(RangeMax(hik, 2340), 255);
    EXPECT_EQ(Position(hik, 2342), 37);
    EXPECT_EQ(hik.GetControlText(2344), u"37.9");

    // Second-generation Pelco: a model without hue has neither its slider nor its mode; the
    // slider of a value in "Auto" is not the user's.
    CPageVendorImage& pelco = ImagePage(u"CPagePelco2Image");
    std::unique_ptr<wq::CEleChannel> ip110 = Edited("22:0");
    // No hue here, although the channel stores a hue_mode: a stored value does not bring back a
    // setting that the model lacks.
    ip110->profile = ImageProfileB({{u"brightness", u"0~100"}, {u"saturation", u"0~100"}, {u"contrast", u"0~100"}});
    // 1 stands for Auto and 0 for Manual, as the choice of item 0 below shows when it writes "0".
    Map(*ip110, u"image").SetAt(u"contrast_mode", u"1");
    Map(*ip110, u"image").SetAt(u"hue_mode", u"0");
    pelco.LoadFromChannel(ip110.get());
    EXPECT_FALSE(Usable(pelco, 2309));
    EXPECT_FALSE(Usable(pelco, 2149));
    EXPECT_FALSE(Usable(pelco, 1851)) << "contrast in Auto";
    EXPECT_TRUE(Usable(pelco, 1162));
    EXPECT_TRUE(Usable(pelco, 1849));
    // No load in between: the choice itself has to give the contrast slider back to the user and
    // write the mode.
    Choose(pelco, 1162, 0);
    EXPECT_TRUE(Usable(pelco, 1851)) << "contrast in Manual again";
    EXPECT_EQ(Value(*ip110, u"image", u"contrast_mode"), u"0");
    // An unsent image change keeps the page modified; its save marks the section again.
    ip110->modified_sections = 0x4;
    pelco.LoadFromChannel(ip110.get());
    EXPECT_TRUE(pelco.IsModified());

    // Tessar: a model that cannot flip; a stored value beyond the range shown as stored.
    CPageVendorImage& tessar = ImagePage(u"CPageTessarImage");
    std::unique_ptr<wq::CEleChannel> ts = Edited("23:0");
    // The model names a mirror but neither a flip nor a hue, so of the three controls checked
    // below the mirror alone is usable, and it shows the stored 1 as a tick.
    ts->profile = ImageProfileB({{u"brightness", u"0~100"}, {u"contrast", u"0~100"}, {u"mirror", u"Y"}});
    Map(*ts, u"image").SetAt(u"mirror", u"1");
    tessar.LoadFromChannel(ts.get());
    EXPECT_FALSE(Usable(tessar, 1252));
    EXPECT_FALSE(Usable(tessar, 2309)) << "no hue in the model";
    EXPECT_TRUE(Usable(tessar, 1254));
    EXPECT_EQ(tessar.IsDlgButtonChecked(1254), BST_CHECKED);

    // Halden: an exposure the model does not list is shown as stored.
    CPageVendorImage& halden = ImagePage(u"CPageHaldenImage");
    std::unique_ptr<wq::CEleChannel> hd = Edited("24:0");
    Map(*hd, u"image").SetAt(u"Exposure", u"Night");
    halden.LoadFromChannel(hd.get());
    // The stored "Night" has an entry of its own in the list, so showing it does not move the
    // choice to one the camera is not set to.
    EXPECT_EQ(Count(halden, 2257), 3);
    EXPECT_EQ(halden.GetControlText(2257), u"Night");

    // Panasonic: each load starts afresh, so a model without white balances offers none.
    CPageVendorImage& panasonic = ImagePage(u"CPagePanasonicImage");
    std::unique_ptr<wq::CEleChannel> wv = Edited("26:0");
    // 300 lies beyond the range of 0 to 255: the slider stops at 255 and the text still says 300.
    Map(*wv, u"image").SetAt(u"brightness", u"300");
    panasonic.LoadFromChannel(wv.get());
    EXPECT_EQ(Count(panasonic, 1247), 2);
    EXPECT_EQ(RangeMax(panasonic, 1849), 255);
    EXPECT_EQ(Position(panasonic, 1849), 255);
    EXPECT_EQ(panasonic.GetControlText(2253), u"300");
    // A second channel for the same page object with a smaller model. The two white balances and
    // the 255 from the load above have to give way to none and 10.
    std::unique_ptr<wq::CEleChannel> other = Edited("26:0");
    other->profile = ImageProfileB({{u"brightness", u"0~10"}, {u"backlight", u"On,Off"}});
    panasonic.LoadFromChannel(other.get());
    EXPECT_EQ(Count(panasonic, 1247), 0);
    EXPECT_FALSE(Usable(panasonic, 1247));
    EXPECT_EQ(RangeMax(panasonic, 1849), 10);
    // A save goes through the page's settings, and the empty white balance list must not add a key
    // to the channel.
    panasonic.SaveToChannel(other.get());
    EXPECT_EQ(Value(*other, u"image", u"whitebalance"), u"") << "never written for a model without it";
}

// Checks the order of list entries, which settings switch others on or off, and how a stored value
// that the model does not list is shown. Showing such a value is the delicate case: a page that
// fell back to the first entry and treated that as a choice would change the camera just by being
// opened.
TEST_F(VendorPagesBTest, ListsRunTheWayTheModelSaysAndLoadingSendsNothingWhateverItShows)
{
    // CB_GETLBTEXT copies the whole entry without being told the size of the buffer, so the 64
    // characters have to be more than the longest entry asked for, its end mark included. The
    // index has to exist too, hence the counts asserted before the calls.
    const auto item = [](CWnd& page, int list, int index) {
        char16_t text[64] = {};
        page.GetDlgItem(list)->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return CString(text);
    };
    // iCanTek: the DC levels from the highest down.
    CPageVendorImage& ican = ImagePage(u"CPageiCanTekImage");
    std::unique_ptr<wq::CEleChannel> camera = Edited("33:0");
    ican.LoadFromChannel(camera.get());
    ASSERT_EQ(Count(ican, 2779), 6);
    EXPECT_EQ(item(ican, 2779, 0), u"5");
    EXPECT_EQ(item(ican, 2779, 5), u"0");
    EXPECT_EQ(RangeMax(ican, 2770), 10);

    // Lilin: a stored value beyond the range is shown as stored; a model without sharpness offers none.
    CPageVendorImage& lilin = ImagePage(u"CPageLilinImage");
    std::unique_ptr<wq::CEleChannel> ipr = Edited("29:0");
    // Twelve entries are expected below, with the stored 12 among them as an extra beside those of
    // the range.
    Map(*ipr, u"image").SetAt(u"bright", u"12");
    lilin.LoadFromChannel(ipr.get());
    EXPECT_EQ(Count(lilin, 2429), 12);
    EXPECT_EQ(lilin.GetControlText(2429), u"12");
    EXPECT_FALSE(Usable(lilin, 2434));
    EXPECT_FALSE(Usable(lilin, 1952)) << "nor its label";

    // Sanyo: the thresholds from the lower number up; the day and night switch decides which of
    // its settings are the user's; a stored switch the model does not list is shown, not sent.
    CPageVendorImage& sanyo = ImagePage(u"CPageSanyoImage");
    std::unique_ptr<wq::CEleChannel> vcc = Edited("31:0");
    // Works on the channel itself: after each choice on the page the same store is asked for what
    // the page has written.
    ChannelStore store(*vcc);
    // NIGHT is not among the entries AUTO, COLOR and B/W chosen below, and ADJ is the level that
    // opens the thresholds. The load has to leave both as they are.
    store.Set(u"image/day_night_sw", u"NIGHT");
    store.Set(u"image/dn_level", u"ADJ");
    EXPECT_EQ(SendsAfter([&] { sanyo.LoadFromChannel(vcc.get()); }), 0u) << "a load never sends";
    EXPECT_EQ(vcc->modified_sections, 0u) << "a load never writes or marks";
    EXPECT_EQ(store.Get(u"image/day_night_sw"), u"NIGHT");
    EXPECT_FALSE(sanyo.IsModified());
    EXPECT_EQ(sanyo.GetControlText(2621), u"NIGHT");
    ASSERT_EQ(Count(sanyo, 2627), 5);
    EXPECT_EQ(item(sanyo, 2627, 0), u"1");
    EXPECT_EQ(item(sanyo, 2627, 4), u"5");
    // Each row is a choice of the day and night switch and the controls it leaves to the user.
    // With the level at ADJ, AUTO opens the level, the thresholds and the infrared setting, COLOR
    // the alarm alone, and B/W the infrared setting alone. The rows run without a load in between,
    // so each choice also has to undo the one before.
    for (const auto& [choice, level, thresholds, infrared, alarm] :
         std::vector<std::tuple<int, bool, bool, bool, bool>>{{0, true, true, true, false},   // AUTO, level ADJ
                                                              {1, false, false, false, true}, // COLOR
                                                              {2, false, false, true, false}}) { // B/W
        Choose(sanyo, 2621, choice);
        EXPECT_EQ(Usable(sanyo, 2622), level) << choice;
        // The two thresholds go on and off together, so one flag serves both.
        EXPECT_EQ(Usable(sanyo, 2627), thresholds) << choice;
        EXPECT_EQ(Usable(sanyo, 2628), thresholds) << choice;
        EXPECT_EQ(Usable(sanyo, 2623), infrared) << choice;
        EXPECT_EQ(Usable(sanyo, 2624), alarm) << choice;
    }
    // Back to AUTO first, because the level list is off under B/W, the last choice of the loop.
    Choose(sanyo, 2621, 0);
    Choose(sanyo, 2622, 0);
    EXPECT_FALSE(Usable(sanyo, 2627)) << "thresholds only for ADJ";
    EXPECT_EQ(store.Get(u"image/dn_level"), u"HIGH");

    // FlexWATCH: the stored value itself is chosen, not the first item beginning with it; a save
    // of an unsent change writes what the page shows and nothing for a setting the model lacks.
    CPageVendorImage& flex = ImagePage(u"CPageFlexWATCHImage");
    std::unique_ptr<wq::CEleChannel> fw = Edited("30:0");
    // The model lists 50 and 60. A search by beginning, as CB_SELECTSTRING does it, would take the
    // stored "5" for "50", and the save further down would then write a frequency nobody chose.
    Map(*fw, u"image").SetAt(u"light_frequency", u"5");
    Map(*fw, u"image").SetAt(u"hue", u"20");
    // The range goes below zero, yet the position has to read 20 like the stored value: the slider
    // runs over the model's own numbers and is not shifted to start at 0.
    fw->profile = ImageProfileB({{u"light_frequency", u"50,60"}, {u"hue", u"-100~100"}});
    fw->modified_sections = 0x4;
    flex.LoadFromChannel(fw.get());
    EXPECT_EQ(flex.GetControlText(2501), u"5");
    EXPECT_EQ(Position(flex, 2495), 20);
    EXPECT_FALSE(Usable(flex, 2499)) << "no video sources in the model";
    EXPECT_TRUE(flex.IsModified());
    // Cleared after the load, so the 0x4 seen after the save was set by the save. The page has to
    // remember by itself that it was loaded with an unsent change.
    fw->modified_sections = 0;
    flex.SaveToChannel(fw.get());
    EXPECT_EQ(fw->modified_sections, 0x4u);
    EXPECT_EQ(Value(*fw, u"image", u"light_frequency"), u"5");
    EXPECT_EQ(Value(*fw, u"image", u"hue"), u"20");
    EXPECT_EQ(Value(*fw, u"image", u"color_mode"), u"") << "nothing written for a setting the page does not offer";

    // DynaColor: the manual white balance level is the user's only in the manual white balance.
    CPageVendorImage& dyna = ImagePage(u"CPageDynaColorImage");
    std::unique_ptr<wq::CEleChannel> dc = Edited("32:0");
    Map(*dc, u"image").SetAt(u"white_balance", u"auto");
    dyna.LoadFromChannel(dc.get());
    EXPECT_FALSE(Usable(dyna, 12403));
    // Item 1 is the manual white balance. It is written at once and opens the level without
    // another load.
    Choose(dyna, 1247, 1);
    EXPECT_TRUE(Usable(dyna, 12403));
    EXPECT_EQ(Value(*dc, u"image", u"white_balance"), u"manual");
}

// A Mobotix channel keeps the values of each lens in a map of its own, so a choice has to reach
// the right map and leave the other alone. The page is then loaded with two lenses, one, two again
// and finally an empty model, to show that the lens count and the lists are worked out anew each
// time.
TEST_F(VendorPagesBTest, AMobotixChoiceGoesToItsLensAtOnceAndEachLoadCountsTheLensesAfresh)
{
    // The page is made once and kept in `pages`, so later uses find the same object. It has to be
    // created, enabled and shown before the checks, as they ask for visible and usable controls.
    auto& page = static_cast<CPageMobotixImage&>([&]() -> CCameraPage& {
        auto& made = pages[u"CPageMobotixImage"];
        if (!made) {
            made = std::make_unique<CPageMobotixImage>(controller.get());
            // ASSERT_TRUE cannot be used here: it leaves with a plain return, and this lambda has
            // to return a reference.
            EXPECT_TRUE(made->Create(CPageMobotixImage::kTemplate, &frame));
            made->EnableControls(TRUE);
            made->ShowWindow(SW_SHOW);
        }
        return *made;
    }());
    // The channel must be a Mobotix one, as the cast is not checked. A key that the lens does not
    // hold leaves the string empty, and the check of the other lens below relies on that.
    const auto lens = [](wq::CEleChannel& channel, long id, const char16_t* key) {
        CString value;
        static_cast<wq::CEleChannelMobotix&>(channel).image.Sensor(id)->Lookup(key, value);
        return value;
    };
    constexpr int kLeftBrightness = 2377;
    constexpr int kRightBrightness = 2379;
    constexpr int kLeftSharpness = 2388;

    std::unique_ptr<wq::CEleChannel> two = Edited(kMobotixTwoLenses);
    // Goes to the second lens, beyond the list's 0 to 10, so the right list has to show a value
    // that the left one lacks.
    static_cast<wq::CEleChannelMobotix&>(*two).image.sensor1.SetAt(u"brightness", u"12");
    EXPECT_EQ(SendsAfter([&] { page.LoadFromChannel(two.get()); }), 0u);
    EXPECT_EQ(page.LensCount(), 2);
    EXPECT_TRUE(page.GetDlgItem(kRightBrightness)->IsWindowVisible());
    EXPECT_EQ(Count(page, kLeftBrightness), 11) << "0 to 10";
    EXPECT_EQ(page.GetControlText(kRightBrightness), u"12") << "a value beyond the range shown as stored";
    EXPECT_FALSE(Usable(page, kLeftSharpness)) << "no sharpness in the model";
    EXPECT_FALSE(Usable(page, 1963)) << "nor its label";
    // The entries count up from 0, so item 4 is the value 4.
    EXPECT_EQ(SendsAfter([&] { Choose(page, kRightBrightness, 4); }), 1u);
    EXPECT_EQ(lens(*two, 1, u"brightness"), u"4");
    EXPECT_EQ(lens(*two, 0, u"brightness"), u"") << "the other lens keeps what it holds";
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(two->modified_sections, 0u);

    std::unique_ptr<wq::CEleChannel> one = Edited(kMobotixOneLens);
    page.LoadFromChannel(one.get());
    EXPECT_EQ(page.LensCount(), 1);
    EXPECT_FALSE(page.GetDlgItem(kRightBrightness)->IsWindowVisible());
    EXPECT_EQ(SendsAfter([&] { Choose(page, kLeftBrightness, 7); }), 1u);
    EXPECT_EQ(lens(*one, 0, u"brightness"), u"7");

    // A camera whose model is not known yet keeps nothing of the one before: one lens, its values only.
    page.LoadFromChannel(two.get());
    // The second lens has to be on screen again, or its vanishing below would prove nothing.
    ASSERT_EQ(page.LensCount(), 2);
    // The channel is still the one with two lenses and only its model is exchanged, so the count
    // of 1 that follows comes from the model and not from the stored values.
    two->profile = ImageProfileB({}, false);
    page.LoadFromChannel(two.get());
    EXPECT_EQ(page.LensCount(), 1);
    EXPECT_FALSE(page.GetDlgItem(kRightBrightness)->IsWindowVisible());
    // The left lens never got a brightness and the model offers none, so its list is empty. The
    // right lens still holds the 4 chosen above, and that is its single entry.
    EXPECT_EQ(Count(page, kLeftBrightness), 0);
    EXPECT_EQ(Count(page, kRightBrightness), 1) << "the lens's value alone";
}

// Every group has two boxes with the same caption: a wide one around the lists of both lenses and
// a narrow one around those of the first. First the layout is compared, then which box is visible
// after loading two lenses and one, and last that switching the page off and on reaches the boxes'
// lists, hidden ones included.
TEST_F(VendorPagesBTest, TheMobotixGroupBoxesFollowTheLensCountAndTheWideSetIsEnabledAsAGroup)
{
    auto& made = pages[u"CPageMobotixImage"];
    if (!made) {
        made = std::make_unique<CPageMobotixImage>(controller.get());
        ASSERT_TRUE(made->Create(CPageMobotixImage::kTemplate, &frame));
        made->EnableControls(TRUE);
        made->ShowWindow(SW_SHOW);
    }
    CCameraPage& page = *made;
    const auto shown = [&](int id) { return page.GetDlgItem(id) != nullptr && page.GetDlgItem(id)->IsWindowVisible(); };
    // Screen coordinates, which can be compared because all the controls sit on the same page. The
    // id has to exist; the group boxes are asserted before they are measured.
    const auto place = [&](int id) {
        CRect rect;
        page.GetDlgItem(id)->GetWindowRect(&rect);
        return rect;
    };
    // Touching edges count as inside.
    const auto inside = [](const CRect& inner, const CRect& outer) {
        return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
    };
    struct Group {
        int wide;
        int narrow;
        const char16_t* caption;
        std::vector<int> left;  //< the first lens's lists inside
        std::vector<int> right; //< the second lens's
    };
    // The last pair of boxes has no caption, and the empty text is compared like the others.
    const Group groups[] = {{1954, 1967, u"Exposure Setting", {2394, 2377}, {2378, 2379}},
                            {1964, 1974, u"Color Setting", {2380, 2382, 2384, 2386}, {2381, 2383, 2385, 2387}},
                            {1958, 1969, u"", {2388, 2390, 2392}, {2389, 2391, 2393}}};
    for (const Group& group : groups) {
        ASSERT_NE(page.GetDlgItem(group.wide), nullptr) << group.wide;
        ASSERT_NE(page.GetDlgItem(group.narrow), nullptr) << group.narrow;
        EXPECT_EQ(page.GetControlText(group.wide), group.caption);
        EXPECT_EQ(page.GetControlText(group.narrow), group.caption);
        for (const int list : group.left) {
            EXPECT_TRUE(inside(place(list), place(group.wide))) << list;
            EXPECT_TRUE(inside(place(list), place(group.narrow))) << list;
        }
        for (const int list : group.right) {
            EXPECT_TRUE(inside(place(list), place(group.wide))) << list;
            // The second lens's list has to reach out of the narrow box on at least one side; if
            // it lay wholly within, the narrow box would frame lists that are hidden for one lens.
            EXPECT_FALSE(inside(place(list), place(group.narrow))) << list;
        }
    }

    std::unique_ptr<wq::CEleChannel> two = Edited(kMobotixTwoLenses);
    page.LoadFromChannel(two.get());
    // One box of each pair at a time: both would draw two frames over each other, and neither
    // would leave the lists unframed.
    for (const Group& group : groups) {
        EXPECT_TRUE(shown(group.wide)) << group.wide;
        EXPECT_FALSE(shown(group.narrow)) << group.narrow;
    }
    std::unique_ptr<wq::CEleChannel> one = Edited(kMobotixOneLens);
    page.LoadFromChannel(one.get());
    for (const Group& group : groups) {
        EXPECT_FALSE(shown(group.wide)) << group.wide;
        EXPECT_TRUE(shown(group.narrow)) << group.narrow;
    }

    // Off as a group, the hidden second lens's lists too; on again, what the model lacks stays off.
    page.EnableControls(FALSE);
    // The page still holds the camera with one lens. Lists of the first lens and hidden ones of
    // the second are mixed here, so a page that switched only the visible ones would fail.
    for (const int id : {2394, 2377, 2378, 2379, 2386, 2387, 2393})
        EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
    page.EnableControls(TRUE);
    EXPECT_TRUE(page.GetDlgItem(2377)->IsWindowEnabled());
    // This list is hidden at the moment and is switched on all the same, so it is ready when a
    // camera with two lenses is loaded.
    EXPECT_TRUE(page.GetDlgItem(2379)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(2388)->IsWindowEnabled()) << "no sharpness in the model";
}

// First the page alone: what its lists offer, that an untouched page saves nothing, and that one
// changed list marks the PTZ section. Then a camera without a PTZ unit, where the channel's own
// support_ptz and the model are both asked. Last the dialog, where Apply has to send the section
// as one request of its own.
TEST_F(VendorPagesBTest, TheHalden2PtzListsComeFromTheModelAndAreSavedWholeAsThePtzSection)
{
    auto& made = pages[u"CPageHalden2Ptz"];
    // Made anew even if `pages` already holds one, so the first load here starts from an untouched
    // page.
    made = std::make_unique<CPageHalden2Ptz>(controller.get());
    ASSERT_TRUE(made->Create(CPageHalden2Ptz::kTemplate, &frame));
    made->EnableControls(TRUE);
    made->ShowWindow(SW_SHOW);
    auto& page = static_cast<CPageHalden2Ptz&>(*made);
    constexpr int kPtzCameraId = 2419;
    constexpr int kPtzParity = 2424;

    std::unique_ptr<wq::CEleChannel> camera = Edited("28:0");
    page.LoadFromChannel(camera.get());
    EXPECT_TRUE(page.SupportsPtz());
    EXPECT_EQ(Count(page, kPtzCameraId), 256) << "1 to 255 and the stored 0";
    EXPECT_EQ(page.GetControlText(kPtzCameraId), u"0");
    EXPECT_EQ(Count(page, kPtzParity), 3);
    EXPECT_TRUE(Usable(page, kPtzParity));
    EXPECT_FALSE(page.IsModified());
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0u) << "nothing changed, nothing written";

    // Item 2 is Even; the dialog further down takes item 1, Odd.
    Choose(page, kPtzParity, 2);
    EXPECT_TRUE(page.IsModified());
    ASSERT_TRUE(page.Validate());
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x800u);
    EXPECT_EQ(ChannelStore(*camera).Get(u"ptz/parity"), u"Even");
    // Not touched by the user and still there after the save.
    EXPECT_EQ(ChannelStore(*camera).Get(u"ptz/baud_rate"), u"9600");

    // A camera and a model without a PTZ unit: the lists are shown but not the user's.
    std::unique_ptr<wq::CEleChannel> plain = Edited("28:0");
    // Both sources say no here: the channel's own entry and the PTZ attribute of the model built
    // next. Further down the channel's entry turns to y and wins over the model's N.
    Map(*plain, u"network").SetAt(u"support_ptz", u"N");
    // Built by hand as a tree: the settings are attributes of a "wq:other" tag below the model's
    // tag, and both are set ready before the load.
    auto profile = std::make_shared<wq::CCameraProfileTag>(u"model");
    profile->SetReady(true);
    auto other = std::make_shared<wq::CCameraProfileTag>(u"wq:other");
    other->SetReady(true);
    other->attributes.SetAt(u"PTZ", u"N");
    // Two parities where the camera before had three, so a list that was not emptied first shows
    // in the count.
    other->attributes.SetAt(u"parity", u"None,Odd");
    profile->children.push_back(other);
    plain->profile = profile;
    page.LoadFromChannel(plain.get());
    EXPECT_FALSE(page.SupportsPtz());
    EXPECT_EQ(Count(page, kPtzParity), 2) << "nothing of the camera before";
    EXPECT_FALSE(Usable(page, kPtzParity));
    // The call that enables the page must not override what the page found out at the load.
    page.EnableControls(TRUE);
    EXPECT_FALSE(Usable(page, kPtzParity)) << "still no PTZ unit";
    Map(*plain, u"network").SetAt(u"support_ptz", u"y");
    page.LoadFromChannel(plain.get());
    EXPECT_TRUE(Usable(page, kPtzParity)) << "the camera says it has one";
    EXPECT_FALSE(Usable(page, kPtzCameraId)) << "a setting the model does not name";

    // Through the camera settings dialog: Apply sends the PTZ section, the recorder holds it.
    const GUID guid = Stored(u"28:0")->GetGuid();
    CDlgCameraModifySetting dialog(nullptr, controller.get());
    dialog.SetChannelList({guid});
    // The answer for message boxes is Yes while the dialog runs and goes back to OK after it, so
    // later checks do not inherit the Yes.
    boxes.answer = IDYES;
    // The steps run while the dialog is open, and RunModal returns after it. An ASSERT inside
    // leaves these steps only, not the whole test.
    RunModal(dialog, [&] {
        CPageHalden2Ptz* shown = nullptr;
        for (CBasicPage* candidate : dialog.Catalogue().ShownPages())
            if (auto* ptz = dynamic_cast<CPageHalden2Ptz*>(candidate))
                shown = ptz;
        ASSERT_NE(shown, nullptr) << "the PTZ tab";
        Choose(*shown, kPtzParity, 1);
        // Called directly so that Apply reflects the choice just made before it is looked at.
        dialog.UpdateButtons();
        CWnd* apply = dialog.GetDlgItem(CDlgCameraModifySetting::kApply);
        ASSERT_TRUE(apply->IsWindowEnabled());
        QWidget* widget = wq::mfc::WidgetOf(*apply);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        // The request travels to the simulated recorder and back through the message loop, so the
        // test has to keep pumping until the value arrives instead of looking once.
        EXPECT_TRUE(PumpUntil([&] { return cameras.Detail("28:0").find("parity='Odd'") != std::string::npos; }));
    });
    boxes.answer = IDOK;
    size_t named = 0;
    // Counts by the request's name: 0 would mean that the section went out under another name, 2
    // that Apply sent it twice.
    for (const auto& request : recorder->broker().received())
        named += request.name == "Update.Vantor.Camera-Halden2.PTZ" ? 1 : 0;
    EXPECT_EQ(named, 1u) << "the section's own request";
    // The recorder having the value does not mean that the stored channel has it yet; that one is
    // waited for separately.
    ASSERT_TRUE(PumpUntil([&] { return ChannelStore(*Stored(u"28:0")).Get(u"ptz/parity") == u"Odd"; }));
}

// For each camera a picture setting is changed first and has to reach the recorder before Apply is
// pressed, then the HTTP port is typed and applied. Once the stored channel has both, a second
// dialog is opened and has to show them with nothing left to save.
TEST_F(VendorPagesBTest, EveryVendorsChangesReachTheRecorderThroughTheCameraSettingsDialog)
{
    // The keys go to the widget that holds the focus after SetFocus, which need not be the
    // control's own. The old text is selected first, so "8081" replaces the stored port instead of
    // being added to it.
    const auto typeInto = [](CWnd& page, int id, const char* text) {
        CWnd* control = page.GetDlgItem(id);
        control->SetFocus();
        control->SendMessage(EM_SETSEL, 0, -1);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString::fromUtf8(text));
    };
    // Finds the page by the name in its policy; the Mobotix image page is no CPageVendorImage, so
    // it is told by its type. With a null name the first shown page is taken, provided it is a
    // camera page. Null comes back when nothing fits, and the callers assert on that.
    const auto tabOf = [](CDlgCameraModifySetting& dialog, const char16_t* name) -> CBasicPage* {
        // The tab of that page (null: the first tab), chosen as the operator picks a tab.
        CXTPTabControl* tabs = dialog.Catalogue().TabWindow();
        for (CBasicPage* shown : dialog.Catalogue().ShownPages()) {
            auto* page = dynamic_cast<CCameraPage*>(shown);
            const auto* connection = dynamic_cast<CPageVendorConnection*>(shown);
            const auto* image = dynamic_cast<CPageVendorImage*>(shown);
            const char16_t* shownName = connection != nullptr                         ? connection->Policy().page
                                        : image != nullptr                            ? image->Policy().page
                                        : dynamic_cast<CPageMobotixImage*>(shown) != nullptr ? u"CPageMobotixImage"
                                                                                      : nullptr;
            if (page == nullptr || (name != nullptr && (shownName == nullptr || std::u16string_view(shownName) != name)))
                continue;
            if (name == nullptr && shown != dialog.Catalogue().ShownPages().front())
                continue;
            // The tab is matched by its window handle, so the order of the tabs need not agree
            // with that of the shown pages.
            for (int i = 0; i < tabs->GetItemCount(); ++i)
                if (tabs->GetItem(i)->GetHandle() == page->GetSafeHwnd()) {
                    tabs->SetCurSel(i);
                    return page;
                }
        }
        return nullptr;
    };
    struct Case {
        const char* camera;
        const char16_t* connection; //< null: the shared connection page
        const char16_t* image;
        int control;
        int item;                   //< -1: a slider, one key step; else the list's item
        const char16_t* key;
        const char16_t* held;
    };
    // The sliders have nothing stored and start at 0, so one key step gives the "1" of their rows.
    // For the lists the row names the text of the chosen item: item 1 of FlexWATCH's frequencies
    // is 60.
    for (const Case& c : std::vector<Case>{
             {"21:0", u"CPageHikVisionConnection", u"CPageHikVisionImage", 2342, -1, u"brightness", u"1"},
             {"22:0", u"CPagePelco2Network", u"CPagePelco2Image", 1849, -1, u"brightness", u"1"},
             {"23:0", u"CPageTessarConnection", u"CPageTessarImage", 1849, -1, u"brightness", u"1"},
             {"24:0", u"CPageHaldenConnection", u"CPageHaldenImage", 1849, -1, u"Brightness", u"1"},
             {"25:0", nullptr, u"CPageToshibaImage", 1849, -1, u"brightness", u"1"},
             {"26:0", nullptr, u"CPagePanasonicImage", 1849, -1, u"brightness", u"1"},
             {"28:0", u"CPageHalden2Connection", u"CPageHalden2Image", 1849, -1, u"brightness", u"1"},
             {"29:0", u"CPageLilinConnection", u"CPageLilinImage", 2430, 3, u"contrast", u"3"},
             {"30:0", u"CPageFlexWATCHNetwork", u"CPageFlexWATCHImage", 2501, 1, u"light_frequency", u"60"},
             {"31:0", u"CPageSanyoConnect", u"CPageSanyoImage", 2625, 1, u"gamma", u"1.0"},
             {"32:0", u"CPageDynaColorConnection", u"CPageDynaColorImage", 2430, 9, u"contrast", u"9"},
             {"33:0", nullptr, u"CPageiCanTekImage", 2772, 1, u"whitebalance", u"Indoor"},
             {"35:0", nullptr, u"CPageMobotixImage", 2377, 3, u"brightness", u"3"},
         }) {
        const GUID guid = Stored(CString(c.camera).GetString())->GetGuid();
        CDlgCameraModifySetting dialog(nullptr, controller.get());
        dialog.SetChannelList({guid});
        boxes.answer = IDYES;
        // The form in which the recorder's camera detail spells an attribute, for example
        // brightness='1'.
        const std::string held = CString(c.key).ToUtf8() + "='" + CString(c.held).ToUtf8() + "'";
        RunModal(dialog, [&] {
            // The picture: sent at once, nothing left to apply.
            CBasicPage* image = tabOf(dialog, c.image);
            ASSERT_NE(image, nullptr) << c.camera;
            ASSERT_TRUE(image->IsWindowVisible()) << c.camera;
            if (c.item < 0)
                QTest::keyClick(Focus(*image, c.control), Qt::Key_Right);
            else
                Choose(*image, c.control, c.item);
            // Waited for before Apply is touched, so the value can only have come from the page's
            // own send.
            EXPECT_TRUE(PumpUntil([&] { return cameras.Detail(c.camera).find(held) != std::string::npos; }))
                << c.camera << " " << held;
            // The connection: applied.
            CBasicPage* connection = tabOf(dialog, c.connection);
            ASSERT_NE(connection, nullptr) << c.camera;
            typeInto(*connection, IDC_CAMERA_HTTP_PORT, "8081");
            dialog.UpdateButtons();
            CWnd* apply = dialog.GetDlgItem(CDlgCameraModifySetting::kApply);
            ASSERT_TRUE(apply->IsWindowEnabled()) << c.camera;
            QWidget* widget = wq::mfc::WidgetOf(*apply);
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
            EXPECT_TRUE(PumpUntil([&] { return cameras.Detail(c.camera).find("http_port='8081'") != std::string::npos; }))
                << c.camera << (boxes.texts.empty() ? std::string() : " " + boxes.texts.back().ToUtf8());
            // The port was changed, the password was not: applying the connection must not blank
            // or alter the login that the recorder holds.
            EXPECT_NE(cameras.Detail(c.camera).find("login_passwd='camera-pass'"), std::string::npos) << c.camera;
        });
        boxes.answer = IDOK;
        // The second dialog reads the stored channel, so this has to hold before it opens, or it
        // would show the old values.
        ASSERT_TRUE(PumpUntil([&] {
            // Looked up again at each try, so no reference is kept across an update that arrives
            // while pumping.
            wq::CEleChannel& stored = *Stored(CString(c.camera).GetString());
            CString image = ChannelStore(stored).Get((CString(u"image/") + c.key).GetString());
            if (auto* mobotix = dynamic_cast<wq::CEleChannelMobotix*>(&stored))
                mobotix->image.sensor0.Lookup(c.key, image);
            // For Mobotix the value compared is the first lens's, which replaces what was read
            // under the image key.
            return ChannelStore(stored).Get(u"network/http_port") == u"8081" && image == c.held;
        })) << c.camera;
        // A new dialog with new pages: what it shows cannot be left over from the typing above.
        CDlgCameraModifySetting again(nullptr, controller.get());
        again.SetChannelList({guid});
        boxes.answer = IDYES;
        RunModal(again, [&] {
            CBasicPage* connection = tabOf(again, c.connection);
            ASSERT_NE(connection, nullptr);
            EXPECT_EQ(connection->GetControlText(IDC_CAMERA_HTTP_PORT), u"8081") << c.camera;
            // A page that is modified right after opening would mean that a mark of the applied
            // change was left on the stored channel.
            EXPECT_FALSE(connection->IsModified()) << c.camera;
            CBasicPage* image = tabOf(again, c.image);
            ASSERT_NE(image, nullptr);
            if (c.item < 0) {
                EXPECT_EQ(Position(*image, c.control), 1) << c.camera;
            } else {
                EXPECT_EQ(image->GetControlText(c.control), c.held) << c.camera;
            }
        });
        boxes.answer = IDOK;
    }
}

} // namespace
} // namespace pelion::settings::test
