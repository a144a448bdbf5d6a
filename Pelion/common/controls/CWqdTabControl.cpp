/*
 * Gives the toolkit's tab strip and report control the font held by the shared profiler object,
 * and the tabs a colour set that paints them. Both constructors fetch the font and hand it to
 * their paint manager; the tab control also installs a new colour set. The toolkit calls that set
 * back while it paints: the text colour and the face depend on whether the item is selected, and
 * the face is built row by row through GradientRow.
 */
#include "Pelion/common/controls/CWqdTabControl.h"

#include "TarselCommon/controls/CGuiProfiler.h"
#include "platform/mfc/Gdi.h"

namespace {

LOGFONTW ProfileFont()
{
    LOGFONTW font{};
    wq::CGuiProfiler::GetInstance()->GetLogFont(font);
    return font;
}

int Channel(COLORREF colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

} // namespace

CWqdTabColorSet::~CWqdTabColorSet() = default;

void CWqdTabColorSet::RefreshMetrics()
{
    CColorSet::RefreshMetrics();
    // The tab faces and the page are filled by this set itself; these colours stand where the
    // toolkit still reads the set: the strip, the frame and the selected gradient's ends.
    m_clrButtonSelected.SetStandardValue(0x0000FF, 0x0000FF);
    m_clrFrameBorder = 0x000000;
    m_clrHeaderFace.SetStandardValue(0x938866, 0x938866);
    m_clrAutoHideFace = 0xFF0000;
}

COLORREF CWqdTabColorSet::GetItemColor(CXTPTabManagerItem* item)
{
    return item != nullptr && item->IsSelected() ? kSelectedText : kText;
}

void CWqdTabColorSet::FillClient(CDC* dc, CRect rc, CXTPTabControl*) { dc->FillSolidRect(&rc, kClient); }

COLORREF CWqdTabColorSet::FillTabButton(CDC*, CRect, CXTPTabManagerItem*) { return 0; }

COLORREF CWqdTabColorSet::GradientRow(COLORREF top, COLORREF bottom, int y, int first, int last)
{
    // An empty range would divide by zero below, so it takes the top colour.
    if (last == first)
        return top;
    auto channel = [&](int shift) {
        const int start = Channel(top, shift);
        const int end = Channel(bottom, shift);
        // The product comes before the division to keep the precision: from 207 to 172, row 10 of
        // 20 gives 207 + (-35 * 10) / 20 = 207 - 17 = 190, while dividing first would give 197.
        return static_cast<COLORREF>(start + (end - start) * (y - first) / (last - first)) & 0xFF;
    };
    return channel(0) | channel(8) << 8 | channel(16) << 16;
}

COLORREF CWqdTabColorSet::FillPropertyButton(CDC* dc, CRect rc, CXTPTabManagerItem* item)
{
    const bool selected = item != nullptr && item->IsSelected();
    const COLORREF top = selected ? kSelectedTop : kTop;
    const COLORREF bottom = selected ? kSelectedBottom : kBottom;
    // The gradient's end is rc.bottom, one past the last row drawn, so a channel that differs
    // between the two colours stops just short of its bottom value.
    for (int y = rc.top; y < rc.bottom; ++y)
        dc->FillSolidRect(rc.left, y, rc.Width(), 1, GradientRow(top, bottom, y, rc.top, rc.bottom));
    return selected ? 0xE7CDB4 : 0xE4FFFF;
}

void CWqdTabColorSet::FillNavigateButton(CDC*, CRect, BOOL) {}

CWqdTabControl::CWqdTabControl()
{
    CXTPTabPaintManager* paint = GetPaintManager();
    paint->SetAppearance(3);
    paint->SetColorSetObject(new CWqdTabColorSet);
    paint->m_bBoldSelected = TRUE;
    const LOGFONTW font = ProfileFont();
    paint->SetFontIndirect(&font);
}

CWqdReportControl::CWqdReportControl()
{
    LOGFONTW font = ProfileFont();
    GetPaintManager()->SetCaptionFont(font);
    GetPaintManager()->SetTextFont(font);
}
