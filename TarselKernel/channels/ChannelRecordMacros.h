#pragma once

// Macros that describe a settings record (ChannelRecord.h) in its source file: one line lists
// the fields, so that the field names are written once, as the class declares them.
//
//   WQ_RECORD_FIELDS(CEleChannelBosch_mjpeg_setting, width, height, fps, quality)
//
// expands to the list of FieldDesc of those members, each named after its member.

#include "TarselKernel/channels/ChannelRecord.h"

#define WQ_FIELD(R, f) ::wq::chan::FieldDesc{u"" #f, [](void* r) -> CString& { return static_cast<R*>(r)->f; }}
/** A field that the record's reset() leaves alone. */
#define WQ_FIELD_KEPT(R, f) \
    ::wq::chan::FieldDesc{u"" #f, [](void* r) -> CString& { return static_cast<R*>(r)->f; }, true}
/** A field whose attribute name is no C++ name ("GOV.Length"). */
#define WQ_FIELD_NAMED(R, f, attr) ::wq::chan::FieldDesc{attr, [](void* r) -> CString& { return static_cast<R*>(r)->f; }}
#define WQ_SUB(R, f, S) \
    ::wq::chan::SubDesc{u"" #f, [](void* r) -> void* { return &static_cast<R*>(r)->f; }, &S::Desc}
#define WQ_LIST(R, f, S)                                                                   \
    ::wq::chan::ListDesc{u"" #f, [](const void* r) { return static_cast<const R*>(r)->f.size(); }, \
                         [](void* r, size_t i) -> void* { return &static_cast<R*>(r)->f[i]; },    \
                         [](void* r) -> void* { return &static_cast<R*>(r)->f.emplace_back(); }, \
                         [](void* r) { static_cast<R*>(r)->f.clear(); }, &S::Desc}

#define WQ_REC_PARENS ()
#define WQ_REC_EXPAND(...) WQ_REC_EXPAND3(WQ_REC_EXPAND3(WQ_REC_EXPAND3(__VA_ARGS__)))
#define WQ_REC_EXPAND3(...) WQ_REC_EXPAND2(WQ_REC_EXPAND2(WQ_REC_EXPAND2(__VA_ARGS__)))
#define WQ_REC_EXPAND2(...) WQ_REC_EXPAND1(WQ_REC_EXPAND1(WQ_REC_EXPAND1(__VA_ARGS__)))
#define WQ_REC_EXPAND1(...) __VA_ARGS__
#define WQ_REC_EACH(R, ...) __VA_OPT__(WQ_REC_EXPAND(WQ_REC_EACH_STEP(R, __VA_ARGS__)))
#define WQ_REC_EACH_STEP(R, f, ...) WQ_FIELD(R, f) __VA_OPT__(, WQ_REC_EACH_AGAIN WQ_REC_PARENS(R, __VA_ARGS__))
#define WQ_REC_EACH_AGAIN() WQ_REC_EACH_STEP

#define WQ_RECORD_FIELDS(R, ...) WQ_REC_EACH(R, __VA_ARGS__)

/** Desc() and reset() of a record of text fields only. */
#define WQ_PLAIN_RECORD(R, ...)                                                          \
    const ::wq::chan::RecordDesc& R::Desc()                                              \
    {                                                                                    \
        static const ::wq::chan::FieldDesc fields[] = {WQ_RECORD_FIELDS(R, __VA_ARGS__)}; \
        static const ::wq::chan::RecordDesc desc = ::wq::chan::MakeRecordDesc<R>(fields); \
        return desc;                                                                     \
    }                                                                                    \
    void R::reset() { ::wq::chan::ResetRecord(Desc(), this); }
