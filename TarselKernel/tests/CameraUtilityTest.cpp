#include <gtest/gtest.h>

#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/camera/CameraVendorModels.h"
#include "TarselKernel/tests/ElementDoubles.h"

using namespace wq;
using namespace wq::test;
using U = CCameraUtility;

TEST(CameraUtility, VendorTestsLookAtTheOemTextFirst)
{
    EXPECT_FALSE(U::IsCameraAxis(u"Axis:241Q", u"Sony"));
    EXPECT_TRUE(U::IsCameraSony(u"Axis:241Q", u"Sony"));
    EXPECT_TRUE(U::IsCameraAxis(u"Axis:241Q", u""));
    EXPECT_TRUE(U::IsCameraHikVision(u"HIKVISION:DS-2", u""));
    EXPECT_FALSE(U::IsCameraSony(nullptr, u""));
}

// The vendor tests are substring tests; this table keeps the cases where a short word matches
// more than its vendor, which callers must order their tests around.
TEST(CameraUtility, ShortVendorWordsMatchBroadly)
{
    struct Case {
        const char* what;
        bool (*test)(const WCHAR*, CString);
        const char16_t* vmodel;
        bool expected;
    } cases[] = {
        {"ge in generic", &U::IsCameraGE, u"WQD:generic", true},
        {"ge in Vantage", &U::IsCameraGE, u"Vantage:X", true},
        {"ad in Panasonic? no", &U::IsCameraAD, u"Panasonic:WV", false},
        {"ad in a model", &U::IsCameraAD, u"Sony:SNC-RZ25AD", true},
        {"acti in Interactive", &U::IsCameraActi, u"Interactive:1", true},
        {"axis exact", &U::IsCameraAxis, u"AXIS:M3011", true},
        {"dorvo", &U::IsCameraDorvo, u"Dorvo:DV-100", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.test(c.vmodel, u""), c.expected) << c.what;
}

TEST(CameraUtility, ModelAndSeriesTests)
{
    EXPECT_TRUE(U::IsCameraWqVirtual(u"wqd:VIRTUAL"));
    EXPECT_FALSE(U::IsCameraWqVirtual(u"WQD:virtual2"));
    EXPECT_TRUE(U::IsPelcoIXS0C(u"pelco:ixs0c"));
    EXPECT_FALSE(U::IsPelcoIXS0C(u"Pelco:IXSOC")); // the letter O is not the digit zero
    EXPECT_TRUE(U::IsQuironHDCamera(u"Quiron:QN210-B"));
    EXPECT_FALSE(U::IsQuironHDCamera(u"Quiron:QZ100"));
    EXPECT_FALSE(U::IsAxis241Q(nullptr));
    // Series tests are case-sensitive and nested.
    EXPECT_TRUE(U::IsArecont8XSeries(u"Arecont:8185"));
    EXPECT_TRUE(U::IsArecont81XSeries(u"Arecont:8185"));
    EXPECT_FALSE(U::IsArecont83XSeries(u"Arecont:8185"));
    EXPECT_FALSE(U::IsArecont8XSeries(u"arecont:8185"));
    EXPECT_EQ(std::size(kCameraVendorModelTexts), 52u);
}

TEST(CameraUtility, ParseChannelId)
{
    struct Case {
        const char16_t* text;
        bool ok;
        int channel, sub;
    } cases[] = {
        {u"3:1", true, 3, 1}, {u"12:", true, 12, 0}, {u"", false, 0, 0}, {u"12", false, 0, 0},
        {u":5", false, 0, 0}, {u"x:y", true, 0, 0}, {u"-2:+7", true, -2, 7}, {u"99999999999:1", true, 2147483647, 1},
    };
    for (const Case& c : cases) {
        int channel = -1, sub = -1;
        EXPECT_EQ(U::ParseChannelId(c.text, channel, sub), c.ok) << CString(c.text).ToUtf8();
        EXPECT_EQ(channel, c.channel) << CString(c.text).ToUtf8();
        EXPECT_EQ(sub, c.sub) << CString(c.text).ToUtf8();
    }
    int a = 1, b = 1;
    EXPECT_FALSE(U::ParseChannelId(nullptr, a, b));
    EXPECT_EQ(a + b, 0);
}

TEST(CameraUtility, ChannelClassesAndSupport)
{
    EXPECT_FALSE(U::IsRuntimeSupportedChannel(ChannelClass::Base));
    EXPECT_TRUE(U::IsRuntimeSupportedChannel(ChannelClass::Sanyo));
    EXPECT_TRUE(U::IsRuntimeSupportedChannel(ChannelClass::WqFake));

    FakeChannel axis;
    axis.cls = ChannelClass::Axis;
    EXPECT_FALSE(U::IsSuppportedTamperingCameras(&axis));
    axis.tampering = 1;
    EXPECT_TRUE(U::IsSuppportedTamperingCameras(&axis));
    FakeChannel bosch;
    bosch.cls = ChannelClass::Bosch;
    bosch.tampering = 2;
    EXPECT_FALSE(U::IsSuppportedTamperingCameras(&bosch));
    EXPECT_FALSE(U::IsSuppportedTamperingCameras(nullptr));

    EXPECT_FALSE(U::IsSuppportedAutoFindCameras(0));
    EXPECT_FALSE(U::IsSuppportedAutoFindCameras(1ul << 25)); // AD
    EXPECT_FALSE(U::IsSuppportedAutoFindCameras(1ul << 29)); // Dorvo
    EXPECT_TRUE(U::IsSuppportedAutoFindCameras(1ul << 4));   // Axis
}

TEST(CameraUtility, MotionSupport)
{
    struct Case {
        const char* what;
        const char16_t* vmodel;
        const char16_t* control;
        const char16_t* guiMode;
        bool expected;
    } cases[] = {
        {"Pelco IP110", u"pelco:ip110", u"", nullptr, true},
        {"other Pelco", u"Pelco:IXE30DN", u"", nullptr, false},
        {"Axis 241Q", u"Axis:241Q", u"", nullptr, false},
        {"other Axis", u"Axis:M3011", u"", nullptr, true},
        {"Toshiba", u"Toshiba:IK", u"", nullptr, false},
        {"Samsung no control type", u"Samsung:SNB", u"", nullptr, true},
        {"Samsung1", u"Samsung:SNB", u"samsung1", nullptr, true},
        {"Samsung2 neti", u"Samsung:SNB", u"Samsung2", u"NETI", true},
        {"Samsung2 ipolis33", u"Samsung:SNB", u"Samsung2", u"ipolis33", true},
        {"Samsung2 other", u"Samsung:SNB", u"Samsung2", u"web", false},
        {"Samsung2 none", u"Samsung:SNB", u"Samsung2", nullptr, false},
    };
    for (const Case& c : cases) {
        FakeChannel ch;
        ch.vmodel = c.vmodel;
        ch.controlType = c.control;
        if (c.guiMode)
            ch.other[u"gui_mode"] = c.guiMode;
        EXPECT_EQ(U::IsSuppportedMotionCameras(&ch, u""), c.expected) << c.what;
    }
    FakeChannel oemSamsung;
    oemSamsung.vmodel = u"Generic:1";
    oemSamsung.controlType = u"Samsung2";
    EXPECT_FALSE(U::IsSuppportedMotionCameras(&oemSamsung, u"Samsung"));
}
