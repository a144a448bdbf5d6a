#include "Pelion/settings/tests/CatalogueTestSupport.h"

#include "Pelion/common/controls/CWqdTabControl.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/CUnitElementModel.h"
#include "TarselKernel/units/ConfigCameraDevice.h"
#include "platform/mfc/Dialog.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <algorithm>

namespace pelion::settings::test {

namespace {

HINSTANCE RecordingPageModule()
{
    using namespace wq::mfc;
    // The static registers the template once; every later page creation reuses the same module
    // handle.
    static const HINSTANCE module =
        RegisterResourceModule(u"CatalogueTests", {DialogEx(RecordingPage::kTemplate, u"", WS_CHILD, 200, 120, {})});
    return module;
}

// An empty text becomes "-", so a log line keeps a visible field, as in "send create schedule
// Night id -".
std::string RecordingText(const CString& text) { return text.IsEmpty() ? std::string("-") : text.ToUtf8(); }

} // namespace

wq::CElementBase* RecordingKernel::GetElementBase(GUID guid)
{
    // The first match in list order wins. A channel's sub-channels are searched right after the
    // channel itself, so a test lists only the parent. Entries are dereferenced unchecked and must
    // not be null.
    for (wq::CElementBase* element : elements) {
        if (element->GetGuid() == guid)
            return element;
        if (auto* channel = dynamic_cast<wq::CEleChannel*>(element))
            if (wq::CEleChannel* sub = channel->FindSubChannel(guid))
                return sub;
    }
    return nullptr;
}

// Null both for an unknown GUID and for the GUID of an element that is not a channel, since the
// cast of either gives null.
wq::CEleChannel* RecordingKernel::GetEleChannel(GUID guid) { return dynamic_cast<wq::CEleChannel*>(GetElementBase(guid)); }

wq::CVantorUnit* RecordingKernel::GetVantorUnit(GUID recorder)
{
    for (wq::CVantorUnit* unit : units)
        if (unit->m_vantorGuid == recorder)
            return unit;
    return nullptr;
}

void RecordingKernel::UpdateVantorLensetup(wq::CEleChannel& channel, unsigned long mask)
{
    // The mask is logged in lower-case hex without padding: mask 18 on channel 5 gives "send
    // lensetup 5 0x12".
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%lx", mask);
    Add("lensetup " + Id(channel) + " " + hex);
}

void RecordingKernel::UpdateVantorScheduleCreateTemplateItem(wq::CVantorUnit&, wq::CEleSchedule& schedule)
{
    Add("create schedule " + RecordingText(schedule.GetName()) + " id " + RecordingText(schedule.id));
}

void RecordingKernel::UpdateVantorScheduleChangeTemplateItem(wq::CVantorUnit&, wq::CEleSchedule& schedule)
{
    Add("change schedule " + RecordingText(schedule.GetName()) + " id " + RecordingText(schedule.id));
}

void RecordingKernel::UpdateVantorScheduleRemoveTemplateItem(wq::CVantorUnit&, const CString& id)
{
    Add("remove schedule id " + RecordingText(id));
}

BOOL RecordingPage::Create(UINT templateId, CWnd* parent)
{
    // The scope must stay alive until the base Create returns, because kTemplate is registered in
    // the recording module.
    wq::mfc::ResourceScope scope(RecordingPageModule());
    return CBasicPage::Create(templateId, parent);
}

bool RecordingPage::Validate()
{
    // Logged before the answer, so a refused validation leaves the same line as an accepted one.
    m_log.push_back("validate " + m_name);
    return valid;
}

void RecordingPage::ClearModified() { CBasicPage::ClearModified(); }

void RecordingPage::Loaded(const PageLoad& load)
{
    // As every page's load ends: nothing changed yet.
    ClearModified();
    loadedElement = load.element;
    // With sub-channels and a focus the line reads "load X.V Cam 1 +subs focus". A missing element
    // and one with an empty name both show as "-".
    std::string line = "load " + m_name + " " + (load.element != nullptr ? RecordingText(load.element->GetName()) : "-");
    if (load.sub0 != nullptr || load.sub1 != nullptr)
        line += " +subs";
    if (load.focus != nullptr)
        line += " focus";
    m_log.push_back(line);
}

void RecordingPage::Stored(const PageStore& store)
{
    std::string line = "store " + m_name + " " + (store.element != nullptr ? RecordingText(store.element->GetName()) : "-");
    if (store.sub0 != nullptr || store.sub1 != nullptr)
        line += " +subs";
    m_log.push_back(line);
    // The line is logged first, so anything the callback logs comes after it. An unset
    // std::function would throw when called, hence the test.
    if (writes)
        writes(store);
}

PageSlot RecordingSlot(const char16_t* name, Log& log, bool shared)
{
    PageSlot slot;
    slot.name = name;
    // The name is copied into the factory, but the log is captured by reference.
    slot.make = [text = CString(name).ToUtf8(), &log](wq::TarselBackground*) {
        return std::make_unique<RecordingPage>(text, log);
    };
    slot.shared = shared;
    // The static casts here and below hold because this slot's factory makes nothing but
    // RecordingPage objects.
    slot.load = [](CWnd& page, const PageLoad& load) { static_cast<RecordingPage&>(page).Loaded(load); };
    slot.store = [](CWnd& page, const PageStore& store) { static_cast<RecordingPage&>(page).Stored(store); };
    slot.preview = [](CWnd& page) { static_cast<RecordingPage&>(page).Previewed(); };
    return slot;
}

const char16_t* TestCatalogue::Keep(const std::string& name)
{
    // A deque leaves existing strings in place when it grows, so pointers handed out earlier stay
    // valid. In a vector, short strings would move and their pointers dangle.
    m_names.push_back(CString(name.c_str()).str());
    return m_names.back().c_str();
}

// Works on a copy of the program's table, and the order matters: tree pages are rebuilt first
// because the save branches are then filled from them.
TestCatalogue::TestCatalogue(Log& log) : table(ProgramCatalogueTable())
{
    // Removes every slot of that name before adding one, so a name has exactly one slot even when
    // replaced twice. Names are compared by content, not by pointer.
    const auto replace = [&](const char16_t* name, bool shared) {
        std::erase_if(table.slots, [&](const PageSlot& slot) { return std::u16string_view(slot.name) == name; });
        table.slots.push_back(RecordingSlot(name, log, shared));
    };
    table.shared = ChannelSharedPages{Keep("storage"), Keep("alarm"), Keep("dio")};
    for (const char16_t* name : {table.shared.storage, table.shared.alarm, table.shared.dio})
        replace(name, true);

    for (ChannelTree& tree : table.channels) {
        tree.pages.clear();
        const std::string builder = CString(tree.builder).ToUtf8();
        std::string letters = tree.listOrder;
        if (tree.listOrderWithSubs != nullptr)
            letters += tree.listOrderWithSubs;
        // Both orders are joined and each letter is taken once, in order of first appearance; S, A
        // and D get no page here. For example, "SVE" followed by "SVM" gives pages for V, E and M.
        for (const char letter : letters) {
            if (std::string("SAD").find(letter) != std::string::npos ||
                std::any_of(tree.pages.begin(), tree.pages.end(), [&](const ChannelPage& p) { return p.tab == letter; }))
                continue;
            const char16_t* name = Keep(builder + "." + letter);
            replace(name, false);
            // Only the V page of a tree with subs gets the sub-channel flag; the save branches
            // copy it from here.
            tree.pages.push_back(ChannelPage{name, letter, nullptr, letter == 'V' && tree.subs});
        }
    }
    // A branch writes the pages of every tree of its vendor; only those shown are written.
    for (ChannelSaveBranch& branch : table.saves) {
        branch.pages.clear();
        // A branch takes every tree whose builder starts with its name: "Foo" matches "FooA" and
        // "FooB". A builder shorter than the prefix simply fails to match.
        const std::u16string prefix = branch.name;
        for (const ChannelTree& tree : table.channels) {
            if (std::u16string_view(tree.builder).substr(0, prefix.size()) != prefix)
                continue;
            // The event tab's page is the vendor's motion page.
            for (const ChannelPage& page : tree.pages)
                branch.pages.push_back(ChannelSavePage{page.page, page.tab == 'E' ? 'M' : page.tab, nullptr, page.subs});
        }
    }

    struct Named {
        const char16_t* page;
        const char16_t* title;
        TabShown tab;
    };
    // The workstation tree below picks entries 1, 2 and 7 by position, so inserting or reordering
    // rows means adjusting those indices.
    const Named recorder[] = {
        {u"CPageVantorBasicSetting", u"@#Basic Setting@@1-24-090219", TabShown::Always},
        {u"CPageVantorDisplaySetting", u"@#Customize Setting@@1-24-090219", TabShown::SingleRecorder},
        {u"CPageVantorAdminOnly", u"@#Admin Only@@1-Admin Only tab-100402", TabShown::Administrator},
        {u"CPageVantorHierarchySetting", u"@#Device Hierarchy@@1-24-090323", TabShown::Always},
        {u"CPageVantorChannelInfo", u"@#Channel Summary@@1-24-090616", TabShown::Always},
        {u"CPageVantorMailSetting", u"@#Mail Setting@@1-24-090415", TabShown::Always},
        {u"CPageHardwareMonitorSetting", u"@#Hardware Monitor@@1-24-100325", TabShown::Always},
        {u"CPageMultiMonitorSetting", u"@#Multiple Monitor@@1-24-090219", TabShown::Always},
    };
    // The result is dereferenced directly, so the table must contain a tree of each kind asked for
    // here.
    ElementTree* tree = table.Tree(ElementTreeKind::Recorder);
    tree->pages.clear();
    for (const Named& page : recorder) {
        replace(page.page, false);
        tree->pages.push_back(ElementPage{page.page, page.title, page.tab});
    }
    tree = table.Tree(ElementTreeKind::Workstation);
    // These three pages reuse the slots made for the recorder tree, so no further replace is
    // needed. The display page does not carry over its SingleRecorder condition.
    tree->pages = {{recorder[1].page, recorder[1].title}, {recorder[2].page, recorder[2].title, TabShown::Administrator},
                   {recorder[7].page, recorder[7].title}};
    replace(u"CPageSchedule", false);
    replace(u"CPageScheduleRPC", false);
    table.Tree(ElementTreeKind::Schedule)->pages = {{u"CPageSchedule", u"@#Basic Setting@@1-24-090219"}};
    table.Tree(ElementTreeKind::ScheduleActions)->pages = {{u"CPageScheduleRPC", u"@#Basic Setting@@1-24-090219"}};
}

TabHost::TabHost() : m_tabs(std::make_unique<CWqdTabControl>())
{
    // The window comes first because the tab control is created as its child.
    m_window.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
    m_tabs->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &m_window, 0);
}

