#pragma once

// Template and control identifiers of the panoramic cameras' image page and its per-lens
// exposure dialog.

#include <array>

namespace pelion::settings::res {

inline constexpr unsigned IDD_PANORAMIC_IMAGE = 581;
inline constexpr unsigned IDD_PANORAMIC_EXPOSURE = 2850;

// The lens labels under the live picture, "Lens 1" to "Lens 4".
inline constexpr std::array<int, 4> kPanoramicLensLabels = {2593, 2594, 2595, 2596};

/** One lens group of the image page: six sliders (brightness, sharpness, saturation, blue, red,
 *  gamma), the five numbers beside the first five, the gamma box and the Advanced button. */
struct PanoramicLensIds {
    std::array<int, 6> sliders;
    std::array<int, 5> values;
    int gamma;
    int advanced;
    int frame;
};

inline constexpr std::array<PanoramicLensIds, 4> kPanoramicLensIds = {{
    {{1799, 1829, 1821, 1795, 1817, 1803}, {1911, 1934, 1926, 1907, 1922}, 1915, 2852, 2862},
    {{1800, 1830, 1822, 1796, 1818, 2856}, {1912, 1935, 1927, 1908, 1923}, 2859, 2854, 2863},
    {{1801, 1831, 1823, 1797, 1819, 2857}, {1913, 1936, 1928, 1909, 1924}, 2860, 2853, 2864},
    {{1802, 1832, 1824, 1798, 1820, 2858}, {1914, 1937, 1929, 1910, 1925}, 2861, 2855, 2865},
}};

inline constexpr unsigned IDD_PANORAMIC_MOTION = 582;

/** One lens group of the motion page: its enable check, the object-size and sensitivity sliders
 *  with the boxes that show their numbers, and its frame. */
struct PanoramicMotionIds {
    int enable;
    int size;
    int sizeBox;
    int sensitivity;
    int sensitivityBox;
    int frame;
};

inline constexpr std::array<PanoramicMotionIds, 4> kPanoramicMotionIds = {{
    {1281, 1810, 1918, 1825, 1930, 2866},
    {1282, 1811, 1919, 1826, 1931, 2867},
    {1283, 1812, 1920, 1827, 1932, 2868},
    {1284, 1813, 1921, 1828, 1933, 2869},
}};

// The video page: one stream, the four lenses side by side.
inline constexpr unsigned IDD_PANORAMIC_VIDEO = 584;
inline constexpr int IDC_PANO_SENSOR_SIZE = 1143;
inline constexpr int IDC_PANO_SENSOR_SIZE_LABEL = 2012;
inline constexpr int IDC_PANO_GOV = 1834;
inline constexpr int IDC_PANO_GOV_TEXT = 1375;
inline constexpr int IDC_PANO_GOV_LABEL = 2013;
inline constexpr int IDC_PANO_FLIP = 1252;
inline constexpr int IDC_PANO_X = 1388;
inline constexpr int IDC_PANO_Y = 1391;
inline constexpr int IDC_PANO_WIDTH = 1385;
inline constexpr int IDC_PANO_HEIGHT = 1381;
inline constexpr int IDC_PANO_CODEC = 1332;
inline constexpr int IDC_PANO_FOV = 1318;
inline constexpr int IDC_PANO_BITRATE = 1238;
inline constexpr int IDC_PANO_BITRATE_LABEL = 2014;
inline constexpr int IDC_PANO_FPS = 1804;
inline constexpr int IDC_PANO_FPS_TEXT = 2049;
inline constexpr int IDC_PANO_QUALITY_SLIDER = 1807;
inline constexpr int IDC_PANO_QUALITY_TEXT = 2050;
inline constexpr int IDC_PANO_SCHEDULE = 1208;
inline constexpr int IDC_PANO_VIDEO_GROUP = 1950;

// The exposure dialog of one lens.
inline constexpr int IDC_PANO_50HZ = 1773;
inline constexpr int IDC_PANO_60HZ = 1774;
inline constexpr int IDC_PANO_ILLUM_AUTO = 1769;
inline constexpr int IDC_PANO_ILLUM_INDOOR = 1770;
inline constexpr int IDC_PANO_ILLUM_OUTDOOR = 1772;
inline constexpr int IDC_PANO_ILLUM_MIX = 1771;
inline constexpr int IDC_PANO_AUTO_EXPOSURE = 1255;
inline constexpr int IDC_PANO_HIGHSPEED = 1776;
inline constexpr int IDC_PANO_SHORT_EXPOSURE = 1176;
inline constexpr int IDC_PANO_SPEED = 1779;
inline constexpr int IDC_PANO_BALANCED = 1775;
inline constexpr int IDC_PANO_QUALITY = 1778;
inline constexpr int IDC_PANO_MOONLIGHT = 1777;
inline constexpr int IDC_PANO_AUTO_IRIS = 1105;
inline constexpr int IDC_PANO_IRIS_GAIN = 1794;
inline constexpr int IDC_PANO_IRIS_GAIN_TEXT = 1370;
inline constexpr int IDC_PANO_DN_AUTO = 1657;
inline constexpr int IDC_PANO_DN_DAY = 1658;
inline constexpr int IDC_PANO_DN_NIGHT = 1659;
inline constexpr int IDC_PANO_DAY_GAIN = 1853;
inline constexpr int IDC_PANO_DAY_GAIN_TEXT = 1418;
inline constexpr int IDC_PANO_DAY_GAIN_LABEL = 228;
inline constexpr int IDC_PANO_NIGHT_GAIN = 1859;
inline constexpr int IDC_PANO_NIGHT_GAIN_TEXT = 1450;
inline constexpr int IDC_PANO_NIGHT_GAIN_LABEL = 229;
inline constexpr int IDC_PANO_ROTATION = 1139;
inline constexpr int IDC_PANO_ROTATION_LABEL = 237;

} // namespace pelion::settings::res
