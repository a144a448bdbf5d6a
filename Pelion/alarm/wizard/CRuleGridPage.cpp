/*
 * Fills a selection grid with tickable rule items and mirrors the ticked ones into a summary grid.
 * AddCameraRows adds a row per resolved camera and hangs its items below, while m_pageItems keeps
 * the clones those rows point to. Each value change passes through OnGridNotify, which updates
 * highlighting, stores the edited parameter and rebuilds the summary. Row highlighting is the
 * link: the summary copies highlighted rows, and IsPageComplete looks only at the summary.
 */
#include "Pelion/alarm/wizard/CRuleGridPage.h"

#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

using namespace pelion::alarm::wizard;

namespace {

/** Camera trees are shallow; a deeper one is cut rather than followed without end. */
constexpr int kMaxTreeDepth = 32;

} // namespace

BEGIN_MESSAGE_MAP(CRuleGridPage, CAlarmRuleStepPage)
    ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CRuleGridPage::OnGridNotify)
END_MESSAGE_MAP()

CRuleGridPage::CRuleGridPage(UINT templateId, int step, std::shared_ptr<wq::CEleAlarmRule> rule,
                             wq::TarselBackground* controller, CWnd* parent)
    : CAlarmRuleStepPage(templateId, step, parent), m_rule(std::move(rule)), m_controller(controller),
      m_selection(std::make_unique<CWqdPropertyGrid>()), m_summary(std::make_unique<CWqdPropertyGrid>())
{
}

// Defaulted here, where CWqdPropertyGrid is a complete type; the header only forward-declares it,
// and the unique_ptr members need the full type to delete their grids.
CRuleGridPage::~CRuleGridPage() = default;

wq::CVantorUnit* CRuleGridPage::Unit() const { return m_rule->GetVantorUnit(); }

// Both frame ids must name existing controls, because the GetDlgItem results are dereferenced
// unchecked. The summary gets its category at once, as IsPageComplete inspects category 0.
void CRuleGridPage::SetupGrids(int selectionFrame, int summaryFrame)
{
    SetupRuleGrid(*m_summary, *GetDlgItem(summaryFrame), res::IDC_SUMMARY_GRID, this);
    m_summary->ResetContent();
    m_summary->AddCategory(Trans(u"@#Summary@@1-5-090219"));
    SetupRuleGrid(*m_selection, *GetDlgItem(selectionFrame), res::IDC_SELECTION_GRID, this);
    m_selection->ResetContent();
}

bool CRuleGridPage::IsPageComplete()
{
    const CXTPPropertyGridItems* categories = m_summary->GetCategories();
    return categories != nullptr && categories->GetCount() > 0 && categories->GetAt(0)->HasChilds();
}

void CRuleGridPage::RebuildSummary() { pelion::alarm::wizard::RebuildSummary(*m_summary, *m_selection); }

// Cameras come back in walk order, a parent before the cameras below it. A rule without a recorder
// gives an empty vector.
std::vector<CXTPPropertyGridItem*> CRuleGridPage::AddCameraRows(
    CXTPPropertyGridItem* category, const RuleItems& ruleItems,
    const std::function<const RuleItems&(wq::CEleChannel&)>& itemsOf)
{
    std::vector<CXTPPropertyGridItem*> cameras;
    if (wq::CVantorUnit* unit = Unit())
        WalkCameras(wq::TarselBackground::ChannelNode(*unit), category, ruleItems, itemsOf, cameras, 0);
    return cameras;
}

void CRuleGridPage::WalkCameras(wq::CEleWrapper* node, CXTPPropertyGridItem* parent, const RuleItems& ruleItems,
                                const std::function<const RuleItems&(wq::CEleChannel&)>& itemsOf,
                                std::vector<CXTPPropertyGridItem*>& cameras, int depth)
{
    // An invisible node hides its whole subtree. The root has depth 0, so nodes at depth 32 are
    // still visited and those at 33 are cut.
    if (node == nullptr || !node->IsVisible() || depth > kMaxTreeDepth)
        return;
    // A node that is no channel adds no row, so its children land under the nearest row above: for
    // root, folder, camera, the camera row sits directly under the category.
    CXTPPropertyGridItem* under = parent;
    auto* channel = m_controller != nullptr
                        ? dynamic_cast<wq::CEleChannel*>(m_controller->GetElementBase(node->GetElementBaseGuid()))
                        : nullptr;
    if (channel != nullptr) {
        under = parent->AddChildItem(new CXTPPropertyGridItem(channel->GetName(), channel->vmodel));
        under->SetReadOnly(TRUE);
        cameras.push_back(under);
        for (const auto& item : itemsOf(*channel))
            if (item)
                AddTemplateRow(under, *item, ruleItems, m_pageItems);
    }
    for (unsigned i = 0; i < node->GetChildWrapperCount(); ++i)
        WalkCameras(node->GetChildWrapper(i), under, ruleItems, itemsOf, cameras, depth + 1);
}

LRESULT CRuleGridPage::OnGridNotify(WPARAM code, LPARAM lParam)
{
    if (code == XTP_PGN_ITEMVALUE_CHANGED) {
        auto* row = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
        if (row == nullptr)
            return 0;
        // Only a bool row that carries a rule item is a tick box of this page; other bool rows
        // skip the toggle.
        if (auto* check = dynamic_cast<CXTPPropertyGridItemBool*>(row); check != nullptr && ItemOf(row) != nullptr)
            OnCheckToggled(check);
        // The hook runs before the store, so an override still finds the previous parameter value
        // in the page's copy.
        OnRowChanged(row);
        StoreParameterValue(row);
        RebuildSummary();
        return 0;
    }
    if (code == XTP_PGN_INPLACEBUTTONDOWN) {
        auto* button = reinterpret_cast<CXTPPropertyGridInplaceButton*>(lParam);
        // A handled button returns before the rebuild, so an override that changes rows and
        // returns true has to call RebuildSummary itself.
        if (button != nullptr && OnRowButton(button->GetItem(), button->GetID()))
            return 1;
        RebuildSummary();
    }
    return 0;
}
