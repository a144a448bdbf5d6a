#include "Pelion/settings/camera/video/VideoPageRowsV.h"

#include "Pelion/settings/camera/video/CPageActiVSVideo.h"
#include "Pelion/settings/camera/video/CPageVivotekVideo.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

template <class Page>
PageSlot VideoSlotV(const char16_t* name)
{
    return CameraPageSlot<Page>(name);
}

struct VideoRowV {
    const char16_t* builder; //< the camera tree and its save branch
    const char16_t* page;
    PageSlot (*slot)(const char16_t*);
};

constexpr VideoRowV kVideoRowsV[] = {
    {u"Acti", u"CPageActiVSVideo", &VideoSlotV<CPageActiVSVideo>},
    {u"Vivotek", u"CPageVivotekVideo", &VideoSlotV<CPageVivotekVideo>},
};

} // namespace

void AddVideoPagesV(CatalogueTable& table)
{
    for (const VideoRowV& row : kVideoRowsV) {
        table.slots.push_back(row.slot(row.page));
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == row.builder)
                tree.pages.push_back(ChannelPage{row.page, 'V'});
        if (ChannelSaveBranch* branch = table.Branch(row.builder))
            branch->pages.push_back(ChannelSavePage{row.page, 'V'});
    }
}

} // namespace pelion::settings
