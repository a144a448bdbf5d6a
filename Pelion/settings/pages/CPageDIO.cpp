/*
 * Edits a channel's digital input and output points on a clone, m_working, so the channel changes
 * only when SaveToChannel copies the points back. The combo boxes carry pointers into that clone;
 * ShowInput and ShowOutput fill the controls from a point, and Poll, run by a timer and by
 * Validate, writes the controls back into it. The enable boxes do not wait for a save:
 * SwitchEnabled sends the point to the controller at once and locks both boxes until an update
 * arrives or the confirm timer runs out. m_selectedInput and m_selectedOutput have to name the
 * points whose values are on screen.
 */
#include "Pelion/settings/pages/CPageDIO.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/DioPageRules.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace dio = pelion::settings::dio;

namespace {

// Each list includes the combo box itself, so the combo's enabled state tells Poll whether that
// side may be edited.
constexpr int kDioInputControls[] = {IDC_DIO_INPUT, IDC_DIO_INPUT_ENABLED, IDC_DIO_INPUT_NAME, IDC_DIO_INPUT_OPEN,
                                     IDC_DIO_INPUT_CLOSED};
constexpr int kDioOutputControls[] = {IDC_DIO_OUTPUT,        IDC_DIO_OUTPUT_ENABLED,      IDC_DIO_OUTPUT_NAME,
                                      IDC_DIO_OUTPUT_OPEN,   IDC_DIO_OUTPUT_CLOSED,       IDC_DIO_OUTPUT_OPEN_PULSE,
                                      IDC_DIO_OUTPUT_CLOSED_PULSE, IDC_DIO_PULSE,         IDC_DIO_INITIAL_ON,
                                      IDC_DIO_INITIAL_OFF,   IDC_DIO_INITIAL_RESERVE,     IDC_DIO_TEST_ON,
                                      IDC_DIO_TEST_OFF,      IDC_DIO_TEST_PULSE};
constexpr UINT kDioErrorBox = 16;    // MB_ICONERROR
constexpr UINT kDioWarningBox = 48;  // MB_ICONEXCLAMATION

CString DioSetting(const wq::CEleDIO* point, const WCHAR* key) { return point != nullptr ? point->GetSetting(key) : CString(); }

/** Writes a value into the point when it differs; true when it did. */
bool DioWrite(wq::CEleDIO& point, const WCHAR* key, const CString& value)
{
    // Poll calls this for each field on every tick, so an unchanged value must not count as an
    // edit, or the page would always look modified.
    if (point.GetSetting(key) == value)
        return false;
    point.m_attributes.SetAt(key, value);
    // Changing the attribute alone is not enough for the name, which is also set through SetName;
    // both are kept in step here.
    if (CString(key) == u"name")
        point.SetName(value);
    return true;
}

// Compares identity and not addresses, because an update or a tree selection is a different object
// from the clone's point. Input 1 and output 1 of one channel differ by direction.
bool DioSamePoint(const wq::CEleDIO& a, const wq::CEleDIO& b)
{
    return a.IsOutput() == b.IsOutput() && a.GetChannelId() == b.GetChannelId() && a.GetPoint() == b.GetPoint();
}

} // namespace

BEGIN_MESSAGE_MAP(CPageDIO, CBasicPage)
    ON_CBN_SELCHANGE(IDC_DIO_INPUT, &CPageDIO::OnInputSelected)
    ON_CBN_SELCHANGE(IDC_DIO_OUTPUT, &CPageDIO::OnOutputSelected)
    ON_BN_CLICKED(IDC_DIO_INPUT_ENABLED, &CPageDIO::OnInputEnabled)
    ON_BN_CLICKED(IDC_DIO_OUTPUT_ENABLED, &CPageDIO::OnOutputEnabled)
    ON_BN_CLICKED(IDC_DIO_TEST_ON, &CPageDIO::OnTestOn)
    ON_BN_CLICKED(IDC_DIO_TEST_OFF, &CPageDIO::OnTestOff)
    ON_BN_CLICKED(IDC_DIO_TEST_PULSE, &CPageDIO::OnTestPulse)
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_ELEMENT_UPDATE, &CPageDIO::OnElementUpdate)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPageDIO::CPageDIO(wq::TarselBackground* controller) : CBasicPage(IDD_DIO_PAGE, controller) {}

CPageDIO::~CPageDIO() = default;

