// The panoramic cameras' rows of the program's catalogue: their image, motion and video pages in
// the Arecont tree and save branch, for the panoramic models only, and their connection page (a row
// of the connection table, in the tree already) likewise; the single-sensor Arecont connection,
// image and motion pages stand for the other models only.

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
    return page == u"CPageArecontNetwork" || page == u"CPageArecontImage" || page == u"CPageArecontMotion";
}

constexpr std::u16string_view kPanoramicConnection = u"CPageArecont360Network";

} // namespace

void AddPanoramicPageRows(CatalogueTable& table)
{
    table.slots.push_back(CameraPageSlot<CPageArecont360Image>(u"CPageArecont360Image"));
    table.slots.push_back(CameraPageSlot<CPageArecont360Motion>(u"CPageArecont360Motion", true));
    table.slots.push_back(CameraPageSlot<CPageArecont360Video>(u"CPageArecont360Video"));
    for (ChannelTree& tree : table.channels) {
        if (std::u16string_view(tree.builder) != u"Arecont")
            continue;
        for (ChannelPage& page : tree.pages) {
            if (IsReplacedByPanoramic(page.page) && page.shows == nullptr)
                page.shows = &IsSingleSensorCamera;
            if (page.page == kPanoramicConnection)
                page.shows = &IsPanoramicCamera;
        }
        tree.pages.push_back(ChannelPage{u"CPageArecont360Image", 'I', &IsPanoramicCamera});
        tree.pages.push_back(ChannelPage{u"CPageArecont360Motion", 'M', &IsPanoramicCamera});
        tree.pages.push_back(ChannelPage{u"CPageArecont360Video", 'V', &IsPanoramicCamera});
    }
    if (ChannelSaveBranch* branch = table.Branch(u"Arecont")) {
        for (ChannelSavePage& page : branch->pages) {
            if (IsReplacedByPanoramic(page.page) && page.writes == nullptr)
                page.writes = &IsSingleSensorCamera;
            if (page.page == kPanoramicConnection)
                page.writes = &IsPanoramicCamera;
        }
        branch->pages.push_back(ChannelSavePage{u"CPageArecont360Image", 'I', &IsPanoramicCamera});
        branch->pages.push_back(ChannelSavePage{u"CPageArecont360Motion", 'M', &IsPanoramicCamera});
        branch->pages.push_back(ChannelSavePage{u"CPageArecont360Video", 'V', &IsPanoramicCamera});
    }
}

} // namespace pelion::settings
