/*
 * Holds the data behind the grid's rows: item trees, their choices and buttons, and the conversion
 * between value text and typed values. Setters store the new state and call Changed, which does
 * nothing until Attach has linked the item to a grid, so a subtree can be prepared before it is
 * added. A committed edit enters through OnValueChanged, runs the virtual SetValue, which also
 * writes the bound variable, and then notifies the owner. Lists own their elements through
 * unique_ptr, so element pointers stay valid while a list grows and end with removal.
 */
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include "platform/toolkit/grid/CXTPPropertyGrid.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <limits>

// ---- constraints

CXTPPropertyGridItemConstraint* CXTPPropertyGridItemConstraints::AddConstraint(const WCHAR* text, DWORD_PTR data)
{
    auto c = std::make_unique<CXTPPropertyGridItemConstraint>();
    c->m_strConstraint = text ? text : u"";
    c->m_dwData = data;
    // Taken before the push, so it equals the new choice's position; FindConstraint returns this
    // stored index. It stays right because choices are appended or cleared all together, not
    // removed singly.
    c->m_nIndex = GetCount();
    m_items.push_back(std::move(c));
    return m_items.back().get();
}

CXTPPropertyGridItemConstraint* CXTPPropertyGridItemConstraints::GetConstraintAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

CString CXTPPropertyGridItemConstraints::GetAt(int index) const
{
    const CXTPPropertyGridItemConstraint* c = GetConstraintAt(index);
    // An index out of range gives an empty string, the same as a choice with empty text;
    // GetConstraintAt tells the two apart.
    return c ? c->m_strConstraint : CString();
}

// Null is looked up as empty text. If several choices share a text, the first wins.
int CXTPPropertyGridItemConstraints::FindConstraint(const WCHAR* text) const
{
    for (const auto& c : m_items)
        if (c->m_strConstraint == CString(text ? text : u""))
            return c->m_nIndex;
    return -1;
}

int CXTPPropertyGridItemConstraints::FindConstraint(DWORD_PTR data) const
{
    for (const auto& c : m_items)
        if (c->m_dwData == data)
            return c->m_nIndex;
    return -1;
}

// ---- in-place buttons

CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceButtons::AddButton(CXTPPropertyGridInplaceButton* button)
{
    if (!button)
        return nullptr;
    // The back link lets a handler that receives only the button reach its item through GetItem.
    // The list owns the button from here on, so it must come from new and belong to no other list.
    button->m_item = m_item;
    m_buttons.emplace_back(button);
    return button;
}

CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceButtons::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_buttons[static_cast<size_t>(index)].get();
}

CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceButtons::Find(UINT id) const
{
    for (const auto& b : m_buttons)
        if (b->GetID() == id)
            return b.get();
    return nullptr;
}

void CXTPPropertyGridInplaceButtons::Remove(UINT id)
{
    // Deletes every button with this identifier, so pointers to them end here.
    std::erase_if(m_buttons, [id](const auto& b) { return b->GetID() == id; });
}

// ---- item lists

CXTPPropertyGridItem* CXTPPropertyGridItems::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

CXTPPropertyGridItem* CXTPPropertyGridItems::FindItem(const WCHAR* caption) const
{
    for (const auto& i : m_items)
        if (i->GetCaption() == CString(caption ? caption : u""))
            return i.get();
    return nullptr;
}

// Searches depth first, an item before its children and its whole subtree before the next sibling.
// Items start with identifier 0, so a search for 0 finds the first item that was given none.
CXTPPropertyGridItem* CXTPPropertyGridItems::FindItem(UINT id) const
{
    for (const auto& i : m_items) {
        if (i->GetID() == id)
            return i.get();
        if (CXTPPropertyGridItem* found = i->GetChilds()->FindItem(id))
            return found;
    }
    return nullptr;
}

int CXTPPropertyGridItems::IndexOf(const CXTPPropertyGridItem* item) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

// ---- items

