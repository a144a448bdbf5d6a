#include "Pelion/settings/camera/video/VideoPageRowsQ.h"

#include "Pelion/settings/camera/CPageIQEyeMotion.h"
#include "Pelion/settings/camera/video/CPageIQEyeVideoV2.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

/** IQEye cameras with sub-channels: three streams on one page. */
bool IQEyeWithSubChannelsQ(const wq::CEleChannel& channel) { return channel.HasSubChannel(); }

PageSlot IQEyeVideoSlotQ()
{
    PageSlot slot;
    slot.name = u"CPageIQEyeVideoV2";
    slot.make = [](wq::TarselBackground* controller) { return std::make_unique<CPageIQEyeVideoV2>(controller); };
    slot.load = [](CWnd& page, const PageLoad& load) {
        auto& video = static_cast<CPageIQEyeVideoV2&>(page);
        // A new sensor window resets the motion windows the motion page shows.
        video.SetMotionPage(dynamic_cast<CPageIQEyeMotion*>(load.catalogue.Page(u"CPageIQEyeMotion")));
        video.LoadChannels(dynamic_cast<wq::CEleChannel*>(load.element), load.sub0, load.sub1);
    };
    slot.store = [](CWnd& page, const PageStore& store) {
        static_cast<CPageIQEyeVideoV2&>(page).SaveChannels(dynamic_cast<wq::CEleChannel*>(store.element), store.sub0,
                                                           store.sub1);
    };
    return slot;
}

} // namespace

void AddVideoPagesQ(CatalogueTable& table)
{
    table.slots.push_back(IQEyeVideoSlotQ());
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"IQEye")
            tree.pages.push_back(ChannelPage{u"CPageIQEyeVideoV2", 'V', &IQEyeWithSubChannelsQ, true});
    if (ChannelSaveBranch* branch = table.Branch(u"IQEye"))
        branch->pages.push_back(ChannelSavePage{u"CPageIQEyeVideoV2", 'V', &IQEyeWithSubChannelsQ, true});
}

} // namespace pelion::settings
