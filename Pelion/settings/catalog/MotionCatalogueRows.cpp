// The motion pages' rows of the program's catalogue: their slots, their places in the camera trees
// (the motion tab, and Axis's event tab) and in the vendors' saves.

#include "Pelion/settings/catalog/CatalogueTable.h"
#include "Pelion/settings/camera/CPageAxisMotion.h"
#include "Pelion/settings/camera/CPageGridMotion.h"
#include "Pelion/settings/camera/CPageIQEyeMotion.h"
#include "Pelion/settings/camera/CPageRegionMotion.h"
#include "Pelion/settings/camera/CPageSonyMotion.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

/** A motion page's tab in a tree and its place in the vendor's save. */
struct MotionPageRow {
    const char16_t* tree;   //< the camera tree's builder
    const char16_t* branch; //< the save branch
    const char16_t* page;
    char tab;
    bool (*shows)(const wq::CEleChannel&) = nullptr;
};

/** The 241Q video server has no motion windows of its own. */
bool IsAxisCamera(const wq::CEleChannel& channel) { return !wq::CCameraUtility::IsAxis241Q(channel.vmodel.GetString()); }

/** An IQEye camera with sub-channels and a single motion setting switches motion on and off only. */
bool HasIQEyeSwitchOnly(const wq::CEleChannel& channel)
{
    const auto* iqeye = dynamic_cast<const wq::CEleChannelIQEye*>(&channel);
    return iqeye != nullptr && channel.HasSubChannel() && iqeye->IsNAMotion();
}
bool HasIQEyeWindows(const wq::CEleChannel& channel) { return !HasIQEyeSwitchOnly(channel); }

} // namespace

void AddMotionPageRows(CatalogueTable& table)
{
    table.slots.push_back(CameraPageSlot<CPageAxisMotion>(u"CPageAxisMotion", true));
    table.slots.push_back(CameraPageSlot<CPageSonyMotion>(u"CPageSonyMotion", true));
    table.slots.push_back(CameraPageSlot<CPageArecontMotion>(u"CPageArecontMotion", true));
    table.slots.push_back(CameraPageSlot<CPageQuironMotion>(u"CPageQuironMotion", true));
    table.slots.push_back(CameraPageSlot<CPageQuiron2Motion>(u"CPageQuiron2Motion", true));
    table.slots.push_back(CameraPageSlot<CPageZavioMotion>(u"CPageZavioMotion", true));
    table.slots.push_back(CameraPageSlot<CPageActiVSMotion>(u"CPageActiVSMotion", true));
    table.slots.push_back(CameraPageSlot<CPageVivotekMotion>(u"CPageVivotekMotion", true));
    table.slots.push_back(CameraPageSlot<CPageIQEyeMotion>(u"CPageIQEyeMotion", true));
    // The switch-only page draws nothing over the preview: no preview call.
    table.slots.push_back(CameraPageSlot<CPageIQEyeMotionV2>(u"CPageIQEyeMotionV2"));

    const MotionPageRow rows[] = {
        {u"Axis", u"Axis", u"CPageAxisMotion", 'E', &IsAxisCamera},
        {u"Sony", u"Sony", u"CPageSonyMotion", 'M'},
        {u"Arecont", u"Arecont", u"CPageArecontMotion", 'M'},
        {u"Quiron", u"Quiron", u"CPageQuironMotion", 'M'},
        {u"Quiron2", u"Quiron", u"CPageQuiron2Motion", 'M'},
        {u"Zavio", u"Zavio", u"CPageZavioMotion", 'M'},
        {u"Acti", u"Acti", u"CPageActiVSMotion", 'M'},
        {u"Vivotek", u"Vivotek", u"CPageVivotekMotion", 'M'},
        {u"IQEye", u"IQEye", u"CPageIQEyeMotion", 'M', &HasIQEyeWindows},
        {u"IQEye", u"IQEye", u"CPageIQEyeMotionV2", 'M', &HasIQEyeSwitchOnly},
    };
    for (const MotionPageRow& row : rows) {
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == row.tree)
                tree.pages.push_back(ChannelPage{row.page, row.tab, row.shows});
        if (ChannelSaveBranch* branch = table.Branch(row.branch))
            branch->pages.push_back(ChannelSavePage{row.page, 'M'});
    }
}

} // namespace pelion::settings