CXTPPropertyGridItem::CXTPPropertyGridItem(const WCHAR* caption, const WCHAR* value, CString* binding)
    : m_strCaption(caption ? caption : u""), m_pBindString(binding)
{
    // A bound string wins over the value argument. The item keeps the pointer and writes through
    // it in SetValue, so the string must outlive that use.
    m_strValue = binding ? *binding : CString(value ? value : u"");
    m_strDefaultValue = m_strValue;
}

CXTPPropertyGridItem::~CXTPPropertyGridItem() = default;

// Goes down the whole subtree: children added to a loose item got a null grid, and receive the
// real one when their ancestor is added.
void CXTPPropertyGridItem::Attach(CXTPPropertyGrid* grid, CXTPPropertyGridItem* parent)
{
    m_grid = grid;
    m_parent = parent;
    for (const auto& child : m_children.m_items)
        child->Attach(grid, this);
}

void CXTPPropertyGridItem::Changed(bool shape)
{
    if (m_grid)
        m_grid->ItemChanged(this, shape);
}

void CXTPPropertyGridItem::SetCaption(const WCHAR* caption)
{
    m_strCaption = caption ? caption : u"";
    Changed();
}

// Updates text, binding and display without notifying the owner, so the program can call it from
// its own handler without starting a loop.
void CXTPPropertyGridItem::SetValue(CString value)
{
    m_strValue = value;
    if (m_pBindString)
        *m_pBindString = value;
    Changed();
}

void CXTPPropertyGridItem::SetReadOnly(BOOL readOnly)
{
    m_readOnly = readOnly != FALSE;
    Changed();
}

void CXTPPropertyGridItem::SetHidden(BOOL hidden)
{
    // Setting the same state again would otherwise reset nothing but still cost a rebuild.
    if (m_hidden == (hidden != FALSE))
        return;
    m_hidden = hidden != FALSE;
    Changed(true);
}

void CXTPPropertyGridItem::SetMultiLinesCount(int lines)
{
    m_lines = lines < 1 ? 1 : lines;
    // The row height changes, so a repaint alone is not enough.
    Changed(true);
}

void CXTPPropertyGridItem::SetFlags(UINT flags)
{
    m_flags = flags;
    // The "..." flag brings its button, which the owner is told of like any in-place button.
    if ((flags & xtpGridItemHasExpandButton) && !m_buttons.Find(XTP_ID_PROPERTYGRID_EXPANDBUTTON))
        m_buttons.AddButton(new CXTPPropertyGridInplaceButton(XTP_ID_PROPERTYGRID_EXPANDBUTTON))->SetCaption(u"...");
    if (!(flags & xtpGridItemHasExpandButton))
        m_buttons.Remove(XTP_ID_PROPERTYGRID_EXPANDBUTTON);
    Changed();
}

CXTPPropertyGridItem* CXTPPropertyGridItem::AddChildItem(CXTPPropertyGridItem* item)
{
    if (!item)
        return nullptr;
    // The links are set before Changed, so the grid hears of an item that is already part of its
    // tree. The parent owns the child from the next line on; it must come from new.
    item->Attach(m_grid, this);
    m_children.m_items.emplace_back(item);
    Changed(true);
    return item;
}

// Works for a child, through its parent's list, and for a category, through the grid's list. An
// item with neither parent nor grid is in no list and is left alone.
void CXTPPropertyGridItem::Remove()
{
    CXTPPropertyGridItems* list = m_parent ? &m_parent->m_children : nullptr;
    CXTPPropertyGrid* grid = m_grid;
    // Comes before the erase because the view's rows may still point at this item or its children.
    if (grid)
        grid->ItemRemoving(this);
    if (!list && grid)
        list = grid->GetCategories();
    if (!list)
        return;
    const int at = list->IndexOf(this);
    if (at < 0)
        return;
    // The erase destroys this object, so whatever is needed afterwards must already be in locals;
    // no member may be read below it.
    CXTPPropertyGridItem* parent = m_parent;
    list->m_items.erase(list->m_items.begin() + at); // deletes this
    if (parent)
        parent->Changed(true);
    else if (grid)
        grid->ItemChanged(nullptr, true);
}

void CXTPPropertyGridItem::Expand()
{
    if (m_expanded)
        return;
    m_expanded = true;
    Changed(true);
}

