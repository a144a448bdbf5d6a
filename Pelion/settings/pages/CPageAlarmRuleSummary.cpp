/*
 * Fills a read-only property grid from the rows that AlarmRuleSummaryRows derives from a rule.
 * OnInitDialog takes the grid's rectangle from a hidden placeholder control and stores it in
 * m_gridArea; FitGrid later cuts that stored rectangle to the page's current size. ShowRule
 * rebuilds the whole content on each call and works on the grid that OnInitDialog creates, so the
 * page has to be created first.
 */
#include "Pelion/settings/pages/CPageAlarmRuleSummary.h"

#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/AlarmRuleSummaryRows.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include <algorithm>

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace {

constexpr COLORREF kSummaryText = RGB(75, 75, 75);
constexpr COLORREF kSummaryWarning = RGB(255, 0, 0);
constexpr int kSummaryDividerPixels = 130;

// A warning turns only the value part (the metrics fetched with TRUE) red; the caption keeps its
// grey.
void SummaryColours(CXTPPropertyGridItem* row, bool warning)
{
    row->SetReadOnly(TRUE);
    row->GetMetrics(FALSE)->m_clrFore = kSummaryText;
    row->GetMetrics(TRUE)->m_clrFore = warning ? kSummaryWarning : kSummaryText;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageAlarmRuleSummary, CBasicPage)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPageAlarmRuleSummary::CPageAlarmRuleSummary(wq::TarselBackground* controller)
    : CBasicPage(IDD_RULE_SUMMARY_PAGE, controller), m_grid(std::make_unique<CWqdPropertyGrid>())
{
}

CPageAlarmRuleSummary::~CPageAlarmRuleSummary() = default;

BOOL CPageAlarmRuleSummary::Create(UINT templateId, CWnd* parent)
{
    // The scope has to last until the base has loaded the dialog template, which lives in the
    // settings module.
    wq::mfc::ResourceScope scope(SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageAlarmRuleSummary::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    CWnd* placeholder = GetDlgItem(IDC_RULE_SUMMARY_PLACEHOLDER);
    // Used as it stands when the template has no placeholder.
    CRect rect(0, 0, 400, 300);
    if (placeholder != nullptr) {
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
        placeholder->ShowWindow(SW_HIDE);
    }
    if (CWnd* parent = GetParent()) {
        CRect parentArea;
        parent->GetClientRect(&parentArea);
        // In a parent wider than 700 pixels a 400 by 300 placeholder grows to 900 by 450; FitGrid
        // trims whatever does not fit.
        if (parentArea.Width() > 700) {
            rect.right += 500;
            rect.bottom += 150;
        }
    }
    // Stores the uncut size, so a page that shrinks and then grows again gets its full grid back.
    m_gridArea = rect;
    m_grid->Create(rect, this, IDC_RULE_SUMMARY_GRID);
    m_grid->SetVariableItemsHeight(TRUE);
    m_grid->SetViewDividerPos(kSummaryDividerPixels);
    m_grid->ResetContent();
    FitGrid();
    return TRUE;
}

void CPageAlarmRuleSummary::OnSize(UINT type, int cx, int cy)
{
    CBasicPage::OnSize(type, cx, cy);
    FitGrid();
}

void CPageAlarmRuleSummary::FitGrid()
{
    // WM_SIZE can arrive while the dialog is being created, before OnInitDialog has made the grid.
    if (m_grid->GetSafeHwnd() == nullptr)
        return;
    // Grown for a wide container, the grid would run past a page placed on a smaller frame (the
    // wizard's last step): it is cut to the page, keeping a margin as wide as its left one.
    CRect client;
    GetClientRect(&client);
    CRect rect = m_gridArea;
    const int margin = std::max(0, rect.left);
    // With left 10, right 910 and a client width of 600, the right edge becomes 590. The outer max
    // keeps the grid at least one pixel wide on a tiny page.
    rect.right = std::max(rect.left + 1, std::min<int>(rect.right, client.right - margin));
    rect.bottom = std::max(rect.top + 1, std::min<int>(rect.bottom, client.bottom - std::max(0, rect.top)));
    m_grid->MoveWindow(&rect);
}

void CPageAlarmRuleSummary::ShowRule(const wq::CEleAlarmRule* rule)
{
    // Cleared before the null test, so a null rule leaves an empty grid and not the previous rule.
    m_grid->ResetContent();
    if (rule == nullptr)
        return;
    const wq::CVantorUnit* unit = rule->GetVantorUnit();
    const auto* monitor = unit != nullptr ? HardwareMonitorOfAddress(unit->GetIp()) : nullptr;
    CXTPPropertyGridItem* category = nullptr;
    for (const SummaryRow& row : AlarmRuleSummaryRows(*rule, monitor)) {
        switch (row.kind) {
        case SummaryRow::Kind::Category:
            category = m_grid->AddCategory(row.caption.GetString());
            break;
        case SummaryRow::Kind::Check: {
            // A row that comes before the first category has no parent and is dropped before an
            // item is allocated for it.
            if (category == nullptr)
                break;
            auto* check = new CXTPPropertyGridItemBool(row.caption.GetString(), row.checked ? TRUE : FALSE);
            check->SetCheckBoxStyle(TRUE);
            category->AddChildItem(check);
            SummaryColours(check, false);
            break;
        }
        case SummaryRow::Kind::Text: {
            if (category == nullptr)
                break;
            CXTPPropertyGridItem* item =
                category->AddChildItem(new CXTPPropertyGridItem(row.caption.GetString(), row.value.GetString()));
            item->SetMultiLinesCount(row.lines);
            SummaryColours(item, row.warning);
            break;
        }
        }
    }
    CXTPPropertyGridItems* categories = m_grid->GetCategories();
    for (int i = 0; categories != nullptr && i < categories->GetCount(); ++i)
        categories->GetAt(i)->Expand();
}
