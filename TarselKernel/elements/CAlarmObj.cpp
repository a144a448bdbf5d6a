/*
 * Keeps alarms in order of arrival under a rising number, with a second look-up from alarm and
 * volume id to those numbers and a running estimate of the memory used. Push, Erase, Recount and
 * Reset keep the three in step, so changes to the list have to go through them. An alarm changed
 * in place through GetAlalmObjPoint needs a Recount afterwards, or the total no longer matches its
 * contents.
 */
#include "TarselKernel/elements/CAlarmObj.h"

#include <algorithm>

namespace wq {

// Copies the texts, attributes, clips and live channels only. Ids, state, begin and end times and
// `detail_loaded` stay as they are, so the alarm keeps its key in a container, though its size may
// change.
void CAlarmObj::UpdateValues(const CAlarmObj& from)
{
    if (&from == this)
        return;
    comment = from.comment;
    description = from.description;
    instruction = from.instruction;
    acker = from.acker;
    ack_time = from.ack_time;
    attributes = from.attributes;
    clips = from.clips;
    live_channels = from.live_channels;
}

namespace {

/** Heap bytes of a text beyond the object itself (its buffer when it outgrew the object's own). */
std::size_t TextBytes(const CString& text)
{
    constexpr std::size_t kInline = 7; //< what a text keeps without a buffer of its own
    const std::size_t length = static_cast<std::size_t>(text.GetLength());
    // The added one is the terminator: 7 characters count as 0 bytes, 8 as 9 * 2 = 18.
    return length > kInline ? (length + 1) * sizeof(WCHAR) : 0;
}

/** A map or list node with its bookkeeping. */
constexpr std::size_t kNodeBytes = 48;

} // namespace

// An estimate. The size of Entry already covers the alarm's fixed part, so the texts add only
// their buffers, while list items add their own object as well.
std::size_t CAlarmObjContainer::BytesOf(const CAlarmObj& a)
{
    std::size_t bytes = sizeof(Entry) + kNodeBytes;
    for (const CString* text : {&a.alarm_id, &a.volume_id, &a.alarm_source, &a.priority, &a.state, &a.display_state,
                                &a.begin_time, &a.end_time, &a.type, &a.user_alarm_name, &a.recorder_address,
                                &a.recorder_name, &a.comment, &a.description, &a.instruction, &a.acker, &a.ack_time})
        bytes += TextBytes(*text);
    for (const CString& channel : a.channels)
        bytes += sizeof(CString) + TextBytes(channel);
    for (const CString& channel : a.live_channels)
        bytes += sizeof(CString) + TextBytes(channel);
    for (const CAlarmObjClipInfo& clip : a.clips)
        bytes += sizeof(CAlarmObjClipInfo) + TextBytes(clip.channel) + TextBytes(clip.clip_id) +
                 TextBytes(clip.begin_time) + TextBytes(clip.end_time) + TextBytes(clip.clip_type);
    POSITION at = a.attributes.GetStartPosition();
    while (at != nullptr) {
        CString key, value;
        a.attributes.GetNextAssoc(at, key, value);
        bytes += 2 * sizeof(CString) + TextBytes(key) + TextBytes(value);
    }
    // Its entry in the look-up by ids: the key's text, the number and the node.
    bytes += (static_cast<std::size_t>(a.alarm_id.GetLength() + a.volume_id.GetLength()) + 2) * sizeof(WCHAR) +
             sizeof(uint64_t) + kNodeBytes;
    return bytes;
}

// A null id counts as an empty one, in storing and in searching alike.
std::u16string CAlarmObjContainer::KeyOf(const WCHAR* alarmId, const WCHAR* volumeId)
{
    std::u16string key = alarmId != nullptr ? alarmId : u"";
    key += u'\0'; // no id holds it: the two parts never run into each other
    key += volumeId != nullptr ? volumeId : u"";
    return key;
}

// Does not look for duplicates: a second alarm with the same ids gets its own number, listed after
// the first. Key and size are taken before the move empties the alarm.
void CAlarmObjContainer::Push(CAlarmObj&& alarm)
{
    const uint64_t number = m_next++;
    std::u16string key = KeyOf(alarm.alarm_id, alarm.volume_id);
    const std::size_t bytes = BytesOf(alarm);
    m_alarms.emplace_hint(m_alarms.end(), number, Entry{std::move(alarm), bytes});
    m_byKey[std::move(key)].push_back(number);
    m_bytes += bytes;
}

int CAlarmObjContainer::PushWithin(CAlarmObj alarm, std::size_t maxBytes)
{
    Push(std::move(alarm));
    int dropped = 0;
    // The newest alarm stays even if it alone exceeds the limit. With a limit of 1000 and sizes
    // 400, 500 and a new 300, the total of 1200 falls to 800 after one drop, and 1 is returned.
    while (m_bytes > maxBytes && m_alarms.size() > 1) {
        Erase(m_alarms.begin());
        ++dropped;
    }
    return dropped;
}

// Returns a copy, or a default alarm for an index out of range. It steps from the oldest entry, so
// the cost grows with the index.
CAlarmObj CAlarmObjContainer::Get(int index) const
{
    if (index < 0 || index >= GetCount())
        return CAlarmObj();
    return std::next(m_alarms.begin(), index)->second.alarm;
}

CAlarmObjContainer::Alarms::iterator CAlarmObjContainer::Find(const WCHAR* alarmId, const WCHAR* volumeId)
{
    const auto found = m_byKey.find(KeyOf(alarmId, volumeId));
    if (found == m_byKey.end() || found->second.empty())
        return m_alarms.end();
    // The front number is the oldest, so among duplicates the earliest alarm is found.
    return m_alarms.find(found->second.front());
}

void CAlarmObjContainer::Erase(Alarms::iterator it)
{
    // Built from the alarm's present ids, so these must not change while it is stored. It also has
    // to happen before the entry is erased below.
    const auto key = m_byKey.find(KeyOf(it->second.alarm.alarm_id, it->second.alarm.volume_id));
    if (key != m_byKey.end()) {
        std::vector<uint64_t>& numbers = key->second;
        numbers.erase(std::find(numbers.begin(), numbers.end(), it->first));
        if (numbers.empty())
            m_byKey.erase(key);
    }
    // Subtracts the size recorded for the entry, not a fresh one, so the total stays right even if
    // the alarm has changed since.
    m_bytes -= it->second.bytes;
    m_alarms.erase(it);
}

// Ignores the volume and returns the first match in order of arrival, or -1. The position suits
// Get only until an earlier alarm is removed.
int CAlarmObjContainer::IndexOf(const WCHAR* alarmId, bool needDetail) const
{
    const CString alarm(alarmId != nullptr ? alarmId : u"");
    int index = 0;
    for (const auto& [number, entry] : m_alarms) {
        if (entry.alarm.alarm_id == alarm && (!needDetail || entry.alarm.detail_loaded != 0))
            return index;
        ++index;
    }
    return -1;
}

// The pointer leads into the container and ends with the entry, which a later PushWithin may drop.
CAlarmObj* CAlarmObjContainer::GetAlalmObjPoint(const WCHAR* alarmId, const WCHAR* volumeId)
{
    const auto it = Find(alarmId, volumeId);
    return it != m_alarms.end() ? &it->second.alarm : nullptr;
}

int CAlarmObjContainer::GetAlalmObj(const WCHAR* alarmId) const
{
    return IndexOf(alarmId, false);
}

int CAlarmObjContainer::GetViewInfoAlarmObj(const WCHAR* alarmId) const
{
    return IndexOf(alarmId, true);
}

void CAlarmObjContainer::Remove(const WCHAR* alarmId, const WCHAR* volumeId)
{
    const auto it = Find(alarmId, volumeId);
    if (it != m_alarms.end())
        Erase(it);
}

void CAlarmObjContainer::Recount(const WCHAR* alarmId, const WCHAR* volumeId)
{
    const auto it = Find(alarmId, volumeId);
    if (it == m_alarms.end())
        return;
    // The old size has to leave the total before it is overwritten: from 300 to 450, the total
    // grows by 150.
    m_bytes -= it->second.bytes;
    it->second.bytes = BytesOf(it->second.alarm);
    m_bytes += it->second.bytes;
}

// The running number is not set back, so numbers are not used again after a reset.
void CAlarmObjContainer::Reset()
{
    m_alarms.clear();
    m_byKey.clear();
    m_bytes = 0;
}

CSearchAlarmObjContainer::~CSearchAlarmObjContainer() = default;

void CSearchAlarmObjContainer::Reset()
{
    results.Reset();
    offset = total = max_records = 0;
    recorder_name.Empty();
}

} // namespace wq
