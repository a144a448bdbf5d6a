#include "platform/mfc/Menu.h"

#include "platform/afx/QtText.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/WndImpl.h"
#include "platform/win/WinMessages.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct HMENU__ {
    struct Item {
        UINT flags = 0;
        UINT id = 0;
        HMENU sub = nullptr;
        std::u16string text;
        ULONG_PTR data = 0;
        HBITMAP unchecked = nullptr; //< SetMenuItemBitmaps
        HBITMAP checked = nullptr;
    };
    std::vector<Item> items;
    CMenu* object = nullptr;        //< the attached object
    std::unique_ptr<CMenu> kept;    //< one made by FromHandle
};

namespace {

// Menus are made and used on the GUI thread.
std::set<HMENU>& Menus()
{
    static std::set<HMENU> menus;
    return menus;
}

HMENU Valid(HMENU menu) { return menu && Menus().count(menu) ? menu : nullptr; }

/** A menu changed: a window showing it as its bar shows the change soon after. */
void BarChanged(HMENU menu);

HMENU New()
{
    auto* menu = new HMENU__; // NOLINT: owned by the registry until DestroyMenu
    Menus().insert(menu);
    return menu;
}

/** The item named by position or (searching sub-menus too) by command. */
HMENU__::Item* Find(HMENU menu, UINT item, UINT flags, HMENU* holder = nullptr, size_t* index = nullptr)
{
    if (!Valid(menu))
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size())
            return nullptr;
        if (holder) *holder = menu;
        if (index) *index = item;
        return &menu->items[item];
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
        HMENU__::Item& it = menu->items[i];
        if (it.sub) {
            if (HMENU__::Item* inner = Find(it.sub, item, flags, holder, index))
                return inner;
        } else if (!(it.flags & MF_SEPARATOR) && it.id == item) {
            if (holder) *holder = menu;
            if (index) *index = i;
            return &it;
        }
    }
    return nullptr;
}

/** Whether `menu` is `inner` or opens it through its sub-menus. */
bool Reaches(HMENU menu, HMENU inner)
{
    if (menu == inner)
        return true;
    for (const HMENU__::Item& it : menu->items)
        if (Valid(it.sub) && Reaches(it.sub, inner))
            return true;
    return false;
}

/** A sub-menu an item of `menu` may open: a live menu that does not lead back to `menu`. */
bool AcceptableSub(HMENU menu, UINT flags, UINT_PTR item)
{
    if (!(flags & MF_POPUP))
        return true;
    const HMENU sub = Valid(reinterpret_cast<HMENU>(item));
    return sub && !Reaches(sub, menu);
}

HMENU__::Item MakeItem(UINT flags, UINT_PTR item, const WCHAR* text)
{
    HMENU__::Item it;
    it.flags = flags & ~MF_BYPOSITION;
    if (flags & MF_POPUP)
        it.sub = Valid(reinterpret_cast<HMENU>(item));
    else
        it.id = static_cast<UINT>(item);
    if (flags & MF_OWNERDRAW)
        it.data = reinterpret_cast<ULONG_PTR>(text);
    else if (text)
        it.text = text;
    return it;
}

using wq::afx::ToQString;

/** The identifier the measure and draw requests carry: the command, or the sub-menu's handle
 *  (cut to 32 bits, as the system does) for a pop-up item. */
UINT RequestId(const HMENU__::Item& item)
{
    return item.sub ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(item.sub)) : item.id;
}

thread_local HMENU t_measuring = nullptr;

/** Asks the owner; its default handling hands the request to the menu's object. Without an owner
 *  window the object is asked directly. */
QSize Measure(HWND owner, HMENU menu, const HMENU__::Item& item)
{
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, RequestId(item), 0, 0, item.data};
    if (::IsWindow(owner)) {
        const HMENU outer = std::exchange(t_measuring, menu);
        ::SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        t_measuring = outer;
    } else if (Valid(menu) && menu->object) {
        menu->object->MeasureItem(&mis);
    }
    return {std::max<int>(1, static_cast<int>(std::min<UINT>(mis.itemWidth, 4096))),
        std::max<int>(1, static_cast<int>(std::min<UINT>(mis.itemHeight, 4096)))};
}

/** The item painted by the owner (its default handling hands it to the menu's object), or by the
 *  object directly when there is no owner window; on black where nothing paints. */
QImage Draw(HWND owner, HMENU menu, const HMENU__::Item& item, QSize size, bool selected)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc, size.width(), size.height());
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT all{0, 0, size.width(), size.height()};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    UINT state = selected ? ODS_SELECTED : 0;
    if (item.flags & MF_CHECKED)
        state |= ODS_CHECKED;
    if (item.flags & (MF_GRAYED | MF_DISABLED))
        state |= ODS_GRAYED | ODS_DISABLED;
    DRAWITEMSTRUCT dis{ODT_MENU, 0, RequestId(item), ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(menu), dc, all, item.data};
    if (::IsWindow(owner))
        ::SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    else if (Valid(menu) && menu->object)
        menu->object->DrawItem(&dis);
    ::SelectObject(dc, old);
    QImage picture = wq::mfc::BitmapImage(bitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return picture;
}

class TrackedMenu;

/** The end of a menu loop: the window hears that no item is highlighted, then that the loop is
 *  over (when it is still there). */
