/*
 * Turns rule items into grid rows and reads the user's choices back out. A row's background colour
 * is the selection state: OnCheckToggled sets it, and the summary and CollectHighlighted read it.
 * AddTemplateRow clones an offered item into the page's list and ties the row to that clone by raw
 * pointer, so the list must outlive the rows. Parameter edits go into the clone through
 * StoreParameterValue, ready to be collected.
 */
#include "Pelion/alarm/wizard/RuleGrid.h"

#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include <cstdlib>

namespace pelion::alarm::wizard {

namespace {

constexpr int kGridTheme = 8;
constexpr int kDividerPixels = 150;

/** Rule items of `ruleItems` that `copy` stands for. */
std::vector<const wq::CEleAlarmRuleItem*> Matches(const wq::CEleAlarmRuleItem& copy, const RuleItems& ruleItems)
{
    // The pointers are borrowed from `ruleItems` and keep its order; they are valid only while
    // that list holds the items.
    std::vector<const wq::CEleAlarmRuleItem*> found;
    for (const auto& item : ruleItems)
        if (item && copy.IsSelectedItem(item.get()))
            found.push_back(item.get());
    return found;
}

// The attribute is compared without case, the tags exactly. "Duration" on wq:recording gets a
// number row, while the same attribute on another tag stays text.
bool IsWholeNumber(const wq::CEleAlarmRuleItem& item, const CString& attribute)
{
    return attribute.CompareNoCase(u"duration") == 0 &&
           (item.xmlTag == u"wq:recording" || item.xmlTag == u"wq:camera_do_pulse");
}

} // namespace

void SetupRuleGrid(CWqdPropertyGrid& grid, CWnd& frame, UINT id, CWnd* parent)
{
    CRect area;
    frame.GetWindowRect(&area);
    parent->ScreenToClient(&area);
    // The frame only marks the place; the grid takes over its rectangle, converted to the parent's
    // client coordinates.
    frame.ShowWindow(SW_HIDE);
    grid.Create(area, parent, id);
    grid.SetVariableItemsHeight(TRUE);
    grid.ShowHelp(FALSE);
    grid.ShowToolBar(FALSE);
    grid.HighlightChangedItems(TRUE);
    grid.SetShowInplaceButtonsAlways(TRUE);
    grid.SetTheme(kGridTheme);
    grid.SetViewDividerPos(kDividerPixels);
    pelion::RemoveSkinFromWindow(&grid);
}

// Null for rows without item data, such as camera and parameter rows; callers use this to tell
// item rows from the rest. The row does not own the item.
wq::CEleAlarmRuleItem* ItemOf(const CXTPPropertyGridItem* row)
{
    return row != nullptr ? reinterpret_cast<wq::CEleAlarmRuleItem*>(row->GetItemData()) : nullptr;
}

bool IsHighlighted(const CXTPPropertyGridItem* row)
{
    // A row without metrics counts as not highlighted. The cast is needed because GetMetrics is
    // not const.
    auto* metrics = const_cast<CXTPPropertyGridItem*>(row)->GetMetrics(FALSE, FALSE);
    return metrics != nullptr && metrics->m_clrBack == kHighlightColour;
}

void SetRowColour(CXTPPropertyGridItem* row, COLORREF colour)
{
    row->GetMetrics(FALSE)->m_clrBack = colour;
    row->GetMetrics(TRUE)->m_clrBack = colour;
}

CXTPPropertyGridItemBool* AddTemplateRow(CXTPPropertyGridItem* parent, const wq::CEleAlarmRuleItem& item,
                                         const RuleItems& ruleItems, RuleItems& pageItems)
{
    auto* check = static_cast<CXTPPropertyGridItemBool*>(
        parent->AddChildItem(new CXTPPropertyGridItemBool(Trans(item.GetDisplayName()))));
    check->SetCheckBoxStyle(TRUE);
    std::shared_ptr<wq::CEleAlarmRuleItem> copy = item.Clone();
    // The list takes shared ownership before the row stores the bare pointer, which would dangle
    // once `copy` goes out of scope.
    pageItems.push_back(copy);
    check->SetItemData(reinterpret_cast<DWORD_PTR>(copy.get()));
    AddParameterRows(*copy, check, ruleItems);
    check->SetBool(Matches(item, ruleItems).empty() ? FALSE : TRUE);
    // Run after the parameter rows exist, so an item already in the rule starts with them visible
    // and highlighted.
    OnCheckToggled(check);
    return check;
}

void AddParameterRows(wq::CEleAlarmRuleItem& copy, CXTPPropertyGridItem* check, const RuleItems& ruleItems)
{
    std::vector<const wq::CEleAlarmRuleItem*> matches;
    // Values are taken only from matches with the same tag; a match with another tag can tick the
    // row but supplies no parameters.
    for (const wq::CEleAlarmRuleItem* match : Matches(copy, ruleItems))
        if (match->xmlTag == copy.xmlTag)
            matches.push_back(match);
    for (wq::CEleAlarmRuleSubItem& sub : copy.subItems) {
        // A sub-item that is not editable gets no row and keeps the template's value.
        if (!sub.editable)
            continue;
        CXTPPropertyGridItem* row = nullptr;
        if (!sub.choices.empty()) {
            row = check->AddChildItem(new CXTPPropertyGridItem(sub.label, sub.choices.front()));
            row->SetFlags(xtpGridItemHasComboButton);
            for (const CString& choice : sub.choices)
                row->GetConstraints()->AddConstraint(choice);
            // The first choice, in list order, that a match has stored wins. With choices 5, 10,
            // 30 and a stored 10, row and copy become 10; a stored 20 is no choice, so both stay
            // at 5.
            bool chosen = false;
            for (const CString& choice : sub.choices)
                for (const wq::CEleAlarmRuleItem* match : matches)
                    for (const wq::CEleAlarmRuleSubItem& stored : match->subItems)
                        if (!chosen && stored.attribute == sub.attribute && stored.value == choice) {
                            row->SetValue(choice);
                            sub.value = choice;
                            chosen = true;
                        }
            if (!chosen)
                sub.value = sub.choices.front();
        } else {
            // Here the last match wins: a template value of 10 with stored values 20 and then 30
            // gives 30.
            CString value = sub.value;
            for (const wq::CEleAlarmRuleItem* match : matches)
                for (const wq::CEleAlarmRuleSubItem& stored : match->subItems)
                    if (stored.attribute == sub.attribute)
                        value = stored.value;
            sub.value = value;
            // atoi reads leading digits only: "12s" shows as 12, and text without digits as 0.
            if (IsWholeNumber(copy, sub.attribute))
                row = check->AddChildItem(new CXTPPropertyGridItemNumber(sub.label, std::atoi(value.ToUtf8().c_str())));
            else
                row = check->AddChildItem(new CXTPPropertyGridItem(sub.label, value));
        }
        row->SetHidden(TRUE);
    }
}

bool HasHighlightedChild(const CXTPPropertyGridItems& rows)
{
    for (int i = 0; i < rows.GetCount(); ++i)
        if (IsHighlighted(rows.GetAt(i)))
            return true;
    return false;
}

// Ticking highlights the row, its direct children and every ancestor. Unticking clears upwards
// until an ancestor still has a highlighted child: with A and B ticked under one camera, unticking
// A leaves the camera highlighted, and unticking B then clears it too.
void OnCheckToggled(CXTPPropertyGridItemBool* check)
{
    const bool ticked = check->GetBool() != FALSE;
    CXTPPropertyGridItems* children = check->GetChilds();
    for (int i = 0; i < children->GetCount(); ++i) {
        children->GetAt(i)->SetHidden(ticked ? FALSE : TRUE);
        SetRowColour(children->GetAt(i), ticked ? kHighlightColour : kNormalColour);
    }
    if (ticked)
        check->Expand();
    else
        check->Collapse();
    if (ticked) {
        for (CXTPPropertyGridItem* row = check; row != nullptr; row = row->GetParentItem())
            SetRowColour(row, kHighlightColour);
        return;
    }
    // The row must lose its colour before the climb, or HasHighlightedChild would find it and stop
    // at once.
    SetRowColour(check, kNormalColour);
    for (CXTPPropertyGridItem* row = check->GetParentItem(); row != nullptr; row = row->GetParentItem()) {
        if (HasHighlightedChild(*row->GetChilds()))
            break;
        SetRowColour(row, kNormalColour);
    }
}

// A row that is not highlighted is skipped with its subtree. Nothing ticked is lost, since
// OnCheckToggled highlights all ancestors. The copies carry no item pointer.
void CopyHighlightedRows(const CXTPPropertyGridItems& rows, CXTPPropertyGridItem* parent)
{
    for (int i = 0; i < rows.GetCount(); ++i) {
        CXTPPropertyGridItem* row = rows.GetAt(i);
        if (!IsHighlighted(row))
            continue;
        CXTPPropertyGridItem* copy = parent->AddChildItem(new CXTPPropertyGridItem(row->GetCaption(), row->GetValue()));
        copy->SetReadOnly(TRUE);
        CopyHighlightedRows(*row->GetChilds(), copy);
    }
}

// Appends to `out` without clearing it, and descends through unhighlighted rows as well.
// Highlighted parameter rows add nothing because they have no item; the clones detach the result
// from the page's copies.
void CollectHighlighted(RuleItems& out, const CXTPPropertyGridItems& rows)
{
    for (int i = 0; i < rows.GetCount(); ++i) {
        CXTPPropertyGridItem* row = rows.GetAt(i);
        if (IsHighlighted(row))
            if (const wq::CEleAlarmRuleItem* item = ItemOf(row))
                out.push_back(item->Clone());
        CollectHighlighted(out, *row->GetChilds());
    }
}

void ExpandAllWithChildren(const CXTPPropertyGridItems& rows)
{
    for (int i = 0; i < rows.GetCount(); ++i) {
        CXTPPropertyGridItem* row = rows.GetAt(i);
        if (row->HasChilds()) {
            row->Expand();
            ExpandAllWithChildren(*row->GetChilds());
        }
    }
}

void RebuildSummary(CWqdPropertyGrid& summary, const CWqdPropertyGrid& selection)
{
    summary.ResetContent();
    // Added even when nothing is selected, so category 0 exists; it has children only if some
    // selection category is highlighted.
    CXTPPropertyGridItem* category = summary.AddCategory(Trans(u"@#Summary@@1-5-090219"));
    CopyHighlightedRows(*selection.GetCategories(), category);
    ExpandAllWithChildren(*summary.GetCategories());
}

void StoreParameterValue(CXTPPropertyGridItem* row)
{
    wq::CEleAlarmRuleItem* item = ItemOf(row->GetParentItem());
    // Leaves out categories, whose parent is null, and tick rows, which carry an item themselves.
    if (item == nullptr || ItemOf(row) != nullptr)
        return;
    // Matched by label, so if two sub-items share one, only the first is updated.
    for (wq::CEleAlarmRuleSubItem& sub : item->subItems)
        if (sub.label == row->GetCaption()) {
            sub.value = row->GetValue();
            return;
        }
}

} // namespace pelion::alarm::wizard
