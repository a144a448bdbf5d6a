// Pictures of the Lilin, FlexWATCH and the other M-JPEG vendors' video pages in the camera settings
// dialog, signed in to a simulated recorder with one camera of each (`make screenshots`).

#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "Pelion/settings/tests/camera/VideoCamerasL.h"

int main(int argc, char** argv)
{
    using pelion::settings::shots::CameraShot;
    const std::vector<CameraShot> shots = {
        {u"14:0", true, u"CPageLilinVideo", "video-page-lilin"},
        {u"15:0", true, u"CPageFlexWATCHVideo", "video-page-flexwatch"},
        {u"16:0", true, u"CPageFlexWATCHVideo", "video-page-flexwatch-single-size"},
        {u"18:0", true, u"CPageMobotixVideo", "video-page-mobotix"},
        {u"19:0", true, u"CPageMobotixVideo", "video-page-mobotix-one-lens"},
        {u"20:0", true, u"CPageiCanTekVideo", "video-page-icantek"},
        {u"21:0", true, u"CPageDynaColorVideo", "video-page-dynacolor"},
        {u"22:0", true, u"CPageSanyoVideo", "video-page-sanyo"},
        {u"23:0", true, u"CPageToshibaVideo", "video-page-toshiba"},
    };
    return pelion::settings::shots::ShootCameraPages(argc, argv, "wq-video-pages-l-shots",
                                                     &pelion::settings::test::AddVideoCamerasL, shots);
}
