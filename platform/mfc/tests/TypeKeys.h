#pragma once

// Keyboard input for GUI tests: keys go to the widget that has the focus at the moment, as real
// input arrives (links Qt6::Test).

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace wq::mfc::test {

/** Presses and releases a key on the widget that has the focus now, as real input arrives. */
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no widget has the focus";
    QTest::keyClick(focus, key, modifiers);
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

} // namespace wq::mfc::test
