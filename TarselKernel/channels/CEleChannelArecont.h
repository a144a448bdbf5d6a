#pragma once

// The channel of Arecont cameras: network, image, camera and motion maps, the video record with
// the sensor and picture windows and its M-JPEG and H.264 streams, and the recorder's image,
// camera and video defaults. The panoramic models (vmodel with "Arecont:8") also keep one record
// per sensor of the image, camera and motion sections, write those in place of the maps, lay
// their sensors out by a lens sequence, and may send the image or camera record of one sensor.
// The video's enabled text shows or hides the channel.

#include <cstdint>
#include <map>
#include <vector>

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

/** One sensor's values of one section: the attributes of its element, in name order. */
struct TARSELKERNEL_API ARECONTPANORAMICCAM {
    /** Nonzero while the values wait to be sent. */
    int32_t changed = 0;
    std::map<CString, CString> values;
};

struct TARSELKERNEL_API CEleChannelArecont_mjpeg_setting {
    CString resolution, quality, fps;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelArecont_h264_setting {
    CString resolution, quality, intra_period, bitrate, fps;
    void reset();
    static const chan::RecordDesc& Desc();
};

struct TARSELKERNEL_API CEleChannelArecont_video_setting {
    CString enabled, xpos, ypos, width, height, sensor_width, sensor_height, sensor_x, sensor_y, record_codec,
        video_codecs, flip;
    CEleChannelArecont_mjpeg_setting mjpeg_setting;
    CEleChannelArecont_h264_setting h264_setting;
    void reset();
    static const chan::RecordDesc& Desc();
};

class TARSELKERNEL_API CEleChannelArecont : public CEleChannelVendor {
public:
    explicit CEleChannelArecont(CVantorUnit* unit);
    ~CEleChannelArecont() override;
    static CString ClassName() { return u"CEleChannelArecont"; }

    std::unique_ptr<CElementBase> Clone() const override;
    void CopyChannelValues(CEleChannel* from, unsigned long mask) override;
    /** Image and camera travel together: 0x4 or 0x100 restores both, the sensors included. */
    void CopyDefaultGroupValues(unsigned long mask) override;
    void CopyGroupValues(CEleChannel* from, unsigned long mask) override;
    void SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask) override;

    /** The sensor records at display positions 0 to 3, by model and flip. */
    void SetLensSeq();
    /** The sensor whose image or camera record the next request carries; -1 for all. */
    void SetUpdateLensId(int id) { update_lens_id = id; }
    /** After the motion request built from GetXML(0x10) was sent: its sensors' marks are
     *  cleared. Building the text leaves them, so that a failed send is sent again. */
    void MarkMotionSent();
    /** One sensor's section element. */
    CString CreateXmlNodeForArecontMultiCamera(const std::map<CString, CString>& values, const CString& prefix,
                                               const CString& section) const;

    CMapStringToString network;
    CMapStringToString image;
    CMapStringToString camera;
    CMapStringToString motion;
    std::vector<int> lens_seq;
    std::vector<ARECONTPANORAMICCAM> motion_cams;
    std::vector<ARECONTPANORAMICCAM> image_cams;
    std::vector<ARECONTPANORAMICCAM> camera_cams;
    std::vector<ARECONTPANORAMICCAM> default_image_cams;
    std::vector<ARECONTPANORAMICCAM> default_camera_cams;
    CEleChannelArecont_video_setting video;
    CMapStringToString default_image;
    CMapStringToString default_camera;
    CEleChannelArecont_video_setting default_video;
    int update_lens_id = -1;

protected:
    /** The vendor's fit, and each list of sensor records follows too: sensor by sensor while the
     *  three hold as many, or whole where this copy still holds the base's list. */
    bool CatchUpFits(const CEleChannel& base, const CEleChannel& now) const override;
    /** The vendor's values, then the sensor records value by value and the lens sequence. */
    void CatchUpValues(const CEleChannel& base, const CEleChannel& now) override;
    void ReadChild(std::u16string_view key, const CComPtr<IXMLDOMNode>& child, CXMLParser& doc) override;
    void AfterRead(CXMLParser& doc) override;
    CString WriteSection(std::u16string_view word, const chan::WriteContext& context) const override;

private:
    bool IsPanoramic() const;
    /** 0 for the 81 series, 1 for the 83 series, 2 for any other model. */
    int Series() const;
    bool IsFlipped() const;
    CString WriteSensors(const std::vector<ARECONTPANORAMICCAM>& cams, const chan::WriteContext& context,
                         bool oneLens) const;
    void CopyImageAndCamera(const CEleChannelArecont& from);

    std::vector<std::pair<std::u16string_view, CString>> m_sensorChildren; //< of the text being read
};

} // namespace wq
