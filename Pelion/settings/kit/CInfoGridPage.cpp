/*
 * Shows one element as read-only rows in a property grid laid over a hidden placeholder control. A
 * reload runs in a fixed order: Begin empties the grid and returns the category, AddRow hangs rows
 * on it, and Finish expands it and repaints.
 */
#include "Pelion/settings/kit/CInfoGridPage.h"

#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/kit/SettingsResources.h"

using namespace pelion::settings;

namespace {
constexpr COLORREF kInfoText = RGB(75, 75, 75);
constexpr int kDividerPixels = 180;
} // namespace

CInfoGridPage::CInfoGridPage(wq::TarselBackground* controller)
    : CBasicPage(res::IDD_INFO_PAGE, controller), m_grid(std::make_unique<CWqdPropertyGrid>())
{
}

CInfoGridPage::~CInfoGridPage() = default;

BOOL CInfoGridPage::Create(UINT templateId, CWnd* parent)
{
    // The scope covers the whole creation, so the dialog template is looked up in the settings
    // module.
    wq::mfc::ResourceScope scope(SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CInfoGridPage::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    CWnd* placeholder = GetDlgItem(res::IDC_INFO_PLACEHOLDER);
    CRect rect;
    placeholder->GetWindowRect(&rect);
    ScreenToClient(&rect);
    placeholder->ShowWindow(SW_HIDE);
    CRect parentArea;
    if (CWnd* parent = GetParent()) {
        parent->GetClientRect(&parentArea);
        // In a parent wider than 700 pixels the grid outgrows its placeholder by 300 by 150; at
        // exactly 700 it keeps the placeholder's size.
        if (parentArea.Width() > 700) {
            rect.right += 300;
            rect.bottom += 150;
        }
    }
    m_grid->Create(rect, this, res::IDC_INFO_GRID);
    m_grid->SetViewDividerPos(kDividerPixels);
    m_grid->ResetContent();
    return TRUE;
}

CXTPPropertyGridItem* CInfoGridPage::Begin(const WCHAR* categoryKey)
{
    m_grid->ResetContent();
    return m_grid->AddCategory(Trans(categoryKey).GetString());
}

void CInfoGridPage::AddRow(CXTPPropertyGridItem* category, const CString& caption, const CString& value, int lines)
{
    // The grid's item tree owns the new row, so nothing here deletes it.
    CXTPPropertyGridItem* row = category->AddChildItem(new CXTPPropertyGridItem(caption.GetString(), value.GetString()));
    row->SetMultiLinesCount(lines);
    row->SetReadOnly(TRUE);
    // FALSE selects the caption's metrics, TRUE the value's.
    row->GetMetrics(FALSE)->m_clrFore = kInfoText;
    row->GetMetrics(TRUE)->m_clrFore = kInfoText;
}

void CInfoGridPage::Finish(CXTPPropertyGridItem* category)
{
    category->Expand();
    m_grid->Invalidate();
}
