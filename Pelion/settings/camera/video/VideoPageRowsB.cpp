#include "Pelion/settings/camera/video/VideoPageRowsB.h"

#include "Pelion/settings/camera/video/CPageBoschVideo.h"
#include "Pelion/settings/camera/video/CPageInfinovaVideo.h"
#include "Pelion/settings/camera/video/CPageQuiron2Video.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

template <class Page>
PageSlot VideoSlotB(const char16_t* name)
{
    return CameraPageSlot<Page>(name);
}

struct VideoRowB {
    const char16_t* builder; //< the camera tree
    const char16_t* branch;  //< the save branch
    const char16_t* page;
    PageSlot (*slot)(const char16_t*);
};

constexpr VideoRowB kVideoRowsB[] = {
    {u"Bosch", u"Bosch", u"CPageBoschVideo", &VideoSlotB<CPageBoschVideo>},
    {u"Infinova", u"Infinova", u"CPageInfinovaVideo", &VideoSlotB<CPageInfinovaVideo>},
    // Second-generation Quiron cameras have their own tree and are saved with the Quiron ones.
    {u"Quiron2", u"Quiron", u"CPageQuiron2Video", &VideoSlotB<CPageQuiron2Video>},
};

} // namespace

void AddVideoPagesB(CatalogueTable& table)
{
    for (const VideoRowB& row : kVideoRowsB) {
        table.slots.push_back(row.slot(row.page));
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == row.builder)
                tree.pages.push_back(ChannelPage{row.page, 'V'});
        if (ChannelSaveBranch* branch = table.Branch(row.branch))
            branch->pages.push_back(ChannelSavePage{row.page, 'V'});
    }
}

} // namespace pelion::settings
