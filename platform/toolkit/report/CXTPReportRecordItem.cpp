#include "platform/toolkit/report/CXTPReportRecordItem.h"

#include <QChar>
#include <QStringView>

#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <map>

void XTPReportSortKey::SetText(std::u16string_view s)
{
    // The simple case folding that a case-insensitive comparison of two texts applies character
    // by character, applied once: keys then compare as plain code units.
    kind = Text;
    text.clear();
    text.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            text.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1])) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, s[i + 1]));
            text.push_back(QChar::highSurrogate(folded));
            text.push_back(QChar::lowSurrogate(folded));
            ++i;
        } else {
            text.push_back(static_cast<char16_t>(QChar::toCaseFolded(static_cast<char32_t>(c))));
        }
    }
}

// A list of 100,000 rows has some two million items: every byte here counts that often.
static_assert(sizeof(CXTPReportRecordItem) <= 32, "an item's base stays small");

CXTPReportRecordItem::CXTPReportRecordItem() = default;
CXTPReportRecordItem::~CXTPReportRecordItem() = default;

CXTPReportRecordItem::Extra& CXTPReportRecordItem::Extras()
{
    if (!m_extra)
        m_extra = std::make_unique<Extra>();
    return *m_extra;
}

void CXTPReportRecordItem::SetCaption(const WCHAR* caption)
{
    if (m_extra || (caption && caption[0]))
        Extras().caption = caption ? caption : u"";
}

const CString& CXTPReportRecordItem::Caption() const
{
    static const CString none;
    return m_extra ? m_extra->caption : none;
}

void CXTPReportRecordItem::SetItemData(DWORD_PTR data)
{
    if (m_extra || data)
        Extras().data = data;
}

void CXTPReportRecordItem::SetTextColor(COLORREF colour)
{
    if (m_extra || colour != XTP_REPORT_COLOR_DEFAULT)
        Extras().textColour = colour;
}

void CXTPReportRecordItem::SetBackgroundColor(COLORREF colour)
{
    if (m_extra || colour != XTP_REPORT_COLOR_DEFAULT)
        Extras().backColour = colour;
}

void CXTPReportRecordItem::SetBold(BOOL bold)
{
    if (m_extra || bold)
        Extras().bold = bold != FALSE;
}

void CXTPReportRecordItem::SetAlignment(int alignment)
{
    if (m_extra || alignment != -1)
        Extras().alignment = alignment;
}

namespace {

/** How many formats, and of what length, are shared: a program uses a handful; formats made at
 *  run time beyond these are kept by their items. */
constexpr std::size_t kSharedFormats = 64;
constexpr std::size_t kSharedFormatLength = 128;

std::mutex& FormatsLock()
{
    static auto* mutex = new std::mutex; // never destroyed, as the table below
    return *mutex;
}

std::map<std::u16string, CString, std::less<>>& Formats()
{
    // Never destroyed and never forgotten (items may outlive static destruction, and threads
    // keep pointers in their recent formats): the bound above keeps it small.
    static auto* formats = [] {
        // The items' own defaults first, so that they are always shared.
        auto* table = new std::map<std::u16string, CString, std::less<>>;
        for (const char16_t* standard : {u"%g", u"%Y-%m-%d %H:%M:%S"})
            table->emplace(standard, CString(standard));
        return table;
    }();
    return *formats;
}

/** The shared copy of a format, null when it is not shared and the table has no room for it. */
const CString* SharedFormat(std::u16string_view text)
{
    // Items are made record by record, each with the same few formats: those found last are
    // looked at first, without a lock.
    __attribute__((tls_model("initial-exec"))) thread_local std::array<const CString*, 4> recent{};
    __attribute__((tls_model("initial-exec"))) thread_local size_t next = 0;
    for (const CString* format : recent)
        if (format && format->str() == text)
            return format;
    auto* formats = &Formats();
    std::lock_guard lock(FormatsLock());
    auto found = formats->find(text);
    if (found == formats->end()) {
        if (formats->size() >= kSharedFormats || text.size() > kSharedFormatLength)
            return nullptr;
        found = formats->emplace(std::u16string(text), CString(text)).first;
    }
    recent[next++ % recent.size()] = &found->second;
    return &found->second;
}

} // namespace

