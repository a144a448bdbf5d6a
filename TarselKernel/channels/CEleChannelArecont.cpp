/*
 * Adds to the table-driven vendor channel what panoramic cameras need: one record per sensor for
 * image, camera and motion, kept beside the plain maps. Reading fills both forms, while writing
 * picks the sensor lists for a panoramic model and the maps for any other. The vendor table covers
 * the maps and the video record but not the lists, so reading, default handling, copying, catching
 * up and cloning each call or stand in for the base and then treat the lists here. A sensor's
 * changed mark selects what a motion update sends, and MarkMotionSent clears it.
 */
#include "TarselKernel/channels/CEleChannelArecont.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/ChannelRecordMacros.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/msxml/XmlDom.h"

#include <algorithm>

namespace wq {

WQ_PLAIN_RECORD(CEleChannelArecont_mjpeg_setting, resolution, quality, fps)
WQ_PLAIN_RECORD(CEleChannelArecont_h264_setting, resolution, quality, intra_period, bitrate, fps)
WQ_RECORD(CEleChannelArecont_video_setting,
          (enabled, xpos, ypos, width, height, sensor_width, sensor_height, sensor_x, sensor_y, record_codec,
           video_codecs, flip),
          (WQ_SUB(R, mjpeg_setting, CEleChannelArecont_mjpeg_setting),
           WQ_SUB(R, h264_setting, CEleChannelArecont_h264_setting)),
          (), ())

namespace {

using namespace chan;

const VendorTable& ArecontTable()
{
    // H.264 is written only when it has a resolution; M-JPEG carries no such condition.
    static const RecordShape video{
        .open = u"<wq:{$prefix}_video channel_id='{$channel_id}' enabled='{enabled}' sensor_width='{sensor_width}' "
                u"sensor_height='{sensor_height}' sensor_x='{sensor_x}' sensor_y='{sensor_y}' "
                u"record_codec='{record_codec}' video_codecs='{video_codecs}' xpos='{xpos}' ypos='{ypos}' "
                u"width='{width}' height='{height}' flip='{flip}'>",
        .children = {{.text = u"<wq:h264_setting  quality='{quality}' resolution='{resolution}' "
                              u"intra_period='{intra_period}' bitrate='{bitrate}' fps='{fps}'/>",
                      .sub = u"h264_setting",
                      .whenSet = u"resolution"},
                     {.text = u"<wq:mjpeg_setting quality='{quality}' fps='{fps}' resolution='{resolution}'/>",
                      .sub = u"mjpeg_setting"}},
        .close = kVideoClose};
    // A section with a null member is written by WriteSection, and a dispatch entry "hook" is read
    // by ReadChild. The defaults list names video alone, because SaveXmlToDefaultValue takes image
    // and camera itself. The sensor lists have no entry here, so the overrides below must carry
    // them.
    static const VendorTable table(VendorSpec{
        .className = u"CEleChannelArecont",
        .channelClass = ChannelClass::Arecont,
        .cameraElement = u"wq:camera_arecont",
        .members = {WQ_MAP_MEMBER(CEleChannelArecont, network, CopyRole::KeepAddress), WQ_MAP_MEMBER(CEleChannelArecont, image, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelArecont, camera, CopyRole::Replace), WQ_MAP_MEMBER(CEleChannelArecont, motion, CopyRole::Replace),
                    WQ_RECORD_MEMBER(CEleChannelArecont, video, &video, CopyRole::Replace),
                    WQ_MAP_MEMBER(CEleChannelArecont, default_image, CopyRole::None), WQ_MAP_MEMBER(CEleChannelArecont, default_camera, CopyRole::None),
                    WQ_RECORD_MEMBER(CEleChannelArecont, default_video, &video, CopyRole::None)},
        // Image, camera and motion are the maps, or one element per sensor of a panoramic model.
        .sections = {{0x1, u"common", u"common"}, {0x2, u"network", u"network"}, {0x4, u"image", nullptr},
                     {0x8, u"video", u"video"}, {0x100, u"camera", nullptr}, {0x10, u"motion", nullptr}},
        .detail = {{u"wq:network", u"network"}, {u"wq:image", u"image"}, {u"wq:camera", u"camera"},
                   {u"wq:motion", u"motion"}, {u"wq:video", u"video"}},
        .dispatch = {{u"_common", u"common"}, {u"_network", u"network"}, {u"_image", u"hook"},
                     {u"_video", u"video"}, {u"_camera", u"hook"}, {u"_motion", u"hook"}, {u"_dio", u"dio"}},
        .defaults = {{0x8, u"wq:video", u"video", u"default_video"}},
        .values = {{u"wq:common", u"common"}, {u"wq:network", u"network"}, {u"wq:camera", u"camera"},
                   {u"wq:image", u"image"}, {u"wq:motion", u"motion"}},
        .create = &Create<CEleChannelArecont>});
    return table;
}

/** The sensor records of the elements of that name, in document order, none marked. */
std::vector<ARECONTPANORAMICCAM> ParseForMultiCamera(const CXMLParser& doc, const std::u16string& name)
{
    std::vector<ARECONTPANORAMICCAM> cams;
    const CComPtr<IXMLDOMNodeList> nodes = doc.GetXMLNodes(name);
    for (int32_t i = 0; nodes && i < nodes->Length(); ++i) {
        ARECONTPANORAMICCAM& cam = cams.emplace_back();
        const CComPtr<IXMLDOMNodeList> attributes = nodes->Item(i)->Attributes();
        for (int32_t a = 0; attributes && a < attributes->Length(); ++a) {
            const CComPtr<IXMLDOMNode> attribute = attributes->Item(a);
            cam.values[CString(attribute->NodeName())] = CString(attribute->NodeValue().value_or(std::u16string()));
        }
    }
    return cams;
}

// Display positions of the four sensors and the default rotation of image record i, by series
// (81, 83, other) and flip.
constexpr int kLensSeq[3][2][4] = {{{0, 3, 1, 2}, {2, 1, 3, 0}}, {{0, 1, 2, 3}, {2, 1, 0, 3}}, {{0, 1, 2, 3}, {0, 1, 2, 3}}};

// Series 0 turns the first two sensors by 180 degrees and leaves the others at 0, and a flipped
// camera swaps the halves: 180, 180, 0, 0 becomes 0, 0, 180, 180. Series 1 gives all sensors the
// same value. Null means that the rotation already in the record is to be kept.
const char16_t* DefaultRotation(int series, bool flipped, size_t index)
{
    switch (series) {
    case 0: return (index < 2) != flipped ? u"180" : u"0";
    case 1: return flipped ? u"180" : u"0";
    default: return nullptr;
    }
}

// Any key other than "_image" and "_camera" ends at motion, which holds because the table sends
// just three keys to the hook. A further hook key needs a branch here and in CamsFor.
CMapStringToString* MapFor(CEleChannelArecont& channel, std::u16string_view key)
{
    return key == u"_image" ? &channel.image : key == u"_camera" ? &channel.camera : &channel.motion;
}

std::vector<ARECONTPANORAMICCAM>* CamsFor(CEleChannelArecont& channel, std::u16string_view key)
{
    return key == u"_image" ? &channel.image_cams : key == u"_camera" ? &channel.camera_cams : &channel.motion_cams;
}

} // namespace

CEleChannelArecont::CEleChannelArecont(CVantorUnit* unit) : CEleChannelVendor(unit, ArecontTable()) {}

CEleChannelArecont::~CEleChannelArecont() = default;

// Decides for WriteSection whether the sensor lists or the maps are written. Reading does not ask
// it and fills both.
bool CEleChannelArecont::IsPanoramic() const
{
    return CCameraUtility::IsArecont8XSeries(vmodel);
}

// The result is the first index of kLensSeq and the series of DefaultRotation, so the three must
// agree on the numbering.
int CEleChannelArecont::Series() const
{
    return CCameraUtility::IsArecont81XSeries(vmodel) ? 0 : CCameraUtility::IsArecont83XSeries(vmodel) ? 1 : 2;
}

// An empty flip counts as not flipped; "y" and "Y" both count as flipped.
bool CEleChannelArecont::IsFlipped() const
{
    return video.flip.CompareNoCase(u"Y") == 0;
}

// Takes model and flip as they are at the call, so a later change of vmodel or video.flip does not
// reach lens_seq by itself. Series 0 gives 0, 3, 1, 2 upright and 2, 1, 3, 0 flipped; series 2
// gives 0, 1, 2, 3 either way.
void CEleChannelArecont::SetLensSeq()
{
    const int(&seq)[4] = kLensSeq[Series()][IsFlipped() ? 1 : 0];
    lens_seq.assign(std::begin(seq), std::end(seq));
}

// Until this runs, each motion text written for a panoramic model contains the marked sensors
// again.
void CEleChannelArecont::MarkMotionSent()
{
    for (ARECONTPANORAMICCAM& cam : motion_cams)
        cam.changed = 0;
}

CString CEleChannelArecont::CreateXmlNodeForArecontMultiCamera(const std::map<CString, CString>& values,
                                                               const CString& prefix, const CString& section) const
{
    // Both parts go into the element name unescaped, so anything that is no name part yields an
    // empty text instead of a broken element.
    if (!chan::IsNamePart(prefix) || !chan::IsNamePart(section))
        return CString();
    std::u16string text = u"<wq:" + prefix.str() + u"_" + section.str() + u" channel_id='" +
                          ele::EscapeText(channel_id).str() + u"' ";
    // The channel's own id is already written, and a second channel_id would make the element
    // malformed. With id 5 and the values channel_id=9 and level=3, the element carries channel_id
    // 5 and level 3.
    for (const auto& [key, value] : values) {
        // Keys come from the recorder: one that is no attribute name would break the element.
        if (key.CompareNoCase(u"channel_id") == 0 || !ele::IsXmlName(key.str()))
            continue;
        text += u" " + key.str() + u"='" + ele::EscapeText(value).str() + u"'";
    }
    return CString(text + u" />");
}

// Has two modes. With oneLens, used for image and camera, update_lens_id picks one sensor and -1
// means all of them; the changed marks are ignored. Without it, used for motion, just the marked
// sensors are written, each followed by a line break, and update_lens_id is ignored. Marks of 0,
// 1, 0, 1 give the second and fourth sensor.
CString CEleChannelArecont::WriteSensors(const std::vector<ARECONTPANORAMICCAM>& cams,
                                         const chan::WriteContext& context, bool oneLens) const
{
    CString text;
    // With four sensors, 2 writes the third one, while 4 or -2 gives an empty text.
    if (oneLens && update_lens_id != -1) {
        // Only an index of an existing sensor is sent; any other sends nothing.
        if (update_lens_id >= 0 && static_cast<size_t>(update_lens_id) < cams.size())
            text = CreateXmlNodeForArecontMultiCamera(cams[update_lens_id].values, context.prefix, context.section);
        return text;
    }
    for (const ARECONTPANORAMICCAM& cam : cams) {
        if (!oneLens && cam.changed == 0)
            continue;
        const CString element = CreateXmlNodeForArecontMultiCamera(cam.values, context.prefix, context.section);
        // An element comes back empty only for an unusable prefix or section, which all sensors
        // share, so the whole text is dropped.
        if (element.IsEmpty())
            return CString();
        text += element;
        if (!oneLens)
            text += u"\r\n";
    }
    return text;
}

// Called for the sections that have no member in the table. The last line takes every word but
// "image" and "camera" as motion.
CString CEleChannelArecont::WriteSection(std::u16string_view word, const chan::WriteContext& context) const
{
    if (word == u"image")
        return IsPanoramic() ? WriteSensors(image_cams, context, true) : chan::WriteMapSection(image, context);
    if (word == u"camera")
        return IsPanoramic() ? WriteSensors(camera_cams, context, true) : chan::WriteMapSection(camera, context);
    return IsPanoramic() ? WriteSensors(motion_cams, context, false) : chan::WriteMapSection(motion, context);
}

// Only notes the key and the element name. The lists cannot be filled yet, because AfterRead first
// replaces all three from the plain section names and would overwrite them.
void CEleChannelArecont::ReadChild(std::u16string_view key, const CComPtr<IXMLDOMNode>& child, CXMLParser&)
{
    m_sensorChildren.emplace_back(key, ele::NodeName(child));
}

void CEleChannelArecont::AfterRead(CXMLParser& doc)
{
    // Every text replaces the sensor lists, whatever the model; then an update body's image,
    // camera and motion children merge their maps and replace their lists.
    motion_cams = ParseForMultiCamera(doc, u"wq:motion");
    image_cams = ParseForMultiCamera(doc, u"wq:image");
    camera_cams = ParseForMultiCamera(doc, u"wq:camera");
    // The map takes the attributes of the first element of that name, the list takes every
    // element. A name noted twice is harmless: the second pass reads the same elements and ends
    // with the same result.
    for (const auto& [key, name] : m_sensorChildren) {
        if (const CComPtr<IXMLDOMNodeList> nodes = doc.GetXMLNodes(name.str()); nodes && nodes->Length() > 0)
            chan::FillMap(*MapFor(*this, key), nodes->Item(0));
        *CamsFor(*this, key) = ParseForMultiCamera(doc, name.str());
    }
    // Names left behind would be looked up again in the next text, and the lists of their keys
    // would then be emptied if that text lacks them.
    m_sensorChildren.clear();
    ApplyEnabled(video.enabled);
}

// Handles one section per reply: image is tested first, then camera, and other masks go to the
// base with its table. If the reply has no such element, the default map stays as it was but the
// default sensor list becomes empty.
void CEleChannelArecont::SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask)
{
    const auto first = [&](const WCHAR* tag, CMapStringToString& map) {
        if (const CComPtr<IXMLDOMNodeList> nodes = reply.GetXMLNodes(tag); nodes && nodes->Length() > 0)
            chan::FillMap(map, nodes->Item(0));
    };
    if ((mask & kSectionImage) != 0) {
        first(u"wq:image", default_image);
        default_image_cams = ParseForMultiCamera(reply, u"wq:image");
    } else if ((mask & kSectionCamera) != 0) {
        first(u"wq:camera", default_camera);
        default_camera_cams = ParseForMultiCamera(reply, u"wq:camera");
    } else {
        CEleChannelVendor::SaveXmlToDefaultValue(reply, mask);
    }
}

