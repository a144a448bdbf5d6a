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
#include "platform/msxml/ComPtr.h"

class IXMLDOMNode;
class IXMLDOMNodeList;

namespace wq {

class CCameraProfileTag;
class CXMLParser;
class CEleAlarmRuleItem;
class CEleChannelSimpleAlarmRule;
class CEleDIO;

class TARSELKERNEL_API CEleChannel : public CElementBase, public IUnitChannelView, public IChannelView {
public:
    /** seq_id of a channel that the local channel mapping does not list. */
    static constexpr int32_t kUnmappedSeqId = 1000000;

    explicit CEleChannel(CVantorUnit* unit);
    ~CEleChannel() override;

    /** The settings-section bits of the section mask. */
    static constexpr uint32_t kSectionCommon = 0x1;
    static constexpr uint32_t kSectionNetwork = 0x2;
    static constexpr uint32_t kSectionImage = 0x4;
    static constexpr uint32_t kSectionVideo = 0x8;
    static constexpr uint32_t kSectionMotion = 0x10;
    static constexpr uint32_t kSectionTampering = 0x20;
    static constexpr uint32_t kSectionCamera = 0x100;
    static constexpr uint32_t kSectionPtz = 0x800;
    static constexpr uint32_t kAllSections = 0xFFFFFFFF;

    /**
     * The channel of the vendor class that the channel or channel-detail text names (its
     * vmodel: the maker's own devices first, then the vendors in their fixed order, by the unit's
     * OEM text and control type), filled by SetXML and with its alarm-rule offers built. Null
     * when the text names no vendor model or no class serves it.
     */
    static std::unique_ptr<CEleChannel> CreateChannelByXml(const WCHAR* xml, CVantorUnit* unit);

    static CString ClassName() { return u"CEleChannel"; }
    CElementBase* Find(GUID guid) override;
    /** Empties name, ids, state, volumes, DIO points, presets, offers and the profile;
     *  keeps vmodel, common, the GUIDs, flags, sub-channels, the simple rule and the vendor
     *  sections, so that SetXML merges over them. */
    void ResetData() override;
    /** Parses the channel or channel-detail text once and reads it with ReadDetail. */
    void UpdatePartialXML(const WCHAR* xml) override;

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

    // The vendor classes' slots. The base's bodies serve the classes that lack a section.
    /** Takes the settings of another channel of the same class (identity and address stay). */
    virtual void CopyChannelValues(CEleChannel* from, unsigned long mask);
    /** Restores the masked section from the recorder's defaults. */
    virtual void CopyDefaultGroupValues(unsigned long mask);
    /** Takes the masked section from another channel of the same class. */
    virtual void CopyGroupValues(CEleChannel* from, unsigned long mask);
    virtual CString GetVendor() const;
    virtual CString GetIPAddress() const;
    virtual CString GetCameraID() const;
    /** A value of a section ("wq:common", ...); empty when the class keeps no such value. */
    virtual CString GetValue(const WCHAR* section, const WCHAR* key) const;
    /** Keeps the recorder's default values of the masked section from a parsed reply. */
    virtual void SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask);

    /**
     * This copy of a channel catches up with the channel as read again (`now`, after another
     * client's change) since the copy was taken (`base`, the channel as it was then): value by
     * value, wherever this copy still holds the base's value, it takes the new one; what this copy
     * changed itself stays. Values are replaced in place: the copy's maps, records and
     * sub-channels keep their addresses. Returns false, changing nothing, when the copy cannot
     * follow value by value (the three differ in class, model, id or sub-channels, or the class
     * keeps settings the catch-up does not know); the caller then keeps the copy as it is.
     */
    bool CatchUp(const CEleChannel& base, const CEleChannel& now);

    bool IsAlarmState() const { return alarm_count > 0; }
    /** The name with the state for the trees: " - Init", " - Unknow", " - VL", or " - N" with
     *  " - Rec" and " - A" as the state attributes and alarms say. */
    CString GetDisplayStatus() const;
    /** The channel name (escaped) in the device tree's HTML table; the table is left open. */
    CString GetToolTip() const override;
    /** The owning unit's texts for vmodel; empty, 0 or false without a unit. */
    CString GetOEM() const;
    int32_t GetVideoServer() const;
    bool IsSupportProfile() const;

