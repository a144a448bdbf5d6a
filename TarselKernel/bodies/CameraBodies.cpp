#include "TarselKernel/bodies/BodyText.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"

#include <string_view>

namespace wq {

using bodies::Esc;
using bodies::Fill;
using bodies::Frame;
using bodies::S;

namespace {

// Camera-kind words of element names; "wqd" is the maker's fake test device.
constexpr std::u16string_view kKindWords[] = {u"wqd", u"wqdv", u"wqdg", u"arecont", u"axis", u"sony", u"quiron",
    u"bosch", u"infinova", u"acti", u"vivotek", u"iqeye", u"pelco", u"samsung", u"toshiba", u"halden", u"panasonic",
    u"mobotix", u"tessar", u"zavio", u"lilin", u"flexwatch", u"icantek", u"dynacolor", u"hikvision"};

CString Wrap(const WCHAR* word, const CString& xml)
{
    return Frame(CString(u"<wq:camera_") + word + u">" + xml + u"</wq:camera_" + word + u">");
}

/** Empty (nothing to send) for a channel of another class and for sections that wrote nothing:
 *  an empty map, or a section the channel refused (a prefix or codec that may not stand in a
 *  name). */
CString Lensetup(const IChannelView& channel, ChannelClass wanted, const WCHAR* word, unsigned long sections, const CString& mode)
{
    if (channel.GetChannelClass() != wanted)
        return CString();
    const CString xml = channel.GetXML(sections, mode);
    return xml.IsEmpty() ? CString() : Wrap(word, xml);
}

bool IsCameraWrapper(const CString& wrapper)
{
    const std::u16string_view prefix = u"wq:camera_";
    const std::u16string_view w(wrapper.str());
    return w.substr(0, prefix.size()) == prefix && w != u"wq:camera_wqd"
        && IsCameraKindElementWord(CString(w.substr(prefix.size())));
}

} // namespace

bool IsCameraKindElementWord(const CString& word)
{
    for (std::u16string_view w : kKindWords) {
        if (w == word.str())
            return true;
    }
    return false;
}

#define WQ_LENSETUP_DEF(Vendor, Class, Word)                                                                      \
    CString CVantorMsgFactory::CreateUpdateVantorLensetupFor##Vendor(const IChannelView& channel, unsigned long sections, CString mode) \
    {                                                                                                             \
        return Lensetup(channel, ChannelClass::Class, Word, sections, mode);                                      \
    }
WQ_LENSETUP_DEF(WQDV, WqVirtual, u"wqdv")
WQ_LENSETUP_DEF(WQDG, WqGeneric, u"wqdg")
WQ_LENSETUP_DEF(Axis, Axis, u"axis")
WQ_LENSETUP_DEF(Sony, Sony, u"sony")
WQ_LENSETUP_DEF(Quiron, Quiron, u"quiron")
WQ_LENSETUP_DEF(Quiron2, Quiron2, u"quiron")
WQ_LENSETUP_DEF(Bosch, Bosch, u"bosch")
WQ_LENSETUP_DEF(Infinova, Infinova, u"infinova")
WQ_LENSETUP_DEF(Acti, Acti, u"acti")
WQ_LENSETUP_DEF(Vivotek, Vivotek, u"vivotek")
WQ_LENSETUP_DEF(IQEye, IQEye, u"iqeye")
WQ_LENSETUP_DEF(Pelco, Pelco, u"pelco")
WQ_LENSETUP_DEF(Samsung, Samsung, u"samsung")
WQ_LENSETUP_DEF(Toshiba, Toshiba, u"toshiba")
WQ_LENSETUP_DEF(Halden, Halden, u"halden")
WQ_LENSETUP_DEF(Halden2, Halden2, u"halden")
WQ_LENSETUP_DEF(Panasonic, Panasonic, u"panasonic")
WQ_LENSETUP_DEF(Mobotix, Mobotix, u"mobotix")
WQ_LENSETUP_DEF(Tessar, Tessar, u"tessar")
WQ_LENSETUP_DEF(Zavio, Zavio, u"zavio")
WQ_LENSETUP_DEF(Lilin, Lilin, u"lilin")
WQ_LENSETUP_DEF(FlexWATCH, FlexWATCH, u"flexwatch")
WQ_LENSETUP_DEF(iCanTek, iCanTek, u"icantek")
WQ_LENSETUP_DEF(DynaColor, DynaColor, u"dynacolor")
WQ_LENSETUP_DEF(HikVision, HikVision, u"hikvision")
#undef WQ_LENSETUP_DEF

CString CVantorMsgFactory::CreateUpdateVantorLensetupForArecont(const IChannelView& channel, unsigned long sections, CString mode)
{
    return Lensetup(channel, ChannelClass::Arecont, u"arecont", sections, mode);
}

CString CVantorMsgFactory::CreateUpdateVantorLensetup(const IChannelView& channel, unsigned long sections)
{
    return Frame(channel.GetXML(sections));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraAxisSetMotion(const IChannelView& channel, unsigned long sections)
{
    if (channel.GetChannelClass() != ChannelClass::Axis)
        return CString();
    return Frame(Fill(u"<wq:camera_axis><wq:set_motion channel_id='%s'>%s</wq:set_motion></wq:camera_axis>",
        {Esc(channel.GetId()), channel.GetXMLSetMotion(sections)}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraAreconMotion(const IChannelView& c)
{
    return Frame(Fill(u"<wq:camera_arecont><wq:update_motion channel_id='%s' enable='Y' grid_data ='%s' grid_height='%s' "
                      u"grid_width='%s' obj_size_h='%s' obj_size_w='%s' threshold='%s'/></wq:camera_arecont>",
        {Esc(c.GetId()), Esc(c.GetMotionSetting(u"grid_data")), Esc(c.GetMotionSetting(u"grid_height")),
            Esc(c.GetMotionSetting(u"grid_width")), Esc(c.GetMotionSetting(u"obj_size_h")),
            Esc(c.GetMotionSetting(u"obj_size_w")), Esc(c.GetMotionSetting(u"threshold"))}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraOneDIO(const IDioView& p, CString wrapper)
{
    if (!IsCameraWrapper(wrapper))
        return CString();
    return Frame(Fill(u"<%s><wq:update_dio channel_id='%s'><%s point='%s' name='%s' enabled='%s' mode='%s'  initial='%s' "
                      u"pulse='%s' /></wq:update_dio></%s>",
        {wrapper, Esc(p.GetChannelId()), CString(p.IsOutput() ? u"wq:alarm_out" : u"wq:sensor_in"), Esc(p.GetPoint()),
            Esc(p.GetSetting(u"name")), Esc(p.GetSetting(u"enabled")), Esc(p.GetSetting(u"mode")),
            Esc(p.GetSetting(u"initial")), Esc(p.GetSetting(u"pulse")), wrapper}));
}

CString CVantorMsgFactory::CreateUpdateVantorLensetupForDIO(const IChannelView& channel, CString wrapper)
{
    if (!IsCameraWrapper(wrapper))
        return CString();
    return Frame(Fill(u"<%s><wq:update_dio channel_id='%s'>%s</wq:update_dio></%s>",
        {wrapper, Esc(channel.GetId()), channel.GetDIOXML(), wrapper}));
}

CString CVantorMsgFactory::CreateQueryVantorChannelDetail(CString kindWord, const WCHAR* channelId)
{
    if (!IsCameraKindElementWord(kindWord))
        return CString();
    if (kindWord == u"wqd")
        return Frame(Fill(u"<wq:channel channel_id='%s'/>", {Esc(S(channelId))}));
    return Frame(Fill(u"<wq:camera_%s><wq:query_channel_detail channel_id='%s'/></wq:camera_%s>", {kindWord, Esc(S(channelId)), kindWord}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraRemove(CString kindWord, const WCHAR* channelId)
{
    if (!IsCameraKindElementWord(kindWord))
        return CString();
    if (kindWord == u"wqd")
        return Frame(Fill(u"<wq:remove channel_id='%s'/>", {Esc(S(channelId))}));
    return Frame(Fill(u"<wq:camera_%s><wq:remove channel_id='%s'/></wq:camera_%s>", {kindWord, Esc(S(channelId)), kindWord}));
}

CString CVantorMsgFactory::CreateQueryVantorCameraDefault(const WCHAR* channelId, CString kindWord, CString section)
{
    if (!IsCameraKindElementWord(kindWord) || kindWord == u"wqd"
        || (section != u"image" && section != u"video" && section != u"camera"))
        return CString();
    return Frame(Fill(u"<wq:camera_%s><wq:query_%s_default channel_id='%s'/></wq:camera_%s>", {kindWord, section, Esc(S(channelId)), kindWord}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraFactoryDefault(const WCHAR* channelId, CString kindWord)
{
    if (!IsCameraKindElementWord(kindWord) || kindWord == u"wqd")
        return CString();
    return Frame(Fill(u"<wq:camera_%s><wq:reset channel_id='%s'/></wq:camera_%s>", {kindWord, Esc(S(channelId)), kindWord}));
}

CString CVantorMsgFactory::CreateUpdateVantorCameraSaveToFlash(const WCHAR* channelId, CString kindWord)
{
    if (!IsCameraKindElementWord(kindWord) || kindWord == u"wqd")
        return CString();
    return Frame(Fill(u"<wq:camera_%s><wq:save_to_flash channel_id='%s'/></wq:camera_%s>", {kindWord, Esc(S(channelId)), kindWord}));
}

CString CVantorMsgFactory::CreateQueryVantorGlobalPtzPreset(const WCHAR* channelId)
{
    return Frame(Fill(u"<wq:camera_server><wq:query_preset_list channel_id='%s' /></wq:camera_server>", {Esc(S(channelId))}));
}

CString CVantorMsgFactory::CreateControlVantorCameraChannelDOControl(const WCHAR* channelId, const WCHAR* point, const WCHAR* mode, const WCHAR* action, const WCHAR* pulse)
{
    if (S(pulse).IsEmpty())
        return Frame(Fill(u"<wq:camera_server><wq:control_do channel_id='%s' point='%s' mode='%s' action='%s' /></wq:camera_server>",
            {Esc(S(channelId)), Esc(S(point)), Esc(S(mode)), Esc(S(action))}));
    return Frame(Fill(u"<wq:camera_server><wq:control_do channel_id='%s' point='%s' mode='%s' action='%s' pulse='%s'/></wq:camera_server>",
        {Esc(S(channelId)), Esc(S(point)), Esc(S(mode)), Esc(S(action)), Esc(S(pulse))}));
}

CString CVantorMsgFactory::CreateQueryVantorCameraProfileModelDetail(const WCHAR* vmodel)
{
    return Frame(Fill(u"<wq:camera_profile><wq:query_vmodel vmodel='%s'/></wq:camera_profile>", {Esc(S(vmodel))}));
}

CString CVantorMsgFactory::CreateQueryVantorCameraProfileSupportModel(CString vendor)
{
    if (vendor.CompareNoCase(u"All") == 0)
        return Frame(u"<wq:camera_profile></wq:camera_profile>");
    return Frame(Fill(u"<wq:camera_profile><wq:query_support_model vendor='%s'/></wq:camera_profile>", {Esc(vendor)}));
}

} // namespace wq
