// "SysHeader32": the column header of a list view. A QHeaderView keeps the sections' sizes and
// positions for the list's columns and resizes them at the dividers; the layer paints it: a
// WM_PAINT like any window's (so that a program's header object can paint it wholly itself),
// whose default draws the themed look (a flat row of items, hot and pressed items, sort arrows,
// dividers) through the DC, owner-drawn items by the parent (WM_DRAWITEM) into the same DC.
// Clicks are the header's own: a press and a release on one item with HDS_BUTTONS notify the
// parent (HDN_ITEMCLICKW), so that a press sent by the program (a double click turned into a
// second click) counts as a real one.

#include "platform/mfc/HeaderCtrl.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QPaintEvent>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace wq::mfc::detail {

namespace {

// the themed header's colours
constexpr COLORREF kHotFill = RGB(217, 235, 249);
constexpr COLORREF kPressedFill = RGB(188, 220, 244);
constexpr COLORREF kDivider = RGB(229, 229, 229);
constexpr COLORREF kArrow = RGB(96, 96, 96);
constexpr int kTextInset = 6; //< pixels between an item's edges and its text

class HeaderBridge final : public Bridged<QHeaderView> {
public:
    using Bridged::Bridged;

    struct Item {
        int fmt = HDF_LEFT | HDF_STRING;
        LPARAM data = 0;
        HBITMAP bitmap = nullptr;
        int image = 0;
    };

    Item& ItemAt(int index)
    {
        if (static_cast<size_t>(index) >= m_items.size())
            m_items.resize(static_cast<size_t>(index) + 1);
        return m_items[static_cast<size_t>(index)];
    }

    QWidget* PaintSurface() override { return viewport(); }

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        const int index = static_cast<int>(wParam);
        const bool valid = index >= 0 && index < count();
        switch (message) {
        case HDM_GETITEMCOUNT: result = count(); return true;
        case HDM_INSERTITEMW: {
            auto* item = reinterpret_cast<HDITEMW*>(lParam);
            if (!item || index < 0) {
                result = -1;
                return true;
            }
            // a header of its own keeps its items in a model of its own (a list view's header
            // has the list's model, which its columns change)
            if (!model())
                setModel(new QStandardItemModel(0, 0, this));
            const int at = std::min(index, count());
            if (!model()->insertColumn(at)) {
                result = -1;
                return true;
            }
            Write(at, *item);
            result = at;
            return true;
        }
        case HDM_ORDERTOINDEX: result = valid ? logicalIndex(index) : index; return true;
        case HDM_GETITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (!valid || !rect) {
                result = FALSE;
                return true;
            }
            *rect = ItemRect(index);
            result = TRUE;
            return true;
        }
        case HDM_HITTEST: {
            auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
            result = info ? HitTest(*info) : -1;
            return true;
        }
        case HDM_GETITEMW:
        case HDM_SETITEMW: {
            auto* item = reinterpret_cast<HDITEMW*>(lParam);
            if (!valid || !item) {
                result = FALSE;
                return true;
            }
            if (message == HDM_GETITEMW)
                Read(index, *item);
            else
                Write(index, *item);
            result = TRUE;
            return true;
        }
        default: return false;
        }
    }

    bool DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (message) {
        case WM_PAINT: PaintOwnLook(impl, wParam, [this](HDC dc) { Paint(dc); }); break;
        case WM_LBUTTONDOWN: {
            HDHITTESTINFO hit{at, 0, -1};
            HitTest(hit);
            // a press on a divider is Qt's resizing; on an item it is the header's click
            m_pressed = (impl->style & HDS_BUTTONS) && (hit.flags & HHT_ONHEADER) ? hit.iItem : -1;
            Redraw();
            return false;
        }
        case WM_LBUTTONUP: {
            const int pressed = std::exchange(m_pressed, -1);
            if (pressed < 0)
                return false;
            Redraw();
            HDHITTESTINFO hit{at, 0, -1};
            HitTest(hit);
            if (hit.iItem == pressed && (hit.flags & HHT_ONHEADER)) {
                NMHEADERW n{NMHDR{impl->hwnd, impl->id, HDN_ITEMCLICKW}, pressed, 0, nullptr};
                SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&n));
            }
            return false;
        }
        case WM_MOUSEMOVE:
        case WM_MOUSELEAVE: {
            HDHITTESTINFO hit{at, 0, -1};
            if (message == WM_MOUSEMOVE)
                HitTest(hit);
            const int hot = (impl->style & HDS_BUTTONS) && (hit.flags & HHT_ONHEADER) ? hit.iItem : -1;
            if (std::exchange(m_hot, hot) != hot)
                Redraw();
            return false;
        }
        default: return false;
        }
        result = 0;
        return true;
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // the viewport paints the whole header: its paint is the window's WM_PAINT
        if (inBase || !impl->hwnd || impl->destroying) {
            QHeaderView::paintEvent(e);
            return;
        }
        TranslatePaint(*this, viewport(), e);
    }