void EndMenuLoop(HWND owner, BOOL trackPopup)
{
    if (::IsWindow(owner))
        ::SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (::IsWindow(owner))
        ::SendMessageW(owner, WM_EXITMENULOOP, static_cast<WPARAM>(trackPopup), 0);
}

/** A tracked or system menu's loop: the window hears it begin and the menu about to show, and
 *  at the end of the scope that it is over. */
class MenuLoop {
public:
    MenuLoop(HWND owner, HMENU menu, BOOL trackPopup) : m_owner(owner), m_trackPopup(trackPopup)
    {
        ::SendMessageW(owner, WM_ENTERMENULOOP, static_cast<WPARAM>(trackPopup), 0);
        ::SendMessageW(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    }
    ~MenuLoop() { EndMenuLoop(m_owner, m_trackPopup); }
    MenuLoop(const MenuLoop&) = delete;
    MenuLoop& operator=(const MenuLoop&) = delete;

private:
    HWND m_owner;
    BOOL m_trackPopup;
};

/** While a menu is up: the keyboard focus is where it was before the menu once the menu has gone
 *  (as the window system keeps it), unless something else took it meanwhile. */
class KeepFocus {
public:
    KeepFocus() : m_focus(QApplication::focusWidget()) {}
    ~KeepFocus()
    {
        if (m_focus && !QApplication::focusWidget())
            wq::mfc::detail::GiveFocus(m_focus);
    }
    KeepFocus(const KeepFocus&) = delete;
    KeepFocus& operator=(const KeepFocus&) = delete;

private:
    QPointer<QWidget> m_focus;
};

/** WM_MENUSELECT for the item at `position` of `menu`: its command (or, for an item that opens a
 *  sub-menu, its position) and its state. */
void SelectMessage(HWND owner, HMENU menu, const HMENU__::Item& item, int position, bool system)
{
    UINT flags = (item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_OWNERDRAW | MF_POPUP)) | MF_HILITE;
    if (item.sub)
        flags |= MF_POPUP;
    if (system)
        flags |= MF_SYSMENU;
    const UINT id = item.sub ? static_cast<UINT>(position) : item.id;
    ::SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(menu));
}


/** How a menu dropped down from a menu bar closed without a choice: Left or Right asked for the
 *  bar's neighbouring menu (-1, +1), or Escape closed it (the bar keeps the keyboard). */
struct BarTrack {
    int step = 0;
    bool escaped = false;
};

// Owner-drawn items keep the menu's own layout, keyboard and sub-menu handling; only their size
// and their picture come from the owner.
class OwnerDrawStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        // as on the original platform, a disabled item is highlighted under the mouse
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

class TrackedMenu : public QMenu {
public:
    TrackedMenu(QWidget* parent, HMENU menu, HWND owner, TrackedMenu* root, UINT& chosen, BarTrack* bar = nullptr)
        : QMenu(parent), m_menu(menu), m_owner(owner), m_root(root ? root : this), m_chosen(chosen), m_bar(bar)
    {
        auto* style = new OwnerDrawStyle;
        style->setParent(this);
        setStyle(style);
        Build();
        QObject::connect(this, &QMenu::hovered, this, [this](QAction* action) { Highlighted(action); });
    }

    /** The window's system menu: its highlights say so, and its items show greyed where
     *  `allowed` rules their commands out, whatever the program left them (the menu itself
     *  keeps the program's states). Called before the menu shows. */
    void MarkSystem(const std::function<bool(UINT)>& allowed)
    {
        m_system = true;
        for (auto& [action, entry] : m_items)
            if (!entry.item.sub && !(entry.item.flags & MF_SEPARATOR) && !allowed(entry.item.id)) {
                entry.item.flags |= MF_GRAYED;
                const_cast<QAction*>(action)->setEnabled(false);
            }
    }

    /** The owner-drawn item an action shows, or null. */
    const HMENU__::Item* OwnerDrawn(const QAction* action) const
    {
        const auto found = m_items.find(action);
        return found != m_items.end() && (found->second.item.flags & MF_OWNERDRAW) ? &found->second.item : nullptr;
    }
    const QAction* Styling() const { return m_styling; }
    QSize MeasuredSize(const QAction* action) const
    {
        const auto found = m_items.find(action);
        return found != m_items.end() ? found->second.size : QSize();
    }
    HMENU Handle() const { return m_menu; }
    HWND Owner() const { return m_owner; }

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override
    {
        m_styling = action;
        QMenu::initStyleOption(option, action);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_bar && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            // a bar's menu: Left from the top menu and Right where no sub-menu opens go to the
            // bar's neighbouring menus; Escape on the top menu gives the keyboard back to the bar
            const QAction* active = activeAction();
            const bool toLeft = e->key() == Qt::Key_Left && this == m_root;
            const bool toRight = e->key() == Qt::Key_Right && !(active && active->menu() && active->isEnabled());
            if (toLeft || toRight) {
                m_bar->step = toLeft ? -1 : 1;
                m_root->close();
                return;
            }
            if (e->key() == Qt::Key_Escape && this == m_root)
                m_bar->escaped = true;
        }
        const QString typed = e->text();
        if (typed.size() != 1 || !typed[0].isPrint() || HasMnemonic(typed[0]) || !::IsWindow(m_owner)) {
            QMenu::keyPressEvent(e);
            return;
        }
        const LRESULT answer = ::SendMessageW(m_owner, WM_MENUCHAR, MAKEWPARAM(typed[0].unicode(), MF_POPUP),
            reinterpret_cast<LPARAM>(m_menu));
        const auto position = static_cast<size_t>(LOWORD(static_cast<uintptr_t>(answer)));
        const QList<QAction*> all = actions();
        if (HIWORD(static_cast<uintptr_t>(answer)) == MNC_EXECUTE && position < static_cast<size_t>(all.size())) {
            QAction* action = all[static_cast<qsizetype>(position)];
            if (!action->isEnabled() || action->isSeparator())
                return;
            if (action->menu()) {
                setActiveAction(action);
                QKeyEvent open(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
                QMenu::keyPressEvent(&open);
                return;
            }
            action->trigger();
            m_root->close();
            return;
        }
        if (HIWORD(static_cast<uintptr_t>(answer)) == MNC_SELECT) {
            if (position < static_cast<size_t>(all.size()) && !all[static_cast<qsizetype>(position)]->isSeparator())
                setActiveAction(all[static_cast<qsizetype>(position)]);
            return;
        }
        QMenu::keyPressEvent(e);
    }

private:
    struct Entry {
        HMENU__::Item item;
        QSize size;
    };

