#include "platform/toolkit/frame/CXTPCommandBars.h"

#include "platform/mfc/Menu.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/ToolBar.h"
#include "platform/toolkit/frame/CXTPDockingPaneLayout.h"
#include "platform/toolkit/impl/FrameSite.h"
#include "platform/toolkit/impl/QtSupport.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPixmap>
#include <QSaveFile>
#include <QToolBar>
#include <QWidgetAction>

#include <algorithm>
#include <string>
#include <utility>

using wq::toolkit::detail::FrameSite;
using wq::toolkit::detail::FromQString;
using wq::toolkit::detail::ToQString;

namespace {

QMainWindow* MainOf(CWnd* site)
{
    FrameSite* s = site && site->m_hWnd ? FrameSite::Of(site->m_hWnd) : nullptr;
    return s ? s->Main() : nullptr;
}

} // namespace

// ---- controls

CXTPControl::~CXTPControl() = default;

QWidget* CXTPControl::MakeWidget(QWidget*)
{
    return nullptr;
}

void CXTPControl::SetCaption(const WCHAR* caption)
{
    m_caption = caption ? caption : u"";
    Sync();
}

void CXTPControl::SetVisible(BOOL visible)
{
    m_visible = visible != FALSE;
    Sync();
}

BOOL CXTPControl::IsVisible() const
{
    return m_visible && !(m_bar && m_bar->m_bars->IsCommandHidden(m_id));
}

void CXTPControl::SetEnabled(BOOL enabled)
{
    m_enabled = enabled != FALSE;
    Sync();
}

void CXTPControl::Sync()
{
    if (m_action)
        ShowState();
    else if (m_bar)
        m_bar->Refresh(); // a menu entry: its menu is made again
}

void CXTPControl::ShowState()
{
    if (!m_action)
        return;
    if (!dynamic_cast<QWidgetAction*>(m_action))
        m_action->setText(ToQString(m_caption));
    m_action->setVisible(IsVisible() != FALSE);
    m_action->setEnabled(m_enabled);
}

void CXTPControl::Execute(UINT code)
{
    CWnd* site = m_bar ? m_bar->m_bars->GetSite() : nullptr;
    if (site && site->m_hWnd)
        site->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_id), static_cast<WORD>(code)), 0);
}

// ---- combo box

struct CXTPControlComboBox::Impl {
    QPointer<QComboBox> combo;
    std::vector<CString> items;
    int width = 100;
    int dropDownWidth = 0;
    bool editable = false;
    int current = -1;
};

CXTPControlComboBox::CXTPControlComboBox(UINT id) : CXTPControl(id), m_impl(std::make_unique<Impl>()) {}
CXTPControlComboBox::~CXTPControlComboBox() = default;

void CXTPControlComboBox::SetWidth(int width)
{
    (*m_impl).width = width;
    if (m_impl->combo)
        m_impl->combo->setFixedWidth(width);
}

void CXTPControlComboBox::SetDropDownWidth(int width)
{
    (*m_impl).dropDownWidth = width;
    if (m_impl->combo && width > 0)
        m_impl->combo->view()->setMinimumWidth(width);
}

void CXTPControlComboBox::SetDropDownListStyle(BOOL editable)
{
    (*m_impl).editable = editable != FALSE;
    if (m_impl->combo)
        m_impl->combo->setEditable(m_impl->editable);
}

int CXTPControlComboBox::AddString(const WCHAR* text)
{
    Impl& d = (*m_impl);
    d.items.emplace_back(text ? text : u"");
    if (d.combo) {
        // Adding keeps the selection (a first entry does not become selected by itself).
        QSignalBlocker block(d.combo);
        d.combo->addItem(ToQString(d.items.back()));
        d.combo->setCurrentIndex(d.current);
    }
    return static_cast<int>(d.items.size()) - 1;
}

int CXTPControlComboBox::GetCount() const
{
    return m_impl ? static_cast<int>(m_impl->items.size()) : 0;
}

void CXTPControlComboBox::ResetContent()
{
    Impl& d = (*m_impl);
    d.items.clear();
    d.current = -1;
    if (d.combo)
        d.combo->clear();
}

int CXTPControlComboBox::GetCurSel() const
{
    return m_impl ? m_impl->current : -1;
}