BOOL CPageDIO::Create(UINT templateId, CWnd* parent)
{
    // Keeps the settings module current while the base loads the dialog template from it.
    wq::mfc::ResourceScope scope(SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageDIO::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    // Both combos are attached before ApplyEnabling, which asks them for their item counts.
    m_inputs.SubclassDlgItem(IDC_DIO_INPUT, this);
    m_outputs.SubclassDlgItem(IDC_DIO_OUTPUT, this);
    if (wq::TarselBackground* controller = Controller())
        m_registered = controller->RegMessage(m_hWnd, wq::wm_BK_MSG_ELEMENT_UPDATE);
    ApplyEnabling();
    return TRUE;
}

void CPageDIO::OnDestroy()
{
    // Timers and registration are both tied to the window handle, so they are undone while it is
    // still valid. m_registered makes sure only a successful registration is taken back.
    KillTimer(kPollTimer);
    KillTimer(kConfirmTimer);
    if (m_registered)
        if (wq::TarselBackground* controller = Controller())
            controller->RemoveReg(m_hWnd, wq::wm_BK_MSG_ELEMENT_UPDATE);
    m_registered = false;
    CBasicPage::OnDestroy();
}

// Gives null for -1 (no selection) and for an index past the end, so callers test the result
// instead of the index. The point belongs to m_working and is valid only until the next
// LoadFromChannel.
wq::CEleDIO* CPageDIO::PointAt(CComboBox& combo, int index) const
{
    if (combo.GetSafeHwnd() == nullptr || index < 0 || index >= combo.GetCount())
        return nullptr;
    return reinterpret_cast<wq::CEleDIO*>(combo.GetItemData(index));
}

void CPageDIO::Enable(int id, bool on)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on ? TRUE : FALSE);
}

bool CPageDIO::IsEnabledControl(int id) const
{
    const CWnd* control = GetDlgItem(id);
    return control != nullptr && control->IsWindowEnabled() != FALSE;
}

// ---- loading and storing --------------------------------------------------------------------------

void CPageDIO::LoadFromChannel(wq::CEleChannel* channel, wq::CElementBase* select)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The positions are noted before the lists are emptied, so that a reload can return to them.
    const int noteInput = m_inputs.GetCurSel();
    const int noteOutput = m_outputs.GetCurSel();
    // The combos are emptied before m_working is replaced, because their item data points into the
    // old clone.
    m_inputs.ResetContent();
    m_outputs.ResetContent();
    // With -1, PointAt gives null, so nothing is written to a point until one has been shown.
    m_selectedInput = m_selectedOutput = -1;
    m_working = channel != nullptr ? wq::CElementBase::CloneAs(*channel) : nullptr;
    if (m_working != nullptr)
        for (const auto& point : m_working->dio_points) {
            if (point == nullptr)
                continue;
            CComboBox& combo = point->IsOutput() ? m_outputs : m_inputs;
            const int index = combo.AddString(point->GetPoint().GetString());
            // The index comes from AddString because a sorted combo may insert the text somewhere
            // other than the end.
            combo.SetItemData(index, reinterpret_cast<DWORD_PTR>(point.get()));
        }
    // A point picked elsewhere (the device tree) is the one shown; otherwise the positions stay.
    const auto* wanted = dynamic_cast<const wq::CEleDIO*>(select);
    // Prefers the wanted point, then the noted position, then the first item; an empty combo gives
    // -1. If position 3 was noted and only two points remain, the result is 0. A wanted input
    // matches nothing among the outputs, so that side keeps its position.
    const auto pick = [&](CComboBox& combo, int noted) {
        if (combo.GetCount() == 0)
            return -1;
        for (int i = 0; wanted != nullptr && i < combo.GetCount(); ++i)
            if (const wq::CEleDIO* point = PointAt(combo, i); point != nullptr && DioSamePoint(*point, *wanted))
                return i;
        return noted >= 0 && noted < combo.GetCount() ? noted : 0;
    };
    if (const int input = pick(m_inputs, noteInput); input >= 0) {
        m_inputs.SetCurSel(input);
        // SetCurSel sends no selection-change notification, so the fields have to be filled
        // explicitly.
        ShowInput(input);
    }
    if (const int output = pick(m_outputs, noteOutput); output >= 0) {
        m_outputs.SetCurSel(output);
        ShowOutput(output);
    }
    // Comes last because it reads the item counts and the selected output set above.
    ApplyEnabling();
}

