#pragma once

// The XML of vendor settings sections: element texts kept exactly as the recorder expects them
// (attribute order, blanks and closings differ between vendors and are kept), with named slots
// filled from a settings record, and read back through the same texts.
//
// A template is the element text with "{field}" where a field of the record goes, "{^field}"
// where a field of the section's own record goes (in the element of a nested record), and
// "{$prefix}", "{$channel_id}", "{$name}" or "{$section}" where the request's words go:
//
//   "<wq:{$prefix}_video channel_id='{$channel_id}' compression='{compression}'>"
//
// A slot between quotes is a value: it is escaped. Any other slot is part of a name: its text
// must consist of name characters (letters, digits, '_', '-', '.', non-ASCII), or the element is
// refused. Reading takes each attribute that the template writes from the field of the same
// name (so "record_codec='{video_codecs}'" is written but never read); a missing attribute reads
// as the empty text.

#include <memory>
#include <string>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/channels/ChannelRecord.h"
#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"
#include "platform/msxml/ComPtr.h"

class IXMLDOMNode;

namespace wq::chan {

/** The words of one request: the command prefix ("update"), the channel's id and name, the
 *  section word. */
struct WriteContext {
    CString prefix;
    CString channelId;
    CString name;
    CString section;
};

/** True for the empty text and texts of name characters only (no colon). */
TARSELKERNEL_API bool IsNamePart(const CString& text);

/** One compiled element template over one record description. */
class TARSELKERNEL_API SectionTemplate {
public:
    /** `desc` is the record whose fields the slots name, `root` the section's record for "{^...}"
     *  slots (null: `desc`). A slot that names no such field and no context word throws
     *  std::logic_error (a fault of a vendor table, found when the table is built). */
    SectionTemplate(const char16_t* text, const RecordDesc* desc, const RecordDesc* root = nullptr);
    ~SectionTemplate();
    SectionTemplate(SectionTemplate&&) noexcept;
    SectionTemplate& operator=(SectionTemplate&&) noexcept;

    /** Appends the element; false (and nothing appended) when a name slot's text is refused. */
    bool Render(const WriteContext& context, const void* record, const void* root, CString& out) const;
    /** The element's name ("wq:h264_setting") with its slots filled. */
    CString ElementName(const WriteContext& context, const void* record, const void* root) const;
    /** Each attribute written from the field of its own name is read into that field. */
    void Read(const CComPtr<IXMLDOMNode>& node, void* record) const;
    bool IsEmpty() const;

private:
    struct Piece;
    std::vector<Piece> m_pieces;
    size_t m_namePieces = 0; //< the leading pieces that make the element name (after '<')
    std::vector<const FieldDesc*> m_reads;
};

/** How a record section is written and read: data of a vendor table. */
struct ElementSpec {
    const char16_t* text;                //< the element's template
    const char16_t* sub = nullptr;       //< its nested record; null: the section record itself
    const char16_t* whenSet = nullptr;   //< written only when these fields of it ("a b") are not empty
    /** Written only when this flag (of the section's record, else of the channel) is set; reading
     *  the section clears it, reading the element sets it. */
    const char16_t* flag = nullptr;
};

struct RecordShape {
    const char16_t* open = nullptr;      //< the section element's opening text; null: none
    std::vector<ElementSpec> children = {}; //< in written order; read by element name
    const char16_t* list = nullptr;      //< the record's list of repeated children
    const char16_t* item = nullptr;      //< the template of one list item
    const RecordShape* itemShape = nullptr; //< or the shape of an item that has children of its own
    const char16_t* close = nullptr;     //< the closing text; null: none
};

/** The channel flags that a record's children set and need (null: reading leaves flags alone and
 *  writing takes every flag as set). */
class FlagSet {
public:
    virtual ~FlagSet() = default;
    virtual bool* Flag(std::u16string_view name) const = 0;
};

/** A RecordShape compiled over its record description. */
class TARSELKERNEL_API CompiledShape {
public:
    CompiledShape(const RecordShape& shape, const RecordDesc& desc);
    ~CompiledShape();
    CompiledShape(CompiledShape&&) noexcept;

    /** Appends the section; false (nothing appended) when a name is refused. */
    bool Render(const WriteContext& context, const void* record, const FlagSet* flags, CString& out) const;
    /** Head attributes, then each child by name (case-insensitive), the list rebuilt from its
     *  items. */
    void Read(const CComPtr<IXMLDOMNode>& node, void* record, const FlagSet* flags) const;

private:
    struct Child;
    const RecordDesc& m_desc;
    std::unique_ptr<SectionTemplate> m_open;
    std::vector<Child> m_children;
    const ListDesc* m_list = nullptr;
    std::unique_ptr<SectionTemplate> m_item;
    std::unique_ptr<CompiledShape> m_itemShape;
    std::unique_ptr<SectionTemplate> m_close;
};

/** How a vendor's map sections look: the text between the channel id and the first attribute
 *  of sections other than "common", and the closing text. */
struct MapStyle {
    const char16_t* gap = u" ";
    const char16_t* close = u" />";
};

/**
 * The map-section writer: nothing for an empty map; for "common" the element opens with the
 * channel's id and name and leaves out stored "channel_id" and "channel_name" entries; any other
 * section opens with the id and leaves out a stored "channel_id". Entries in the map's order,
 * values escaped; entries whose keys may not stand as attribute names are left out. The empty
 * text when the prefix is refused.
 */
TARSELKERNEL_API CString WriteMapSection(const CMapStringToString& values, const WriteContext& context,
                                         const MapStyle& style = MapStyle());

/** Every field of the record from the attribute of its name (missing: the empty text). */
TARSELKERNEL_API void ReadFields(const RecordDesc& desc, const CComPtr<IXMLDOMNode>& node, void* record);

/** Every attribute of the node with a non-empty name and value is set into the map; other
 *  entries stay. */
TARSELKERNEL_API void FillMap(CMapStringToString& map, const CComPtr<IXMLDOMNode>& node);

} // namespace wq::chan
