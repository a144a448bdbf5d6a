#include "Pelion/settings/dialogs/SensorWindowRules.h"

#include "Pelion/settings/kit/FieldTable.h"

#include <algorithm>
#include <cstdlib>

namespace pelion::settings {

namespace {

int SensorNumber(const CString& text)
{
    if (!IsDigits(text) || text.GetLength() > 6)
        return 0;
    return static_cast<int>(std::strtol(text.ToUtf8().c_str(), nullptr, 10));
}

} // namespace

SensorSize ParseSensorSize(const CString& text)
{
    int x = text.Find(u'x');
    const int upper = text.Find(u'X');
    if (x < 0 || (upper >= 0 && upper < x))
        x = upper;
    if (x < 0)
        return {};
    CString width = text.Left(x);
    CString height = text.Mid(x + 1);
    width.Trim();
    height.Trim();
    return {SensorNumber(width), SensorNumber(height)};
}

SensorPlace PlaceSensorSize(const std::vector<CString>& items, const CString& size)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].CompareNoCase(size) == 0)
            return {static_cast<int>(i), false};
    const SensorSize wanted = ParseSensorSize(size);
    for (size_t i = 0; i < items.size(); ++i) {
        const SensorSize item = ParseSensorSize(items[i]);
        if (item.width < wanted.width || (item.width == wanted.width && item.height < wanted.height))
            return {static_cast<int>(i), true};
    }
    return {};
}

SensorSize SensorOffsetLimits(const std::vector<CString>& items, const CString& size)
{
    if (items.empty())
        return {};
    const SensorSize full = ParseSensorSize(items.front());
    const SensorSize window = ParseSensorSize(size);
    return {std::max(0, full.width - window.width), std::max(0, full.height - window.height)};
}

CString CorrectSensorOffset(const CString& text, int max)
{
    if (!IsDigits(text) || text.GetLength() > 6 || std::strtol(text.ToUtf8().c_str(), nullptr, 10) > max)
        return u"0";
    return text;
}

} // namespace pelion::settings
