/*
 * Lets the user choose what each desktop monitor is used for, in a property grid with one category
 * per monitor. LoadSettings builds the categories from the monitor sizes and the stored roles,
 * Validate puts the chosen roles to the shared rule, and SaveSettings writes them back under keys
 * made from the monitor's index. The grid itself holds the choices in between, so loading again
 * discards whatever was not saved. A category's first child must be its layout item, because the
 * readers find it by that position.
 */
#include "Pelion/settings/recorder/CPageMultiMonitorSetting.h"

#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/recorder/RecorderPageRules.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/recorder/RecorderResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/monitor/CMonitors.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::recorder;

namespace {

constexpr COLORREF kMonitorGrey = RGB(75, 75, 75);
constexpr int kMonitorDividerPixels = 130;
constexpr UINT kMonitorPlainBox = 0;

// The source of monitor sizes used when the constructor is given none. The order of the result
// matters, since a monitor's index becomes part of its settings key.
std::vector<CSize> DesktopMonitorSizes()
{
    std::vector<CSize> sizes;
    const CMonitors monitors;
    for (int i = 0; i < monitors.GetCount(); ++i) {
        CRect area;
        monitors.GetMonitor(i).GetMonitorRect(&area);
        sizes.emplace_back(area.Width(), area.Height());
    }
    return sizes;
}

void MonitorGreyItem(CXTPPropertyGridItem* item)
{
    // The two calls cover both sets of metrics the item keeps, so that its caption and its value
    // are grey alike.
    item->GetMetrics(FALSE)->m_clrFore = kMonitorGrey;
    item->GetMetrics(TRUE)->m_clrFore = kMonitorGrey;
}

/** The layout item of a monitor's category (its first child). */
CXTPPropertyGridItemEnum* MonitorLayoutItem(CXTPPropertyGridItem* category)
{
    // Gives null for a missing category, one without children, or a first child that is not an
    // enum item; callers test for that.
    return category != nullptr && category->GetChilds()->GetCount() > 0
               ? dynamic_cast<CXTPPropertyGridItemEnum*>(category->GetChilds()->GetAt(0))
               : nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageMultiMonitorSetting, CBasicPage)
    ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CPageMultiMonitorSetting::OnGridNotify)
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED, &CPageMultiMonitorSetting::OnMonitorConfigChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPageMultiMonitorSetting::CPageMultiMonitorSetting(wq::TarselBackground* controller, MonitorSizes monitors)
    : CBasicPage(IDD_WORKSTATION_MONITORS, controller),
      m_monitors(monitors ? std::move(monitors) : MonitorSizes(&DesktopMonitorSizes)),
      m_grid(std::make_unique<CWqdPropertyGrid>())
{
}

// Defined here, where CWqdPropertyGrid is a complete type, as std::unique_ptr needs to delete the
// grid.
CPageMultiMonitorSetting::~CPageMultiMonitorSetting() = default;

