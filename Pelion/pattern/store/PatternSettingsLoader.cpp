#include "Pelion/pattern/store/PatternSettingsLoader.h"

#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/network/WQNPSettingsStore.h"
#include "Pelion/pattern/store/PatternFiles.h"
#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/xml/GenericXml.h"
#include "sqlite/CppSQLite3.h"
#include "sdrv/viewer/ViewerDisplayOption.h"

using namespace wq;
using namespace wq::pattern;
using namespace Generic;

namespace {

/** One stored row of the viewer's options: its flag (none: always stored as shown) and its
 *  colour (none: stored as black and never read back). */
struct ViewerRow {
    const char* name;
    bool DisplayOptionValues::*flag;
    COLORREF_ DisplayOptionValues::*colour;
};

const ViewerRow kViewerRows[] = {
    {"channel_name", &DisplayOptionValues::channelNameShown, &DisplayOptionValues::channelNameColour},
    {"time_line", &DisplayOptionValues::timeLineShown, nullptr},
    {"sub_channel", &DisplayOptionValues::subChannelShown, nullptr},
    {"timestamp", &DisplayOptionValues::timeStampShown, &DisplayOptionValues::timeStampColour},
    {"keyboard_addr", &DisplayOptionValues::keyboardAddressShown, &DisplayOptionValues::keyboardAddressColour},
    {"selected_border", nullptr, &DisplayOptionValues::selectedBorderColour},
    {"selected_border_gray", nullptr, &DisplayOptionValues::selectedBorderInactiveColour},
    {"unselected_border", nullptr, &DisplayOptionValues::unselectedBorderColour},
    {"roi_border", nullptr, &DisplayOptionValues::roiBorderColour},
    {"alarm_border", &DisplayOptionValues::alarmBorderShown, &DisplayOptionValues::alarmBorderColour},
    {"viewer_id_hint", nullptr, &DisplayOptionValues::viewerIdHintColour},
    {"camera_id_hint", nullptr, &DisplayOptionValues::cameraIdHintColour},
    {"monitor_id_hint", nullptr, &DisplayOptionValues::monitorIdHintColour},
};

/** The time bar's rows, in kind order. */
const char* const kTimeBarRows[TimeBarDisplayOption::kKindCount] = {"manual", "schedule", "normal", "alarm",
                                                                     "no_video", "motion", "alarm_idx"};

CMsgVmsPatternDisplayOption Row(const char* name, int user, bool visible, COLORREF_ colour, const std::string& format)
{
    CMsgVmsPatternDisplayOption row;
    row.set_option_name(name);
    row.set_user_id(user);
    row.set_visible(visible ? 1 : 0);
    row.set_r(RedOf(colour));
    row.set_g(GreenOf(colour));
    row.set_b(BlueOf(colour));
    row.set_format(format);
    return row;
}

COLORREF_ ColourOf(const CMsgVmsPatternDisplayOption& row)
{
    return MakeRgb(uint8_t(row.get_r() & 255), uint8_t(row.get_g() & 255), uint8_t(row.get_b() & 255));
}

int UserId(VmsConfigHandler& store, const std::u16string& user)
{
    CMsgVmsUserAccount account;
    return store.queryUserAccount(account, ToUtf8(user)) > 0 ? account.user_id : 0;
}

} // namespace

bool PatternSettingsXmlLoader::Load(const std::u16string& path)
{
    std::string bytes;
    if (ReadTextFile(ToUtf8(path), bytes) != FileRead::Read || bytes.empty())
        return false;
    ParseSettings(FromUtf8(bytes));
    return true;
}

bool PatternSettingsXmlLoader::Save(const std::u16string& path)
{
    std::u16string text;
    ToXml(text);
    return WriteTextFile(ToUtf8(path), ToUtf8(text));
}

bool PatternSettingsXmlLoader::ToXml(std::u16string& text) const
{
    text += FromUtf8(MessageBodyHead()) + u"<wq:pattern_settings>\n" + TimeBarDisplayOption::Instance().ToXml()
            + ViewerDisplayOption::instance().toXml() + u"</wq:pattern_settings>\n" + FromUtf8(kMessageBodyTail);
    return true;
}

bool PatternSettingsXmlLoader::ParseSettings(const std::u16string& text)
{
    CXml document;
    if (!document.LoadXml(text))
        return true;
    std::unique_ptr<CXmlNodes> found = document.SelectNodes(u"//wq:pattern_settings");
    if (!found || found->GetCount() != 1)
        return true;
    std::unique_ptr<CXmlNodes> children = found->GetItem(0)->GetChildren();
    for (int32_t i = 0; children && i < children->GetCount(); ++i) {
        std::unique_ptr<CXmlNode> child = children->GetItem(i);
        if (!child || child->IsNull())
            continue;
        const std::u16string name = child->GetName();
        if (EqualsNoCase(name, u"wq:time_bar_display_option"))
            TimeBarDisplayOption::Instance().FromXml(child->GetOuterXml());
        else if (EqualsNoCase(name, u"wq:viewer_display_option"))
            ViewerDisplayOption::instance().fromXml(child->GetOuterXml().c_str());
    }
    return true;
}

PatternSettingsDbLoader::PatternSettingsDbLoader(std::shared_ptr<VmsConfigHandler> store) : m_store(std::move(store)) {}

