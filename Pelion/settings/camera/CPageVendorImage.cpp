/*
 * Runs a camera image page from a policy's list of controls, keeping per-control state in vectors
 * that share the index of that list. A load takes two steps: LoadProfile sets ranges, items and
 * what the model offers, then OnLoadChannel puts the channel's stored values into them and ends
 * the filling state. Sliders, check boxes and plain lists go to the base page as a field table,
 * while coded lists, hundredths sliders and button choices are read, stored and sent here. An edit
 * to one of these three writes the channel first and then has the controller send the section.
 * UpdateAvailability follows a load, a command or a change of editability, because one control's
 * value can decide whether another is usable.
 */
#include "Pelion/settings/camera/CPageVendorImage.h"

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ChannelStore.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>
#include <map>
#include <cstdlib>
#include <string_view>

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace pelion::settings {
/** The vendors' image page templates (ImageTemplates.cpp). */
HINSTANCE ImagePagesModule();
} // namespace pelion::settings

namespace {

// A bit, not a number: it is passed as the section to send and tested against the channel's
// modified sections with a mask.
constexpr unsigned kImageSection = 0x4;
constexpr WORD kImageSelChange = 1; // CBN_SELCHANGE

/** The section a control's value is sent with: the camera section for exposure settings. */
unsigned ImageSectionOf(const ImageControl& control)
{
    // substr stops at the end of a shorter key, so a short key simply fails the comparison. The
    // seven characters compared are exactly the length of "camera/". A control without a key falls
    // to the image section.
    return control.key != nullptr && std::u16string_view(control.key).substr(0, 7) == u"camera/" ? 0x100u : kImageSection;
}

/** Whether a value is one of the "|"-separated texts (any case). */
bool IsImageValueOneOf(const CString& value, const WCHAR* texts)
{
    const CString all(texts);
    int start = 0;
    // The loop runs one step past the last character so that the final text, which has no "|"
    // after it, is compared too. For "Auto|Manual" it compares Mid(0, 4) at the separator and
    // Mid(5, 6) at the end. Whole texts are compared, so "Man" does not match "Manual".
    for (int i = 0; i <= all.GetLength(); ++i)
        if (i == all.GetLength() || all[i] == u'|') {
            if (value.CompareNoCase(all.Mid(start, i - start)) == 0)
                return true;
            start = i + 1;
        }
    return false;
}

/** A gamma's number: 100 divided by the position, two places; empty at 0. */
CString ReciprocalText(int position)
{
    // Position 4 gives "25.00" and position 3 gives "33.33". The test for 0 keeps the division
    // from running on it, and callers get an empty text instead.
    CString text;
    if (position != 0)
        text.Format(u"%.2f", 100.0 / position);
    return text;
}

// Builds table rows for the kinds whose shown state is itself the value. A control left out here
// has to be loaded, sent and saved by the page's own methods, so a new kind needs a decision in
// this filter.
std::vector<FieldRow> ImageFieldRows(const ImagePolicy& policy)
{
    std::vector<FieldRow> rows;
    for (const ImageControl& control : policy.controls) {
        if (control.kind == ImageKind::Coded || control.kind == ImageKind::Hundredths || control.kind == ImageKind::Choice)
            continue; // its code or its decimal, not what the control shows, is the value: sent by the page
        FieldRow row;
        row.control = control.control;
        row.label = control.label;
        row.key = control.key;
        row.group = ImageSectionOf(control);
        row.kind = control.kind == ImageKind::Slider ? FieldKind::Slider
                   : control.kind == ImageKind::Check ? FieldKind::Check
                                                      : FieldKind::List;
        row.on = control.on;
        row.off = control.off;
        // A reciprocal slider's display shows 100 divided by the position, not the position, so it
        // is not handed to the table as the second control. OnLoadChannel and OnHScroll write it
        // instead.
        if (!control.reciprocal)
            row.second = control.display;
        row.addMissing = true;
        row.immediate = true;
        rows.push_back(row);
    }
    return rows;
}

/** The profile's "wq:image" attribute of that name; empty when the tag or the attribute is missing. */
CString ImageAttribute(const std::shared_ptr<wq::CCameraProfileTag>& tag, const WCHAR* name)
{
    CString value;
    if (tag != nullptr && name != nullptr)
        tag->attributes.Lookup(name, value);
    return value;
}

// Low is set without a redraw and high with one, so the slider is painted once with both ends in
// place. A high below low is raised to low: 5 to 2 becomes 5 to 5, a slider that cannot move. A
// negative tick becomes 0 before the cast, which would otherwise turn it into a huge unsigned
// number.
void SetImageSliderRange(CWnd* slider, int low, int high, int tick)
{
    if (slider == nullptr)
        return;
    slider->SendMessage(TBM_SETRANGEMIN, FALSE, low);
    slider->SendMessage(TBM_SETRANGEMAX, TRUE, high < low ? low : high);
    slider->SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(tick > 0 ? tick : 0), 0);
}

} // namespace