void CXTPControlComboBox::SetCurSel(int index)
{
    Impl& d = (*m_impl);
    d.current = index >= 0 && index < GetCount() ? index : -1;
    if (d.combo) {
        QSignalBlocker block(d.combo);
        d.combo->setCurrentIndex(d.current);
    }
}

CString CXTPControlComboBox::GetText() const
{
    if (m_impl && m_impl->combo)
        return FromQString(m_impl->combo->currentText());
    return m_impl && m_impl->current >= 0 ? m_impl->items[static_cast<size_t>(m_impl->current)] : CString();
}

QWidget* CXTPControlComboBox::MakeWidget(QWidget* parent)
{
    Impl& d = (*m_impl);
    auto* combo = new QComboBox(parent);
    d.combo = combo;
    combo->setEditable(d.editable);
    combo->setFixedWidth(d.width);
    for (const CString& item : d.items)
        combo->addItem(ToQString(item));
    if (d.dropDownWidth > 0)
        combo->view()->setMinimumWidth(d.dropDownWidth);
    combo->setCurrentIndex(d.current);
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) {
        m_impl->current = index;
        OnSelChanged();
    });
    return combo;
}

void CXTPControlComboBox::OnSelChanged()
{
    Execute(CBN_SELCHANGE);
}

// ---- bars

CXTPControl* CXTPControls::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_controls[static_cast<size_t>(index)].get();
}

CXTPControl* CXTPControls::FindControl(UINT id) const
{
    for (const auto& c : m_controls)
        if (c->GetID() == id)
            return c.get();
    return nullptr;
}

CXTPCommandBar::~CXTPCommandBar()
{
    delete m_widget;
}

void CXTPCommandBar::SetVisible(BOOL visible)
{
    if (m_widget)
        m_widget->setVisible(visible != FALSE);
}

BOOL CXTPCommandBar::IsVisible() const
{
    return m_widget && !m_widget->isHidden();
}

CXTPControl* CXTPCommandBar::Add(CXTPControl* control)
{
    if (!control)
        return nullptr;
    control->m_bar = this;
    if (auto* bar = qobject_cast<QToolBar*>(m_widget)) {
        if (QWidget* own = control->MakeWidget(bar)) {
            control->m_action = bar->addWidget(own);
        } else {
            control->m_action = bar->addAction(ToQString(control->GetCaption()));
            QObject::connect(control->m_action, &QAction::triggered, bar, [control] { control->Execute(); });
        }
    }
    m_controls.m_controls.emplace_back(control);
    control->Sync();
    return control;
}

BOOL CXTPToolBar::LoadToolBar(UINT id)
{
    auto* bar = qobject_cast<QToolBar*>(m_widget);
    wq::mfc::ToolBarResource resource;
    if (!bar || !wq::mfc::LoadToolBarResource(MAKEINTRESOURCEW(id), resource))
        return FALSE;
    const WCHAR* name = MAKEINTRESOURCEW(id);
    HBITMAP bitmap = ::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
    const QImage strip = bitmap ? wq::mfc::BitmapImage(bitmap) : QImage();
    if (bitmap)
        ::DeleteObject(bitmap);
    int image = 0;
    for (size_t i = 0; i < resource.commands.size(); ++i) {
        const UINT command = resource.commands[i];
        if (command == 0) {
            bar->addSeparator();
            continue;
        }
        // The frame may put a control of its own in the button's place.
        XTP_COMMANDBARS_CREATECONTROL request{command, nullptr, TRUE, this, static_cast<int>(i)};
        CWnd* site = m_bars->GetSite();
        const LRESULT answer = site && site->m_hWnd
            ? site->SendMessage(XTPWM_COMMANDBARS_CUSTOMCONTROL, 0, reinterpret_cast<LPARAM>(&request))
            : 0;
        if (answer && request.pControl) {
            request.pControl->SetID(command);
            Add(request.pControl);
            ++image;
            continue;
        }
        auto* control = new CXTPControl(command);
        CString tip;
        Add(control);
        if (!strip.isNull() && resource.imageWidth > 0) {
            QImage picture = strip.copy(image * resource.imageWidth, 0, resource.imageWidth, resource.imageHeight)
                                 .convertToFormat(QImage::Format_ARGB32);
            // The strip's corner colour is its background.
            const QRgb key = picture.isNull() ? 0 : picture.pixel(0, 0);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixel(x, y) == key)
                        picture.setPixel(x, y, 0);
            control->m_action->setIcon(QIcon(QPixmap::fromImage(picture)));
        }
        ++image;
    }
    return TRUE;
}

