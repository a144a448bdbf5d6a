/*
 * Selects combo box items by whole text and fills the list from a compact value description. The
 * select methods build on one another: SelectString does the search and selection, and the others
 * add a fallback or an insertion around it. AddProfileString picks one of three formats by the
 * separator it finds and reads numbers with LeadingInt.
 */
#include "TarselCommon/controls/CWqdComboBox.h"

#include <climits>
#include <vector>

BEGIN_MESSAGE_MAP(CWqdComboBox, CComboBox)
END_MESSAGE_MAP()

int CWqdComboBox::FindExactNoCase(int start, const WCHAR* text) const
{
    if (!m_hWnd || !text)
        return -1;
    const int count = GetCount();
    // The item at start itself is skipped: 2 begins at item 3, and any negative value at item 0.
    for (int i = start < 0 ? 0 : start + 1; i < count; ++i) {
        CString item;
        GetLBText(i, item);
        if (item.CompareNoCase(text) == 0)
            return i;
    }
    return -1;
}

int CWqdComboBox::SelectString(int start, const WCHAR* text)
{
    const int index = FindExactNoCase(start, text);
    if (index >= 0)
        SetCurSel(index);
    return index;
}

int CWqdComboBox::SelectStringNoEmpty(int start, const WCHAR* text)
{
    const int index = SelectString(start, text);
    // The result stays -1, so a caller can still tell this fallback from a match.
    if (index < 0 && m_hWnd)
        SetCurSel(0);
    return index;
}

void CWqdComboBox::SelectOrAddString(int start, const WCHAR* text)
{
    if (SelectString(start, text) >= 0 || !m_hWnd || !text)
        return;
    AddString(text);
    // Searched again because a sorted list may put the new item anywhere; a start of -1 covers the
    // whole list.
    SelectString(start, text);
}

int CWqdComboBox::SelectAndAddString(int start, const WCHAR* text)
{
    if (m_hWnd && text)
        AddString(text);
    return SelectString(start, text);
}

int CWqdComboBox::LeadingInt(const WCHAR* text)
{
    if (!text)
        return 0;
    const WCHAR* p = text;
    while (*p == u' ' || *p == u'\t')
        ++p;
    bool negative = false;
    if (*p == u'-' || *p == u'+') {
        negative = *p == u'-';
        ++p;
    }
    long long value = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p) {
        value = value * 10 + (*p - u'0');
        // Capping after each digit also keeps the next multiplication within long long.
        // "99999999999" gives 2147483647.
        if (value > INT_MAX) // a value list never holds such numbers; keep it in range
            value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

namespace {
// A recorder's value list names a handful of values; a range that would add more than this is
// taken as malformed rather than filling the list for minutes.
constexpr long long kMaxProfileItems = 4096;

std::vector<CString> Pieces(const CString& text, WCHAR mark)
{
    std::vector<CString> pieces;
    CString piece;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == mark) {
            // Empty pieces are dropped, so "x//z" gives two pieces and "~5" just one, which is too
            // few for a range.
            if (!piece.IsEmpty())
                pieces.push_back(piece);
            piece = CString();
        } else {
            piece += text[i];
        }
    }
    if (!piece.IsEmpty())
        pieces.push_back(piece);
    return pieces;
}
} // namespace

void CWqdComboBox::AddProfileString(const WCHAR* profile)
{
    if (!profile || !m_hWnd)
        return;
    const CString text(profile);
    if (text.Find(u'~') >= 0) {
        const std::vector<CString> range = Pieces(text, u'~');
        if (range.size() != 2)
            return;
        const int first = LeadingInt(range[0]);
        const int last = LeadingInt(range[1]);
        // Computed in long long, since the difference of two ints can overflow an int. "5~8"
        // counts 4 and adds 8, 7, 6, 5; the reversed "8~5" counts -2, passes this test and adds
        // nothing because the loop never runs.
        if (static_cast<long long>(last) - first + 1 > kMaxProfileItems)
            return;
        for (long long i = last; i >= first; --i) {
            CString item;
            item.Format(u"%d", static_cast<int>(i));
            AddString(item);
        }
        return;
    }
    if (text.Find(u'/') >= 0) {
        for (const CString& piece : Pieces(text, u'/'))
            AddString(piece);
        return;
    }
    // Text without a leading number gives 0 and adds nothing; "3" adds 3, 2, 1.
    const int count = LeadingInt(text);
    if (count > kMaxProfileItems)
        return;
    for (int i = count; i >= 1; --i) {
        CString item;
        item.Format(u"%d", i);
        AddString(item);
    }
}