// Trackbars report to their parent through WM_HSCROLL, hence the one entry. List selections and
// button clicks arrive through the virtual OnCommand and need none.
BEGIN_MESSAGE_MAP(CPageVendorImage, CCameraPage)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageVendorImage::CPageVendorImage(const ImagePolicy& policy, wq::TarselBackground* controller)
    : CCameraPage(policy.templateId, policy.sections, controller,
                  CameraPageLayout{.placeholder = IDC_CAMERA_PREVIEW, .link = IDC_CAMERA_LINK, .status = 0}),
      m_policy(policy), m_offered(policy.controls.size(), true), m_coded(policy.controls.size()),
      m_hundredths(policy.controls.size(), 0)
{
    UseFields(ImageFieldRows(policy));
}

CPageVendorImage::~CPageVendorImage() = default;

HINSTANCE CPageVendorImage::TemplateModule() const { return ImagePagesModule(); }

BOOL CPageVendorImage::OnInitDialog()
{
    // The base call comes first, as in any MFC dialog, before the controls are used. The ranges
    // set after it are the policy's own; LoadProfile sets them anew for the model at hand.
    CCameraPage::OnInitDialog();
    for (const ImageControl& control : m_policy.controls)
        if (control.kind == ImageKind::Slider || control.kind == ImageKind::Hundredths)
            SetImageSliderRange(GetDlgItem(control.control), control.low, control.high, control.tick);
    return TRUE;
}

// Gives the number of controls when the id is not found, so callers must compare the result with
// the size before indexing. The buttons of a choice are not searched; ValueOf and OnCommand look
// through those themselves.
size_t CPageVendorImage::IndexOf(int control) const
{
    for (size_t i = 0; i < m_policy.controls.size(); ++i)
        if (m_policy.controls[i].control == control)
            return i;
    return m_policy.controls.size();
}

// Tells what the last LoadProfile decided for the model, not whether the control is enabled now.
// An id that is not in the policy counts as not offered.
bool CPageVendorImage::Offers(int control) const
{
    const size_t i = IndexOf(control);
    return i < m_offered.size() && m_offered[i];
}

