/*
 * Edits the camera settings of one lens of a multi-lens channel, where a change is stored in the
 * lens's record and handed to the controller as soon as it is made, without waiting for OK.
 * SetTarget turns a camera id into the index m_lens; OnInitDialog then fills lists and ranges from
 * the profile and shows the stored values. The command and scroll handlers pass their new values
 * to SetLensValue, which compares, stores and sends. An m_lens of -1 means no lens, and m_loading
 * holds back writes while the controls are being filled. The target must be set before the dialog
 * opens, because the lens values are loaded only in OnInitDialog.
 */
#include "Pelion/settings/camera/panoramic/CDlgArecont360AdvancedImageSettings.h"

#include "Pelion/settings/camera/ImagePolicies.h"
#include "Pelion/settings/camera/panoramic/PanoramicResource.h"
#include "Pelion/settings/camera/panoramic/PanoramicRules.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"

#include <cstdlib>

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace pelion::settings {
HINSTANCE PanoramicPagesModule();
} // namespace pelion::settings

namespace {

// Notification codes overlap between control classes: 1 is CBN_SELCHANGE from a combo box but
// BN_PAINT from a button. The handlers therefore test the control's identifier together with the
// code.
constexpr WORD kExposureClicked = 0;   // BN_CLICKED
constexpr WORD kExposureSelChange = 1; // CBN_SELCHANGE
constexpr UINT kExposureEndScroll = 8; // SB_ENDSCROLL

/** A radio button and the code it writes. */
struct ExposureChoice {
    int button;
    const WCHAR* key;
    const WCHAR* code;
};

// Read in both directions: LoadLensValues goes from stored code to button, OnCommand from button
// to code. A code is unique only within its key ("A" stands under illumination and day_night_mode,
// "M" under illumination and low_light_mode), so a lookup by code must match the key too. Rows
// with the same key form one radio group.
constexpr ExposureChoice kExposureChoices[] = {
    {IDC_PANO_50HZ, u"lighting", u"5"},           {IDC_PANO_60HZ, u"lighting", u"6"},
    {IDC_PANO_ILLUM_AUTO, u"illumination", u"A"}, {IDC_PANO_ILLUM_INDOOR, u"illumination", u"I"},
    {IDC_PANO_ILLUM_OUTDOOR, u"illumination", u"O"}, {IDC_PANO_ILLUM_MIX, u"illumination", u"M"},
    {IDC_PANO_HIGHSPEED, u"low_light_mode", u"H"}, {IDC_PANO_SPEED, u"low_light_mode", u"S"},
    {IDC_PANO_BALANCED, u"low_light_mode", u"B"}, {IDC_PANO_QUALITY, u"low_light_mode", u"Q"},
    {IDC_PANO_MOONLIGHT, u"low_light_mode", u"M"}, {IDC_PANO_DN_AUTO, u"day_night_mode", u"A"},
    {IDC_PANO_DN_DAY, u"day_night_mode", u"D"},   {IDC_PANO_DN_NIGHT, u"day_night_mode", u"N"},
};

/** A slider, the number beside it and the key it writes. */
struct ExposureSlider {
    int slider;
    int text;
    const WCHAR* key;
    const WCHAR* range; //< the profile's "wq:camera" attribute of its range
};

constexpr ExposureSlider kExposureSliders[] = {
    {IDC_PANO_DAY_GAIN, IDC_PANO_DAY_GAIN_TEXT, u"gain_trigger_day", u"gain_trigger_day"},
    {IDC_PANO_NIGHT_GAIN, IDC_PANO_NIGHT_GAIN_TEXT, u"gain_trigger_night", u"gain_trigger_night"},
    {IDC_PANO_IRIS_GAIN, IDC_PANO_IRIS_GAIN_TEXT, u"iris_gain", u"iris_gain"},
};

// Labels, buttons, sliders and numbers that EnableDayNightControls switches together; a control
// added to the day/night part must be listed here to follow it.
constexpr int kExposureDayNightParts[] = {IDC_PANO_DAY_GAIN_LABEL, IDC_PANO_NIGHT_GAIN_LABEL, IDC_PANO_DN_AUTO,
                                          IDC_PANO_DN_DAY, IDC_PANO_DN_NIGHT, IDC_PANO_DAY_GAIN,
                                          IDC_PANO_NIGHT_GAIN, IDC_PANO_DAY_GAIN_TEXT, IDC_PANO_NIGHT_GAIN_TEXT};

constexpr int kExposureLowLightRadios[] = {IDC_PANO_HIGHSPEED, IDC_PANO_SPEED, IDC_PANO_BALANCED, IDC_PANO_QUALITY,
                                           IDC_PANO_MOONLIGHT};

// Text that does not start with a number gives 0, and trailing text is ignored: "12 x" gives 12.
int ExposureNumber(const CString& text) { return static_cast<int>(std::strtol(text.ToUtf8().c_str(), nullptr, 10)); }

void ExposureRange(CWnd* slider, const CString& range)
{
    if (slider == nullptr)
        return;
    const ImageRange parsed = ParseImageRange(range);
    slider->SendMessage(TBM_SETRANGEMIN, FALSE, parsed.low);
    // An inverted range collapses to its low end: low 20 with high 5 becomes 20 to 20. Only this
    // message asks for a redraw, once both ends are set.
    slider->SendMessage(TBM_SETRANGEMAX, TRUE, parsed.high < parsed.low ? parsed.low : parsed.high);
    slider->SendMessage(TBM_SETTICFREQ, 10, 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgArecont360AdvancedImageSettings, CWqdDialog)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CDlgArecont360AdvancedImageSettings::CDlgArecont360AdvancedImageSettings(wq::TarselBackground* controller,
                                                                         CWnd* parent)
    : CWqdDialog(IDD_PANORAMIC_EXPOSURE, parent), m_controller(controller)
{
}

CDlgArecont360AdvancedImageSettings::~CDlgArecont360AdvancedImageSettings() = default;

INT_PTR CDlgArecont360AdvancedImageSettings::DoModal()
{
    // The scope must be a named local so that it lasts until the base call returns, which for a
    // modal dialog is when it closes.
    wq::mfc::ResourceScope scope(PanoramicPagesModule());
    return CWqdDialog::DoModal();
}

BOOL CDlgArecont360AdvancedImageSettings::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(PanoramicPagesModule());
    return CWqdDialog::Create(templateId, parent);
}

// Null when no channel is set as well as when the channel is of another type, so callers test the
// result before they use it.
wq::CEleChannelArecont* CDlgArecont360AdvancedImageSettings::Panoramic() const
{
    return dynamic_cast<wq::CEleChannelArecont*>(m_channel);
}

void CDlgArecont360AdvancedImageSettings::SetChannel(wq::CEleChannel* channel)
{
    // The lens index counts records of the old channel and would point at an unrelated lens in the
    // new one. Setting the same channel again keeps the lens.
    if (channel != m_channel)
        m_lens = -1;
    m_channel = channel;
}

bool CDlgArecont360AdvancedImageSettings::SetTarget(const CString& cameraId, wq::CEleChannel* channel)
{
    m_channel = channel;
    // Cleared before the search, so a failed lookup leaves no lens instead of the previous one.
    m_lens = -1;
    const wq::CEleChannelArecont* panoramic = Panoramic();
    if (panoramic == nullptr || cameraId.IsEmpty())
        return false;
    // The index is the position in camera_cams, not the id itself: with ids "4", "7", "9", the id
    // "7" gives m_lens 1. The first match wins, and records without a camera_id are passed over.
    for (size_t i = 0; i < panoramic->camera_cams.size(); ++i) {
        const auto id = panoramic->camera_cams[i].values.find(u"camera_id");
        if (id != panoramic->camera_cams[i].values.end() && id->second == cameraId) {
            m_lens = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// An empty result stands for no channel, no lens, an index past the records or a key the record
// lacks; callers can't tell these apart and show them all as not set.
CString CDlgArecont360AdvancedImageSettings::LensCameraValue(const WCHAR* key) const
{
    const wq::CEleChannelArecont* panoramic = Panoramic();
    if (panoramic == nullptr || m_lens < 0 || static_cast<size_t>(m_lens) >= panoramic->camera_cams.size())
        return CString();
    // Reading adds no key: showing a lens changes nothing of it.
    const auto& values = panoramic->camera_cams[static_cast<size_t>(m_lens)].values;
    const auto found = values.find(CString(key));
    return found != values.end() ? found->second : CString();
}

BOOL CDlgArecont360AdvancedImageSettings::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    m_loading = true;
    // The profile comes first: slider ranges must be in place before positions are set, and
    // resetting the lists later would lose the selection made by LoadLensValues.
    FillFromProfile();
    LoadLensValues();
    m_loading = false;
    // Done last, because the two fills enable controls themselves and would undo the disabling. OK
    // and Cancel stay enabled so the dialog can still be closed.
    const wq::CEleChannelArecont* panoramic = Panoramic();
    if (panoramic == nullptr || m_lens < 0 || static_cast<size_t>(m_lens) >= panoramic->camera_cams.size()) {
        // No lens of that id: nothing here may write into another one.
        for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
            if (child->GetDlgCtrlID() != IDOK && child->GetDlgCtrlID() != IDCANCEL)
                child->EnableWindow(FALSE);
    }
    return TRUE;
}

// A missing control answers 0, which for a list message is also the index of the first item.
LRESULT CDlgArecont360AdvancedImageSettings::ItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* item = GetDlgItem(id);
    return item != nullptr ? item->SendMessage(message, wParam, lParam) : 0;
}

void CDlgArecont360AdvancedImageSettings::EnableDayNightControls(bool enable)
{
    for (const int id : kExposureDayNightParts)
        if (CWnd* part = GetDlgItem(id))
            part->EnableWindow(enable ? TRUE : FALSE);
}

void CDlgArecont360AdvancedImageSettings::UpdateIrisGain()
{
    // The iris gain counts only while both the automatic exposure and the automatic iris are on.
    const bool on = IsDlgButtonChecked(IDC_PANO_AUTO_EXPOSURE) == BST_CHECKED &&
                    IsDlgButtonChecked(IDC_PANO_AUTO_IRIS) == BST_CHECKED;
    // Needs both boxes checked, an auto_iris attribute in the profile (or no ready profile) and a
    // lens. Only the slider is switched; its number and the stored iris_gain stay as they are.
    if (CWnd* slider = GetDlgItem(IDC_PANO_IRIS_GAIN))
        slider->EnableWindow(on && m_irisOffered && m_lens >= 0 ? TRUE : FALSE);
}

void CDlgArecont360AdvancedImageSettings::FillFromProfile()
{
    for (const int id : {IDC_PANO_ROTATION, IDC_PANO_SHORT_EXPOSURE})
        ItemMessage(id, CB_RESETCONTENT, 0, 0);
    // Without a ready profile nothing is known to be lacking, so the iris counts as offered. The
    // lists are cleared before that test and then stay empty of profile entries.
    m_irisOffered = true;
    if (m_channel == nullptr || m_channel->profile == nullptr || !m_channel->profile->IsReady())
        return;
    std::shared_ptr<wq::CCameraProfileTag> image;
    std::shared_ptr<wq::CCameraProfileTag> camera;
    m_channel->profile->GetSubTag(u"wq:image", image);
    m_channel->profile->GetSubTag(u"wq:camera", camera);
    // A missing tag and a missing attribute both read as empty, which the checks below take as
    // "the camera does not offer this".
    const auto attribute = [](const std::shared_ptr<wq::CCameraProfileTag>& tag, const WCHAR* name) {
        CString value;
        if (tag != nullptr)
            tag->attributes.Lookup(name, value);
        return value;
    };
    for (const CString& rotation : wq::TarselUtility::GetProfileCombination(attribute(image, u"rotation"), u","))
        ItemMessage(IDC_PANO_ROTATION, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(rotation.GetString()));
    // The choices 1 to 10 are fixed here, not read from the profile; LoadLensValues appends a
    // stored value outside them.
    for (int ms = 1; ms <= 10; ++ms) {
        CString text;
        text.Format(u"%d", ms);
        ItemMessage(IDC_PANO_SHORT_EXPOSURE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    }
    for (const ExposureSlider& slider : kExposureSliders)
        ExposureRange(GetDlgItem(slider.slider), attribute(camera, slider.range));
    EnableDayNightControls(!attribute(camera, u"day_night_mode").IsEmpty());
    m_irisOffered = !attribute(camera, u"auto_iris").IsEmpty();
    if (CWnd* iris = GetDlgItem(IDC_PANO_AUTO_IRIS))
        iris->EnableWindow(m_irisOffered ? TRUE : FALSE);
}

// A chosen value of 0 matches no button and so clears the whole group.
void CDlgArecont360AdvancedImageSettings::CheckOne(std::initializer_list<int> group, int chosen)
{
    for (const int id : group)
        CheckDlgButton(id, id == chosen ? BST_CHECKED : BST_UNCHECKED);
}

void CDlgArecont360AdvancedImageSettings::LoadLensValues()
{
    CheckDlgButton(IDC_PANO_AUTO_EXPOSURE, LensCameraValue(u"auto_exposure") == u"Y" ? BST_CHECKED : BST_UNCHECKED);
    // A code the camera does not name checks no button of its group: it is shown as unknown,
    // not as another one.
    const auto show = [this](const WCHAR* key, std::initializer_list<int> group) {
        const CString stored = LensCameraValue(key);
        int chosen = 0;
        // The key is compared as text, not as a pointer. For low_light_mode with "M" stored, the
        // illumination row with "M" is skipped and the moonlight button is chosen.
        for (const ExposureChoice& choice : kExposureChoices)
            if (CString(choice.key) == key && stored == choice.code)
                chosen = choice.button;
        CheckOne(group, chosen);
        return chosen;
    };
    show(u"lighting", {IDC_PANO_50HZ, IDC_PANO_60HZ});
    show(u"illumination", {IDC_PANO_ILLUM_AUTO, IDC_PANO_ILLUM_INDOOR, IDC_PANO_ILLUM_OUTDOOR, IDC_PANO_ILLUM_MIX});
    // The short exposure can be chosen only in the high-speed mode, so the button found here also
    // decides whether its list is enabled. OnCommand repeats this rule on a click.
    const int lowLight =
        show(u"low_light_mode", {IDC_PANO_HIGHSPEED, IDC_PANO_SPEED, IDC_PANO_BALANCED, IDC_PANO_QUALITY, IDC_PANO_MOONLIGHT});
    if (CWnd* list = GetDlgItem(IDC_PANO_SHORT_EXPOSURE))
        list->EnableWindow(lowLight == IDC_PANO_HIGHSPEED ? TRUE : FALSE);
    show(u"day_night_mode", {IDC_PANO_DN_AUTO, IDC_PANO_DN_DAY, IDC_PANO_DN_NIGHT});
    // The short exposure as stored, also one the list lacks.
    const CString exposure = LensCameraValue(u"short_exposure");
    // The search covers the whole list from its start and needs a full match, so "1" does not find
    // "10". A stored "12" is not found, is appended below and then selected; an empty value gives
    // -1, which clears the selection.
    int item = exposure.IsEmpty() ? -1
                                  : static_cast<int>(ItemMessage(IDC_PANO_SHORT_EXPOSURE, CB_FINDSTRINGEXACT,
                                                                        static_cast<WPARAM>(-1),
                                                                        reinterpret_cast<LPARAM>(exposure.GetString())));
    if (item < 0 && !exposure.IsEmpty())
        item = static_cast<int>(
            ItemMessage(IDC_PANO_SHORT_EXPOSURE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(exposure.GetString())));
    ItemMessage(IDC_PANO_SHORT_EXPOSURE, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    for (const ExposureSlider& slider : kExposureSliders) {
        const CString value = LensCameraValue(slider.key);
        // The text shows the stored value as it is, while the slider takes the parsed number and
        // keeps it within its range, so the two can differ for a value out of range.
        SetDlgItemText(slider.text, value);
        ItemMessage(slider.slider, TBM_SETPOS, TRUE, ExposureNumber(value));
    }
    CheckDlgButton(IDC_PANO_AUTO_IRIS, LensCameraValue(u"auto_iris") == u"Y" ? BST_CHECKED : BST_UNCHECKED);
    // Reads the state of both automatic boxes, so it must follow the lines that set them.
    UpdateIrisGain();
}

// The single way by which the handlers change a lens. It does nothing while loading, without a
// lens, or for a section other than the camera and image ones.
void CDlgArecont360AdvancedImageSettings::SetLensValue(unsigned section, const WCHAR* key, const CString& value)
{
    wq::CEleChannelArecont* panoramic = Panoramic();
    if (panoramic == nullptr || m_lens < 0 || m_loading || key == nullptr)
        return;
    std::vector<wq::ARECONTPANORAMICCAM>* records = section == panoramic::kCameraSection  ? &panoramic->camera_cams
                                                    : section == panoramic::kImageSection ? &panoramic->image_cams
                                                                                          : nullptr;
    if (records == nullptr || static_cast<size_t>(m_lens) >= records->size())
        return;
    // Unlike LensCameraValue, this adds the key when the record lacks it. An absent key then
    // compares as empty, so a first non-empty value counts as a change.
    CString& stored = (*records)[static_cast<size_t>(m_lens)].values[CString(key)];
    if (stored == value)
        return; // chosen again: nothing changed, nothing to send
    // Stored before sending, because SendOneLens is given the channel, section and lens index but
    // not the value. Without a controller the change stays in the channel's record only.
    stored = value;
    if (m_controller != nullptr)
        panoramic::SendOneLens(*m_controller, *panoramic, section, m_lens);
}

BOOL CDlgArecont360AdvancedImageSettings::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    if (code == kExposureClicked && !m_loading) {
        for (const ExposureChoice& choice : kExposureChoices) {
            if (choice.button != id)
                continue;
            // Sets every button that shares the key, so the group stays exclusive by the table and
            // not by the order of controls in the template.
            for (const ExposureChoice& other : kExposureChoices)
                if (CString(other.key) == choice.key)
                    CheckDlgButton(other.button, other.button == id ? BST_CHECKED : BST_UNCHECKED);
            if (CString(choice.key) == u"low_light_mode")
                if (CWnd* list = GetDlgItem(IDC_PANO_SHORT_EXPOSURE))
                    list->EnableWindow(id == IDC_PANO_HIGHSPEED ? TRUE : FALSE);
            SetLensValue(panoramic::kCameraSection, choice.key, choice.code);
        }
        if (id == IDC_PANO_AUTO_EXPOSURE || id == IDC_PANO_AUTO_IRIS) {
            const bool on = IsDlgButtonChecked(id) == BST_CHECKED;
            UpdateIrisGain();
            // Y or N follows from the box's present state. The slider is updated first and
            // independently, so it follows the box even where nothing is written.
            SetLensValue(panoramic::kCameraSection, id == IDC_PANO_AUTO_EXPOSURE ? u"auto_exposure" : u"auto_iris",
                         on ? CString(u"Y") : CString(u"N"));
        }
    }
    if (code == kExposureSelChange && id == IDC_PANO_SHORT_EXPOSURE && !m_loading) {
        const int item = static_cast<int>(ItemMessage(IDC_PANO_SHORT_EXPOSURE, CB_GETCURSEL, 0, 0));
        if (item >= 0) {
            const int length = static_cast<int>(
                ItemMessage(IDC_PANO_SHORT_EXPOSURE, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0));
            // The length reported by the list leaves out the terminating null, hence the extra
            // character. An error gives -1 and is taken as 0, leaving room for the null alone.
            std::u16string text(static_cast<size_t>(length < 0 ? 0 : length) + 1, u'\0');
            ItemMessage(IDC_PANO_SHORT_EXPOSURE, CB_GETLBTEXT, static_cast<WPARAM>(item),
                               reinterpret_cast<LPARAM>(text.data()));
            SetLensValue(panoramic::kCameraSection, u"short_exposure", CString(text.c_str()));
        }
    }
    // Handled commands go on to the base class as well, which also deals with OK and Cancel.
    return CWqdDialog::OnCommand(wParam, lParam);
}

void CDlgArecont360AdvancedImageSettings::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CWqdDialog::OnHScroll(code, position, bar);
    // Only the end of a movement counts: dragging from 10 to 30 stores and sends once, and the
    // number beside the slider changes at that moment too. A null bar means the message did not
    // come from a control.
    if (code != kExposureEndScroll || bar == nullptr)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    for (const ExposureSlider& slider : kExposureSliders) {
        if (slider.slider != id)
            continue;
        CString text;
        text.Format(u"%d", static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0)));
        SetDlgItemText(slider.text, text);
        // The comparison in SetLensValue is by text: a slider let go at 35 sends nothing over a
        // stored "35", but replaces a stored "035".
        SetLensValue(panoramic::kCameraSection, slider.key, text);
    }
}
