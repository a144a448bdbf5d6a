#include "platform/toolkit/controls/CXTPSkinManager.h"

#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/impl/QtSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

const char* const kSkinned = "wqSkinned";
/** Set on a window that Remove took out: skinning a parent passes it by. */
const char* const kTakenOut = "wqSkinTakenOut";

/** The program's look: one style and palette for every skinned window. */
QStyle* ProgramStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = wq::mfc::NewLayerStyle();
        if (style)
            style->setParent(qApp);
    }
    return style;
}

QPalette MakeProgramPalette()
{
    QPalette p = ProgramStyle() ? ProgramStyle()->standardPalette() : QApplication::palette();
    p.setColor(QPalette::Window, QColor(236, 240, 245));
    p.setColor(QPalette::Button, QColor(225, 232, 240));
    p.setColor(QPalette::Highlight, QColor(51, 102, 153));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

/** Made once: the style's standard palette is built anew each time it is asked for, and a
 *  dialog has hundreds of widgets. */
const QPalette& ProgramPalette()
{
    static const QPalette palette = MakeProgramPalette();
    return palette;
}

/** Whether the widget has the look already, set on it (a window skinned again, or inside one
 *  skinned before): setting it again would only polish it anew and repaint it. */
bool HasTheLook(const QWidget* w, const QStyle* style)
{
    return w->property(kSkinned).toBool() && w->testAttribute(Qt::WA_SetPalette) &&
        (!style || (w->testAttribute(Qt::WA_SetStyle) && w->style() == style)) && w->palette() == ProgramPalette() &&
        w->palette().resolveMask() == ProgramPalette().resolveMask();
}

/**
 * Gives the widget and its children the look, or takes it back, but for children taken out.
 * The styles go from the top down; the palettes are set from the bottom up, where a palette
 * set on a window reaches its children already set and stops there: from the top down, each
 * one went again through everything below it, so that a dialog's deepest controls were given
 * the same colours once for every window above them. A palette comes out the same in either
 * order, as a widget's colours are its own resolved against its parent's.
 */
void Skin(QWidget* w, bool on, bool top, std::vector<QPointer<QWidget>>& palettes)
{
    if (!w || (on && !top && w->property(kTakenOut).toBool()))
        return;
    if (on) {
        QStyle* style = ProgramStyle();
        if (!HasTheLook(w, style)) {
            if (style)
                w->setStyle(style);
            palettes.push_back(w);
            w->setProperty(kSkinned, true);
        }
    } else if (w->property(kSkinned).toBool()) {
        // Only what the look changed goes back: a window that never had it keeps its own colours.
        w->setStyle(nullptr);
        palettes.push_back(w);
        w->setProperty(kSkinned, false);
    }
    for (QWidget* child : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        Skin(child, on, false, palettes);
}

void Skin(QWidget* w, bool on, bool top = true)
{
    std::vector<QPointer<QWidget>> palettes; // parents before their children; a style's change may delete one
    Skin(w, on, top, palettes);
    const QPalette palette = on ? ProgramPalette() : QPalette();
    for (auto it = palettes.rbegin(); it != palettes.rend(); ++it)
        if (*it)
            (*it)->setPalette(palette);
}

} // namespace

struct CXTPSkinManager::Impl : QObject {
    CString path;
    DWORD options = xtpSkinApplyFrame | xtpSkinApplyColors | xtpSkinApplyMetrics;
    bool autoWindows = false;
    bool autoThreads = false;
    std::vector<QPointer<QWidget>> skinned;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window shown for the first time while automatic skinning is on gets the look.
        if (autoWindows && event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && !w->property(kSkinned).isValid() && !w->property(kTakenOut).toBool())
                Apply(w);
        }
        return false;
    }
    void Apply(QWidget* w)
    {
        Skin(w, true);
        std::erase_if(skinned, [](const QPointer<QWidget>& p) { return !p; });
        if (std::find(skinned.begin(), skinned.end(), w) == skinned.end())
            skinned.emplace_back(w);
    }
};

namespace {

/** A part a control made late (a date picker's calendar) looks as the control does: skinned
 *  with it, or marked as taken out with it so that a skin scope passes it by. */
void SkinLatePart(QWidget* control, QWidget* part)
{
    const QVariant skinned = control->property(kSkinned);
    if (!skinned.isValid())
        return;
    if (skinned.toBool())
        Skin(part, true, false);
    else
        part->setProperty(kSkinned, false);
}

} // namespace

CXTPSkinManager::CXTPSkinManager() : m_impl(std::make_unique<Impl>()) { wq::mfc::SetLatePartHook(&SkinLatePart); }

CXTPSkinManager::~CXTPSkinManager()
{
    if (qApp)
        qApp->removeEventFilter(m_impl.get());
}

BOOL CXTPSkinManager::LoadSkin(const WCHAR* path, const WCHAR*)
{
    m_impl->path = path ? path : u"";
    const QFileInfo file(wq::toolkit::detail::ToQString(m_impl->path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return file.exists() && !file.isDir();
}

const CString& CXTPSkinManager::GetSkinPath() const { return m_impl->path; }
void CXTPSkinManager::SetApplyOptions(DWORD options) { m_impl->options = options; }
DWORD CXTPSkinManager::GetApplyOptions() const { return m_impl->options; }

void CXTPSkinManager::SetAutoApplyNewWindows(BOOL apply)
{
    const bool on = apply != FALSE;
    if (on == m_impl->autoWindows || !qApp)
        return;
    m_impl->autoWindows = on;
    if (on)
        qApp->installEventFilter(m_impl.get());
    else
        qApp->removeEventFilter(m_impl.get());
}

BOOL CXTPSkinManager::GetAutoApplyNewWindows() const { return m_impl->autoWindows; }
void CXTPSkinManager::SetAutoApplyNewThreads(BOOL apply) { m_impl->autoThreads = apply != FALSE; }
BOOL CXTPSkinManager::GetAutoApplyNewThreads() const { return m_impl->autoThreads; }

void CXTPSkinManager::ApplyWindow(HWND hwnd)
{
    if (QWidget* w = wq::mfc::WidgetOf(hwnd)) {
        w->setProperty(kTakenOut, QVariant());
        m_impl->Apply(w);
    }
}

void CXTPSkinManager::Remove(HWND hwnd, BOOL)
{
    QWidget* w = wq::mfc::WidgetOf(hwnd);
    if (!w)
        return;
    Skin(w, false);
    w->setProperty(kTakenOut, true);
    std::erase_if(m_impl->skinned, [w](const QPointer<QWidget>& p) { return !p || p == w; });
}

void CXTPSkinManager::RemoveAll(BOOL)
{
    for (const QPointer<QWidget>& w : m_impl->skinned)
        if (w)
            Skin(w, false);
    m_impl->skinned.clear();
}

BOOL CXTPSkinManager::IsSkinned(HWND hwnd) const
{
    QWidget* w = wq::mfc::WidgetOf(hwnd);
    return w && w->property(kSkinned).toBool();
}

CXTPSkinManager* XTPSkinManager()
{
    // Built on first use and never destroyed: windows may be skinned until the very end.
    static CXTPSkinManager* manager = new CXTPSkinManager;
    return manager;
}