    /** The owner hears which item is highlighted now (once per change). */
    void Highlighted(QAction* action)
    {
        const auto found = m_items.find(action);
        if (action == m_highlighted || found == m_items.end() || !::IsWindow(m_owner))
            return;
        m_highlighted = action;
        SelectMessage(m_owner, m_menu, found->second.item, static_cast<int>(actions().indexOf(action)), m_system);
    }

    bool HasMnemonic(QChar c) const
    {
        const QKeySequence wanted(QKeyCombination(Qt::ALT, static_cast<Qt::Key>(c.toUpper().unicode())));
        const QList<QAction*> all = actions();
        return std::any_of(all.begin(), all.end(),
            [&wanted](const QAction* a) { return !a->text().isEmpty() && QKeySequence::mnemonic(a->text()) == wanted; });
    }

    void Build()
    {
        // a copy: measuring an owner-drawn item may let the program change or destroy the menu
        const std::vector<HMENU__::Item> items = m_menu->items;
        for (const HMENU__::Item& it : items) {
            const bool ownerDrawn = (it.flags & MF_OWNERDRAW) != 0;
            const bool enabled = !(it.flags & (MF_GRAYED | MF_DISABLED));
            QAction* action = nullptr;
            if (it.flags & MF_SEPARATOR) {
                action = addSeparator();
            } else if (it.sub && Valid(it.sub)) {
                auto* sub = new TrackedMenu(this, it.sub, m_owner, m_root, m_chosen, m_bar);
                sub->setTitle(ownerDrawn ? QString() : ToQString(it.text));
                action = addMenu(sub);
            } else {
                action = addAction(ownerDrawn ? QString() : ToQString(it.text));
                if (!ownerDrawn && (it.flags & MF_CHECKED)) {
                    action->setCheckable(true);
                    action->setChecked(true);
                }
                UINT& chosen = m_chosen;
                const UINT id = it.id;
                QObject::connect(action, &QAction::triggered, [&chosen, id] { chosen = id; });
            }
            action->setEnabled(enabled);
            m_items[action] = Entry{it, ownerDrawn ? Measure(m_owner, m_menu, it) : QSize()};
        }
    }

    HMENU m_menu;
    HWND m_owner;
    TrackedMenu* m_root;
    UINT& m_chosen;
    BarTrack* m_bar;
    std::map<const QAction*, Entry> m_items;
    mutable const QAction* m_styling = nullptr;
    const QAction* m_highlighted = nullptr;
    bool m_system = false;
};

QSize OwnerDrawStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const
{
    const auto* menu = dynamic_cast<const TrackedMenu*>(widget);
    if (type == CT_MenuItem && menu && menu->OwnerDrawn(menu->Styling()))
        return menu->MeasuredSize(menu->Styling());
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void OwnerDrawStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* menu = dynamic_cast<const TrackedMenu*>(widget);
    const HMENU__::Item* item = menu ? menu->OwnerDrawn(menu->Styling()) : nullptr;
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const bool selected = (option->state & State_Selected) != 0;
    painter->drawImage(option->rect.topLeft(), Draw(menu->Owner(), menu->Handle(), *item, option->rect.size(), selected));
}

void Destroy(HMENU menu)
{
    if (!Valid(menu))
        return;
    Menus().erase(menu);
    // items of other menus that open this one no longer do: a freed handle is never followed
    for (HMENU other : Menus())
        for (HMENU__::Item& it : other->items)
            if (it.sub == menu)
                it.sub = nullptr;
    for (const HMENU__::Item& it : menu->items)
        Destroy(it.sub);
    if (menu->object)
        menu->object->m_hMenu = nullptr;
    delete menu; // NOLINT
}

} // namespace