// Leaves the list with nothing selected; the stored value is selected later in the load. For coded
// lists the items must keep the order in which they are added, because CodeOf uses the selected
// position as an index into m_coded. A combo box that sorts its items would pair texts with wrong
// codes.
void CPageVendorImage::FillItems(size_t index, const std::vector<CString>& texts)
{
    CWnd* list = GetDlgItem(m_policy.controls[index].control);
    if (list == nullptr)
        return;
    list->SendMessage(CB_RESETCONTENT, 0, 0);
    for (const CString& text : texts)
        list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void CPageVendorImage::LoadProfile()
{
    wq::CEleChannel* channel = Channel();
    if (channel == nullptr)
        return;
    // Stays set until OnLoadChannel has put the stored values in. Meanwhile a hundredths scroll or
    // a button click sends nothing, so half-filled controls cannot overwrite the channel.
    m_filling = true;
    // Nothing of the model before: every control starts from its own range and items.
    const bool ready = channel->profile != nullptr && channel->profile->IsReady();
    for (size_t i = 0; i < m_policy.controls.size(); ++i) {
        const ImageControl& control = m_policy.controls[i];
        std::shared_ptr<wq::CCameraProfileTag> tag;
        if (ready)
            channel->profile->GetSubTag(control.tag, tag); // a ready profile without it offers nothing
        const bool variant = control.variant != nullptr && control.variant(channel->vmodel.GetString());
        const bool fromProfile = control.source != ImageSource::Fixed && control.attribute != nullptr;
        const CString attribute = ImageAttribute(tag, control.attribute);
        bool offered = true;
        // With a ready profile, a missing or empty attribute means the model lacks the control.
        // Without one nothing is known yet, and the policy decides whether the control is
        // withdrawn or stays usable with its own range or items.
        if (fromProfile)
            offered = ready ? !attribute.IsEmpty() : !m_policy.notReadyDisables;
        switch (control.kind) {
        case ImageKind::Slider: {
            int low = variant ? control.variantLow : control.low;
            int high = variant ? control.variantHigh : control.high;
            if (fromProfile && ready && offered) {
                const ImageRange range = ParseImageRange(attribute);
                // Three outcomes: Taken uses the profile's range even when it is not ordered,
                // OnlyOrdered withdraws the control for such a range, and any other policy leaves
                // it offered with the fixed or variant range chosen above.
                if (m_policy.ranges == ImageRanges::Taken || IsOrderedImageRange(attribute)) {
                    low = range.low;
                    high = range.high;
                } else if (m_policy.ranges == ImageRanges::OnlyOrdered) {
                    offered = false;
                }
            }
            SetImageSliderRange(GetDlgItem(control.control), low, high, control.tick);
            break;
        }
        case ImageKind::List: {
            std::vector<CString> texts;
            if (fromProfile && ready) {
                const bool range = control.source == ImageSource::ProfileRange;
                if (range && m_policy.ranges != ImageRanges::Taken && !IsOrderedImageRange(attribute))
                    offered = false; // a range of one number, or none, offers nothing
                else
                    texts = range ? ImageRangeItems(ParseImageRange(attribute))
                                  : wq::TarselUtility::GetProfileCombination(attribute, u",");
                // The reversal touches profile items alone; the policy's own items in the branch
                // below are shown in the order they are written.
                if (control.descending)
                    std::reverse(texts.begin(), texts.end());
                // Catches a profile attribute that is present but yields no items, which the
                // earlier test for an empty attribute lets through.
                if (m_policy.ranges == ImageRanges::OnlyOrdered && texts.empty())
                    offered = false;
            } else {
                // Fixed items, or what the page offers while the model's profile is not there.
                for (const ImageChoice& item : control.items)
                    texts.push_back(item.text);
            }
            FillItems(i, texts);
            break;
        }
        case ImageKind::Coded: {
            // Starting afresh also drops a stored level that ShowCode appended for the channel
            // shown before. Codes and texts are then added in step, which keeps position n of the
            // list and entry n of m_coded the same choice.
            m_coded[i].clear();
            std::vector<CString> texts;
            for (const ImageChoice& item : variant ? control.variantItems : control.items) {
                m_coded[i].push_back({item.text, item.code});
                texts.push_back(item.text);
            }
            FillItems(i, texts);
            break;
        }
        case ImageKind::Hundredths: {
            ImageRange range{control.low, control.high};
            if (ready && offered)
                range = ParseHundredthsRange(attribute);
            SetImageSliderRange(GetDlgItem(control.control), range.low, range.high, control.tick);
            SetDlgItemText(control.rangeText, u"(" + HundredthsText(range.low) + u"~" + HundredthsText(range.high) + u")");
            break;
        }
        case ImageKind::Check:
        case ImageKind::Choice:
            break;
        }
        // Recorded here but not yet visible: the controls are enabled or disabled when
        // UpdateAvailability next runs, at the end of OnLoadChannel.
        m_offered[i] = offered;
    }
}

// Selects the item whose code matches the stored one, ignoring case. An empty stored value leaves
// the list without a selection, which CodeOf reports as empty and a save then skips.
void CPageVendorImage::ShowCode(size_t index, const CString& stored)
{
    CWnd* list = GetDlgItem(m_policy.controls[index].control);
    if (list == nullptr)
        return;
    int chosen = -1;
    for (size_t i = 0; i < m_coded[index].size() && chosen < 0; ++i)
        if (!stored.IsEmpty() && stored.CompareNoCase(m_coded[index][i].code) == 0)
            chosen = static_cast<int>(i);
    if (chosen < 0 && !stored.IsEmpty()) {
        // A level the model does not name is shown as the camera holds it.
        m_coded[index].push_back({stored, stored});
        // The entry and the list item are added together so that their positions agree. With three
        // known items, an unknown stored level becomes entry 3 and list item 3, and CodeOf returns
        // it unchanged.
        chosen = static_cast<int>(list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(stored.GetString())));
    }
    list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// Empty covers several cases: an id not in the policy, a list not on the page, nothing selected,
// or a control of another kind, whose m_coded entry holds nothing.
CString CPageVendorImage::CodeOf(int control) const
{
    const size_t i = IndexOf(control);
    if (i >= m_coded.size())
        return CString();
    CWnd* list = GetDlgItem(control);
    const int selected = list != nullptr ? static_cast<int>(list->SendMessage(CB_GETCURSEL, 0, 0)) : -1;
    return selected >= 0 && selected < static_cast<int>(m_coded[i].size()) ? m_coded[i][selected].code : CString();
}

// Relies on LoadProfile having run for this channel: codes are looked up in the m_coded entries it
// built, and a trackbar clamps a position to the range it has at that moment.
void CPageVendorImage::OnLoadChannel(wq::CEleChannel& channel)
{
    const ChannelStore store(channel);
    for (size_t i = 0; i < m_policy.controls.size(); ++i) {
        const ImageControl& control = m_policy.controls[i];
        if (control.kind == ImageKind::Coded)
            ShowCode(i, store.Get(control.key));
        if (control.kind == ImageKind::Choice) {
            // The button of the stored code; none for a code the camera does not know.
            const CString stored = store.Get(control.key);
            // Button b stands for item b, so the loop ends at the shorter of the two lists.
            for (size_t b = 0; b < control.buttons.size() && b < control.items.size(); ++b)
                CheckDlgButton(control.buttons[b],
                               !stored.IsEmpty() && stored.CompareNoCase(control.items[b].code) == 0 ? BST_CHECKED
                                                                                                   : BST_UNCHECKED);
        }
        if (control.reciprocal)
            SetDlgItemText(control.display,
                           ReciprocalText(static_cast<int>(std::strtol(store.Get(control.key).ToUtf8().c_str(), nullptr, 10))));
        if (control.kind == ImageKind::Hundredths) {
            // The slider at the stored value, its text as stored.
            const CString stored = store.Get(control.key);
            if (CWnd* slider = GetDlgItem(control.control))
                slider->SendMessage(TBM_SETPOS, TRUE, HundredthsOf(stored));
            // Remembered as the last value sent, so a scroll that ends where it began sends
            // nothing. A stored value outside the slider's range still appears as stored in the
            // text, while the thumb stands at the nearest end.
            m_hundredths[i] = HundredthsOf(stored);
            SetDlgItemText(control.display, stored);
        }
    }
    // This order matters: availability reads the values just shown, m_filling ends once the page's
    // own controls are filled, and the snapshot taken last is what a save compares with.
    UpdateAvailability();
    m_filling = false;
    m_loadedValues = ShownValues();
}

// Gives one entry per control, empty for the kinds that OnSaveChannel does not write, so that
// indexes match the policy's list and m_loadedValues.
std::vector<CString> CPageVendorImage::ShownValues() const
{
    std::vector<CString> shown;
    for (const ImageControl& control : m_policy.controls)
        shown.push_back(control.kind == ImageKind::Coded        ? CodeOf(control.control)
                        : control.kind == ImageKind::Hundredths ? GetControlText(control.display)
                                                                : CString());
    return shown;
}

void CPageVendorImage::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    // A scroll without a control gets the not-found index, which makes both blocks below skip it.
    const size_t i = bar != nullptr ? IndexOf(::GetDlgCtrlID(bar->GetSafeHwnd())) : m_policy.controls.size();
    if (i < m_policy.controls.size() && m_policy.controls[i].kind == ImageKind::Hundredths && !m_filling) {
        const ImageControl& control = m_policy.controls[i];
        // The position is read from the trackbar because the message carries it for thumb moves
        // alone.
        const int now = static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0));
        // The text follows the thumb; the value is sent once the slider comes to rest elsewhere.
        SetDlgItemText(control.display, HundredthsText(now));
        wq::CEleChannel* channel = Channel();
        // Dragging from 40 to 55 changes the text along the way and sends once, at 55. Dragging
        // away and back to 40 ends with now equal to m_hundredths and sends nothing.
        if (code == SB_ENDSCROLL && now != m_hundredths[i] && channel != nullptr) {
            m_hundredths[i] = now;
            ChannelStore(*channel).Set(control.key, HundredthsText(now));
            Controller()->UpdateVantorLensetup(*channel, kImageSection);
        }
    }
    CCameraPage::OnHScroll(code, position, bar);
    // The reciprocal number is written after the base handler has run. Position 5 shows "20.00".
    if (i < m_policy.controls.size() && m_policy.controls[i].reciprocal && bar != nullptr) {
        // At 0 the number keeps what it showed.
        const int now = static_cast<int>(bar->SendMessage(TBM_GETPOS, 0, 0));
        if (now != 0)
            SetDlgItemText(m_policy.controls[i].display, ReciprocalText(now));
    }
}