// Image and camera travel together, maps and sensor lists alike, whichever of the two bits was
// asked for. The sensors' changed marks come along.
void CEleChannelArecont::CopyImageAndCamera(const CEleChannelArecont& from)
{
    image = from.image;
    camera = from.camera;
    image_cams = from.image_cams;
    camera_cams = from.camera_cams;
}

void CEleChannelArecont::CopyDefaultGroupValues(unsigned long mask)
{
    // Either bit restores both sections from the defaults and bypasses the base, so the video
    // record, and with it the flip used below, stays as it is.
    if ((mask & (kSectionImage | kSectionCamera)) == 0) {
        CEleChannelVendor::CopyDefaultGroupValues(mask);
        return;
    }
    image = default_image;
    camera = default_camera;
    camera_cams = default_camera_cams;
    image_cams = default_image_cams;
    const int series = Series();
    const bool flipped = IsFlipped();
    // The stored default rotation is replaced by the one that fits the series and the current
    // flip; for series 2 it stays. The mark does not select image sensors for writing, but
    // SameSensors and CatchUpSensor compare it.
    for (size_t i = 0; i < image_cams.size(); ++i) {
        image_cams[i].changed = 1;
        if (const char16_t* rotation = DefaultRotation(series, flipped, i))
            image_cams[i].values[u"rotation"] = rotation;
    }
}

