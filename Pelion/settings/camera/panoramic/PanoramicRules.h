#pragma once

// The rules of the four-lens panoramic cameras' pages, as plain functions of the channel's values:
// where each lens's label stands under the live picture, which rotation a lens's picture takes,
// how a gamma is shown, and how one lens's record is sent without leaving the channel on that
// lens. The pages bind them to their controls; the tests call them without a window.
//
// A panoramic channel keeps one record per lens of its image, camera and motion sections; a send
// carries all four unless the channel names one lens to send (`update_lens_id`). Naming a lens is
// for one send only: `SendOneLens` names it, sends, and names none again, so that a later image or
// camera send (the catalogue's save, Copy To, Default Setting) carries every lens.
//
// Thread: the user-interface thread only.

#include "platform/afx/CString.h"
#include "sdrv/viewer/FloatRect.h"

#include <array>
#include <vector>

namespace wq {
class CEleChannelArecont;
class TarselBackground;
} // namespace wq

namespace pelion::settings::panoramic {

inline constexpr int kLensCount = 4;
inline constexpr unsigned kImageSection = 0x4;
inline constexpr unsigned kCameraSection = 0x100;
inline constexpr unsigned kMotionSection = 0x10;

/** The panoramic model series: their lenses stand and turn differently. */
enum class LensSeries {
    Series81 = 1,
    Series83,
    Other,
};

/** The series of a model text ("Arecont:8185" is of the 81 series). */
LensSeries SeriesOf(const CString& vmodel);

/** Whether the video settings' "flip" switches the picture over ("Y", any case). */
bool IsFlipOn(const CString& flip);

/** The position (0 to 3, left to right) of each lens's label: entry k is where lens k stands,
 *  `sequence` giving the lens at each position. A sequence that is not four distinct lenses 0-3
 *  leaves every label where the template puts it. */
std::array<int, kLensCount> LabelPositions(const std::vector<int>& sequence);

/** The rotation lens k (0 to 3) takes: "180" or "0" by series and flip; empty for a model of
 *  neither series or a lens out of range (the stored rotation stays). The one rule of a slider
 *  change and of a save. */
CString LensRotation(LensSeries series, bool flipped, int lens);

/** A gamma position as the page shows it: 100 / g with two places ("2.22" for 45); empty for 0. */
CString PanoramicGammaText(int position);

/** Sends one lens's record of `section` (image or camera) at once; the channel names no lens
 *  afterwards. Nothing for a lens the channel has no record of in that section. */
void SendOneLens(wq::TarselBackground& controller, wq::CEleChannelArecont& channel, unsigned section, int lens);


// ---- the motion grids ------------------------------------------------------------------------

/** One lens's motion grid: rows and columns of cells. */
struct LensGrid {
    int rows = 0;
    int columns = 0;
    size_t Cells() const { return rows > 0 && columns > 0 ? size_t(rows) * size_t(columns) : 0; }
};

/** The grid of a sensor of that size with cells of that size: rows = ceiling(height / cell
 *  height), columns = ceiling(width / cell width), each cut to 64; no grid (0 x 0) when a size is
 *  not above 0. */
LensGrid PanoramicGrid(int sensorWidth, int sensorHeight, int cellWidth, int cellHeight);

/** Where the picture's window lies on the sensor, and the cell size, in sensor pixels. */
struct LensPicture {
    int width = 0;   //< the video "width"
    int height = 0;  //< the video "height"
    int offsetX = 0; //< the default "xpos" less the "xpos"
    int offsetY = 0; //< the default "ypos" less the "ypos"
    int cellWidth = 0;
    int cellHeight = 0;
};

/** The cell (row, column) of the lens shown at preview position `position` (0 to 3), as fractions
 *  of the preview picture, which shows the four lenses side by side: the lens's last column
 *  reaches exactly its right edge; right and bottom cut to 1; all 0 while the picture's width or
 *  height is not above 0. */
wq::FloatRect PanoramicCellRect(int position, int row, int column, const LensGrid& grid, const LensPicture& picture);

// ---- the video --------------------------------------------------------------------------------

/** A frame rate set on the video page against the limit of the sensor size: the rate kept (the
 *  limit when the rate is above it) and whether it was above. */
struct FrameRateChecked {
    int rate = 0;
    bool overLimit = false;
};
FrameRateChecked CheckPanoramicFrameRate(int rate, int limit);

} // namespace pelion::settings::panoramic