private:
    RECT ItemRect(int index) const
    {
        const int left = sectionViewportPosition(index);
        return RECT{left, 0, left + sectionSize(index), viewport()->height()};
    }

    LRESULT HitTest(HDHITTESTINFO& info) const
    {
        info.flags = HHT_NOWHERE;
        info.iItem = -1;
        const int x = info.pt.x;
        if (info.pt.y < 0 || info.pt.y >= viewport()->height()) {
            info.flags = info.pt.y < 0 ? HHT_ABOVE : HHT_BELOW;
            return -1;
        }
        const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        for (int order = 0; order < count(); ++order) {
            const int index = logicalIndex(order);
            if (isSectionHidden(index))
                continue;
            const RECT r = ItemRect(index);
            if (std::abs(x - r.right) <= grip && sectionResizeMode(index) == Interactive) {
                info.flags = HHT_ONDIVIDER;
                info.iItem = index;
                return index;
            }
            if (x >= r.left && x < r.right) {
                info.flags = HHT_ONHEADER;
                info.iItem = index;
            }
        }
        if (info.iItem < 0 && x >= length() - offset())
            info.flags = HHT_TORIGHT;
        return info.iItem;
    }

    void Redraw()
    {
        viewport()->update();
    }

    QString Text(int index) const
    {
        return model() ? model()->headerData(index, orientation(), Qt::DisplayRole).toString() : QString();
    }

    void Read(int index, HDITEMW& item)
    {
        const Item& own = ItemAt(index);
        if (item.mask & HDI_WIDTH)
            item.cxy = sectionSize(index);
        if (item.mask & HDI_FORMAT)
            item.fmt = own.fmt;
        if (item.mask & HDI_LPARAM)
            item.lParam = own.data;
        if (item.mask & HDI_BITMAP)
            item.hbm = own.bitmap;
        if (item.mask & HDI_IMAGE)
            item.iImage = own.image;
        if (item.mask & HDI_ORDER)
            item.iOrder = visualIndex(index);
        if ((item.mask & HDI_TEXT) && item.pszText && item.cchTextMax > 0)
            CopyOut(Text(index), static_cast<WPARAM>(item.cchTextMax), reinterpret_cast<LPARAM>(item.pszText));
    }

    void Write(int index, const HDITEMW& item)
    {
        Item& own = ItemAt(index);
        if (item.mask & HDI_WIDTH)
            resizeSection(index, std::max(0, item.cxy));
        if (item.mask & HDI_LPARAM)
            own.data = item.lParam;
        if (item.mask & HDI_BITMAP)
            own.bitmap = item.hbm;
        if (item.mask & HDI_IMAGE)
            own.image = item.iImage;
        if ((item.mask & HDI_TEXT) && model())
            model()->setHeaderData(index, orientation(), item.pszText ? QString::fromUtf16(item.pszText) : QString(), Qt::DisplayRole);
        if (item.mask & HDI_FORMAT)
            own.fmt = item.fmt;
        Redraw();
    }

    /** The themed look: items in display order over the window colour, each followed by its
     *  divider; the parent draws the owner-drawn ones. */
    void Paint(HDC dc)
    {
        const RECT client{0, 0, viewport()->width(), viewport()->height()};
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        const HGDIOBJ oldFont = impl->font ? SelectObject(dc, impl->font) : nullptr;
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColour = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        const HPEN divider = CreatePen(PS_SOLID, 1, kDivider);
        const HGDIOBJ oldPen = SelectObject(dc, divider);
        for (int order = 0; order < count(); ++order) {
            const int index = logicalIndex(order);
            if (isSectionHidden(index) || sectionSize(index) <= 0)
                continue;
            RECT r = ItemRect(index);
            if (r.right <= client.left || r.left >= client.right)
                continue;
            const Item& item = ItemAt(index);
            if (item.fmt & HDF_OWNERDRAW) {
                DRAWITEMSTRUCT dis{ODT_HEADER, impl->id, static_cast<UINT>(index), ODA_DRAWENTIRE,
                    index == m_pressed ? static_cast<UINT>(ODS_SELECTED) : 0u, impl->hwnd, dc, r, 0};
                SendMessageW(impl->parent, WM_DRAWITEM, impl->id, reinterpret_cast<LPARAM>(&dis));
            } else {
                PaintItem(dc, index, item, r);
            }
            MoveToEx(dc, r.right - 1, r.top, nullptr);
            LineTo(dc, r.right - 1, r.bottom);
        }
        SelectObject(dc, oldPen);
        DeleteObject(divider);
        SetTextColor(dc, oldColour);
        SetBkMode(dc, oldMode);
        if (oldFont)
            SelectObject(dc, oldFont);
    }

    void PaintItem(HDC dc, int index, const Item& item, const RECT& r)
    {
        if (index == m_pressed || (index == m_hot && m_pressed < 0)) {
            const HBRUSH fill = CreateSolidBrush(index == m_pressed ? kPressedFill : kHotFill);
            FillRect(dc, &r, fill);
            DeleteObject(fill);
        }
        if (item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
            // a small triangle at the top of the item, as the themed header shows it
            const int mid = (r.left + r.right) / 2;
            const bool up = (item.fmt & HDF_SORTUP) != 0;
            const int base = up ? r.top + 5 : r.top + 1;
            const int tip = up ? r.top + 1 : r.top + 5;
            const POINT points[3] = {{mid - 4, base}, {mid + 4, base}, {mid, tip}};
            const HBRUSH fill = CreateSolidBrush(kArrow);
            const HPEN edge = CreatePen(PS_SOLID, 1, kArrow);
            const HGDIOBJ oldBrush = SelectObject(dc, fill);
            const HGDIOBJ oldPen = SelectObject(dc, edge);
            Polygon(dc, points, 3);
            SelectObject(dc, oldPen);
            SelectObject(dc, oldBrush);
            DeleteObject(edge);
            DeleteObject(fill);
        }
        const QString text = Text(index);
        if (!(item.fmt & HDF_STRING) || text.isEmpty())
            return;
        RECT textRect{r.left + kTextInset, r.top, r.right - kTextInset, r.bottom};
        if (textRect.right <= textRect.left)
            return;
        const int align = item.fmt & HDF_JUSTIFYMASK;
        const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX
            | (align == HDF_RIGHT ? DT_RIGHT : align == HDF_CENTER ? DT_CENTER : DT_LEFT);
        DrawTextW(dc, reinterpret_cast<const WCHAR*>(text.utf16()), static_cast<int>(text.size()), &textRect, format);
    }

    std::vector<Item> m_items;
    int m_pressed = -1; //< the item pressed with the left button, until its release
    int m_hot = -1;     //< the item under the pointer