uint32_t CPageVendorImage::OnSaveChannel(wq::CEleChannel& channel)
{
    ChannelStore store(channel);
    // A value shown as it was loaded keeps what the channel holds now (another client's change).
    const std::vector<CString> shown = ShownValues();
    for (size_t i = 0; i < m_policy.controls.size(); ++i) {
        const ImageControl& control = m_policy.controls[i];
        // If the list was loaded with code "2" and still shows "2" while the channel has meanwhile
        // come to hold "3", the control is skipped and "3" stays. An empty value is skipped as
        // well, so a list without a selection does not erase what is stored.
        if (shown[i].IsEmpty() || (i < m_loadedValues.size() && shown[i].CompareNoCase(m_loadedValues[i]) == 0))
            continue;
        if (control.kind == ImageKind::Coded || control.kind == ImageKind::Hundredths)
            store.Set(control.key, shown[i]);
    }
    // The saved values become the new baseline, so a second save without further edits writes none
    // of them again.
    m_loadedValues = shown;
    // The image change the channel held when it was shown is sent again with the values shown.
    return m_policy.modifiedByUnsent ? kImageSection : 0;
}

bool CPageVendorImage::ModifiedAfterLoad(const wq::CEleChannel& channel) const
{
    // A change still unsent when the page loads makes it count as modified without an edit.
    // Sections 0x5 contain the 0x4 bit and count; 0x100 does not.
    return m_policy.modifiedByUnsent && (channel.modified_sections & kImageSection) != 0;
}

