#pragma once

// The template of the manual add dialog, in a module of its own, and its control ids.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::install {

/** The manual add dialog's module (registers its template on first use). */
HINSTANCE ManualAddModule();
std::vector<wq::mfc::DialogTemplate> ManualAddTemplates();

namespace mres {
constexpr unsigned IDD_MANUAL_ADD_CAMERA = 521;
constexpr int IDC_MANUAL_GROUP = 69;
constexpr int IDC_MANUAL_VENDOR_LABEL = 70;
constexpr int IDC_MANUAL_MODEL_LABEL = 68;
constexpr int IDC_MANUAL_SOURCE_LABEL = 71; //< "IP Address:" or "Video Source:"
constexpr int IDC_MANUAL_ACCOUNT_LABEL = 75;
constexpr int IDC_MANUAL_PASSWORD_LABEL = 76;
constexpr int IDC_MANUAL_PORT_LABEL = 88;
constexpr int IDC_MANUAL_MESSAGE_LABEL = 1958;
constexpr int IDC_MANUAL_CODEC_LABEL = 1960;
constexpr int IDC_MANUAL_URL_LABEL = 1961;
constexpr int IDC_MANUAL_PROTOCOL_LABEL = 1966;
constexpr int IDC_MANUAL_ACCOUNT_RANGE = 1962;
constexpr int IDC_MANUAL_PASSWORD_RANGE = 1963;
constexpr int IDC_MANUAL_PORT_RANGE = 1964;
constexpr int IDC_MANUAL_MESSAGE_RANGE = 1965;
constexpr int IDC_MANUAL_VENDOR = 1242;
constexpr int IDC_MANUAL_MODEL = 1181;
constexpr int IDC_MANUAL_IP = 1609;
constexpr int IDC_MANUAL_SOURCE_FILE = 1531;
constexpr int IDC_MANUAL_PORT = 1535;
constexpr int IDC_MANUAL_ACCOUNT = 1499;
constexpr int IDC_MANUAL_PASSWORD = 1515;
constexpr int IDC_MANUAL_MESSAGE_PORT = 1537;
constexpr int IDC_MANUAL_CHANNEL_ID = 1539;
constexpr int IDC_MANUAL_URL = 1541;
constexpr int IDC_MANUAL_CODEC = 1182;
constexpr int IDC_MANUAL_PROTOCOL = 1183;
constexpr int IDC_MANUAL_ADD = 1001;
constexpr int IDC_MANUAL_DELETE = 1036;
constexpr int IDC_MANUAL_LIST = 1629;
constexpr int IDC_MANUAL_INSTALL = 32773;
} // namespace mres

} // namespace pelion::install
