#include "Pelion/settings/camera/video/VideoPageRowsL.h"

#include "Pelion/settings/camera/video/CPageFlexWATCHVideo.h"
#include "Pelion/settings/camera/video/CPageLilinVideo.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

template <class Page>
PageSlot VideoSlotL(const char16_t* name)
{
    return CameraPageSlot<Page>(name);
}

struct VideoRowL {
    const char16_t* builder; //< the camera tree
    const char16_t* branch;  //< the save branch
    const char16_t* page;
    PageSlot (*slot)(const char16_t*);
};

constexpr VideoRowL kVideoRowsL[] = {
    {u"Lilin", u"Lilin", u"CPageLilinVideo", &VideoSlotL<CPageLilinVideo>},
    {u"FlexWATCH", u"FlexWATCH", u"CPageFlexWATCHVideo", &VideoSlotL<CPageFlexWATCHVideo>},
};

} // namespace

void AddVideoPagesL(CatalogueTable& table)
{
    for (const VideoRowL& row : kVideoRowsL) {
        table.slots.push_back(row.slot(row.page));
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == row.builder)
                tree.pages.push_back(ChannelPage{row.page, 'V'});
        if (ChannelSaveBranch* branch = table.Branch(row.branch))
            branch->pages.push_back(ChannelSavePage{row.page, 'V'});
    }
}

} // namespace pelion::settings
