// The second group of motion pages' rows of the program's catalogue: their slots, their motion tabs
// in the camera trees and their places in the vendors' saves.

#include "Pelion/settings/catalog/CatalogueTable.h"
#include "Pelion/settings/camera/CPageFlexWATCHMotion.h"
#include "Pelion/settings/camera/CPageHikVisionMotion.h"
#include "Pelion/settings/camera/CPageLilinMotion.h"
#include "Pelion/settings/camera/CPagePelco2Motion.h"
#include "Pelion/settings/camera/CPageSamsungMotion.h"
#include "Pelion/settings/camera/CPageTessarMotion.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

struct MotionPageRowB {
    const char16_t* tree;   //< the camera tree's builder
    const char16_t* branch; //< the save branch
    const char16_t* page;
    char tab;
    bool (*shows)(const wq::CEleChannel&) = nullptr;
};

/** A camera whose motion detection the client can configure. */
bool HasConfigurableMotion(const wq::CEleChannel& channel)
{
    return wq::CCameraUtility::IsSuppportedMotionCameras(&channel, channel.GetOEM());
}

} // namespace

void AddMotionPageRowsB(CatalogueTable& table)
{
    table.slots.push_back(CameraPageSlot<CPageSamsungMotion>(u"CPageSamsungMotion", true));
    table.slots.push_back(CameraPageSlot<CPageTessarMotion>(u"CPageTessarMotion", true));
    table.slots.push_back(CameraPageSlot<CPageLilinMotion>(u"CPageLilinMotion", true));
    table.slots.push_back(CameraPageSlot<CPagePelco2Motion>(u"CPagePelco2Motion", true));
    // No preview call for FlexWATCH: its cells reach the preview when its page is shown.
    table.slots.push_back(CameraPageSlot<CPageFlexWATCHMotion>(u"CPageFlexWATCHMotion"));
    table.slots.push_back(CameraPageSlot<CPageHikVisionMotion>(u"CPageHikVisionMotion", true));

    const MotionPageRowB rows[] = {
        {u"Samsung", u"Samsung", u"CPageSamsungMotion", 'M', &HasConfigurableMotion},
        {u"Tessar", u"Tessar", u"CPageTessarMotion", 'M'},
        {u"Lilin", u"Lilin", u"CPageLilinMotion", 'M'},
        {u"Pelco2", u"Pelco", u"CPagePelco2Motion", 'M'},
        {u"FlexWATCH", u"FlexWATCH", u"CPageFlexWATCHMotion", 'M'},
        {u"HikVision", u"HikVision", u"CPageHikVisionMotion", 'M'},
    };
    for (const MotionPageRowB& row : rows) {
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == row.tree)
                tree.pages.push_back(ChannelPage{row.page, row.tab, row.shows});
        if (ChannelSaveBranch* branch = table.Branch(row.branch))
            branch->pages.push_back(ChannelSavePage{row.page, 'M'});
    }
}

} // namespace pelion::settings
