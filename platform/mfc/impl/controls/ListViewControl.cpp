// "SysListView32" in report mode: columns and rows of texts with one data value each on a
// QTreeWidget without roots; notifies LVN_ITEMCHANGED (losses before gains), NM_CLICK and
// NM_DBLCLK, and asks its parent for custom drawing as it paints its rows and cells.

#include "platform/mfc/HeaderCtrl.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/DcCanvas.h"
#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/InputPump.h"
#include "platform/mfc/impl/ItemImages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wq::mfc::detail {

namespace {

constexpr int kImageRole = Qt::UserRole + 1; //< the row's image in the small image list
constexpr int kCheckRole = Qt::UserRole + 2; //< the check state last notified
constexpr int kStateRole = Qt::UserRole + 3; //< the state image index, with the program's state images
constexpr int kDispInfoChars = 260;          //< the buffer a virtual list offers for a text
constexpr int kMaxVirtualRows = 1 << 22;     //< a virtual list's rows are empty records: bounded

/** LVM_DELETECOLUMN. */
constexpr UINT kListViewDeleteColumn = 0x101C;

class ListViewBridge final : public Bridged<QTreeWidget> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* list = static_cast<QTreeWidget*>(static_cast<QWidget*>(this));
        const auto row = [list](int index) { return index >= 0 && index < list->topLevelItemCount() ? list->topLevelItem(index) : nullptr; };
        if (message == KeyboardMenuPointMessage()) {
            QTreeWidgetItem* focused = list->currentItem();
            if (!focused && !list->selectedItems().isEmpty())
                focused = list->selectedItems().front();
            result = KeyboardMenuPoint(list, focused, reinterpret_cast<POINT*>(wParam)) ? TRUE : FALSE;
            return true;
        }
        switch (message) {
        case LVM_INSERTCOLUMNW: {
            const auto* c = reinterpret_cast<const LVCOLUMNW*>(lParam);
            if (!c) {
                result = -1;
                return true;
            }
            const HWND headerWindow = Header();
            const int at = std::clamp(static_cast<int>(wParam), 0, list->columnCount());
            QStringList headings;
            for (int i = 0; i < list->columnCount(); ++i)
                headings << list->headerItem()->text(i);
            headings.insert(at, (c->mask & LVCF_TEXT) && c->pszText ? QString::fromUtf16(c->pszText) : QString());
            list->setColumnCount(static_cast<int>(headings.size()));
            list->setHeaderLabels(headings);
            const Qt::Alignment align = c->fmt == LVCFMT_RIGHT ? Qt::AlignRight : c->fmt == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
            list->headerItem()->setTextAlignment(at, align | Qt::AlignVCenter);
            if ((c->mask & LVCF_WIDTH) && c->cx >= 0)
                list->setColumnWidth(at, c->cx);
            if (headerWindow) {
                HDITEMW format{};
                format.mask = HDI_FORMAT;
                format.fmt = HDF_STRING | (c->fmt == LVCFMT_RIGHT ? HDF_RIGHT : c->fmt == LVCFMT_CENTER ? HDF_CENTER : HDF_LEFT);
                SendMessageW(headerWindow, HDM_SETITEMW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&format));
            }
            result = at;
            return true;
        }
        case kListViewDeleteColumn: {
            const int at = static_cast<int>(wParam);
            const int count = list->columnCount();
            if (at < 0 || at >= count) {
                result = FALSE;
                return true;
            }
            // The later columns move one to the left, with their texts.
            QStringList headings;
            for (int i = 0; i < count; ++i)
                if (i != at)
                    headings << list->headerItem()->text(i);
            for (int r = 0; r < list->topLevelItemCount(); ++r) {
                QTreeWidgetItem* item = list->topLevelItem(r);
                for (int i = at; i + 1 < count; ++i)
                    item->setText(i, item->text(i + 1));
            }
            list->setColumnCount(count - 1);
            list->setHeaderLabels(headings);
            result = TRUE;
            return true;
        }
        case LVM_INSERTITEMW: {
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            if (!item || list->columnCount() == 0 || Virtual()) {
                result = -1;
                return true;
            }
            const QSignalBlocker block(list);
            const int at = std::clamp(item->iItem, 0, list->topLevelItemCount());
            auto* r = new QTreeWidgetItem();
            if ((item->mask & LVIF_TEXT) && item->pszText)
                r->setText(0, QString::fromUtf16(item->pszText));
            r->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>((item->mask & LVIF_PARAM) ? item->lParam : 0));
            if (exStyle & LVS_EX_CHECKBOXES)
                GiveCheckBox(r);
            SetImage(r, (item->mask & LVIF_IMAGE) ? item->iImage : 0);
            list->insertTopLevelItem(at, r);
            result = at;
            return true;
        }
        case LVM_SETITEMTEXTW: {
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            QTreeWidgetItem* r = row(static_cast<int>(wParam));
            if (!item || !r || item->iSubItem < 0 || item->iSubItem >= list->columnCount()) {
                result = FALSE;
                return true;
            }
            r->setText(item->iSubItem, item->pszText ? QString::fromUtf16(item->pszText) : QString());
            result = TRUE;
            return true;
        }
        case LVM_GETITEMTEXTW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            QTreeWidgetItem* r = row(static_cast<int>(wParam));
            if (!item || !item->pszText || item->cchTextMax <= 0) {
                result = 0;
                return true;
            }
            item->pszText[0] = 0;
            result = r && item->iSubItem >= 0 ? CopyOut(CellText(static_cast<int>(wParam), item->iSubItem), static_cast<WPARAM>(item->cchTextMax), reinterpret_cast<LPARAM>(item->pszText)) : 0;
            return true;
        }
        case LVM_SETITEMW:
        case LVM_GETITEMW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            QTreeWidgetItem* r = item ? row(item->iItem) : nullptr;
            if (!r) {
                result = FALSE;
                return true;
            }
            if (item->mask & LVIF_PARAM) {
                if (message == LVM_SETITEMW)
                    r->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(item->lParam));
                else
                    item->lParam = static_cast<LPARAM>(r->data(0, Qt::UserRole).toLongLong());
            }
            if (item->mask & LVIF_IMAGE) {
                if (message == LVM_SETITEMW)
                    SetImage(r, item->iImage);
                else
                    item->iImage = r->data(0, kImageRole).toInt();
            }
            result = TRUE;
            return true;
        }
        case LVM_GETITEMCOUNT: result = list->topLevelItemCount(); return true;
        case LVM_DELETEITEM: {
            QTreeWidgetItem* r = row(static_cast<int>(wParam));
            delete r; // NOLINT: the list owns its rows
            result = r ? TRUE : FALSE;
            return true;
        }
        case LVM_DELETEALLITEMS: list->clear(); result = TRUE; return true;
        case LVM_GETNEXTITEM: {
            result = -1;
            for (int i = static_cast<int>(wParam) + 1; i < list->topLevelItemCount(); ++i)
                if (!(lParam & LVNI_SELECTED) || list->topLevelItem(i)->isSelected()) {
                    result = i;
                    break;
                }
            return true;
        }
        case LVM_SETITEMSTATE: {
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            const int index = static_cast<int>(wParam);
            if (!item || (index != -1 && !row(index))) {
                result = FALSE;
                return true;
            }
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (index != -1 && i != index)
                    continue;
                if (item->stateMask & LVIS_SELECTED)
                    list->topLevelItem(i)->setSelected((item->state & LVIS_SELECTED) != 0);
                if ((item->stateMask & LVIS_FOCUSED) && (item->state & LVIS_FOCUSED))
                    list->setCurrentItem(list->topLevelItem(i), 0, QItemSelectionModel::NoUpdate);
                if ((item->stateMask & LVIS_STATEIMAGEMASK) && ProgramStates())
                    SetStateIndex(i, (item->state & LVIS_STATEIMAGEMASK) >> 12);
                else if ((item->stateMask & LVIS_STATEIMAGEMASK) && (exStyle & LVS_EX_CHECKBOXES))
                    list->topLevelItem(i)->setCheckState(0, (item->state & LVIS_STATEIMAGEMASK) >> 12 == 2 ? Qt::Checked : Qt::Unchecked);
            }
            result = TRUE;
            return true;
        }
        case LVM_GETITEMSTATE: {
            QTreeWidgetItem* r = row(static_cast<int>(wParam));
            UINT state = 0;
            if (r && r->isSelected())
                state |= LVIS_SELECTED;
            if (r && list->currentItem() == r)
                state |= LVIS_FOCUSED;
            if (r && ProgramStates())
                state |= INDEXTOSTATEIMAGEMASK(static_cast<UINT>(r->data(0, kStateRole).toInt()));
            else if (r && (exStyle & LVS_EX_CHECKBOXES))
                state |= INDEXTOSTATEIMAGEMASK(r->checkState(0) == Qt::Checked ? 2 : 1);
            result = static_cast<LRESULT>(state & static_cast<UINT>(lParam));
            return true;
        }
        case LVM_GETCOLUMNW: {
            auto* c = reinterpret_cast<LVCOLUMNW*>(lParam);
            const int column = static_cast<int>(wParam);
            if (!c || column < 0 || column >= list->columnCount()) {
                result = FALSE;
                return true;
            }
            const int align = list->headerItem()->textAlignment(column) & Qt::AlignHorizontal_Mask;
            if (c->mask & LVCF_FMT)
                c->fmt = align == Qt::AlignRight ? LVCFMT_RIGHT : align == Qt::AlignHCenter ? LVCFMT_CENTER : LVCFMT_LEFT;
            if (c->mask & LVCF_WIDTH)
                c->cx = list->columnWidth(column);
            result = TRUE;
            return true;
        }
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            // wParam names the bits to change (0: all of them)
            const DWORD mask = wParam ? static_cast<DWORD>(wParam) : ~DWORD{0};
            result = static_cast<LRESULT>(exStyle);
            const DWORD before = exStyle;
            exStyle = (exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
            if ((exStyle & LVS_EX_CHECKBOXES) && !(before & LVS_EX_CHECKBOXES)) {
                const QSignalBlocker block(this);
                for (int i = 0; i < topLevelItemCount(); ++i)
                    GiveCheckBox(topLevelItem(i));
            }
            return true;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE: result = static_cast<LRESULT>(exStyle); return true;
        case LVM_GETITEMRECT:
        case LVM_GETSUBITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (!rect) {
                result = FALSE;
                return true;
            }
            const int code = rect->left;
            // the platform's list gives column 0's bounds as the whole row
            int column = message == LVM_GETSUBITEMRECT ? rect->top : 0;
            if (column == 0 && code == LVIR_BOUNDS)
                column = -1;
            const QRect cell = column >= -1 ? CellRect(static_cast<int>(wParam), column) : QRect();
            if (cell.isEmpty()) {
                result = FALSE;
                return true;
            }
            *rect = ToClient(code == LVIR_ICON ? QRect(cell.topLeft(), QSize(0, cell.height())) : cell);
            result = TRUE;
            return true;
        }
        case LVM_CREATEDRAGIMAGE: {
            // the row as it shows (its visible part), for the program's drag
            const QRect cell = CellRect(static_cast<int>(wParam), -1).intersected(viewport()->rect());
            result = 0;
            if (cell.isEmpty())
                return true;
            if (auto* upLeft = reinterpret_cast<POINT*>(lParam)) {
                const RECT r = ToClient(cell);
                *upLeft = POINT{r.left, r.top};
            }
            const HICON picture = NewIcon(viewport()->grab(cell).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
            result = reinterpret_cast<LRESULT>(wq::mfc::ImageListOfPicture(picture));
            ::DestroyIcon(picture);
            return true;
        }
        case LVM_ENSUREVISIBLE: {
            QTreeWidgetItem* r = row(static_cast<int>(wParam));
            if (r) {
                const QRect area = viewport()->rect();
                const QRect at = visualItemRect(r);
                if (!(lParam && area.intersects(at)))
                    scrollToItem(r, QAbstractItemView::EnsureVisible);
            }
            result = r ? TRUE : FALSE;
            return true;
        }
        case LVM_SCROLL: {
            // rows scroll in whole rows: the pixels are rounded to the nearest row
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(wParam));
            const int dy = static_cast<int>(lParam);
            const int h = RowHeight();
            const int rows = (dy >= 0 ? dy + h / 2 : dy - h / 2) / h;
            verticalScrollBar()->setValue(verticalScrollBar()->value() + rows);
            result = TRUE;
            return true;
        }
        case LVM_GETTOPINDEX: result = TopIndex(); return true;
        case LVM_GETCOUNTPERPAGE: result = CountPerPage(); return true;
        case LVM_GETSELECTEDCOUNT: result = static_cast<LRESULT>(selectedItems().size()); return true;
        case LVM_GETCOLUMNWIDTH: {
            const int column = static_cast<int>(wParam);
            result = column >= 0 && column < columnCount() ? header()->sectionSize(column) : 0;
            return true;
        }
        case LVM_SETCOLUMNWIDTH: {
            const int column = static_cast<int>(wParam);
            const auto width = static_cast<short>(LOWORD(static_cast<uintptr_t>(lParam)));
            if (column < 0 || column >= columnCount()) {
                result = FALSE;
                return true;
            }
            if (width < 0) // LVSCW_AUTOSIZE, LVSCW_AUTOSIZE_USEHEADER
                resizeColumnToContents(column);
            else
                setColumnWidth(column, width);
            result = TRUE;
            return true;
        }
        case LVM_REDRAWITEMS: viewport()->update(); result = TRUE; return true;
        case LVM_FINDITEMW: {
            const auto* info = reinterpret_cast<const LVFINDINFOW*>(lParam);
            result = info ? Find(*info, static_cast<int>(static_cast<intptr_t>(wParam)) + 1) : -1;
            return true;
        }
        case LVM_SETIMAGELIST:
        case LVM_GETIMAGELIST: {
            const auto which = static_cast<size_t>(wParam);
            if (which >= std::size(m_imageLists)) {
                result = 0;
                return true;
            }
            result = reinterpret_cast<LRESULT>(m_imageLists[which]);
            if (message == LVM_SETIMAGELIST) {
                m_imageLists[which] = reinterpret_cast<HIMAGELIST>(lParam);
                if (which == LVSIL_SMALL || which == LVSIL_STATE)
                    SetRowImageLists();
            }
            return true;
        }
        case LVM_SETITEMCOUNT: {
            // a virtual list holds empty rows; other lists only make room
            const int rows = static_cast<int>(wParam);
            if (!Virtual() || rows < 0 || rows > kMaxVirtualRows) {
                result = Virtual() ? FALSE : TRUE;
                return true;
            }
            const QSignalBlocker block(this);
            if (rows < topLevelItemCount()) {
                while (topLevelItemCount() > rows)
                    delete takeTopLevelItem(topLevelItemCount() - 1);
            } else {
                QList<QTreeWidgetItem*> added;
                added.reserve(rows - topLevelItemCount());
                for (int i = topLevelItemCount(); i < rows; ++i) {
                    auto* r = new QTreeWidgetItem();
                    r->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(0));
                    added.push_back(r);
                }
                addTopLevelItems(added);
            }
            selectedRows.resize(static_cast<size_t>(rows), false);
            viewport()->update();
            result = TRUE;
            return true;
        }
        case LVM_GETHEADER: result = reinterpret_cast<LRESULT>(Header()); return true;
        case LVM_SORTITEMS: result = Sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam)) ? TRUE : FALSE; return true;
        case LVM_HITTEST:
        case LVM_SUBITEMHITTEST: {
            auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
            result = info ? HitTest(*info) : -1;
            return true;
        }
        default: return false;
        }
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    bool DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_CREATE) {
            Header();
            return false;
        }
        if (ProgramStates() && (exStyle & LVS_EX_CHECKBOXES)) {
            // check boxes drawn from the program's state images: the list toggles them itself
            if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
                LVHITTESTINFO info{};
                info.pt = POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
                if (HitTest(info) >= 0 && info.flags == LVHT_ONITEMSTATEICON) {
                    ToggleStateImage(info.iItem);
                    defaulted = false;
                    result = 0;
                    return true;
                }
            }
            if (message == WM_KEYDOWN && wParam == VK_SPACE) {
                if (currentItem())
                    ToggleStateImage(indexOfTopLevelItem(currentItem()));
                defaulted = false;
                result = 0;
                return true;
            }
        }
        if (message == WM_KEYDOWN && current && current->type() == QEvent::KeyPress && currentMessage == WM_KEYDOWN) {
            // the list moves its selection inside the default processing, so that a handler
            // that called it sees where the key took the selection
            CallBase(current);
            HandledInDefault(current);
            result = 0;
            return true;
        }
        if (message == WM_SETFONT) {
            // the header writes in the list's font
            if (m_header)
                SendMessageW(m_header, WM_SETFONT, wParam, lParam);
            return false;
        }
        const auto* n = message == WM_NOTIFY ? reinterpret_cast<const NMHEADERW*>(lParam) : nullptr;
        if (!n || !m_header || n->hdr.hwndFrom != m_header || n->hdr.code != HDN_ITEMCLICKW)
            return false;
        // a click on a column's heading is the list's column click
        NMLISTVIEW click{};
        click.hdr = NMHDR{impl->hwnd, impl->id, LVN_COLUMNCLICK};
        click.iItem = -1;
        click.iSubItem = n->iItem;
        SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&click));
        result = 0;
        return true;
    }

    bool Virtual() const { return (impl->style & LVS_OWNERDATA) != 0; }

    /** A cell's text: kept by the list, or asked of the program for a virtual list. */
    QString CellText(int row, int column) const
    {
        if (!Virtual()) {
            const QTreeWidgetItem* r = row >= 0 && row < topLevelItemCount() ? topLevelItem(row) : nullptr;
            return r ? r->text(column) : QString();
        }
        WCHAR buffer[kDispInfoChars] = {};
        NMLVDISPINFOW info{};
        info.hdr = NMHDR{impl->hwnd, impl->id, LVN_GETDISPINFOW};
        info.item.mask = LVIF_TEXT;
        info.item.iItem = row;
        info.item.iSubItem = column;
        info.item.pszText = buffer;
        info.item.cchTextMax = kDispInfoChars;
        SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&info));
        // a program may fill the whole buffer without a terminating zero
        buffer[kDispInfoChars - 1] = 0;
        // the program may point the record at a text of its own instead of copying
        const WCHAR* text = info.item.pszText ? info.item.pszText : buffer;
        return QString::fromUtf16(text, static_cast<qsizetype>(std::char_traits<char16_t>::length(text)));
    }

    /** The first row from `from` on that matches (wrapping round with LVFI_WRAP), else -1; a
     *  virtual list's program is asked (LVN_ODFINDITEMW). */
    int Find(const LVFINDINFOW& info, int from) const
    {
        const int rows = topLevelItemCount();
        if (rows == 0)
            return -1;
        from = std::clamp(from, 0, rows);
        if (Virtual()) {
            NMLVFINDITEMW find{NMHDR{impl->hwnd, impl->id, LVN_ODFINDITEMW}, from, info};
            const LRESULT found = SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&find));
            return found >= 0 && found < rows ? static_cast<int>(found) : -1;
        }
        const QString text = (info.flags & LVFI_STRING) && info.psz ? QString::fromUtf16(info.psz) : QString();
        const int span = (info.flags & LVFI_WRAP) ? rows : rows - from;
        for (int k = 0; k < span; ++k) {
            const int i = (from + k) % rows;
            const QTreeWidgetItem* r = topLevelItem(i);
            if ((info.flags & LVFI_PARAM) && static_cast<LPARAM>(r->data(0, Qt::UserRole).toLongLong()) == info.lParam)
                return i;
            if ((info.flags & LVFI_STRING) && !(info.flags & LVFI_PARAM)) {
                const QString cell = r->text(0);
                if ((info.flags & LVFI_PARTIAL) ? cell.startsWith(text, Qt::CaseInsensitive) : CompareNoCase(cell, text) == 0)
                    return i;
            }
        }
        return -1;
    }

    /** A row's image from the small image list (none for an index outside it), after its
     *  state image when the program gave state images. */
    void SetImage(QTreeWidgetItem* row, int image)
    {
        row->setData(0, kImageRole, image);
        const int state = row->data(0, kStateRole).toInt();
        // a row whose image and state image the lists do not hold shows none and takes no room
        // for it (a list of no images only sets the rows' height)
        const bool shows = ImageListPicture(m_lists->images, image) || ImageListPicture(m_lists->states, state);
        row->setIcon(0, shows ? MakeItemIcon(m_lists, ItemImages{image, image, state}, true) : QIcon());
    }

    /** The program's state images stand in for the check boxes Qt draws. */
    bool ProgramStates() const { return m_lists->states != nullptr; }

    /** A row's state image index (program's state images); a change is LVN_ITEMCHANGED. */
    void SetStateIndex(int index, UINT state)
    {
        QTreeWidgetItem* r = topLevelItem(index);
        const UINT before = static_cast<UINT>(r->data(0, kStateRole).toInt());
        r->setData(0, kStateRole, static_cast<int>(state));
        SetImage(r, r->data(0, kImageRole).toInt());
        if (state != before)
            Notify(LVN_ITEMCHANGED, index, INDEXTOSTATEIMAGEMASK(state), INDEXTOSTATEIMAGEMASK(before));
    }

    /** The small and state lists changed: the rows' icons and their size; check boxes become
     *  state images 1 and 2 while the program's state list is set, and Qt's boxes again after. */
    void SetRowImageLists()
    {
        const bool wereStates = ProgramStates();
        auto lists = std::make_shared<ItemImageLists>();
        lists->images = m_imageLists[LVSIL_SMALL];
        lists->states = m_imageLists[LVSIL_STATE];
        m_lists = std::move(lists);
        const QSignalBlocker block(this);
        for (int i = 0; i < topLevelItemCount(); ++i) {
            QTreeWidgetItem* r = topLevelItem(i);
            if ((exStyle & LVS_EX_CHECKBOXES) && ProgramStates() && !wereStates) {
                r->setData(0, kStateRole, r->checkState(0) == Qt::Checked ? 2 : 1);
                r->setData(0, Qt::CheckStateRole, QVariant());
            } else if ((exStyle & LVS_EX_CHECKBOXES) && !ProgramStates() && wereStates) {
                r->setCheckState(0, r->data(0, kStateRole).toInt() == 2 ? Qt::Checked : Qt::Unchecked);
                GiveCheckBox(r);
            }
            SetImage(r, r->data(0, kImageRole).toInt());
        }
        setIconSize(m_lists->IconSize());
        doItemsLayout();
        viewport()->update();
    }

    /** A click on a row's state image, or Space, in a list with check boxes drawn from the
     *  program's state images: image 1 and 2 swap. */
    void ToggleStateImage(int index)
    {
        const int state = topLevelItem(index)->data(0, kStateRole).toInt();
        SetStateIndex(index, state == 2 ? 1u : 2u);
    }

    /** Where the state image and the image of a row lie (viewport coordinates). */
    QRect DecorationRect(QTreeWidgetItem* item) const
    {
        if (item->icon(0).isNull())
            return {};
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualItemRect(item);
        option.rect.setWidth(columnWidth(0));
        option.features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
        option.decorationSize = iconSize();
        option.icon = item->icon(0);
        return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
    }

    /** The change and click notifications to the parent. */
    void Notify(UINT code, int row, UINT newState, UINT oldState, int column = 0)
    {
        // the click notifications' record begins as the change notification's does
        NMITEMACTIVATE n{};
        n.hdr = NMHDR{impl->hwnd, impl->id, code};
        n.iItem = row;
        n.iSubItem = column;
        n.uNewState = newState;
        n.uOldState = oldState;
        n.uChanged = code == LVN_ITEMCHANGED ? LVIF_STATE : 0;
        if (row >= 0 && row < topLevelItemCount())
            n.lParam = static_cast<LPARAM>(topLevelItem(row)->data(0, Qt::UserRole).toLongLong());
        SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&n));
    }

    /** The rows' height: at least that of the small images. */
    int SmallImageHeight() const
    {
        int cx = 0, cy = 0;
        return m_imageLists[LVSIL_SMALL] && ImageList_GetIconSize(m_imageLists[LVSIL_SMALL], &cx, &cy) ? cy : 0;
    }

    void GiveCheckBox(QTreeWidgetItem* row) const
    {
        if (ProgramStates()) {
            if (row->data(0, kStateRole).toInt() == 0)
                row->setData(0, kStateRole, 1);
            return;
        }
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        if (!row->data(0, Qt::CheckStateRole).isValid())
            row->setCheckState(0, Qt::Unchecked);
        row->setData(0, kCheckRole, static_cast<int>(row->checkState(0)));
    }

    /** The header window, made with the list: a window of the layer, so that a program can
     *  subclass it and read and write its items. */
    HWND Header()
    {
        if (m_header && ImplOf(m_header))
            return m_header;
        m_header = nullptr;
        if (!impl->hwnd)
            return nullptr;
        auto control = std::make_unique<CHeaderCtrl>(); // the header's object until a program subclasses it
        // its items are buttons unless the list's headings take no clicks
        const DWORD buttons = (impl->style & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS;
        if (!control->CreateEx(0, u"SysHeader32", u"", WS_CHILD | WS_VISIBLE | buttons, RECT{0, 0, 0, 0}, CWnd::FromHandle(impl->hwnd), 0))
            return nullptr;
        WndImpl* record = control->Impl();
        record->ownObject = std::move(control);
        auto* view = qobject_cast<QHeaderView*>(record->Widget());
        if (!view)
            return nullptr;
        setHeader(view);
        view->setSectionsClickable(false); // the header's clicks are its own, not the tree's sorting
        view->setStretchLastSection(false);
        // a column may be made as narrow as its owner likes, down to none at all
        view->setMinimumSectionSize(0);
        m_header = record->hwnd;
        if (impl->font)
            SendMessageW(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(impl->font), FALSE);
        return m_header;
    }

    /** Sorts the rows by the program's comparison of their data; selection and focus stay with
     *  their rows. */
    bool Sort(PFNLVCOMPARE compare, LPARAM param)
    {
        if (!compare)
            return false;
        const QSignalBlocker block(this);
        QTreeWidgetItem* focused = currentItem();
        std::vector<std::pair<QTreeWidgetItem*, bool>> rows;
        rows.reserve(static_cast<size_t>(topLevelItemCount()));
        while (topLevelItemCount() > 0) {
            QTreeWidgetItem* item = topLevelItem(0);
            rows.emplace_back(item, item->isSelected());
            takeTopLevelItem(0);
        }
        const auto data = [](const QTreeWidgetItem* item) { return static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong()); };
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return compare(data(a.first), data(b.first), param) < 0; });
        for (const auto& [item, isSelected] : rows)
            addTopLevelItem(item);
        selectedRows.assign(rows.size(), false);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].first->setSelected(rows[i].second);
            selectedRows[i] = rows[i].second;
        }
        if (focused)
            setCurrentItem(focused, 0, QItemSelectionModel::NoUpdate);
        return true;
    }

    std::vector<bool> selectedRows; //< the rows selected when LVN_ITEMCHANGED was last sent

    /** The cell of a row, or the whole row (column -1), in viewport coordinates; empty for a row
     *  or column that does not exist. */
    QRect CellRect(int row, int column) const
    {
        QTreeWidgetItem* item = row >= 0 && row < topLevelItemCount() ? topLevelItem(row) : nullptr;
        if (!item || column >= columnCount())
            return {};
        const QRect r = visualItemRect(item);
        const int height = r.isValid() ? r.height() : RowHeight();
        const int top = r.isValid() ? r.top() : (row - TopIndex()) * height;
        if (column < 0)
            return {-horizontalOffset(), top, header()->length(), height};
        return {header()->sectionViewportPosition(column), top, header()->sectionSize(column), height};
    }

    /** A viewport rectangle in the list's client coordinates (the header lies above the rows). */
    RECT ToClient(const QRect& r) const { return ViewportToClient(this, impl, r); }

    int RowHeight() const
    {
        if (topLevelItemCount() > 0) {
            const int h = rowHeight(indexFromItem(topLevelItem(0)));
            if (h > 0)
                return h;
        }
        return std::max(1, fontMetrics().height() + 4);
    }

    int TopIndex() const
    {
        QTreeWidgetItem* item = itemAt(QPoint(0, 0));
        return item ? indexOfTopLevelItem(item) : 0;
    }

    /** The rows that fit whole in the viewport. */
    int CountPerPage() const { return std::max(1, viewport()->height() / RowHeight()); }

    // ---- custom draw

    /** One custom-draw stage sent to the parent with a DC on `canvas` (the stage's rectangle,
     *  `area` in viewport coordinates, drawn in client coordinates); a font the parent selected
     *  goes to `font` when it answers CDRF_NEWFONT. */
    LRESULT AskCustomDraw(NMLVCUSTOMDRAW& cd, const QRect& area, QImage& canvas, std::optional<QFont>* font) const
    {
        return detail::AskCustomDraw(impl, cd.nmcd, ToClient(area), cd.clrText, cd.clrTextBk, canvas, font);
    }

    NMLVCUSTOMDRAW Record(DWORD stage, int row, int column) const
    {
        NMLVCUSTOMDRAW cd{};
        cd.nmcd.dwDrawStage = stage;
        cd.clrText = GetSysColor(COLOR_WINDOWTEXT);
        cd.clrTextBk = GetSysColor(COLOR_WINDOW);
        cd.iSubItem = column;
        if (row >= 0 && row < topLevelItemCount()) {
            QTreeWidgetItem* item = topLevelItem(row);
            cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
            cd.nmcd.lItemlParam = static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong());
            cd.nmcd.uItemState = (item->isSelected() ? CDIS_SELECTED : 0u) | (currentItem() == item && hasFocus() ? CDIS_FOCUS : 0u)
                                 | (isEnabled() ? 0u : CDIS_DISABLED);
        }
        return cd;
    }

    /** What the row's stage decided for the cells of the row being drawn. */
    struct RowDraw {
        LRESULT answer = CDRF_DODEFAULT;
        COLORREF text = 0;
        COLORREF back = 0;
        std::optional<QFont> font;
    };

    /** A cell: its sub-item stage when the row asked for it, then the list's drawing with the
     *  colours and font the stages chose, unless the parent drew it itself. */
    template <class Default>
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, Default paintDefault) const
    {
        const RowDraw& rowDraw = m_rowDraw;
        NMLVCUSTOMDRAW cd = Record(CDDS_ITEMPREPAINT | CDDS_SUBITEM, index.row(), index.column());
        const COLORREF plainText = cd.clrText;
        const COLORREF plainBack = cd.clrTextBk;
        if (m_paintAnswer & CDRF_NOTIFYITEMDRAW) {
            cd.clrText = rowDraw.text;
            cd.clrTextBk = rowDraw.back;
        }
        std::optional<QFont> font = rowDraw.font;
        QImage canvas;
        LRESULT answer = CDRF_DODEFAULT;
        if ((m_paintAnswer & CDRF_NOTIFYITEMDRAW) && (rowDraw.answer & CDRF_NOTIFYSUBITEMDRAW))
            answer = AskCustomDraw(cd, option.rect, canvas, &font);
        if (!canvas.isNull())
            painter->drawImage(option.rect.topLeft(), canvas);
        if (!(answer & CDRF_SKIPDEFAULT)) {
            QStyleOptionViewItem o = option;
            if (cd.clrTextBk != plainBack && cd.clrTextBk != CLR_NONE && cd.clrTextBk != CLR_DEFAULT)
                painter->fillRect(option.rect, ToQColor(cd.clrTextBk));
            if (cd.clrText != plainText && cd.clrText != CLR_DEFAULT)
                o.palette.setColor(QPalette::Text, ToQColor(cd.clrText));
            if (font)
                o.font = *font;
            paintDefault(painter, o, index);
        }
        if (answer & CDRF_NOTIFYPOSTPAINT) {
            NMLVCUSTOMDRAW post = Record(CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, index.row(), index.column());
            if (AskCustomDraw(post, option.rect, canvas, nullptr), !canvas.isNull())
                painter->drawImage(option.rect.topLeft(), canvas);
        }
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        m_paintAnswer = CDRF_DODEFAULT;
        if (!impl->hwnd) {
            QTreeWidget::paintEvent(e);
            return;
        }
        HintCache(e->rect());
        const QRect area = viewport()->rect();
        NMLVCUSTOMDRAW cd = Record(CDDS_PREPAINT, -1, 0);
        QImage canvas;
        m_paintAnswer = AskCustomDraw(cd, area, canvas, nullptr);
        if (!(m_paintAnswer & CDRF_SKIPDEFAULT))
            QTreeWidget::paintEvent(e);
        QPainter painter(viewport());
        painter.drawImage(area.topLeft(), canvas);
        if (m_paintAnswer & CDRF_NOTIFYPOSTPAINT) {
            NMLVCUSTOMDRAW post = Record(CDDS_POSTPAINT, -1, 0);
            AskCustomDraw(post, area, canvas, nullptr);
            painter.drawImage(area.topLeft(), canvas);
        }
        painter.end();
        PaintFocusWithoutItem(this);
    }

    /** Typed letters find a row: a virtual list asks its program (LVN_ODFINDITEMW). The letters
     *  typed within the key interval make one prefix; the same letter again moves on to the next
     *  row that begins with it. */
    void keyboardSearch(const QString& search) override
    {
        if (!Virtual() || !impl->hwnd) {
            QTreeWidget::keyboardSearch(search);
            return;
        }
        if (search.isEmpty())
            return;
        if (!m_typedClock.isValid() || m_typedClock.elapsed() > QApplication::keyboardInputInterval())
            m_typed.clear();
        m_typed += search;
        m_typedClock.restart();
        const bool oneLetter = std::all_of(m_typed.begin(), m_typed.end(), [this](QChar c) { return c == m_typed.front(); });
        const QString prefix = oneLetter ? m_typed.left(1) : m_typed;
        const int current = currentIndex().isValid() ? currentIndex().row() : -1;
        LVFINDINFOW info{LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP, reinterpret_cast<const WCHAR*>(prefix.utf16()), 0, POINT{}, 0};
        const int found = Find(info, prefix.size() == 1 ? current + 1 : std::max(current, 0));
        if (found < 0)
            return;
        const QModelIndex row = model()->index(found, 0);
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(row);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        m_pressedAt = e->position().toPoint();
        QTreeWidget::mousePressEvent(e);
    }

    /** The toolkit's drag becomes the list's LVN_BEGINDRAG: the program drags rows itself. */
    void startDrag(Qt::DropActions) override
    {
        QTreeWidgetItem* item = itemAt(m_pressedAt);
        if (!item || !impl->hwnd)
            return;
        NMLISTVIEW n{};
        n.hdr = NMHDR{impl->hwnd, impl->id, LVN_BEGINDRAG};
        n.iItem = indexOfTopLevelItem(item);
        const RECT at = ToClient(QRect(m_pressedAt, QSize(1, 1)));
        n.ptAction = POINT{at.left, at.top};
        n.lParam = static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong());
        SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&n));
    }

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_rowDraw = RowDraw{};
        if (!(m_paintAnswer & CDRF_NOTIFYITEMDRAW)) {
            QTreeWidget::drawRow(painter, option, index);
            return;
        }
        const QRect rowArea = CellRect(index.row(), -1);
        NMLVCUSTOMDRAW cd = Record(CDDS_ITEMPREPAINT, index.row(), 0);
        QImage canvas;
        m_rowDraw.answer = AskCustomDraw(cd, rowArea, canvas, &m_rowDraw.font);
        m_rowDraw.text = cd.clrText;
        m_rowDraw.back = cd.clrTextBk;
        painter->drawImage(rowArea.topLeft(), canvas);
        if (!(m_rowDraw.answer & CDRF_SKIPDEFAULT))
            QTreeWidget::drawRow(painter, option, index);
        if (m_rowDraw.answer & CDRF_NOTIFYPOSTPAINT) {
            NMLVCUSTOMDRAW post = Record(CDDS_ITEMPOSTPAINT, index.row(), 0);
            AskCustomDraw(post, rowArea, canvas, nullptr);
            painter->drawImage(rowArea.topLeft(), canvas);
        }
    }

