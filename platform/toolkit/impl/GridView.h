#pragma once

// Inside the toolkit layer: the Qt side of the property grid. A tree model over the grid's items
// (shown items only: hidden ones have no row), a delegate that makes the in-place editors, draws
// the in-place buttons and the items' own value drawing, and the tree view.

#include "platform/toolkit/grid/CXTPPropertyGrid.h"

#include <QAbstractItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <vector>

namespace wq::toolkit::detail {

class WQ_TOOLKIT_API GridModel final : public QAbstractItemModel {
public:
    GridModel(CXTPPropertyGrid* grid, QObject* parent);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static CXTPPropertyGridItem* ItemOf(const QModelIndex& index);
    QModelIndex IndexOf(CXTPPropertyGridItem* item, int column = 0) const;
    void Reset();

private:
    /** The shown children of an item (null: the categories). */
    std::vector<CXTPPropertyGridItem*> Shown(CXTPPropertyGridItem* item) const;
    CXTPPropertyGrid* m_grid;
};

class WQ_TOOLKIT_API GridDelegate final : public QStyledItemDelegate {
public:
    GridDelegate(CXTPPropertyGrid* grid, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index) override;

    /** The in-place buttons of an item and where they stand in a value cell. */
    struct ButtonPlace {
        CXTPPropertyGridInplaceButton* button; //< null for the drop-down arrow of a choice
        QRect rect;
    };
    std::vector<ButtonPlace> Buttons(CXTPPropertyGridItem* item, const QRect& cell) const;

private:
    CXTPPropertyGrid* m_grid;
};

class WQ_TOOLKIT_API GridView final : public QTreeView {
public:
    explicit GridView(CXTPPropertyGrid* grid);
    GridModel* Model() const { return m_model; }
    /** Rebuilds the rows and puts back expansion, spans and the selection. */
    void Rebuild();
    /** The grid window's client coordinates of a point of the view's viewport. */
    QPoint ToClient(QPoint viewportPoint) const;
    void ApplyDivider();
    int divider = 150;
    bool buttonsAlways = false;
    bool highlightChanged = false;
    bool rebuilding = false;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Restore(const QModelIndex& parent);
    CXTPPropertyGrid* m_grid;
    GridModel* m_model;
};

} // namespace wq::toolkit::detail
