#pragma once

// The vendor section engine: one body for what every vendor channel class does with its settings
// sections, driven by the vendor's table.
//
// A vendor class declares its members (maps and settings records, as the settings pages read
// them) and one VendorSpec that says, as data:
// - its members by name, with how a copy of the channel's settings treats each;
// - the sections that GetXML(mask, prefix) writes, bit by bit in the vendor's order;
// - what UpdatePartialXML reads from a channel detail (first element of each tag) and how the
//   children of its wq:camera_<key> element are dispatched by the words in their names;
// - which sections have recorder defaults (bit, reply tag, live and default members);
// - which sections GetValue answers.
// Record sections are written and read through their RecordShape (SectionXml.h), whose texts are
// the recorder's own; map sections through the map-section writer in the vendor's MapStyle. A
// vendor with a behaviour of its own overrides the few virtual operations its Part names.
//
// Copies from a channel of another class change nothing. User-interface thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/SectionXml.h"

namespace wq {

namespace chan {

enum class MemberKind { Map, Record, Flag };

/** What CopyChannelValues does with a member. */
enum class CopyRole {
    Replace,     //< takes the other channel's value
    KeepAddress, //< a map: takes every entry of the other's but its "ip_addr" and "mac_addr"
    None,        //< left alone (defaults, flags)
};

struct MemberSpec {
    const char16_t* name;
    MemberKind kind;
    void* (*get)(CEleChannel& channel);
    const RecordDesc& (*desc)() = nullptr; //< records
    const RecordShape* shape = nullptr;    //< records read or written as XML
    CopyRole copy = CopyRole::Replace;
};

/** How a channel-detail element is read into its member. */
enum class ReadMode {
    Merge,         //< a map takes the element's attributes; a record is read when the element exists
    Replace,       //< a map is emptied first
    RecordOrReset, //< a record is reset when the text has no such element
};

struct DetailRead {
    const char16_t* tag;
    const char16_t* member;
    ReadMode mode = ReadMode::Merge;
};

/** A child of the camera element whose name holds `key` (after its first character) goes to
 *  `member`: "common" (merged, then names the channel), "dio" (the points), "hook" (the class's
 *  ReadChild), a map (the first element of that name in the document) or a record (the child
 *  itself). */
struct Dispatch {
    const char16_t* key;
    const char16_t* member;
};

struct SectionSpec {
    uint32_t bit;
    const char16_t* word;
    const char16_t* member; //< null: the class's WriteSection
    /** A record section is written only while one of its texts is set. */
    bool whenFilled = false;
};

/** Defaults of one section: the first entry whose bits meet the mask serves a call. */
struct DefaultSpec {
    uint32_t bits;
    const char16_t* tag;
    const char16_t* live;
    const char16_t* defaults;
};

struct ValueSpec {
    const char16_t* section; //< compared exactly ("wq:network")
    const char16_t* member;
};

struct TARSELKERNEL_API VendorSpec {
    const char16_t* className;
    ChannelClass channelClass;
    const char16_t* cameraElement; //< "wq:camera_axis"; null: update bodies are not read
    /** Read in place of the camera element when the text has none ("wq:channel_detail"). */
    const char16_t* cameraFallback = nullptr;
    std::vector<MemberSpec> members = {};
    std::vector<SectionSpec> sections = {};
    std::vector<DetailRead> detail = {};
    std::vector<Dispatch> dispatch = {};
    std::vector<DefaultSpec> defaults = {};
    /** Every default entry that the mask meets acts, not only the first. */
    bool allDefaults = false;
    /** The common, network and image maps, as most vendors answer. */
    std::vector<ValueSpec> values = {{u"wq:common", u"common"}, {u"wq:network", u"network"}, {u"wq:image", u"image"}};
    /** The record whose children set and need the class's flag members (Axis "video"). */
    const char16_t* flagged = nullptr;
    MapStyle mapStyle = {};
    std::unique_ptr<CEleChannel> (*create)(CVantorUnit* unit) = nullptr;
};

/** The defaults most vendors keep: the image map (0x4, from wq:image) and the video record
 *  (0x8, from wq:video), image first. */
inline std::vector<DefaultSpec> ImageVideoDefaults()
{
    return {{0x4, u"wq:image", u"image", u"default_image"}, {0x8, u"wq:video", u"video", u"default_video"}};
}

/** The sections most vendors write, in their order: common, network, image, video, and motion
 *  when the vendor sends it with the others. */
inline std::vector<SectionSpec> CommonSections(bool motion)
{
    std::vector<SectionSpec> sections{{0x1, u"common", u"common"}, {0x2, u"network", u"network"},
                                      {0x4, u"image", u"image"}, {0x8, u"video", u"video"}};
    if (motion)
        sections.push_back({0x10, u"motion", u"motion"});
    return sections;
}

/** The camera element's children most vendors dispatch, in the order of their tests. */
inline std::vector<Dispatch> CommonDispatch(bool motion)
{
    std::vector<Dispatch> dispatch{{u"_common", u"common"}, {u"_network", u"network"}, {u"_image", u"image"},
                                   {u"_video", u"video"}};
    if (motion)
        dispatch.push_back({u"_motion", u"motion"});
    dispatch.push_back({u"_dio", u"dio"});
    return dispatch;
}

/** What the channel details of most vendors hold: the network and image maps and the video
 *  record, then the vendor's other elements. */
inline std::vector<DetailRead> CommonDetail(std::initializer_list<DetailRead> more = {})
{
    std::vector<DetailRead> detail{{u"wq:network", u"network"}, {u"wq:image", u"image"}, {u"wq:video", u"video"}};
    detail.insert(detail.end(), more);
    return detail;
}

/** The video element's closing text. */
inline constexpr char16_t kVideoClose[] = u"</wq:{$prefix}_video>";

/** The maps GetValue answers: common, network and image, and motion where `motion` says so. */
inline std::vector<ValueSpec> MapValues(bool motion)
{
    std::vector<ValueSpec> values{{u"wq:common", u"common"}, {u"wq:network", u"network"}, {u"wq:image", u"image"}};
    if (motion)
        values.push_back({u"wq:motion", u"motion"});
    return values;
}

template <typename C>
std::unique_ptr<CEleChannel> Create(CVantorUnit* unit)
{
    return std::make_unique<C>(unit);
}

/** A VendorSpec with its names resolved and its record shapes compiled. A spec that names a
 *  member, field or list that does not exist throws std::logic_error when the table is built. */
class TARSELKERNEL_API VendorTable {
public:
    struct Member {
        MemberSpec spec;
        std::unique_ptr<CompiledShape> shape;
    };
    struct Step {
        uint32_t bits = 0;
        const char16_t* text = nullptr; //< tag, key, word or section
        const Member* member = nullptr;
        const Member* other = nullptr;  //< the default member of a DefaultSpec
        ReadMode mode = ReadMode::Merge;
        bool hook = false;       //< a dispatch rule served by the class's ReadChild
        bool whenFilled = false; //< a record section written only while it holds a text
    };