void CPageDIO::SaveToChannel(wq::CEleChannel* channel)
{
    // Without a working copy the channel's points are left as they are, not cleared.
    if (channel == nullptr || m_working == nullptr)
        return;
    channel->dio_points.clear();
    // Copies the clone as the last Poll left it, without reading the controls; Validate polls for
    // that reason. The channel gets new clones, so later edits on the page do not reach it.
    for (const auto& point : m_working->dio_points)
        if (point != nullptr)
            channel->dio_points.push_back(std::shared_ptr<wq::CEleDIO>(wq::CElementBase::CloneAs(*point)));
}

// ---- showing ------------------------------------------------------------------------------------

void CPageDIO::ShowStatus(int id, const wq::CEleDIO* point)
{
    SetDlgItemText(id, Trans(dio::StatusKey(DioSetting(point, u"state"))).GetString());
}

void CPageDIO::ShowInput(int index)
{
    const wq::CEleDIO* point = PointAt(m_inputs, index);
    if (point == nullptr)
        return;
    SetDlgItemText(IDC_DIO_INPUT_NAME, DioSetting(point, u"name").GetString());
    Check(IDC_DIO_INPUT_ENABLED, DioSetting(point, u"enabled").CompareNoCase(u"Y") == 0);
    // Only "NO" selects the open button; any other text, including none, is shown as closed.
    const bool open = DioSetting(point, u"mode") == u"NO";
    Check(IDC_DIO_INPUT_OPEN, open);
    Check(IDC_DIO_INPUT_CLOSED, !open);
    ShowStatus(IDC_DIO_INPUT_STATUS, point);
    // Set once the controls hold this point's values, since Poll writes them to the point at this
    // index.
    m_selectedInput = index;
}

void CPageDIO::ShowOutput(int index)
{
    const wq::CEleDIO* point = PointAt(m_outputs, index);
    if (point == nullptr)
        return;
    SetDlgItemText(IDC_DIO_OUTPUT_NAME, DioSetting(point, u"name").GetString());
    const bool enabled = DioSetting(point, u"enabled").CompareNoCase(u"Y") == 0;
    Check(IDC_DIO_OUTPUT_ENABLED, enabled);
    if (!enabled)
        for (const int id : {IDC_DIO_TEST_ON, IDC_DIO_TEST_OFF, IDC_DIO_TEST_PULSE})
            Enable(id, false);
    const dio::OutputMode mode = dio::OutputModeOf(DioSetting(point, u"mode"));
    Check(IDC_DIO_OUTPUT_OPEN, mode == dio::OutputMode::Open);
    Check(IDC_DIO_OUTPUT_CLOSED, mode == dio::OutputMode::Closed);
    Check(IDC_DIO_OUTPUT_OPEN_PULSE, mode == dio::OutputMode::OpenPulse);
    Check(IDC_DIO_OUTPUT_CLOSED_PULSE, mode == dio::OutputMode::ClosedPulse);
    // The name box stands for an editable output side: it follows the page's flag and the item
    // count, and stays enabled while the switches are locked. The pulse length can be edited only
    // in a pulse mode.
    Enable(IDC_DIO_PULSE, dio::IsPulseMode(mode) && IsEnabledControl(IDC_DIO_OUTPUT_NAME));
    // The test buttons of the point at once, not a poll later.
    if (IsEnabledControl(IDC_DIO_OUTPUT_NAME)) {
        const dio::TestButtons buttons = dio::TestButtonsFor(enabled, mode);
        Enable(IDC_DIO_TEST_ON, buttons.on);
        Enable(IDC_DIO_TEST_OFF, buttons.off);
        Enable(IDC_DIO_TEST_PULSE, buttons.pulse);
    }
    const CString initial = DioSetting(point, u"initial");
    Check(IDC_DIO_INITIAL_RESERVE, initial == u"R");
    Check(IDC_DIO_INITIAL_ON, initial == u"A");
    // Anything other than "R" or "A" is shown as off, including "I", the value Poll writes for it.
    Check(IDC_DIO_INITIAL_OFF, initial != u"R" && initial != u"A");
    SetDlgItemText(IDC_DIO_PULSE, DioSetting(point, u"pulse").GetString());
    ShowStatus(IDC_DIO_OUTPUT_STATUS, point);
    m_selectedOutput = index;
}

void CPageDIO::OnInputSelected() { ShowInput(m_inputs.GetCurSel()); }
void CPageDIO::OnOutputSelected() { ShowOutput(m_outputs.GetCurSel()); }

