/*
 * Turns an event's type code and raw parameters into translated texts, driven by two tables: one
 * from type code to the key of its name, one from type code to a detail format and the sources of
 * its values. insertType has to run before createDetailSttring, which picks the format by the
 * stored type, and recorder_address and the parameters have to be set by then because names are
 * looked up with them. The translated type names live in one map shared by all events, filled
 * without a lock by the first constructor that finds it empty. The containers hold events by
 * value, so sorting or resetting one list leaves copies elsewhere untouched.
 */
#include "TarselKernel/elements/CEventLogObj.h"

#include <algorithm>

#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/ElementDirectory.h"
#include "TarselKernel/util/TarselUtility.h"

namespace wq {

using ele::Tr;

namespace {

// Stands in for both an unknown category and an unknown type. It is translated at each use,
// whereas the type names are translated once and kept.
constexpr WCHAR kUnknown[] = u"@#Unknown@@1-50-090219";

// The type is the whole code with its category, since insertType looks up the full text. The key
// is stored untranslated; the constructor runs it through Tr.
struct TypeRow {
    const WCHAR* type;
    const WCHAR* key;
};
const TypeRow kTypes[] = {
    {u"19:1", u"@#EVENT_SYS_COMPARE_EVENT_TYPE@@1-50-090219"},
    {u"19:4", u"@#EVENT_SYS_SERVICE_STARTED@@1-50-090219"},
    {u"19:5", u"@#EVENT_SYS_SERVICE_STOPPED@@1-50-090219"},
    {u"19:6", u"@#EVENT_SYS_SERVICE_STOPPED_ABNORMALLY@@1-50-090219"},
    {u"19:7", u"@#EVENT_SYS_WQSP_ALARM_NOTIFY@@1-50-090219"},
    {u"19:8", u"@#EVENT_SYS_FILE_IO_ERROR@@1-50-090219"},
    {u"19:9", u"@#EVENT_SYS_REPOS_WARNING@@1-50-090219"},
    {u"19:10", u"@#EVENT_SYS_REPOS_FAILURE@@1-50-090219"},
    {u"19:13", u"@#EVENT_SYS_REPOS_UPGRADE@@1-50-090622"},
    {u"19:14", u"@#EVENT_SYS_REPOS_DOWNGRADE@@1-50-090622"},
    {u"19:15", u"@#EVENT_SYS_SCHEDULE_RESTART_SYSTEM@@1-50-100426"},
    {u"19:16", u"@#EVENT_SYS_HARDWARE_WARNING@@1-50-100225"},
    {u"20:1", u"@#EVENT_CAM_VLOSS@@1-50-090219"},
    {u"20:2", u"@#EVENT_CAM_VBACK@@1-50-090219"},
    {u"20:3", u"@#EVENT_CAM_MOTION_BEGIN@@1-50-090219"},
    {u"20:4", u"@#EVENT_CAM_MOTION_END@@1-50-090219"},
    {u"20:5", u"@#EVENT_CAM_MOTION_ACT@@1-50-090219"},
    {u"20:6", u"@#EVENT_CAM_DI_ACTIVE@@1-50-090219"},
    {u"20:7", u"@#EVENT_CAM_DI_INACTIVE@@1-50-090219"},
    {u"20:8", u"@#EVENT_CAM_DO_TRIGGERED@@1-50-090219"},
    {u"20:9", u"@#EVENT_CAM_SWIN_CHANGED@@1-50-090219"},
    {u"20:10", u"@#EVENT_CAM_STATE_CHANGED@@1-50-090219"},
    {u"20:11", u"@#EVENT_CAM_RECORDING_STARTED@@1-50-090219"},
    {u"20:12", u"@#EVENT_CAM_RECORDING_STOPPED@@1-50-090219"},
    {u"20:13", u"@#EVENT_CAM_CHANNEL_RECONNECTED@@1-50-090219"},
    {u"20:14", u"@#EVENT_CAM_VIDEO_RECYCLED@@1-50-090219"},
    {u"20:15", u"@#EVENT_CAM_TAMPERING@@1-50-090219"},
    {u"20:16", u"@#EVENT_CAM_SETTING_CHANGED@@1-50-090219"},
    {u"20:17", u"@#EVENT_CAM_PRERECORDING_DONE@@1-50-090219"},
    {u"21:1", u"@#EVENT_ACC_CHANGED_DEVICE_SETTING@@1-50-090219"},
    {u"21:2", u"@#EVENT_ACC_CHANGED_DEVICE_SWIN_SETTING@@1-50-090219"},
    {u"21:3", u"@#EVENT_ACC_CHANGED_DEVICE_VIDEOCODEC_SETTING@@1-50-090219"},
    {u"21:4", u"@#EVENT_ACC_CHANGED_DEVICE_MOTION_SETTING@@1-50-090219"},
    {u"21:5", u"@#EVENT_ACC_ENABLED_DISABLED_CHANNEL@@1-50-090219"},
    {u"21:6", u"@#EVENT_ACC_CHANGED_STORAGE_SETTING@@1-50-090219"},
    {u"21:7", u"@#EVENT_ACC_CHANGED_ALARM_SETTING@@1-50-090219"},
    {u"21:8", u"@#EVENT_ACC_CHANGED_SCHEDULE_SETTING@@1-50-090219"},
    {u"21:9", u"@#EVENT_ACC_CHANGED_USER_AUTHORITY@@1-50-090219"},
    {u"21:10", u"@#EVENT_ACC_LOGON_SYSTEM@@1-50-090219"},
    {u"21:11", u"@#EVENT_ACC_LOGON_SYSTEM_FAILURE@@1-50-090219"},
    {u"21:12", u"@#EVENT_ACC_LOGOUT_SYSTEM@@1-50-090219"},
    {u"21:13", u"@#EVENT_ACC_EXPORT_VIDEO_CLIP@@1-50-090219"},
    {u"21:14", u"@#EVENT_ACC_ACKNOWLEDGED_ALARM@@1-50-090219"},
    {u"21:15", u"@#EVENT_ACC_CHANGED_SYSTEM_SETTING@@1-50-090219"},
    {u"21:16", u"@#EVENT_ACC_KEY_TRIGGER@@1-50-090219"},
    {u"21:17", u"@#EVENT_ACC_MANUAL_RECORDING@@1-50-090219"},
    {u"21:18", u"@#EVENT_ACC_PLAYBACK_VIDEO_CLIP@@1-50-090219"},
    {u"21:19", u"@#EVENT_ACC_SNAPSHOT_VIDEO_IMAGE@@1-50-090219"},
    {u"21:20", u"@#EVENT_ACC_CHANGED_ALARM_RULE_SETTING@@1-50-090219"},
    {u"21:21", u"@#EVENT_ACC_KICK_OUT_USER@@1-50-100225"},
    {u"21:22", u"@#EVENT_ACC_SYSTEM_RESTART@@1-50-100225"},
    {u"21:23", u"@#EVENT_ACC_PTZ_CONTROL@@1-50-100209"},
};

/** How one value of a detail text is made from the parameters p1 to p4. */
enum class Value { None, P1, P2, P3, P4, Channel1, Channel2, Channel3, User1, FailedLogon1, Input12, Time3, Time4,
                   Action1, Action2 };

// Ties one detail format to the event types that use it. The entries of values fill the "%s"
// places by position, so their order has to follow the format and its translations.
struct DetailRow {
    const WCHAR* types; //< the event types, each followed by a blank
    const WCHAR* format;
    // Rows may give fewer than four entries: the rest are zero-initialised, which is None only
    // because None is the first enumerator.
    Value values[4];    //< unused places None
};

// Types not listed (19:16, 21:21 and every other) get no detail.
const DetailRow kDetails[] = {
    {u"19:8 ", u"@#Volume ID: %s; Repository: %s; File Type: %s; File Path: %s@@1-50-090219",
     {Value::P1, Value::P2, Value::P3, Value::P4}},
    {u"19:9 19:10 ", u"@#Volume ID: %s; Volume Name: %s; Repository: %s@@1-50-090219", {Value::P1, Value::P2, Value::P3}},
    {u"19:13 19:14 ", u"@#Volume ID: %s; Volume Name: %s; Channel ID: %s REC State%s@@1-50-090622",
     {Value::P1, Value::P2, Value::P3, Value::P4}},
    {u"19:15 ", u"@#Action: %s@@1-50-100225", {Value::Action1}},
    {u"20:1 20:2 20:3 20:4 20:11 20:12 20:13 20:15 ", u"@#Channel: %s@@1-50-090219", {Value::Channel1}},
    {u"20:6 20:7 ", u"@#Channel: %s; DI: %s@@1-50-090219", {Value::Channel1, Value::Input12}},
    {u"20:9 ", u"@#Channel: %s; Sub Channel1: %s; Sub Channel2: %s@@1-50-090219",
     {Value::Channel1, Value::Channel2, Value::Channel3}},
    {u"21:1 21:2 21:4 ", u"@#User: %s; Channel: %s; Action: %s@@1-50-090219", {Value::User1, Value::Channel2, Value::P3}},
    {u"21:3 ", u"@#User: %s; Channel: %s; Codec: %s@@1-50-090219", {Value::User1, Value::Channel2, Value::P3}},
    {u"21:5 ", u"@#User: %s; Channel: %s; Message: %s@@1-50-090219", {Value::User1, Value::Channel2, Value::P3}},
    {u"21:6 21:7 21:8 21:9 21:15 ", u"@#User: %s; Message: %s@@1-50-090219", {Value::User1, Value::P2}},
    {u"21:10 21:12 ", u"@#User: %s@@1-50-090219", {Value::User1}},
    {u"21:11 ", u"@#User: %s@@1-50-090219", {Value::FailedLogon1}},
    {u"21:13 ", u"@#User: %s; Channel: %s; Begin Time: %s; End Time: %s@@1-50-090219",
     {Value::User1, Value::Channel2, Value::Time3, Value::Time4}},
    {u"21:14 ", u"@#User: %s; Alarm ID: %s@@1-50-090219", {Value::User1, Value::P2}},
    {u"21:16 ", u"@#User: %s; Hot Key: %s@@1-50-090219", {Value::User1, Value::P2}},
    {u"21:17 ", u"@#User: %s; Channel: %s@@1-50-090219", {Value::User1, Value::Channel2}},
    {u"21:18 21:19 ", u"@#User: %s; Channel: %s; Seek Time: %s@@1-50-090219",
     {Value::User1, Value::Channel2, Value::Time3}},
    {u"21:20 ", u"@#User: %s; Message: %s; Rule ID: %s@@1-50-090219", {Value::User1, Value::P2, Value::P3}},
    {u"21:22 ", u"@#User: %s; Action: %s@@1-50-100225", {Value::User1, Value::Action2}},
};

// Finds a code as a whole word by putting blanks around both sides. Without them "20:1" would also
// be found inside "20:11"; with them " 20:1 " matches only its own entry. The blank added in front
// lets the first code of a list match, and the blank after each code in the table lets the last
// one match.
bool ListsType(const WCHAR* types, const CString& type)
{
    return !type.IsEmpty() && (u" " + CString(types)).Find(u" " + type + u" ") >= 0;
}

CString ActionText(const CString& action)
{
    if (action.CompareNoCase(u"SystemShutdown") == 0)
        return Tr(u"@#Shutdown Orvalis@@1-50-091113");
    if (action.CompareNoCase(u"SystemReboot") == 0)
        return Tr(u"@#Reboot Orvalis@@1-50-091113");
    if (action.CompareNoCase(u"ServiceRestart") == 0)
        return Tr(u"@#Restart Service@@1-50-091113");
    // An unrecognised action gives the empty text, so its place in the detail stays blank instead
    // of showing the raw word.
    return CString();
}

// The by-value parameter gives the conversion a string of its own, so the parameter texts held by
// createDetailSttring stay unchanged.
CString TimeText(CString seconds)
{
    return TarselUtility::TimeValueToDisplay(seconds);
}

// Keeps the map as a function-local static, so it is constructed on first use, even for an event
// created during static initialisation. Callers get a reference to that one map, not a copy.
std::map<CString, CString>& TypeTable()
{
    static std::map<CString, CString> table;
    return table;
}

} // namespace

CEventLogObj::CEventLogObj()
{
    // Only an empty map is filled, so later events reuse the texts and do not pick up a change of
    // language. If a type were listed twice in kTypes, emplace would keep the first row.
    std::map<CString, CString>& table = TypeTable();
    if (table.empty())
        for (const TypeRow& row : kTypes)
            table.emplace(row.type, Tr(row.key));
}

CEventLogObj::~CEventLogObj() = default;

// Does not fill the table itself: before the first event has been constructed, the returned map is
// empty. The reference stays valid and shows the entries once they are added.
const std::map<CString, CString>& CEventLogObj::type2gui()
{
    return TypeTable();
}

// Splits at the first colon: "20:6" gives category "20" and is then looked up whole as a type. The
// two lookups are independent, so "19:99" keeps the system category and gets only an unknown type
// text. Text without a colon has an empty category code and an unknown category, but is still
// stored as the type.
void CEventLogObj::insertType(const CString& text)
{
    const int colon = text.Find(u':');
    category_code = colon >= 0 ? text.Left(colon) : CString();
    if (category_code == u"19")
        category_name = Tr(u"@#System Event@@1-50-090219");
    else if (category_code == u"20")
        category_name = Tr(u"@#Camera Event@@1-50-090219");
    else if (category_code == u"21")
        category_name = Tr(u"@#User Event@@1-50-090219");
    else
        category_name = Tr(kUnknown);
    type = text;
    // Uses find because operator[] would add an empty entry for each unknown code to the map that
    // type2gui hands out.
    const auto row = TypeTable().find(text);
    type_text = row != TypeTable().end() ? row->second : Tr(kUnknown);
}

// Any key is stored, but the detail text reads only "index.1" to "index.4". A detail already built
// does not change until createDetailSttring runs again.
void CEventLogObj::insertAttributes(const CString& key, const CString& value)
{
    parameters[key] = value;
}

// Builds the key from the number, so 3 reads "index.3". The lookup result is ignored because a
// missing key leaves value empty, which is what the detail text then shows.
CString CEventLogObj::Parameter(int index) const
{
    CString key, value;
    key.Format(u"index.%d", index);
    parameters.Lookup(key, value);
    return value;
}

void CEventLogObj::createDetailSttring()
{
    // Cleared first, so an event refilled with a type that has no detail does not keep the earlier
    // text.
    detail.Empty();
    // The empty first entry makes p[n] the parameter "index.n".
    const CString p[] = {CString(), Parameter(1), Parameter(2), Parameter(3), Parameter(4)};
    // Handled apart from the table because its labels are four separate keys and the layout itself
    // is not translated. Labels and values alternate to fill the eight places, and the parameters
    // appear as sent, without name lookups.
    if (type == u"21:23") {
        detail = ele::Fill(u"%s: %s; %s: %s; %s: %s; %s: %s",
                           {Tr(u"@#User@@1-50-100210"), p[1], Tr(u"@#Client IP@@1-50-100210"), p[2],
                            Tr(u"@#Channel@@1-50-100210"), p[3], Tr(u"@#Action@@1-50-100210"), p[4]});
        return;
    }
    // The first row that lists the type wins, so a type added to a second row would have no effect
    // there.
    const auto row = std::find_if(std::begin(kDetails), std::end(kDetails),
                                  [&](const DetailRow& r) { return ListsType(r.types, type); });
    if (row == std::end(kDetails))
        return;
    // Evaluated per entry of the chosen row, so directory lookups happen only for names that the
    // format shows.
    auto value = [&](Value v) -> CString {
        switch (v) {
        case Value::P1: return p[1];
        case Value::P2: return p[2];
        case Value::P3: return p[3];
        case Value::P4: return p[4];
        // The number in a Channel value is the parameter that holds the channel. Camera events
        // carry it first; user events carry the account first and the channel second, hence
        // Channel2 in their rows.
        case Value::Channel1: return ElementDirectory::GetChannelName(recorder_address, p[1]);
        case Value::Channel2: return ElementDirectory::GetChannelName(recorder_address, p[2]);
        case Value::Channel3: return ElementDirectory::GetChannelName(recorder_address, p[3]);
        case Value::User1: return ElementDirectory::GetUserName(recorder_address, p[1]);
        case Value::FailedLogon1: {
            // A failed log-on may name an account the recorder does not have: then the text as sent.
            const CString user = ElementDirectory::GetUserName(recorder_address, p[1]);
            return user.IsEmpty() ? p[1] : user;
        }
        // Needs two parameters for one place: the channel in the first and its input in the
        // second.
        case Value::Input12: return ElementDirectory::GetChannelDIName(recorder_address, p[1], p[2]);
        case Value::Time3: return TimeText(p[3]);
        case Value::Time4: return TimeText(p[4]);
        case Value::Action1: return ActionText(p[1]);
        case Value::Action2: return ActionText(p[2]);
        case Value::None: break;
        }
        return CString();
    };
    std::vector<CString> values;
    // None adds no piece at all. For "21:5" the row gives user name, channel name and third
    // parameter, three values for three places; a None between used entries would shift later
    // values one place to the left.
    for (const Value v : row->values)
        if (v != Value::None)
            values.push_back(value(v));
    // Only "%s" places are filled: a translated format cannot read what it was not given.
    detail = ele::Fill(Tr(row->format), values);
}

CEventLogObjContainer::~CEventLogObjContainer() = default;

CEventLogObj CEventLogObjContainer::Get(int index) const
{
    // The range is tested while the index is still signed; cast to size_t first, -1 would become a
    // huge position.
    return index >= 0 && index < GetCount() ? m_events[static_cast<size_t>(index)] : CEventLogObj();
}

void CEventLogObjContainer::SortByBeginTime()
{
    // Events with equal begin times keep the order in which they were pushed. Because texts are
    // compared, "9" sorts after "10": the order follows time only if all begin times share one
    // fixed-width form, largest unit first.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const CEventLogObj& a, const CEventLogObj& b) { return a.begin_time.str() < b.begin_time.str(); });
}

void CEventLogObjContainer::Reset()
{
    // Swapping with a temporary also gives back the memory of a large list, which clear() would
    // keep as capacity.
    std::vector<CEventLogObj>().swap(m_events);
}

CSearchEventLogObjContainer::~CSearchEventLogObjContainer() = default;

void CSearchEventLogObjContainer::Reset()
{
    results.Reset();
    offset = total = 0;
    recorder_name.Empty();
}

} // namespace wq
