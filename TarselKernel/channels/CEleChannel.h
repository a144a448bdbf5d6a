#pragma once

// One camera channel of one recorder: the base of every vendor channel class. It holds what all
// cameras share: identity texts, the state the recorder reports, the "common" settings, digital
// I/O points, PTZ preset points, the storage assignment, the model profile, the alarm-rule
// offers, the simple alarm rule and the sub-channels of multi-stream cameras. The vendor classes
// add their settings sections.
//
// The channel owns its points, sub-channels and simple rule; the profile tree is shared with
// its clones. User-interface thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "TarselKernel/elements/CElementBase.h"
#include "TarselKernel/elements/KernelTags.h"
#include "platform/afx/Collections.h"

namespace wq {

class CCameraProfileTag;
class CEleAlarmRuleItem;
class CEleChannelSimpleAlarmRule;
class CEleDIO;

class TARSELKERNEL_API CEleChannel : public CElementBase, public IUnitChannelView, public IChannelView {
public:
    /** seq_id of a channel that the local channel mapping does not list. */
    static constexpr int32_t kUnmappedSeqId = 1000000;

    explicit CEleChannel(CVantorUnit* unit);
    ~CEleChannel() override;

    static CString ClassName() { return u"CEleChannel"; }
    CElementBase* Find(GUID guid) override;
    /** Empties name, ids, state, volumes, DIO points, presets, offers and the profile;
     *  keeps vmodel, common, the GUIDs, flags, sub-channels, the simple rule and the vendor
     *  sections, so that SetXML merges over them. */
    void ResetData() override;

    // Sub-channels.
    bool HasSubChannel() const { return !subchannels.empty(); }
    int GetSubChannelCount() const { return static_cast<int>(subchannels.size()); }
    /** Null outside 0 to count-1. */
    CEleChannel* GetSubChannel(int index) const;
    CEleChannel* FindSubChannel(GUID guid) const;
    /** By channel_id, without regard to case. */
    CEleChannel* FindSubChannel(const WCHAR* id) const;
    /** Appends and takes ownership; the caller has set is_sub_channel and parent_guid. */
    void AddSubChannel(std::unique_ptr<CEleChannel> sub);

    /** The "pre_recording_id" and "post_recording_id" entries of common, copied from `from`. */
    void CopyRecordingBuffer(CEleChannel* from);
    /** `to` gets `from`'s simple rule cloned for `to`; nothing when either is missing. */
    static void CopySimpleAlarmRule(const CEleChannel* from, CEleChannel* to);

    // The unit's and the request factory's views.
    const IUnitChannelView* AsChannel() const override { return this; }
    CString GetChannelId() const override { return channel_id; }
    bool HasDetail() const override { return has_detail; }
    CString GetId() const override { return channel_id; }
    CString GetVModel() const override { return vmodel; }
    /** The control type the owning unit lists for vmodel. */
    CString GetControlType() const override;
    ChannelClass GetChannelClass() const override { return ChannelClass::Base; }
    int GetTamperingCount() const override { return 0; }
    using CElementBase::GetXML;
    CString GetXML(unsigned long, const CString&) const override { return CString(); }
    CString GetXMLSetMotion(unsigned long) const override { return CString(); }
    CString GetMotionSetting(const CString&) const override { return CString(); }

    CString uc_id;
    CString channel_id;
    CString state;
    CMapStringToString state_attributes;
    CString vmodel;
    int32_t seq_id = kUnmappedSeqId;
    GUID recorder_guid{};
    CMapStringToString common;
    bool visible = true;
    bool has_detail = false;
    int32_t alarm_count = 0;
    bool is_sub_channel = false;
    GUID parent_guid{};
    uint32_t modified_sections = 0;
    std::vector<PresetPointTag> ptz_presets;
    std::vector<std::shared_ptr<CEleDIO>> dio_points;
    std::shared_ptr<CCameraProfileTag> profile;
    std::vector<std::shared_ptr<CEleAlarmRuleItem>> alarm_events;
    std::vector<std::shared_ptr<CEleAlarmRuleItem>> alarm_actions;
    bool assigned_volume_changed = false;
    CString assigned_volume;
    CString record_volume;
    std::shared_ptr<CEleChannelSimpleAlarmRule> simple_alarm_rule;
    std::vector<std::shared_ptr<CEleChannel>> subchannels;

protected:
    /** The base half of every Clone: element part, identity, state, points, presets, clones of
     *  sub-channels and offers, the shared profile and the simple rule cloned for `to`. */
    static void CopyBaseValues(const CEleChannel& from, CEleChannel& to);
};

} // namespace wq
