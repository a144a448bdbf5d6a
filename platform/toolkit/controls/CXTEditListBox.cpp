/*
 * Edits, adds, deletes and moves list items, reached by keys through WindowProc or by header
 * buttons bound to the same methods. EditItem lays an InPlaceEdit over the item's row; ending the
 * edit runs EndEdit, which updates the list and notifies the parent. The editor pointer in Impl
 * doubles as the "edit is open" flag: while it is set, the new, delete and move actions do
 * nothing. Initialize needs the list's window and cuts the header's room from the top of the list;
 * the keys work without a header.
 */
#include "platform/toolkit/controls/CXTEditListBox.h"

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/impl/Companion.h"
#include "platform/toolkit/impl/QtSupport.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <functional>

BEGIN_MESSAGE_MAP(CXTEditListBox, CListBox)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

using wq::toolkit::detail::FromQString;
using wq::toolkit::detail::ToQString;

namespace {

/** The in-place editor: Enter commits, Escape gives up, leaving it commits. It takes the keys it
 *  ends on, so that they never reach the dialog (whose Escape would close it). */
class InPlaceEdit final : public QLineEdit {
public:
    InPlaceEdit(QWidget* parent, std::function<void(bool)> done) : QLineEdit(parent), m_done(std::move(done)) {}
    void Finish(bool commit)
    {
        if (m_finished)
            return;
        // Set before the callback runs: the callback hides the editor, which can take its focus
        // and bring focusOutEvent back here. Without the flag an Escape could be followed by a
        // commit.
        m_finished = true;
        m_done(commit);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape) {
            e->accept();
            Finish(e->key() != Qt::Key_Escape);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        Finish(true);
    }

private:
    std::function<void(bool)> m_done;
    bool m_finished = false;
};

// The values index Impl::buttons, so kActions, the array's size, has to stay last.
enum Action { kNew, kDelete, kUp, kDown, kActions };

} // namespace

struct CXTEditListBox::Impl {
    CString title;
    DWORD style = LBS_XT_DEFAULT;
    std::unique_ptr<CWnd> header;
    // The buttons belong to the header's content widget; a QPointer turns null when its button is
    // deleted. Actions that are not offered leave theirs null.
    QPointer<QToolButton> buttons[kActions];
    QPointer<InPlaceEdit> editor;
    // Row being edited, -1 while no edit is open. EndEdit checks it against the count again, as
    // the list may have changed meanwhile.
    int editIndex = -1;
    bool editingNew = false;

    QListWidget* List(HWND hwnd) const { return qobject_cast<QListWidget*>(wq::mfc::WidgetOf(hwnd)); }
    bool Offers(Action a) const
    {
        // The two hiding styles are independent: LBS_XT_ONLY_UP_DOWN rules out new and delete,
        // LBS_XT_HIDE_UP_DOWN both moves, and with both set none of the four is offered. In-place
        // editing is not asked about here.
        if (a == kNew || a == kDelete)
            return !(style & LBS_XT_ONLY_UP_DOWN);
        return !(style & LBS_XT_HIDE_UP_DOWN);
    }
    int HeaderHeight() const
    {
        // At least 22 pixels, more for a tall font: a font height of 13 gives 21, so 22; a height
        // of 18 gives 26. Without a header window it is 0, so callers can subtract it
        // unconditionally.
        return header && header->m_hWnd ? std::max(22, wq::mfc::WidgetOf(header->m_hWnd)->fontMetrics().height() + 8) : 0;
    }
};

CXTEditListBox::CXTEditListBox() : m_impl(std::make_unique<Impl>()) {}

CXTEditListBox::~CXTEditListBox()
{
    // The editor is a child of the list's viewport but its callback holds this object, so it must
    // not outlive it. Deleting a null pointer does nothing.
    delete m_impl->editor.data();
    m_impl->header.reset();
}

