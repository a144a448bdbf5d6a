/*
 * Converts motion rectangles between a camera's units and page frames, and builds, edits and
 * compares the lists of cells and windows that the preview shows. A load fills the shown list and
 * a reference copy together; the edit checks later set one against the other. Functions that take
 * a shown list lock it themselves for the whole call, while GridText takes a bare vector and
 * leaves locking to its caller. Two calls in a row are therefore two separate locked steps.
 */
#include "Pelion/settings/kit/MotionModels.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <string>

namespace pelion::settings {

namespace {

std::u16string WindowIdText(size_t number)
{
    std::u16string text;
    for (const char c : std::to_string(number))
        text.push_back(char16_t(c));
    return text;
}

} // namespace

// Works on magnitudes and puts the sign back at the end, because integer division truncates toward
// zero: -5 × 1 ÷ 2 becomes (5 + 1) / 2 = 3, then -3. A genuine result of -1 looks the same as the
// failure answer, so callers rule out a zero divisor beforehand.
int32_t MulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    const int64_t product = int64_t(a) * int64_t(b);
    const int64_t half = (c < 0 ? -int64_t(c) : int64_t(c)) / 2;
    // Rounded half away from zero, as the coordinate conversions of the cameras expect.
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -int64_t(c) : int64_t(c));
    const int64_t result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min())
        return -1;
    return int32_t(result);
}

