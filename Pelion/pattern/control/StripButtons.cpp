/*
 * Builds and places a column of three skinned buttons, with a one-pixel line in each gap. The
 * button objects exist from construction, but their windows only from Create, so Place and Enable
 * do nothing before it. Create puts every button at the origin; Place gives them their positions.
 */
#include "Pelion/pattern/control/StripButtons.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/pattern/control/LayoutPicture.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/mfc/Gdi.h"

namespace {

constexpr const char16_t* kSkins[3] = {u"/tourlist/up", u"/tourlist/down", u"/tourlist/all"};
// Tops and heights leave rows 13 and 27 free for DrawLines, and the column ends at 28 + 15 = 43
// pixels.
constexpr int kTops[3] = {0, 14, 28};
constexpr int kHeights[3] = {13, 13, 15};

} // namespace

StripButtons::StripButtons()
{
    for (auto& button : m_buttons)
        button = std::make_unique<CButtonST>();
}

// Defined here because deleting the buttons needs the complete CButtonST, which the header only
// declares.
StripButtons::~StripButtons() = default;

void StripButtons::Create(CWnd* parent, const std::array<unsigned, 3>& ids, const std::array<const char16_t*, 3>& tips,
                          const char16_t* lineFile)
{
    const CString folder = layout_picture::ImagesFolder();
    // The name is appended directly to the folder, so it must start with a slash, as the skins do.
    m_line.Load(folder + lineFile);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeights[i]), parent, ids[i]);
        const CString base = folder + kSkins[i];
        m_buttons[i]->SetBitmaps(base + u"-o.bmp", base + u"-n.bmp", base + u"-c.bmp", base + u"-d.bmp");
        if (tips[i])
            m_buttons[i]->SetTooltipText(wq::CMultiLanguage2::Trans(tips[i]).c_str());
    }
}

void StripButtons::Place(int x)
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->GetSafeHwnd())
            m_buttons[i]->MoveWindow(x, kTops[i], kWidth, kHeights[i]);
}

void StripButtons::DrawLines(CDC& dc, int x) const
{
    m_line.Blit(&dc, x, 13, kWidth, 1);
    m_line.Blit(&dc, x, 27, kWidth, 1);
}

void StripButtons::Enable(bool up, bool down)
{
    if (!m_buttons[0]->GetSafeHwnd())
        return;
    m_buttons[0]->EnableWindow(up);
    m_buttons[1]->EnableWindow(down);
}
