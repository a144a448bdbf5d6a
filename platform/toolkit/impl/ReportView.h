#pragma once

// Inside the toolkit layer: the Qt side of the report control. The model is virtual: it holds
// no cells, it reads the control's rows and asks each record item for its caption when the view
// paints it. Selection and focus are the control's (kept on the records); the view draws them
// and turns mouse and keys into the control's selection rules.

#include "platform/toolkit/report/CXTPReportControl.h"

#include <QAbstractTableModel>
#include <QPoint>
#include <QTableView>

#include <vector>

namespace wq::toolkit::detail {

class WQ_TOOLKIT_API ReportModel final : public QAbstractTableModel {
public:
    explicit ReportModel(CXTPReportControl* control, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /** Rows or columns were rebuilt. */
    void Reset();
    /** One row is about to come in at `row`, and came in: the view keeps the rest as they are. */
    void BeginInsertRow(int row) { beginInsertRows(QModelIndex(), row, row); }
    void EndInsertRow() { endInsertRows(); }
    /** One row is about to leave `row`, and left. */
    void BeginRemoveRow(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void EndRemoveRow() { endRemoveRows(); }
    /** Cells changed in place (captions, colours, selection). */
    void Repaint();
    CXTPReportColumn* ColumnAt(int section) const;

private:
    CXTPReportControl* m_control;
    std::vector<CXTPReportColumn*> m_visible; //< visible columns in display order
};

class WQ_TOOLKIT_API ReportView final : public QTableView {
public:
    explicit ReportView(CXTPReportControl* control);

    ReportModel* Model() const { return m_model; }
    /** Column widths from the columns (auto-sized ones share the free width). */
    void LayoutColumns();
    void ApplyFonts();
    void ScrollTo(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    CXTPReportRow* RowAt(QPoint pos) const;
    void HeaderClicked(int section);
    /** Moves the focus to `row` with the selection rule of the keys held. */
    void FocusBy(CXTPReportRow* row, Qt::KeyboardModifiers modifiers);
    bool ToggleCheckAt(QPoint pos, CXTPReportRow* row);
    POINT ClientPoint(QPoint viewportPos) const;
    /** With the keys, once the window shows its focus marks: a dotted rectangle round the
     *  focused row, or round the rows' area without one (an empty report). */
    void PaintFocusMark();

    CXTPReportControl* m_control;
    ReportModel* m_model;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_pressFocused = false; //< the last left press moved the focus to the row under it
    bool m_dragging = false;
    bool m_layingOut = false;
};

} // namespace wq::toolkit::detail
