// The main frame's result boxes: their icons from the program's images and the error report's text.

#include "Pelion/app/frame/ResultBox.h"
#include "TarselKernel/elements/KernelTags.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The box builder is handed only the folder of the executable, with its closing slash, and finds
// the icons relative to it, so the test lays out `bin` beside `resource` as an install does.
TEST(ResultBoxTest, SuccessAndFailureTakeTheirIconOnlyFromARegularFile)
{
    wq::testing::TempDir root;
    const fs::path bin = fs::path(root.path()) / "bin";
    const fs::path icons = fs::path(root.path()) / "resource" / "images" / "icons";
    // `bin` stays empty but must exist: the icon path runs through `bin/..`, which the file system
    // resolves only through a real folder.
    fs::create_directories(bin);
    fs::create_directories(icons / "error_32.ico"); // a folder of the icon's name
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // box looks for it. Its text is no real icon, so the path is chosen without decoding the
    // contents.
    std::ofstream(icons / "checkmark_32.ico") << "icon";
    const std::u16string exeFolder = bin.u16string() + u"/";

    const pelion::ResultBox success = pelion::ResultMessageBox(true, u"Saved", exeFolder);
    EXPECT_EQ(success.kind, pelion::ResultBox::Kind::Success);
    EXPECT_EQ(success.instruction, CString(u"Saved"));
    // Paths compare element by element without touching the disk, so the `..` has to be kept in
    // the result; a normalised path would not be equal.
    EXPECT_EQ(fs::path(success.iconFile), fs::path(exeFolder + u"../resource/images/icons/checkmark_32.ico"));
    EXPECT_TRUE(success.owned);
    EXPECT_TRUE(success.skinned);

    const pelion::ResultBox failure = pelion::ResultMessageBox(false, u"Refused", exeFolder);
    EXPECT_EQ(failure.kind, pelion::ResultBox::Kind::Failure);
    EXPECT_TRUE(failure.iconFile.empty()); // a folder is no icon
    EXPECT_FALSE(failure.skinned);
    EXPECT_TRUE(pelion::ResultMessageBox(true, u"Saved", u"/nonexistent/bin/").iconFile.empty());
}

TEST(ResultBoxTest, AnErrorReportIsAnUnownedCancellableWarningWithTheErrorText)
{
    wq::ErrorReportTag report;
    report.messageName = u"Config.Vantor.Set";
    report.code = u"409";
    report.text = u"The recorder is busy";
    const pelion::ResultBox box = pelion::ErrorReportBox(report);
    EXPECT_EQ(box.kind, pelion::ResultBox::Kind::ErrorReport);
    // An exact match: the message name and the code 409 set above do not appear in the
    // instruction.
    EXPECT_EQ(box.instruction, CString(u"The recorder is busy"));
    EXPECT_EQ(box.title, CString(u"Warning"));
    EXPECT_FALSE(box.owned);
    EXPECT_TRUE(box.cancellable);
    EXPECT_TRUE(box.iconFile.empty());
}

} // namespace
