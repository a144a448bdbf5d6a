/*
 * Loads, edits, sends and saves the six picture values that each lens keeps in the channel's
 * image_cams. LoadProfile decides what the sliders may do; OnLoadChannel copies the records into
 * the controls and into m_positions, the table that tells OnHScroll whether a slider has really
 * moved. A slider at rest on a new value goes out at once for its lens, while OnSaveChannel writes
 * four lenses back from m_positions. Lens, control group and record share one index, 0 to 3; only
 * the labels change place, following m_places.
 */
#include "Pelion/settings/camera/panoramic/CPageArecont360Image.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ImagePolicies.h"
#include "Pelion/settings/camera/panoramic/PanoramicResource.h"
#include "Pelion/settings/camera/panoramic/PanoramicRules.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

#include <cstdlib>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace pano = pelion::settings::panoramic;

namespace pelion::settings {
HINSTANCE PanoramicPagesModule();
} // namespace pelion::settings

namespace {

constexpr UINT kPanoImageEndScroll = 8; // SB_ENDSCROLL
constexpr WORD kPanoImageClicked = 0;   // BN_CLICKED
// The place of "gamma" in kPanoImageKeys. The key table, the tick table, m_offered and m_positions
// share this order, so a key that moves must take its tick and this index with it.
constexpr size_t kPanoGammaSlider = 5;

/** The picture values of a lens, in slider order, with their ticks. */
constexpr const WCHAR* kPanoImageKeys[] = {u"brightness", u"sharpness", u"saturation", u"blue", u"red", u"gamma"};
constexpr int kPanoImageTicks[] = {10, 0, 0, 0, 0, 5};

// Text without a number, the empty text included, gives 0. A caller that must tell "missing" from
// "0" has to test the text itself, as ShowLensValue does.
int PanoImageNumber(const CString& text) { return static_cast<int>(std::strtol(text.ToUtf8().c_str(), nullptr, 10)); }

CString PanoImageText(int value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

// The minimum is set without a redraw and the maximum with one, so the slider is painted with both
// ends in place. A maximum below the minimum is raised to it: 5 to 3 becomes 5 to 5.
void PanoImageRange(CWnd* slider, int low, int high, int tick)
{
    if (slider == nullptr)
        return;
    slider->SendMessage(TBM_SETRANGEMIN, FALSE, low);
    slider->SendMessage(TBM_SETRANGEMAX, TRUE, high < low ? low : high);
    slider->SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(tick), 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CPageArecont360Image, CCameraPage)
    ON_WM_HSCROLL()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPageArecont360Image::CPageArecont360Image(wq::TarselBackground* controller)
    : CCameraPage(IDD_PANORAMIC_IMAGE, pano::kImageSection, controller,
                  CameraPageLayout{.placeholder = IDC_CAMERA_PREVIEW, .link = IDC_CAMERA_LINK, .status = 0}),
      m_advanced(std::make_unique<CDlgArecont360AdvancedImageSettings>(controller))
{
    // -1 means that no value is known, since 0 is a real picture value; OnSaveChannel skips such
    // entries.
    for (auto& lens : m_positions)
        lens.fill(-1);
    m_offered.fill(true);
}

CPageArecont360Image::~CPageArecont360Image() = default;

HINSTANCE CPageArecont360Image::TemplateModule() const { return PanoramicPagesModule(); }

BOOL CPageArecont360Image::OnInitDialog()
{
    CCameraPage::OnInitDialog();
    // The places the template gives the labels; a load moves each lens's label to its lens.
    // The labels in the program's face, eight points.
    m_labelFont.CreatePointFont(80, wq::CGuiProfiler::GetInstance()->GetFontName());
    for (size_t p = 0; p < kPanoramicLensLabels.size(); ++p)
        if (CWnd* label = GetDlgItem(kPanoramicLensLabels[p])) {
            // SetFont does not take the font over, so the font is a member and lasts as long as
            // the labels that draw with it.
            label->SetFont(&m_labelFont);
            label->GetWindowRect(&m_labelRects[p]);
            // OnLoadChannel moves the labels in the page's client coordinates, hence the
            // conversion. The places must be read here, before a load moves the first label, or
            // those of the template are lost.
            ScreenToClient(&m_labelRects[p]);
        }
    for (const PanoramicLensIds& ids : kPanoramicLensIds)
        for (size_t i = 0; i < ids.sliders.size(); ++i)
            PanoImageRange(GetDlgItem(ids.sliders[i]), i == kPanoGammaSlider ? 1 : 0, 100, kPanoImageTicks[i]);
    return TRUE;
}

bool CPageArecont360Image::HasFourLenses() const
{
    // Without a channel the cast gives null, so the answer is false then too. More than four
    // records also pass; the page uses the first four.
    const auto* panoramic = dynamic_cast<const wq::CEleChannelArecont*>(Channel());
    return panoramic != nullptr && panoramic->image_cams.size() >= pano::kLensCount;
}

void CPageArecont360Image::LoadProfile()
{
    wq::CEleChannel* channel = Channel();
    // Nothing of the previous model: every slider starts from the page's own range.
    m_offered.fill(true);
    std::array<CString, 6> ranges;
    std::shared_ptr<wq::CCameraProfileTag> image;
    // A profile that is absent, not ready or without "wq:image" leaves this false: the sliders
    // then stay offered with 0 to 100, gamma with 1 to 100.
    const bool named = channel != nullptr && channel->profile != nullptr && channel->profile->IsReady() &&
                       channel->profile->GetSubTag(u"wq:image", image) && image != nullptr;
    for (size_t i = 0; i < ranges.size(); ++i) {
        if (named) {
            image->attributes.Lookup(kPanoImageKeys[i], ranges[i]);
            // An attribute the section lacks leaves its text empty, and that marks the value as
            // not offered. Its sliders still get the page's own range below, so they never keep
            // the range of the previous model.
            m_offered[i] = !ranges[i].IsEmpty();
        }
    }
    for (const PanoramicLensIds& ids : kPanoramicLensIds)
        for (size_t i = 0; i < ids.sliders.size(); ++i) {
            int low = i == kPanoGammaSlider ? 1 : 0;
            int high = 100;
            if (named && m_offered[i]) {
                const ImageRange range = ParseImageRange(ranges[i]);
                low = range.low;
                high = range.high;
            }
            PanoImageRange(GetDlgItem(ids.sliders[i]), low, high, kPanoImageTicks[i]);
        }
    UpdateLensControls();
}

void CPageArecont360Image::ShowLensValue(size_t lens, size_t slider, const CString& value)
{
    const PanoramicLensIds& ids = kPanoramicLensIds[lens];
    const int position = PanoImageNumber(value);
    if (CWnd* control = GetDlgItem(ids.sliders[slider]))
        control->SendMessage(TBM_SETPOS, TRUE, position);
    // Gamma has no box in ids.values; its position is turned into a text of its own for the gamma
    // box.
    if (slider < ids.values.size())
        SetDlgItemText(ids.values[slider], value);
    else if (position != 0)
        SetDlgItemText(ids.gamma, pano::PanoramicGammaText(position)); // at 0 the box keeps what it showed
    // This keeps the number that was loaded, not the slider's position, which the control holds
    // within its range. With a range of 0 to 100 and a value of 120 the slider stands at 100, yet
    // a save writes 120 back.
    m_positions[lens][slider] = value.IsEmpty() ? -1 : position;
}

void CPageArecont360Image::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* panoramic = dynamic_cast<wq::CEleChannelArecont*>(&channel);
    // Without a window the dialog needs no notice here: PrepareAdvanced hands it the channel
    // through SetTarget before it opens.
    if (m_advanced->GetSafeHwnd() != nullptr)
        m_advanced->SetChannel(&channel);
    for (auto& lens : m_positions)
        lens.fill(-1);
    m_places = {0, 1, 2, 3};
    if (panoramic != nullptr) {
        // Must come before lens_seq is read, as the label places are worked out from that
        // sequence.
        panoramic->SetLensSeq();
        m_places = pano::LabelPositions(panoramic->lens_seq);
    }
    // m_labelRects[0] is empty until OnInitDialog has read the template; until then the labels
    // stay put. With m_places {1, 0, 2, 3}, the label of lens 0 goes to the second place and that
    // of lens 1 to the first.
    for (size_t k = 0; k < kPanoramicLensLabels.size(); ++k)
        if (CWnd* label = GetDlgItem(kPanoramicLensLabels[k]); label != nullptr && !m_labelRects[0].IsRectEmpty())
            label->MoveWindow(&m_labelRects[static_cast<size_t>(m_places[k])]);
    if (HasFourLenses()) {
        for (size_t k = 0; k < pano::kLensCount; ++k) {
            const std::map<CString, CString>& values = panoramic->image_cams[k].values;
            for (size_t i = 0; i < std::size(kPanoImageKeys); ++i) {
                const auto found = values.find(CString(kPanoImageKeys[i]));
                // A key the record lacks is passed as empty text: the box is cleared, the slider
                // is asked for 0, and m_positions gets -1.
                ShowLensValue(k, i, found != values.end() ? found->second : CString());
            }
        }
    } else {
        // No lenses to edit: nothing of the previous camera stays shown.
        for (const PanoramicLensIds& ids : kPanoramicLensIds) {
            for (const int box : ids.values)
                SetDlgItemText(box, u"");
            SetDlgItemText(ids.gamma, u"");
        }
    }
    m_highlight = -1;
    UpdateLensControls();
    Invalidate(TRUE);
}

void CPageArecont360Image::UpdateLensControls()
{
    const bool lenses = HasFourLenses();
    for (const PanoramicLensIds& ids : kPanoramicLensIds) {
        for (size_t i = 0; i < ids.sliders.size(); ++i)
            if (CWnd* slider = GetDlgItem(ids.sliders[i]))
                slider->EnableWindow(IsEditable() && lenses && m_offered[i] ? TRUE : FALSE);
        // This button needs a channel but not four lenses, unlike the sliders.
        if (CWnd* button = GetDlgItem(ids.advanced))
            button->EnableWindow(IsEditable() && Channel() != nullptr ? TRUE : FALSE);
    }
}

void CPageArecont360Image::EnableControls(BOOL editable)
{
    CCameraPage::EnableControls(editable);
    // Runs after the base so that the rules for each slider have the last word on what is enabled.
    UpdateLensControls();
}

void CPageArecont360Image::Highlight(int lens)
{
    m_highlight = lens;
    // A repaint asks OnCtlColor for each label's colour again, so the new label turns red and the
    // earlier one black.
    for (const int label : kPanoramicLensLabels)
        if (CWnd* control = GetDlgItem(label))
            control->Invalidate(TRUE);
}

void CPageArecont360Image::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CCameraPage::OnHScroll(code, position, bar);
    auto* panoramic = dynamic_cast<wq::CEleChannelArecont*>(Channel());
    // A drag reports many moves and then one end of scroll. Acting on that last one alone sends a
    // single record per drag.
    if (code != kPanoImageEndScroll || bar == nullptr || panoramic == nullptr || !HasFourLenses())
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    for (size_t k = 0; k < kPanoramicLensIds.size(); ++k) {
        for (size_t i = 0; i < kPanoramicLensIds[k].sliders.size(); ++i) {
            if (kPanoramicLensIds[k].sliders[i] != id)
                continue;
            const int now = static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0));
            if (now == m_positions[k][i])
                return; // at rest where it was: no change, nothing to send
            const CString text = PanoImageText(now);
            // Also stores the new value in m_positions, so a further end of scroll at the same
            // place stops at the test above. Going from 35 to 40, the box shows 40, the record
            // gets "40" and lens k alone is sent.
            ShowLensValue(k, i, text);
            wq::ARECONTPANORAMICCAM& lens = panoramic->image_cams[k];
            lens.values[CString(kPanoImageKeys[i])] = text;
            lens.changed = 1;
            const CString rotation =
                pano::LensRotation(pano::SeriesOf(panoramic->vmodel), pano::IsFlipOn(panoramic->video.flip), static_cast<int>(k));
            // An empty result leaves the rotation already in the record as it is.
            if (!rotation.IsEmpty())
                lens.values[u"rotation"] = rotation;
            Highlight(static_cast<int>(k));
            // Comes last because the call is given the channel, not the value: the record must be
            // filled and marked by now.
            pano::SendOneLens(*Controller(), *panoramic, pano::kImageSection, static_cast<int>(k));
            return;
        }
    }
}

