// Kernel log reload, install paths and product information.

#include "TarselKernel/controller/TarselBackground.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/controller/ControllerXml.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"
#include "xutil/exception.h"
#include "xutil/install_layout.h"
#include "xutil/logger_config.h"

namespace wq {

namespace {

Edition CurrentEdition(const std::string& productName)
{
    return EditionFromProductName(productName).value_or(Edition::Orvalis);
}

/** The running program's file name without folder and extension, in lower case. */
std::string ProgramStem()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    std::string stem = std::filesystem::path(std::string(path, static_cast<size_t>(length))).stem().string();
    for (char& c : stem)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return stem;
}

} // namespace

void TarselBackground::DumpInstallPath(const std::string& tag)
{
    try {
        const Edition edition = CurrentEdition(GetProductNameText());
        const std::string log = GetLogFolder(edition);
        const std::string temp = GetTempFolder(edition);
        CString line;
        line.Format(u"%s, Log_path: [%s], temp_path: [%s]", CString(tag.c_str()), CString(log.c_str()),
                    CString(temp.c_str()));
        LogLine(600, line, false);
    } catch (const SystemCallException&) {
        LogLine(300,
                u"Caught <wq::SystemCallException> throw by wq::OrvalisInstallPath::log() or wq::OrvalisInstallPath::temp() !!",
                false);
    } catch (...) {
        LogLine(300, u"Caught Unknown exception when dump install path information to logger !!", false);
    }
}

bool TarselBackground::ReloadLogger()
{
    DumpInstallPath("TarselBG::NotificationVantorGlobalStorageSettingChanged");
    std::string config;
    try {
        const Edition edition = CurrentEdition(GetProductNameText());
        const std::string program = ProgramStem();
        if (program == "pelion")
            config = GetLoggerConfigPath(edition, LogProgram::Pelion);
        else if (program == "brevik")
            config = GetLoggerConfigPath(edition, LogProgram::Brevik);
    } catch (const SystemCallException&) {
        LogLine(300,
                u"Caught <wq::SystemCallException> throw by wq::OrvalisInstallPath::logConfigPELION() or "
                u"wq::OrvalisInstallPath::logConfigBrevik() !!",
                false);
        return false;
    } catch (const BaseException&) {
        config.clear(); // the edition has no such program
    }
    if (config.empty()) {
        LogLine(400, u"Log config is empty when TarselBK::ReloadLogger() !!", false);
        return false;
    }
    if (!LoadLogger(config)) {
        std::printf("Unable to reload logger: [%s]...... [%s:%d]\n", config.c_str(), __FILE__, __LINE__);
        return false;
    }
    DumpInstallPath("TarselBG::NotificationVantorGlobalStorageSettingChanged after reload logger");
    return true;
}

bool TarselBackground::LoadLogger(const std::string& configPath)
{
    const char* file = configPath.c_str();
    try {
        if (load_logger(configPath, false))
            return true;
        std::printf("Unable to load logger: [%s]...... [%s:%d]\n", file, __FILE__, __LINE__);
    } catch (const InvalidArgumentException&) {
        std::printf("Caught <wq::InvalidArgument> exception because log: [%s] is invalid...... [%s:%d]\n", file,
                    __FILE__, __LINE__);
    } catch (const XMLComposeException&) {
        std::printf("Caught <wq::XMLComposeException> exception when load log: [%s] fail...... [%s:%d]\n", file,
                    __FILE__, __LINE__);
    } catch (const std::exception&) {
        std::printf("Caught <std> exception when load log: [%s]...... [%s:%d]\n", file, __FILE__, __LINE__);
    } catch (...) {
        std::printf("Caught <unknown> exception when load log: [%s]...... [%s:%d]\n", file, __FILE__, __LINE__);
    }
    return false;
}

namespace {

CComPtr<IXMLDOMNode> ProductElement(CXMLParser& parser)
{
    const CString path = TarselUtility::GetPelionExeFolder() + u"../config/product_version.xml";
    if (!parser.LoadFromFile(path))
        return nullptr;
    return ctl::FirstElement(parser, u"wq:product");
}

} // namespace

CString TarselBackground::GetProductName() const
{
    CXMLParser parser;
    CComPtr<IXMLDOMNode> product = ProductElement(parser);
    return product != nullptr ? ele::Attr(product, u"name") : CString();
}

CString TarselBackground::GetProductVersion() const
{
    CXMLParser parser;
    CComPtr<IXMLDOMNode> product = ProductElement(parser);
    if (product == nullptr)
        return CString();
    return ele::Attr(product, u"major_version") + u"." + ele::Attr(product, u"minor_version");
}

} // namespace wq