void CXTPCommandBar::Refresh()
{
    for (const auto& control : m_controls.m_controls)
        control->ShowState();
}

/** The menu the bar was made from, its commands as the bar's controls; the menu the frame's
 *  window shows is made from it again whenever a control changes. */
struct CXTPMenuBar::Layout {
    struct Entry {
        UINT flags = 0;                 //< the item's MF_ flags in the menu it was made from
        std::u16string text;            //< a sub-menu's title
        CXTPControl* control = nullptr; //< a command's control
        std::vector<Entry> items;       //< a sub-menu's items
    };
    std::vector<Entry> entries;
    HMENU shown = nullptr;

    ~Layout()
    {
        if (shown)
            ::DestroyMenu(shown);
    }

    /** The items of `source` (and of its sub-menus), a control made for each command. */
    static void Read(HMENU source, std::vector<Entry>& into, CXTPMenuBar* bar)
    {
        const int count = ::GetMenuItemCount(source);
        for (int i = 0; i < count; ++i) {
            Entry entry;
            entry.flags = ::GetMenuState(source, static_cast<UINT>(i), MF_BYPOSITION);
            WCHAR text[256] = {};
            ::GetMenuStringW(source, static_cast<UINT>(i), text, 255, MF_BYPOSITION);
            if (HMENU sub = ::GetSubMenu(source, i)) {
                entry.flags &= 0xFF; // a sub-menu's item count is in the high byte
                entry.text = text;
                Read(sub, entry.items, bar);
            } else if (!(entry.flags & MF_SEPARATOR)) {
                auto* control = new CXTPControl(::GetMenuItemID(source, i));
                control->m_bar = bar;
                control->m_caption = text;
                control->m_enabled = !(entry.flags & (MF_GRAYED | MF_DISABLED));
                bar->m_controls.m_controls.emplace_back(control);
                entry.control = control;
            }
            into.push_back(std::move(entry));
        }
    }

    /** Appends what shows of `entries` to `target`: no hidden or invisible command, and no
     *  separator first, last or after another. */
    static void Fill(HMENU target, const std::vector<Entry>& entries)
    {
        bool any = false;
        bool separator = false;
        for (const Entry& entry : entries) {
            if (entry.flags & MF_SEPARATOR) {
                separator = any;
                continue;
            }
            if (entry.control && !entry.control->IsVisible())
                continue;
            if (std::exchange(separator, false))
                ::AppendMenuW(target, MF_SEPARATOR, 0, nullptr);
            if (entry.control) {
                const UINT state = (entry.flags & MF_CHECKED) | (entry.control->GetEnabled() ? 0 : MF_GRAYED);
                const CString caption = entry.control->GetCaption();
                ::AppendMenuW(target, MF_STRING | state, entry.control->GetID(), caption.GetString());
            } else {
                const HMENU sub = ::CreatePopupMenu();
                Fill(sub, entry.items);
                ::AppendMenuW(target, MF_POPUP | (entry.flags & (MF_GRAYED | MF_DISABLED)),
                    reinterpret_cast<UINT_PTR>(sub), entry.text.c_str());
            }
            any = true;
        }
    }
};

CXTPMenuBar::CXTPMenuBar(CXTPCommandBars* bars, const WCHAR* title)
    : CXTPCommandBar(bars, title), m_layout(std::make_unique<Layout>())
{
}

CXTPMenuBar::~CXTPMenuBar()
{
    CWnd* site = m_bars->GetSite();
    if (site && site->m_hWnd && m_layout->shown)
        wq::mfc::ShowMenuIn(site->m_hWnd, nullptr, nullptr);
}

void CXTPMenuBar::Refresh()
{
    const HMENU shown = m_layout->shown;
    if (!shown)
        return;
    while (::GetMenuItemCount(shown) > 0)
        ::DeleteMenu(shown, 0, MF_BYPOSITION);
    Layout::Fill(shown, m_layout->entries);
}