HMENU CreatePopupMenu() { return New(); }
HMENU CreateMenu() { return New(); }
BOOL DestroyMenu(HMENU menu)
{
    if (!Valid(menu))
        return FALSE;
    Destroy(menu);
    return TRUE;
}
BOOL IsMenu(HMENU menu) { return Valid(menu) != nullptr; }

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, const WCHAR* text)
{
    if (!Valid(menu) || !AcceptableSub(menu, flags, item))
        return FALSE;
    menu->items.push_back(MakeItem(flags, item, text));
    BarChanged(menu);
    return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, const WCHAR* text)
{
    if (!Valid(menu) || !AcceptableSub(menu, flags, item))
        return FALSE;
    HMENU holder = menu;
    size_t index = menu->items.size();
    if ((flags & MF_BYPOSITION)) {
        index = std::min<size_t>(position, menu->items.size());
    } else if (!Find(menu, position, MF_BYCOMMAND, &holder, &index)) {
        holder = menu;
        index = menu->items.size();
    }
    if (!AcceptableSub(holder, flags, item))
        return FALSE;
    holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags, item, text));
    BarChanged(holder);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU holder = nullptr;
    size_t index = 0;
    if (!Find(menu, position, flags, &holder, &index))
        return FALSE;
    holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(index));
    BarChanged(holder);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU holder = nullptr;
    size_t index = 0;
    if (!Find(menu, position, flags, &holder, &index))
        return FALSE;
    HMENU sub = holder->items[index].sub;
    holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(index));
    Destroy(sub);
    BarChanged(holder);
    return TRUE;
}

int GetMenuItemCount(HMENU menu) { return Valid(menu) ? static_cast<int>(menu->items.size()) : -1; }

UINT GetMenuItemID(HMENU menu, int position)
{
    if (!Valid(menu) || position < 0 || position >= static_cast<int>(menu->items.size()))
        return static_cast<UINT>(-1);
    const HMENU__::Item& it = menu->items[static_cast<size_t>(position)];
    return it.sub ? static_cast<UINT>(-1) : it.id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    if (!Valid(menu) || position < 0 || position >= static_cast<int>(menu->items.size()))
        return nullptr;
    return menu->items[static_cast<size_t>(position)].sub;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    HMENU__::Item* it = Find(menu, item, flags);
    if (!it)
        return static_cast<DWORD>(-1);
    const DWORD previous = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    HMENU__::Item* it = Find(menu, item, flags);
    if (!it)
        return -1;
    const BOOL previous = static_cast<BOOL>(it->flags & (MF_GRAYED | MF_DISABLED));
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    BarChanged(menu);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    const HMENU__::Item* it = Find(menu, item, flags);
    if (!it)
        return static_cast<UINT>(-1);
    const UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_OWNERDRAW);
    if (!(it->flags & MF_POPUP))
        return state;
    const auto count = static_cast<UINT>(Valid(it->sub) ? std::min<size_t>(it->sub->items.size(), 0xFF) : 0);
    return (count << 8) | (state & 0xFF);
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, const WCHAR* text)
{
    HMENU holder = nullptr;
    size_t index = 0;
    if (!Find(menu, position, flags, &holder, &index) || !AcceptableSub(holder, flags, item))
        return FALSE;
    HMENU__::Item& it = holder->items[index];
    const HMENU old = it.sub;
    HMENU__::Item replacement = MakeItem(flags, item, text);
    replacement.unchecked = it.unchecked;
    replacement.checked = it.checked;
    it = std::move(replacement);
    if (old && old != it.sub)
        Destroy(old);
    BarChanged(holder);
    return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked)
{
    HMENU__::Item* it = Find(menu, position, flags);
    if (!it)
        return FALSE;
    it->unchecked = unchecked;
    it->checked = checked;
    return TRUE;
}

BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info)
{
    const HMENU__::Item* it = info ? Find(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
    if (!it)
        return FALSE;
    if (info->fMask & MIIM_FTYPE)
        info->fType = it->flags & (MF_SEPARATOR | MF_OWNERDRAW);
    if (info->fMask & MIIM_STATE)
        info->fState = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (info->fMask & MIIM_ID)
        info->wID = it->id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = it->sub;
    if (info->fMask & MIIM_CHECKMARKS) {
        info->hbmpChecked = it->checked;
        info->hbmpUnchecked = it->unchecked;
    }
    if (info->fMask & MIIM_DATA)
        info->dwItemData = it->data;
    return TRUE;
}

HMENU wq::mfc::MeasuringMenu() { return t_measuring; }

int GetMenuStringW(HMENU menu, UINT item, WCHAR* buffer, int maxCount, UINT flags)
{
    const HMENU__::Item* it = Find(menu, item, flags);
    if (!it)
        return 0;
    const int length = static_cast<int>(it->text.size());
    if (!buffer || maxCount <= 0)
        return length;
    const int n = std::min(length, maxCount - 1);
    std::copy_n(it->text.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!Valid(menu) || !::IsWindow(owner))
        return FALSE;
    const MenuLoop loop(owner, menu, TRUE);
    if (!Valid(menu) || !::IsWindow(owner))
        return FALSE;
    // the owner brings the items' state up to date before they show (a frame asks its views)
    ::SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
    if (!Valid(menu) || !::IsWindow(owner))
        return FALSE;
    // the menu takes the mouse while it is open: a drag of the owner's ends here
    ::ReleaseCapture();
    UINT chosen = 0;
    {
        // on the heap: a window destroyed while its menu is open deletes the menu with it
        const QPointer<TrackedMenu> q = new TrackedMenu(wq::mfc::WidgetOf(owner), menu, owner, nullptr, chosen);
        const KeepFocus focus;
        q->exec(QPoint(x, y));
        delete q.data();
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && !(flags & TPM_NONOTIFY))
        ::PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

// ---- menu bars ----------------------------------------------------------------------------------

using wq::mfc::detail::ImplOf;
using wq::mfc::detail::WndImpl;

namespace {

/** The window that shows each menu as its bar. */
std::map<HMENU, HWND>& Bars()
{
    static std::map<HMENU, HWND> bars;
    return bars;
}

bool g_barsPending = false;

void OpenBarItem(HWND hwnd, int index);

void RebuildBar(WndImpl* impl)
{
    auto* bar = qobject_cast<QMenuBar*>(impl->menuBar.data());
    if (!bar || !Valid(impl->menu))
        return;
    bar->clear();
    const HWND hwnd = impl->hwnd;
    for (const HMENU__::Item& it : impl->menu->items) {
        if (it.flags & MF_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction((it.flags & MF_OWNERDRAW) ? QString() : ToQString(it.text));
        action->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
        if (it.sub) {
            const int index = static_cast<int>(&it - impl->menu->items.data());
            QObject::connect(action, &QAction::triggered, bar, [hwnd, index] { OpenBarItem(hwnd, index); });
        } else {
            const UINT id = it.id;
            QObject::connect(action, &QAction::triggered, bar, [hwnd, id] {
                if (::IsWindow(hwnd))
                    ::PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            });
        }
    }
}


/** The bar of a window, its menu and the bar's action of an item, when all are there. */
struct BarParts {
    QMenuBar* bar = nullptr;
    HMENU menu = nullptr;
};

BarParts PartsOf(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    auto* bar = impl ? qobject_cast<QMenuBar*>(impl->menuBar.data()) : nullptr;
    if (!bar || !Valid(impl->menu) || !bar->isVisible())
        return {};
    return {bar, impl->menu};
}

QAction* BarAction(const BarParts& parts, int index)
{
    const QList<QAction*> actions = parts.bar->actions();
    return index >= 0 && index < actions.size() ? actions[index] : nullptr;
}

/** Drops the sub-menu of the bar's item down below it (the owner first hears WM_INITMENUPOPUP
 *  with the item's position); opened from the keyboard, its first item is selected. Returns
 *  the command chosen, 0 for none. */
UINT DropDown(HWND hwnd, int index, bool fromKeyboard, BarTrack& track)
{
    BarParts parts = PartsOf(hwnd);
    if (!parts.bar || index >= static_cast<int>(parts.menu->items.size()))
        return 0;
    const HMENU sub = parts.menu->items[static_cast<size_t>(index)].sub;
    if (!Valid(sub))
        return 0;
    ::SendMessageW(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(index, FALSE));
    parts = PartsOf(hwnd);
    QAction* action = parts.bar ? BarAction(parts, index) : nullptr;
    if (!action || !Valid(sub))
        return 0;
    ::ReleaseCapture();
    parts.bar->setActiveAction(action);
    UINT chosen = 0;
    // on the heap: a window destroyed while its menu is down deletes the menu with it, and that
    // ends the wait as a close does
    const QPointer<TrackedMenu> menu = new TrackedMenu(wq::mfc::WidgetOf(hwnd), sub, hwnd, nullptr, chosen, &track);
    menu->popup(parts.bar->mapToGlobal(parts.bar->actionGeometry(action).bottomLeft()));
    if (fromKeyboard)
        for (QAction* item : menu->actions())
            if (!item->isSeparator()) {
                menu->setActiveAction(item); // the window hears of it, and may go (the menu with it)
                break;
            }
    const KeepFocus focus;
    QEventLoop loop;
    if (menu) {
        QObject::connect(menu, &QMenu::aboutToHide, &loop, &QEventLoop::quit);
        QObject::connect(menu, &QObject::destroyed, &loop, &QEventLoop::quit);
    }
    if (menu && menu->isVisible())
        loop.exec();
    delete menu.data();
    return chosen;
}

/** Menu-bar keyboard mode: the bar's items are highlighted in turn and the keys go to the bar
 *  (Left, Right, Enter or Down to open, the items' mnemonics, Escape, Alt or F10 to leave). A
 *  sub-menu dropped down has the keys while it is open. A click anywhere ends the mode. */
class BarMode final : public QObject {
public:
    /** The one bar in keyboard mode, or null. */
    static BarMode*& Current()
    {
        static BarMode* current = nullptr;
        return current;
    }

    /** Alt, F10 or Alt with a character (`key`) on a window with a bar. */
    static bool Start(HWND hwnd, WCHAR key)
    {
        if (BarMode* current = Current()) {
            current->Leave(); // Alt or F10 again leaves
            if (!key)
                return true;
        }
        const BarParts parts = PartsOf(hwnd);
        if (!parts.bar || parts.menu->items.empty() || !::IsWindowEnabled(hwnd))
            return false;
        auto* mode = new BarMode(hwnd);
        ::SendMessageW(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(parts.menu), 0);
        if (Current() != mode)
            return true; // the window ended it
        if (!mode->Move(0, 0)) {
            mode->Leave();
            return false;
        }
        if (key)
            mode->Typed(QChar(key));
        return true;
    }

    /** Another menu takes the keyboard: the bar lets it go. */
    static void Stop()
    {
        if (BarMode* current = Current())
            current->Leave();
    }

    /** A click on an item with a sub-menu: the mode starts there and drops it down. */
    static void StartAt(HWND hwnd, int index)
    {
        if (BarMode* current = Current())
            current->Leave();
        auto* mode = new BarMode(hwnd);
        QPointer<BarMode> alive(mode);
        if (const BarParts parts = PartsOf(hwnd); parts.bar)
            ::SendMessageW(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(parts.menu), 0);
        if (alive && Current() == alive && mode->Move(index, 0))
            mode->Open(false);
        if (alive && !alive->m_open && Current() == alive)
            alive->Leave(); // the menu closed by a click elsewhere
    }

private:
    explicit BarMode(HWND hwnd) : QObject(QCoreApplication::instance()), m_hwnd(hwnd)
    {
        Current() = this;
        QCoreApplication::instance()->installEventFilter(this);
        ::SendMessageW(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    }

    void Leave()
    {
        if (Current() == this)
            Current() = nullptr;
        QCoreApplication::instance()->removeEventFilter(this);
        const BarParts parts = PartsOf(m_hwnd);
        if (parts.bar)
            parts.bar->setActiveAction(nullptr);
        m_open = false;
        if (!std::exchange(m_left, true)) {
            EndMenuLoop(m_hwnd, FALSE);
            deleteLater();
        }
    }

    /** Highlights the item `step` places from `from` (0: `from` itself), skipping separators
     *  and going round; false when the bar has no such item. */
    bool Move(int from, int step)
    {
        const BarParts parts = PartsOf(m_hwnd);
        const int count = parts.bar ? static_cast<int>(parts.menu->items.size()) : 0;
        if (count == 0)
            return false;
        const int direction = step < 0 ? -1 : 1;
        int index = (((from + step) % count) + count) % count;
        for (int tries = 0; tries < count; ++tries) {
            if (!(parts.menu->items[static_cast<size_t>(index)].flags & MF_SEPARATOR)) {
                m_index = index;
                if (QAction* action = BarAction(parts, index))
                    parts.bar->setActiveAction(action);
                if (std::exchange(m_highlighted, index) != index)
                    SelectMessage(m_hwnd, parts.menu, parts.menu->items[static_cast<size_t>(index)], index, false);
                return true;
            }
            index = (index + direction + count) % count;
        }
        return false;
    }

    /** Opens the highlighted item: its sub-menu drops down, or its command goes to the window.
     *  Left and Right in a dropped-down menu open the neighbouring ones. */
    void Open(bool fromKeyboard)
    {
        QPointer<BarMode> alive(this);
        for (;;) {
            const BarParts parts = PartsOf(m_hwnd);
            if (!parts.bar || m_index >= static_cast<int>(parts.menu->items.size())) {
                Leave();
                return;
            }
            const HMENU__::Item& item = parts.menu->items[static_cast<size_t>(m_index)];
            if (item.flags & (MF_GRAYED | MF_DISABLED))
                return;
            if (!item.sub) {
                Command(item.id);
                return;
            }
            BarTrack track;
            m_open = true;
            m_highlighted = -1; // back on the bar, the window hears of its item again
            const UINT chosen = DropDown(m_hwnd, m_index, fromKeyboard, track);
            if (!alive || Current() != this)
                return;
            m_open = false;
            if (chosen) {
                Command(chosen);
                return;
            }
            if (track.step == 0) {
                if (track.escaped)
                    Move(m_index, 0); // the bar keeps the keyboard
                else
                    Leave();
                return;
            }
            Move(m_index, track.step);
            const BarParts now = PartsOf(m_hwnd);
            if (!now.bar || !now.menu->items[static_cast<size_t>(m_index)].sub)
                return; // an item without a menu is only highlighted
            fromKeyboard = true;
        }
    }

    void Command(UINT id)
    {
        const HWND hwnd = m_hwnd;
        Leave();
        if (::IsWindow(hwnd))
            ::PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }

    /** A character: the item whose mnemonic it is opens; otherwise the window is asked
     *  (WM_MENUCHAR), and without its answer the mode ends. */
    void Typed(QChar c)
    {
        const BarParts parts = PartsOf(m_hwnd);
        if (!parts.bar) {
            Leave();
            return;
        }
        const QKeySequence wanted(QKeyCombination(Qt::ALT, static_cast<Qt::Key>(c.toUpper().unicode())));
        for (size_t i = 0; i < parts.menu->items.size(); ++i) {
            const HMENU__::Item& item = parts.menu->items[i];
            if (!(item.flags & (MF_SEPARATOR | MF_OWNERDRAW)) && QKeySequence::mnemonic(ToQString(item.text)) == wanted) {
                Move(static_cast<int>(i), 0);
                Open(true);
                return;
            }
        }
        const LRESULT answer = ::SendMessageW(m_hwnd, WM_MENUCHAR, MAKEWPARAM(c.unicode(), 0), reinterpret_cast<LPARAM>(parts.menu));
        const int position = LOWORD(static_cast<uintptr_t>(answer));
        const WORD action = HIWORD(static_cast<uintptr_t>(answer));
        // the answer names an item by position: one the bar does not have (or a separator)
        // selects nothing rather than the item the highlight would wrap round to
        const BarParts now = PartsOf(m_hwnd);
        const bool named = now.bar && position < static_cast<int>(now.menu->items.size())
                           && !(now.menu->items[static_cast<size_t>(position)].flags & MF_SEPARATOR);
        if (Current() == this && named && (action == MNC_EXECUTE || action == MNC_SELECT) && Move(position, 0) && m_index == position) {
            if (action == MNC_EXECUTE)
                Open(true);
            return;
        }
        QApplication::beep();
        if (Current() == this)
            Leave();
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (m_open || QApplication::activePopupWidget())
            return false; // a dropped-down menu has the keys (and takes the activation)
        switch (e->type()) {
        case QEvent::KeyPress: Key(*static_cast<QKeyEvent*>(e)); return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: e->accept(); return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: Leave(); return false;
        case QEvent::WindowDeactivate: {
            const BarParts parts = PartsOf(m_hwnd);
            if (!parts.bar || !parts.bar->window()->isActiveWindow())
                Leave();
            return false;
        }
        default: return false;
        }
    }

    void Key(const QKeyEvent& e)
    {
        if (!PartsOf(m_hwnd).bar) {
            Leave();
            return;
        }
        switch (e.key()) {
        case Qt::Key_Left: Move(m_index, -1); return;
        case Qt::Key_Right: Move(m_index, 1); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
        case Qt::Key_Up: Open(true); return;
        case Qt::Key_Escape:
        case Qt::Key_Alt:
        case Qt::Key_F10: Leave(); return;
        default: break;
        }
        const QString text = e.text();
        if (text.size() == 1 && text[0].isPrint() && !text[0].isSpace())
            Typed(text[0]);
    }

    HWND m_hwnd;
    int m_index = 0;
    int m_highlighted = -1; //< the bar item the window last heard of
    bool m_open = false;    //< a sub-menu is dropped down
    bool m_left = false;
};

void OpenBarItem(HWND hwnd, int index) { BarMode::StartAt(hwnd, index); }

void RebuildBars()
{
    g_barsPending = false;
    for (auto it = Bars().begin(); it != Bars().end();) {
        WndImpl* impl = ImplOf(it->second);
        if (!impl || impl->menu != it->first || !Valid(it->first)) {
            it = Bars().erase(it); // the window or the menu went, or the window shows another
            continue;
        }
        RebuildBar(impl);
        ++it;
    }
}

void BarChanged(HMENU menu)
{
    // queued: a program appends its items one by one, the bar is rebuilt once
    if (g_barsPending || !Bars().count(menu) || !QCoreApplication::instance())
        return;
    g_barsPending = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &RebuildBars, Qt::QueuedConnection);
}

} // namespace

namespace wq::mfc::detail {

void PlaceMenuBar(WndImpl* impl)
{
    QWidget* w = impl->Widget();
    if (QWidget* bar = impl->menuBar.data(); w && bar && !impl->menuBarHosted)
        bar->setGeometry(0, 0, w->width(), bar->sizeHint().height());
}

bool KeyMenu(HWND hwnd, WCHAR key) { return BarMode::Start(hwnd, key); }

bool KeySystemMenu(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    QWidget* w = impl ? impl->Widget() : nullptr;
    if (!w || (impl->style & WS_CHILD) || !(impl->style & WS_SYSMENU) || !::IsWindowEnabled(hwnd))
        return false;
    BarMode::Stop();
    const HMENU menu = ::GetSystemMenu(hwnd, FALSE);
    const MenuLoop loop(hwnd, menu, FALSE);
    ::SendMessageW(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
    impl = ImplOf(hwnd);
    if (!impl || !Valid(menu) || !impl->Widget())
        return false;
    w = impl->Widget();
    // what the window's style and state allow, over what the program left enabled; the
    // program's own states are kept for the next time
    const bool minimized = w->isMinimized();
    const bool maximized = w->isMaximized();
    const DWORD style = impl->style;
    const auto allowed = [=](UINT command) {
        switch (command) {
        case SC_RESTORE: return minimized || maximized;
        case SC_MOVE: return !maximized;
        case SC_SIZE: return (style & WS_THICKFRAME) && !minimized && !maximized;
        case SC_MINIMIZE: return (style & WS_MINIMIZEBOX) && !minimized;
        case SC_MAXIMIZE: return (style & WS_MAXIMIZEBOX) && !maximized;
        default: return true;
        }
    };
    ::ReleaseCapture();
    UINT chosen = 0;
    // on the heap: a window destroyed while its menu is open deletes the menu with it
    // (measuring an owner-drawn item may let the program change or destroy the menu; the shown
    // items are copies, so nothing is written back into it)
    const QPointer<TrackedMenu> shown = new TrackedMenu(w, menu, hwnd, nullptr, chosen);
    if (shown)
        shown->MarkSystem(allowed);
    // the window may go while it hears of the first item (the menu goes with it)
    for (QAction* item : shown ? shown->actions() : QList<QAction*>())
        if (!item->isSeparator()) {
            shown->setActiveAction(item);
            break;
        }
    if (shown && ::IsWindow(hwnd)) {
        const KeepFocus focus;
        shown->exec(w->mapToGlobal(QPoint(0, 0)));
        delete shown.data();
    }
    if (chosen && ::IsWindow(hwnd))
        ::PostMessageW(hwnd, WM_SYSCOMMAND, chosen, 0);
    return true;
}

} // namespace wq::mfc::detail

namespace {

/** The window no longer shows a bar another layer keeps (the bar stays that layer's). */
void LeaveHostedBar(WndImpl* impl)
{
    if (!impl->menuBarHosted)
        return;
    if (auto* bar = qobject_cast<QMenuBar*>(impl->menuBar.data()))
        bar->clear();
    impl->menuBar = nullptr;
    impl->menu = nullptr;
    impl->menuBarHosted = false;
}

} // namespace

BOOL wq::mfc::ShowMenuIn(HWND hwnd, QMenuBar* bar, HMENU menu)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->Widget() || (impl->style & WS_CHILD) || (menu && !Valid(menu)))
        return FALSE;
    if (!bar || !menu) {
        LeaveHostedBar(impl);
        return TRUE;
    }
    if (!impl->menuBarHosted && impl->menu)
        ::SetMenu(hwnd, nullptr); // one bar a window: the window's own goes
    impl = ImplOf(hwnd);
    if (!impl)
        return FALSE;
    if (impl->menuBar != bar)
        LeaveHostedBar(impl);
    impl->menu = menu;
    impl->menuBar = bar;
    impl->menuBarHosted = true;
    bar->setNativeMenuBar(false);
    bar->setProperty("wqNonClient", true); // its clicks are the bar's, not the window's
    Bars()[menu] = hwnd;
    RebuildBar(impl);
    return TRUE;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->Widget() || (impl->style & WS_CHILD) || (menu && !Valid(menu)))
        return FALSE;
    LeaveHostedBar(impl);
    if (impl->ownsMenu && impl->menu != menu) {
        DestroyMenu(impl->menu);
        impl->ownsMenu = false;
    }
    impl->menu = menu;
    if (!menu) {
        delete impl->menuBar.data();
    } else {
        Bars()[menu] = hwnd;
        if (!impl->menuBar) {
            auto* bar = new QMenuBar(impl->Widget());
            bar->setNativeMenuBar(false);
            bar->setProperty("wqNonClient", true); // outside the client area: it works on its own
            impl->menuBar = bar;
        }
        RebuildBar(impl);
        impl->menuBar->show();
    }
    PlaceMenuBar(impl);
    // the window keeps its size; its client area gave the bar its room or takes it back
    impl->SendSize();
    return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || (impl->style & WS_CHILD))
        return nullptr;
    if (revert) {
        DestroyMenu(std::exchange(impl->systemMenu, nullptr));
        return nullptr;
    }
    if (!Valid(impl->systemMenu)) {
        const HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, SC_RESTORE, u"&Restore");
        AppendMenuW(menu, MF_STRING, SC_MOVE, u"&Move");
        AppendMenuW(menu, MF_STRING, SC_SIZE, u"&Size");
        AppendMenuW(menu, MF_STRING, SC_MINIMIZE, u"Mi&nimize");
        AppendMenuW(menu, MF_STRING, SC_MAXIMIZE, u"Ma&ximize");
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, SC_CLOSE, u"&Close\tAlt+F4");
        impl->systemMenu = menu;
    }
    return impl->systemMenu;
}

