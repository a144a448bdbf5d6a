// Prepares the configuration folder beside a program folder for a first run of the main program:
// the product descriptor, profile and logger configuration (in the edition's install layout, the
// main program's log in the installation's log folder) when missing, and, when asked, one recorder to sign in to
// with an account for the automatic sign-in (the password is stored protected, as the program
// itself stores it).
//
//     pelion-setup [--edition NAME] [--recorder ADDRESS] [--user NAME --password-file FILE]
//                  [--alarm-notices on|off] [--setting NAME=VALUE]... [--monitor N=ROLE]...
//                  [--wqnp-key-file FILE --wqnp-workstations A,B... [--wqnp-address A]
//                   [--wqnp-interface ADDRESS]]
//
// A setting is one of the program's general settings (the display and kiosk options:
// "tourperiod", "hide_taskbar"...), as the settings pages store it; a monitor's role is what
// the multi-monitor page gives monitor N (from 0): "pelion", "alarm_mode", "lumo_view",
// "alarm_popup" or "none". The network pattern's settings: the site's shared key (read from a
// file, as the password), the workstations whose commands are taken, the address this one
// writes into its datagrams and the adapter the group is joined on; stored protected.
//
// The password is read from a file (never from the command line, which other users can see).

#include "Pelion/pattern/network/WQNPSettingsStore.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/ProductProfileHandler.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/KernelTags.h"
#include "platform/text/TextConversion.h"
#include "sqlite/CppSQLite3.h"
#include "wqnp/wqnp_settings.h"
#include "xutil/install_layout.h"
#include "xutil/logger_config.h"
#include "xutil/wq_init_guard.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

int Usage(const char* why)
{
    std::fprintf(stderr, "pelion-setup: %s\nusage: pelion-setup [--edition Marden|Orvalis] [--recorder ADDRESS] "
                         "[--user NAME --password-file FILE] [--alarm-notices on|off] [--setting NAME=VALUE]... [--monitor N=ROLE]... "
                         "[--wqnp-key-file FILE --wqnp-workstations A,B... [--wqnp-address A] [--wqnp-interface A]]\n", why);
    return 2;
}