TabHost::~TabHost()
{
    // Destroying the parent also destroys the tab control's window and its child pages while the
    // C++ objects still exist. The check covers a window that was never created.
    if (m_window.GetSafeHwnd() != nullptr)
        m_window.DestroyWindow();
}

CXTPTabControl& TabHost::Tabs() { return *m_tabs; }

std::vector<std::string> TabHost::Captions()
{
    std::vector<std::string> captions;
    for (int i = 0; i < m_tabs->GetItemCount(); ++i)
        captions.push_back(m_tabs->GetItem(i)->GetCaption().ToUtf8());
    return captions;
}

std::unique_ptr<wq::CVantorUnit> MakeRecorderUnit(const WCHAR* address)
{
    auto unit = std::make_unique<wq::CVantorUnit>();
    unit->m_address = address;
    unit->m_name = address;
    // One GUID serves both the unit and its recorder element, so either lookup in the kernel leads
    // to the same recorder.
    CoCreateGuid(&unit->m_vantorGuid);
    // The model must be set before the container is fetched, since the recorder element is added
    // through it.
    unit->SetElementModel(std::make_unique<wq::CUnitElementModel>());
    auto recorder = std::make_unique<wq::CEleVantor>(unit.get());
    recorder->SetGuid(unit->m_vantorGuid);
    recorder->SetName(u"Recorder");
    recorder->address = address;
    wq::CElementContainer::Of(unit.get())->Add(std::move(recorder));
    return unit;
}

