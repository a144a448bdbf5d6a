#include "Nimbra/controls/MessageTextView.h"

#include "platform/mfc/RichEdit.h"

namespace nimbra::detail {

BEGIN_MESSAGE_MAP(CMessageTextView, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

struct CMessageTextView::Impl {
    int hangingTwips = 0;
    int afterTwips = 0;
};

CMessageTextView::CMessageTextView() : m_impl(std::make_unique<Impl>()) {}

CMessageTextView::~CMessageTextView() = default;

void CMessageTextView::PreSubclassWindow() {}

void CMessageTextView::OnSize(UINT type, int cx, int cy) { CWnd::OnSize(type, cx, cy); }

void CMessageTextView::SetParagraphFormat(int hangingTwips, int afterTwips)
{
    m_impl->hangingTwips = hangingTwips;
    m_impl->afterTwips = afterTwips;
}

void CMessageTextView::AppendRun(const CString& text, const RunFormat& format)
{
    if (!m_hWnd)
        return;
    // The reader's selection and scroll position stay where they are; only a caret at the end
    // follows the new text.
    const Place before = Keep();
    SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), -1);
    // A hanging offset: the first line starts left of the paragraph's other lines.
    PARAFORMAT2 paragraph{};
    paragraph.cbSize = sizeof(paragraph);
    paragraph.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_SPACEAFTER;
    paragraph.dxOffset = m_impl->hangingTwips;
    paragraph.dySpaceAfter = m_impl->afterTwips;
    SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
    CHARFORMAT2W chars{};
    chars.cbSize = sizeof(chars);
    chars.dwMask = CFM_BOLD | CFM_COLOR | CFM_SIZE;
    chars.dwEffects = (format.bold ? CFE_BOLD : 0) | (format.hasColour ? 0 : CFE_AUTOCOLOR);
    chars.crTextColor = format.colour;
    chars.yHeight = format.heightTwips > 0 ? format.heightTwips : DefaultHeightTwips();
    SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&chars));
    CString plain = text;
    plain.Remove(u'\r'); // "\n" ends a paragraph
    SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(plain.GetString()));
    if (!before.atEnd)
        Restore(before);
}

CMessageTextView::Place CMessageTextView::Keep() const
{
    Place place;
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    place.start = static_cast<int>(start);
    place.end = static_cast<int>(end);
    place.atEnd = start == end && static_cast<LRESULT>(end) >= SendMessage(WM_GETTEXTLENGTH);
    SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&place.scroll));
    return place;
}

void CMessageTextView::Restore(const Place& place) const
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(place.start), place.end);
    POINT scroll = place.scroll;
    SendMessage(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
}

bool CMessageTextView::FollowsEnd() const { return m_hWnd && Keep().atEnd; }

void CMessageTextView::Clear()
{
    if (m_hWnd)
        SetWindowText(u"");
}

void CMessageTextView::PostScrollToBottom()
{
    // posted: the view scrolls once the text just added has been laid out; a reader who put
    // the caret or a selection elsewhere keeps reading there
    if (FollowsEnd())
        PostMessage(WM_VSCROLL, SB_BOTTOM, 0);
}

CString CMessageTextView::Text() const
{
    CString text;
    if (m_hWnd)
        GetWindowText(text);
    return text;
}

RunFormat CMessageTextView::FormatAt(int position) const
{
    RunFormat out;
    if (!m_hWnd)
        return out;
    const Place before = Keep();
    SendMessage(EM_SETSEL, static_cast<WPARAM>(position), position + 1);
    CHARFORMAT2W chars{};
    chars.cbSize = sizeof(chars);
    SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&chars));
    Restore(before);
    out.bold = (chars.dwEffects & CFE_BOLD) != 0;
    out.hasColour = !(chars.dwEffects & CFE_AUTOCOLOR);
    out.colour = out.hasColour ? chars.crTextColor : 0;
    out.heightTwips = chars.yHeight == DefaultHeightTwips() ? 0 : static_cast<int>(chars.yHeight);
    return out;
}

int CMessageTextView::DefaultHeightTwips() const
{
    if (!m_hWnd)
        return 0;
    CHARFORMAT2W chars{};
    chars.cbSize = sizeof(chars);
    SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&chars));
    return static_cast<int>(chars.yHeight);
}

bool CMessageTextView::IsReadOnly() const { return m_hWnd && (GetStyle() & ES_READONLY) != 0; }

} // namespace nimbra::detail
