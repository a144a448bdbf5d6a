// A drop-down list opened with the mouse: a click leaves it open however late a busy program
// takes the click's release, and a press held over an item, or dragged to another, chooses it.
// A box's list is made when it first drops down, not when the box gets its font and look, and
// looks then as one made at once.

#include "platform/mfc/Controls.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/win/MessagePump.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// A namespace of its own: the layer's tests are compiled in unity batches together.
namespace combo_click_test {
namespace {

TEST(ComboClick, AClickLeavesTheListOpenHoweverLateItsReleaseIsTakenAndAPressHeldChooses)
{
    struct Case {
        const char* what;
        int busyMs;     //< the program's time between the press and the release
        int heldMs;     //< the time between the two events (their own times)
        bool toSecond;  //< the press dragged to the second item before the release
        bool open;      //< the list afterwards
        int chosen;     //< the selection afterwards
    } const cases[] = {
        {"a click", 0, 1, false, true, 0},
        // The timers Qt judges a click by have run out meanwhile.
        {"a click the busy program takes late", 700, 1, false, true, 0},
        {"a press held and let go over the item shown", 700, 700, false, false, 0},
        {"a press dragged to the next item", 0, 100, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
        CComboBox combo;
        ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 40, 110, 200), &owner, 77));
        combo.AddString(u"h264");
        combo.AddString(u"mjpeg");
        combo.SetCurSel(0);
        wq::win::PumpMessages();
        auto* box = qobject_cast<QComboBox*>(wq::mfc::WidgetOf(combo));
        ASSERT_NE(box, nullptr);
        QWindow* window = box->window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint at = window->mapFromGlobal(box->mapToGlobal(box->rect().center()));
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        ASSERT_TRUE(combo.GetDroppedState()) << "the press opens the list";
        QPoint release = at;
        if (c.toSecond) {
            QAbstractItemView* list = box->view();
            const QRect second = list->visualRect(list->model()->index(1, 0));
            release = window->mapFromGlobal(list->viewport()->mapToGlobal(second.center()));
            QTest::mouseMove(window, release, 50);
        }
        QTest::qWait(c.busyMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, release, c.toSecond ? c.heldMs - 50 : c.heldMs);
        wq::win::PumpMessages();
        EXPECT_EQ(combo.GetDroppedState() != FALSE, c.open);
        EXPECT_EQ(combo.GetCurSel(), c.chosen);
        combo.ShowDropDown(FALSE);
        owner.DestroyWindow();
    }
}


/** Whether QComboBox made the box's drop-down list (its pop-up frame) already. */
bool ListMade(const QComboBox* box)
{
    const QObjectList& parts = box->children();
    return std::any_of(parts.cbegin(), parts.cend(), [](const QObject* p) { return p->inherits("QComboBoxPrivateContainer"); });
}

TEST(ComboClick, AListIsMadeWhenItFirstDropsDownAndLooksAsOneMadeBeforeTheBoxGotItsFontAndLook)
{
    QPointer<QStyle> style = wq::mfc::NewLayerStyle();
    ASSERT_NE(style, nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -15;
    lf.lfWeight = FW_BOLD;
    const HFONT font = CreateFontIndirectW(&lf);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, QColor(250, 240, 200));
    palette.setColor(QPalette::Highlight, QColor(51, 102, 153));
    // QComboBox makes an editable box's list with its edit: that one only has to look the same.
    for (const DWORD type : {DWORD(CBS_DROPDOWNLIST), DWORD(CBS_DROPDOWN)}) {
        SCOPED_TRACE(type == CBS_DROPDOWN ? "an editable box" : "a drop-down list");
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        CComboBox early;
        CComboBox late;
        ASSERT_TRUE(early.Create(WS_VISIBLE | type, CRect(10, 40, 160, 200), &owner, 77));
        ASSERT_TRUE(late.Create(WS_VISIBLE | type, CRect(200, 40, 350, 200), &owner, 78));
        auto* made = qobject_cast<QComboBox*>(wq::mfc::WidgetOf(early));
        auto* deferred = qobject_cast<QComboBox*>(wq::mfc::WidgetOf(late));
        ASSERT_TRUE(made && deferred);
        made->view(); // made at once, before the box gets its font and look
        ASSERT_TRUE(ListMade(made));
        for (CComboBox* box : {&early, &late}) {
            for (const char16_t* item : {u"h264", u"mjpeg", u"mpeg4"})
                box->AddString(item);
            box->SetCurSel(1);
            box->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            QWidget* w = wq::mfc::WidgetOf(*box);
            w->setStyle(style);
            w->setPalette(palette);
        }
        wq::win::PumpMessages();
        EXPECT_FALSE(late.GetDroppedState());
        if (type == CBS_DROPDOWNLIST)
            EXPECT_FALSE(ListMade(deferred)) << "neither the font, the look nor the question made the list";
        EXPECT_EQ(made->grab().toImage(), deferred->grab().toImage()) << "the box's field";
        if (type == CBS_DROPDOWN)
            EXPECT_EQ(made->lineEdit()->geometry(), deferred->lineEdit()->geometry());

        std::vector<QImage> lists;
        for (CComboBox* box : {&early, &late}) {
            box->ShowDropDown(TRUE);
            wq::win::PumpMessages();
            ASSERT_TRUE(box->GetDroppedState());
            QAbstractItemView* list = qobject_cast<QComboBox*>(wq::mfc::WidgetOf(*box))->view();
            EXPECT_EQ(list->font(), made->view()->font());
            lists.push_back(list->window()->grab().toImage());
            box->ShowDropDown(FALSE);
            wq::win::PumpMessages();
        }
        EXPECT_FALSE(lists[0].isNull());
        EXPECT_EQ(lists[0], lists[1]) << "the dropped-down list";
        owner.DestroyWindow();
    }
    DeleteObject(font);
    delete style;
}

} // namespace
} // namespace combo_click_test
