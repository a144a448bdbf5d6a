/*
 * Turns the ticked conditions of a child dialog into one event search. The member flags mirror the
 * check boxes: each click handler reads the boxes with UpdateData(TRUE), adjusts dependent flags
 * and controls, and ends in UpdateSearchButton. Search reads the controls again, validates them,
 * builds the UTC time texts and the category list, and passes both to the query-waiting dialog
 * through m_choice. Reset brings flags, pickers and enabled states back to the start and also
 * completes OnInitDialog.
 */
#include "Pelion/event/dialogs/CEventLogSearch.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/event/dialogs/CDlgQueryWaiting.h"
#include "Pelion/event/dialogs/Resource.h"
#include "Pelion/event/helpers/SearchPickers.h"
#include "Pelion/event/helpers/TimeHelpers.h"
#include "Pelion/shell/trees/TreeMessages.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/afx/AfxTime.h"

using namespace pelion::event::res;

// The three category boxes share one handler because the main category box depends on all of them
// together, not on the one clicked.
BEGIN_MESSAGE_MAP(CEventLogSearch, CWqdDialog)
    ON_WM_CLOSE()
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BUTTON_SEARCH, &CEventLogSearch::OnSearchButton)
    ON_REGISTERED_MESSAGE(wm_PELION_MSG_ALARM_BUTTON_RESET, &CEventLogSearch::OnResetButton)
    ON_BN_CLICKED(IDC_SEARCH_BY_TIME, &CEventLogSearch::OnSearchByTime)
    ON_BN_CLICKED(IDC_SEARCH_BY_CATEGORY, &CEventLogSearch::OnSearchByCategory)
    ON_BN_CLICKED(IDC_SEARCH_SYSTEM, &CEventLogSearch::SyncCategoryCheck)
    ON_BN_CLICKED(IDC_SEARCH_USER, &CEventLogSearch::SyncCategoryCheck)
    ON_BN_CLICKED(IDC_SEARCH_CAMERA, &CEventLogSearch::SyncCategoryCheck)
    ON_CBN_SELCHANGE(IDC_SEARCH_RECORDER, &CEventLogSearch::OnRecorderChanged)
END_MESSAGE_MAP()

namespace {

// Used for enabling and disabling only. A further category also needs its flag in DoDataExchange,
// Reset, OnSearchByCategory, SyncCategoryCheck and Search.
constexpr int kCategoryBoxes[] = {IDC_SEARCH_SYSTEM, IDC_SEARCH_USER, IDC_SEARCH_CAMERA};

/** The recorder's UTC text of a local calendar time. */
CString UtcText(const SYSTEMTIME& local)
{
    return CString(pelion::LocalSystemTimeToRecorderText(local).c_str());
}

} // namespace

CEventLogSearch::CEventLogSearch(CWnd* parent, wq::TarselBackground* kernel)
    : EventDialog(IDD_EVENT_LOG_SEARCH, parent),
      m_choice({u"OTHERS_EVENT_SEARCH", [](const wq::CVantorUnit& unit) { return unit.m_connect; },
                u"@#All@@1-39-090219", u"@#Nvr is not connected@@2-39-090219"},
               kernel)
{
}

BOOL CEventLogSearch::Create(CWnd* parent) { return EventDialog::Create(IDD_EVENT_LOG_SEARCH, parent); }

// Runs in both directions: UpdateData(TRUE) copies the boxes into the flags, UpdateData(FALSE)
// writes the flags to the boxes. A flag changed in code is invisible until the latter.
void CEventLogSearch::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SEARCH_RECORDER, m_recorders);
    DDX_Control(dx, IDC_SEARCH_FROM, m_from);
    DDX_Control(dx, IDC_SEARCH_TO, m_to);
    DDX_Check(dx, IDC_SEARCH_BY_TIME, m_byTime);
    DDX_Check(dx, IDC_SEARCH_BY_CATEGORY, m_byCategory);
    DDX_Check(dx, IDC_SEARCH_SYSTEM, m_system);
    DDX_Check(dx, IDC_SEARCH_USER, m_user);
    DDX_Check(dx, IDC_SEARCH_CAMERA, m_camera);
}

BOOL CEventLogSearch::OnInitDialog()
{
    // The base call binds the control members through DoDataExchange, so it must precede the
    // picker and combo box set-up. Reset comes last because it judges by the number of entries
    // Fill has added.
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    pelion::event::SetupSearchPicker(m_from);
    pelion::event::SetupSearchPicker(m_to);
    m_choice.Fill(m_recorders, false);
    m_recorders.SetCurSel(0);
    Reset();
    return TRUE;
}

void CEventLogSearch::RefreshRecorders() { m_choice.Refresh(m_recorders); }

// The button still belongs to the tab. The pointer is checked only for null, so it must be
// replaced by null before the button is destroyed.
void CEventLogSearch::SetSearchButton(CWnd* button)
{
    m_searchButton = button;
    if (m_searchButton != nullptr)
        m_searchButton->EnableWindow(FALSE);
}