void CEleChannelArecont::CopyGroupValues(CEleChannel* from, unsigned long mask)
{
    auto* other = dynamic_cast<CEleChannelArecont*>(from);
    // Covers null, a channel of another class and this channel itself; none of them changes
    // anything.
    if (other == nullptr || other == this)
        return;
    if ((mask & (kSectionImage | kSectionCamera)) != 0)
        CopyImageAndCamera(*other);
    else
        CEleChannelVendor::CopyGroupValues(from, mask);
}

// The base copies what the table lists, then the sensor lists follow whatever the mask says.
// Motion marks come along, so sensors waiting to be sent in the source are also written from here.
// The default lists stay, like the default maps with CopyRole::None.
void CEleChannelArecont::CopyChannelValues(CEleChannel* from, unsigned long mask)
{
    CEleChannelVendor::CopyChannelValues(from, mask);
    auto* other = dynamic_cast<CEleChannelArecont*>(from);
    if (other == nullptr || other == this)
        return;
    motion_cams = other->motion_cams;
    image_cams = other->image_cams;
    camera_cams = other->camera_cams;
    lens_seq = other->lens_seq;
}

namespace {

using SensorList = std::vector<ARECONTPANORAMICCAM>;
/** The sensor lists a copy follows, as members, so that the fit and the values walk the same. */
constexpr SensorList CEleChannelArecont::*kSensorLists[] = {
    &CEleChannelArecont::motion_cams, &CEleChannelArecont::image_cams, &CEleChannelArecont::camera_cams,
    &CEleChannelArecont::default_image_cams, &CEleChannelArecont::default_camera_cams};

// Lists of different length are unequal, and order matters. A differing mark alone makes two
// sensors differ, so a list with a sensor marked since the base was taken counts as edited.
bool SameSensors(const SensorList& a, const SensorList& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ARECONTPANORAMICCAM& x, const ARECONTPANORAMICCAM& y) {
        return x.changed == y.changed && x.values == y.values;
    });
}

