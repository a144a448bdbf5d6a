#include "Pelion/settings/camera/video/VideoPageRowsE.h"

#include "Pelion/settings/camera/video/CPagePanasonicVideo.h"
#include "Pelion/settings/camera/video/CPagePelcoVideo.h"
#include "Pelion/settings/camera/video/CPageSamsungVideo.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

template <class Page>
PageSlot VideoSlotE(const char16_t* name)
{
    return CameraPageSlot<Page>(name);
}

/** The IP110 has a tree of its own; its video page is another. */
bool IsPelcoWithVideoPageE(const wq::CEleChannel& channel)
{
    return !wq::CCameraUtility::IsPelcoIP110(channel.vmodel.GetString());
}

/** Second-generation Samsung cameras have video pages of their own. */
bool IsSamsungFirstGenerationE(const wq::CEleChannel& channel)
{
    return channel.GetControlType().CompareNoCase(u"Samsung2") != 0;
}

struct VideoRowE {
    const char16_t* builder; //< the camera tree
    const char16_t* branch;  //< the save branch
    const char16_t* page;
    PageSlot (*slot)(const char16_t*);
    bool (*serves)(const wq::CEleChannel&); //< the variant the page is for (null: every one)
};

constexpr VideoRowE kVideoRowsE[] = {
    {u"Panasonic", u"Panasonic", u"CPagePanasonicVideo", &VideoSlotE<CPagePanasonicVideo>, nullptr},
    {u"Pelco", u"Pelco", u"CPagePelcoVideo", &VideoSlotE<CPagePelcoVideo>, &IsPelcoWithVideoPageE},
    {u"Samsung", u"Samsung", u"CPageSamsungVideo", &VideoSlotE<CPageSamsungVideo>, &IsSamsungFirstGenerationE},
};

} // namespace

void AddVideoPagesE(CatalogueTable& table)
{
    for (const VideoRowE& row : kVideoRowsE) {
        table.slots.push_back(row.slot(row.page));
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == row.builder)
                tree.pages.push_back(ChannelPage{row.page, 'V', row.serves});
        if (ChannelSaveBranch* branch = table.Branch(row.branch))
            branch->pages.push_back(ChannelSavePage{row.page, 'V', row.serves});
    }
}

} // namespace pelion::settings
