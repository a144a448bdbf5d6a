/*
 * Shows indicator panes as labels in the status bar of the frame's QMainWindow. Create fetches
 * that bar and must succeed before SetIndicators, which builds one label per identifier; the text
 * and width calls then address labels by index. Calls made without a bar or with a bad index
 * change nothing.
 */
#include "platform/toolkit/frame/CXTPStatusBar.h"

#include "platform/toolkit/impl/FrameSite.h"
#include "platform/toolkit/impl/QtSupport.h"

#include <QLabel>
#include <QPointer>
#include <QStatusBar>

#include <vector>

using wq::toolkit::detail::FrameSite;
using wq::toolkit::detail::FromQString;
using wq::toolkit::detail::ToQString;

// ids[i] names the label panes[i], so both lists are replaced together. Qt parents own the bar and
// the labels; each QPointer turns null when its widget is deleted, which the methods test before
// use.
struct CXTPStatusBar::Impl {
    QPointer<QStatusBar> bar;
    std::vector<UINT> ids;
    std::vector<QPointer<QLabel>> panes;
};

CXTPStatusBar::CXTPStatusBar() : m_impl(std::make_unique<Impl>()) {}

CXTPStatusBar::~CXTPStatusBar() = default;

BOOL CXTPStatusBar::Create(CWnd* frame)
{
    FrameSite* site = frame && frame->m_hWnd ? FrameSite::Of(frame->m_hWnd) : nullptr;
    if (!site)
        return FALSE;
    // QMainWindow creates its status bar on the first call and returns the same one afterwards, so
    // a second Create on a frame shares the bar.
    m_impl->bar = site->Main()->statusBar();
    m_impl->bar->setSizeGripEnabled(false);
    m_impl->bar->show();
    return TRUE;
}

BOOL CXTPStatusBar::SetIndicators(const UINT* ids, int count)
{
    QStatusBar* bar = m_impl->bar;
    if (!bar || !ids || count < 0)
        return FALSE;
    // The old labels are children of the bar and would stay visible in it if just dropped from the
    // list.
    for (const QPointer<QLabel>& pane : m_impl->panes)
        delete pane.data();
    m_impl->panes.clear();
    m_impl->ids.assign(ids, ids + count);
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(bar);
        switch (ids[i]) {
        case ID_INDICATOR_CAPS: label->setText(QStringLiteral("CAP")); break;
        case ID_INDICATOR_NUM: label->setText(QStringLiteral("NUM")); break;
        case ID_INDICATOR_SCRL: label->setText(QStringLiteral("SCRL")); break;
        default: break;
        }
        // Stretch 1 gives separators the free width, while permanent widgets sit at the right end.
        // For ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM the message label fills the left
        // and CAP and NUM follow; indices keep the order of ids wherever a label is placed.
        if (ids[i] == ID_SEPARATOR)
            bar->addWidget(label, 1);
        else
            bar->addPermanentWidget(label);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->show();
        m_impl->panes.emplace_back(label);
    }
    return TRUE;
}

int CXTPStatusBar::GetCount() const
{
    return static_cast<int>(m_impl->panes.size());
}

// With a repeated identifier, such as two separators, the first index is given; later ones can be
// reached by index alone.
int CXTPStatusBar::CommandToIndex(UINT id) const
{
    for (size_t i = 0; i < m_impl->ids.size(); ++i)
        if (m_impl->ids[i] == id)
            return static_cast<int>(i);
    return -1;
}

BOOL CXTPStatusBar::SetPaneText(int index, const WCHAR* text)
{
    if (index < 0 || index >= GetCount() || !m_impl->panes[static_cast<size_t>(index)])
        return FALSE;
    m_impl->panes[static_cast<size_t>(index)]->setText(ToQString(text));
    return TRUE;
}

CString CXTPStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= GetCount() || !m_impl->panes[static_cast<size_t>(index)])
        return CString();
    return FromQString(m_impl->panes[static_cast<size_t>(index)]->text());
}

void CXTPStatusBar::SetPaneWidth(int index, int width)
{
    if (index >= 0 && index < GetCount() && m_impl->panes[static_cast<size_t>(index)])
        m_impl->panes[static_cast<size_t>(index)]->setFixedWidth(width);
}

BOOL CXTPStatusBar::IsVisible() const
{
    // isHidden reports the bar's own state, so a shown bar counts as visible even while its frame
    // is not on screen.
    return m_impl->bar && !m_impl->bar->isHidden();
}

void CXTPStatusBar::SetVisible(BOOL visible)
{
    if (m_impl->bar)
        m_impl->bar->setVisible(visible != FALSE);
}
