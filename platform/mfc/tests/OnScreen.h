#pragma once

// The picture a window shows on the screen for GUI tests: what was last drawn into its top-level
// window, not a fresh rendering of it (which would paint it anew), so that a stale picture shows.

#include "platform/mfc/QtBridge.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace wq::mfc::test {

inline QImage OnScreen(HWND hwnd)
{
    QWidget* w = wq::mfc::WidgetOf(hwnd);
    if (w == nullptr || QGuiApplication::primaryScreen() == nullptr)
        return QImage();
    QWidget* top = w->window();
    const QPoint at = w->mapTo(top, QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(top->winId(), at.x(), at.y(), w->width(), w->height()).toImage();
}

} // namespace wq::mfc::test
