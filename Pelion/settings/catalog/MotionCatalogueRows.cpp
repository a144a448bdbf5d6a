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

template <class Page>
PageSlot MotionPageSlot(const char16_t* name)
{
    PageSlot slot;
    slot.name = name;
    slot.make = [](wq::TarselBackground* controller) { return std::make_unique<Page>(controller); };
    slot.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CCameraPage&>(page).LoadFromChannel(dynamic_cast<wq::CEleChannel*>(load.element));
    };
    slot.store = [](CWnd& page, const PageStore& store) {
        static_cast<CCameraPage&>(page).SaveToChannel(dynamic_cast<wq::CEleChannel*>(store.element));
    };
    slot.preview = [](CWnd& page) { static_cast<CCameraPage&>(page).UpdatePreviewOverlay(); };
    return slot;
}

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
    table.slots.push_back(MotionPageSlot<CPageAxisMotion>(u"CPageAxisMotion"));
    table.slots.push_back(MotionPageSlot<CPageSonyMotion>(u"CPageSonyMotion"));
    table.slots.push_back(MotionPageSlot<CPageArecontMotion>(u"CPageArecontMotion"));
    table.slots.push_back(MotionPageSlot<CPageQuironMotion>(u"CPageQuironMotion"));
    table.slots.push_back(MotionPageSlot<CPageQuiron2Motion>(u"CPageQuiron2Motion"));
    table.slots.push_back(MotionPageSlot<CPageZavioMotion>(u"CPageZavioMotion"));
    table.slots.push_back(MotionPageSlot<CPageActiVSMotion>(u"CPageActiVSMotion"));
    table.slots.push_back(MotionPageSlot<CPageVivotekMotion>(u"CPageVivotekMotion"));
    table.slots.push_back(MotionPageSlot<CPageIQEyeMotion>(u"CPageIQEyeMotion"));
    table.slots.push_back(MotionPageSlot<CPageIQEyeMotionV2>(u"CPageIQEyeMotionV2"));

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
