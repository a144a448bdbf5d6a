#pragma once

// Template and control identifiers of the camera settings pages. The parts every camera page
// shares keep the same identifiers on every template.

namespace pelion::settings::res {

// The frame's parts.
inline constexpr int IDC_CAMERA_LIVE_LABEL = 1944;
inline constexpr int IDC_CAMERA_PREVIEW = 2058;
inline constexpr int IDC_CAMERA_LINK = 1614;
inline constexpr int IDC_CAMERA_STATE_LABEL = 2223;
inline constexpr int IDC_CAMERA_STATE = 2224;

// The connection page most vendors share: without an RTSP port (the plain form) and with one.
inline constexpr unsigned IDD_CAMERA_CONNECTION = 669;
inline constexpr unsigned IDD_CAMERA_CONNECTION_RTSP = 680;
// The same two forms under the texts of the vendors that use them as they stand.
inline constexpr unsigned IDD_CAMERA_CONNECTION_MOBOTIX = 701;
inline constexpr unsigned IDD_CAMERA_CONNECTION_ICANTEK = 2764;
inline constexpr int IDC_CAMERA_ADDRESS = 1613;
inline constexpr int IDC_CAMERA_MASK = 1619;
inline constexpr int IDC_CAMERA_ROUTER = 1611;
inline constexpr int IDC_CAMERA_HTTP_PORT = 1428;
inline constexpr int IDC_CAMERA_RTSP_PORT = 1458;
inline constexpr int IDC_CAMERA_MAC = 1429;
inline constexpr int IDC_CAMERA_MODEL = 1433;
inline constexpr int IDC_CAMERA_ACCOUNT = 1368;
inline constexpr int IDC_CAMERA_PASSWORD = 1457;
inline constexpr int IDC_CAMERA_FIRMWARE = 1424;
inline constexpr int IDC_CAMERA_MAC_LABEL = 1945;
inline constexpr int IDC_CAMERA_MODEL_LABEL = 1946;
inline constexpr int IDC_CAMERA_ADDRESS_LABEL = 1948;
inline constexpr int IDC_CAMERA_ACCOUNT_LABEL = 1950;
inline constexpr int IDC_CAMERA_PASSWORD_LABEL = 1952;
inline constexpr int IDC_CAMERA_MASK_LABEL = 1954;
inline constexpr int IDC_CAMERA_ROUTER_LABEL = 1956;
inline constexpr int IDC_CAMERA_HTTP_PORT_LABEL = 1960;
inline constexpr int IDC_CAMERA_RTSP_PORT_LABEL = 1961;
inline constexpr int IDC_CAMERA_FIRMWARE_LABEL = 1962;

// The channel alarm page.
inline constexpr unsigned IDD_CHANNEL_ALARM = 603;
inline constexpr int IDC_ALARM_MOTION_ALARM = 1267;
inline constexpr int IDC_ALARM_MOTION_RECORD = 1291;
inline constexpr int IDC_ALARM_VIDEO_LOSS_ALARM = 1271;
inline constexpr int IDC_ALARM_VIDEO_LOSS_RECORD = 1292;
inline constexpr int IDC_ALARM_MOTION_GROUP = 2198;
inline constexpr int IDC_ALARM_VIDEO_LOSS_GROUP = 2199;

// The recording block of the video pages.
inline constexpr int IDC_RECORD_CHANNEL_ID = 1493;
inline constexpr int IDC_RECORD_CHANNEL_NAME = 1417;
inline constexpr int IDC_RECORD_CHANNEL_NAME_LABEL = 1946;
inline constexpr int IDC_RECORD_SCHEDULE = 1328;
inline constexpr int IDC_RECORD_EDIT_SCHEDULE = 1094;
inline constexpr int IDC_RECORD_NEW_SCHEDULE = 1098;
inline constexpr int IDC_RECORD_PRE = 1454;
inline constexpr int IDC_RECORD_POST = 1451;
inline constexpr int IDC_RECORD_ENABLE_CHANNEL = 1250;

} // namespace pelion::settings::res
