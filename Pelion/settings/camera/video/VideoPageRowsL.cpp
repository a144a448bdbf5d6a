#include "Pelion/settings/camera/video/VideoPageRowsL.h"

#include "Pelion/settings/camera/video/CPageDynaColorVideo.h"
#include "Pelion/settings/camera/video/CPageFlexWATCHVideo.h"
#include "Pelion/settings/camera/video/CPageLilinVideo.h"
#include "Pelion/settings/camera/video/CPageMobotixVideo.h"
#include "Pelion/settings/camera/video/CPageSanyoVideo.h"
#include "Pelion/settings/camera/video/CPageToshibaVideo.h"
#include "Pelion/settings/camera/video/CPageiCanTekVideo.h"
#include "Pelion/settings/catalog/CatalogueTable.h"

namespace pelion::settings {

namespace {

template <class Page>
PageSlot VideoSlotL(const char16_t* name)
{
    return CameraPageSlot<Page>(name);
}

constexpr VendorPageRow kVideoRowsL[] = {
    {u"Lilin", u"Lilin", u"CPageLilinVideo", &VideoSlotL<CPageLilinVideo>},
    {u"FlexWATCH", u"FlexWATCH", u"CPageFlexWATCHVideo", &VideoSlotL<CPageFlexWATCHVideo>},
    {u"Mobotix", u"Mobotix", u"CPageMobotixVideo", &VideoSlotL<CPageMobotixVideo>},
    {u"iCanTek", u"iCanTek", u"CPageiCanTekVideo", &VideoSlotL<CPageiCanTekVideo>},
    {u"DynaColor", u"DynaColor", u"CPageDynaColorVideo", &VideoSlotL<CPageDynaColorVideo>},
    {u"Sanyo", u"Sanyo", u"CPageSanyoVideo", &VideoSlotL<CPageSanyoVideo>},
    {u"Toshiba", u"Toshiba", u"CPageToshibaVideo", &VideoSlotL<CPageToshibaVideo>},
};

} // namespace

void AddVideoPagesL(CatalogueTable& table) { AddVendorPageRows(table, kVideoRowsL, 'V'); }

} // namespace pelion::settings
