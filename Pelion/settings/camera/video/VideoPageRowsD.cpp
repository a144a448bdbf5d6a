#include "Pelion/settings/camera/video/VideoPageRowsD.h"

#include "Pelion/settings/camera/video/CPageIQEyeVideo.h"
#include "Pelion/settings/camera/video/CPageWQDVideo.h"
#include "Pelion/settings/camera/video/CPageWqFakeAdvance.h"
#include "Pelion/settings/camera/video/CPageWqFakeBasic.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

template <class Page>
PageSlot VideoSlotD(const char16_t* name)
{
    return CameraPageSlot<Page>(name);
}

/** IQEye cameras with sub-channels have a video page of their own generation. */
bool IQEyeWithoutSubChannels(const wq::CEleChannel& channel) { return !channel.HasSubChannel(); }

struct VideoRowD {
    const char16_t* builder; //< the device tree and its save branch
    const char16_t* page;
    PageSlot (*slot)(const char16_t*);
    char tab;
    bool (*shows)(const wq::CEleChannel&) = nullptr;
};

constexpr VideoRowD kVideoRowsD[] = {
    {u"IQEye", u"CPageIQEyeVideo", &VideoSlotD<CPageIQEyeVideo>, 'V', &IQEyeWithoutSubChannels},
    {u"WqFake", u"CPageWqFakeBasic", &VideoSlotD<CPageWqFakeBasic>, 'C'},     //< "Basic Setting"
    {u"WqFake", u"CPageWqFakeAdvance", &VideoSlotD<CPageWqFakeAdvance>, 'V'}, //< "Advanced Setting"
    {u"WqGeneric", u"CPageWQDGVideo", &VideoSlotD<CPageWQDGVideo>, 'V'},
    {u"WqVirtual", u"CPageWQDVVideo", &VideoSlotD<CPageWQDVVideo>, 'V'},
};

} // namespace

void AddVideoPagesD(CatalogueTable& table)
{
    for (const VideoRowD& row : kVideoRowsD) {
        table.slots.push_back(row.slot(row.page));
        for (ChannelTree& tree : table.channels)
            if (std::u16string_view(tree.builder) == row.builder)
                tree.pages.push_back(ChannelPage{row.page, row.tab, row.shows});
        if (ChannelSaveBranch* branch = table.Branch(row.builder))
            branch->pages.push_back(ChannelSavePage{row.page, row.tab});
    }
}

} // namespace pelion::settings
