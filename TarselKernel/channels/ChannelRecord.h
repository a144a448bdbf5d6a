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
    /** Whole-record assignment. */
    void (*assign)(void* to, const void* from) = nullptr;

    const FieldDesc* Field(std::u16string_view name) const;
    const SubDesc* Sub(std::u16string_view name) const;
    const ListDesc* List(std::u16string_view name) const;
};

/** Empties every field that reset does not keep, resets the nested records, empties the lists. */
TARSELKERNEL_API void ResetRecord(const RecordDesc& desc, void* record);

template <typename R>
RecordDesc MakeRecordDesc(std::span<const FieldDesc> fields, std::span<const SubDesc> subs = {},
                          std::span<const ListDesc> lists = {})
{
    return RecordDesc{fields, subs, lists,
                      [](void* to, const void* from) { *static_cast<R*>(to) = *static_cast<const R*>(from); }};
}

} // namespace wq::chan