void CXTPPropertyGridItem::Collapse()
{
    if (!m_expanded)
        return;
    m_expanded = false;
    Changed(true);
}

void CXTPPropertyGridItem::Select()
{
    if (m_grid)
        m_grid->SelectItem(this);
}

BOOL CXTPPropertyGridItem::IsSelected() const
{
    return m_grid && m_grid->GetSelectedItem() == this;
}

// With create FALSE the result is null while no colours were set. With create TRUE each call asks
// for a repaint, so drawing code should pass FALSE or it would keep causing new paints.
CXTPPropertyGridItemMetrics* CXTPPropertyGridItem::GetMetrics(BOOL valueMetrics, BOOL create)
{
    auto& metrics = valueMetrics ? m_valueMetrics : m_captionMetrics;
    if (!metrics && create)
        metrics = std::make_unique<CXTPPropertyGridItemMetrics>();
    if (create)
        Changed(); // callers change the colours through the pointer: repaint
    return metrics.get();
}

CRect CXTPPropertyGridItem::GetValueRect()
{
    return m_grid ? m_grid->ValueRectOf(this) : CRect(0, 0, 0, 0);
}

BOOL CXTPPropertyGridItem::OnDrawItemValue(CDC&, CRect)
{
    return FALSE;
}

void CXTPPropertyGridItem::OnValueChanged(CString value)
{
    // The virtual SetValue may alter the text, and the owner reads the result: "12x" committed to
    // a number item is stored as "0".
    SetValue(value);
    // Last on purpose: the owner may remove this item in its handler.
    if (m_grid)
        m_grid->Notify(XTP_PGN_ITEMVALUE_CHANGED, reinterpret_cast<LPARAM>(this));
}

void CXTPPropertyGridItem::OnSelect() {}
void CXTPPropertyGridItem::OnDeselect() {}

void CXTPPropertyGridItem::OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button)
{
    if (m_grid)
        m_grid->Notify(XTP_PGN_INPLACEBUTTONDOWN, reinterpret_cast<LPARAM>(button));
}

CXTPPropertyGridItem::EditKind CXTPPropertyGridItem::GetEditKind() const
{
    if (m_category)
        return EditKind::None;
    // Choices win over text editing, but only if there are any. Flags for edit and combo together
    // (1 + 4 = 5) give Choice with constraints and Text without; the combo flag alone gives None
    // until a constraint is added.
    if (m_constraints.GetCount() > 0 && (m_flags & xtpGridItemHasComboButton))
        return EditKind::Choice;
    return (m_flags & xtpGridItemHasEdit) ? EditKind::Text : EditKind::None;
}

// ---- bool

namespace {
const CString kTrue(u"True");
const CString kFalse(u"False");
} // namespace

CXTPPropertyGridItemBool::CXTPPropertyGridItemBool(const WCHAR* caption, BOOL value, BOOL* binding)
    : CXTPPropertyGridItem(caption), m_bValue(binding ? *binding : value), m_pBindBool(binding)
{
    // Set directly, so construction reads the bound variable but does not write to it. The
    // starting text is also the default, against which IsValueChanged compares.
    m_strValue = m_bValue ? kTrue : kFalse;
    m_strDefaultValue = m_strValue;
    GetConstraints()->AddConstraint(kTrue);
    GetConstraints()->AddConstraint(kFalse);
    // Replaces the default edit flag, so the value is picked and not typed.
    SetFlags(xtpGridItemHasComboButton);
}

void CXTPPropertyGridItemBool::SetBool(BOOL value)
{
    SetValue(value ? kTrue : kFalse);
}

void CXTPPropertyGridItemBool::SetValue(CString value)
{
    // Case is ignored and anything but "True" counts as false: "TRUE" gives True, "yes" gives
    // False. Text and bound variable both take the normalised value.
    m_bValue = value.CompareNoCase(kTrue) == 0 ? TRUE : FALSE;
    if (m_pBindBool)
        *m_pBindBool = m_bValue;
    CXTPPropertyGridItem::SetValue(m_bValue ? kTrue : kFalse);
}