/** One sensor's values as CEleChannel::CatchUpMap does a map's: a value still as the base had it
 *  (or absent from both) takes `now`'s, one the base had and `now` lacks goes, the rest stays. */
void CatchUpSensor(ARECONTPANORAMICCAM& mine, const ARECONTPANORAMICCAM& base, const ARECONTPANORAMICCAM& now)
{
    for (const auto& [key, value] : now.values) {
        const auto held = mine.values.find(key);
        const auto was = base.values.find(key);
        const bool holds = held != mine.values.end();
        // If the base had "10" and the copy still has it, a new "15" is taken; a copy edited to
        // "12" keeps "12". A key that the copy removed is absent here but present in the base, so
        // it is not brought back.
        if (holds == (was != base.values.end()) && (!holds || held->second == was->second))
            mine.values[key] = value;
    }
    // A value the copy has edited survives even though the recorder dropped its key. Erasing is
    // possible inside the loop because it walks the base's map, not the one being changed.
    for (const auto& [key, was] : base.values)
        if (const auto held = mine.values.find(key);
            now.values.find(key) == now.values.end() && held != mine.values.end() && held->second == was)
            mine.values.erase(held);
    // A mark of this copy's own (waiting to be sent) stays.
    if (mine.changed == base.changed)
        mine.changed = now.changed;
}

} // namespace

