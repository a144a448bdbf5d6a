// The simulated recorder's camera families: each family's own model makes a camera of that
// family, which carries what its settings pages load (its sections, its sub-streams listed as
// channels of their own, its points); a sub-stream and a panoramic camera keep what they have;
// and the recorder changes only the sections an update names.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimModelSettings.h"
#include "testing/recorder-sim/cameras/SimPanoramic.h"

namespace {

using namespace wq::sim;

class SimModelSettingsTest : public ::testing::Test {
protected:
    SimModelSettingsTest()
    {
        cameras.SetAddedListener([this](const std::string& id, const std::string& vmodel, const std::string& name) {
            return GiveModelSettings(cameras, id, vmodel, name);
        });
    }
    /** A camera of the model on the next channel ("N:0"); its id. */
    std::string Add(const std::string& model)
    {
        PrepareModel(cameras, model);
        const std::string id = std::to_string(++number) + ":0";
        EXPECT_TRUE(cameras.AddChannel(id, model, "Camera " + std::to_string(number))) << model;
        return id;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    SimCameraModel cameras;
    int number = 0;
};

TEST_F(SimModelSettingsTest, EachFamilysModelCarriesItsSectionsSubStreamsAndPoints)
{
    struct Expected {
        const char* model;
        std::vector<const char*> sections; //< elements its detail holds
        size_t subStreams;
        bool points;
    };
    const Expected cases[] = {
        {"Axis:P1344", {"<wq:image ", "<wq:video ", "<wq:tampering ", "name='Door'"}, 0, true},
        {"Arecont:AV2100", {"<wq:image ", "<wq:camera ", "grid_data='", "<wq:h264_setting"}, 2, true},
        {"Sony:SNC-RZ50", {"<wq:image ", "position_id='99'", "<wq:tampering "}, 0, true},
        {"IQeye:IQ862", {"<wq:image ", "sensor_width='1600'"}, 2, true},
        {"IQeye:IQ711", {"mode='INCLUDE'"}, 0, true},
        {"Halden:HD-100", {"<wq:image ", "Brightness='0'"}, 2, true},
        {"Halden:HD-200", {"<wq:ptz ", "<wq:config_setting"}, 0, true},
        {"Hikvision:DS-2CD852F", {"<wq:image ", "<wq:h264_setting"}, 1, true},
        {"Mobotix:M12", {"sensor_id='0'", "sensor_id='1'"}, 0, true},
        {"Sanyo:VCC-HD2300", {"firmware='2.10/1.04/1.20/1.02/3.01/1.00'", "<wq:image "}, 0, true},
        {"WQD:virtual", {"codec_priority"}, 0, false},
    };
    for (const Expected& c : cases) {
        const size_t before = cameras.ChannelCount();
        const std::string id = Add(c.model);
        const std::string detail = cameras.Detail(id);
        for (const char* section : c.sections)
            EXPECT_TRUE(Has(detail, section)) << c.model << " holds " << section;
        EXPECT_EQ(cameras.ChannelCount() - before, 1 + c.subStreams) << c.model << ": its sub-streams listed";
        EXPECT_EQ(Has(detail, "<wq:sensor_in ") && Has(detail, "<wq:alarm_out "), c.points) << c.model;
    }
    // Each sub-stream is a channel of the camera's number, named after it, with its own stream.
    const std::vector<std::string> ids = cameras.ChannelIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "2:2"), ids.end());
    EXPECT_TRUE(Has(cameras.Detail("2:2"), "channel_name='Camera 2 - Sub2'"));
    EXPECT_TRUE(Has(cameras.Detail("2:2"), "enabled='N'")) << "the second sub-stream is off";
    EXPECT_FALSE(Has(cameras.Detail("2:2"), "<wq:sensor_in ")) << "the points are the camera's";
}

TEST_F(SimModelSettingsTest, EveryFamilysOwnModelIsServedAndASubStreamOrAPanoramicCameraKeepsWhatItHas)
{
    for (const std::string& model : SimFamilyModels()) {
        const std::string detail = cameras.Detail(Add(model));
        EXPECT_FALSE(detail.empty()) << model;
        EXPECT_TRUE(Has(detail, "<wq:video") || Has(detail, "<wq:stream") || Has(detail, "wq:misc")) << model;
    }
    // A panoramic camera keeps its four lenses' records; a sub-stream added by hand stays bare.
    const std::string panoramic = Add(kPanoramicModel);
    EXPECT_EQ(cameras.LensSetting(panoramic, "image", "2", "brightness"), "20");
    ASSERT_TRUE(cameras.AddChannel("90:1", "Axis:P1344", "Bare"));
    EXPECT_FALSE(Has(cameras.Detail("90:1"), "<wq:image "));
}

TEST_F(SimModelSettingsTest, AnUpdateOfOneSectionKeepsTheCamerasOtherSections)
{
    // An Axis detail without tampering settings or windows empties them: the recorder keeps them.
    const std::string axis = Add("Axis:P1344");
    ASSERT_TRUE(cameras.SetSections(axis, "<wq:motion><wq:motion_group id='0' name='Door' top='1000' bottom='5000'"
                                          " left='1000' right='5000' obj_size='15' history='90' sensitivity='90'"
                                          " win_type='I'/></wq:motion>"));
    ASSERT_TRUE(cameras.SetSections(axis, "<wq:image brightness='70'/>"));
    ASSERT_TRUE(cameras.AddPoint(axis, true, "2", {{"name", "Lamp"}, {"enabled", "Y"}, {"mode", "NO"}}));
    const std::string detail = cameras.Detail(axis);
    EXPECT_TRUE(Has(detail, "brightness='70'"));
    EXPECT_TRUE(Has(detail, "<wq:tampering channel_id='1:0'  enabled='Y' min_duration='10'")) << detail;
    EXPECT_TRUE(Has(detail, "name='Door' top='1000'")) << "its motion window";
    EXPECT_TRUE(Has(detail, "name='Siren'") && Has(detail, "name='Lamp'")) << "both outputs";
    // A Sanyo camera's firmware versions, which no update carries, stay its own.
    const std::string sanyo = Add("Sanyo:VCC-HD2300");
    ASSERT_TRUE(cameras.SetSections(sanyo, "<wq:network ip_addr='192.168.0.202' http_port='8080'/>"));
    EXPECT_TRUE(Has(cameras.Detail(sanyo), "firmware='2.10/1.04/1.20/1.02/3.01/1.00'"));
    EXPECT_TRUE(Has(cameras.Detail(sanyo), "http_port='8080'"));
}

} // namespace