public:
    void setModel(QAbstractItemModel* model) override
    {
        if (QAbstractItemModel* old = this->model())
            QObject::disconnect(old, nullptr, this, nullptr);
        QHeaderView::setModel(model);
        m_items.clear();
        if (!model)
            return;
        // the items' formats and data move with the columns
        QObject::connect(model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
            if (static_cast<size_t>(first) <= m_items.size())
                m_items.insert(m_items.begin() + first, static_cast<size_t>(last - first + 1), Item{});
        });
        QObject::connect(model, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
            const auto from = std::min(m_items.size(), static_cast<size_t>(first));
            const auto to = std::min(m_items.size(), static_cast<size_t>(last) + 1);
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(from), m_items.begin() + static_cast<std::ptrdiff_t>(to));
        });
    }
};

} // namespace

Bridge* MakeHeader(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new HeaderBridge(std::move(args.impl), Qt::Horizontal, args.parent);
    const auto notify = [rec](UINT code, int item, HDITEMW* change) {
        if (!rec->hwnd || rec->destroying)
            return;
        NMHEADERW n{NMHDR{rec->hwnd, rec->id, code}, item, 0, change};
        SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&n));
    };
    QObject::connect(w, &QHeaderView::sectionResized, w, [notify](int index, int, int width) {
        HDITEMW change{};
        change.mask = HDI_WIDTH;
        change.cxy = width;
        notify(HDN_ITEMCHANGEDW, index, &change);
    });
    QObject::connect(w, &QHeaderView::sectionHandleDoubleClicked, w,
                     [notify](int index) { notify(HDN_DIVIDERDBLCLICKW, index, nullptr); });
    // clicks are the header's own (DefaultMessage); Qt keeps the sizes and the dividers
    w->setSectionsClickable(false);
    w->setStretchLastSection(false);
    w->setMinimumSectionSize(0); // any width the program gives, none too
    w->setHighlightSections(false);
    w->setMouseTracking(true);
    w->viewport()->setMouseTracking(true);
    return w;
}

} // namespace wq::mfc::detail