uint32_t CPageArecont360Image::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* panoramic = dynamic_cast<wq::CEleChannelArecont*>(&channel);
    if (panoramic == nullptr)
        return 0;
    if (panoramic->image_cams.size() >= pano::kLensCount) {
        const pano::LensSeries series = pano::SeriesOf(panoramic->vmodel);
        const bool flipped = pano::IsFlipOn(panoramic->video.flip);
        for (size_t k = 0; k < pano::kLensCount; ++k) {
            wq::ARECONTPANORAMICCAM& lens = panoramic->image_cams[k];
            // Written from m_positions and not from the sliders, so a value the camera did not
            // report is not added to its record.
            for (size_t i = 0; i < std::size(kPanoImageKeys); ++i)
                if (m_positions[k][i] >= 0)
                    lens.values[CString(kPanoImageKeys[i])] = PanoImageText(m_positions[k][i]);
            // The same rotation as a slider change writes: a save never turns a lens over.
            const CString rotation = pano::LensRotation(series, flipped, static_cast<int>(k));
            if (!rotation.IsEmpty())
                lens.values[u"rotation"] = rotation;
            lens.changed = 1;
        }
    }
    // The save sends every lens.
    panoramic->SetUpdateLensId(-1);
    return pano::kImageSection;
}

bool CPageArecont360Image::PrepareAdvanced(int lens)
{
    if (lens < 0 || lens >= pano::kLensCount)
        return false;
    Highlight(lens);
    // Camera ids count from 1 and lens indexes from 0: lens 2 asks for the record "3".
    return m_advanced->SetTarget(PanoImageText(lens + 1), Channel());
}

BOOL CPageArecont360Image::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == kPanoImageClicked)
        for (size_t k = 0; k < kPanoramicLensIds.size(); ++k)
            if (kPanoramicLensIds[k].advanced == LOWORD(wParam)) {
                // The result does not stop the dialog: without a matching record it still opens,
                // with its controls disabled.
                PrepareAdvanced(static_cast<int>(k));
                // The dialog sends its own changes; nothing is left for the page when it closes.
                m_advanced->DoModal();
                return TRUE;
            }
    return CCameraPage::OnCommand(wParam, lParam);
}

HBRUSH CPageArecont360Image::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    // The base goes first, so that the text colour chosen below is the last one set.
    const HBRUSH brush = CCameraPage::OnCtlColor(dc, wnd, ctlColor);
    const int id = wnd != nullptr ? wnd->GetDlgCtrlID() : 0;
    for (size_t k = 0; k < kPanoramicLensLabels.size(); ++k)
        if (kPanoramicLensLabels[k] == id)
            dc->SetTextColor(static_cast<int>(k) == m_highlight ? RGB(255, 0, 0) : RGB(0, 0, 0));
    return brush;
}
