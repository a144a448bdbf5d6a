#pragma once

// Template and control identifiers of the video pages of Axis, Sony, Zavio and Quiron cameras.
// The recording block and the codec pair (1332, 1327) keep the same identifiers on every page.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings::res {

inline constexpr unsigned IDD_AXIS_VIDEO = 601;
inline constexpr unsigned IDD_SONY_VIDEO = 574;
inline constexpr unsigned IDD_ZAVIO_VIDEO = 704;
inline constexpr unsigned IDD_QUIRON_VIDEO = 565;
inline constexpr unsigned IDD_ARECONT_VIDEO = 593;

// Axis.
inline constexpr int IDC_AXIS_COMPRESSION = 1844;
inline constexpr int IDC_AXIS_COMPRESSION_TEXT = 1940;
inline constexpr int IDC_AXIS_JPEG_RESOLUTION = 1155;
inline constexpr int IDC_AXIS_JPEG_FPS = 1847;
inline constexpr int IDC_AXIS_FRAME_UNLIMITED = 2446;
inline constexpr int IDC_AXIS_FRAME_LIMITED = 2445;
inline constexpr int IDC_AXIS_FRAME_SIZE = 2448;
inline constexpr int IDC_AXIS_MPEG4_PROTOCOL = 1153;
inline constexpr int IDC_AXIS_MPEG4_RESOLUTION = 1156;
inline constexpr int IDC_AXIS_MPEG4_FPS = 1848;
inline constexpr int IDC_AXIS_MPEG4_GOV_STRUCTURE = 1150;
inline constexpr int IDC_AXIS_MPEG4_GOV = 1846;
inline constexpr int IDC_AXIS_MPEG4_GOV_TEXT = 1412;
inline constexpr int IDC_AXIS_MPEG4_RATE_UNLIMITED = 1669;
inline constexpr int IDC_AXIS_MPEG4_RATE_LIMITED = 1668;
inline constexpr int IDC_AXIS_MPEG4_MAX_RATE = 1149;
inline constexpr int IDC_AXIS_MPEG4_VBR = 1670;
inline constexpr int IDC_AXIS_MPEG4_CBR = 1667;
inline constexpr int IDC_AXIS_MPEG4_TARGET = 1152;
inline constexpr int IDC_AXIS_H264_PROTOCOL = 2449;
inline constexpr int IDC_AXIS_H264_RESOLUTION = 2439;
inline constexpr int IDC_AXIS_H264_FPS = 2443;
inline constexpr int IDC_AXIS_H264_GOV_STRUCTURE = 2785;
inline constexpr int IDC_AXIS_H264_GOV = 2440;
inline constexpr int IDC_AXIS_H264_VBR = 2444;
inline constexpr int IDC_AXIS_H264_CBR = 2442;
inline constexpr int IDC_AXIS_H264_TARGET = 2438;
inline constexpr int IDC_AXIS_FORMAT_GROUP = 1954;
inline constexpr int IDC_AXIS_JPEG_GROUP = 1961;
inline constexpr int IDC_AXIS_MPEG4_GROUP = 1965;
inline constexpr int IDC_AXIS_H264_GROUP = 1969;

// Quiron.
inline constexpr int IDC_QUIRON_MONITOR = 1172;
inline constexpr int IDC_QUIRON_COMPRESSION = 1161;
inline constexpr int IDC_QUIRON_MONITOR_FPS = 1182;
inline constexpr int IDC_QUIRON_MPEG4_SIZE = 1188;
inline constexpr int IDC_QUIRON_MPEG4_BITRATE = 1183;
inline constexpr int IDC_QUIRON_FORMAT_GROUP = 1954;
inline constexpr int IDC_QUIRON_JPEG_GROUP = 1960;
inline constexpr int IDC_QUIRON_MPEG4_GROUP = 1964;

// Zavio.
inline constexpr int IDC_ZAVIO_JPEG_RESOLUTION = 2409;
inline constexpr int IDC_ZAVIO_JPEG_FPS = 2410;
inline constexpr int IDC_ZAVIO_JPEG_AUTO = 12392;
inline constexpr int IDC_ZAVIO_JPEG_FIXED_QUALITY = 12378;
inline constexpr int IDC_ZAVIO_JPEG_QUALITY = 12393;
inline constexpr int IDC_ZAVIO_MPEG4_RESOLUTION = 2411;
inline constexpr int IDC_ZAVIO_MPEG4_FPS = 2412;
inline constexpr int IDC_ZAVIO_MPEG4_AUTO = 12370;
inline constexpr int IDC_ZAVIO_MPEG4_FIXED_QUALITY = 12371;
inline constexpr int IDC_ZAVIO_MPEG4_FIXED_BITRATE = 12372;
inline constexpr int IDC_ZAVIO_MPEG4_QUALITY = 12387;
inline constexpr int IDC_ZAVIO_MPEG4_BITRATE = 12388;
inline constexpr int IDC_ZAVIO_H264_RESOLUTION = 2413;
inline constexpr int IDC_ZAVIO_H264_FPS = 2414;
inline constexpr int IDC_ZAVIO_H264_AUTO = 12391;
inline constexpr int IDC_ZAVIO_H264_FIXED_QUALITY = 12374;
inline constexpr int IDC_ZAVIO_H264_FIXED_BITRATE = 12375;
inline constexpr int IDC_ZAVIO_H264_QUALITY = 12389;
inline constexpr int IDC_ZAVIO_H264_BITRATE = 12390;
inline constexpr int IDC_ZAVIO_FORMAT_GROUP = 2418;
inline constexpr int IDC_ZAVIO_JPEG_GROUP = 2415;
inline constexpr int IDC_ZAVIO_MPEG4_GROUP = 2416;
inline constexpr int IDC_ZAVIO_H264_GROUP = 2417;
inline constexpr int IDC_ZAVIO_H264_RESOLUTION_LABEL = 1971;
inline constexpr int IDC_ZAVIO_H264_FPS_LABEL = 1972;
inline constexpr int IDC_ZAVIO_H264_QUALITY_LABEL = 1978;

