// The panoramic cameras' rows of the program's catalogue: their image, motion and video pages in
// the Arecont tree and save branch, for the panoramic models only; the single-sensor Arecont image and
// motion pages stand for the other models only.

#include "Pelion/settings/camera/panoramic/CPageArecont360Image.h"
#include "Pelion/settings/camera/panoramic/CPageArecont360Motion.h"
#include "Pelion/settings/camera/panoramic/CPageArecont360Video.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"

#include <string_view>

namespace pelion::settings {

namespace {

bool IsPanoramicCamera(const wq::CEleChannel& channel)
{
    return wq::CCameraUtility::IsArecont8XSeries(channel.vmodel.GetString());
}

bool IsSingleSensorCamera(const wq::CEleChannel& channel) { return !IsPanoramicCamera(channel); }

/** The single-sensor pages whose maps a panoramic channel does not send (it sends its lens
 *  records): they would edit what never reaches the camera. */
bool IsReplacedByPanoramic(std::u16string_view page)
{
    return page == u"CPageArecontImage" || page == u"CPageArecontMotion";
}

} // namespace

void AddPanoramicPageRows(CatalogueTable& table)
{
    table.slots.push_back(CameraPageSlot<CPageArecont360Image>(u"CPageArecont360Image"));
    table.slots.push_back(CameraPageSlot<CPageArecont360Motion>(u"CPageArecont360Motion", true));
    table.slots.push_back(CameraPageSlot<CPageArecont360Video>(u"CPageArecont360Video"));
    for (ChannelTree& tree : table.channels) {
        if (std::u16string_view(tree.builder) != u"Arecont")
            continue;
        for (ChannelPage& page : tree.pages)
            if (IsReplacedByPanoramic(page.page) && page.shows == nullptr)
                page.shows = &IsSingleSensorCamera;
        tree.pages.push_back(ChannelPage{u"CPageArecont360Image", 'I', &IsPanoramicCamera});
        tree.pages.push_back(ChannelPage{u"CPageArecont360Motion", 'M', &IsPanoramicCamera});
        tree.pages.push_back(ChannelPage{u"CPageArecont360Video", 'V', &IsPanoramicCamera});
    }
    if (ChannelSaveBranch* branch = table.Branch(u"Arecont")) {
        for (ChannelSavePage& page : branch->pages)
            if (IsReplacedByPanoramic(page.page) && page.writes == nullptr)
                page.writes = &IsSingleSensorCamera;
        branch->pages.push_back(ChannelSavePage{u"CPageArecont360Image", 'I', &IsPanoramicCamera});
        branch->pages.push_back(ChannelSavePage{u"CPageArecont360Motion", 'M', &IsPanoramicCamera});
        branch->pages.push_back(ChannelSavePage{u"CPageArecont360Video", 'V', &IsPanoramicCamera});
    }
}

} // namespace pelion::settings