void CXTPPropertyGridItemBool::OnValueChanged(CString value)
{
    // The base calls the virtual SetValue, so the override above still updates the flag and the
    // binding.
    CXTPPropertyGridItem::OnValueChanged(value.CompareNoCase(kTrue) == 0 ? kTrue : kFalse);
}

CXTPPropertyGridItem::EditKind CXTPPropertyGridItemBool::GetEditKind() const
{
    return m_checkBox ? EditKind::Check : EditKind::Choice;
}

// ---- number

CXTPPropertyGridItemNumber::CXTPPropertyGridItemNumber(const WCHAR* caption, int32_t value, int32_t* binding)
    : CXTPPropertyGridItem(caption), m_nValue(binding ? *binding : value), m_pBindNumber(binding)
{
    m_strValue.Format(u"%d", m_nValue);
    m_strDefaultValue = m_strValue;
}

void CXTPPropertyGridItemNumber::SetNumber(int32_t value)
{
    CString text;
    text.Format(u"%d", value);
    // Goes through the text so that number, binding and display are all updated in one place.
    SetValue(text);
}

void CXTPPropertyGridItemNumber::SetValue(CString value)
{
    // Text that is not a whole number reads as 0; out-of-range numbers are clamped.
    const std::string utf8 = value.Trim().ToUtf8();
    char* end = nullptr;
    // strtoll stops at the first character it can't use, and only a stop at the terminator counts
    // as whole: "1.5" gives 0. Numbers beyond 64 bits come back as the nearest limit, so the clamp
    // handles them too: "5000000000" gives 2147483647.
    const long long parsed = std::strtoll(utf8.c_str(), &end, 10);
    const bool whole = !utf8.empty() && end && *end == '\0';
    m_nValue = whole ? static_cast<int32_t>(std::clamp<long long>(parsed, std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max()))
                     : 0;
    if (m_pBindNumber)
        *m_pBindNumber = m_nValue;
    CString text;
    text.Format(u"%d", m_nValue);
    // The stored text is made from the parsed number, so " 007 " is shown as "7".
    CXTPPropertyGridItem::SetValue(text);
}

// ---- enumeration

CXTPPropertyGridItemEnum::CXTPPropertyGridItemEnum(const WCHAR* caption, int value, int* binding)
    : CXTPPropertyGridItem(caption), m_nValue(binding ? *binding : value), m_nDefault(m_nValue), m_pBindEnum(binding)
{
    SetFlags(xtpGridItemHasComboButton);
}

CString CXTPPropertyGridItemEnum::GetValue() const
{
    auto* constraints = const_cast<CXTPPropertyGridItemEnum*>(this)->GetConstraints();
    // A negative value is sign-extended by the cast. A choice for -1 must therefore carry data
    // converted from a signed -1; 0xFFFFFFFF would not match where DWORD_PTR has 64 bits.
    const int index = constraints->FindConstraint(static_cast<DWORD_PTR>(m_nValue));
    return index >= 0 ? constraints->GetAt(index) : m_strValue;
}

void CXTPPropertyGridItemEnum::SetEnum(int value)
{
    const int index = GetConstraints()->FindConstraint(static_cast<DWORD_PTR>(value));
    m_nValue = value;
    if (m_pBindEnum)
        *m_pBindEnum = value;
    // Calls the base directly, as the override would search by text again: with two choices named
    // "Low" for 1 and 2, SetEnum(2) would end up as 1. A value without a choice is kept, with
    // empty text.
    CXTPPropertyGridItem::SetValue(index >= 0 ? GetConstraints()->GetAt(index) : CString());
}

void CXTPPropertyGridItemEnum::SetValue(CString value)
{
    // The cast picks the overload that searches by text, not by data.
    const int index = GetConstraints()->FindConstraint(static_cast<const WCHAR*>(value));
    if (index >= 0) {
        m_nValue = static_cast<int>(GetConstraints()->GetConstraintAt(index)->m_dwData);
        if (m_pBindEnum)
            *m_pBindEnum = m_nValue;
    }
    // Text that matches no choice leaves the number and the binding alone. It is stored, but
    // GetValue prefers the text of the number's own choice while there is one.
    CXTPPropertyGridItem::SetValue(value);
}
