// The Halden, second-generation Halden, Sanyo and DynaColor motion pages' rows of the program's
// catalogue: their slots, their motion tabs in the camera trees and their places in the vendors'
// saves. Both Halden generations save through the vendor's one branch; each writes only a camera
// of its own class.

#include "Pelion/settings/catalog/CatalogueTable.h"
#include "Pelion/settings/camera/CPageHalden2Motion.h"
#include "Pelion/settings/camera/CPageSanyoMotion.h"
#include "Pelion/settings/camera/CPageSlotMotion.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"

#include <string_view>

namespace pelion::settings {

namespace {

struct MotionPageRowC {
    const char16_t* tree;   //< the camera tree's builder
    const char16_t* branch; //< the save branch
    const char16_t* page;
    bool (*writes)(const wq::CEleChannel&) = nullptr;
};

bool IsFirstGenerationHalden(const wq::CEleChannel& channel)
{
    return dynamic_cast<const wq::CEleChannelHalden*>(&channel) != nullptr;
}

bool IsSecondGenerationHalden(const wq::CEleChannel& channel)
{
    return dynamic_cast<const wq::CEleChannelHalden2*>(&channel) != nullptr;
}

} // namespace

void AddMotionPageRowsC(CatalogueTable& table)
{
    table.slots.push_back(CameraPageSlot<CPageHaldenMotion>(u"CPageHaldenMotion", true));
    table.slots.push_back(CameraPageSlot<CPageHalden2Motion>(u"CPageHalden2Motion", true));
    // No preview call for Sanyo: the page hands the preview its mode's overlay itself.
    table.slots.push_back(CameraPageSlot<CPageSanyoMotion>(u"CPageSanyoMotion"));
    table.slots.push_back(CameraPageSlot<CPageDynaColorMotion>(u"CPageDynaColorMotion", true));

    const MotionPageRowC rows[] = {
        {u"Halden", u"Halden", u"CPageHaldenMotion", &IsFirstGenerationHalden},
        {u"Halden2", u"Halden", u"CPageHalden2Motion", &IsSecondGenerationHalden},
        {u"Sanyo", u"Sanyo", u"CPageSanyoMotion"},
        {u"DynaColor", u"DynaColor", u"CPageDynaColorMotion"},
    };
    for (const MotionPageRowC& row : rows) {
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == row.tree)
                tree.pages.push_back(ChannelPage{row.page, 'M'});
        if (ChannelSaveBranch* branch = table.Branch(row.branch))
            branch->pages.push_back(ChannelSavePage{row.page, 'M', row.writes});
    }
}

} // namespace pelion::settings