void CXTEditListBox::SetListEditStyle(const WCHAR* title, DWORD style)
{
    // Only stored. The title is read when Initialize builds the header, while Offers reads the
    // style at each action, so a later change reaches the keys but not the buttons already made.
    m_impl->title = title ? title : u"";
    m_impl->style = style;
}

DWORD CXTEditListBox::GetListEditStyle() const
{
    return m_impl->style;
}

BOOL CXTEditListBox::Initialize(BOOL autoFont)
{
    CWnd* owner = GetParent();
    if (!m_hWnd || !owner)
        return FALSE;
    // A second call, or a style without a toolbar, counts as success and changes nothing.
    if (m_impl->header || (m_impl->style & LBS_XT_NOTOOLBAR))
        return TRUE;
    CRect r;
    GetWindowRect(&r);
    // Both the header and the list are children of the owner, so the rectangle is needed in the
    // owner's client coordinates.
    owner->ScreenToClient(&r);
    auto header = std::make_unique<CWnd>();
    const DWORD visible = IsWindowVisible() ? WS_VISIBLE : 0;
    if (!header->CreateEx(0, u"XTEditListHeader", u"", WS_CHILD | visible, CRect(r.left, r.top, r.right, r.top + 22), owner, 0xFFFF))
        return FALSE;
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    content->setBackgroundRole(QPalette::Button);
    if (autoFont)
        if (CFont* font = GetFont())
            content->setFont(wq::toolkit::detail::ToQFont(*font, content->font()));
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(4, 1, 1, 1);
    row->setSpacing(1);
    row->addWidget(new QLabel(ToQString(m_impl->title), content), 1);
    const struct {
        Action action;
        const char* name;
        const char* tip;
        QStyle::StandardPixmap icon;
        void (CXTEditListBox::*run)();
    } actions[] = {
        {kNew, "new", "New (Insert)", QStyle::SP_FileIcon, &CXTEditListBox::NewItem},
        {kDelete, "delete", "Delete (Delete)", QStyle::SP_DialogDiscardButton, &CXTEditListBox::DeleteItem},
        {kUp, "up", "Move Item Up (Alt+Up Arrow)", QStyle::SP_ArrowUp, &CXTEditListBox::MoveItemUp},
        {kDown, "down", "Move Item Down (Alt+Down Arrow)", QStyle::SP_ArrowDown, &CXTEditListBox::MoveItemDown},
    };
    for (const auto& a : actions) {
        if (!m_impl->Offers(a.action))
            continue;
        auto* button = new QToolButton(content);
        button->setObjectName(QString::fromLatin1(a.name));
        button->setToolTip(QString::fromLatin1(a.tip));
        button->setIcon(content->style()->standardIcon(a.icon));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus); // the keys act on the list, which keeps the focus
        // The button is also the connection's context, so the connection ends with it; the lambda
        // itself holds a plain pointer to this list.
        QObject::connect(button, &QToolButton::clicked, button, [this, run = a.run] { (this->*run)(); });
        row->addWidget(button);
        m_impl->buttons[a.action] = button;
    }
    wq::toolkit::detail::HostWidget(header->m_hWnd, content);
    header->EnableWindow(IsWindowEnabled());
    // Stored before HeaderHeight and PlaceHeader run, as both read it from Impl. With a height of
    // 24, a list at top 40 and 200 high moves to top 64 and is 176 high, and the header fills 40
    // to 64.
    m_impl->header = std::move(header);
    // The list gives the header its room; its move places the header.
    const int h = m_impl->HeaderHeight();
    MoveWindow(r.left, r.top + h, r.Width(), std::max(0, r.Height() - h));
    PlaceHeader();
    wq::toolkit::detail::FollowControl(m_hWnd, m_impl->header->m_hWnd, [this] { PlaceHeader(); });
    return TRUE;
}

BOOL CXTEditListBox::IsEditing() const
{
    return m_impl->editor ? TRUE : FALSE;
}

