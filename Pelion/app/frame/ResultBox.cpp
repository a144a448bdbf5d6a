#include "Pelion/app/frame/ResultBox.h"

#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/elements/KernelTags.h"

#include <filesystem>
#include <system_error>

namespace pelion {

namespace {

/** The icon's file when it is a regular file (a folder of that name, or nothing, gives none). */
std::u16string IconFile(const std::u16string& exeFolder, const char16_t* name)
{
    const std::u16string path = exeFolder + u"../resource/images/icons/" + name;
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(path), error) ? path : std::u16string();
}

} // namespace

ResultBox ResultMessageBox(bool success, const CString& text, const std::u16string& exeFolder)
{
    ResultBox box;
    box.kind = success ? ResultBox::Kind::Success : ResultBox::Kind::Failure;
    box.instruction = text;
    box.iconFile = IconFile(exeFolder, success ? u"checkmark_32.ico" : u"error_32.ico");
    box.skinned = success;
    return box;
}

ResultBox ErrorReportBox(const wq::ErrorReportTag& report)
{
    ResultBox box;
    box.kind = ResultBox::Kind::ErrorReport;
    box.title = CString(wq::CMultiLanguage2::Trans(u"@#Warning@@2-44-090730"));
    box.instruction = report.text;
    box.owned = false;
    box.cancellable = true;
    return box;
}

} // namespace pelion