    explicit VendorTable(VendorSpec spec);
    ~VendorTable();
    VendorTable(const VendorTable&) = delete;
    VendorTable& operator=(const VendorTable&) = delete;

    /** The member of that name ("common" is the base's map); null when none. */
    const Member* Find(std::u16string_view name) const;

    VendorSpec spec;
    std::vector<std::unique_ptr<Member>> members; //< "common" first, then the vendor's own
    std::vector<Step> sections, detail, dispatch, defaults, values;
    const Member* network = nullptr;

private:
    const Member& Need(const char16_t* name) const;
};

} // namespace chan

class TARSELKERNEL_API CEleChannelVendor : public CEleChannel {
public:
    ~CEleChannelVendor() override;

    CString GetClassNameW() const override;
    ChannelClass GetChannelClass() const override;
    /** A channel of the same class on the same unit: the base half, then every member. */
    std::unique_ptr<CElementBase> Clone() const override;
    void ReadDetail(CXMLParser& doc) override;
    using CEleChannel::GetXML;
    /** The element text of a vendor channel is empty: requests are built per section. */
    CString GetXML() const override { return GetXML(kAllSections); }
    CString GetXML(unsigned long) const override { return CString(); }
    /** The request XML of the masked sections in the vendor's order, each element named
     *  "wq:<prefix>_<section>". */
    CString GetXML(unsigned long mask, const CString& prefix) const override;

    void CopyChannelValues(CEleChannel* from, unsigned long mask) override;
    void CopyDefaultGroupValues(unsigned long mask) override;
    void CopyGroupValues(CEleChannel* from, unsigned long mask) override;
    void SaveXmlToDefaultValue(CXMLParser& reply, unsigned long mask) override;
    /** "ip_addr" and "cam_id" of the network map; empty when absent. */
    CString GetIPAddress() const override;
    CString GetCameraID() const override;
    CString GetValue(const WCHAR* section, const WCHAR* key) const override;
    /** The settings map of that table name ("network", "image", "motion", "common"); null when
     *  the class keeps no map of that name. The settings pages read and write it by key. */
    CMapStringToString* SettingsMap(std::u16string_view name);
    const CMapStringToString* SettingsMap(std::u16string_view name) const;

protected:
    CEleChannelVendor(CVantorUnit* unit, const chan::VendorTable& table);

    /** A channel of the same vendor table whose sub-channels fit too. */
    bool CatchUpFits(const CEleChannel& base, const CEleChannel& now) const override;
    /** The base's values, then every member of the table: maps key by key, records field by
     *  field (a list item by item while the three are as long), flags. */
    void CatchUpValues(const CEleChannel& base, const CEleChannel& now) override;

