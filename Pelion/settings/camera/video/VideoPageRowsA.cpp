#include "Pelion/settings/camera/video/VideoPageRowsA.h"

#include "Pelion/settings/camera/video/CPageArecontVideoV2.h"
#include "Pelion/settings/camera/video/CPageAxisVideoV2.h"
#include "Pelion/settings/camera/video/CPageQuironVideoV2.h"
#include "Pelion/settings/camera/video/CPageSonyVideoV2.h"
#include "Pelion/settings/camera/video/CPageZavioVideo.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

template <class Page>
PageSlot VideoSlotA(const char16_t* name)
{
    return CameraPageSlot<Page>(name);
}

struct VideoRowA {
    const char16_t* builder; //< the camera tree and the save branch
    const char16_t* page;
    PageSlot (*slot)(const char16_t*);
};

constexpr VideoRowA kVideoRowsA[] = {
    {u"Axis", u"CPageAxisVideoV2", &VideoSlotA<CPageAxisVideoV2>},
    {u"Quiron", u"CPageQuironVideoV2", &VideoSlotA<CPageQuironVideoV2>},
    {u"Sony", u"CPageSonyVideoV2", &VideoSlotA<CPageSonyVideoV2>},
    {u"Zavio", u"CPageZavioVideo", &VideoSlotA<CPageZavioVideo>},
};

/** The Arecont page takes the channel with its two sub-channels. */
PageSlot ArecontVideoSlotA()
{
    PageSlot slot;
    slot.name = u"CPageArecontVideoV2";
    slot.make = [](wq::TarselBackground* controller) { return std::make_unique<CPageArecontVideoV2>(controller); };
    slot.load = [](CWnd& page, const PageLoad& load) {
        static_cast<CPageArecontVideoV2&>(page).LoadChannels(dynamic_cast<wq::CEleChannel*>(load.element), load.sub0,
                                                              load.sub1);
    };
    slot.store = [](CWnd& page, const PageStore& store) {
        static_cast<CPageArecontVideoV2&>(page).SaveChannels(dynamic_cast<wq::CEleChannel*>(store.element), store.sub0,
                                                              store.sub1);
    };
    return slot;
}

/** The panoramic models have pages of their own. */
bool IsArecontSingleSensorA(const wq::CEleChannel& channel)
{
    return !wq::CCameraUtility::IsArecont8XSeries(channel.vmodel.GetString());
}

} // namespace

void AddVideoPagesA(CatalogueTable& table)
{
    table.slots.push_back(ArecontVideoSlotA());
    for (ChannelTree& tree : table.channels)
        if (std::u16string_view(tree.builder) == u"Arecont")
            tree.pages.push_back(ChannelPage{u"CPageArecontVideoV2", 'V', &IsArecontSingleSensorA, true});
    if (ChannelSaveBranch* branch = table.Branch(u"Arecont"))
        branch->pages.push_back(ChannelSavePage{u"CPageArecontVideoV2", 'V', &IsArecontSingleSensorA, true});
    for (const VideoRowA& row : kVideoRowsA) {
        table.slots.push_back(row.slot(row.page));
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == row.builder)
                tree.pages.push_back(ChannelPage{row.page, 'V'});
        if (ChannelSaveBranch* branch = table.Branch(row.builder))
            branch->pages.push_back(ChannelSavePage{row.page, 'V'});
    }
}

} // namespace pelion::settings
