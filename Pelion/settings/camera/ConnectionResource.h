#pragma once

// Control identifiers of the vendors' connection pages beyond the shared ones of
// CameraResource.h (address, ports, account, password, MAC, model, firmware).

namespace pelion::settings::res {

inline constexpr int IDC_CONNECTION_CAMERA_ID = 1497;
inline constexpr int IDC_CONNECTION_VIDEO_PORT = 1495;
inline constexpr int IDC_CONNECTION_AUDIO_PORT = 1395;
inline constexpr int IDC_CONNECTION_CONTROL_PORT = 1494;
inline constexpr int IDC_CONNECTION_STREAMING_PORT = 1496;
inline constexpr int IDC_CONNECTION_PROTOCOL = 2135;
inline constexpr int IDC_CONNECTION_BAUD_RATE = 1889;
inline constexpr int IDC_CONNECTION_SERIAL = 1890;
inline constexpr int IDC_CONNECTION_PTZ_PROTOCOL = 1203;
inline constexpr int IDC_CONNECTION_SUPPORT_PTZ = 2749;
inline constexpr int IDC_CONNECTION_SUPPORT_PTZ_LABEL = 2748;
inline constexpr int IDC_CONNECTION_RESTORE = 2609;
inline constexpr int IDC_CONNECTION_SAVE_FLASH = 2851;
inline constexpr int IDC_CONNECTION_ARECONT_PREVIEW = 1917;
inline constexpr int IDC_CONNECTION_DEVICE_NAME = 1417;
inline constexpr int IDC_CONNECTION_DEVICE_NAME_LABEL = 1947;
inline constexpr int IDC_CONNECTION_CONNECTION_PORT = 1430;
// A Sanyo camera's firmware versions, one per part of the camera.
inline constexpr int IDC_CONNECTION_FIRMWARE_HEADING = 2750;
inline constexpr int IDC_CONNECTION_FIRMWARE_CAM_MAIN = 2635;
inline constexpr int IDC_CONNECTION_FIRMWARE_CAM_SUB = 2610;
inline constexpr int IDC_CONNECTION_FIRMWARE_MEC_MAIN = 2613;
inline constexpr int IDC_CONNECTION_FIRMWARE_IO_MAIN = 2615;
inline constexpr int IDC_CONNECTION_FIRMWARE_NET_MAIN = 2612;
inline constexpr int IDC_CONNECTION_FIRMWARE_NET_SUB = 2614;

// Labels that not every vendor's page names alike.
inline constexpr int IDC_CONNECTION_LABEL_1958 = 1958;
inline constexpr int IDC_CONNECTION_LABEL_1963 = 1963;
inline constexpr int IDC_CONNECTION_LABEL_1964 = 1964;
inline constexpr int IDC_CONNECTION_LABEL_1965 = 1965;
inline constexpr int IDC_CONNECTION_LABEL_1966 = 1966;
inline constexpr int IDC_CONNECTION_LABEL_1967 = 1967;
inline constexpr int IDC_CONNECTION_LABEL_1968 = 1968;
inline constexpr int IDC_CONNECTION_LABEL_2140 = 2140;
inline constexpr int IDC_CONNECTION_LABEL_2139 = 2139;
inline constexpr int IDC_CONNECTION_LABEL_2347 = 2347;

} // namespace pelion::settings::res
