#pragma once

// The templates of the camera installation dialogs, in a module of their own, and their ids.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::install {

/** The installation dialogs' module (registers the templates on first use). */
HINSTANCE InstallModule();
std::vector<wq::mfc::DialogTemplate> InstallTemplates();

namespace res {
constexpr unsigned IDD_AUTO_FIND_CAMERA = 507;
constexpr unsigned IDD_AUTO_FIND_INPUT = 508;
constexpr int IDC_AUTO_FIND_VENDOR_LABEL = 18;
constexpr int IDC_AUTO_FIND_VENDOR = 1146;
constexpr int IDC_AUTO_FIND_SEARCH = 1057;
constexpr int IDC_AUTO_FIND_LIST = 1629;
constexpr int IDC_AUTO_FIND_FOUND = 2030;
constexpr int IDC_AUTO_FIND_INSTALLED = 2041;
constexpr int IDC_AUTO_FIND_ALL = 1304;
constexpr int IDC_AUTO_FIND_INSTALL = 1044;
constexpr int IDC_AUTO_FIND_ACCOUNT_LABEL = 75;
constexpr int IDC_AUTO_FIND_PASSWORD_LABEL = 76;
constexpr int IDC_AUTO_FIND_ACCOUNT = 1499;
constexpr int IDC_AUTO_FIND_PASSWORD = 1515;
constexpr unsigned IDD_CHANGE_INSTALL_MODEL = 511;
constexpr int IDC_CHANGE_MODEL_COMBO = 1317;
constexpr int IDC_CHANGE_MODEL_PROMPT = 2053;
} // namespace res

} // namespace pelion::install
