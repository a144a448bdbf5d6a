/*
 * Carries two texts and a check box between the controls and a map element, and tells the user's
 * edits from its own. ShowMap fills the controls while m_loading is up, so the change handlers
 * stay quiet, then clears the modified mark; later edits set it. StoreToMap copies the controls
 * back unchecked, since refusing empty text is left to Validate.
 */
#include "Pelion/settings/pages/CPageMapConfig.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/elements/CEleMap.h"
#include "platform/toolkit/controls/CXTBrowseEdit.h"

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace {
constexpr DWORD kMapBrowseFile = BES_XT_CHOOSEFILE;
constexpr UINT kMapErrorBox = 16;   // MB_ICONERROR
} // namespace

BEGIN_MESSAGE_MAP(CPageMapConfig, CBasicPage)
    ON_BN_CLICKED(IDC_MAP_AUTO_FIT, &CPageMapConfig::OnAutoFit)
    ON_EN_CHANGE(IDC_MAP_ADDRESS, &CPageMapConfig::OnTextChange)
    ON_EN_CHANGE(IDC_MAP_NAME, &CPageMapConfig::OnTextChange)
END_MESSAGE_MAP()

CPageMapConfig::CPageMapConfig(wq::TarselBackground* controller)
    : CBasicPage(IDD_MAP_CONFIG_PAGE, controller), m_address(std::make_unique<CXTBrowseEdit>())
{
}

CPageMapConfig::~CPageMapConfig() = default;

BOOL CPageMapConfig::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageMapConfig::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    m_address->SubclassDlgItem(IDC_MAP_ADDRESS, this);
    m_address->Initialize(this, kMapBrowseFile, 0, 0);
    return TRUE;
}

void CPageMapConfig::OnAutoFit()
{
    if (!m_loading)
        MarkModified();
}

void CPageMapConfig::OnTextChange()
{
    // Only the user's edits are changes: filling the fields is not.
    if (!m_loading)
        MarkModified();
}

void CPageMapConfig::ShowMap(const wq::CEleMap* map)
{
    if (map == nullptr || GetSafeHwnd() == nullptr)
        return;
    // Setting an edit's text sends EN_CHANGE before the call returns, so the flag has to span
    // these calls; without it, merely showing a map would mark the page as modified.
    m_loading = true;
    SetDlgItemText(IDC_MAP_NAME, map->GetName().GetString());
    SetDlgItemText(IDC_MAP_ADDRESS, map->file.GetString());
    CheckDlgButton(IDC_MAP_AUTO_FIT, map->autofit != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_loading = false;
    ClearModified();
}

void CPageMapConfig::StoreToMap(wq::CEleMap* map)
{
    if (map == nullptr)
        return;
    map->SetName(GetControlText(IDC_MAP_NAME));
    map->file = GetControlText(IDC_MAP_ADDRESS);
    // Stored as exactly 1 or 0, though ShowMap takes any nonzero value as checked: a loaded 2 is
    // written back as 1.
    map->autofit = IsDlgButtonChecked(IDC_MAP_AUTO_FIT) == BST_CHECKED ? 1 : 0;
}

bool CPageMapConfig::Validate()
{
    // The same message serves whether one field or both are empty.
    if (!GetControlText(IDC_MAP_NAME).IsEmpty() && !GetControlText(IDC_MAP_ADDRESS).IsEmpty())
        return true;
    wq::_MessageBox::Show(this, Trans(u"@#len <= 0@@2-15-090219").GetString(), wq::CAppTitle::GetTitle().GetString(),
                          kMapErrorBox);
    return false;
}

void CPageMapConfig::EnableControls(BOOL editable)
{
    m_editable = editable;
    for (const int id : {IDC_MAP_NAME, IDC_MAP_ADDRESS, IDC_MAP_AUTO_FIT})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(editable);
}