// ---- enabling -----------------------------------------------------------------------------------

void CPageDIO::EnableControls(BOOL editable)
{
    m_enabled = editable;
    ApplyEnabling();
}

void CPageDIO::EnableSide(const int* ids, size_t count, bool enable)
{
    for (size_t i = 0; i < count; ++i)
        Enable(ids[i], enable);
}

// Works from the general to the particular: each side by flag and item count, then the lock on the
// switches, then the controls that depend on the output's mode. A later step overrides an earlier
// one, so the order matters.
void CPageDIO::ApplyEnabling()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // A side without points stays disabled whatever the flag.
    EnableSide(kDioInputControls, std::size(kDioInputControls), m_enabled && m_inputs.GetCount() > 0);
    EnableSide(kDioOutputControls, std::size(kDioOutputControls), m_enabled && m_outputs.GetCount() > 0);
    // Without this, a reload or EnableControls during the wait would unlock the switches too
    // early.
    if (m_awaiting) {
        Enable(IDC_DIO_INPUT_ENABLED, false);
        Enable(IDC_DIO_OUTPUT_ENABLED, false);
    }
    if (m_selectedOutput >= 0 && m_enabled && m_outputs.GetCount() > 0) {
        const dio::OutputMode mode = dio::OutputModeOf(DioSetting(PointAt(m_outputs, m_selectedOutput), u"mode"));
        Enable(IDC_DIO_PULSE, dio::IsPulseMode(mode));
        const dio::TestButtons buttons = dio::TestButtonsFor(Checked(IDC_DIO_OUTPUT_ENABLED), mode);
        Enable(IDC_DIO_TEST_ON, buttons.on);
        Enable(IDC_DIO_TEST_OFF, buttons.off);
        Enable(IDC_DIO_TEST_PULSE, buttons.pulse);
    }
    // Polling depends on m_enabled, which EnableControls may just have changed.
    UpdateTimer();
}

void CPageDIO::UpdateTimer()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (IsWindowVisible() && m_enabled)
        SetTimer(kPollTimer, kPollMs, nullptr);
    else
        KillTimer(kPollTimer);
}

void CPageDIO::OnShowWindow(BOOL show, UINT status)
{
    CBasicPage::OnShowWindow(show, status);
    // Goes by the message's argument, because WM_SHOWWINDOW arrives before the window's visibility
    // has changed and IsWindowVisible would still give the old state.
    if (show && m_enabled)
        SetTimer(kPollTimer, kPollMs, nullptr);
    else
        KillTimer(kPollTimer);
}

// ---- polling ------------------------------------------------------------------------------------

void CPageDIO::OnTimer(UINT_PTR id)
{
    if (id == kPollTimer) {
        Poll();
        return;
    }
    if (id == kConfirmTimer) {
        // Stopped before the message box opens: a window timer repeats, and the box's message loop
        // would let it fire again.
        KillTimer(kConfirmTimer);
        // A timer message already queued can still arrive after an update has stopped the timer;
        // it must not raise the warning.
        if (!m_awaiting)
            return;
        // No update came: the boxes come back, and the user is told the change is unconfirmed.
        EnableSwitchesAgain();
        wq::_MessageBox::Show(this, Trans(dio::kNoConfirmation).GetString(), wq::CAppTitle::GetTitle().GetString(),
                              kDioWarningBox);
        return;
    }
    CBasicPage::OnTimer(id);
}

