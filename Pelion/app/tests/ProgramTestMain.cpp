// The main program's window tests run on four offscreen screens: the usual one at the desktop's
// origin, beside it one exactly as wide as the half-screen rule's bound and one a pixel
// narrower, for a frame that the monitor settings place there, and a small one above and left of
// the first, which puts the desktop's corner at negative coordinates.

#include "pictures/Pictures.h"
#include "testing/support/ProcessFolder.h"
#include "testing/support/ProgramInstallEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

/** Draws the pictures into the install the program tests made (registered after it, so set up
 *  after it), as a real install has them. */
class PicturesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(wq::pictures::WritePictures(wq::test::ProgramInstallEnvironment::Root() / "resource/images"));
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PicturesEnvironment);
    // The offscreen platform reads its screens from a file named on the platform; the
    // application itself is made by the tests' GUI environment, which keeps this choice.
    const std::filesystem::path folder = wq::testing::MakeProcessFolder("wq-pelion-screens");
    const std::string path = (folder / "screens.json").string();
    std::ofstream(path) << R"({"screens": [
        {"name": "main", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "wide", "x": 800, "y": 0, "width": 3360, "height": 1050, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "narrower", "x": 4160, "y": 0, "width": 3359, "height": 1050, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "upper-left", "x": -320, "y": -240, "width": 320, "height": 240, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})";
    const std::string platform = "offscreen:configfile=" + path;
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    // The frame starts the web engine ahead for a station with maps; its helper processes refuse
    // to start sandboxed as root (as a CI container runs), and the next test to touch the engine
    // then crashed the whole program. The end-to-end kit starts the program the same way.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(folder);
    return result;
}