// Accepts a policy control or a single button of a choice. Asked for the choice, it gives the
// checked button's code; asked for one button, it gives that button's code while checked and empty
// otherwise. The choice and coded cases must come before the field table, which has no rows for
// them.
CString CPageVendorImage::ValueOf(int control) const
{
    const size_t i = IndexOf(control);
    if (i < m_policy.controls.size() && m_policy.controls[i].kind == ImageKind::Choice) {
        const ImageControl& choice = m_policy.controls[i];
        for (size_t b = 0; b < choice.buttons.size() && b < choice.items.size(); ++b)
            if (IsDlgButtonChecked(choice.buttons[b]) == BST_CHECKED)
                return choice.items[b].code;
        return CString();
    }
    // A coded list's value is the code of its item.
    if (i < m_policy.controls.size() && m_policy.controls[i].kind == ImageKind::Coded)
        return CodeOf(control);
    // A button of a choice names the choice's value by its own code.
    for (const ImageControl& choice : m_policy.controls)
        for (size_t b = 0; choice.kind == ImageKind::Choice && b < choice.buttons.size() && b < choice.items.size(); ++b)
            if (choice.buttons[b] == control)
                return IsDlgButtonChecked(control) == BST_CHECKED ? CString(choice.items[b].code) : CString();
    return Fields()->Value(control);
}

