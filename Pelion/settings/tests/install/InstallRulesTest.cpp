// The install request's parameters per vendor row, the model and handler keys, and the error
// code of a refused install.

#include "Pelion/settings/install/InstallRules.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"

#include <gtest/gtest.h>

namespace pelion::install {
namespace {

// Feeds one sample camera through the rules that turn a found camera into an install request, with
// no recorder or dialog involved. InstallRulesCamera gives each field it sets a different value,
// so a parameter taken from the wrong field shows up in the text. InstallRulesText flattens the
// resulting map into one line that can be compared with a table row. The other tests vary the
// family, the control type or the recorder's reply and check the key or error code that comes out.
FoundCameraInfo InstallRulesCamera(const char16_t* model)
{
    FoundCameraInfo c;
    c.model = model;
    c.ipAddress = u"10.0.0.5";
    c.portId = u"2";
    c.connectionPort = u"8000";
    c.rtspPort = u"8554";
    c.subnetMask = u"255.255.0.0";
    c.defaultRouter = u"10.0.0.1";
    c.loginId = u"root";
    c.password = u"p'w";
    c.useDeviceSetting = u"Y";
    c.messagePort = u"60003";
    c.streamPort = u"60002";
    c.codec = u"H264";
    c.protocol = u"RTSP";
    c.url = u"/live";
    return c;
}

/** key=value pairs in key order, joined by blanks. */
std::string InstallRulesText(const std::map<CString, CString>& params)
{
    // The map is sorted by key, so the text does not depend on the order in which parameters were
    // added. A blank goes before each pair but the first, and an empty map gives an empty text,
    // which is what unknown vendors expect.
    std::string text;
    for (const auto& [key, value] : params)
        text += (text.empty() ? "" : " ") + key.ToUtf8() + "=" + value.ToUtf8();
    return text;
}

TEST(InstallRules, ParametersPerVendorRow)
{
    const std::string digest = InstallPasswordDigest(u"p'w").ToUtf8();
    // The digest the kernel sends for the same account in the server's image grab.
    EXPECT_EQ(digest, wq::CVantorMsgFactory::PasswordDigest(u"p'w").ToUtf8());
    // The length fits twenty groups of two hex digits with nineteen colons between them: 40 + 19 =
    // 59. The next check admits only digits, upper-case A to F and the colon.
    ASSERT_EQ(digest.size(), 59u);
    EXPECT_EQ(digest.find_first_not_of("0123456789ABCDEF:"), std::string::npos) << digest;
    // The camera vendors get the password as typed, quote included, since nothing is escaped at
    // this stage. WQD:generic and WQD:virtual get the digest instead.
    const std::string login = "login_id=root login_passwd=p'w";
    // Some expected values are fixed by the vendor and ignore the camera: Pelco, Zavio and iCanTek
    // ask for rtsp_port 554 although the sample has 8554, and Zavio also has its own router and
    // mask. WQD:fake sends the address field as ava_path.
    struct Row {
        const char16_t* model;
        std::string expected;
    } rows[] = {
        {u"WQD:fake", "ava_path=10.0.0.5 use_device_setting=Y"},
        {u"WQD:generic", "codec=H264 ip_addr=10.0.0.5 login_id=root login_passwd=" + digest +
                             " port=60002 protocol=RTSP url=/live vmodel=WQD:generic"},
        {u"WQD:virtual", "id=2 svr_ip_addr=10.0.0.5 svr_login_id=root svr_login_passwd=" + digest +
                             " svr_message_port=60003 svr_stream_port=60002"},
        {u"Arecont:AV1300", "http_port=8000 ip_addr=10.0.0.5 " + login + " use_device_setting=Y vmodel=Arecont:AV1300"},
        {u"Axis:241Q", "cam_id=2 default_router=10.0.0.1 http_port=8000 ip_addr=10.0.0.5 " + login +
                           " rtsp_port=8554 sub_mask=255.255.0.0 use_device_setting=Y vmodel=Axis:241Q"},
        {u"AD:X1", "cam_id=2 default_router=10.0.0.1 http_port=8000 ip_addr=10.0.0.5 " + login +
                       " sub_mask=255.255.0.0 use_device_setting=Y vmodel=AD:X1"},
        {u"Lilin:LR7022", "http_port=8000 ip_addr=10.0.0.5 " + login + " use_device_setting=Y vmodel=Lilin:LR7022"},
        {u"Vivotek:IP7", "default_router=10.0.0.1 http_port=8000 ip_addr=10.0.0.5 " + login +
                             " sub_mask=255.255.0.0 use_device_setting=Y vmodel=Vivotek:IP7"},
        {u"Pelco:IX", "default_router=10.0.0.1 http_port=8000 ip_addr=10.0.0.5 " + login +
                          " rtsp_port=554 use_device_setting=Y vmodel=Pelco:IX"},
        {u"Samsung:SNC", "http_port=8000 ip_addr=10.0.0.5 " + login + " rtsp_port=8554 use_device_setting=Y vmodel=Samsung:SNC"},
        // Port 80 for the pictures whatever the connection port is.
        {u"Hikvision:DS", "connection_port=8000 http_port=80 ip_addr=10.0.0.5 " + login +
                              " rtsp_port=8554 use_device_setting=Y vmodel=Hikvision:DS"},
        {u"Zavio:F3", "default_router=192.168.10.122 http_port=8000 ip_addr=10.0.0.5 " + login +
                          " rtsp_port=554 sub_mask=255.255.255.0 use_device_setting=Y vmodel=Zavio:F3"},
        {u"iCanTek:A", "http_port=8000 ip_addr=10.0.0.5 " + login + " rtsp_port=554 use_device_setting=Y vmodel=iCanTek:A"},
        {u"DynaColor:Z", "http_port=8000 ip_addr=10.0.0.5 " + login + " rtsp_port=8554 use_device_setting=Y vmodel=DynaColor:Z"},
        {u"axis:241Q", ""}, // vendors compare exactly
        {u"Nobody:1", ""},
    };
    for (const Row& row : rows) {
        const FoundCameraInfo camera = InstallRulesCamera(row.model);
        // Created anew for each row, so no parameter of the previous vendor can slip into the
        // comparison.
        std::map<CString, CString> params;
        BuildInstallParameters(camera, InstallModelOf(camera), params);
        EXPECT_EQ(InstallRulesText(params), row.expected) << CString(row.model).ToUtf8();
    }
}

TEST(InstallRules, ModelAndHandlerKeys)
{
    FoundCameraInfo camera = InstallRulesCamera(u"Tessar:Q1");
    // A family override wins over the camera's own model and leaves the model part open: Tessar:Q1
    // becomes Axis:*. Once it is emptied, the own model counts again.
    camera.familyOverride = u"Axis";
    EXPECT_EQ(InstallModelOf(camera).ToText(), "Axis:*");
    camera.familyOverride.Empty();
    EXPECT_EQ(InstallModelOf(camera).ToText(), "Tessar:Q1");
    // The key is not just the control type: universal becomes Quiron2, Quiron1 loses its digit and
    // HALDEN2 changes its case. Halden without a digit has no handler and gives an empty key, as
    // does an empty type.
    const std::pair<const char16_t*, const char*> keys[] = {
        {u"universal", "Quiron2"}, {u"HALDEN2", "Halden2"}, {u"Quiron1", "Quiron"}, {u"Halden", ""}, {u"", ""}};
    for (const auto& [type, key] : keys) {
        camera.controlType = type;
        EXPECT_EQ(InstallHandlerKey(camera), key) << CString(type).ToUtf8();
    }
}

TEST(InstallRules, ErrorCodeOfTheOnlyError)
{
    // A code is returned only when the reply holds exactly one error. With a and b both present
    // the result is empty, not the first of them, and a reply without errors or one that is not
    // XML gives empty as well.
    const std::pair<const char16_t*, const char16_t*> replies[] = {
        {u"<wq:msgbody xmlns:wq='x'><wq:error type='camera' code='WQ_EC_UNAUTHORIZED'/></wq:msgbody>", u"WQ_EC_UNAUTHORIZED"},
        {u"<wq:msgbody xmlns:wq='x'><wq:error code='a'/><wq:error code='b'/></wq:msgbody>", u""},
        {u"<wq:msgbody xmlns:wq='x'/>", u""},
        {u"not xml <", u""},
    };
    for (const auto& [reply, code] : replies)
        EXPECT_EQ(InstallErrorCode(reply), code) << CString(reply).ToUtf8();
}

} // namespace
} // namespace pelion::install