// Moves the values on screen into the selected points and marks the page modified if one of them
// changed. A side whose combo is disabled is left alone, so a read-only page writes nothing.
void CPageDIO::Poll()
{
    if (wq::CEleDIO* input = PointAt(m_inputs, m_selectedInput); input != nullptr && IsEnabledControl(IDC_DIO_INPUT)) {
        bool changed = DioWrite(*input, u"name", GetControlText(IDC_DIO_INPUT_NAME));
        // The write stands to the left of the "or" on purpose: with "changed" first,
        // short-circuiting would skip the remaining writes after the first change.
        changed = DioWrite(*input, u"enabled", Checked(IDC_DIO_INPUT_ENABLED) ? u"Y" : u"N") || changed;
        changed = DioWrite(*input, u"mode", Checked(IDC_DIO_INPUT_OPEN) ? u"NO" : u"NC") || changed;
        if (changed)
            MarkModified();
    }
    wq::CEleDIO* output = PointAt(m_outputs, m_selectedOutput);
    // The input side is already stored by now, so a missing output does not hold it back.
    if (output == nullptr || !IsEnabledControl(IDC_DIO_OUTPUT))
        return;
    bool changed = DioWrite(*output, u"name", GetControlText(IDC_DIO_OUTPUT_NAME));
    changed = DioWrite(*output, u"enabled", Checked(IDC_DIO_OUTPUT_ENABLED) ? u"Y" : u"N") || changed;
    // Open is the result when none of the other three buttons is checked.
    dio::OutputMode mode = dio::OutputMode::Open;
    if (Checked(IDC_DIO_OUTPUT_CLOSED))
        mode = dio::OutputMode::Closed;
    else if (Checked(IDC_DIO_OUTPUT_OPEN_PULSE))
        mode = dio::OutputMode::OpenPulse;
    else if (Checked(IDC_DIO_OUTPUT_CLOSED_PULSE))
        mode = dio::OutputMode::ClosedPulse;
    const bool nameEditable = IsEnabledControl(IDC_DIO_OUTPUT_NAME);
    // Follows the button just clicked, so the pulse box and the test buttons below change with the
    // mode at the next tick.
    Enable(IDC_DIO_PULSE, dio::IsPulseMode(mode) && nameEditable);
    changed = DioWrite(*output, u"mode", dio::OutputModeText(mode)) || changed;
    const WCHAR* initial = Checked(IDC_DIO_INITIAL_ON) ? u"A" : Checked(IDC_DIO_INITIAL_RESERVE) ? u"R" : u"I";
    changed = DioWrite(*output, u"initial", initial) || changed;
    changed = DioWrite(*output, u"pulse", GetControlText(IDC_DIO_PULSE)) || changed;
    if (changed)
        MarkModified();
    if (nameEditable) {
        const dio::TestButtons buttons = dio::TestButtonsFor(Checked(IDC_DIO_OUTPUT_ENABLED), mode);
        Enable(IDC_DIO_TEST_ON, buttons.on);
        Enable(IDC_DIO_TEST_OFF, buttons.off);
        Enable(IDC_DIO_TEST_PULSE, buttons.pulse);
    }
}

// ---- enable switches ----------------------------------------------------------------------------

void CPageDIO::OnInputEnabled() { SwitchEnabled(true); }
void CPageDIO::OnOutputEnabled() { SwitchEnabled(false); }

void CPageDIO::SwitchEnabled(bool input)
{
    const int box = input ? IDC_DIO_INPUT_ENABLED : IDC_DIO_OUTPUT_ENABLED;
    wq::CEleDIO* point = input ? PointAt(m_inputs, m_selectedInput) : PointAt(m_outputs, m_selectedOutput);
    if (point == nullptr)
        return;
    // The box already shows the new state, so checked means the user wants to enable the point.
    // Only enabling asks first, and any answer but yes clears the box and sends nothing.
    if (Checked(box)) {
        const CString question = Trans(input ? u"@#Would you like to enable digital input?@@2-13-090219"
                                             : u"@#Would you like to enable digital output?@@2-13-090219");
        if (wq::_MessageBox::ShowYesNo(this, question.GetString(), wq::CAppTitle::GetTitle().GetString(), nullptr,
                                       nullptr) != IDYES) {
            Check(box, false);
            return;
        }
        // Written directly and without MarkModified. The next Poll finds box and attribute equal,
        // so the switch alone does not count as an unsaved edit.
        point->m_attributes.SetAt(u"enabled", u"Y");
    } else {
        point->m_attributes.SetAt(u"enabled", u"N");
    }
    if (wq::TarselBackground* controller = Controller())
        controller->UpdateVantorCameraOneDIOConfig(point);
    m_awaiting = true;
    // One flag covers the wait for both sides, so both boxes are locked whichever was clicked.
    Enable(IDC_DIO_INPUT_ENABLED, false);
    Enable(IDC_DIO_OUTPUT_ENABLED, false);
    SetTimer(kConfirmTimer, kConfirmMs, nullptr);
}

void CPageDIO::EnableSwitchesAgain()
{
    // Cleared even on a read-only page, so that a later ApplyEnabling does not lock the boxes for
    // a wait that is over.
    m_awaiting = false;
    KillTimer(kConfirmTimer);
    if (!m_enabled)
        return;
    // A side without points stays disabled, as in ApplyEnabling.
    Enable(IDC_DIO_INPUT_ENABLED, m_inputs.GetCount() > 0);
    Enable(IDC_DIO_OUTPUT_ENABLED, m_outputs.GetCount() > 0);
}

