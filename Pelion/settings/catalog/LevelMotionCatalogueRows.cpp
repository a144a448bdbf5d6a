// The level motion pages' rows of the program's catalogue. The Panasonic page is the motion tab of
// the vendor's tree and is written in its save; the Toshiba, iCanTek and second-generation Samsung
// pages are made with the catalogue, but no tree shows them (the iCanTek save asks for its page,
// which is never shown and so never has anything to write).

#include "Pelion/settings/camera/CPageLevelMotion.h"
#include "Pelion/settings/catalog/CatalogueTable.h"

#include <string_view>

namespace pelion::settings {

void AddLevelMotionPageRows(CatalogueTable& table)
{
    table.slots.push_back(CameraPageSlot<CPageToshibaMotion>(u"CPageToshibaMotion"));
    table.slots.push_back(CameraPageSlot<CPagePanasonicMotion>(u"CPagePanasonicMotion", true));
    table.slots.push_back(CameraPageSlot<CPageiCanTekMotion>(u"CPageiCanTekMotion"));
    table.slots.push_back(CameraPageSlot<CPageSamsung2Motion>(u"CPageSamsung2Motion"));
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"Panasonic")
            tree.pages.push_back(ChannelPage{u"CPagePanasonicMotion", 'M'});
    if (ChannelSaveBranch* branch = table.Branch(u"Panasonic"))
        branch->pages.push_back(ChannelSavePage{u"CPagePanasonicMotion", 'M'});
    if (ChannelSaveBranch* branch = table.Branch(u"iCanTek"))
        branch->pages.push_back(ChannelSavePage{u"CPageiCanTekMotion", 'M'});
}

} // namespace pelion::settings
