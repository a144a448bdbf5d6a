// The look of the controls Qt draws for the layer: Qt's Fusion style, with the focus marks the
// original platform draws: once the keys have moved the focus in a window (Qt's keyboard-focus
// state), the control with the focus shows a dotted rectangle (around a check box's or radio
// button's text, the current row of a list or tree, a slider, a tab), in the colour of the text
// on the control's background so that it shows on a selected row too.

#include "platform/mfc/QtBridge.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <map>
#include <tuple>

namespace wq::mfc {

namespace {

class LayerStyle final : public QProxyStyle {
public:
    LayerStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameFocusRect || !option || !painter) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (option->state & State_KeyboardFocusChange) // a click alone shows no focus mark
            DrawFocusMark(*option, option->rect, painter);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        // Fusion marks a focused push button by its frame's colour alone, as it marks the default
        // one: the focused one gets the dotted rectangle inside its frame too.
        if (element == CE_PushButton && option && painter && (option->state & State_HasFocus) &&
            (option->state & State_KeyboardFocusChange))
            DrawFocusMark(*option, option->rect.adjusted(3, 3, -3, -3), painter);
    }

    /** Without an option a standard icon depends on the application alone (its direction and
     *  icon theme): each is looked up once. A month calendar asks for its two arrows whenever
     *  one is made, and each asking searches the theme's folders and reads the pictures. */
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (option != nullptr)
            return QProxyStyle::standardIcon(icon, option, widget);
        IconKey key{icon, QGuiApplication::isRightToLeft(), QIcon::themeName()};
        if (const auto it = m_icons.find(key); it != m_icons.end())
            return it->second;
        const QIcon found = QProxyStyle::standardIcon(icon, option, widget);
        m_icons.emplace(std::move(key), found);
        return found;
    }

private:
    using IconKey = std::tuple<StandardPixmap, bool, QString>;
    mutable std::map<IconKey, QIcon> m_icons; //< the interface thread's: styles draw there

    static void DrawFocusMark(const QStyleOption& option, const QRect& area, QPainter* painter)
    {
        const QRect r = area.adjusted(0, 0, -1, -1);
        if (r.width() < 2 || r.height() < 2)
            return;
        const bool onHighlight = (option.state & State_Selected) != 0;
        QPen pen(option.palette.color(onHighlight ? QPalette::HighlightedText : QPalette::WindowText));
        pen.setStyle(Qt::DotLine);
        pen.setWidth(0);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
        painter->restore();
    }
};

} // namespace

QStyle* NewLayerStyle() { return new LayerStyle; }

} // namespace wq::mfc