std::unique_ptr<wq::CEleChannel> MakeChannel(wq::CVantorUnit& unit, const WCHAR* id, const WCHAR* vmodel,
                                             const WCHAR* controlType)
{
    // Without a control type the unit lists nothing for the model. Each call with one appends
    // another entry, even for a model already listed.
    if (controlType != nullptr) {
        wq::ConfigCameraDevice device;
        device.vendorModel = vmodel;
        device.controlType = controlType;
        unit.m_supportedDevices.push_back(device);
    }
    const CString name = CString(u"Cam ") + id;
    // The values go into the XML as they are, so id and model must not contain quotes, "<" or "&".
    // Id "3" gives the name "Cam 3".
    const CString text = CString(u"<wq:msgbody xmlns:wq='urn:wq'><wq:channel channel_id='") + id + u"' name='" + name +
                         u"' channel_name='" + name + u"' vmodel='" + vmodel + u"'/></wq:msgbody>";
    std::unique_ptr<wq::CEleChannel> channel = wq::CEleChannel::CreateChannelByXml(text.GetString(), &unit);
    // The XML carries no recorder, so the link to the unit is set here. If parsing yields no
    // channel, the caller gets null.
    if (channel != nullptr)
        channel->recorder_guid = unit.m_vantorGuid;
    return channel;
}

} // namespace pelion::settings::test
