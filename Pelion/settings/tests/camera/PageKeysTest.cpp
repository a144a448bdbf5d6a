// The translation keys of the camera pages' labels, page by page: each as the page's own texts have
// it (a label may keep the key of an earlier section or date of its vendor, or of another page whose
// text it shares). A language pack translates by the whole key, so a key of the wrong section
// shows the English text, or another page's translation.

#include "Pelion/settings/camera/CPageCameraConnection.h"
#include "Pelion/settings/camera/CPageMobotixImage.h"
#include "Pelion/settings/camera/CPageVendorConnection.h"
#include "Pelion/settings/camera/CPageVendorImage.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "platform/mfc/Dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pelion::settings::test {
namespace {

/** The module a page makes its window from. */
template <class Page>
struct ModuleOf : Page {
    using Page::Page;
    // The call needs this-> because the base class is a template parameter: the name can only be
    // looked up once Page is known. Calling from a derived class also works when the page keeps
    // the member protected.
    HINSTANCE Module() const { return this->TemplateModule(); }
};

// Lets the page class itself name the module, so that the template is read from where the page
// would take it. The page is a temporary, built from the forwarded arguments and destroyed at the
// end of the expression, with no call to Create; the handle is a plain value and stays usable.
// With no arguments, as for CPageMobotixImage, the default constructor is used.
template <class Page, class... Args>
HINSTANCE PageModule(Args&&... args)
{
    return ModuleOf<Page>(std::forward<Args>(args)...).Module();
}

/** The English text of a key ("Account:" of "@#Account:@@1-67-090219"). */
std::u16string EnglishOf(const std::u16string& key)
{
    // The first "@@" ends the text. In "@#Account:@@1-67-090219" it stands at index 10, so the
    // text is the 8 characters from index 2, "Account:", colon included.
    const size_t end = key.find(u"@@");
    // rfind with position 0 only tests the start of the key. Once "@#" is there, "@@" can be found
    // at index 2 at the earliest, so end - 2 cannot wrap below zero. A key lacking one of the
    // marks gives an empty string, which the test treats as a text that no list has.
    return key.rfind(u"@#", 0) == 0 && end != std::u16string::npos ? key.substr(2, end - 2) : std::u16string();
}

// What one page is held to: module and templateId together pick the dialog template, as resource
// ids are unique only within a module, and page serves the failure messages alone. Entries are
// filled by position in braces, so a new order of members has to be carried into ConnectionKeys,
// ImageKeys and the entries written out in the test.
struct PageKeys {
    const char* page;
    HINSTANCE module;
    unsigned templateId;
    // These point at string literals, which last as long as the program, so a PageKeys can be
    // copied between lists without its texts.
    std::vector<const char16_t*> keys; //< every label key the page's texts give
};

/** The keys a template's items carry. */
std::vector<std::u16string> TemplateKeys(HINSTANCE module, unsigned id)
{
    std::vector<std::u16string> keys;
    // A template that is not found leaves the list empty instead of failing here; the test decides
    // what that means. The null check on an item's text has to come first, because a
    // std::u16string must not be built from null. Texts without the leading "@#" are not keys and
    // are left out.
    if (const wq::mfc::DialogTemplate* t = wq::mfc::FindDialogTemplate(module, id))
        for (const wq::mfc::DialogItem& item : t->items)
            if (item.text != nullptr && std::u16string(item.text).rfind(u"@#", 0) == 0)
                keys.emplace_back(item.text);
    return keys;
}

// Returns something usable even when the page name has no policy: the failure is recorded and the
// test goes on with a default policy. It has to be EXPECT_NE, since the ASSERT macros return
// without a value and do not compile in a function that returns one.
const ConnectionPolicy& Connection(const char16_t* page)
{
    const ConnectionPolicy* policy = FindConnectionPolicy(page);
    EXPECT_NE(policy, nullptr) << CString(page).ToUtf8();
    // Static because a reference to it is returned; an ordinary local would be gone when
    // ConnectionKeys reads templateId.
    static const ConnectionPolicy none;
    return policy != nullptr ? *policy : none;
}

// The counterpart of Connection for image pages, under the same rule: an unknown name is a
// recorded failure and yields the default policy, so callers need no null check.
const ImagePolicy& Image(const char16_t* page)
{
    const ImagePolicy* policy = FindImagePolicy(page);
    EXPECT_NE(policy, nullptr) << CString(page).ToUtf8();
    static const ImagePolicy none;
    return policy != nullptr ? *policy : none;
}

// Takes both the constructor argument and the template id from the page's policy. When a policy is
// given another template, the keys are checked on that one with no change here.
PageKeys ConnectionKeys(const char* name, const char16_t* page, std::vector<const char16_t*> keys)
{
    const ConnectionPolicy& policy = Connection(page);
    return {name, PageModule<CPageVendorConnection>(policy), policy.templateId, std::move(keys)};
}

// Does the same for pages made from CPageVendorImage. An image page with a class of its own, such
// as CPageMobotixImage, is written out in the test's list instead.
PageKeys ImageKeys(const char* name, const char16_t* page, std::vector<const char16_t*> keys)
{
    const ImagePolicy& policy = Image(page);
    return {name, PageModule<CPageVendorImage>(policy), policy.templateId, std::move(keys)};
}

// Gathers the pages first, then compares each list with its template in two directions. Each
// listed key must be on the template, which finds labels that are gone or have changed key. Then
// each template key whose English text is listed must be one of the keys listed for that text. The
// second pass matters for repeated labels: with two "Model:" labels, one right and one wrong, the
// first pass is satisfied and only the second reports the wrong one.
TEST(PageKeys, EveryLabelKeepsTheKeyOfItsPagesOwnTexts)
{
    using Form = CPageCameraConnection::Form;
    // Keys are written out whole rather than as texts plus one section per page, because sections
    // and dates mix within a page: the Arecont panoramic page has "Model:" under 1-10-090219,
    // "Account:" under 1-10-090319 and "Restore" under 1-19-100302.
    const std::vector<PageKeys> pages = {
        ConnectionKeys("Arecont panoramic", u"CPageArecont360Network",
                       {u"@#MAC Address:@@1-10-090219", u"@#Model:@@1-10-090219", u"@#IP Address:@@1-10-090219",
                        u"@#HTTP Port:@@1-10-090219", u"@#TFTP Port:@@1-10-090219",
                        u"@#Streaming Protocol:@@1-10-090319", u"@#Account:@@1-10-090319",
                        u"@#Password:@@1-10-090319", u"@#Firmware Version:@@1-10-090219",
                        u"@#Channel State:@@1-10-090803", u"@#Restore@@1-19-100302",
                        u"@#Factory Settings:@@1-19-100302", u"@#Save@@1-Arecont Connection Page-100622",
                        u"@#Save to Flash:@@1-Arecont Connection Page-100622", u"@#Live Viewer@@1-10-090219"}),
        ConnectionKeys("Vivotek", u"CPageVivotekConnection",
                       {u"@#Live Viewer@@1-65-090219", u"@#MAC Address:@@1-65-090219", u"@#Model:@@1-65-090219",
                        u"@#IP Address:@@1-65-090219", u"@#Subnet Mask:@@1-65-090219",
                        u"@#Default Router:@@1-65-090219", u"@#HTTP port number:@@1-65-090219",
                        u"@#RTSP port number:@@1-65-090219", u"@#Account:@@1-65-090219",
                        u"@#Password:@@1-65-090219", u"@#Firmware Version:@@1-65-090219",
                        u"@#Channel State:@@1-65-090803", u"@#Support PTZ:@@1-VS Connection Page-100408"}),
        ConnectionKeys("IQEye", u"CPageIQEyeNetwork",
                       {u"@#Live Viewer@@1-64-090219", u"@#MAC Address:@@1-64-090219", u"@#Model:@@1-64-090219",
                        u"@#IP Address:@@1-64-090219", u"@#Subnet Mask:@@1-64-090219",
                        u"@#Default Router:@@1-64-090219", u"@#HTTP port number:@@1-64-090219",
                        u"@#RTSP port number:@@1-64-090324", u"@#Account:@@1-64-090219",
                        u"@#Password:@@1-64-090219", u"@#Firmware Version:@@1-64-090219",
                        u"@#Channel State:@@1-64-090803"}),
    };
    std::vector<PageKeys> all = pages;
    // Both device classes are held to the same keys, each looked up through its own policy. "MAC
    // Address:" has section 1-72 here among keys of 1-65, and has to be matched exactly like that.
    for (const char16_t* device : {u"CPageWQDVConnection", u"CPageWQDGConnection"})
        all.push_back(ConnectionKeys("the maker's device", device,
                                     {u"@#Live Viewer@@1-65-090219", u"@#Channel State:@@1-65-090803",
                                      u"@#Model:@@1-65-090219", u"@#Vantor Name:@@1-65-090423",
                                      u"@#MAC Address:@@1-72-090323", u"@#Vantor IP Address:@@1-65-090423",
                                      u"@#Stream port number:@@1-65-090423", u"@#Message port number:@@1-65-090423",
                                      u"@#Account:@@1-65-090219", u"@#Password:@@1-65-090219"}));
    // Pages whose class takes a policy go through ConnectionKeys or ImageKeys; those made from
    // CPageCameraConnection or CPageMobotixImage give the constructor argument and template id
    // directly. In this test the Form only helps to make the page that names the module, while the
    // id alone decides which template is read: Form::Plain stands with both IDD_CAMERA_CONNECTION
    // and IDD_CAMERA_CONNECTION_MOBOTIX. So an entry added this way needs the id checked against
    // the page by hand.
    const std::vector<PageKeys> more = {
        ConnectionKeys("Pelco", u"CPagePelcoNetwork",
                       {u"@#Live Viewer@@1-67-090317", u"@#MAC Address:@@1-67-090317", u"@#Model:@@1-67-090317",
                        u"@#IP Address:@@1-67-090317", u"@#Subnet Mask:@@1-67-090219",
                        u"@#Default Router:@@1-67-090219", u"@#HTTP Port:@@1-67-090317",
                        u"@#RTSP port number:@@1-67-090324", u"@#Account:@@1-67-090219",
                        u"@#Password:@@1-67-090219", u"@#Firmware Version:@@1-67-090317",
                        u"@#Channel State:@@1-67-090803"}),
        ConnectionKeys("Samsung", u"CPageSamsungConnection",
                       {u"@#Live Viewer@@1-65-090219", u"@#MAC Address:@@1-82-090604", u"@#Model:@@1-82-090604",
                        u"@#IP Address:@@1-82-090604", u"@#Subnet Mask:@@1-82-090604",
                        u"@#Default Router:@@1-82-090604", u"@#HTTP port number:@@1-82-090604",
                        u"@#RTSP port number:@@1-82-090604", u"@#Account:@@1-82-090604",
                        u"@#Password:@@1-82-090604", u"@#Firmware Version:@@1-82-090604",
                        u"@#Channel State:@@1-65-090803"}),
        ConnectionKeys("Halden", u"CPageHaldenConnection",
                       {u"@#Support PTZ:@@1-VS Connection Page-100408", u"@#IP Address:@@1-84-090625",
                        u"@#MAC Address:@@1-84-090625", u"@#Subnet Mask:@@1-84-090625",
                        u"@#Default Router:@@1-84-090625", u"@#HTTP port number:@@1-84-090625",
                        u"@#RTSP port number:@@1-84-090625", u"@#Account:@@1-84-090625",
                        u"@#Password:@@1-84-090625", u"@#Model:@@1-84-090625",
                        u"@#Firmware Version:@@1-65-090625", u"@#Channel State:@@1-72-090803",
                        u"@#Live Viewer@@1-84-090625"}),
        ConnectionKeys("Tessar", u"CPageTessarConnection",
                       {u"@#MAC Address:@@1-79-090512", u"@#Model:@@1-79-090512", u"@#IP Address:@@1-79-090512",
                        u"@#Video Server Port ID:@@1-8-090219", u"@#Subnet Mask:@@1-79-090512",
                        u"@#Default Router:@@1-79-090512", u"@#HTTP port number:@@1-79-090512",
                        u"@#Account:@@1-79-090512", u"@#Password:@@1-79-090512",
                        u"@#Firmware Version:@@1-79-090512", u"@#Channel State:@@1-12-090803",
                        u"@#Live Viewer@@1-79-090512"}),
        ConnectionKeys("HikVision", u"CPageHikVisionConnection",
                       {u"@#IP Address:@@1-82-090604", u"@#Subnet Mask:@@1-82-090604",
                        u"@#Default Router:@@1-82-090604", u"@#Connection port:@@1-82-090918",
                        u"@#HTTP port:@@1-82-090918", u"@#RTSP port:@@1-82-090918", u"@#MAC Address:@@1-82-090604",
                        u"@#Model:@@1-82-090604", u"@#Account:@@1-82-090604", u"@#Password:@@1-82-090604",
                        u"@#Firmware Version:@@1-82-090604", u"@#Support PTZ:@@1-VS Connection Page-100408",
                        u"@#Channel State:@@1-65-090803"}),
        ConnectionKeys("second-generation Pelco", u"CPagePelco2Network",
                       {u"@#IP Address:@@1-67-090317", u"@#Subnet Mask:@@1-67-090219",
                        u"@#Default Router:@@1-67-090219", u"@#HTTP Port:@@1-67-090317",
                        u"@#RTSP port number:@@1-67-090324", u"@#Connection port number:@@1-67-090929",
                        u"@#Account:@@1-67-090219", u"@#Password:@@1-67-090219", u"@#MAC Address:@@1-67-090317",
                        u"@#Model:@@1-67-090317", u"@#Firmware Version:@@1-67-090317",
                        u"@#Channel State:@@1-67-090803", u"@#Live Viewer@@1-67-090317"}),
        ConnectionKeys("second-generation Halden", u"CPageHalden2Connection",
                       {u"@#IP Address:@@1-86-091028", u"@#Subnet Mask:@@1-86-091028",
                        u"@#Default Router:@@1-86-091028", u"@#HTTP port number:@@1-86-091028",
                        u"@#RTSP port number:@@1-86-091028", u"@#Account:@@1-86-091028",
                        u"@#Password:@@1-86-091028", u"@#MAC Address:@@1-86-091028", u"@#Model:@@1-86-091028",
                        u"@#Firmware Version:@@1-65-090625", u"@#Support PTZ:@@1-VS Connection Page-100408",
                        u"@#Channel State:@@1-72-090803", u"@#Live Viewer@@1-86-091028"}),
        ConnectionKeys("Lilin", u"CPageLilinConnection",
                       {u"@#IP Address:@@1-89-091120", u"@#Subnet Mask:@@1-89-091120",
                        u"@#Default Router:@@1-89-091120", u"@#HTTP Port:@@1-89-091120",
                        u"@#MAC Address:@@1-89-091120", u"@#Model:@@1-89-091120", u"@#Account:@@1-89-091120",
                        u"@#Password:@@1-89-091120", u"@#Firmware Version:@@1-89-091120",
                        u"@#Channel State:@@1-89-091120", u"@#Support PTZ:@@1-VS Connection Page-100408"}),
        ConnectionKeys("FlexWATCH", u"CPageFlexWATCHNetwork",
                       {u"@#MAC Address:@@1-94-100129", u"@#Model:@@1-94-100129", u"@#IP Address:@@1-94-100129",
                        u"@#Subnet Mask:@@1-94-100129", u"@#Default Router:@@1-94-100129",
                        u"@#HTTP port number:@@1-94-100129", u"@#RTSP port number:@@1-94-100129",
                        u"@#Account:@@1-94-100129", u"@#Password:@@1-94-100129",
                        u"@#Firmware Version:@@1-94-100129", u"@#Channel State:@@1-94-100129"}),
        ConnectionKeys("Sanyo", u"CPageSanyoConnect",
                       {u"@#Live Viewer@@1-95-100324", u"@#Firmware:@@1-95-100324", u"@#MAC Address:@@1-95-100324",
                        u"@#Model:@@1-95-100324", u"@#IP Address:@@1-95-100324", u"@#Subnet Mask:@@1-95-100324",
                        u"@#Default Router:@@1-95-100324", u"@#HTTP port number:@@1-95-100324",
                        u"@#RTSP port number:@@1-95-100324", u"@#Account:@@1-95-100324",
                        u"@#Password:@@1-95-100324", u"@#CAM MAIN Ver.@@1-95-100324", u"@#CAM SUB Ver.@@1-95-100324",
                        u"@#MEC MAIN Ver.@@1-Sanyo MEC Main firmware-100401",
                        u"@#I/O MAIN Ver.@@1-Sanyo IO Main firmware-100401", u"@#NET MAIN Ver.@@1-95-100324",
                        u"@#NET SUB Ver.@@1-95-100324", u"@#Channel State:@@1-95-100324"}),
        ConnectionKeys("DynaColor", u"CPageDynaColorConnection",
                       {u"@#Live Viewer@@1-65-090219", u"@#MAC Address:@@1-DynaColor Connection Page-100628",
                        u"@#Model:@@1-DynaColor Connection Page-100628",
                        u"@#IP Address:@@1-DynaColor Connection Page-100628",
                        u"@#Subnet Mask:@@1-DynaColor Connection Page-100628",
                        u"@#Default Router:@@1-DynaColor Connection Page-100628",
                        u"@#HTTP port number:@@1-DynaColor Connection Page-100628",
                        u"@#RTSP port number:@@1-DynaColor Connection Page-100628",
                        u"@#Account:@@1-DynaColor Connection Page-100628",
                        u"@#Password:@@1-DynaColor Connection Page-100628",
                        u"@#Firmware Version:@@1-DynaColor Connection Page-100628",
                        u"@#Channel State:@@1-65-090803"}),
        // The connection page most vendors share, under each vendor's own texts.
        {"Toshiba", PageModule<CPageCameraConnection>(Form::Plain), res::IDD_CAMERA_CONNECTION,
         {u"@#MAC Address:@@1-83-090604", u"@#Model:@@1-83-090803", u"@#IP Address:@@1-83-090803",
          u"@#Subnet Mask:@@1-83-090803", u"@#Default Router:@@1-83-090803", u"@#HTTP port number:@@1-83-090803",
          u"@#Account:@@1-83-090803", u"@#Password:@@1-83-090803", u"@#Firmware Version:@@1-83-090803",
          u"@#Channel State:@@1-21-090803"}},
        {"Panasonic", PageModule<CPageCameraConnection>(Form::WithRtsp), res::IDD_CAMERA_CONNECTION_RTSP,
         {u"@#MAC Address:@@1-85-090817", u"@#Model:@@1-85-090817", u"@#IP Address:@@1-85-090817",
          u"@#Subnet Mask:@@1-85-090817", u"@#Default Router:@@1-85-090817", u"@#HTTP port number:@@1-85-090817",
          u"@#RTSP port number:@@1-85-090817", u"@#Account:@@1-85-090817", u"@#Password:@@1-85-090817",
          u"@#Firmware Version:@@1-85-090817", u"@#Channel State:@@1-72-090803"}},
        {"Mobotix", PageModule<CPageCameraConnection>(Form::Plain), res::IDD_CAMERA_CONNECTION_MOBOTIX,
         {u"@#MAC Address:@@1-88-091102", u"@#Model:@@1-88-091102", u"@#IP Address:@@1-88-091102",
          u"@#Subnet Mask:@@1-88-091102", u"@#Default Router:@@1-88-091102", u"@#HTTP port number:@@1-88-091102",
          u"@#Account:@@1-88-091102", u"@#Password:@@1-88-091102", u"@#Firmware Version:@@1-88-091102",
          u"@#Channel State:@@1-88-091102", u"@#Live Viewer@@1-88-091102"}},
        {"iCanTek", PageModule<CPageCameraConnection>(Form::WithRtsp), res::IDD_CAMERA_CONNECTION_ICANTEK,
         {u"@#MAC Address:@@1-iCanTek Connection-100401", u"@#Model:@@1-iCanTek Connection-100401",
          u"@#IP Address:@@1-iCanTek Connection-100401", u"@#Subnet Mask:@@1-iCanTek Connection-100401",
          u"@#Default Router:@@1-iCanTek Connection-100401", u"@#HTTP port number:@@1-iCanTek Connection-100401",
          u"@#RTSP port number:@@1-iCanTek Connection-100401", u"@#Account:@@1-iCanTek Connection-100401",
          u"@#Password:@@1-iCanTek Connection-100401", u"@#Firmware Version:@@1-iCanTek Connection-100401",
          u"@#Channel State:@@1-iCanTek Connection-100401"}},
        // Image pages.
        ImageKeys("Samsung image", u"CPageSamsungImage",
                  {u"@#Live Viewer@@1-65-090219", u"@#Image Flip:@@1-82-090604", u"@#Horizontal@@1-82-090604",
                   u"@#Vertical@@1-82-090604", u"@#Image:@@1-82-090604", u"@#White Balance:@@1-82-090604",
                   u"@#Exposure Mode:@@1-82-090604", u"@#Manual :@@1-82-090604",
                   u"@#Adaptive Light Mode:@@1-82-090604", u"@#Power Line(Hz):@@1-82-090604",
                   u"@#Saturation:@@1-82-090604", u"@#Detail:@@1-82-090604", u"@#Brightness:@@1-82-090828",
                   u"@#Contrast:@@1-82-090828"}),
        ImageKeys("Toshiba image", u"CPageToshibaImage", {u"@#Brightness:@@1-83-090803", u"@#Sharpness:@@1-83-090803"}),
        ImageKeys("Halden image", u"CPageHaldenImage",
                  {u"@#Live Viewer@@1-84-090625", u"@#Hue:@@1-84-090625", u"@#Brightness:@@1-84-090625",
                   u"@#Saturation:@@1-84-090625", u"@#Contrast:@@1-84-090625", u"@#White Balance:@@1-84-090625",
                   u"@#Exposure:@@1-84-090625", u"@#Max Exposure Time:@@1-84-090625",
                   u"@#Max Gain Control:@@1-84-090625"}),
        ImageKeys("Panasonic image", u"CPagePanasonicImage",
                  {u"@#Brightness:@@1-85-090817", u"@#Backlight:@@1-85-090817", u"@#White Balance:@@1-85-090817",
                   u"@#AC Power Source Frequency:@@1-85-090817", u"@#Automatic Focus Range:@@1-85-090817",
                   u"@#Mounting Type:@@1-85-090817"}),
        ImageKeys("Tessar image", u"CPageTessarImage",
                  {u"@#Live Viewer@@1-79-090512", u"@#Contrast:@@1-79-090512", u"@#Saturation:@@1-79-090512",
                   u"@#Brightness:@@1-79-090512", u"@#Sharpness:@@1-79-090512", u"@#Hue:@@1-79-090910",
                   u"@#Flip:@@1-79-090910", u"@#Mirror:@@1-79-090512"}),
        ImageKeys("HikVision image", u"CPageHikVisionImage",
                  {u"@#Brightness:@@1-82-090915", u"@#Contrast:@@1-82-090915", u"@#Hue:@@1-82-090915",
                   u"@#Saturation:@@1-82-090915"}),
        ImageKeys("second-generation Pelco image", u"CPagePelco2Image",
                  {u"@#Brightness:@@1-67-090928", u"@#Saturation:@@1-67-090928", u"@#Hue:@@1-67-090928",
                   u"@#Contrast:@@1-67-090928", u"@#Live Viewer@@1-67-090506"}),
        ImageKeys("second-generation Halden image", u"CPageHalden2Image",
                  {u"@#Contrast:@@1-86-091028", u"@#Brightness:@@1-86-091028", u"@#Hue:@@1-86-091028",
                   u"@#Saturation:@@1-86-091028", u"@#Live Viewer@@1-86-091028"}),
        ImageKeys("iCanTek image", u"CPageiCanTekImage",
                  {u"@#Contrast:@@1-iCanTek Image-100401", u"@#Brightness:@@1-iCanTek Image-100401",
                   u"@#Sharpness:@@1-iCanTek Image-100401", u"@#White Balance:@@1-iCanTek Image-100401",
                   u"@#BLC Control:@@1-iCanTek Image-100401", u"@#DSS Control:@@1-iCanTek Image-100401",
                   u"@#DC Level:@@1-iCanTek Image-100401", u"@#Video Rotation:@@1-iCanTek Image-100401"}),
        ImageKeys("Lilin image", u"CPageLilinImage",
                  {u"@#Brightness:@@1-89-091120", u"@#Contrast:@@1-89-091120", u"@#Hue:@@1-89-091120",
                   u"@#Saturation:@@1-89-091120", u"@#Sharpness:@@1-89-091120"}),
        ImageKeys("FlexWATCH image", u"CPageFlexWATCHImage",
                  {u"@#Live Viewer@@1-94-100129", u"@#Light Frequency:@@1-94-100129",
                   u"@#Video Source:@@1-94-100129", u"@#Hue:@@1-94-100129", u"@#Stauration:@@1-94-100129",
                   u"@#Contrast:@@1-94-100129", u"@#Brightness:@@1-94-100129"}),
        ImageKeys("Sanyo image", u"CPageSanyoImage",
                  {u"@#Live Viewer@@1-95-100324", u"@#Gamma:@@1-95-100324", u"@#Mirror:@@1-95-100324",
                   u"@#Day/Night:@@1-95-100324", u"@#LEVEL:@@1-95-100324", u"@#COLOR to B/W:@@1-95-100324",
                   u"@#B/W to COLOR:@@1-95-100324", u"@#Infrared Compensation:@@1-95-100324",
                   u"@#EXT Alarm:@@1-95-100324"}),
        ImageKeys("DynaColor image", u"CPageDynaColorImage",
                  {u"@#Live Viewer@@1-65-090219", u"@#Brightness:@@1-DynaColor Image Page-100628",
                   u"@#Contrast:@@1-DynaColor Image Page-100628", u"@#Saturation:@@1-DynaColor Image Page-100628",
                   u"@#Sharpness:@@1-DynaColor Image Page-100628",
                   u"@#White Balance:@@1-DynaColor Image Page-100628",
                   u"@#Image Rotate:@@1-DynaColor Image Page-100628"}),
        {"Mobotix image", PageModule<CPageMobotixImage>(), CPageMobotixImage::kTemplate,
         {u"@#Live Viewer@@1-88-091102", u"@#Automatic Contrast:@@1-88-091102", u"@#Brightness:@@1-88-091102",
          u"@#White Balance:@@1-88-091102", u"@#Blue Balance:@@1-88-091102", u"@#Red Balance:@@1-88-091102",
          u"@#Color Saturation:@@1-88-091102", u"@#Sharpness:@@1-88-091102", u"@#Rotate:@@1-88-091102",
          u"@#Mirror:@@1-88-091102", u"@#Left@@1-88-091102", u"@#Right@@1-88-091102"}},
    };
    // The policies were looked up while the lists were being built, so a missing one is reported
    // before the first page is compared. From here on, the order of the list is the order of the
    // failure messages.
    all.insert(all.end(), more.begin(), more.end());

    for (const PageKeys& page : all) {
        const std::vector<std::u16string> shown = TemplateKeys(page.module, page.templateId);
        // An empty list means that the template was not found or carries no keys. ASSERT leaves
        // the whole test, so later pages are not compared, whereas the EXPECT checks below let a
        // page report each of its labels and the loop go on. Without this line the first pass
        // would report each key as missing and the second would have nothing to look at.
        ASSERT_FALSE(shown.empty()) << page.page << ": no template " << page.templateId;
        // Maps an English text to the keys this page may show it under. It is made afresh for each
        // page because the right key differs between them: "Channel State:" is 1-10-090803 on the
        // Arecont panoramic page and 1-65-090803 on the Vivotek one. The value is a list so that a
        // page can have one text under two keys, both accepted.
        std::map<std::u16string, std::vector<std::u16string>> byText;
        for (const char16_t* key : page.keys) {
            // The entry is made on first use and filled at once, so no text in the map has an
            // empty list. The message of the second pass relies on this when it calls front().
            byText[EnglishOf(key)].push_back(key);
            // This compares characters, not pointers, since shown holds std::u16string. One
            // occurrence anywhere on the template is enough, but the match is exact: a key that
            // differs only in its date counts as missing.
            EXPECT_NE(std::find(shown.begin(), shown.end(), key), shown.end())
                << page.page << ": " << CString(key).ToUtf8() << " missing";
        }
        // A label of the same text under another key.
        for (const std::u16string& key : shown) {
            // operator[] would add an empty list for each text the page does not name, so find is
            // used. Texts must agree to the letter: "HTTP port:" and "HTTP Port:" are different
            // entries, and a change of case shows up in the first pass only.
            const auto texts = byText.find(EnglishOf(key));
            // A key whose text is not listed is passed over without a failure, so a template may
            // carry more labels than its list names. Keys for which EnglishOf gives an empty
            // string end here too, since every listed key has a text.
            if (texts == byText.end())
                continue;
            // For example, the Samsung connection page lists "Model:" under 1-82-090604. If its
            // template had "@#Model:@@1-65-090219" instead, the text would be found but the key
            // would not be among those listed, and the message would name it in place of the first
            // listed key. The first pass would already have reported the listed key as missing.
            EXPECT_NE(std::find(texts->second.begin(), texts->second.end(), key), texts->second.end())
                << page.page << ": " << CString(key.c_str()).ToUtf8() << " in place of "
                << CString(texts->second.front().c_str()).ToUtf8();
        }
    }
}

} // namespace
} // namespace pelion::settings::test