    const chan::VendorTable& GetTable() const { return m_table; }
    /** The member of that name as its type (the table's name, which may differ from the C++ one). */
    template <typename T>
    T& MemberAs(std::u16string_view name) const
    {
        return *static_cast<T*>(Get(*m_table.Find(name)));
    }
    /** The text of one record member as its shape writes it. */
    CString WriteRecord(const chan::VendorTable::Member& member, const chan::WriteContext& context) const;
    chan::WriteContext Context(const CString& prefix, const WCHAR* section) const;
    /** After the table's reads, for vendors that read more. */
    virtual void AfterRead(CXMLParser&) {}
    /** A camera-element child of a "hook" dispatch rule. */
    virtual void ReadChild(std::u16string_view /*key*/, const CComPtr<IXMLDOMNode>& /*child*/, CXMLParser& /*doc*/) {}
    /** A section whose table entry names no member. */
    virtual CString WriteSection(std::u16string_view /*word*/, const chan::WriteContext& /*context*/) const
    {
        return CString();
    }
    /** The visible flag follows a video record's enabled text: "N" (any case) hides, any other
     *  text shows, the empty text leaves the flag. */
    void ApplyEnabled(const CString& enabled);

private:
    class Flags;
    bool IsSameClass(const CEleChannel* other) const;
    const chan::FlagSet* FlagsFor(const chan::VendorTable::Member& member) const;
    void* Get(const chan::VendorTable::Member& member) const;
    /** The member takes the value at `source` (a member of the same kind and type). */
    void Assign(const chan::VendorTable::Member& member, const void* source);
    void ReadMember(const chan::VendorTable::Member& member, const CComPtr<IXMLDOMNode>& node);

    const chan::VendorTable& m_table;
    std::unique_ptr<Flags> m_flags;
};

} // namespace wq

/** Member entries of a VendorSpec. */
#define WQ_MAP_MEMBER(C, m, role) \
    ::wq::chan::MemberSpec{u"" #m, ::wq::chan::MemberKind::Map, \
                           [](::wq::CEleChannel& c) -> void* { return &static_cast<C&>(c).m; }, nullptr, nullptr, role}
#define WQ_RECORD_MEMBER(C, m, shape, role)                                                                   \
    ::wq::chan::MemberSpec{u"" #m, ::wq::chan::MemberKind::Record,                                            \
                           [](::wq::CEleChannel& c) -> void* { return &static_cast<C&>(c).m; }, \
                           &decltype(C::m)::Desc, shape, role}
/** The video element's opening text with the channel and both codecs, then `more` attributes. */
#define WQ_VIDEO_OPEN(more)                                                                                   \
    u"<wq:{$prefix}_video channel_id='{$channel_id}' record_codec='{record_codec}' video_codecs='{video_codecs}'" \
    more u">"

/** The members most vendors share: network (its address kept by copies), image and the video
 *  record, and the recorder's image and video defaults; the second form for the classes that
 *  name them mapNetwork, mapImage, videoSetting, mapDefaultImage and defaultVideoSetting. */
#define WQ_VIDEO_VENDOR_MEMBERS(C, shape)                                                                        \
    WQ_MAP_MEMBER(C, network, ::wq::chan::CopyRole::KeepAddress),                                              \
        WQ_MAP_MEMBER(C, image, ::wq::chan::CopyRole::Replace),                                                \
        WQ_RECORD_MEMBER(C, video, shape, ::wq::chan::CopyRole::Replace),                                      \
        WQ_MAP_MEMBER(C, default_image, ::wq::chan::CopyRole::None),                                           \
        WQ_RECORD_MEMBER(C, default_video, shape, ::wq::chan::CopyRole::None)
#define WQ_VIDEO_VENDOR_MEMBERS_AS(C, shape)                                                                     \
    WQ_MAP_MEMBER_AS(C, mapNetwork, u"network", ::wq::chan::CopyRole::KeepAddress),                            \
        WQ_MAP_MEMBER_AS(C, mapImage, u"image", ::wq::chan::CopyRole::Replace),                                \
        WQ_RECORD_MEMBER_AS(C, videoSetting, u"video", shape, ::wq::chan::CopyRole::Replace),                  \
        WQ_MAP_MEMBER_AS(C, mapDefaultImage, u"default_image", ::wq::chan::CopyRole::None),                    \
        WQ_RECORD_MEMBER_AS(C, defaultVideoSetting, u"default_video", shape, ::wq::chan::CopyRole::None)

/** Members whose table name differs from their C++ name (mapNetwork as "network"). */
#define WQ_MAP_MEMBER_AS(C, m, name, role) \
    ::wq::chan::MemberSpec{name, ::wq::chan::MemberKind::Map, \
                           [](::wq::CEleChannel& c) -> void* { return &static_cast<C&>(c).m; }, nullptr, nullptr, role}
#define WQ_RECORD_MEMBER_AS(C, m, name, shape, role)                                                          \
    ::wq::chan::MemberSpec{name, ::wq::chan::MemberKind::Record,                                              \
                           [](::wq::CEleChannel& c) -> void* { return &static_cast<C&>(c).m; }, \
                           &decltype(C::m)::Desc, shape, role}
#define WQ_FLAG_MEMBER(C, m) \
    ::wq::chan::MemberSpec{u"" #m, ::wq::chan::MemberKind::Flag, \
                           [](::wq::CEleChannel& c) -> void* { return &static_cast<C&>(c).m; }, nullptr, nullptr, \
                           ::wq::chan::CopyRole::None}