void CXTEditListBox::Notify(UINT code)
{
    // SendMessage returns after the parent has handled the code, so the parent's handler may
    // already have changed the list when Notify comes back. For id 1001 and code 10031 the low
    // word is 1001 and the high word 10031.
    if (CWnd* owner = GetParent())
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code)), reinterpret_cast<LPARAM>(m_hWnd));
}

void CXTEditListBox::EditItem(int index)
{
    QListWidget* list = m_impl->List(m_hWnd);
    // An open edit is left alone rather than replaced; an index outside the list, such as the -1
    // of an empty selection, is ignored.
    if (!list || index < 0 || index >= GetCount() || m_impl->editor)
        return;
    SetCurSel(index);
    QListWidgetItem* item = list->item(index);
    list->scrollToItem(item);
    m_impl->editIndex = index;
    auto* editor = new InPlaceEdit(list->viewport(), [this](bool commit) { EndEdit(commit); });
    QRect r = list->visualItemRect(item);
    // A row may be lower than a line edit needs: a 16-pixel row with a hint of 22 gets a 22-pixel
    // editor that overlaps the row below.
    r.setHeight(std::max(r.height(), editor->sizeHint().height()));
    editor->setGeometry(r);
    editor->setFont(list->font());
    editor->setText(item->text());
    editor->selectAll();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    m_impl->editor = editor;
}

void CXTEditListBox::EndEdit(bool commit)
{
    InPlaceEdit* editor = m_impl->editor;
    if (!editor)
        return;
    // Cleared before hide(), which can take the focus and call EndEdit(true) again; that nested
    // call then finds no editor and returns. This matters when OnEnable calls directly, since the
    // editor's own finished flag is not set then.
    m_impl->editor = nullptr;
    const QString text = editor->text().trimmed();
    editor->hide();
    editor->deleteLater(); // it may be the one calling
    const int index = m_impl->editIndex;
    // Read and reset in one step, so that the next edit of an existing item is not taken for a new
    // one.
    const bool isNew = std::exchange(m_impl->editingNew, false);
    m_impl->editIndex = -1;
    if (!m_hWnd || index < 0 || index >= GetCount())
        return;
    SetFocus();
    CString old;
    GetText(index, old);
    // An empty text is given up like Escape: the list keeps no blank entries.
    if (!commit || text.isEmpty()) {
        if (isNew) {
            DeleteString(static_cast<UINT>(index));
            // Selects the item that moved into the gap, or the new last one: removing index 2 of 3
            // selects 1. An emptied list gives -1, no selection.
            SetCurSel(std::min(index, GetCount() - 1));
        }
        Notify(LBN_XT_LABELEDITCANCEL);
        return;
    }
    // The text is replaced by deleting and inserting the item, so its data is saved first and set
    // again. Unchanged text skips this but is still notified as a commit.
    if (text != ToQString(old)) {
        const DWORD_PTR data = GetItemData(index);
        DeleteString(static_cast<UINT>(index));
        InsertString(index, FromQString(text));
        SetItemData(index, data);
        SetCurSel(index);
    }
    Notify(isNew ? LBN_XT_NEWITEM : LBN_XT_LABELEDITEND);
}

void CXTEditListBox::NewItem()
{
    if (!m_hWnd || !m_impl->Offers(kNew) || m_impl->editor)
        return;
    // Index -1 appends at the end. The blank item is there only for the editor to lie on; EndEdit
    // removes it if the edit is given up.
    const int index = InsertString(-1, u"");
    if (index < 0)
        return;
    // Set before EditItem, so that EndEdit knows to remove the blank item on a cancel and to
    // report LBN_XT_NEWITEM on a commit.
    m_impl->editingNew = true;
    EditItem(index);
}