BOOL CPageMultiMonitorSetting::Create(UINT templateId, CWnd* parent)
{
    // The scope makes the recorder pages' module the source of the dialog template for the base
    // call.
    wq::mfc::ResourceScope scope(RecorderPagesModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageMultiMonitorSetting::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    OnInitDone();
    // Remembered so that OnDestroy removes only a registration that was made.
    if (wq::TarselBackground* controller = Controller())
        m_registered = controller->RegMessage(m_hWnd, wq::wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED);
    CWnd* placeholder = GetDlgItem(IDC_MONITORS_PLACEHOLDER);
    CRect area;
    // The hidden placeholder gives the grid its rectangle, converted from screen to client
    // coordinates.
    placeholder->GetWindowRect(&area);
    ScreenToClient(&area);
    placeholder->ShowWindow(SW_HIDE);
    // The grid keeps the toolkit's own look, also when the page's container takes the program's.
    m_grid->Create(area, this, IDC_MONITORS_GRID);
    // Needs the grid's window, so it follows Create.
    pelion::RemoveSkinFromWindow(m_grid.get());
    m_grid->SetViewDividerPos(kMonitorDividerPixels);
    return TRUE;
}

void CPageMultiMonitorSetting::OnDestroy()
{
    // Taken back by window handle, which is still valid while WM_DESTROY is handled.
    if (m_registered)
        if (wq::TarselBackground* controller = Controller())
            controller->RemoveReg(m_hWnd, wq::wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED);
    m_registered = false;
    CBasicPage::OnDestroy();
}

// Reloads the grid from the changed settings, which replaces choices not yet saved.
LRESULT CPageMultiMonitorSetting::OnMonitorConfigChanged(WPARAM, LPARAM)
{
    if (wq::TarselBackground* controller = Controller())
        LoadSettings(controller->GetPelionConfig());
    return 0;
}

// Rebuilds the grid from the monitors present now and the roles stored for them, and leaves the
// page unmodified. Without settings or before the grid's window exists it does nothing.
void CPageMultiMonitorSetting::LoadSettings(wq::ConfigPelion* settings)
{
    if (settings == nullptr || m_grid->GetSafeHwnd() == nullptr)
        return;
    m_grid->ResetContent();
    // Asked anew at each load, so a monitor plugged in or removed since then is seen.
    const std::vector<CSize> sizes = m_monitors();
    const bool several = sizes.size() > 1;
    for (size_t i = 0; i < sizes.size(); ++i) {
        CString caption;
        // Captions count from 1 and keys from 0: "Monitor 1" is stored as "monitor0".
        caption.Format(Trans(u"@#Monitor %d@@1-18-090219").GetString(), static_cast<int>(i) + 1);
        CXTPPropertyGridItem* category = m_grid->AddCategory(caption.GetString());
        // SaveSettings builds the key from this number.
        category->SetItemData(i);
        // Added before the size item, because MonitorLayoutItem takes the first child.
        auto* layout = static_cast<CXTPPropertyGridItemEnum*>(
            category->AddChildItem(new CXTPPropertyGridItemEnum(Trans(u"@#Layout@@1-18-090219").GetString())));
        layout->GetConstraints()->AddConstraint(wq::CAppTitle::GetTitle().GetString(), kMonitorProgram);
        // A single monitor is offered only the program itself; the other roles need a second one.
        if (several) {
            layout->GetConstraints()->AddConstraint(Trans(u"@#Lumo View@@1-18-090219").GetString(), kMonitorPlayer);
            layout->GetConstraints()->AddConstraint(Trans(u"@#Alarm Mode@@1-18-090219").GetString(), kMonitorAlarmMode);
            layout->GetConstraints()->AddConstraint(Trans(u"@#Alarm Popup@@1-18-090219").GetString(), kMonitorAlarmPopup);
            layout->GetConstraints()->AddConstraint(Trans(u"@#NONE@@1-18-090219").GetString(), kMonitorNone);
        }
        MonitorGreyItem(layout);
        layout->SetReadOnly(!IsEditable());
        int role = 0;
        // With nothing stored at all, the first monitor gets the program and the others get no
        // role.
        if (settings->monitor.IsEmpty()) {
            role = i == 0 ? kMonitorProgram : kMonitorNone;
        } else {
            CString key, stored;
            key.Format(u"monitor%d", static_cast<int>(i));
            const bool found = settings->monitor.Lookup(key, stored);
            // A missing key is passed as null, which keeps it distinct from a stored empty text.
            role = MonitorRoleOf(found ? &stored : nullptr);
        }
        layout->SetEnum(role);
        CString size;
        size.Format(u"%d x %d", static_cast<int>(sizes[i].cx), static_cast<int>(sizes[i].cy));
        CXTPPropertyGridItem* sizeItem =
            category->AddChildItem(new CXTPPropertyGridItem(Trans(u"@#Size@@1-18-090219").GetString(), size.GetString()));
        sizeItem->SetReadOnly(TRUE);
        MonitorGreyItem(sizeItem);
        category->Expand();
    }
    // Loading is not an edit, so the mark is cleared once the grid is filled.
    ClearModified();
    m_grid->Invalidate();
}

// The chosen roles in monitor order. A category without a layout item still adds a 0, so that
// positions in the result keep matching the monitors.
std::vector<int> CPageMultiMonitorSetting::Layouts() const
{
    std::vector<int> layouts;
    CXTPPropertyGridItems* categories = m_grid->GetCategories();
    for (int i = 0; categories != nullptr && i < categories->GetCount(); ++i) {
        const CXTPPropertyGridItemEnum* layout = MonitorLayoutItem(categories->GetAt(i));
        layouts.push_back(layout != nullptr ? layout->GetEnum() : 0);
    }
    return layouts;
}

// Sets a role from code; an index outside the grid is ignored.
void CPageMultiMonitorSetting::ChooseLayout(int monitor, int layout)
{
    CXTPPropertyGridItems* categories = m_grid->GetCategories();
    if (categories == nullptr || monitor < 0 || monitor >= categories->GetCount())
        return;
    if (CXTPPropertyGridItemEnum* item = MonitorLayoutItem(categories->GetAt(monitor))) {
        item->SetEnum(layout);
        // The handler is called directly, so that the page is marked modified just as after a
        // choice in the grid.
        OnGridNotify(XTP_PGN_ITEMVALUE_CHANGED, reinterpret_cast<LPARAM>(item));
    }
}

bool CPageMultiMonitorSetting::Validate()
{
    // The rule judges all roles together and gives the key of a message, or null when they are
    // acceptable.
    if (const WCHAR* refusal = MonitorRolesRefusal(Layouts())) {
        wq::_MessageBox::Show(this, Trans(refusal).GetString(), wq::CAppTitle::GetTitle().GetString(), kMonitorPlainBox);
        return false;
    }
    return true;
}

void CPageMultiMonitorSetting::SaveSettings(wq::ConfigPelion* settings)
{
    if (settings == nullptr)
        return;
    // Emptied first, so roles of monitors that are no longer present do not stay behind. The map
    // then holds exactly the monitors in the grid.
    settings->monitor.RemoveAll();
    CXTPPropertyGridItems* categories = m_grid->GetCategories();
    for (int i = 0; categories != nullptr && i < categories->GetCount(); ++i) {
        CXTPPropertyGridItem* category = categories->GetAt(i);
        const CXTPPropertyGridItemEnum* layout = MonitorLayoutItem(category);
        CString key;
        // Uses the number stored by LoadSettings: the second category gives "monitor1".
        key.Format(u"monitor%d", static_cast<int>(category->GetItemData()));
        settings->monitor.SetAt(key, MonitorRoleText(layout != nullptr ? layout->GetEnum() : 0));
    }
}

void CPageMultiMonitorSetting::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    // May run before the grid's window exists; there are no categories then, and LoadSettings
    // later sets the read-only state itself from IsEditable.
    CXTPPropertyGridItems* categories = m_grid->GetSafeHwnd() != nullptr ? m_grid->GetCategories() : nullptr;
    for (int i = 0; categories != nullptr && i < categories->GetCount(); ++i)
        if (CXTPPropertyGridItemEnum* layout = MonitorLayoutItem(categories->GetAt(i)))
            layout->SetReadOnly(!editable);
}

LRESULT CPageMultiMonitorSetting::OnGridNotify(WPARAM code, LPARAM)
{
    // The grid sends other notices through the same message; only a changed value counts as an
    // edit.
    if (code == XTP_PGN_ITEMVALUE_CHANGED)
        MarkModified();
    return 0;
}