std::size_t wq::toolkit::detail::SharedFormatCount()
{
    std::lock_guard lock(FormatsLock());
    return Formats().size();
}

const CString* CXTPReportRecordItem::UseFormat(const WCHAR* format)
{
    const std::u16string_view text = format ? std::u16string_view(format) : std::u16string_view();
    if (const CString* shared = SharedFormat(text)) {
        if (m_extra)
            m_extra->format.Empty();
        return shared;
    }
    Extras().format = CString(text);
    return &m_extra->format;
}

CString CXTPReportRecordItem::GetCaption(CXTPReportColumn*)
{
    return Caption();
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

bool CXTPReportRecordItem::GetSortKey(CXTPReportColumn*, XTPReportSortKey&)
{
    return false;
}

// ---- text

CXTPReportRecordItemText::CXTPReportRecordItemText(const WCHAR* value)
    : m_value(value ? std::u16string_view(value) : std::u16string_view())
{
    m_kind = ValueKind::Text;
}

CString CXTPReportRecordItemText::GetCaption(CXTPReportColumn*)
{
    return HasCaption(this) ? Caption() : GetValue();
}

int CXTPReportRecordItemText::Compare(CXTPReportColumn* column, CXTPReportRecordItem* item)
{
    // Two plain text items compare their values without building captions or lower-case
    // copies: code point by code point, case folded.
    if (KindOf(item) == ValueKind::Text && !HasCaption(this) && !HasCaption(item)) {
        const std::u16string_view a = m_value.View();
        const std::u16string_view b = static_cast<CXTPReportRecordItemText*>(item)->m_value.View();
        const int c = QStringView(a.data(), static_cast<qsizetype>(a.size()))
                          .compare(QStringView(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return CXTPReportRecordItem::Compare(column, item);
}

bool CXTPReportRecordItemText::GetSortKey(CXTPReportColumn* column, XTPReportSortKey& key)
{
    // As Compare: the value of a plain item, else the caption.
    if (!HasCaption(this))
        key.SetText(m_value.View());
    else
        key.SetText(GetCaption(column));
    return true;
}

// ---- number

CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double value, const WCHAR* format)
    : m_value(value)
{
    m_kind = ValueKind::Number;
    static const CString* const standard = SharedFormat(u"%g");
    m_format = format ? UseFormat(format) : standard;
}

CString CXTPReportRecordItemNumber::GetCaption(CXTPReportColumn*)
{
    if (HasCaption(this))
        return Caption();
    CString text;
    text.Format(*m_format, m_value);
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

bool CXTPReportRecordItemNumber::GetSortKey(CXTPReportColumn*, XTPReportSortKey& key)
{
    key.kind = XTPReportSortKey::Number;
    key.value = m_value;
    return true;
}

// ---- date-time

CXTPReportRecordItemDateTime::CXTPReportRecordItemDateTime(const COleDateTime& value)
    : m_value(value)
{
    static const CString* const standard = SharedFormat(u"%Y-%m-%d %H:%M:%S");
    m_format = standard;
    m_kind = ValueKind::DateTime;
}

CString CXTPReportRecordItemDateTime::GetCaption(CXTPReportColumn*)
{
    if (HasCaption(this))
        return Caption();
    return m_value.Format(*m_format);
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

bool CXTPReportRecordItemDateTime::GetSortKey(CXTPReportColumn*, XTPReportSortKey& key)
{
    key.kind = XTPReportSortKey::Time;
    if (m_value.GetStatus() != COleDateTime::valid) {
        key.value = -std::numeric_limits<double>::infinity();
        return true;
    }
    // Day counts before the first day run backward within a day (-1.25 is 06:00 of the day
    // before): unfolded into a number that grows with time.
    const double dt = m_value.m_dt;
    const double day = std::trunc(dt);
    key.value = dt >= 0 ? dt : day - (dt - day);
    return true;
}
