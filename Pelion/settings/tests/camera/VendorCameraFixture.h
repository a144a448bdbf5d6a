#pragma once

// What the tests of the vendors' camera pages share: the simulated recorder with one camera of each
// vendor whose pages are policy rows (the second-generation Quiron, whose class the recorder's
// control type decides, is made directly), two video servers with their model profiles, logged on;
// edited copies of the channels as the page containers hold them; and the pages made as the camera
// settings dialog makes them.

#include "Pelion/settings/camera/CPageVendorConnection.h"
#include "Pelion/settings/camera/CPageVendorImage.h"
#include "Pelion/settings/kit/FieldTable.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/channels/CEleChannelVendor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/mfc/Controls.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <QApplication>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace pelion::settings::test {

struct VendorCamera {
    const char* id;
    const char* model;
    const char16_t* page;
};

// One camera of each vendor whose connection page is a policy row (but the second-generation
// Quiron, whose class the recorder's control type decides: it is made here directly).
inline const VendorCamera kVendorCameras[] = {
    {"1:0", "Axis:P1346", u"CPageAxisNetwork"},
    {"2:0", "Arecont:AV2100", u"CPageArecontNetwork"},
    {"3:0", "Sony:SNC-RZ50", u"CPageSonyNetwork"},
    {"4:0", "Zavio:F3106", u"CPageZavioConnection"},
    {"5:0", "Quiron:QZ200", u"CPageQuironNetwork"},
    {"6:0", "Bosch:NBC-255", u"CPageBoschConnection"},
    {"7:0", "ACTi:ACD-2100", u"CPageActiVSConnection"},
    {"8:0", "Infinova:V1700", u"CPageInfinovaConnection"},
    {"9:0", "Vivotek:IP7137", u"CPageVivotekConnection"},
    {"10:0", "IQEye:IQ755", u"CPageIQEyeNetwork"},
    {"11:0", "Pelco:IXE30DN", u"CPagePelcoNetwork"},
    {"12:0", "Samsung:SNC-M300", u"CPageSamsungConnection"},
};
inline constexpr const char* kAxisVideoServer = "13:0";
// The maker's devices that take a channel of another recorder.
inline constexpr const char* kVirtualDevice = "15:0";
inline constexpr const char* kGenericDevice = "16:0";

