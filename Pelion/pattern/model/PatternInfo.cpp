/*
 * Keeps the viewers and the block-to-viewer table as two separate lists, so refilling the table
 * leaves the viewers alone, and finds a viewer's block through the table.
 */
#include "Pelion/pattern/model/PatternInfo.h"

#include <algorithm>

#include "Pelion/pattern/layout/CLayoutSource_.h"

PatternInfo::PatternInfo(const std::u16string& layoutName) : layout(layoutName) {}

size_t PatternInfo::BlockCount() const
{
    return LayoutBlockCount(layout);
}

void PatternInfo::SetViewerCount(size_t n)
{
    viewerIds.clear();
    for (size_t i = 1; i <= n; ++i)
        viewerIds.push_back(int32_t(i));
}

void PatternInfo::AddViewers(size_t n)
{
    for (size_t i = 1; i <= n; ++i)
        viewers.emplace_back(int32_t(i));
}

void PatternInfo::SetAddressForAll(const std::u16string& address, int32_t port)
{
    for (ViewerInfo& viewer : viewers)
        viewer.SetAddress(address, port);
}

bool PatternInfo::ResetViewersOf(const std::u16string& address, uint32_t unitId)
{
    for (ViewerInfo& viewer : viewers)
        viewer.IsSameSource(address, unitId);
    return true;
}

int32_t PatternInfo::BlockOfViewer(int32_t viewerId) const
{
    // Table entries beyond the layout's last block are ignored. With the table 3, 1, 2, 4 and a
    // four-block layout, viewer 1 is in block 2.
    const size_t blocks = std::min(viewerIds.size(), BlockCount());
    for (size_t j = 0; j < blocks; ++j)
        if (viewerIds[j] == viewerId)
            return int32_t(j + 1);
    return 0;
}
