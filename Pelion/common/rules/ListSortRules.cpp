#include "Pelion/common/rules/ListSortRules.h"

namespace pelion {

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

int Directed(int compared, bool ascending) { return ascending ? compared : -compared; }

} // namespace

bool ListSortRules::DirectionOfClick(const SortState& state, int column)
{
    return column == state.column ? !state.ascending : true;
}

bool ListSortRules::ApplyClick(SortState& state, int column, int rows)
{
    if (rows <= 0)
        return false;
    const bool ascending = DirectionOfClick(state, column);
    state.column = column;
    state.ascending = ascending;
    return true;
}

int ListSortRules::CompareAccountRows(const CString* first, const CString* second, int column, bool ascending)
{
    if (first == nullptr || second == nullptr || column < 0 || column > 1)
        return 0;
    return Directed(Sign(first[column].Compare(second[column])), ascending);
}

int ListSortRules::FoundCameraTextIndex(int column, bool channelLayout)
{
    struct Entry {
        int column;
        int text;
    };
    // Recorder channels: select, recorder name, MAC, IP, stream port, message port, account,
    // password, channel id, channel model, channel MAC. Cameras: select, device setting, MAC, IP,
    // port, connection port, model, account, password. Ports, accounts and passwords do not sort.
    static constexpr Entry kChannels[] = {{1, 0}, {2, 1}, {3, 2}, {8, 3}, {9, 4}, {10, 5}};
    static constexpr Entry kCameras[] = {{2, 6}, {3, 8}, {6, 7}};
    if (channelLayout) {
        for (const Entry& e : kChannels)
            if (e.column == column)
                return e.text;
    } else {
        for (const Entry& e : kCameras)
            if (e.column == column)
                return e.text;
    }
    return -1;
}

int ListSortRules::CompareFoundCameras(const FoundCameraInfo* first, const FoundCameraInfo* second, int column,
                                       bool ascending)
{
    // The record's first nine texts, in its order.
    static constexpr CString FoundCameraInfo::*kTexts[] = {
        &FoundCameraInfo::serverName,   &FoundCameraInfo::serverMac,  &FoundCameraInfo::serverAddress,
        &FoundCameraInfo::channelId,    &FoundCameraInfo::channelModel, &FoundCameraInfo::channelMac,
        &FoundCameraInfo::macAddress,   &FoundCameraInfo::model,      &FoundCameraInfo::ipAddress};
    if (first == nullptr || second == nullptr)
        return 0;
    const int text = FoundCameraTextIndex(column, !first->channelId.IsEmpty());
    if (text < 0)
        return 0;
    const CString FoundCameraInfo::*field = kTexts[text];
    return Directed(Sign((first->*field).CompareNoCase(second->*field)), ascending);
}

} // namespace pelion
