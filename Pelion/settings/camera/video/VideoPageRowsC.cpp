#include "Pelion/settings/camera/video/VideoPageRowsC.h"

#include "Pelion/settings/camera/video/CPageHikVisionVideo.h"
#include "Pelion/settings/camera/video/CPageHikVisionVideoV2.h"
#include "Pelion/settings/camera/video/CPageHalden2Video.h"
#include "Pelion/settings/camera/video/CPagePelco2Video.h"
#include "Pelion/settings/camera/video/CPageSamsung2Video.h"
#include "Pelion/settings/camera/video/CPageSamsung2Video33.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

bool HikVisionOneStreamC(const wq::CEleChannel& channel) { return !channel.HasSubChannel(); }
bool HikVisionSubStreamC(const wq::CEleChannel& channel) { return channel.HasSubChannel(); }
bool Halden2VideoC(const wq::CEleChannel& channel) { return dynamic_cast<const wq::CEleChannelHalden2*>(&channel) != nullptr; }
/** Second-generation Samsung cameras whose firmware the profile names "ipolis33". */
bool Samsung33VideoC(const wq::CEleChannel& channel)
{
    return channel.GetControlType().CompareNoCase(u"Samsung2") == 0 &&
           channel.GetOtherParameter(u"gui_mode").CompareNoCase(u"ipolis33") == 0;
}
/** The other second-generation Samsung cameras. */
bool Samsung2VideoC(const wq::CEleChannel& channel)
{
    return channel.GetControlType().CompareNoCase(u"Samsung2") == 0 &&
           channel.GetOtherParameter(u"gui_mode").CompareNoCase(u"ipolis33") != 0;
}
bool Pelco2VideoC(const wq::CEleChannel& channel) { return wq::CCameraUtility::IsPelcoIP110(channel.vmodel.GetString()); }

/** The page with a sub-stream takes the channel with its sub-channels. */
PageSlot HikVisionSubVideoSlotC()
{
    PageSlot slot;
    slot.name = u"CPageHikVisionVideoV2";
    slot.make = [](wq::TarselBackground* controller) { return std::make_unique<CPageHikVisionVideoV2>(controller); };
    slot.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageHikVisionVideoV2&>(page).LoadChannels(dynamic_cast<wq::CEleChannel*>(load.element), load.sub0,
                                                                load.sub1);
    };
    slot.store = [](CWnd& page, const PageStore& store) {
        static_cast<CPageHikVisionVideoV2&>(page).SaveChannels(dynamic_cast<wq::CEleChannel*>(store.element),
                                                                store.sub0, store.sub1);
    };
    return slot;
}

} // namespace

void AddVideoPagesC(CatalogueTable& table)
{
    table.slots.push_back(CameraPageSlot<CPageHikVisionVideo>(u"CPageHikVisionVideo"));
    table.slots.push_back(HikVisionSubVideoSlotC());
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"HikVision") {
            tree.pages.push_back(ChannelPage{u"CPageHikVisionVideo", 'V', &HikVisionOneStreamC});
            tree.pages.push_back(ChannelPage{u"CPageHikVisionVideoV2", 'V', &HikVisionSubStreamC, true});
        }
    if (ChannelSaveBranch* branch = table.Branch(u"HikVision")) {
        branch->pages.push_back(ChannelSavePage{u"CPageHikVisionVideo", 'V', &HikVisionOneStreamC});
        branch->pages.push_back(ChannelSavePage{u"CPageHikVisionVideoV2", 'V', &HikVisionSubStreamC, true});
    }
    // The second-generation Pelco cameras have a camera tree of their own; their save branch is
    // the vendor's.
    table.slots.push_back(CameraPageSlot<CPagePelco2Video>(u"CPagePelco2Video"));
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"Pelco2")
            tree.pages.push_back(ChannelPage{u"CPagePelco2Video", 'V'});
    if (ChannelSaveBranch* branch = table.Branch(u"Pelco"))
        branch->pages.push_back(ChannelSavePage{u"CPagePelco2Video", 'V', &Pelco2VideoC});
    // Likewise the second-generation Halden cameras (a class of their own).
    table.slots.push_back(CameraPageSlot<CPageHalden2Video>(u"CPageHalden2Video"));
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"Halden2")
            tree.pages.push_back(ChannelPage{u"CPageHalden2Video", 'V'});
    if (ChannelSaveBranch* branch = table.Branch(u"Halden"))
        branch->pages.push_back(ChannelSavePage{u"CPageHalden2Video", 'V', &Halden2VideoC});
    // The Samsung cameras of the newer firmware share the vendor's tree and save.
    table.slots.push_back(CameraPageSlot<CPageSamsung2Video>(u"CPageSamsung2Video"));
    table.slots.push_back(CameraPageSlot<CPageSamsung2Video33>(u"CPageSamsung2Video33"));
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"Samsung") {
            tree.pages.push_back(ChannelPage{u"CPageSamsung2Video", 'V', &Samsung2VideoC});
            tree.pages.push_back(ChannelPage{u"CPageSamsung2Video33", 'V', &Samsung33VideoC});
        }
    if (ChannelSaveBranch* branch = table.Branch(u"Samsung")) {
        branch->pages.push_back(ChannelSavePage{u"CPageSamsung2Video", 'V', &Samsung2VideoC});
        branch->pages.push_back(ChannelSavePage{u"CPageSamsung2Video33", 'V', &Samsung33VideoC});
    }
}

} // namespace pelion::settings
