// The channel factory: the class of every vendor model form, from the text's vmodel, the unit's
// OEM text and control type, in the vendors' fixed order.

#include "TarselKernel/channels/tests/ChannelTestSupport.h"
#include "TarselKernel/units/CVantorUnit.h"

namespace wq::test {

namespace {

// The model is inserted without escaping, so it must not contain an apostrophe, an ampersand or a
// less-than sign.
std::u16string ChannelText(const std::u16string& vmodel)
{
    return u"<wq:msgbody xmlns:wq='urn:wq'><wq:channel channel_id='1:0' name='C' vmodel='" + vmodel +
           u"'/></wq:msgbody>";
}

} // namespace

TEST(ChannelFactory, ClassOfEveryVendorModelForm)
{
    // Matching ignores case and looks for the vendor name inside the text, and the order of the
    // vendor checks settles texts that name two: "Axis and Arecont" gives Arecont, "Sony Bosch"
    // gives Sony. The WQD models are compared whole, so fake2 finds no class.
    struct Case {
        const char16_t* vmodel;
        // A text listed here decides over the vmodel: Axis:P1344 with Bosch gives the Bosch class.
        const char16_t* oem;         //< the unit's OEM text for the model (null: not listed)
        // Used to choose between classes of one vendor. For Quiron, universal selects the second
        // class and other values fall back to the first. Halden has no such fallback and needs one
        // of its two known types.
        const char16_t* controlType; //< the unit's control type
        const char* expected;        //< class name, "" for none
    } cases[] = {
        {u"WQD:fake", nullptr, nullptr, "CEleChannelWqFake"},
        {u"wqd:FAKE", nullptr, nullptr, "CEleChannelWqFake"},
        {u"WQD:fake2", nullptr, nullptr, ""},
        {u"WQD:virtual", nullptr, nullptr, "CEleChannelWqVirtual"},
        {u"WQD:Generic", nullptr, nullptr, "CEleChannelWqGeneric"},
        {u"Axis:P1344", nullptr, nullptr, "CEleChannelAxis"},
        {u"X:1", u"AXIS Communications", nullptr, "CEleChannelAxis"},
        {u"Axis:P1344", u"Bosch", nullptr, "CEleChannelBosch"},
        {u"ACTi:ACM-4200", nullptr, nullptr, "CEleChannelActi"},
        {u"Tessar:TS-1", nullptr, nullptr, "CEleChannelTessar"},
        {u"HikVision:DS-2CD", nullptr, nullptr, "CEleChannelHikVision"},
        {u"DynaColor:Z1", nullptr, nullptr, "CEleChannelDynaColor"},
        {u"Arecont:AV1300", u"Axis and Arecont", nullptr, "CEleChannelArecont"},
        {u"Sony:SNC", nullptr, nullptr, "CEleChannelSony"},
        {u"Bosch:B1", u"Sony Bosch", nullptr, "CEleChannelSony"},
        {u"Quiron:Q1", nullptr, u"universal", "CEleChannelQuiron2"},
        {u"Quiron:Q1", nullptr, u"Other", "CEleChannelQuiron"},
        {u"Quiron:Q1", nullptr, nullptr, "CEleChannelQuiron"},
        {u"Infinova:V1", nullptr, nullptr, "CEleChannelInfinova"},
        {u"Vivotek:IP8", nullptr, nullptr, "CEleChannelVivotek"},
        {u"IQeye:703", nullptr, nullptr, "CEleChannelIQEye"},
        {u"Pelco:IX", nullptr, nullptr, "CEleChannelPelco"},
        {u"Samsung:SNB", nullptr, nullptr, "CEleChannelSamsung"},
        {u"Toshiba:IKS", nullptr, nullptr, "CEleChannelToshiba"},
        {u"Halden:H1", nullptr, u"HALDEN", "CEleChannelHalden"},
        {u"Halden:H2", nullptr, u"Halden2", "CEleChannelHalden2"},
        // A Halden model of another control type gets nothing, though a later vendor matches.
        {u"Halden:H1", u"Halden Tessar", u"Other", ""},
        {u"Panasonic:BB", nullptr, nullptr, "CEleChannelPanasonic"},
        {u"Mobotix:M12", nullptr, nullptr, "CEleChannelMobotix"},
        {u"Zavio:F3", nullptr, nullptr, "CEleChannelZavio"},
        {u"Lilin:LR", nullptr, nullptr, "CEleChannelLilin"},
        {u"FlexWATCH:FW", nullptr, nullptr, "CEleChannelFlexWATCH"},
        {u"Sanyo:VCC", nullptr, nullptr, "CEleChannelSanyo"},
        {u"iCanTek:IC", nullptr, nullptr, "CEleChanneliCanTek"},
        {u"Unknown:U1", nullptr, nullptr, ""},
        {u"", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // A new unit for each row keeps one row's device list from affecting the next. It is
        // declared before the channel and so is destroyed after it, which matters because the
        // channel holds a pointer to it.
        CVantorUnit unit;
        // With neither text given the unit lists no device, and the vmodel alone decides.
        if (c.oem != nullptr || c.controlType != nullptr) {
            ConfigCameraDevice device;
            device.vendorModel = c.vmodel;
            // A row with just a control type gets an empty OEM text, and the vmodel then still
            // decides: Quiron:Q1 with universal is recognized as Quiron.
            device.oem = c.oem != nullptr ? c.oem : u"";
            device.controlType = c.controlType != nullptr ? c.controlType : u"";
            unit.m_supportedDevices = {device};
        }
        const std::unique_ptr<CEleChannel> channel = CEleChannel::CreateChannelByXml(ChannelText(c.vmodel).c_str(), &unit);
        // No channel is turned into an empty string, so rows that expect no class go through the
        // same comparison. The model is printed on failure to identify the row.
        EXPECT_EQ(channel ? U8(channel->GetClassNameW()) : std::string(), c.expected) << U8(CString(c.vmodel));
        if (channel) {
            EXPECT_EQ(channel->GetVantorUnit(), &unit);
            EXPECT_EQ(U8(channel->channel_id), "1:0") << "filled by SetXML";
            EXPECT_FALSE(channel->alarm_actions.empty()) << "offers built";
        }
    }
}

TEST(ChannelFactory, DetailDecidesOverTheChannelElement)
{
    // A vmodel attribute that is present but empty in the detail still replaces Axis:1, which
    // leaves no vendor to match and gives null.
    EXPECT_EQ(CEleChannel::CreateChannelByXml(
                  u"<wq:msgbody xmlns:wq='urn:wq'><wq:channel vmodel='Axis:1'/><wq:channel_detail vmodel=''/>"
                  u"</wq:msgbody>",
                  nullptr),
              nullptr);
    // Both elements name a known vendor here and the detail's Bosch is used. A null unit is
    // accepted, and the vmodel is then enough to find the class.
    const auto channel = CEleChannel::CreateChannelByXml(
        u"<wq:msgbody xmlns:wq='urn:wq'><wq:channel vmodel='Axis:1'/><wq:channel_detail channel_id='2:0' "
        u"vmodel='Bosch:1'/></wq:msgbody>",
        nullptr);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(U8(channel->GetClassNameW()), "CEleChannelBosch");
    EXPECT_TRUE(channel->has_detail);
    // Text that ends inside a tag gives null although a usable vmodel was already readable, and
    // null text gives null as well. Callers have to check the result before using it.
    EXPECT_EQ(CEleChannel::CreateChannelByXml(u"<wq:channel vmodel='Axis:1'", nullptr), nullptr);
    EXPECT_EQ(CEleChannel::CreateChannelByXml(nullptr, nullptr), nullptr);
}

} // namespace wq::test
