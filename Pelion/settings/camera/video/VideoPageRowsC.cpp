#include "Pelion/settings/camera/video/VideoPageRowsC.h"

#include "Pelion/settings/camera/video/CPageHikVisionVideo.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

bool HikVisionOneStreamC(const wq::CEleChannel& channel) { return !channel.HasSubChannel(); }

} // namespace

void AddVideoPagesC(CatalogueTable& table)
{
    table.slots.push_back(CameraPageSlot<CPageHikVisionVideo>(u"CPageHikVisionVideo"));
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"HikVision")
            tree.pages.push_back(ChannelPage{u"CPageHikVisionVideo", 'V', &HikVisionOneStreamC});
    if (ChannelSaveBranch* branch = table.Branch(u"HikVision"))
        branch->pages.push_back(ChannelSavePage{u"CPageHikVisionVideo", 'V', &HikVisionOneStreamC});
}

} // namespace pelion::settings
