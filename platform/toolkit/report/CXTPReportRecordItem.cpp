#include "platform/toolkit/report/CXTPReportRecordItem.h"

#include <QStringView>

#include <cmath>

CXTPReportRecordItem::CXTPReportRecordItem() = default;
CXTPReportRecordItem::~CXTPReportRecordItem() = default;

CString CXTPReportRecordItem::GetCaption(CXTPReportColumn*)
{
    return m_caption;
}

CString CXTPReportRecordItem::GetGroupCaption(CXTPReportColumn* column)
{
    return GetCaption(column);
}

int CXTPReportRecordItem::Compare(CXTPReportColumn* column, CXTPReportRecordItem* item)
{
    if (!item)
        return 1;
    return GetCaption(column).CompareNoCase(item->GetCaption(column));
}

// ---- text

CXTPReportRecordItemText::CXTPReportRecordItemText(const WCHAR* value) : m_value(value ? value : u"")
{
    m_kind = ValueKind::Text;
}

CString CXTPReportRecordItemText::GetCaption(CXTPReportColumn*)
{
    return m_caption.IsEmpty() ? m_value : m_caption;
}

int CXTPReportRecordItemText::Compare(CXTPReportColumn* column, CXTPReportRecordItem* item)
{
    // Two plain text items compare their values without building captions.
    // Two plain text items compare their values without building captions or lower-case
    // copies: code point by code point, case folded.
    if (KindOf(item) == ValueKind::Text && m_caption.IsEmpty() && !HasCaption(item)) {
        const std::u16string& a = m_value.str();
        const std::u16string& b = static_cast<CXTPReportRecordItemText*>(item)->m_value.str();
        const int c = QStringView(a.data(), static_cast<qsizetype>(a.size()))
                          .compare(QStringView(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return CXTPReportRecordItem::Compare(column, item);
}

// ---- number

CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double value, const WCHAR* format)
    : m_value(value), m_format(format ? format : u"%g")
{
    m_kind = ValueKind::Number;
}

CString CXTPReportRecordItemNumber::GetCaption(CXTPReportColumn*)
{
    if (!m_caption.IsEmpty())
        return m_caption;
    CString text;
    text.Format(m_format, m_value);
    return text;
}

int CXTPReportRecordItemNumber::Compare(CXTPReportColumn* column, CXTPReportRecordItem* item)
{
    if (KindOf(item) == ValueKind::Number) {
        const double other = static_cast<CXTPReportRecordItemNumber*>(item)->m_value;
        return m_value < other ? -1 : (m_value > other ? 1 : 0);
    }
    return CXTPReportRecordItem::Compare(column, item);
}

// ---- date-time

CXTPReportRecordItemDateTime::CXTPReportRecordItemDateTime(const COleDateTime& value)
    : m_value(value), m_format(u"%Y-%m-%d %H:%M:%S")
{
    m_kind = ValueKind::DateTime;
}

CString CXTPReportRecordItemDateTime::GetCaption(CXTPReportColumn*)
{
    if (!m_caption.IsEmpty())
        return m_caption;
    return m_value.Format(m_format);
}

CString CXTPReportRecordItemDateTime::GetGroupCaption(CXTPReportColumn*)
{
    return m_value.Format(u"%Y-%m-%d");
}

int CXTPReportRecordItemDateTime::Compare(CXTPReportColumn* column, CXTPReportRecordItem* item)
{
    if (KindOf(item) != ValueKind::DateTime)
        return CXTPReportRecordItem::Compare(column, item);
    auto* other = static_cast<CXTPReportRecordItemDateTime*>(item);
    const bool valid = m_value.GetStatus() == COleDateTime::valid;
    const bool otherValid = other->m_value.GetStatus() == COleDateTime::valid;
    if (valid != otherValid)
        return valid ? 1 : -1;
    if (!valid)
        return 0;
    const auto order = m_value <=> other->m_value;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