void CPageVendorImage::UpdateAvailability()
{
    // A label that several rows share (two flip boxes under one "Image Flip:") is usable while
    // any of its rows is.
    std::map<int, bool> labels;
    for (size_t i = 0; i < m_policy.controls.size(); ++i) {
        const ImageControl& control = m_policy.controls[i];
        bool usable = IsEditable() && m_offered[i];
        // Both conditions must hold when a control has two: the second is tested only if the first
        // left it usable, and it cannot make an unusable control usable again. A condition without
        // a control id or texts is skipped.
        if (usable && control.enabledBy != 0 && control.enabledWhen != nullptr)
            usable = IsImageValueOneOf(ValueOf(control.enabledBy), control.enabledWhen);
        if (usable && control.alsoEnabledBy != 0 && control.alsoEnabledWhen != nullptr)
            usable = IsImageValueOneOf(ValueOf(control.alsoEnabledBy), control.alsoEnabledWhen);
        // Slider, number and buttons are switched together. An id of 0 marks a part the control
        // does not have and is passed over.
        std::vector<int> parts = {control.control, control.display};
        parts.insert(parts.end(), control.buttons.begin(), control.buttons.end());
        for (const int id : parts)
            if (CWnd* part = id != 0 ? GetDlgItem(id) : nullptr)
                part->EnableWindow(usable ? TRUE : FALSE);
        // A label seen for the first time starts as false in the map, so its first row decides and
        // later rows can only turn it on. Labels are switched after the loop, or the last row
        // would overrule the others.
        if (control.label != 0)
            labels[control.label] = labels[control.label] || usable;
    }
    for (const auto& [id, usable] : labels)
        if (CWnd* label = GetDlgItem(id))
            label->EnableWindow(usable ? TRUE : FALSE);
}

void CPageVendorImage::EnableControls(BOOL editable)
{
    // The base call goes first so that availability has the last word; the other way round, it
    // could enable controls the model does not offer.
    CCameraPage::EnableControls(editable);
    UpdateAvailability();
}

// The button index must be below the number of items as well, since the code is read without a
// check; OnCommand's loop keeps to that.
void CPageVendorImage::SendChoice(const ImageControl& choice, size_t button)
{
    wq::CEleChannel* channel = Channel();
    if (channel == nullptr || m_filling)
        return;
    // One button of the group is chosen; the others are cleared, as radio buttons are.
    for (size_t b = 0; b < choice.buttons.size(); ++b)
        CheckDlgButton(choice.buttons[b], b == button ? BST_CHECKED : BST_UNCHECKED);
    const CString code = choice.items[button].code;
    ChannelStore store(*channel);
    if (store.Get(choice.key) == code)
        return; // chosen again: no change, nothing to send
    // The channel is written before the send, since the controller is handed the channel itself
    // and not the code.
    store.Set(choice.key, code);
    Controller()->UpdateVantorLensetup(*channel, ImageSectionOf(choice));
}

// Runs on a user's selection: setting the selection by message, as the filling does, raises no
// CBN_SELCHANGE, so no test of m_filling is needed. The new selection is already in place when
// that notice arrives, so CodeOf reads the new code.
void CPageVendorImage::SendCode(size_t index)
{
    wq::CEleChannel* channel = Channel();
    const CString code = CodeOf(m_policy.controls[index].control);
    if (channel == nullptr || code.IsEmpty())
        return;
    ChannelStore(*channel).Set(m_policy.controls[index].key, code);
    // Sent: nothing of it is left to save (the list is not one of the table's, so it marked
    // nothing), and what other edits left to save stays.
    Controller()->UpdateVantorLensetup(*channel, kImageSection);
}

BOOL CPageVendorImage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const size_t i = IndexOf(LOWORD(wParam));
    if (i < m_policy.controls.size() && m_policy.controls[i].kind == ImageKind::Coded &&
        HIWORD(wParam) == kImageSelChange)
        SendCode(i);
    if (HIWORD(wParam) == 0 /*BN_CLICKED*/)
        for (const ImageControl& choice : m_policy.controls)
            for (size_t b = 0; choice.kind == ImageKind::Choice && b < choice.buttons.size() && b < choice.items.size(); ++b)
                if (choice.buttons[b] == LOWORD(wParam))
                    SendChoice(choice, b);
    // The page stores and sends its own controls before the base page handles the command.
    // Availability comes last so that it reads values after both have acted, and it runs for
    // commands of other controls too, since a table list or check box may govern a control here.
    const BOOL handled = CCameraPage::OnCommand(wParam, lParam);
    // A mode that makes other controls the user's (manual white balance, backlight compensation).
    UpdateAvailability();
    return handled;
}
