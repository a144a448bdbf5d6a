#pragma once

// Macros that describe a settings record (ChannelRecord.h) in its source file: one line lists
// the fields, so that the field names are written once, as the class declares them.
//
//   WQ_RECORD_FIELDS(CEleChannelBosch_mjpeg_setting, width, height, fps, quality)
//
// expands to the list of FieldDesc of those members, each named after its member.

#include <initializer_list>
#include <span>

#include "TarselKernel/channels/ChannelRecord.h"

#define WQ_FIELD(R, f) ::wq::chan::FieldDesc{u"" #f, [](void* r) -> CString& { return static_cast<R*>(r)->f; }}
/** A field that the record's reset() leaves alone. */
#define WQ_FIELD_KEPT(R, f) \
    ::wq::chan::FieldDesc{u"" #f, [](void* r) -> CString& { return static_cast<R*>(r)->f; }, true}
/** A field whose attribute name is no C++ name ("GOV.Length"). */
#define WQ_FIELD_NAMED(R, f, attr) ::wq::chan::FieldDesc{attr, [](void* r) -> CString& { return static_cast<R*>(r)->f; }}
#define WQ_FLAG(R, f) ::wq::chan::FlagDesc{u"" #f, [](void* r) -> bool* { return &static_cast<R*>(r)->f; }}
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

#define WQ_REC_UNPAREN(...) __VA_ARGS__
#define WQ_REC_SPAN(list) std::span(list.begin(), list.size())

/**
 * Desc() of a record: its text fields by name, then its nested records, lists and flags, each a
 * parenthesised list (possibly empty):
 *
 *   WQ_RECORD_DESC(CEleChannelLilin_video_setting, (record_codec, video_codecs),
 *                  (WQ_SUB(R, mjpeg_setting, CEleChannelLilin_mjpeg_setting)), (), ())
 *
 * where R names the record.
 */
#define WQ_RECORD_DESC(Rec, FIELDS, SUBS, LISTS, FLAGS)                                                          \
    const ::wq::chan::RecordDesc& Rec::Desc()                                                                    \
    {                                                                                                            \
        using R = Rec;                                                                                           \
        static const std::initializer_list<::wq::chan::FieldDesc> fields = {                                     \
            WQ_RECORD_FIELDS(R, WQ_REC_UNPAREN FIELDS)};                                                         \
        static const std::initializer_list<::wq::chan::SubDesc> subs = {WQ_REC_UNPAREN SUBS};                    \
        static const std::initializer_list<::wq::chan::ListDesc> lists = {WQ_REC_UNPAREN LISTS};                 \
        static const std::initializer_list<::wq::chan::FlagDesc> flags = {WQ_REC_UNPAREN FLAGS};                 \
        static const ::wq::chan::RecordDesc desc = ::wq::chan::MakeRecordDesc<R>(                                \
            WQ_REC_SPAN(fields), WQ_REC_SPAN(subs), WQ_REC_SPAN(lists), WQ_REC_SPAN(flags));                     \
        return desc;                                                                                             \
    }

/** Desc() and the reset() that empties every text, resets the nested records and empties the
 *  lists. */
#define WQ_RECORD(Rec, FIELDS, SUBS, LISTS, FLAGS) \
    WQ_RECORD_DESC(Rec, FIELDS, SUBS, LISTS, FLAGS) \
    void Rec::reset() { ::wq::chan::ResetRecord(Desc(), this); }
