/*
 * Decides which camera family a channel belongs to and how its requests are worded and split into
 * sections. One table, built on first use, holds a row for each family; rows are found by id or by
 * running their tests in table order. Variants such as Quiron2 and single-stream cameras are
 * copies of a row with a few members changed, also built once. Callers get pointers to these
 * lasting objects and must not free them. A lens setup update starts from the channel, finds its
 * row, then picks the plan and the word to send with it.
 */
#include "TarselKernel/controller/CameraFamily.h"

#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"

namespace wq {

namespace {

using F = CVantorMsgFactory;
using Id = CameraFamilyId;

// The sections most vendors write, in their sending order.
const std::vector<LensetupSection> kFour = {
    {0x1, u".Common", true}, {0x2, u".Network", true}, {0x4, u".Image", true}, {0x8, u".Video", true}};
// Same as the list above with motion added at the end. Rows take their own copy of such a list, so
// a plan can replace its sections without changing other families.
const std::vector<LensetupSection> kFourMotion = {{0x1, u".Common", true},
                                                  {0x2, u".Network", true},
                                                  {0x4, u".Image", true},
                                                  {0x8, u".Video", true},
                                                  {0x10, u".Motion", false}};
// The maker's own devices have no image section, and their bit 0x2 carries connection information
// where the vendors send network.
const std::vector<LensetupSection> kMaker = {
    {0x1, u".Common", true}, {0x2, u".ConnectInfo", true}, {0x8, u".Video", true}};

// Builds one row. The values are passed on by position, so they must keep the order of the
// members; dio and subChannels are neighbours of the same type, and swapping them would still
// compile.
CameraFamily Family(Id id, bool (*test)(const char16_t*, CString), const char16_t* key, const char16_t* word,
                    CString (*body)(const IChannelView&, unsigned long, CString),
                    std::vector<LensetupSection> sections, bool dio, bool subChannels = false)
{
    // The flag after the word is derived: it is true exactly when the row has a test, so the
    // maker's three rows get false.
    return CameraFamily{id, test, key, word, test != nullptr, dio, subChannels, body, std::move(sections), nullptr};
}

// Row order is part of the behaviour, because Of returns the first row whose test accepts the
// channel. A new family whose test overlaps an existing one must stand before it to win.
std::vector<CameraFamily> MakeTable()
{
    using U = CCameraUtility;
    std::vector<CameraFamily> t;
    // The first three rows have no test, so the vendor loop passes them by; Of reaches them
    // through its separate model checks. This one also has no body function and no sections, so
    // there is nothing to send section by section.
    t.push_back(Family(Id::WqFake, nullptr, u"wqd", u"ZIV", nullptr, {}, false));
    t.push_back(Family(Id::WqVirtual, nullptr, u"wqdv", u"WQDV", &F::CreateUpdateVantorLensetupForWQDV, kMaker, false));
    t.push_back(Family(Id::WqGeneric, nullptr, u"wqdg", u"WQDG", &F::CreateUpdateVantorLensetupForWQDG, kMaker, false));
    // Sections go out in the order listed, not by the size of their bits: the camera section 0x100
    // comes before motion 0x10.
    t.push_back(Family(Id::Arecont, &U::IsCameraArecont, u"arecont", u"Arecont", &F::CreateUpdateVantorLensetupForArecont,
                       {{0x1, u".Common", true},
                        {0x2, u".Network", true},
                        {0x4, u".Image", true},
                        {0x8, u".Video", true},
                        {0x100, u".Camera", true},
                        {0x10, u".Motion", false}},
                       true, true));
    // Bit 0x10 is named SetMotion here, ObjectDetection for Sony and Motion in the other vendor
    // rows that have it. The name must therefore be taken from the row and not worked out from the
    // bit.
    t.push_back(Family(Id::Axis, &U::IsCameraAxis, u"axis", u"Axis", &F::CreateUpdateVantorLensetupForAxis,
                       {{0x1, u".Common", true},
                        {0x2, u".Network", true},
                        {0x4, u".Image", true},
                        {0x8, u".Video", true},
                        {0x10, u".SetMotion", false},
                        {0x20, u".Tampering", true}},
                       true));
    t.push_back(Family(Id::Sony, &U::IsCameraSony, u"sony", u"Sony", &F::CreateUpdateVantorLensetupForSony,
                       {{0x1, u".Common", true},
                        {0x2, u".Network", true},
                        {0x4, u".Image", true},
                        {0x8, u".Video", true},
                        {0x10, u".ObjectDetection", true},
                        {0x20, u".Tampering", true}},
                       true));
    t.push_back(Family(Id::Quiron, &U::IsCameraQuiron, u"quiron", u"Quiron", &F::CreateUpdateVantorLensetupForQuiron,
                       kFourMotion, true));
    // The shorter list leaves motion out, so a motion change has no section to travel in for this
    // family. Infinova and Mobotix are set up the same way.
    t.push_back(Family(Id::Bosch, &U::IsCameraBosch, u"bosch", u"Bosch", &F::CreateUpdateVantorLensetupForBosch, kFour,
                       false));
    t.push_back(Family(Id::Infinova, &U::IsCameraInfinova, u"infinova", u"Infinova",
                       &F::CreateUpdateVantorLensetupForInfinova, kFour, false));
    // The displayed word has its own spelling and cannot be made from the key: acti goes with
    // ACTi, iqeye with IQeye and hikvision with Hikvision.
    t.push_back(Family(Id::Acti, &U::IsCameraActi, u"acti", u"ACTi", &F::CreateUpdateVantorLensetupForActi, kFourMotion,
                       true));
    t.push_back(Family(Id::Vivotek, &U::IsCameraVivotek, u"vivotek", u"Vivotek",
                       &F::CreateUpdateVantorLensetupForVivotek, kFourMotion, false));
    // The two flags at the end describe the camera with several streams; SingleStreamPlan switches
    // both off for the others.
    t.push_back(Family(Id::IQEye, &U::IsCameraIQEye, u"iqeye", u"IQeye", &F::CreateUpdateVantorLensetupForIQEye,
                       kFourMotion, true, true));
    // Pelco cameras have a camera section too; it is sent when edited, like Arecont's.
    t.push_back(Family(Id::Pelco, &U::IsCameraPelco, u"pelco", u"Pelco", &F::CreateUpdateVantorLensetupForPelco,
                       {{0x1, u".Common", true},
                        {0x2, u".Network", true},
                        {0x4, u".Image", true},
                        {0x8, u".Video", true},
                        {0x100, u".Camera", true},
                        {0x10, u".Motion", false}},
                       false));
    t.push_back(Family(Id::Samsung, &U::IsCameraSamsung, u"samsung", u"Samsung",
                       &F::CreateUpdateVantorLensetupForSamsung, kFourMotion, true));
    t.push_back(Family(Id::Toshiba, &U::IsCameraToshiba, u"toshiba", u"Toshiba",
                       &F::CreateUpdateVantorLensetupForToshiba, kFourMotion, false));
    // This row serves the first Halden class. Halden2 shares its test and key but gets its own
    // plan with other sections.
    t.push_back(Family(Id::Halden, &U::IsCameraHalden, u"halden", u"Halden", &F::CreateUpdateVantorLensetupForHalden,
                       kFourMotion, true, true));
    t.push_back(Family(Id::Panasonic, &U::IsCameraPanasonic, u"panasonic", u"Panasonic",
                       &F::CreateUpdateVantorLensetupForPanasonic, kFourMotion, false));
    t.push_back(Family(Id::Mobotix, &U::IsCameraMobotix, u"mobotix", u"Mobotix",
                       &F::CreateUpdateVantorLensetupForMobotix, kFour, false));
    t.push_back(Family(Id::Tessar, &U::IsCameraTessar, u"tessar", u"Tessar", &F::CreateUpdateVantorLensetupForTessar,
                       kFourMotion, true));
    t.push_back(Family(Id::HikVision, &U::IsCameraHikVision, u"hikvision", u"Hikvision",
                       &F::CreateUpdateVantorLensetupForHikVision, kFourMotion, true, true));
    t.push_back(Family(Id::Zavio, &U::IsCameraZavio, u"zavio", u"Zavio", &F::CreateUpdateVantorLensetupForZavio,
                       kFourMotion, true));
    t.push_back(Family(Id::Lilin, &U::IsCameraLilin, u"lilin", u"Lilin", &F::CreateUpdateVantorLensetupForLilin,
                       kFourMotion, true));
    t.push_back(Family(Id::FlexWATCH, &U::IsCameraFlexWATCH, u"flexwatch", u"FlexWATCH",
                       &F::CreateUpdateVantorLensetupForFlexWATCH, kFourMotion, true));
    t.push_back(Family(Id::iCanTek, &U::IsCameraiCanTek, u"icantek", u"iCanTek",
                       &F::CreateUpdateVantorLensetupForiCanTek, kFourMotion, true));
    t.push_back(Family(Id::DynaColor, &U::IsCameraDynaColor, u"dynacolor", u"DynaColor",
                       &F::CreateUpdateVantorLensetupForDynaColor, kFourMotion, true));
    // Sanyo bodies come whole from the Sanyo class; video goes before image.
    t.push_back(Family(Id::Sanyo, &U::IsCameraSanyo, u"sanyo", u"Sanyo", nullptr,
                       {{0x1, u".Common", true},
                        {0x2, u".Network", true},
                        {0x8, u".Video", true},
                        {0x4, u".Image", true},
                        {0x10, u".Motion", false}},
                       false));
    return t;
}

// The update plans that differ from their family's.
const CameraFamily& Quiron2Plan()
{
    // The row is copied once, on the first call, and the table itself stays unchanged. Find is
    // dereferenced without a check, so the Quiron row must stay in the table. The copy keeps its
    // id and its word Quiron; the word Quiron2 is handed out separately by LensetupPlanOf.
    static const CameraFamily plan = [] {
        CameraFamily f = *CameraFamilyTable::Find(Id::Quiron);
        f.sectionBody = &F::CreateUpdateVantorLensetupForQuiron2;
        f.dioWord = u"Quiron";
        return f;
    }();
    return plan;
}

const CameraFamily& Halden2Plan()
{
    static const CameraFamily plan = [] {
        CameraFamily f = *CameraFamilyTable::Find(Id::Halden);
        f.sectionBody = &F::CreateUpdateVantorLensetupForHalden2;
        f.dio = false;
        f.subChannels = false;
        // PTZ sits between image and video, the same order in which the Halden2 channel writes its
        // sections. Motion is marked true here, while the family's own row has false.
        f.sections = {{0x1, u".Common", true}, {0x2, u".Network", true}, {0x4, u".Image", true},
                      {0x800, u".PTZ", true},  {0x8, u".Video", true},   {0x10, u".Motion", true}};
        return f;
    }();
    return plan;
}

/** Single-stream IQEye and HikVision cameras have no points and no sub-channels to send. */
const CameraFamily& SingleStreamPlan(Id id)
{
    // Both plans are built on the first call, whichever id is asked for, so both rows must exist
    // in the table.
    static const CameraFamily iqeye = [] {
        CameraFamily f = *CameraFamilyTable::Find(Id::IQEye);
        f.dio = f.subChannels = false;
        return f;
    }();
    static const CameraFamily hikvision = [] {
        CameraFamily f = *CameraFamilyTable::Find(Id::HikVision);
        f.dio = f.subChannels = false;
        return f;
    }();
    // Any id other than IQEye gets the HikVision plan, so callers may pass just these two.
    return id == Id::IQEye ? iqeye : hikvision;
}

} // namespace

const std::vector<CameraFamily>& CameraFamilyTable::All()
{
    // A local static is built once, even when several threads arrive together. The vector is const
    // and does not grow, so pointers to its rows stay valid.
    static const std::vector<CameraFamily> table = MakeTable();
    return table;
}

// Returns null for an id without a row. The plans above rely on their ids being present.
const CameraFamily* CameraFamilyTable::Find(CameraFamilyId id)
{
    for (const CameraFamily& f : All())
        if (f.id == id)
            return &f;
    return nullptr;
}

// Finds the family from the model and the OEM text, or returns null when no row fits. Without
// withMakerDevices the maker's own devices are not looked for, and their rows cannot match in the
// loop either.
const CameraFamily* CameraFamilyTable::Of(const CEleChannel& channel, bool withMakerDevices)
{
    const CString vmodel = channel.vmodel;
    // These checks use the model alone and come first, so a maker device is settled before a
    // vendor test can claim it.
    if (withMakerDevices) {
        if (CCameraUtility::IsCameraWqFake(vmodel))
            return Find(Id::WqFake);
        if (CCameraUtility::IsCameraWqVirtual(vmodel))
            return Find(Id::WqVirtual);
        if (CCameraUtility::IsCameraWqGeneric(vmodel))
            return Find(Id::WqGeneric);
    }
    const CString oem = channel.GetOEM();
    // The null check must come before the call, since the maker's rows carry no test function. The
    // first match ends the search.
    for (const CameraFamily& f : All())
        if (f.test != nullptr && f.test(vmodel, oem))
            return &f;
    return nullptr;
}

// Gives the word for requests that follow the control type, compared without regard to case. For
// Quiron, "universal" gives Quiron2 and anything else the row's own word.
CString CameraFamilyTable::WordOf(const CameraFamily& family, const CEleChannel& channel)
{
    const CString control = channel.GetControlType();
    if (family.id == Id::Quiron && control.CompareNoCase(u"Universal") == 0)
        return u"Quiron2";
    if (family.id == Id::Halden) {
        if (control.CompareNoCase(u"Halden") == 0)
            return u"Halden";
        if (control.CompareNoCase(u"Halden2") == 0)
            return u"Halden2";
        // A Halden channel with some other control type gets an empty word, not the family's, so
        // callers must be ready for that.
        return CString();
    }
    return family.word;
}

// For most families the factory builds the body from the row's lower-case key, such as axis, and
// the channel id. Sanyo ignores the factory and calls the given member function on the channel
// itself, so callers supply both.
CString CameraFamilyTable::RequestBody(const CameraFamily& family, const CEleChannel& channel,
                                       CString (CEleChannelSanyo::*sanyoBody)() const,
                                       CString (*factory)(CString kindWord, const char16_t* channelId))
{
    if (family.id != CameraFamilyId::Sanyo)
        return factory(family.key, channel.channel_id);
    // The cast works on a pointer, so a channel that tests as Sanyo but is an object of another
    // class yields null and then an empty body, where a reference cast would throw.
    const auto* sanyo = dynamic_cast<const CEleChannelSanyo*>(&channel);
    return sanyo != nullptr ? (sanyo->*sanyoBody)() : CString();
}

// Returns the plan for an update and sets word to go with it. Use this word and not the plan's own
// member, which still says Quiron or Halden for the second variants. With no family the result is
// null and word is empty.
const CameraFamily* CameraFamilyTable::LensetupPlanOf(const CEleChannel& channel, CString& word)
{
    // Emptied before the search so that no text from an earlier call survives the early return.
    word.Empty();
    const CameraFamily* family = Of(channel);
    if (family == nullptr)
        return nullptr;
    word = family->word;
    switch (family->id) {
    case Id::Quiron:
        // Quiron is decided by control type, as in WordOf, so both give Quiron2 for the same
        // channel.
        if (channel.GetControlType().CompareNoCase(u"Universal") == 0) {
            word = u"Quiron2";
            return &Quiron2Plan();
        }
        return family;
    case Id::Halden:
        // The update follows the channel's class, not its control type.
        if (channel.GetChannelClass() == ChannelClass::Halden2) {
            word = u"Halden2";
            return &Halden2Plan();
        }
        // A channel in the Halden family whose class is neither of the two still gets the family's
        // row, but with an empty word. A non-null result alone does not mean there is a word to
        // send.
        if (channel.GetChannelClass() != ChannelClass::Halden)
            word.Empty();
        return family;
    case Id::IQEye:
    case Id::HikVision:
        // Both conditions are needed. A main channel with a sub-channel and a sub-channel itself
        // each belong to a camera with several streams and keep the full row; a channel that is
        // neither gets the reduced plan.
        if (!channel.HasSubChannel() && !channel.is_sub_channel)
            return &SingleStreamPlan(family->id);
        return family;
    default:
        return family;
    }
}

} // namespace wq