BOOL CXTPMenuBar::LoadMenu(HMENU menu)
{
    auto* bar = qobject_cast<QMenuBar*>(m_widget);
    CWnd* site = m_bars->GetSite();
    if (!bar || !site || !site->m_hWnd || !menu || ::GetMenuItemCount(menu) < 0)
        return FALSE;
    m_layout->entries.clear();
    m_controls.m_controls.clear();
    Layout::Read(menu, m_layout->entries, this);
    if (!m_layout->shown)
        m_layout->shown = ::CreateMenu();
    Refresh();
    return wq::mfc::ShowMenuIn(site->m_hWnd, bar, m_layout->shown);
}

// ---- the bars of a frame

CXTPCommandBars::CXTPCommandBars(CWnd* site) : m_site(site) {}

CXTPCommandBars::~CXTPCommandBars() = default;

CXTPMenuBar* CXTPCommandBars::SetMenu(const WCHAR* title, HMENU menu)
{
    QMainWindow* main = MainOf(m_site);
    if (!main)
        return nullptr;
    RemoveMenuBar();
    auto bar = std::unique_ptr<CXTPMenuBar>(new CXTPMenuBar(this, title));
    auto* widget = new QMenuBar(main);
    widget->setNativeMenuBar(false); // the bar belongs to the frame's window, never to the desktop
    bar->m_widget = widget;
    main->setMenuBar(widget);
    widget->show();
    if (!bar->LoadMenu(menu))
        return nullptr;
    m_menuBar = bar.get();
    m_bars.push_back(std::move(bar));
    return m_menuBar;
}

void CXTPCommandBars::RemoveMenuBar()
{
    if (!m_menuBar)
        return;
    std::erase_if(m_bars, [this](const auto& b) { return b.get() == m_menuBar; });
    m_menuBar = nullptr;
}

CXTPToolBar* CXTPCommandBars::Add(const WCHAR* title, XTPBarPosition position)
{
    QMainWindow* main = MainOf(m_site);
    if (!main)
        return nullptr;
    auto bar = std::unique_ptr<CXTPToolBar>(new CXTPToolBar(this, title));
    auto* widget = new QToolBar(ToQString(bar->GetTitle()), main);
    widget->setObjectName(ToQString(bar->GetTitle()));
    bar->m_widget = widget;
    const Qt::ToolBarArea area = position == xtpBarBottom ? Qt::BottomToolBarArea
        : position == xtpBarLeft                          ? Qt::LeftToolBarArea
        : position == xtpBarRight                         ? Qt::RightToolBarArea
                                                          : Qt::TopToolBarArea;
    main->addToolBar(area, widget);
    widget->show();
    CXTPToolBar* raw = bar.get();
    m_bars.push_back(std::move(bar));
    return raw;
}

CXTPCommandBar* CXTPCommandBars::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_bars[static_cast<size_t>(index)].get();
}

void CXTPCommandBars::HideCommands(const UINT* ids, int count)
{
    for (int i = 0; ids && i < count; ++i)
        m_hidden.push_back(ids[i]);
    RedrawCommandBars();
}

BOOL CXTPCommandBars::IsCommandHidden(UINT id) const
{
    return std::find(m_hidden.begin(), m_hidden.end(), id) != m_hidden.end();
}

void CXTPCommandBars::RedrawCommandBars()
{
    for (const auto& bar : m_bars)
        bar->Refresh();
}

BOOL CXTPCommandBars::SaveCommandBars(const WCHAR* name) const
{
    // One line per bar: its title and whether it shows.
    QByteArray text;
    for (const auto& bar : m_bars)
        text += ToQString(bar->GetTitle()).toUtf8() + '\t' + (bar->IsVisible() ? "1" : "0") + '\n';
    CXTPDockingPaneLayout store;
    store.SetState(text.toStdString());
    const CString stored = CString(name ? name : u"") + CString(u".bars");
    return store.Save(stored);
}

BOOL CXTPCommandBars::LoadCommandBars(const WCHAR* name)
{
    CXTPDockingPaneLayout store;
    const CString stored = CString(name ? name : u"") + CString(u".bars");
    if (!store.Load(stored))
        return FALSE;
    for (const QByteArray& line : QByteArray::fromStdString(store.State()).split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 2)
            continue;
        const CString title = FromQString(QString::fromUtf8(fields[0]));
        for (const auto& bar : m_bars)
            if (bar->GetTitle() == title)
                bar->SetVisible(fields[1] == "1");
    }
    return TRUE;
}
