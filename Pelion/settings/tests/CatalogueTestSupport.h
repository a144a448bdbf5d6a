#pragma once

// What the catalogue's and the camera settings dialog's tests share: a kernel that answers from
// the test's elements and writes down every update it is asked to send, and pages that write down
// how the catalogue drives them (loaded, stored, validated, previewed), plugged into a copy of the
// program's catalogue where the program's own pages are not built yet.

#include "Pelion/common/tests/DialogTestSupport.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/catalog/CatalogueTable.h"
#include "Pelion/settings/catalog/SettingsKernel.h"
#include "Pelion/settings/kit/CBasicPage.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/units/CVantorUnit.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pelion::settings::test {

/** The lines the tests compare: what a page was asked and what the kernel was asked to send. */
using Log = std::vector<std::string>;

/** A kernel over the test's elements; every update is a line of the log. */
class RecordingKernel final : public SettingsKernel {
public:
    explicit RecordingKernel(Log& log) : m_log(log) {}

    wq::CElementBase* GetElementBase(GUID guid) override;
    wq::CEleChannel* GetEleChannel(GUID guid) override;
    int GetVantorUnitCount() override { return static_cast<int>(units.size()); }
    wq::CVantorUnit* GetVantorUnit(int index) override
    {
        return index >= 0 && index < GetVantorUnitCount() ? units[size_t(index)] : nullptr;
    }
    wq::CVantorUnit* GetVantorUnit(GUID recorder) override;
    wq::CEleWrapper* GetChannelNode(wq::CVantorUnit&) override { return channelNode; }
    wq::ConfigPelion* GetPelionConfig() override { return &settings; }
    bool IsMultiNvr() override { return multiNvr; }
    bool IsDeviceSupportD3D() override { return false; }
    bool RegMessage(HWND window, UINT message) override { return controls.RegMessage(window, message); }
    void RemoveReg(HWND window, UINT message) override { controls.RemoveReg(window, message); }
    pelion::ControlsKernel& Controls() override { return controls; }
    wq::TarselBackground* PageController() override { return nullptr; }

    void UpdateVantorLensetup(wq::CEleChannel& channel, unsigned long mask) override;
    void UpdateSimpleAlarmRule(wq::CEleChannel& channel) override { Add("alarm rule " + Id(channel)); }
    void UpdateChannelStorage(wq::CEleChannel& channel) override { Add("storage " + Id(channel)); }
    void UpdateVantorSystemBasic(wq::CEleVantor&) override { Add("system basic"); }
    void UpdateAutoAck(wq::CEleVantor&) override { Add("auto ack"); }
    void UpdateRecycleDetails(wq::CEleVantor&) override { Add("recycle"); }
    void UpdateVantorGlobalRemoteControl(wq::CEleVantor&) override { Add("remote control"); }
    void UpdateVantorDeviceHierarchy(GUID) override { Add("hierarchy"); }
    void UpdateVantorMailSMTPSender(wq::CEleVantor&) override { Add("mail sender"); }
    void UpdateVantorAlarmSystemMailRule(wq::CEleVantor&) override { Add("mail rule"); }
    void NotifyCustomSettingConfigChanged() override { Add("custom settings changed"); }
    void NotifyMultiMonitorConfigChanged() override { Add("monitors changed"); }
    void NotifyHWMConfigChanged() override { Add("hardware monitor changed"); }
    void SavePELIONConfigToDB(bool) override { Add("settings saved"); }
    void UpdateVantorScheduleCreateTemplateItem(wq::CVantorUnit&, wq::CEleSchedule& schedule) override;
    void UpdateVantorScheduleChangeTemplateItem(wq::CVantorUnit&, wq::CEleSchedule& schedule) override;
    void UpdateVantorScheduleRemoveTemplateItem(wq::CVantorUnit&, const CString& id) override;
    void UpdateMap(wq::CEleMap&) override { Add("map"); }
    void UpdateMapHierarchy(wq::CEleMapHierarchy&) override { Add("map hierarchy"); }

    /** The live elements, by GUID. */
    std::vector<wq::CElementBase*> elements;
    std::vector<wq::CVantorUnit*> units;
    wq::CEleWrapper* channelNode = nullptr;
    wq::ConfigPelion settings;
    bool multiNvr = false;
    pelion::test::FakeKernel controls;

private:
    static std::string Id(const wq::CEleChannel& channel) { return channel.channel_id.ToUtf8(); }
    void Add(std::string line) { m_log.push_back("send " + std::move(line)); }
    Log& m_log;
};

/** A page that writes down what it is asked; its answers are the test's. */
class RecordingPage : public CBasicPage {
public:
    RecordingPage(std::string name, Log& log) : CBasicPage(kTemplate), m_name(std::move(name)), m_log(log) {}

    static constexpr UINT kTemplate = 9301;

    BOOL Create(UINT templateId, CWnd* parent) override;
    bool Validate() override;
    bool IsReady() override { return ready; }
    void EnableControls(BOOL editable) override { CBasicPage::EnableControls(editable); }
    void ClearModified() override;

    void Loaded(const PageLoad& load);
    void Stored(const PageStore& store);
    void Previewed() { m_log.push_back("preview " + m_name); }
    const std::string& Name() const { return m_name; }

    bool valid = true;
    bool ready = true;
    /** What a store writes into the element (a schedule's type tag, a recorder's mail server). */
    std::function<void(const PageStore&)> writes;
    wq::CElementBase* loadedElement = nullptr;

private:
    std::string m_name;
    Log& m_log;
};

/** A slot of a recording page that loads, stores and previews. */
PageSlot RecordingSlot(const char16_t* name, Log& log, bool shared = false);

/** The program's catalogue with recording pages wherever a test needs pages the program lacks:
 *  one for every vendor letter of every camera tree ("<builder>.<letter>", loaded with the
 *  sub-channels in the trees that take them, written back in every save branch), the shared
 *  pages ("storage", "alarm", "dio"), and the recorder, workstation and schedule trees with the
 *  pages the saves name. */
class TestCatalogue {
public:
    explicit TestCatalogue(Log& log);
    CatalogueTable table;

    /** A name kept as long as the table. */
    const char16_t* Keep(const std::string& name);

private:
    std::deque<std::u16string> m_names;
};

/** A tab control in a window of its own, where a catalogue's pages go. */
class TabHost {
public:
    TabHost();
    ~TabHost();
    CXTPTabControl& Tabs();
    /** The tabs' captions, in order. */
    std::vector<std::string> Captions();

private:
    CWnd m_window;
    std::unique_ptr<CXTPTabControl> m_tabs;
};

/** A unit with an element model, an address and a GUID (no connection is made). */
std::unique_ptr<wq::CVantorUnit> MakeRecorderUnit(const WCHAR* address);
/** A vendor channel of the model on the unit; `controlType` what the unit lists for the model. */
std::unique_ptr<wq::CEleChannel> MakeChannel(wq::CVantorUnit& unit, const WCHAR* id, const WCHAR* vmodel,
                                             const WCHAR* controlType = nullptr);

} // namespace pelion::settings::test
