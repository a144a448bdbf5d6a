#pragma once

// The cells of a report record: the base item (caption, check box, colours, comparison) and the
// three value kinds the program uses (text, number, date-time). A record owns its items; items
// are made with `new` and handed to CXTPReportRecord::AddItem.

#include "platform/afx/AfxTime.h"
#include "platform/afx/CString.h"
#include "platform/mfc/MfcTypes.h"
#include "platform/toolkit/ToolkitApi.h"
#include "platform/toolkit/report/ReportPool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CXTPReportColumn;
class CXTPReportRecord;

/** What an item sorts by, taken from it once per sort instead of comparing item with item. */
struct WQ_TOOLKIT_API XTPReportSortKey {
    enum Kind : unsigned char {
        None,   //< the item has no key: its column sorts through Compare
        Number, //< `value`
        Time,   //< `value`, a day count that grows with time; not valid is minus infinity
        Text,   //< `text`, case folded and compared code unit by code unit
    };
    Kind kind = None;
    double value = 0.0;
    std::u16string text;

    /** A text key: `source` case folded, so that keys compare as the texts do without regard to
     *  case. */
    void SetText(std::u16string_view source);
    void SetText(const CString& source) { SetText(std::u16string_view(source.str())); }
};

namespace wq::toolkit::detail {
/** How many format texts items share (tests: it stays bounded however many are made). */
WQ_TOOLKIT_API std::size_t SharedFormatCount();
} // namespace wq::toolkit::detail

/** A colour that means "the report's own colour". */
constexpr COLORREF XTP_REPORT_COLOR_DEFAULT = 0xFF000000u;

class WQ_TOOLKIT_API CXTPReportRecordItem {
public:
    CXTPReportRecordItem();
    virtual ~CXTPReportRecordItem();
    CXTPReportRecordItem(const CXTPReportRecordItem&) = delete;
    CXTPReportRecordItem& operator=(const CXTPReportRecordItem&) = delete;
    static void* operator new(std::size_t size) { return wq::toolkit::detail::PoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { wq::toolkit::detail::PoolFree(block, size); }

    /** The text shown in the cell: the caption set with SetCaption, else empty. */
    virtual CString GetCaption(CXTPReportColumn* column);
    /** The caption of the group a row falls into when grouped by this item's column. */
    virtual CString GetGroupCaption(CXTPReportColumn* column);
    /** Sort order against another item of the same column: < 0, 0, > 0. The base compares the
     *  captions without regard to case. */
    virtual int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item);
    /** The key this item sorts by in the column; false (the base) when it sorts only through
     *  Compare. Items of one kind in a column sort by their keys, which must order them as
     *  Compare does: a class that overrides Compare overrides this too (or returns false). */
    virtual bool GetSortKey(CXTPReportColumn* column, XTPReportSortKey& key);

    void SetCaption(const WCHAR* caption);

    /** A check box in front of the caption; removing it keeps the checked state. */
    void HasCheckbox(BOOL has) { m_hasCheckbox = has != FALSE; }
    BOOL GetHasCheckbox() const { return m_hasCheckbox; }
    BOOL IsChecked() const { return m_checked; }
    void SetChecked(BOOL checked) { m_checked = checked != FALSE; }

    void SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_extra ? m_extra->textColour : XTP_REPORT_COLOR_DEFAULT; }
    void SetBackgroundColor(COLORREF colour);
    COLORREF GetBackgroundColor() const { return m_extra ? m_extra->backColour : XTP_REPORT_COLOR_DEFAULT; }
    void SetBold(BOOL bold);
    BOOL IsBold() const { return m_extra && m_extra->bold; }
    /** DT_LEFT, DT_CENTER or DT_RIGHT; -1 follows the column. */
    void SetAlignment(int alignment);
    int GetAlignment() const { return m_extra ? m_extra->alignment : -1; }
    void SetEditable(BOOL editable) { m_editable = editable != FALSE; }
    BOOL IsEditable() const { return m_editable; }
    void SetItemData(DWORD_PTR data);
    DWORD_PTR GetItemData() const { return m_extra ? m_extra->data : 0; }

    /** The record that owns the item (null before it is added) and the item's index in it. */
    CXTPReportRecord* GetRecord() const { return m_record; }
    int GetIndex() const { return m_index; }

