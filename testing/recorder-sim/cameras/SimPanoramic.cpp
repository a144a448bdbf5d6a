/*
 * Builds the starting sections and profile of a four-lens camera and reads later detail texts into
 * its channel without losing lenses. A lens is a map of keys to values, held in one list each for
 * image, camera and motion, and is recognised by its "camera_id" rather than by its place.
 * ReadKeepingLenses copies the three lists, lets the channel parse the text, then merges what was
 * parsed into the copies. LensValue reads single values back from the same lists.
 */
#include "testing/recorder-sim/cameras/SimPanoramic.h"

#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannelArecont.h"

#include <vector>

namespace wq::sim {

namespace {

// Gives a pointer to the channel's own list, not a copy, so it is valid only as long as the
// channel. A section name other than these three gives null, which LensValue turns into an empty
// text.
std::vector<ARECONTPANORAMICCAM>* PanoramicLensesOf(CEleChannelArecont& channel, const std::string& section)
{
    if (section == "image")
        return &channel.image_cams;
    if (section == "camera")
        return &channel.camera_cams;
    if (section == "motion")
        return &channel.motion_cams;
    return nullptr;
}

/** The lenses as they were, with what the text carried merged in by camera id. */
std::vector<ARECONTPANORAMICCAM> MergePanoramicLenses(std::vector<ARECONTPANORAMICCAM> kept,
                                                      const std::vector<ARECONTPANORAMICCAM>& read)
{
    // With no lenses yet, the records are taken whole; this is how a new camera gets its first
    // four.
    if (kept.empty())
        return read;
    for (const ARECONTPANORAMICCAM& record : read) {
        // A record without an id cannot be matched to a lens, so it is passed over.
        const auto id = record.values.find(u"camera_id");
        if (id == record.values.end())
            continue;
        for (ARECONTPANORAMICCAM& lens : kept) {
            const auto own = lens.values.find(u"camera_id");
            if (own == lens.values.end() || own->second != id->second)
                continue;
            // Only the keys the record carries are overwritten. If lens 2 has brightness 20 and
            // sharpness 50, a record with camera_id 2 and brightness 75 leaves it with 75 and 50.
            for (const auto& [key, value] : record.values)
                lens.values[key] = value;
            break;
        }
    }
    return kept;
}

} // namespace

bool IsPanoramicModel(const std::string& vmodel)
{
    return CCameraUtility::IsArecont8XSeries(CString(vmodel.c_str()).GetString());
}

const char* PanoramicProfile()
{
    // The pieces join into one literal, so a piece that goes on with an element's attributes needs
    // its leading space.
    return "<wq:image brightness='0~100' sharpness='0~100' saturation='0~100' blue='0~100' red='0~100' gamma='1~100'"
           " rotation='0,180'/>"
           "<wq:camera iris_gain='0~100' gain_trigger_day='0~100' gain_trigger_night='0~100' day_night_mode='A,D,N'"
           " auto_iris='Y,N'/>"
           "<wq:motion obj_size_h='1~15' threshold='1~100'/>"
           "<wq:video sensor_size='1600x1200,800x600' fps='22,30' video_codecs='mjpeg,h264'>"
           "<wq:mjpeg_setting quality='1~21'/><wq:h264_setting bitrate='0,512,1024' intra_period='1~150'/></wq:video>";
}

// Returns sibling elements with no root around them, so they need an enclosing element before they
// are parsed as a document. The flip text goes into its attribute as it stands and must already be
// fit for one.
std::string PanoramicSections(const std::string& flip)
{
    std::string text;
    for (int lens = 1; lens <= 4; ++lens) {
        const std::string id = std::to_string(lens);
        text += "<wq:image camera_id='" + id + "' brightness='" + std::to_string(10 * lens) +
                "' sharpness='50' saturation='60' blue='40' red='45' gamma='45' rotation='0'/>";
    }
    for (int lens = 1; lens <= 4; ++lens) {
        const std::string id = std::to_string(lens);
        text += "<wq:camera camera_id='" + id + "' lighting='6' illumination='A' auto_exposure='Y' short_exposure='5'"
                " low_light_mode='B' day_night_mode='A' gain_trigger_day='20' gain_trigger_night='" +
                std::to_string(10 * lens + 30) + "' auto_iris='Y' iris_gain='30'/>";
    }
    for (int lens = 1; lens <= 4; ++lens) {
        const std::string id = std::to_string(lens);
        // Lens n has its n-th row of cells on.
        std::string grid;
        // One character a cell, four a row: lens 2 gets "0000111100000000".
        for (int row = 1; row <= 4; ++row)
            grid += row == lens ? "1111" : "0000";
        text += "<wq:motion camera_id='" + id + "' grid_width='400' grid_height='300' grid_data='" + grid +
                "' obj_size_h='3' obj_size_w='3' enable='Y' threshold='" + std::to_string(10 * lens) + "'/>";
    }
    text += "<wq:video enabled='Y' sensor_width='1600' sensor_height='1200' sensor_x='0' sensor_y='0'"
            " record_codec='mjpeg' video_codecs='mjpeg' xpos='0' ypos='0' width='1600' height='1200' flip='" +
            flip + "'><wq:h264_setting  quality='10' resolution='F' intra_period='30' bitrate='0' fps='15'/>"
                   "<wq:mjpeg_setting quality='10' fps='15' resolution='F'/></wq:video>";
    return text;
}

void ReadKeepingLenses(CEleChannel& channel, const CString& detail)
{
    auto* panoramic = dynamic_cast<CEleChannelArecont*>(&channel);
    // The class alone does not decide: an Arecont channel whose model is outside the 8X series
    // also takes the plain read.
    if (panoramic == nullptr || !CCameraUtility::IsArecont8XSeries(channel.vmodel.GetString())) {
        channel.UpdatePartialXML(detail);
        return;
    }
    // The channel class takes the records of a text as the whole list; a recorder's lenses stay.
    const std::vector<ARECONTPANORAMICCAM> image = panoramic->image_cams;
    const std::vector<ARECONTPANORAMICCAM> camera = panoramic->camera_cams;
    const std::vector<ARECONTPANORAMICCAM> motion = panoramic->motion_cams;
    // The copies have to be taken before this call. If the text names only lens 3 in its image
    // records, the merge below changes that lens and brings back the other three.
    channel.UpdatePartialXML(detail);
    panoramic->image_cams = MergePanoramicLenses(image, panoramic->image_cams);
    panoramic->camera_cams = MergePanoramicLenses(camera, panoramic->camera_cams);
    panoramic->motion_cams = MergePanoramicLenses(motion, panoramic->motion_cams);
    for (ARECONTPANORAMICCAM& lens : panoramic->motion_cams)
        lens.changed = 1;
}

std::string LensValue(const CEleChannel& channel, const std::string& section, const std::string& cameraId,
                      const std::string& key)
{
    // The cast drops const only because PanoramicLensesOf hands out a list that can be changed;
    // nothing is written here.
    auto* panoramic = dynamic_cast<CEleChannelArecont*>(const_cast<CEleChannel*>(&channel));
    const std::vector<ARECONTPANORAMICCAM>* lenses = panoramic != nullptr ? PanoramicLensesOf(*panoramic, section) : nullptr;
    if (lenses == nullptr)
        return std::string();
    for (const ARECONTPANORAMICCAM& lens : *lenses) {
        const auto id = lens.values.find(u"camera_id");
        if (id == lens.values.end() || id->second != CString(cameraId.c_str()))
            continue;
        // The first lens with the id settles the answer. A key it lacks gives the same empty text
        // as a value that is empty.
        const auto value = lens.values.find(CString(key.c_str()));
        return value != lens.values.end() ? value->second.ToUtf8() : std::string();
    }
    return std::string();
}

} // namespace wq::sim
