// The camera configuration library: which handler each vendor key gives, and the exact message
// name and body each handler composes for each request, with the parameters in key order and
// every value escaped.

#include "Lensetup/LensetupHandlerFactory.h"
#include "Lensetup/VendorHandlers.h"
#include "xutil/wq_namespace.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace wq {
namespace {

using Type = LensetupHandler::MessageType;

CString Framed(const CString& inner)
{
    return CString(u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + CString(kMessageNamespaceUri) +
           u"'>" + inner + u"</wq:msgbody>";
}

std::string Utf8(const CString& text) { return text.ToUtf8(); }

TEST(LensetupFactory, KeysFindTheirVendorsHandlersExactly)
{
    LensetupHandlerFactory& factory = *LensetupHandlerFactory::instance();
    EXPECT_EQ(&factory, LensetupHandlerFactory::instance());
    struct Case {
        CameraModel::retval model;
        const std::type_info* handler; //< null: none
    };
    const Case cases[] = {
        {{"Quiron", "QN210-A"}, &typeid(QuironLensetupHandler)},
        {{"Lilin", "LR7022"}, &typeid(LilinLensetupHandler)},
        {{"WQD", "fake"}, &typeid(WQDFakeLensetupHandler)},
        {{"WQD", "virtual"}, &typeid(WQDVirtualLensetupHandler)},
        {{"WQD", "generic"}, nullptr}, // "WQD:*" is no key
        {{"WQD", "*"}, nullptr},
        {{"axis", "241Q"}, nullptr},   // keys are case-sensitive
        {{"Hikvision", "DS-2CD"}, &typeid(HikVisionLensetupHandler)},
        {{"iCanTek", "IC-100"}, &typeid(iCantTekLensetupHandler)},
    };
    for (const Case& c : cases) {
        const auto handler = factory.getConfigHandlerByVendor(c.model);
        if (c.handler == nullptr)
            EXPECT_FALSE(handler) << c.model.ToText();
        else
            EXPECT_TRUE(handler && typeid(*handler) == *c.handler) << c.model.ToText();
    }
    EXPECT_TRUE(typeid(*factory.getConfigHandlerByVendor(std::string("Quiron2"))) == typeid(QuironV2LensetupHandler));
    EXPECT_TRUE(typeid(*factory.getConfigHandlerByVendor(std::string("Halden2"))) == typeid(HaldenV2LensetupHandler));
    EXPECT_TRUE(typeid(*factory.getConfigHandlerByVendor(std::string("WQD:generic"))) ==
                typeid(WQDGenericLensetupHandler));
    const auto quiron = factory.getConfigHandlerByVendor(std::string("Quiron"));
    ASSERT_TRUE(quiron);
    EXPECT_NE(quiron.get(), factory.getConfigHandlerByVendor(std::string("Quiron:*")).get()) << "a second instance";
    EXPECT_FALSE(factory.getConfigHandlerByVendor(std::string("Foo:*")));
}

TEST(LensetupHandlers, EachVendorComposesItsRequestsExactly)
{
    const std::map<CString, CString> params{{u"port", u"80"}, {u"ip_addr", u"10.0.0.5"}, {u"login_id", u"admin"}};
    const CString attributes = u"ip_addr='10.0.0.5' login_id='admin' port='80' ";
    struct Case {
        const char* key;
        const std::string& type;
        const char16_t* name; //< null: nothing composed
        CString inner;
    };
    const Case cases[] = {
        {"Lilin:*", Type::CAMERA_AUTOFIND, u"Control.Vantor.Camera-Lilin.AutoFind",
         u"<wq:camera_lilin><wq:autofind " + attributes + u"/></wq:camera_lilin>"},
        {"Lilin:*", Type::CAMERA_INSTALL, u"Update.Vantor.Camera-Lilin.Install",
         u"<wq:camera_lilin><wq:install " + attributes + u"/></wq:camera_lilin>"},
        {"Lilin:*", Type::CAMERA_REMOVE, u"Update.Vantor.Camera-Lilin.Remove",
         u"<wq:camera_lilin><wq:remove " + attributes + u"/></wq:camera_lilin>"},
        {"Lilin:*", Type::CAMERA_CHANGECODEC, u"Update.Vantor.Camera-Lilin.Video",
         u"<wq:camera_lilin><wq:update_video " + attributes + u"/></wq:camera_lilin>"},
        {"Lilin:*", Type::CAMERA_DETAIL, u"Query.Vantor.Camera-Lilin.ChannelDetail",
         u"<wq:camera_lilin><wq:query_channel_detail " + attributes + u"/></wq:camera_lilin>"},
        {"Lilin:*", Type::CAMERA_DEFAULT_IMAGE_VALUE, u"Query.Vantor.Camera-Lilin.ImageDefault",
         u"<wq:camera_lilin><wq:query_image_default " + attributes + u"/></wq:camera_lilin>"},
        {"Lilin:*", Type::CAMERA_DEFAULT_VIDEO_VALUE, u"Query.Vantor.Camera-Lilin.VideoDefault",
         u"<wq:camera_lilin><wq:query_video_default " + attributes + u"/></wq:camera_lilin>"},
        {"Lilin:*", Type::CAMERA_GET_IMAGE, u"Control.Vantor.Camera-Lilin.GetImage",
         u"<wq:camera_lilin><wq:get_image " + attributes + u"/></wq:camera_lilin>"},
        {"Zavio:*", Type::CAMERA_DETAIL, u"Query.Vantor.Camera-Zavio.ChannelDetail",
         u"<wq:camera_zavio><wq:query_channel_detail " + attributes + u"/></wq:camera_zavio>"},
        {"FlexWATCH:*", Type::CAMERA_GET_IMAGE, u"Control.Vantor.Camera-FlexWATCH.GetImage",
         u"<wq:camera_flexwatch><wq:get_image " + attributes + u"/></wq:camera_flexwatch>"},
        {"Axis:*", Type::CAMERA_AUTOFIND, u"Control.Vantor.Camera-Axis.AutoFind",
         u"<wq:camera_axis><wq:autofind " + attributes + u"/></wq:camera_axis>"},
        {"Arecont:*", Type::CAMERA_AUTOFIND, u"Control.Vantor.Camera-Arecont.AutoFind", u"<wq:camera_arecont/>"},
        {"GE:*", Type::CAMERA_INSTALL, u"Update.Vantor.Camera-Arecont.Install",
         u"<wq:camera_arecont><wq:install " + attributes + u"/></wq:camera_arecont>"},
        {"Pelco:*", Type::CAMERA_AUTOFIND, u"Control.Vantor.Camera-Pelco.AutoFind",
         u"<wq:camera_pelco><wq:autofind/></wq:camera_pelco>"},
        {"Quiron:*", Type::CAMERA_AUTOFIND, u"Control.Vantor.Camera-Quiron.AutoFind",
         u"<wq:camera_quiron><wq:search timeout='3' " + attributes + u"/></wq:camera_quiron>"},
        {"Dorvo:*", Type::CAMERA_AUTOFIND, u"Control.Vantor.Camera-Dorvo.AutoFind",
         u"<wq:camera_dorvo><wq:search timeout='3' " + attributes + u"/></wq:camera_dorvo>"},
        {"Dorvo:*", Type::CAMERA_INSTALL, u"Update.Vantor.Camera-Quiron2.Install",
         u"<wq:camera_quiron><wq:install " + attributes + u"/></wq:camera_quiron>"},
        {"Quiron2", Type::CAMERA_INSTALL, u"Update.Vantor.Camera-Quiron2.Install",
         u"<wq:camera_quiron><wq:install " + attributes + u"/></wq:camera_quiron>"},
        {"Halden2", Type::CAMERA_INSTALL, u"Update.Vantor.Camera-Halden2.Install",
         u"<wq:camera_halden><wq:install " + attributes + u"/></wq:camera_halden>"},
        {"AD:*", Type::CAMERA_AUTOFIND, u"Control.Vantor.Camera-AD.AutoFind",
         u"<wq:camera_ad><wq:autofind/></wq:camera_ad>"},
        {"AD:*", Type::CAMERA_INSTALL, u"Update.Vantor.Camera-Tessar.Install",
         u"<wq:camera_tessar><wq:install " + attributes + u"/></wq:camera_tessar>"},
        {"AASSET:*", Type::CAMERA_INSTALL, u"Update.Vantor.Camera-Hikvision.Install",
         u"<wq:camera_hikvision><wq:install " + attributes + u"/></wq:camera_hikvision>"},
        {"Sony:*", Type::CAMERA_CHANGECODEC, u"Update.Vantor.Camera-Sony.Video",
         u"<wq:camera_sony><wq:update_video " + attributes + u"/></wq:camera_sony>"},
        {"WQD:fake", Type::CAMERA_INSTALL, u"Update.Vantor.Camera-ZIV.Install",
         u"<wq:channel  vmodel='WQD:fake'><wq:stream id='1' " + attributes + u"/></wq:channel >"},
        {"WQD:virtual", Type::CAMERA_AUTOFIND, u"Control.Vantor.Camera-WQDV.AutoFind", u"<wq:camera_wqdv/>"},
        {"WQD:virtual", Type::CAMERA_INSTALL, u"Update.Vantor.Camera-WQDV.Install",
         u"<wq:camera_wqdv><wq:install vmodel='WQD:virtual' " + attributes + u"/></wq:camera_wqdv>"},
        // What a vendor does not offer composes nothing.
        {"Sony:*", Type::CAMERA_REMOVE, nullptr, {}},
        {"Bosch:*", Type::CAMERA_AUTOFIND, nullptr, {}},
        {"Lilin:*", Type::CAMERA_DEFAULT_CAMERA_VALUE, nullptr, {}},
        {"WQD:generic", Type::CAMERA_INSTALL, nullptr, {}},
        {"WQD:fake", Type::CAMERA_AUTOFIND, nullptr, {}},
    };
    LensetupHandlerFactory& factory = *LensetupHandlerFactory::instance();
    for (const Case& c : cases) {
        const auto handler = factory.getConfigHandlerByVendor(std::string(c.key));
        ASSERT_TRUE(handler) << c.key;
        CString name = u"caller's name";
        CString body = u"caller's body";
        handler->composeXMLByMessageType(c.type, name, body, params);
        if (c.name == nullptr) {
            EXPECT_EQ(name, u"caller's name") << c.key << " " << c.type;
            EXPECT_EQ(body, u"caller's body") << c.key << " " << c.type;
        } else {
            EXPECT_EQ(Utf8(name), Utf8(c.name)) << c.key << " " << c.type;
            EXPECT_EQ(Utf8(body), Utf8(Framed(c.inner))) << c.key << " " << c.type;
        }
    }
}

TEST(LensetupHandlers, TypesMatchExactlyAndValuesAreEscaped)
{
    const auto axis = LensetupHandlerFactory::instance()->getConfigHandlerByVendor(std::string("Axis:*"));
    ASSERT_TRUE(axis);
    for (const std::string& type : {std::string("Camera_install"), Type::CAMERA_INSTALL + " "}) {
        CString name, body;
        axis->composeXMLByMessageType(type, name, body, {});
        EXPECT_TRUE(name.IsEmpty() && body.IsEmpty()) << type;
    }
    CString name, body;
    axis->composeXMLByMessageType(Type::CAMERA_AUTOFIND, name, body, {});
    EXPECT_EQ(Utf8(body), Utf8(Framed(u"<wq:camera_axis><wq:autofind /></wq:camera_axis>")));

    // A password or name cannot end its attribute or add elements.
    axis->composeXMLByMessageType(Type::CAMERA_INSTALL, name, body,
                                  {{u"login_passwd", u"a'/><wq:remove x='<&\""}, {u"name", u"Gate"}});
    EXPECT_EQ(Utf8(body), Utf8(Framed(u"<wq:camera_axis><wq:install login_passwd='a&apos;/&gt;&lt;wq:remove "
                                      u"x=&apos;&lt;&amp;&quot;' name='Gate' /></wq:camera_axis>")));
}

TEST(LensetupHandlers, TheUserEventConfirmationCarriesItsParametersInKeyOrder)
{
    const auto lilin = LensetupHandlerFactory::instance()->getConfigHandlerByVendor(std::string("Lilin:*"));
    ASSERT_TRUE(lilin);
    CString name, body;
    lilin->composeXMLByMessageType(LensetupHandler::UserEventMessageType::CONFIRM_USER_EVENT_VIDEOCODEC, name, body,
                                   {{u"video_codecs", u"h264"}, {u"channel_id", u"1:0"}}, u"42");
    EXPECT_EQ(Utf8(name), "Control.Vantor.Alarm.ConfirmUserEvent");
    EXPECT_EQ(Utf8(body), Utf8(Framed(u"<wq:alarm_system><wq:confirm_user_event msg_id='42'>"
                                      u"<wq:param key='channel_id' value='1:0'/><wq:param key='video_codecs' "
                                      u"value='h264'/></wq:confirm_user_event></wq:alarm_system>")));
    lilin->composeXMLByMessageType(CString(), name, body, {}, u"7");
    EXPECT_EQ(Utf8(body), Utf8(Framed(u"<wq:alarm_system><wq:confirm_user_event msg_id='7'></wq:confirm_user_event>"
                                      u"</wq:alarm_system>")));
}

} // namespace
} // namespace wq
