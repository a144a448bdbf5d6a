#pragma once

// The recording block that every camera video page carries beside its stream settings: the
// channel's id and name, its recording schedule with Edit... and New..., and the pre- and
// post-recording times the recorder offers. The block owns the channel's common section on the
// video page: it writes the name and the three recording keys the user changed (the name compared
// exactly; the others keep the channel's), and a changed schedule is confirmed to the recorder at
// once. A list with nothing selected keeps the stored value: nothing is written for it.
//
// The page holds a block, binds it in its OnInitDialog and hands it its commands; the block's
// controls have the same identifiers on every video page (CameraResource.h).
//
// Thread: the user-interface thread only.

#include "Pelion/settings/kit/CScheduleCombo.h"
#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

class CBasicPage;
class CComboBox;

namespace wq {
class CEleChannel;
} // namespace wq

namespace pelion::settings {

/** The block's controls on a page; 0: the page has none (a sub-stream has no name of its own). */
struct RecordingControls {
    int channelId = 1493;
    int name = 1417;
    int nameLabel = 1946;
    int schedule = 1328;
    int editSchedule = 1094;
    int newSchedule = 1098;
    int pre = 1454;
    int post = 1451;
    int enableChannel = 1250;
};

class RecordingBlock {
public:
    /** `secondsKey`: the page's own translation key of the seconds text ("@#%s secs@@..."). */
    RecordingBlock(CBasicPage& page, const WCHAR* secondsKey, RecordingControls controls = {});
    ~RecordingBlock();
    RecordingBlock(const RecordingBlock&) = delete;
    RecordingBlock& operator=(const RecordingBlock&) = delete;

    /** Takes the page's schedule list (once its window exists). */
    void Attach();

    /** Shows the channel's id, name, recording levels and schedule; writes nothing. */
    void Load(wq::CEleChannel& channel, bool enabled);
    /** The same for a stream that can be switched off: the schedule controls are enabled only
     *  while both the page and the stream are. */
    void Load(wq::CEleChannel& channel, bool enabled, bool streamOn);
    /** The common section: writes the name, levels and schedule the user changed (each differs
     *  from what the channel held at the load and from what it holds now; the others keep the
     *  channel's), confirms the schedule to the recorder and returns the common bit; 0 when
     *  nothing was changed. */
    uint32_t Save(wq::CEleChannel& channel);
    /** A name the user typed must be a legal name; a refusal names its label. The channel's own
     *  name, untouched, passes (it is not written), and a character the name rule refuses is
     *  taken where the recorder's own name holds it (IsLegalEditedName). */
    bool Validate();
    /** Whether a name typed over `given` (the name the recorder gave) may be saved: the name
     *  rule, except that the characters it refuses are taken where `given` holds them too. */
    static bool IsLegalEditedName(const CString& name, const CString& given);
    void Enable(bool enabled);
    /** The channel's storage changed: storage taken away (the channel had a volume when loaded,
     *  or one was chosen since, and none is chosen now) forces the "disable" schedule, a channel
     *  that never had storage keeps the schedule shown, both with the list disabled; a newly
     *  assigned volume proposes the all-week schedule once. The page is marked modified when the
     *  schedule shown is not the channel's. */
    void Refresh(wq::CEleChannel* channel, bool enabled);
    /** A command of the page that belongs to the block; true when it was one. */
    bool OnCommand(WPARAM wParam);

    CScheduleCombo& Schedules() { return m_schedules; }
    /** The level id the list shows; empty when nothing is selected. */
    CString SelectedLevel(int control) const;

private:
    void FillLevels(wq::CEleChannel& channel);
    void KeepLoaded(const wq::CEleChannel& channel);
    void NewSchedule();
    void EditSchedule();
    CComboBox* List(int control) const;
    /** A volume chosen for the channel, or one the recorder records it to. */
    static bool HasStorage(const wq::CEleChannel& channel);

    CBasicPage& m_page;
    const WCHAR* m_secondsKey;
    RecordingControls m_ids;
    CScheduleCombo m_schedules;
    wq::CEleChannel* m_channel = nullptr;
    /** The channel had storage when loaded (the recorder's volume or one chosen), or was given
     *  one since: an empty choice then means the storage was taken away. */
    bool m_hadStorage = false;
    /** What the channel held when the block was loaded. */
    struct {
        CString name, pre, post, schedule;
    } m_loaded;
};

} // namespace pelion::settings
