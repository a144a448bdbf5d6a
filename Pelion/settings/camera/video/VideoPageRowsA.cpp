#include "Pelion/settings/camera/video/VideoPageRowsA.h"

#include "Pelion/settings/camera/video/CPageAxisVideoV2.h"
#include "Pelion/settings/camera/video/CPageQuironVideoV2.h"
#include "Pelion/settings/camera/video/CPageSonyVideoV2.h"
#include "Pelion/settings/camera/video/CPageZavioVideo.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

template <class Page>
PageSlot VideoSlotA(const char16_t* name)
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
    return slot;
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

} // namespace

void AddVideoPagesA(CatalogueTable& table)
{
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