void CEventLogSearch::UpdateSearchButton()
{
    if (m_searchButton != nullptr)
        m_searchButton->EnableWindow(m_byTime || m_byCategory);
}

void CEventLogSearch::Reset()
{
    m_byTime = m_byCategory = m_system = m_user = m_camera = FALSE;
    pelion::event::ResetSearchPickers(m_from, m_to);

    // Entry 0 is "All", so a count of 2 means one recorder. With "All" alone there is nothing to
    // search and every condition stays disabled.
    const bool any = m_recorders.GetCount() >= 2;
    m_recorders.EnableWindow(any);
    GetDlgItem(IDC_SEARCH_BY_TIME)->EnableWindow(any);
    GetDlgItem(IDC_SEARCH_BY_CATEGORY)->EnableWindow(any);
    // The flags were cleared above, so the category boxes and both pickers come out disabled even
    // when recorders exist.
    for (const int id : kCategoryBoxes)
        GetDlgItem(id)->EnableWindow(any && m_byCategory);
    m_from.EnableWindow(any && m_byTime);
    m_to.EnableWindow(any && m_byTime);

    m_recorders.SetCurSel(0);
    // Writing must come before reading; the other way round the old ticks would overwrite the
    // cleared flags.
    UpdateData(FALSE);
    UpdateData(TRUE);
    UpdateSearchButton();
}

void CEventLogSearch::OnSearchByTime()
{
    UpdateData(TRUE);
    m_from.EnableWindow(m_byTime);
    m_to.EnableWindow(m_byTime);
    UpdateSearchButton();
}

// The main box sets all three categories to its own state: ticking it selects system, user and
// camera, clearing it clears them.
void CEventLogSearch::OnSearchByCategory()
{
    UpdateData(TRUE);
    m_system = m_user = m_camera = m_byCategory;
    for (const int id : kCategoryBoxes)
        GetDlgItem(id)->EnableWindow(m_byCategory);
    UpdateData(FALSE);
    UpdateSearchButton();
}

// Keeps the main box equal to "at least one category ticked". Clearing the last category clears
// the main box but leaves the category boxes enabled, so ticking one of them again switches the
// main box back on.
void CEventLogSearch::SyncCategoryCheck()
{
    UpdateData(TRUE);
    const bool any = m_system || m_user || m_camera;
    if (m_byCategory && !any)
        m_byCategory = FALSE;
    else if (!m_byCategory && any)
        m_byCategory = TRUE;
    UpdateData(FALSE);
    UpdateSearchButton();
}

void CEventLogSearch::OnRecorderChanged() { m_choice.CheckChosen(this, m_recorders); }

LRESULT CEventLogSearch::OnSearchButton(WPARAM, LPARAM)
{
    Search();
    return 0;
}

LRESULT CEventLogSearch::OnResetButton(WPARAM, LPARAM)
{
    Reset();
    return 0;
}

// Enter starts a search. The base method is not called, since it would end the dialog, which has
// to stay on its tab.
void CEventLogSearch::OnOK() { Search(); }

// Also reached by Enter and by direct calls, so it checks the conditions itself instead of relying
// on the disabled Search button.
void CEventLogSearch::Search()
{
    UpdateData(TRUE);
    if (!m_byTime && !m_byCategory) {
        wq::_MessageBox::Show(this, pelion::Trans(u"@#You must select at least one condition to search@@2-39-090219"),
                              MB_OK);
        return;
    }
    CString begin, end;
    if (m_byTime) {
        SYSTEMTIME from{}, to{};
        m_from.GetTime(&from);
        m_to.GetTime(&to);
        // Both times are compared as local seconds before conversion. Equal times pass and give a
        // range with the same begin and end.
        if (pelion::event::LocalSecondsOf(from) > pelion::event::LocalSecondsOf(to)) {
            wq::_MessageBox::Show(this, pelion::Trans(u"@#Start Time > End Time@@2-39-090219"), MB_OK);
            return;
        }
        begin = UtcText(from);
        end = UtcText(to);
    }
    // Codes are joined with commas, without a trailing one: system and user ticked give
    // "19:0,21:0".
    CString sources;
    if (m_byCategory) {
        for (const auto& [checked, code] : {std::pair{m_system, kSystemEvents}, std::pair{m_camera, kCameraEvents},
                                            std::pair{m_user, kUserEvents}}) {
            if (!checked)
                continue;
            if (!sources.IsEmpty())
                sources += u",";
            sources += code;
        }
        // An empty text would leave the category condition out of the request and widen the
        // search, so nothing is sent.
        if (sources.IsEmpty())
            return;
    }
    // The lambda holds references to local variables, so it must be called before RunQuery
    // returns. The two empty texts mean no user and no channel condition.
    const CStringArray addresses = m_choice.Targets(m_recorders);
    m_choice.RunQuery([&](CDlgQueryWaiting& dialog) { dialog.SetEventQuery(addresses, sources, begin, end, u"", u""); });
}