class VendorCameraFixture : public KernelFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        for (const VendorCamera& camera : kVendorCameras)
            ASSERT_TRUE(cameras.AddChannel(camera.id, camera.model, LegalCameraName(camera.model))) << camera.model;
        ASSERT_TRUE(cameras.AddChannel(kAxisVideoServer, "Axis:Q7404", "Dock"));
        ASSERT_TRUE(cameras.AddChannel(kVirtualDevice, "WQD:virtual", "Branch"));
        ASSERT_TRUE(cameras.AddChannel(kGenericDevice, "WQD:generic", "Annex"));
        // Video servers, one of them with its serial PTZ protocols.
        cameras.SetModelProfile("Axis:Q7404", "<wq:other video_server='Y'/>");
        cameras.SetModelProfile("ACTi:ACD-2100", "<wq:other video_server='Y' PTZ_protocol_list='PELCO-D,PELCO-P,DynaDome'/>"
                                                 "<wq:image hue='0~100' brightness='0~100' saturation='0~100' "
                                                 "contrast='0~100'/>");
        // A model whose picture settings its profile names (every other model's profile is not ready).
        cameras.SetModelProfile("Samsung:SNC-M300", "<wq:image hflip='on,off' vflip='on,off' imagetype='Color,B/W' "
                                                    "whitebalance='ATW,AWC' exposuremode='Auto,Manual' "
                                                    "manualexposure='1~10' saturation='1~100' detail='1~100' "
                                                    "brightness='0~100' contrast='0~100'/>");
        cameras.Install(sim.replies(), sim.broker());
        for (const char* action : {"Update.Vantor.Camera-Arecont.FactoryDefault", "Update.Vantor.Camera-Arecont.SaveToFlash"})
            sim.replies().setComputed(action, [this, name = std::string(action)](const wq::WQMBMessage&) {
                ++(name.find("Factory") != std::string::npos ? restores : flashes);
                return wq::sim::Reply{};
            });
    }
    void SetUp() override
    {
        KernelFixture::SetUp();
        if (HasFatalFailure())
            return;
        unit = &LogOn();
        ASSERT_TRUE(PumpUntil([&] {
            for (const std::string& id : cameras.ChannelIds()) {
                const wq::CEleChannel* channel = Stored(CString(id.c_str()).GetString());
                if (channel == nullptr || !channel->has_detail)
                    return false;
            }
            return true;
        }));
        Settle();
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 1000), nullptr, 0));
    }
    void TearDown() override
    {
        for (auto& [name, page] : pages)
            if (page->GetSafeHwnd() != nullptr)
                page->DestroyWindow();
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        KernelFixture::TearDown();
    }

    wq::CEleChannel* Stored(const char16_t* id) const
    {
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        return container != nullptr ? container->FindChannelById(id) : nullptr;
    }
    /** A copy of the stored channel, as a page container edits it. */
    std::unique_ptr<wq::CEleChannel> Edited(const char* id) const
    {
        std::unique_ptr<wq::CElementBase> copy = Stored(CString(id).GetString())->Clone();
        return std::unique_ptr<wq::CEleChannel>(static_cast<wq::CEleChannel*>(copy.release()));
    }
    /** A second-generation Quiron channel as the kernel reads one. */
    static std::unique_ptr<wq::CEleChannel> Quiron2()
    {
        auto channel = std::make_unique<wq::CEleChannelQuiron2>(nullptr);
        channel->channel_id = u"14:0";
        channel->vmodel = u"Quiron:QZ300";
        for (const auto& [key, value] : {std::pair{u"ip_addr", u"192.168.0.114"}, {u"sub_mask", u"255.255.255.0"},
                                         {u"default_router", u"192.168.0.1"}, {u"http_port", u"80"}})
            channel->network.SetAt(key, value);
        channel->common.SetAt(u"login_id", u"admin");
        channel->common.SetAt(u"login_passwd", u"camera-pass");
        return channel;
    }
    static CMapStringToString& Network(wq::CEleChannel& channel)
    {
        return *static_cast<wq::CEleChannelVendor&>(channel).SettingsMap(u"network");
    }
    static CString Common(const wq::CEleChannel& channel, const char16_t* key)
    {
        CString value;
        channel.common.Lookup(key, value);
        return value;
    }
    /** The page of that name, its window made and enabled as the camera settings dialog does. */
    template <class PageClass, class Policy>
    PageClass& MadePage(const char16_t* name, const Policy* policy)
    {
        auto& page = pages[name];
        if (!page) {
            EXPECT_NE(policy, nullptr) << CString(name).ToUtf8();
            page = std::make_unique<PageClass>(*policy, controller.get());
            EXPECT_TRUE(page->Create(policy->templateId, &frame));
            page->EnableControls(TRUE);
            page->ShowWindow(SW_SHOW);
        }
        return static_cast<PageClass&>(*page);
    }
    CPageVendorConnection& Page(const char16_t* name)
    {
        return MadePage<CPageVendorConnection>(name, FindConnectionPolicy(name));
    }
    CPageVendorImage& ImagePage(const char16_t* name) { return MadePage<CPageVendorImage>(name, FindImagePolicy(name)); }
    /** The vendor's connection page name of a camera of the fixture. */
    static const char16_t* ConnectionPageOf(const char* id)
    {
        for (const VendorCamera& camera : kVendorCameras)
            if (std::string(camera.id) == id)
                return camera.page;
        return nullptr;
    }
    static void Type(CWnd& page, int id, const char16_t* text) { page.SetDlgItemText(id, text); }
    /** The image sends the recorder has received so far. */
    size_t ImageSends() const
    {
        size_t count = 0;
        for (const auto& request : recorder->broker().received())
            count += request.name.rfind("Update.Vantor.Camera-", 0) == 0 && request.name.size() > 6 &&
                             request.name.compare(request.name.size() - 6, 6, ".Image") == 0
                         ? 1
                         : 0;
        return count;
    }
    /** The image sends that reach the recorder within a short settle after an action. */
    size_t SendsAfter(const std::function<void()>& act)
    {
        Settle();
        const size_t before = ImageSends();
        act();
        Settle();
        return ImageSends() - before;
    }
    /** The control with the keys, as the user clicks into it. */
    static QWidget* Focus(CWnd& page, int id)
    {
        page.GetDlgItem(id)->SetFocus();
        return QApplication::focusWidget();
    }
    static void Choose(CWnd& page, int list, int index)
    {
        page.GetDlgItem(list)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(list, 1 /*CBN_SELCHANGE*/),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(list)->GetSafeHwnd()));
    }
    /** The one refusal Validate showed ("" when it accepted), without " is illegal!". */
    CString Refusal(CCameraPage& page)
    {
        boxes.texts.clear();
        const bool accepted = page.Validate();
        EXPECT_EQ(boxes.texts.size(), accepted ? 0u : 1u) << "only the first bad field is reported";
        if (accepted || boxes.texts.empty())
            return CString();
        CString text = boxes.texts[0];
        const int end = text.Find(u" is illegal!");
        return end >= 0 ? text.Left(end) : text;
    }

    wq::sim::SimCameraModel cameras;
    wq::CVantorUnit* unit = nullptr;
    CWnd frame;
    std::map<std::u16string, std::unique_ptr<CCameraPage>> pages;
    std::atomic<int> restores{0};
    std::atomic<int> flashes{0};
};

} // namespace pelion::settings::test
