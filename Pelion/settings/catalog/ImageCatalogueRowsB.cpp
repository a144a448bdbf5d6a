// The pages of the second group of vendors that are pages of their own (not rows of the image
// policy table): the Mobotix image page and the second-generation Halden PTZ page; their slots,
// their tabs in the camera trees and their places in the saves.

#include "Pelion/settings/camera/CPageHalden2Ptz.h"
#include "Pelion/settings/camera/CPageMobotixImage.h"
#include "Pelion/settings/catalog/CatalogueTable.h"

namespace pelion::settings {

void AddImagePageRowsB(CatalogueTable& table)
{
    table.slots.push_back(CameraPageSlot<CPageMobotixImage>(u"CPageMobotixImage"));
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"Mobotix")
            tree.pages.push_back(ChannelPage{u"CPageMobotixImage", 'I'});
    if (ChannelSaveBranch* branch = table.Branch(u"Mobotix"))
        branch->pages.push_back(ChannelSavePage{u"CPageMobotixImage", 'I'});

    table.slots.push_back(CameraPageSlot<CPageHalden2Ptz>(u"CPageHalden2Ptz"));
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"Halden2")
            tree.pages.push_back(ChannelPage{u"CPageHalden2Ptz", 'P'});
    // Saved with the first generation's pages, after the video page.
    if (ChannelSaveBranch* branch = table.Branch(u"Halden"))
        branch->pages.push_back(ChannelSavePage{u"CPageHalden2Ptz", 'P'});
}

} // namespace pelion::settings