// All checks run before CatchUpValues changes anything. A list fits when all three versions have
// the same length, or when this copy never touched it. If the recorder went from four sensors to
// none, an untouched copy fits and an edited one does not.
bool CEleChannelArecont::CatchUpFits(const CEleChannel& base, const CEleChannel& now) const
{
    const auto* b = dynamic_cast<const CEleChannelArecont*>(&base);
    const auto* n = dynamic_cast<const CEleChannelArecont*>(&now);
    if (b == nullptr || n == nullptr || !CEleChannelVendor::CatchUpFits(base, now))
        return false;
    for (const auto list : kSensorLists) {
        const SensorList& mine = this->*list;
        const bool sensorBySensor = mine.size() == (b->*list).size() && mine.size() == (n->*list).size();
        if (!sensorBySensor && !SameSensors(mine, b->*list))
            return false;
    }
    return true;
}

void CEleChannelArecont::CatchUpValues(const CEleChannel& base, const CEleChannel& now)
{
    CEleChannelVendor::CatchUpValues(base, now);
    // CatchUpFits made sure that both are of this class.
    const auto& b = static_cast<const CEleChannelArecont&>(base);
    const auto& n = static_cast<const CEleChannelArecont&>(now);
    for (const auto list : kSensorLists) {
        SensorList& mine = this->*list;
        const SensorList& was = b.*list;
        const SensorList& is = n.*list;
        // Must stay the same test as in CatchUpFits; otherwise the else branch could overwrite
        // edits. Lists of equal length are updated in place, so their records keep their
        // addresses.
        if (mine.size() == was.size() && mine.size() == is.size()) {
            for (size_t i = 0; i < mine.size(); ++i)
                CatchUpSensor(mine[i], was[i], is[i]);
        } else {
            mine = is; // the copy never changed this list: it is the recorder's as it is now
        }
    }
    // The lens sequence follows the model and the video's flip, never an edit of its own.
    if (lens_seq == b.lens_seq)
        lens_seq = n.lens_seq;
}

// The base's clone lacks the sensor lists, which are outside the table. Unlike CopyChannelValues,
// a clone also takes the default lists, so restoring defaults works on it as on the original. A
// new list member has to be added here and in kSensorLists.
std::unique_ptr<CElementBase> CEleChannelArecont::Clone() const
{
    std::unique_ptr<CElementBase> made = CEleChannelVendor::Clone();
    if (auto* copy = dynamic_cast<CEleChannelArecont*>(made.get())) {
        copy->motion_cams = motion_cams;
        copy->image_cams = image_cams;
        copy->camera_cams = camera_cams;
        copy->default_image_cams = default_image_cams;
        copy->default_camera_cams = default_camera_cams;
        copy->lens_seq = lens_seq;
    }
    return made;
}

} // namespace wq
