#pragma once

// Inside the layer only: the items of owner-drawn list and combo boxes. The parent measures them
// (WM_MEASUREITEM: once for a fixed height, or each item as it is added when heights vary) and
// draws them (WM_DRAWITEM) into a DC over the item, in the control's client coordinates.

#include "platform/mfc/impl/WndImpl.h"

#include <QRect>
#include <QVariant>

class QPainter;

namespace wq::mfc::detail {

/** The role that keeps a variable item's measured height. */
constexpr int kOwnerHeightRole = Qt::UserRole + 1;

class OwnerDrawnItems {
public:
    /** `type`: ODT_LISTBOX or ODT_COMBOBOX; `variable`: each item has its own height. */
    OwnerDrawnItems(UINT type, bool variable) : m_type(type), m_variable(variable) {}

    bool Variable() const { return m_variable; }
    /** The parent's height for item `index` (-1: a combo box's field), at least 1 pixel. */
    int Measure(const WndImpl* owner, int index, int width, int fontHeight, ULONG_PTR data) const;
    /** An item's height: a variable item's own (`stored`, kOwnerHeightRole), else the fixed
     *  height, asked of the parent once. */
    int Height(const WndImpl* owner, const QVariant& stored, int width, int fontHeight) const;
    /** The fixed height the program set (LB_SETITEMHEIGHT, CB_SETITEMHEIGHT). */
    void SetFixedHeight(int height) { m_fixedHeight = height; }
    /** The parent draws item `index` (-1: none) into a DC over `client` (the control's client
     *  coordinates); the picture goes to `painter` at `at`. */
    void Draw(const WndImpl* owner, QPainter* painter, QPoint at, const QRect& client, int index, UINT state, ULONG_PTR data) const;

private:
    UINT m_type;
    bool m_variable;
    mutable int m_fixedHeight = -1; //< measured once, or set by the program
};

} // namespace wq::mfc::detail
