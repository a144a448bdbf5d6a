// Pictures of the Pelco, first-generation Samsung, Panasonic, Halden and Tessar video pages in the
// camera settings dialog, signed in to a simulated recorder with cameras of each
// (`make screenshots`): each camera selected in turn, on its video tab.

#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "Pelion/settings/tests/camera/VideoCamerasE.h"

int main(int argc, char** argv)
{
    using pelion::settings::shots::CameraShot;
    const std::vector<CameraShot> shots = {
        {u"21:0", false, u"CPagePelcoVideo", "video-page-pelco-ixe30dn"},
        {u"22:0", false, u"CPagePelcoVideo", "video-page-pelco-ixs0c"},
        {u"23:0", true, u"CPageSamsungVideo", "video-page-samsung"},
        {u"24:0", true, u"CPageSamsungVideo", "video-page-samsung-snc-m300"},
        {u"25:0", true, u"CPagePanasonicVideo", "video-page-panasonic"},
        {u"26:0", true, u"CPageHaldenVideo", "video-page-halden"},
        {u"28:0", true, u"CPageTessarVideo", "video-page-tessar"},
    };
    return pelion::settings::shots::ShootCameraPages(argc, argv, "wq-video-pages-e-shots",
                                                     &pelion::settings::test::AddVideoCamerasE, shots);
}
