#include "platform/mfc/Menu.h"

#include "platform/mfc/Gdi.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/win/WinMessages.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>

#include <memory>
#include <set>
#include <string>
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

QString ToQ(const std::u16string& s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

// One owner-drawn item: measured once, drawn by the owner into a bitmap on every paint.
class OwnerDrawnItem : public QWidget {
public:
    OwnerDrawnItem(HWND owner, HMENU menu, const HMENU__::Item& item, QSize size, QWidgetAction* action, QMenu* root)
        : m_owner(owner), m_menu(menu), m_item(item), m_size(size), m_action(action), m_root(root)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(dc, m_size.width(), m_size.height());
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        UINT state = 0;
        if (underMouse())
            state |= ODS_SELECTED;
        if (m_item.flags & MF_CHECKED)
            state |= ODS_CHECKED;
        if (m_item.flags & (MF_GRAYED | MF_DISABLED))
            state |= ODS_GRAYED | ODS_DISABLED;
        DRAWITEMSTRUCT dis{ODT_MENU, 0, m_item.id, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(m_menu), dc,
            RECT{0, 0, m_size.width(), m_size.height()}, m_item.data};
        if (::IsWindow(m_owner))
            ::SendMessageW(m_owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        if (Valid(m_menu) && m_menu->object)
            m_menu->object->DrawItem(&dis);
        ::SelectObject(dc, old);
        const QImage picture = wq::mfc::BitmapImage(bitmap);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        QPainter(this).drawImage(0, 0, picture);
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)
            update();
        return QWidget::event(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton || !m_action->isEnabled())
            return;
        m_action->trigger();
        if (m_root)
            m_root->close();
    }

private:
    HWND m_owner;
    HMENU m_menu;
    HMENU__::Item m_item;
    QSize m_size;
    QWidgetAction* m_action;
    QPointer<QMenu> m_root;
};

void Build(QMenu* q, QMenu* root, HMENU menu, HWND owner, UINT& chosen)
{
    for (const HMENU__::Item& it : menu->items) {
        if (it.flags & MF_SEPARATOR) {
            q->addSeparator();
            continue;
        }
        const bool enabled = !(it.flags & (MF_GRAYED | MF_DISABLED));
        if (it.sub) {
            QMenu* sub = q->addMenu(ToQ(it.text));
            sub->setEnabled(enabled);
            Build(sub, root, it.sub, owner, chosen);
            continue;
        }
        QAction* action = nullptr;
        if (it.flags & MF_OWNERDRAW) {
            MEASUREITEMSTRUCT mis{ODT_MENU, 0, it.id, 0, 0, it.data};
            if (::IsWindow(owner))
                ::SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            if (menu->object)
                menu->object->MeasureItem(&mis);
            const QSize size(std::max<int>(1, static_cast<int>(mis.itemWidth)), std::max<int>(1, static_cast<int>(mis.itemHeight)));
            auto* wa = new QWidgetAction(q);
            wa->setDefaultWidget(new OwnerDrawnItem(owner, menu, it, size, wa, root));
            q->addAction(wa);
            action = wa;
        } else {
            action = q->addAction(ToQ(it.text));
            if (it.flags & MF_CHECKED) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
        action->setEnabled(enabled);
        const UINT id = it.id;
        QObject::connect(action, &QAction::triggered, [&chosen, id] { chosen = id; });
    }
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
    if (!Valid(menu) || ((flags & MF_POPUP) && !Valid(reinterpret_cast<HMENU>(item))))
        return FALSE;
    menu->items.push_back(MakeItem(flags, item, text));
    return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, const WCHAR* text)
{
    if (!Valid(menu) || ((flags & MF_POPUP) && !Valid(reinterpret_cast<HMENU>(item))))
        return FALSE;
    HMENU holder = menu;
    size_t index = menu->items.size();
    if ((flags & MF_BYPOSITION)) {
        index = std::min<size_t>(position, menu->items.size());
    } else if (!Find(menu, position, MF_BYCOMMAND, &holder, &index)) {
        holder = menu;
        index = menu->items.size();
    }
    holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags, item, text));
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU holder = nullptr;
    size_t index = 0;
    if (!Find(menu, position, flags, &holder, &index))
        return FALSE;
    holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(index));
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
    if ((flags & MF_POPUP) && !Valid(reinterpret_cast<HMENU>(item)))
        return FALSE;
    HMENU holder = nullptr;
    size_t index = 0;
    if (!Find(menu, position, flags, &holder, &index))
        return FALSE;
    HMENU__::Item& it = holder->items[index];
    const HMENU old = it.sub;
    HMENU__::Item replacement = MakeItem(flags, item, text);
    replacement.unchecked = it.unchecked;
    replacement.checked = it.checked;
    it = std::move(replacement);
    if (old && old != it.sub)
        Destroy(old);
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
    UINT chosen = 0;
    {
        QMenu q(wq::mfc::WidgetOf(owner));
        Build(&q, &q, menu, owner, chosen);
        q.exec(QPoint(x, y));
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && !(flags & TPM_NONOTIFY))
        ::PostMessageW(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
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