private:
    /** A virtual list tells its program which rows the paint of `area` (viewport coordinates)
     *  is about to ask for. */
    void HintCache(const QRect& area)
    {
        if (!Virtual() || topLevelItemCount() == 0)
            return;
        const QTreeWidgetItem* first = itemAt(QPoint(0, area.top()));
        if (!first)
            return;
        const QTreeWidgetItem* last = itemAt(QPoint(0, area.bottom()));
        NMLVCACHEHINT hint{NMHDR{impl->hwnd, impl->id, LVN_ODCACHEHINT}, indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(first)),
            last ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(last)) : topLevelItemCount() - 1};
        SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&hint));
    }

    mutable LRESULT m_paintAnswer = CDRF_DODEFAULT; //< the answer to the paint's first stage
    QString m_typed;              //< the letters typed for a virtual list's search
    QElapsedTimer m_typedClock;   //< since the last of them
    mutable RowDraw m_rowDraw;                      //< the row being drawn
    HWND m_header = nullptr;
    HIMAGELIST m_imageLists[3] = {}; //< LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE; the program's
    /** The small and state lists the rows' icons draw from (replaced, never changed). */
    std::shared_ptr<const ItemImageLists> m_lists = std::make_shared<ItemImageLists>();
    QPoint m_pressedAt;              //< viewport coordinates of the last press

