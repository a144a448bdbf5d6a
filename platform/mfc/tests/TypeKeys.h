#pragma once

// Keyboard input for GUI tests: keys go to the widget that has the focus at the moment, as real
// input arrives (links Qt6::Test).

#include "platform/mfc/Wnd.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace wq::mfc::test {

/** Presses and releases a key on the widget that has the focus now, as real input arrives. */
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key, modifiers);
}

/** The windows that have the focus as Tab is pressed again and again on the focused widget,
 *  until the focus is back where it started (that window last) or `limit` presses: a dialog's
 *  tab order as the operator meets it. */
inline std::vector<HWND> TabRound(int limit = 64)
{
    std::vector<HWND> order;
    const HWND start = ::GetFocus();
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            break;
        QTest::keyClick(focus, Qt::Key_Tab);
        order.push_back(::GetFocus());
        if (order.back() == start || order.back() == nullptr)
            break;
    }
    return order;
}

/** Types the characters one by one, each into the widget that has the focus at that moment. */
inline void Type(const char* text)
{
    for (const char* c = text; *c; ++c) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no widget has the focus";
        QTest::keyClick(focus, *c);
    }
}

/** Runs `steps` one by one, each on the next menu that drops down (keys sent to it as they
 *  arrive at an open menu); waits for each menu to be up rather than for a time. */
inline void InMenus(std::vector<std::function<void(QMenu*)>> steps)
{
    struct Run {
        std::vector<std::function<void(QMenu*)>> steps;
        size_t next = 0;
        QPointer<QMenu> last;
        int polls = 0;
    };
    auto run = std::make_shared<Run>();
    run->steps = std::move(steps);
    // each pending timer holds the only reference to the run: the last one to fire frees it
    struct Poll {
        std::shared_ptr<Run> run;
        void operator()() const
        {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || menu == run->last) {
                if (++run->polls < 2000)
                    QTimer::singleShot(5, Poll{run});
                return;
            }
            run->last = menu;
            run->steps[run->next++](menu);
            if (run->next < run->steps.size())
                QTimer::singleShot(0, Poll{run});
        }
    };
    QTimer::singleShot(0, Poll{std::move(run)});
}

} // namespace wq::mfc::test