void CXTEditListBox::DeleteItem()
{
    const int index = GetCurSel();
    if (!m_hWnd || !m_impl->Offers(kDelete) || m_impl->editor || index < 0)
        return;
    // Sent while the item still exists, so the parent can read its text and data. The handler may
    // destroy the window or shorten the list, hence the second check.
    Notify(LBN_XT_PREDELETEITEM);
    if (!m_hWnd || index >= GetCount())
        return;
    DeleteString(static_cast<UINT>(index));
    SetCurSel(std::min(index, GetCount() - 1));
    Notify(LBN_XT_DELETEITEM);
}

void CXTEditListBox::MoveItem(int from, int to)
{
    CString text;
    GetText(from, text);
    const DWORD_PTR data = GetItemData(from);
    // The item is removed first, so `to` is its final index: in A B C D, moving 2 to 3 leaves A B
    // D, and inserting at 3 gives A B D C.
    DeleteString(static_cast<UINT>(from));
    InsertString(to, text);
    SetItemData(to, data);
    SetCurSel(to);
}

void CXTEditListBox::MoveItemUp()
{
    const int index = GetCurSel();
    if (!m_hWnd || !m_impl->Offers(kUp) || m_impl->editor || index <= 0)
        return;
    MoveItem(index, index - 1);
    Notify(LBN_XT_MOVEITEMUP);
}

void CXTEditListBox::MoveItemDown()
{
    const int index = GetCurSel();
    if (!m_hWnd || !m_impl->Offers(kDown) || m_impl->editor || index < 0 || index + 1 >= GetCount())
        return;
    MoveItem(index, index + 1);
    Notify(LBN_XT_MOVEITEMDOWN);
}

LRESULT CXTEditListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The in-place editor is part of the list for the dialog around it: while it is open Enter
    // and Escape end the edit (the editor takes them) instead of pressing the dialog's default
    // or Cancel button.
    if (message == WM_GETDLGCODE && m_impl->editor)
        return CListBox::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    if (message == WM_KEYDOWN) {
        switch (wParam) {
        case VK_F2: EditItem(GetCurSel()); return 0;
        case VK_INSERT:
            if (m_impl->Offers(kNew)) {
                NewItem();
                return 0;
            }
            break;
        case VK_DELETE:
            if (m_impl->Offers(kDelete)) {
                DeleteItem();
                return 0;
            }
            break;
        default: break;
        }
    }
    // Alt+arrow comes as a system key; a layer that does not tell system keys apart sends it
    // as a plain key with Alt held.
    const bool altArrow = (wParam == VK_UP || wParam == VK_DOWN)
        && (message == WM_SYSKEYDOWN || (message == WM_KEYDOWN && (QGuiApplication::keyboardModifiers() & Qt::AltModifier)));
    // Asking for kUp covers both arrows, as Offers treats up and down alike. Where moving is not
    // offered the key goes on to the base class.
    if (altArrow && m_impl->Offers(kUp)) {
        if (wParam == VK_UP)
            MoveItemUp();
        else
            MoveItemDown();
        return 0;
    }
    if (message == WM_LBUTTONDBLCLK) {
        // The base class goes first, so that the click has set the selection before EditItem reads
        // it.
        const LRESULT r = CListBox::WindowProc(message, wParam, lParam);
        EditItem(GetCurSel());
        return r;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

void CXTEditListBox::PlaceHeader()
{
    CWnd* owner = GetParent();
    if (!m_impl->header || !m_impl->header->m_hWnd || !owner)
        return;
    CRect r;
    GetWindowRect(&r);
    owner->ScreenToClient(&r);
    const int h = m_impl->HeaderHeight();
    // Sits directly on top of the list, at the list's width; it relies on the list having been
    // lowered by the header's height.
    m_impl->header->MoveWindow(r.left, r.top - h, r.Width(), h);
}

void CXTEditListBox::OnEnable(BOOL enable)
{
    CListBox::OnEnable(enable);
    // Does nothing when no edit is open. A new item still being edited is removed, and the parent
    // gets the cancel notification.
    if (!enable)
        EndEdit(false);
}
