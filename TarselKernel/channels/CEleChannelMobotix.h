#pragma once

// The channel of Mobotix cameras: network and video maps, the image settings as one map per image
// sensor (sensor 0 and 1, by the sensor_id of each image element), and the recorder's video and
// image defaults. The video bit goes before the image bit in defaults and group copies.

#include "TarselKernel/channels/CEleChannelVendor.h"

namespace wq {

struct TARSELKERNEL_API CEleChannelMobotix_image_setting {
    CMapStringToString sensor0;
    CMapStringToString sensor1;
    /** Empties both maps. */
    void reset();
    /** The map of sensor 0 or 1; null for any other number. */
    CMapStringToString* Sensor(long id);
};

class TARSELKERNEL_API CEleChannelMobotix : public CEleChannelVendor {
public:
    explicit CEleChannelMobotix(CVantorUnit* unit);
    ~CEleChannelMobotix() override;
    static CString ClassName() { return u"CEleChannelMobotix"; }

    std::unique_ptr<CElementBase> Clone() const override;
    void CopyChannelValues(CEleChannel* from, unsigned long mask) override;
    void CopyDefaultGroupValues(unsigned long mask) override;
    void CopyGroupValues(CEleChannel* from, unsigned long mask) override;
    void SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask) override;

    CMapStringToString network;
    CEleChannelMobotix_image_setting image;
    CMapStringToString video;
    CEleChannelMobotix_image_setting default_image;
    CMapStringToString default_video;

protected:
    void ReadChild(std::u16string_view key, const CComPtr<IXMLDOMNode>& child, CXMLParser& doc) override;
    void AfterRead(CXMLParser& doc) override;
    CString WriteSection(std::u16string_view word, const chan::WriteContext& context) const override;
};

} // namespace wq
