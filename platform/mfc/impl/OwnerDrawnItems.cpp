/*
 * Asks the parent window for item heights and pictures through synchronous messages, so each
 * answer is ready when SendMessageW returns.
 */
#include "platform/mfc/impl/OwnerDrawnItems.h"

#include "platform/mfc/impl/DcCanvas.h"

#include <QPainter>

#include <algorithm>

namespace wq::mfc::detail {

// The height starts as the font's, which stands if the parent leaves the field alone.
int OwnerDrawnItems::Measure(const WndImpl* owner, int index, int width, int fontHeight, ULONG_PTR data) const
{
    MEASUREITEMSTRUCT mis{m_type, owner->id, static_cast<UINT>(index), static_cast<UINT>(std::max(0, width)),
        static_cast<UINT>(fontHeight), data};
    SendMessageW(owner->parent, WM_MEASUREITEM, owner->id, reinterpret_cast<LPARAM>(&mis));
    return std::max(1, static_cast<int>(mis.itemHeight));
}

int OwnerDrawnItems::Height(const WndImpl* owner, const QVariant& stored, int width, int fontHeight) const
{
    if (m_variable && stored.isValid())
        return stored.toInt();
    // A negative height means not yet known; item 0 is then measured for all. A variable item with
    // no stored height also ends here.
    if (m_fixedHeight < 0)
        m_fixedHeight = Measure(owner, 0, width, fontHeight, 0);
    return std::max(1, m_fixedHeight);
}

void OwnerDrawnItems::Draw(const WndImpl* owner, QPainter* painter, QPoint at, const QRect& client, int index, UINT state, ULONG_PTR data) const
{
    const DcCanvas dc(client, owner->font);
    // QRect's right and bottom are the last pixels inside, RECT's lie one beyond: a width of 100
    // from 0 gives 99, then 100.
    DRAWITEMSTRUCT dis{m_type, owner->id, static_cast<UINT>(index), ODA_DRAWENTIRE, state, owner->hwnd, dc.Handle(),
        RECT{client.left(), client.top(), client.right() + 1, client.bottom() + 1}, data};
    SendMessageW(owner->parent, WM_DRAWITEM, owner->id, reinterpret_cast<LPARAM>(&dis));
    painter->drawImage(at, dc.Picture());
}

} // namespace wq::mfc::detail
