#pragma once

// The grid mechanics that the condition and action steps of the alarm-rule wizard share: every
// offered rule item is a check row with its parameters as hidden child rows; a ticked row, its
// parameter rows and all its ancestors are highlighted, and the highlight is what the summary
// grid copies and what goes into the rule. The page keeps its own copy of every offered item;
// each check row points at its copy.
// User-interface thread only.

#include "platform/afx/CString.h"
#include "platform/mfc/MfcTypes.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <vector>

class CWnd;
class CWqdPropertyGrid;
class CXTPPropertyGridItem;
class CXTPPropertyGridItemBool;
class CXTPPropertyGridItems;

namespace wq {
class CEleAlarmRuleItem;
}

namespace pelion::alarm::wizard {

using RuleItems = std::vector<std::shared_ptr<wq::CEleAlarmRuleItem>>;

inline constexpr COLORREF kHighlightColour = 0x00F2D5BB; //< RGB(187, 213, 242)
inline constexpr COLORREF kNormalColour = 0x00DCDCDC;    //< RGB(220, 220, 220)

/** Hides `frame` and makes the grid on its rectangle with `id`, in the wizard's look. */
void SetupRuleGrid(CWqdPropertyGrid& grid, CWnd& frame, UINT id, CWnd* parent);

/** A check row for a copy of `item` under `parent`, with its parameter rows, ticked when the
 *  rule's list holds a matching item. */
CXTPPropertyGridItemBool* AddTemplateRow(CXTPPropertyGridItem* parent, const wq::CEleAlarmRuleItem& item,
                                         const RuleItems& ruleItems, RuleItems& pageItems);
/** The shown parameters of `copy` as hidden rows under `check`, valued from the rule's
 *  matching items. */
void AddParameterRows(wq::CEleAlarmRuleItem& copy, CXTPPropertyGridItem* check, const RuleItems& ruleItems);
/** Shows or hides the check row's parameters and highlights it, them and its ancestors (or
 *  takes the highlight back as far as no other ticked row keeps it). */
void OnCheckToggled(CXTPPropertyGridItemBool* check);

bool IsHighlighted(const CXTPPropertyGridItem* row);
void SetRowColour(CXTPPropertyGridItem* row, COLORREF colour);
/** Whether any row of the list itself (not its descendants) is highlighted. */
bool HasHighlightedChild(const CXTPPropertyGridItems& rows);
/** Read-only copies of the highlighted rows (and of their highlighted children) under `parent`. */
void CopyHighlightedRows(const CXTPPropertyGridItems& rows, CXTPPropertyGridItem* parent);
/** Clones of the items of the highlighted rows, depth-first in grid order. */
void CollectHighlighted(RuleItems& out, const CXTPPropertyGridItems& rows);
void ExpandAllWithChildren(const CXTPPropertyGridItems& rows);
/** The item a row points at; null for categories, camera rows and parameter rows. */
wq::CEleAlarmRuleItem* ItemOf(const CXTPPropertyGridItem* row);
/** The summary grid emptied down to its one category, then the selection's highlight copied. */
void RebuildSummary(CWqdPropertyGrid& summary, const CWqdPropertyGrid& selection);
/** The parameter row's new value goes to the sub-item of its parent's item that it shows. */
void StoreParameterValue(CXTPPropertyGridItem* row);

} // namespace pelion::alarm::wizard