public:
    DWORD exStyle = 0; //< LVS_EX_* bits

    /** The row and column at a point of the client area and where the point lies. */
    int HitTest(LVHITTESTINFO& info)
    {
        info.iItem = info.iSubItem = -1;
        const QPoint p = viewport()->mapFrom(this, QPoint(info.pt.x, info.pt.y) + impl->ClientOrigin());
        const QRect area = viewport()->rect();
        if (!area.contains(p)) {
            info.flags = p.y() < area.top() ? LVHT_ABOVE : p.y() > area.bottom() ? LVHT_BELOW : p.x() < area.left() ? LVHT_TOLEFT : LVHT_TORIGHT;
            return -1;
        }
        QTreeWidgetItem* item = itemAt(p);
        const int column = columnAt(p.x());
        if (!item || column < 0) {
            info.flags = LVHT_NOWHERE;
            return -1;
        }
        info.flags = LVHT_ONITEMLABEL;
        if (const QRect icon = column == 0 ? DecorationRect(item) : QRect(); icon.contains(p))
            info.flags = p.x() < icon.left() + m_lists->StateWidth() ? LVHT_ONITEMSTATEICON : LVHT_ONITEMICON;
        info.iItem = indexOfTopLevelItem(item);
        info.iSubItem = column;
        return info.iItem;
    }
};