int32_t CameraNumber(const CString& text)
{
    const int length = text.GetLength();
    int at = 0;
    while (at < length && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    bool negative = false;
    if (at < length && (text[at] == u'-' || text[at] == u'+'))
        negative = text[at++] == u'-';
    int64_t value = 0;
    for (; at < length && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        value = value * 10 + (text[at] - u'0');
        // Stopping just past 2147483648 keeps the 64-bit value from overflowing on long digit
        // runs, yet still lets "-2147483648" be read exactly. The clamp below brings anything
        // larger into range.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            break;
    }
    value = negative ? -value : value;
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Writes only the four edges and the frame; the window's id and flags stay as the caller set them.
// With an extent 1000 wide and a page frame 640 wide, a left edge of 250 becomes 160.
bool CameraToWindow(const wq::MotionEdges& camera, FrameSize extent, FrameSize pageFrame, wq::MotionWindow& window)
{
    if (extent.IsEmpty() || pageFrame.IsEmpty())
        return false;
    window.left = MulDiv(camera.left, pageFrame.width, extent.width);
    window.right = MulDiv(camera.right, pageFrame.width, extent.width);
    window.top = MulDiv(camera.top, pageFrame.height, extent.height);
    window.bottom = MulDiv(camera.bottom, pageFrame.height, extent.height);
    window.frameWidth = pageFrame.width;
    window.frameHeight = pageFrame.height;
    return true;
}

bool WindowToCamera(const wq::MotionWindow& window, FrameSize extent, wq::MotionEdges& camera)
{
    if (window.frameWidth <= 0 || window.frameHeight <= 0)
        return false;
    camera.left = MulDiv(window.left, extent.width, window.frameWidth);
    camera.right = MulDiv(window.right, extent.width, window.frameWidth);
    camera.top = MulDiv(window.top, extent.height, window.frameHeight);
    camera.bottom = MulDiv(window.bottom, extent.height, window.frameHeight);
    return true;
}

bool GridCellOn(const CString& text, size_t index)
{
    // The bound is checked before the cast to int, so the index is known to fit the text.
    if (index >= size_t(text.GetLength()))
        return false;
    const WCHAR c = text[int(index)];
    return c >= u'1' && c <= u'9';
}

CString GridText(const std::vector<wq::MotionCell>& cells)
{
    std::u16string text;
    text.reserve(cells.size());
    for (const wq::MotionCell& cell : cells)
        text.push_back(cell.detect ? u'1' : u'0');
    return CString(text.c_str());
}

wq::FloatRect EvenCell(int row, int column, int rows, int columns)
{
    if (rows <= 0 || columns <= 0)
        return {};
    // A cell's far edge is computed by the same division as its neighbour's near edge, so
    // adjoining cells meet exactly. Row 1, column 2 of a 4 × 8 grid gives 0.25, 0.25, 0.375, 0.5.
    return {float(column) / float(columns), float(row) / float(rows), float(column + 1) / float(columns),
            float(row + 1) / float(rows)};
}

void BuildGrid(wq::MotionCellList& shown, std::vector<wq::MotionCell>& reference, int rows, int columns,
               const CString& text, bool pictureKnown, const CellEdges& edges)
{
    // Clamping comes first because a negative count cast to size_t would ask reserve for an
    // enormous size.
    rows = std::clamp(rows, 0, kMaxGridRows);
    columns = std::clamp(columns, 0, kMaxGridColumns);
    std::scoped_lock guard(shown.lock);
    shown.cells.clear();
    reference.clear();
    shown.cells.reserve(size_t(rows) * size_t(columns));
    reference.reserve(size_t(rows) * size_t(columns));
    size_t index = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column, ++index) {
            wq::MotionCell cell;
            // The callback runs with the list locked, so a slow one holds up whoever else needs
            // the list.
            if (pictureKnown)
                cell.rect = edges ? edges(row, column) : EvenCell(row, column, rows, columns);
            // The index runs on across rows: with 8 columns, row 2, column 3 reads character 19.
            cell.detect = GridCellOn(text, index);
            cell.highlight = false;
            cell.valid = true;
            cell.marked = false;
            shown.cells.push_back(cell);
            reference.push_back(cell);
        }
}

CString WriteGrid(wq::MotionCellList& shown, std::vector<wq::MotionCell>& reference)
{
    std::scoped_lock guard(shown.lock);
    reference.clear();
    return GridText(shown.cells);
}

bool CellsMarked(wq::MotionCellList& shown, const std::vector<wq::MotionCell>& reference)
{
    std::scoped_lock guard(shown.lock);
    // Differing sizes mean the reference does not describe this grid, as after WriteGrid has
    // emptied it; the test also keeps the indexing below in range.
    if (shown.cells.size() != reference.size())
        return false;
    for (size_t i = 0; i < reference.size(); ++i)
        if (shown.cells[i].marked != reference[i].marked)
            return true;
    return false;
}

void BuildWindows(wq::MotionWindowList& shown, std::vector<wq::MotionWindow>& reference,
                  const std::vector<wq::MotionWindow>& windows)
{
    std::scoped_lock guard(shown.lock);
    shown.windows = windows;
    reference = windows;
}

// The lock ends with the call, so the id is sure to be free only until another window is added or
// renumbered. With ids "0", "2" and "x" and a limit of 4 the answer is "1"; a limit of 0 or less
// gives "-1".
std::u16string NextFreeWindowId(wq::MotionWindowList& shown, int limit)
{
    std::scoped_lock guard(shown.lock);
    std::vector<bool> taken(size_t(std::max(limit, 0)), false);
    for (const wq::MotionWindow& window : shown.windows) {
        const CString id(window.id.c_str());
        // Nine digits at most always fit in 32 bits, and digits alone rule out a sign, so the
        // number is never negative when used as an index. Leading zeros count by value: "007"
        // takes 7.
        if (!id.IsEmpty() && id.SpanIncluding(u"0123456789") == id && id.GetLength() <= 9) {
            const int number = CameraNumber(id);
            if (number < limit)
                taken[size_t(number)] = true;
        }
    }
    for (size_t i = 0; i < taken.size(); ++i)
        if (!taken[i])
            return WindowIdText(i);
    return u"-1";
}

bool AddWindow(wq::MotionWindowList& shown, const wq::MotionWindow& window, size_t limit)
{
    std::scoped_lock guard(shown.lock);
    if (shown.windows.size() >= limit)
        return false;
    shown.windows.push_back(window);
    return true;
}

int RemoveWindow(wq::MotionWindowList& shown, const std::u16string& id)
{
    std::scoped_lock guard(shown.lock);
    // Ids are matched as exact text here, so "07" does not find "7". Returning straight after the
    // erase matters, since it shifts the later windows down.
    for (size_t i = 0; i < shown.windows.size(); ++i)
        if (shown.windows[i].id == id) {
            shown.windows.erase(shown.windows.begin() + std::ptrdiff_t(i));
            return int(i);
        }
    return -1;
}

// Windows "4" and "7" become "0" and "1", so an id kept from before the call may afterwards name
// another window or none.
void RenumberWindows(wq::MotionWindowList& shown)
{
    std::scoped_lock guard(shown.lock);
    for (size_t i = 0; i < shown.windows.size(); ++i)
        shown.windows[i].id = WindowIdText(i);
}

// Only the four flags are compared, not edges or ids, so a moved rectangle counts only once its
// flag differs from the reference's.
WindowsCompared CompareWindows(wq::MotionWindowList& shown, const std::vector<wq::MotionWindow>& reference)
{
    std::scoped_lock guard(shown.lock);
    if (shown.windows.empty() || shown.windows.size() != reference.size())
        return WindowsCompared::NotCompared;
    for (size_t i = 0; i < reference.size(); ++i) {
        const wq::MotionWindow& now = shown.windows[i];
        const wq::MotionWindow& then = reference[i];
        if (now.included != then.included || now.moved != then.moved || now.resized != then.resized ||
            now.enabled != then.enabled)
            return WindowsCompared::Changed;
    }
    return WindowsCompared::Unchanged;
}

} // namespace pelion::settings
