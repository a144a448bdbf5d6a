#pragma once

// Settings records of the vendor channels, reflected by name. A settings record is a plain class
// whose text fields are named after the XML attributes they carry (some hold nested records or
// an ordered list of sub-records). Each record class describes itself once with a RecordDesc:
// its fields, nested records and lists by name, with accessors. The section engine reads and
// writes every vendor's records through these descriptions, so a record is described in one
// place and its XML lives in the vendor's table as the text the recorder expects.

#include <cstddef>
#include <span>
#include <string_view>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"

namespace wq::chan {

struct RecordDesc;

/** One text field, named after the attribute it carries. */
struct FieldDesc {
    const char16_t* name;
    CString& (*get)(void* record);
    /** The record's reset() leaves this field as it is. */
    bool keptByReset = false;
};

/** A yes/no field of the record itself (the H.264 flag of a video record): an element written only
 *  while it is set, set by reading that element. */
struct FlagDesc {
    const char16_t* name;
    bool* (*get)(void* record);
};

/** A nested record. */
struct SubDesc {
    const char16_t* name;
    void* (*get)(void* record);
    const RecordDesc& (*desc)();
};

/** An ordered list of sub-records (the motion windows of a motion setting). */
struct ListDesc {
    const char16_t* name;
    size_t (*size)(const void* record);
    void* (*at)(void* record, size_t index);
    void* (*append)(void* record);
    void (*clear)(void* record);
    const RecordDesc& (*item)();
};

struct TARSELKERNEL_API RecordDesc {
    std::span<const FieldDesc> fields;
    std::span<const SubDesc> subs;
    std::span<const ListDesc> lists;
    std::span<const FlagDesc> flags;
    /** Whole-record assignment. */
    void (*assign)(void* to, const void* from) = nullptr;

    const FieldDesc* Field(std::u16string_view name) const;
    const SubDesc* Sub(std::u16string_view name) const;
    const ListDesc* List(std::u16string_view name) const;
    const FlagDesc* Flag(std::u16string_view name) const;
    /** True when a text field of the record or of a nested record is not empty (lists and flags
     *  are not looked at). */
    bool HasValue(const void* record) const;
};

/** Empties every field that reset does not keep, resets the nested records, empties the lists. */
TARSELKERNEL_API void ResetRecord(const RecordDesc& desc, void* record);

/** `mine`, a copy of a record taken when it was `base`, catches up with the record as it is `now`
 *  (CEleChannel::CatchUp): a field, flag or nested record still as in `base` takes `now`'s; a
 *  list's items only while the three lists are as long (an item added or removed on either side
 *  leaves the list as it is, so that no item moves). Values are replaced in place. */
TARSELKERNEL_API void CatchUpRecord(const RecordDesc& desc, void* mine, const void* base, const void* now);

template <typename R>
RecordDesc MakeRecordDesc(std::span<const FieldDesc> fields, std::span<const SubDesc> subs = {},
                          std::span<const ListDesc> lists = {}, std::span<const FlagDesc> flags = {})
{
    return RecordDesc{fields, subs, lists, flags,
                      [](void* to, const void* from) { *static_cast<R*>(to) = *static_cast<const R*>(from); }};
}

} // namespace wq::chan
