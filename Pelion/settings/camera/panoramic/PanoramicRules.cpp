/*
 * Turns channel values into what the panoramic pages show: label places, rotations, gamma texts,
 * grid and cell geometry, and the frame rate kept. The functions hold no state, and input they
 * cannot use gives a neutral result, such as the template order, an empty text or an empty grid.
 * SendOneLens alone touches the channel, naming one lens for the length of a single request.
 */
#include "Pelion/settings/camera/panoramic/PanoramicRules.h"

#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/controller/TarselBackground.h"

#include <algorithm>

namespace pelion::settings::panoramic {

LensSeries SeriesOf(const CString& vmodel)
{
    if (wq::CCameraUtility::IsArecont81XSeries(vmodel.GetString()))
        return LensSeries::Series81;
    if (wq::CCameraUtility::IsArecont83XSeries(vmodel.GetString()))
        return LensSeries::Series83;
    return LensSeries::Other;
}

bool IsFlipOn(const CString& flip) { return flip.CompareNoCase(u"Y") == 0; }

std::array<int, kLensCount> LabelPositions(const std::vector<int>& sequence)
{
    std::array<int, kLensCount> positions{0, 1, 2, 3};
    if (sequence.size() != kLensCount)
        return positions;
    // Inverts the sequence, with -1 marking a lens not yet placed: {1, 2, 3, 0} gives {3, 0, 1,
    // 2}. A repeated or out-of-range lens returns the template order as a whole, never a
    // half-filled result.
    std::array<int, kLensCount> placed{-1, -1, -1, -1};
    for (int p = 0; p < kLensCount; ++p) {
        const int lens = sequence[static_cast<size_t>(p)];
        if (lens < 0 || lens >= kLensCount || placed[static_cast<size_t>(lens)] >= 0)
            return positions;
        placed[static_cast<size_t>(lens)] = p;
    }
    return placed;
}

CString LensRotation(LensSeries series, bool flipped, int lens)
{
    if (lens < 0 || lens >= kLensCount)
        return CString();
    // Unflipped, lens 0 of the 81 series gets "180" and lens 3 gets "0"; a flip swaps the two. In
    // the 83 series all lenses turn together.
    switch (series) {
    case LensSeries::Series81:
        // The first two lenses hang the other way round than the last two.
        return (lens < 2) != flipped ? CString(u"180") : CString(u"0");
    case LensSeries::Series83:
        return flipped ? CString(u"180") : CString(u"0");
    case LensSeries::Other:
        break;
    }
    return CString();
}

CString PanoramicGammaText(int position)
{
    CString text;
    // Position 0 would divide by zero, so it gives an empty text.
    if (position != 0)
        text.Format(u"%.2f", 100.0 / position);
    return text;
}

void SendOneLens(wq::TarselBackground& controller, wq::CEleChannelArecont& channel, unsigned section, int lens)
{
    const std::vector<wq::ARECONTPANORAMICCAM>& records = section == kCameraSection ? channel.camera_cams : channel.image_cams;
    // The lens is checked against the records of the section being sent, as the two lists may
    // differ in length.
    if ((section != kImageSection && section != kCameraSection) || lens < 0 ||
        static_cast<size_t>(lens) >= records.size())
        return;
    channel.SetUpdateLensId(lens);
    // The request is made before the call returns: from then on the channel names no lens.
    controller.UpdateVantorLensetup(channel, section);
    channel.SetUpdateLensId(-1);
}

LensGrid PanoramicGrid(int sensorWidth, int sensorHeight, int cellWidth, int cellHeight)
{
    if (sensorWidth <= 0 || sensorHeight <= 0 || cellWidth <= 0 || cellHeight <= 0)
        return {};
    // Rounds up so that a partial cell at the edge still counts: 1200 / 32 is 37 with 16 left
    // over, giving 38.
    const auto ceiling = [](int size, int cell) { return std::min(64, size / cell + (size % cell != 0 ? 1 : 0)); };
    return {ceiling(sensorHeight, cellHeight), ceiling(sensorWidth, cellWidth)};
}

wq::FloatRect PanoramicCellRect(int position, int row, int column, const LensGrid& grid, const LensPicture& picture)
{
    wq::FloatRect rect;
    if (picture.width <= 0 || picture.height <= 0)
        return rect;
    const double lens = 1.0 / kLensCount;
    const double width = double(picture.width) * kLensCount;
    // Each lens takes a quarter of the preview. At position 1, with no offset, picture width 1600
    // and cells of 32, column 1 starts at 0.25 + 32 / 6400 = 0.255.
    const double left = position * lens + (picture.offsetX + double(column) * picture.cellWidth) / width;
    double right = position * lens + (picture.offsetX + double(column + 1) * picture.cellWidth) / width;
    // The last column is fitted to the lens's edge, so a partial cell does not run into the next
    // lens.
    if (column == grid.columns - 1)
        right = position * lens + lens;
    const double top = (picture.offsetY + double(row) * picture.cellHeight) / picture.height;
    const double bottom = (picture.offsetY + double(row + 1) * picture.cellHeight) / picture.height;
    rect.Set(float(left), float(top), float(std::min(right, 1.0)), float(std::min(bottom, 1.0)));
    return rect;
}

FrameRateChecked CheckPanoramicFrameRate(int rate, int limit)
{
    // A rate equal to the limit is kept and not reported.
    if (rate > limit)
        return {limit, true};
    return {rate, false};
}

} // namespace pelion::settings::panoramic