bool IsPlainName(const std::string& text)
{
    if (text.empty() || text.size() > 64)
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_' && c != ':')
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qt(argc, argv);
    std::string edition = "Marden";
    std::string recorder;
    std::string user;
    std::string passwordFile;
    std::string notices; //< "on", "off", or empty: as stored
    std::vector<std::pair<std::string, std::string>> generalSettings;
    std::vector<std::pair<int, std::string>> monitorRoles;
    std::string wqnpKeyFile;
    wq::WQNPSettings wqnp;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--edition" && (value == "Marden" || value == "Orvalis"))
            edition = value;
        else if (arg == "--recorder" && IsPlainName(value))
            recorder = value;
        else if (arg == "--user" && IsPlainName(value))
            user = value;
        else if (arg == "--password-file")
            passwordFile = value;
        else if (arg == "--alarm-notices" && (value == "on" || value == "off"))
            notices = value;
        else if (const size_t equals = value.find('='); arg == "--setting" && equals != std::string::npos &&
                 IsPlainName(value.substr(0, equals)) && value.size() - equals - 1 <= 256)
            generalSettings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        else if (const size_t is = value.find('='); arg == "--monitor" && is > 0 && is <= 2 &&
                 std::all_of(value.begin(), value.begin() + long(is), ::isdigit) && IsPlainName(value.substr(is + 1)))
            monitorRoles.emplace_back(std::stoi(value.substr(0, is)), value.substr(is + 1));
        else if (arg == "--wqnp-key-file")
            wqnpKeyFile = value;
        else if (arg == "--wqnp-workstations" && !value.empty()) {
            for (size_t from = 0; from <= value.size();) {
                const size_t comma = std::min(value.find(',', from), value.size());
                uint32_t address = 0;
                if (!wq::ParseIPv4(value.substr(from, comma - from), address))
                    return Usage(("bad workstation address in " + value).c_str());
                wqnp.workstations.push_back(address);
                from = comma + 1;
            }
        } else if (arg == "--wqnp-address" && wq::ParseIPv4(value, wqnp.localAddress))
            ;
        else if (arg == "--wqnp-interface" && IsPlainName(value))
            wqnp.interfaceText = value;
        else
            return Usage(("bad option " + arg + " " + value).c_str());
    }
    if (!wqnpKeyFile.empty()) {
        std::ifstream in(wqnpKeyFile, std::ios::binary);
        std::string key;
        if (!std::getline(in, key) || key.empty())
            return Usage("the network pattern's key file cannot be read");
        wqnp.key.assign(key.begin(), key.end());
    }
    std::string password;
    if (!passwordFile.empty()) {
        std::ifstream in(passwordFile);
        if (!std::getline(in, password))
            return Usage("the password file cannot be read");
    }

    namespace fs = std::filesystem;
    const fs::path config = fs::path(platform::text::ToUtf8(wq::TarselCommonUtility::GetExeFolder())) / ".." / "config";
    fs::create_directories(config);
    const fs::path product = config / "product_version.xml";
    if (!fs::exists(product))
        std::ofstream(product) << "<?xml version='1.0' encoding='UTF-8'?>\n<wq:products xmlns:wq='urn:wq:products'>"
                                  "<wq:product name='" << edition << "' vendor='HALDEN' major_version='3' minor_version='7' "
                                  "revision='1' build_number='1' support_internet='N'/></wq:products>\n";
    const fs::path profile = config / "product_profile.cpd";
    if (!fs::exists(profile)) {
        wq::ProductProfileHandler maker;
        maker.create_db(profile.string());
        wq::CppSQLite3DB db;
        db.Open(profile.string());
        db.ExecuteUpdate("INSERT INTO tbl_product_edition VALUES ('pro')");
        db.ExecuteUpdate("INSERT INTO tbl_product_profile VALUES ('pro', 16, 4, 64)");
    }
    // The log configuration and the log lie where the program looks for them: in the install
    // layout of the edition, under $WQD_HOME/<edition> when that is set, else beside the
    // settings in the program's own tree.
    std::string log;
    fs::path logger;
    try {
        log = wq::GetKindLogFolder(edition);
        logger = wq::GetKindLoggerConfigPath(edition);
    } catch (const std::exception&) {
    }
    if (log.empty() || logger.empty())
        return Usage("the installation has no log folder");
    if (!fs::exists(logger)) {
        fs::create_directories(logger.parent_path());
        std::ofstream(logger) << wq::default_logger_config(log + "/pelion_debug.log");
    }
    if (!wq::WQInitGuard::init(product.string()))
        return Usage("the product descriptor cannot be read");
    int result = 0;
    if (!wq::ConfigManager::instance()->open(config.string())) {
        wq::WQInitGuard::fini();
        return Usage("the settings store cannot be opened");
    }
    try {
        wq::TarselBackground kernel;
        kernel.LoadDb();
        if (!recorder.empty()) {
            kernel.DeleteAllNvr();
            kernel.AddNvr(CString(platform::text::ToUtf16(recorder).c_str()), 60003, true, 10, 180);
        }
        if (!user.empty()) {
            wq::ConfigPelion* settings = kernel.GetPelionConfig();
            settings->general.SetAt(u"auto_sign_in_username", CString(platform::text::ToUtf16(user).c_str()));
            settings->general.SetAt(u"auto_sign_in_password", CString(platform::text::ToUtf16(password).c_str()));
        }
        for (const auto& [name, value] : generalSettings)
            kernel.GetPelionConfig()->general.SetAt(CString(platform::text::ToUtf16(name).c_str()),
                                                   CString(platform::text::ToUtf16(value).c_str()));
        for (const auto& [monitor, role] : monitorRoles) {
            CString key;
            key.Format(u"monitor%d", monitor);
            kernel.GetPelionConfig()->monitor.SetAt(key, CString(platform::text::ToUtf16(role).c_str()));
        }
        if (!wqnp.key.empty() && !wq::pattern::WQNPSettingsStore().Save(wqnp))
            result = 1;
        // The frame's notice of every new alarm, a setting of the alarm options.
        if (!notices.empty())
            kernel.EnableAlarmNotification(notices == "on");
        if (!kernel.SavePELIONConfigToDB(true))
            result = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelion-setup: %s\n", e.what());
        result = 1;
    }
    wq::ConfigManager::instance()->close();
    wq::WQInitGuard::fini();
    return result;
}
