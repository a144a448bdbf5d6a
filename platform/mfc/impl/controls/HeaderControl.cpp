// "SysHeader32": the column header of a list view on a QHeaderView. Texts live in the list's
// model; the header keeps each item's format and data. A click on an item notifies the parent
// (HDN_ITEMCLICKW); sort-arrow formats show Qt's indicator; owner-drawn items are drawn by the
// parent into a DC over the item (WM_DRAWITEM).

#include "platform/mfc/HeaderCtrl.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/DcCanvas.h"

#include <QHeaderView>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace wq::mfc::detail {

namespace {

class HeaderBridge final : public Bridged<QHeaderView> {
public:
    using Bridged::Bridged;

    struct Item {
        int fmt = HDF_LEFT | HDF_STRING;
        LPARAM data = 0;
    };

    Item& ItemAt(int index)
    {
        if (static_cast<size_t>(index) >= m_items.size())
            m_items.resize(static_cast<size_t>(index) + 1);
        return m_items[static_cast<size_t>(index)];
    }

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        const int index = static_cast<int>(wParam);
        const bool valid = index >= 0 && index < count();
        switch (message) {
        case HDM_GETITEMCOUNT: result = count(); return true;
        case HDM_ORDERTOINDEX: result = valid ? logicalIndex(index) : index; return true;
        case HDM_GETITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (!valid || !rect) {
                result = FALSE;
                return true;
            }
            const int left = sectionViewportPosition(index);
            *rect = RECT{left, 0, left + sectionSize(index), height()};
            result = TRUE;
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

    void Read(int index, HDITEMW& item)
    {
        const Item& own = ItemAt(index);
        if (item.mask & HDI_WIDTH)
            item.cxy = sectionSize(index);
        if (item.mask & HDI_FORMAT)
            item.fmt = own.fmt;
        if (item.mask & HDI_LPARAM)
            item.lParam = own.data;
        if (item.mask & HDI_ORDER)
            item.iOrder = visualIndex(index);
        if ((item.mask & HDI_TEXT) && item.pszText && item.cchTextMax > 0) {
            const QString text = model() ? model()->headerData(index, orientation(), Qt::DisplayRole).toString() : QString();
            CopyOut(text, static_cast<WPARAM>(item.cchTextMax), reinterpret_cast<LPARAM>(item.pszText));
        }
    }

    void Write(int index, const HDITEMW& item)
    {
        Item& own = ItemAt(index);
        if (item.mask & HDI_WIDTH)
            resizeSection(index, std::max(0, item.cxy));
        if (item.mask & HDI_LPARAM)
            own.data = item.lParam;
        if ((item.mask & HDI_TEXT) && model())
            model()->setHeaderData(index, orientation(), item.pszText ? QString::fromUtf16(item.pszText) : QString(), Qt::DisplayRole);
        if (item.mask & HDI_FORMAT) {
            own.fmt = item.fmt;
            const int align = item.fmt & HDF_JUSTIFYMASK;
            if (model())
                model()->setHeaderData(index, orientation(),
                    QVariant::fromValue<int>(static_cast<int>((align == HDF_RIGHT ? Qt::AlignRight : align == HDF_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter)),
                    Qt::TextAlignmentRole);
            ShowSortArrow();
        }
        viewport()->update();
    }

    /** Qt shows one indicator: on the item whose format asks for an arrow. */
    void ShowSortArrow()
    {
        for (int i = 0; i < count(); ++i) {
            const int fmt = ItemAt(i).fmt;
            if (fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
                setSortIndicator(i, (fmt & HDF_SORTUP) ? Qt::AscendingOrder : Qt::DescendingOrder);
                setSortIndicatorShown(true);
                return;
            }
        }
        setSortIndicatorShown(false);
    }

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

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        auto* self = const_cast<HeaderBridge*>(this);
        if (!impl->hwnd || !(self->ItemAt(logicalIndex).fmt & HDF_OWNERDRAW) || rect.isEmpty()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        // the parent draws the item into a DC over it, in the header's client coordinates
        const DcCanvas dc(rect, impl->font);
        DRAWITEMSTRUCT dis{ODT_HEADER, impl->id, static_cast<UINT>(logicalIndex), ODA_DRAWENTIRE, 0, impl->hwnd, dc.Handle(),
            RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}, 0};
        SendMessageW(impl->parent, WM_DRAWITEM, impl->id, reinterpret_cast<LPARAM>(&dis));
        painter->drawImage(rect.topLeft(), dc.Picture());
    }

private:
    std::vector<Item> m_items;
};

} // namespace

Bridge* MakeHeader(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new HeaderBridge(std::move(args.impl), Qt::Horizontal, args.parent);
    w->setSectionsClickable(true);
    w->setStretchLastSection(false);
    w->setHighlightSections(false);
    QObject::connect(w, &QHeaderView::sectionClicked, w, [rec](int index) {
        NMHEADERW n{NMHDR{rec->hwnd, rec->id, HDN_ITEMCLICKW}, index, 0, nullptr};
        SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&n));
    });
    return w;
}

} // namespace wq::mfc::detail