std::shared_ptr<VmsConfigHandler> PatternSettingsDbLoader::Store() const
{
    return m_store ? m_store : ConfigManager::instance()->getVmsConfigHandler();
}

bool PatternSettingsDbLoader::Load(const std::u16string& user)
{
    ApplyStored(ReadStored(*Store(), user));
    return true;
}

std::vector<CMsgVmsPatternDisplayOption> PatternSettingsDbLoader::ReadStored(VmsConfigHandler& store,
                                                                             const std::u16string& user)
{
    const int userId = UserId(store, user);
    std::vector<CMsgVmsPatternDisplayOption> rows;
    auto read = [&](const char* name) {
        CMsgVmsPatternDisplayOption stored;
        if (store.queryPatternDisplayOption(stored, name, userId) > 0) {
            stored.set_option_name(name);
            rows.push_back(std::move(stored));
        }
    };
    for (const ViewerRow& row : kViewerRows)
        read(row.name);
    for (const char* name : kTimeBarRows)
        read(name);
    return rows;
}

void PatternSettingsDbLoader::ApplyStored(const std::vector<CMsgVmsPatternDisplayOption>& rows)
{
    auto find = [&](const char* name) -> const CMsgVmsPatternDisplayOption* {
        for (const CMsgVmsPatternDisplayOption& row : rows)
            if (row.get_option_name() == name)
                return &row;
        return nullptr;
    };
    DisplayOptionValues values = ViewerDisplayOption::instance().values();
    for (const ViewerRow& row : kViewerRows) {
        const CMsgVmsPatternDisplayOption* stored = find(row.name);
        if (!stored)
            continue;
        if (row.flag)
            values.*row.flag = stored->get_visible() != 0;
        if (row.colour)
            values.*row.colour = ColourOf(*stored);
        if (std::string(row.name) == "timestamp")
            values.timeFormat = FromUtf8(stored->get_format());
    }
    ViewerDisplayOption::instance().setValues(values);
    TimeBarDisplayOption& timeBar = TimeBarDisplayOption::Instance();
    for (int kind = 0; kind < TimeBarDisplayOption::kKindCount; ++kind) {
        const CMsgVmsPatternDisplayOption* stored = find(kTimeBarRows[kind]);
        if (!stored)
            continue;
        timeBar.visible[size_t(kind)] = stored->get_visible() != 0;
        timeBar.colours[size_t(kind)] = ColourOf(*stored);
    }
}

std::vector<CMsgVmsPatternDisplayOption> PatternSettingsDbLoader::CurrentRows()
{
    const DisplayOptionValues values = ViewerDisplayOption::instance().values();
    std::vector<CMsgVmsPatternDisplayOption> rows;
    for (const ViewerRow& row : kViewerRows)
        rows.push_back(Row(row.name, 0, row.flag ? values.*row.flag : true, row.colour ? values.*row.colour : 0,
                           std::string(row.name) == "timestamp" ? ToUtf8(values.timeFormat) : std::string()));
    const TimeBarDisplayOption& timeBar = TimeBarDisplayOption::Instance();
    for (int kind = 0; kind < TimeBarDisplayOption::kKindCount; ++kind)
        rows.push_back(Row(kTimeBarRows[kind], 0, timeBar.visible[size_t(kind)], timeBar.colours[size_t(kind)], {}));
    return rows;
}

bool PatternSettingsDbLoader::Write(VmsConfigHandler& store, const std::u16string& user,
                                    std::vector<CMsgVmsPatternDisplayOption> rows)
{
    try {
        const int userId = UserId(store, user);
        for (CMsgVmsPatternDisplayOption& row : rows)
            row.set_user_id(userId);
        // The save replaces every row of its user; earlier versions kept the network pattern's
        // rows under user 0, which is also the user of a save with nobody signed in.
        if (userId == WQNPSettingsStore::kEarlierWorkstationRows)
            WQNPSettingsStore::MoveEarlierRows(store);
        return store.savePatternSettings(rows, userId) == 1;
    } catch (const CppSQLite3Exception&) {
        return false; // rolled back: the stored options are as they were
    }
}

bool PatternSettingsDbLoader::Save(const std::u16string& user)
{
    return Write(*Store(), user, CurrentRows());
}

std::string PatternSettingsDbLoader::WriteKey(const std::u16string& user)
{
    return "pattern-settings:" + ToUtf8(user);
}

void PatternSettingsDbLoader::SaveLater(const std::u16string& user, Stored stored)
{
    std::shared_ptr<VmsConfigHandler> store = Store();
    VmsConfigHandler* handler = store.get();
    store->postWrite(
        WriteKey(user),
        [handler, user, rows = CurrentRows()] { return Write(*handler, user, rows) ? 1 : -1; },
        [stored = std::move(stored)](int result) {
            if (stored)
                stored(result >= 1);
        });
}

bool LoadViewerSpeedBound(int32_t& out, std::shared_ptr<VmsConfigHandler> store)
{
    if (!store)
        store = ConfigManager::instance()->getVmsConfigHandler();
    CMsgVmsDarthSidious bounds;
    if (store->queryDarthSidious(bounds) <= 0)
        return false;
    out = bounds.viewer_speed_bound;
    return true;
}