// Sony.
inline constexpr int IDC_SONY_JPEG_SIZE = 1228;
inline constexpr int IDC_SONY_JPEG_FPS = 1869;
inline constexpr int IDC_SONY_JPEG_QUALITY = 1870;
inline constexpr int IDC_SONY_JPEG_BANDWIDTH = 1868;
inline constexpr int IDC_SONY_MPEG4_SIZE = 1229;
inline constexpr int IDC_SONY_MPEG4_FPS = 1872;
inline constexpr int IDC_SONY_MPEG4_BITRATE = 1871;
inline constexpr int IDC_SONY_MPEG4_ADAPTIVE_ON = 1728;
inline constexpr int IDC_SONY_MPEG4_ADAPTIVE_OFF = 1727;
inline constexpr int IDC_SONY_H264_SIZE = 1226;
inline constexpr int IDC_SONY_H264_FPS = 1866;
inline constexpr int IDC_SONY_H264_BITRATE = 1865;
inline constexpr int IDC_SONY_H264_ADAPTIVE_ON = 1713;
inline constexpr int IDC_SONY_H264_ADAPTIVE_OFF = 1712;
inline constexpr int IDC_SONY_H264_WARNING = 2367;
inline constexpr int IDC_SONY_FORMAT_GROUP = 1954;
inline constexpr int IDC_SONY_JPEG_GROUP = 1960;
inline constexpr int IDC_SONY_MPEG4_GROUP = 1965;
inline constexpr int IDC_SONY_H264_GROUP = 1970;

// Arecont: the page's own controls, then one row per stream (main, sub-stream 1, sub-stream 2).
inline constexpr int IDC_ARECONT_PREVIEW_MAIN = 592;
inline constexpr int IDC_ARECONT_PREVIEW_SUB1 = 594;
inline constexpr int IDC_ARECONT_PREVIEW_SUB2 = 595;
inline constexpr int IDC_ARECONT_GOV = 1846;
inline constexpr int IDC_ARECONT_GOV_TEXT = 1412;
inline constexpr int IDC_ARECONT_GOV_LABEL = 2013;
inline constexpr int IDC_ARECONT_SENSOR_SIZE = 1143;
inline constexpr int IDC_ARECONT_SENSOR_X = 1459;
inline constexpr int IDC_ARECONT_SENSOR_X_SPIN = 1879;
inline constexpr int IDC_ARECONT_SENSOR_Y = 1460;
inline constexpr int IDC_ARECONT_SENSOR_Y_SPIN = 1880;
inline constexpr int IDC_ARECONT_SENSOR_SET = 1065;
inline constexpr int IDC_ARECONT_TITLE_MAIN = 2700;
inline constexpr int IDC_ARECONT_TITLE_SUB1 = 2697;
inline constexpr int IDC_ARECONT_TITLE_SUB2 = 2698;
inline constexpr int IDC_ARECONT_TITLE_SENSOR = 2701;

/** The controls of one Arecont stream. */
struct ArecontStreamIds {
    int group, enable, x, y, width, height, scene, format, fov, bitrate, bitrateLabel, fps, fpsLabel, fpsText, quality,
        qualityText, schedule, editSchedule, newSchedule, pre, post;
};
inline constexpr ArecontStreamIds kArecontStreams[3] = {
    {2008, 0, 1388, 1391, 1385, 1381, 1003, 1332, 1318, 1152, 2014, 1804, 1961, 2049, 1807, 2050, 1208, 1094, 1098, 1454,
     1451},
    {2006, 1106, 1389, 1392, 1386, 1383, 1004, 1333, 1319, 1239, 2015, 1805, 1990, 2080, 1808, 2081, 1209, 1095, 1099, 1455,
     1452},
    {2007, 1107, 1390, 1393, 1387, 1384, 1005, 1334, 1320, 1240, 2017, 1806, 2001, 2083, 1809, 2084, 1210, 1096, 1100, 1456,
     1453},
};

} // namespace pelion::settings::res

namespace pelion::settings {

/** The module that holds the templates of these video pages (registered on first use). */
HINSTANCE VideoPagesModuleA();
std::vector<wq::mfc::DialogTemplate> VideoPageTemplatesA();

} // namespace pelion::settings