HMENU GetMenu(HWND hwnd)
{
    const WndImpl* impl = ImplOf(hwnd);
    return impl && !impl->menuBarHosted && Valid(impl->menu) ? impl->menu : nullptr;
}

BOOL DrawMenuBar(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->menuBar)
        return FALSE;
    RebuildBar(impl);
    return TRUE;
}

// ---- CMenu ------------------------------------------------------------------------------------

CMenu::~CMenu()
{
    if (m_hMenu && Valid(m_hMenu) && m_hMenu->object == this) {
        HMENU menu = m_hMenu;
        m_hMenu = nullptr;
        menu->object = nullptr;
        Destroy(menu);
    }
}

BOOL CMenu::DestroyMenu()
{
    HMENU menu = Detach();
    return menu ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu || !Valid(menu))
        return FALSE;
    m_hMenu = menu;
    menu->object = this;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    if (Valid(menu) && menu->object == this)
        menu->object = nullptr;
    m_hMenu = nullptr;
    return menu;
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!Valid(menu))
        return nullptr;
    if (menu->object)
        return menu->object;
    if (!menu->kept) {
        menu->kept = std::make_unique<CMenu>();
        menu->kept->m_hMenu = menu; // not attached: it never destroys the menu
    }
    return menu->kept.get();
}

BOOL CMenu::SetMenuItemBitmaps(UINT position, UINT flags, CBitmap* unchecked, CBitmap* checked)
{
    return ::SetMenuItemBitmaps(m_hMenu, position, flags, unchecked ? unchecked->m_hObject : nullptr,
        checked ? checked->m_hObject : nullptr);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
    std::u16string buffer(static_cast<size_t>(length) + 1, u'\0');
    const int n = ::GetMenuStringW(m_hMenu, item, buffer.data(), length + 1, flags);
    buffer.resize(static_cast<size_t>(n));
    text = CString(buffer);
    return n;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