    // Profile queries: false (or empty) until the profile is ready and has the tag they read.
    bool IsSupportAutoIris() const;
    bool IsSupportDayNight() const;
    bool IsSupportHD() const;
    bool IsSupportPTZ() const;
    bool IsVideoServer() const;
    CString GetOtherParameter(const CString& name) const override;

    /** One element per DIO point, in list order; empty without points. */
    CString GetDIOXML() const override;

    /**
     * Whether `other` holds the same settings in the masked sections as this channel: each
     * section is compared as an update to the recorder writes it (the section text of the class,
     * the Axis motion windows, the simulated device's whole configuration), so that a value that
     * would be written differently counts as a difference and one that would be written alike
     * does not.
     * The digital I/O points and the sub-channels are not looked at. False for null and for a
     * channel of another class or model.
     */
    bool IsSameGroupData(const CEleChannel* other, unsigned long mask) const;
    /** Every section, the digital I/O points and the sub-channels (each as its own channel). */
    bool IsSameData(const CElementBase* other) const override;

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
    /** What the class reads of a parsed channel or channel-detail text; the factory hands it
     *  the document it parsed to choose the class. The base reads the common part. */
    virtual void ReadDetail(CXMLParser& doc);
    /** Identity from the list's first element: channel_id (or id), uc_id, channel_name and
     *  vmodel, each only when non-empty. */
    void ExtractChannelBasicInfo(const CComPtr<IXMLDOMNodeList>& list);
    /** The base half of every UpdatePartialXML: identity from wq:channel, then wq:channel_detail
     *  with the wq:common map and the detail flag, then the points of the first wq:dio. */
    void ParseCommonInfo(CXMLParser& doc);
    /** Merges the wq:sensor_in and wq:alarm_out children into the points (same kind and point id
     *  without regard to case: the old point takes the new values), then rebuilds the offers
     *  (but while the factory reads the channel, which builds them once at the end). */
    void UpdateDIO(const CComPtr<IXMLDOMNode>& dio);
    /** The opening element of a channel detail that the channel writes whole: vmodel, id, name
     *  and uc_id, escaped. */
    CString DetailHead() const;
    /** The base half of every CopyChannelValues: volumes, common (but its channel_name),
     *  sub-channels index by index, state, points and presets. */
    void CopyCommonDetails(const CEleChannel& from);

    /** The base half of every Clone: element part, identity, state, points, presets, clones of
     *  sub-channels and offers, the shared profile and the simple rule cloned for `to`. */
    static void CopyBaseValues(const CEleChannel& from, CEleChannel& to);

    /** The value of the key in the map; empty for a missing key or map. */
    static CString MapValue(const CMapStringToString* map, const WCHAR* key);

    /** Whether CatchUp can follow `now` value by value (the class and its sub-channels alike);
     *  none of the base's: a class says what it keeps. */
    virtual bool CatchUpFits(const CEleChannel& /*base*/, const CEleChannel& /*now*/) const { return false; }
    /** CatchUp's values once they fit: the base's part is the name, the common map, the points
     *  and the sub-channels; the state follows `now`. */
    virtual void CatchUpValues(const CEleChannel& base, const CEleChannel& now);
    /** Each point's settings that changed from `base` to `now` where this copy still holds the
     *  base's (one point switched off on the recorder while another page holds edits); a point
     *  only `now` has is added. */
    void CatchUpPoints(const CEleChannel& base, const CEleChannel& now);
    /** The base's half of CatchUpFits: the same class, model and id, and as many sub-channels,
     *  each of which fits. */
    bool CatchUpFitsBase(const CEleChannel& base, const CEleChannel& now) const;
    /** The map takes each value that changed from `base` to `now` where it still holds the base's
     *  (a key added or removed too). */
    static void CatchUpMap(CMapStringToString& mine, const CMapStringToString& base, const CMapStringToString& now);

private:
    static std::vector<std::shared_ptr<CEleDIO>> ClonePoints(const std::vector<std::shared_ptr<CEleDIO>>& points);
    void AddDIO(std::shared_ptr<CEleDIO> point);
    /** The profile's first child of that name, when the profile is ready. */
    std::shared_ptr<CCameraProfileTag> ProfileTag(const WCHAR* name) const;

    /** Set while the factory reads a new channel: UpdateDIO leaves the offers to the factory,
     *  which builds them once from the whole text. */
    bool m_offersDeferred = false;
};

} // namespace wq