/** Draws each cell through the list's custom-draw stages. */
class CellDelegate final : public QStyledItemDelegate {
public:
    CellDelegate(ListViewBridge* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_list->PaintCell(painter, option, index, [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
            QStyledItemDelegate::paint(p, o, i);
        });
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_list->Virtual())
            option->text = m_list->CellText(index.row(), index.column());
    }

public:
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        return {base.width(), std::max(base.height(), m_list->SmallImageHeight())};
    }

private:
    ListViewBridge* m_list;
};

} // namespace

Bridge* MakeListView(ControlArgs& args)
{
    auto* w = new ListViewBridge(std::move(args.impl), args.parent);
    w->setRootIsDecorated(false);
    w->setUniformRowHeights(true);
    // columns keep the widths given: beside the last one there are no cells
    w->header()->setStretchLastSection(false);
    // a column may be made as narrow as its owner likes, down to none at all
    w->header()->setMinimumSectionSize(0);
    w->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    w->setItemDelegate(new CellDelegate(w));
    w->setDragEnabled(true); // reported as LVN_BEGINDRAG
    w->setColumnCount(0);
    w->setSelectionMode((args.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    w->setSelectionBehavior(QAbstractItemView::SelectRows);
    QObject::connect(w, &QTreeWidget::itemSelectionChanged, w, [w] {
        std::vector<bool> now(static_cast<size_t>(w->topLevelItemCount()));
        for (int i = 0; i < w->topLevelItemCount(); ++i)
            now[static_cast<size_t>(i)] = w->topLevelItem(i)->isSelected();
        std::vector<bool>& selected = w->selectedRows;
        selected.resize(now.size(), false);
        // rows that lose the selection first, then those that gain it; a row that gains it as
        // the current row (a click, the arrow keys) gains the focus with it, in one notification
        for (bool gained : {false, true})
            for (size_t i = 0; i < now.size(); ++i)
                if (now[i] != selected[i] && now[i] == gained) {
                    const bool current = w->currentItem() == w->topLevelItem(static_cast<int>(i));
                    const UINT state = LVIS_SELECTED | (gained && current ? LVIS_FOCUSED : 0u);
                    w->Notify(LVN_ITEMCHANGED, static_cast<int>(i), gained ? state : 0u, gained ? 0u : LVIS_SELECTED);
                }
        selected = std::move(now);
    });
    // a box checked or cleared, by the user or the program: the state image's change
    QObject::connect(w, &QTreeWidget::itemChanged, w, [w](QTreeWidgetItem* item, int column) {
        if (column != 0 || !(w->exStyle & LVS_EX_CHECKBOXES) || !item->data(0, Qt::CheckStateRole).isValid())
            return;
        const int now = static_cast<int>(item->checkState(0));
        const int before = item->data(0, kCheckRole).toInt();
        if (now == before)
            return;
        item->setData(0, kCheckRole, now);
        const auto image = [](int state) { return INDEXTOSTATEIMAGEMASK(state == Qt::Checked ? 2 : 1); };
        w->Notify(LVN_ITEMCHANGED, w->indexOfTopLevelItem(item), image(now), image(before));
    });
    QObject::connect(w, &QTreeWidget::itemClicked, w, [w](QTreeWidgetItem* item, int column) {
        w->Notify(NM_CLICK, w->indexOfTopLevelItem(item), 0, 0, column);
    });
    QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [w](QTreeWidgetItem* item, int column) {
        w->Notify(NM_DBLCLK, w->indexOfTopLevelItem(item), 0, 0, column);
    });
    return w;
}

} // namespace wq::mfc::detail