LRESULT CPageDIO::OnElementUpdate(WPARAM, LPARAM lParam)
{
    // A notice about another kind of element gives null and does not end the wait.
    const wq::CEleDIO* update = wq::NoticeObject<wq::CEleDIO>(lParam);
    if (update == nullptr)
        return 0;
    if (wq::CEleDIO* output = PointAt(m_outputs, m_selectedOutput); output != nullptr && DioSamePoint(*output, *update)) {
        // Takes over the state alone, so edits to the point's name, mode or pulse that are not
        // saved yet survive the update.
        output->m_attributes.SetAt(u"state", update->GetSetting(u"state"));
        ShowStatus(IDC_DIO_OUTPUT_STATUS, output);
    }
    if (wq::CEleDIO* input = PointAt(m_inputs, m_selectedInput); input != nullptr && DioSamePoint(*input, *update)) {
        input->m_attributes.SetAt(u"state", update->GetSetting(u"state"));
        ShowStatus(IDC_DIO_INPUT_STATUS, input);
    }
    EnableSwitchesAgain();
    return 0;
}

// ---- test buttons -------------------------------------------------------------------------------

void CPageDIO::OnTestOn() { Test(IDC_DIO_TEST_ON); }
void CPageDIO::OnTestOff() { Test(IDC_DIO_TEST_OFF); }
void CPageDIO::OnTestPulse() { Test(IDC_DIO_TEST_PULSE); }

// Sends a test command for the selected output, built from the mode buttons and pulse text on
// screen rather than from the stored attributes. It does not touch the status text, which changes
// when an element update arrives or a point is shown again.
void CPageDIO::Test(int button)
{
    const wq::CEleDIO* output = PointAt(m_outputs, m_selectedOutput);
    if (output == nullptr)
        return;
    const dio::TestButton which = button == IDC_DIO_TEST_ON    ? dio::TestButton::On
                                  : button == IDC_DIO_TEST_OFF ? dio::TestButton::Off
                                                               : dio::TestButton::Pulse;
    const dio::TestRequest request = dio::TestRequestFor(which, Checked(IDC_DIO_OUTPUT_CLOSED),
                                                         Checked(IDC_DIO_OUTPUT_OPEN_PULSE), GetControlText(IDC_DIO_PULSE));
    // The error is a text key; with one set, the user sees it and nothing is sent.
    if (request.error != nullptr) {
        wq::_MessageBox::Show(this, Trans(request.error).GetString(), wq::CAppTitle::GetTitle().GetString(), kDioErrorBox);
        return;
    }
    // The unit is reached through the working clone, so without a loaded channel no command goes
    // out.
    wq::CVantorUnit* unit = m_working != nullptr ? m_working->GetVantorUnit() : nullptr;
    wq::TarselBackground* controller = Controller();
    if (unit == nullptr || controller == nullptr)
        return;
    controller->ControlVantorCameraChannelDOControl(*unit, output->GetChannelId().GetString(),
                                                    output->GetPoint().GetString(), request.mode.GetString(),
                                                    request.action.GetString(), request.pulse.GetString());
}

// ---- validation ---------------------------------------------------------------------------------

bool CPageDIO::Validate()
{
    // With no channel loaded there is nothing to check, and the page does not block the save.
    if (m_working == nullptr)
        return true;
    // Brings in what was typed since the last tick, so the names gathered below and the points
    // saved afterwards are current.
    Poll();
    // The pulse text belongs to the output on screen, so it is checked only when one is selected
    // and a pulse mode is chosen.
    const bool pulseOutput = PointAt(m_outputs, m_selectedOutput) != nullptr &&
                             (Checked(IDC_DIO_OUTPUT_OPEN_PULSE) || Checked(IDC_DIO_OUTPUT_CLOSED_PULSE));
    std::vector<CString> names;
    // Names of inputs and outputs go into one list, in the order of the points, and are checked
    // together.
    for (const auto& point : m_working->dio_points)
        if (point != nullptr)
            names.push_back(point->GetSetting(u"name"));
    const WCHAR* error = dio::ValidateDio(pulseOutput, GetControlText(IDC_DIO_PULSE), names);
    if (error == nullptr)
        return true;
    wq::_MessageBox::Show(this, Trans(error).GetString(), wq::CAppTitle::GetTitle().GetString(), kDioErrorBox);
    return false;
}