protected:
    /** The value kinds of the items below, so that comparing two of a kind needs no cast. */
    enum class ValueKind : unsigned char { None, Text, Number, DateTime };
    static ValueKind KindOf(const CXTPReportRecordItem* item) { return item ? item->m_kind : ValueKind::None; }
    static bool HasCaption(const CXTPReportRecordItem* item) { return item->m_extra && !item->m_extra->caption.IsEmpty(); }
    /** The caption set with SetCaption (empty when none). */
    const CString& Caption() const;
    /** The format text an item shows its value through: one copy shared by every item for the
     *  few formats a program uses (kept for the life of the process, so the number and size of
     *  shared ones is bounded); past that bound the item keeps its own copy, freed with it. */
    const CString* UseFormat(const WCHAR* format);

private:
    friend class CXTPReportRecord;
    /** What few items have: kept apart, so that the many items of a long list stay small (an
     *  item is 32 bytes before its value). */
    struct Extra {
        static void* operator new(std::size_t size) { return wq::toolkit::detail::PoolAllocate(size); }
        static void operator delete(void* block, std::size_t size) noexcept { wq::toolkit::detail::PoolFree(block, size); }
        CString caption;
        DWORD_PTR data = 0;
        CString format; //< the item's own format, when it is not a shared one
        COLORREF textColour = XTP_REPORT_COLOR_DEFAULT;
        COLORREF backColour = XTP_REPORT_COLOR_DEFAULT;
        int alignment = -1;
        bool bold = false;
    };
    Extra& Extras();
    CXTPReportRecord* m_record = nullptr;
    std::unique_ptr<Extra> m_extra;
    int m_index = -1;
    bool m_hasCheckbox = false;
    bool m_checked = false;
    bool m_editable = true;

protected:
    ValueKind m_kind = ValueKind::None; //< last, beside the flags: an item of a long list stays small
};

/** A text cell; its caption is its value unless a caption is set. */
class WQ_TOOLKIT_API CXTPReportRecordItemText : public CXTPReportRecordItem {
public:
    explicit CXTPReportRecordItemText(const WCHAR* value = u"");
    CString GetCaption(CXTPReportColumn* column) override;
    int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
    bool GetSortKey(CXTPReportColumn* column, XTPReportSortKey& key) override;
    void SetValue(const WCHAR* value) { m_value.Assign(value ? std::u16string_view(value) : std::u16string_view()); }
    CString GetValue() const { return CString(m_value.View()); }
    /** The value in place, without a copy (valid until it is set again). */
    std::u16string_view Value() const { return m_value.View(); }
    /** The same, ended by a zero. */
    const WCHAR* ValueText() const { return m_value.CStr(); }

protected:
    wq::toolkit::detail::PoolText m_value;
};

/** A number cell, shown through a printf-style format ("%g" unless set); sorts by value. */
class WQ_TOOLKIT_API CXTPReportRecordItemNumber : public CXTPReportRecordItem {
public:
    explicit CXTPReportRecordItemNumber(double value = 0.0, const WCHAR* format = u"%g");
    CString GetCaption(CXTPReportColumn* column) override;
    int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
    bool GetSortKey(CXTPReportColumn* column, XTPReportSortKey& key) override;
    void SetValue(double value) { m_value = value; }
    double GetValue() const { return m_value; }
    void SetFormatString(const WCHAR* format) { m_format = UseFormat(format); }

protected:
    double m_value;
    const CString* m_format;
};

/** A date-time cell, shown through a strftime-style format; sorts by value (invalid values
 *  first). */
class WQ_TOOLKIT_API CXTPReportRecordItemDateTime : public CXTPReportRecordItem {
public:
    explicit CXTPReportRecordItemDateTime(const COleDateTime& value = COleDateTime());
    CString GetCaption(CXTPReportColumn* column) override;
    CString GetGroupCaption(CXTPReportColumn* column) override;
    int Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) override;
    bool GetSortKey(CXTPReportColumn* column, XTPReportSortKey& key) override;
    void SetValue(const COleDateTime& value) { m_value = value; }
    const COleDateTime& GetValue() const { return m_value; }
    void SetFormatString(const WCHAR* format) { m_format = UseFormat(format); }

protected:
    COleDateTime m_value;
    const CString* m_format;
};
