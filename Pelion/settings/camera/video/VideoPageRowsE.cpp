#include "Pelion/settings/camera/video/VideoPageRowsE.h"

#include "Pelion/settings/camera/video/CPageHaldenVideo.h"
#include "Pelion/settings/camera/video/CPagePanasonicVideo.h"
#include "Pelion/settings/camera/video/CPagePelcoVideo.h"
#include "Pelion/settings/camera/video/CPageSamsungVideo.h"
#include "Pelion/settings/camera/video/CPageTessarVideo.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelHalden.h"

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
    {u"Tessar", u"Tessar", u"CPageTessarVideo", &VideoSlotE<CPageTessarVideo>, nullptr},
};

/** The Halden page takes the channel with its two sub-channels. */
PageSlot HaldenVideoSlotE()
{
    PageSlot slot;
    slot.name = u"CPageHaldenVideo";
    slot.make = [](wq::TarselBackground* controller) { return std::make_unique<CPageHaldenVideo>(controller); };
    slot.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageHaldenVideo&>(page).LoadChannels(dynamic_cast<wq::CEleChannel*>(load.element), load.sub0,
                                                          load.sub1);
    };
    slot.store = [](CWnd& page, const PageStore& store) {
        static_cast<CPageHaldenVideo&>(page).SaveChannels(dynamic_cast<wq::CEleChannel*>(store.element), store.sub0,
                                                          store.sub1);
    };
    return slot;
}

/** The save branch serves both Halden generations; this page writes the first one's channels. */
bool IsHaldenFirstGenerationE(const wq::CEleChannel& channel)
{
    return dynamic_cast<const wq::CEleChannelHalden*>(&channel) != nullptr;
}

} // namespace

void AddVideoPagesE(CatalogueTable& table)
{
    table.slots.push_back(HaldenVideoSlotE());
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"Halden")
            tree.pages.push_back(ChannelPage{u"CPageHaldenVideo", 'V', nullptr, true});
    if (ChannelSaveBranch* branch = table.Branch(u"Halden"))
        branch->pages.push_back(ChannelSavePage{u"CPageHaldenVideo", 'V', &IsHaldenFirstGenerationE, true});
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
