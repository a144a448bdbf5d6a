/*
 * Checks which windows get the skin look, which stay out of it, and what loading a skin file
 * requires. XTPSkinManager() hands out one shared manager, so its state carries over from test to
 * test. The tests that skin windows therefore end with automatic skinning off and with
 * RemoveAll(TRUE).
 */
#include "platform/mfc/Controls2.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SkinManager, NewWindowsTakeTheLookOnlyWhileAutomaticSkinningIsOn)
{
    CXTPSkinManager* skins = XTPSkinManager();
    skins->SetAutoApplyNewWindows(TRUE);
    CWnd skinned;
    ASSERT_TRUE(skinned.CreateEx(0, u"Skinned", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    // The pending messages run first, so the check sees the window after its creation and showing
    // have been fully handled.
    wq::win::PumpMessages();
    EXPECT_TRUE(skins->IsSkinned(skinned.m_hWnd));
    skins->SetAutoApplyNewWindows(FALSE);
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, u"Plain", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    wq::win::PumpMessages();
    EXPECT_FALSE(skins->IsSkinned(plain.m_hWnd));

    // An explicit ApplyWindow works with automatic skinning off; the switch concerns new windows
    // only.
    skins->ApplyWindow(plain.m_hWnd);
    EXPECT_TRUE(skins->IsSkinned(plain.m_hWnd));
    skins->Remove(skinned.m_hWnd);
    EXPECT_FALSE(skins->IsSkinned(skinned.m_hWnd));
    skins->RemoveAll(TRUE);
    EXPECT_FALSE(skins->IsSkinned(plain.m_hWnd));
}

// Remove has a lasting effect here: called on a window that has no look yet, it still keeps that
// window out when its parent is skinned later. Both ways of skinning the parent are tried, and
// only naming the window itself brings it back in.
TEST(SkinManager, AWindowTakenOutStaysOutWhenItsParentTakesTheLookLater)
{
    CXTPSkinManager* skins = XTPSkinManager();
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, u"Dialog", u"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd grid, edit;
    ASSERT_TRUE(grid.CreateEx(0, u"Grid", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 90), &dialog, 1));
    ASSERT_TRUE(edit.CreateEx(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, CRect(100, 0, 190, 20), &dialog, 2));
    // The grid keeps the colours it set itself.
    QPalette own = wq::mfc::WidgetOf(grid)->palette();
    own.setColor(QPalette::Base, QColor(1, 2, 3));
    wq::mfc::WidgetOf(grid)->setPalette(own);
    // Comes before the parent is skinned, and must leave the palette just set on the grid
    // untouched.
    skins->Remove(grid.m_hWnd);
    EXPECT_EQ(wq::mfc::WidgetOf(grid)->palette().color(QPalette::Base), QColor(1, 2, 3));

    // Skinned by its parent, explicitly or when it is shown in a skin scope: the grid stays out.
    skins->ApplyWindow(dialog.m_hWnd);
    EXPECT_TRUE(skins->IsSkinned(dialog.m_hWnd));
    // The edit shows that the look does reach children, so the grid's lack of it is due to Remove.
    EXPECT_TRUE(skins->IsSkinned(edit.m_hWnd));
    EXPECT_FALSE(skins->IsSkinned(grid.m_hWnd));
    EXPECT_EQ(wq::mfc::WidgetOf(grid)->palette().color(QPalette::Base), QColor(1, 2, 3));
    skins->Remove(dialog.m_hWnd);
    skins->SetAutoApplyNewWindows(TRUE);
    CWnd shown;
    // Created without WS_VISIBLE, so there is time to take the child out before ShowWindow brings
    // the look.
    ASSERT_TRUE(shown.CreateEx(0, u"Shown", u"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd viewer;
    ASSERT_TRUE(viewer.CreateEx(0, u"Viewer", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 90), &shown, 1));
    skins->Remove(viewer.m_hWnd);
    shown.ShowWindow(SW_SHOW);
    wq::win::PumpMessages();
    // Switched off only after the messages have run, so the showing is handled while automatic
    // skinning is still on.
    skins->SetAutoApplyNewWindows(FALSE);
    EXPECT_TRUE(skins->IsSkinned(shown.m_hWnd));
    EXPECT_FALSE(skins->IsSkinned(viewer.m_hWnd));

    // Named itself, it takes the look.
    skins->ApplyWindow(grid.m_hWnd);
    EXPECT_TRUE(skins->IsSkinned(grid.m_hWnd));
    skins->RemoveAll(TRUE);
}

// The calendar does not exist when the look is applied, so it has to receive the look at the
// moment it is made. A second picker, taken out beforehand, is the counterexample.
TEST(SkinManager, ADatePickersCalendarMadeAfterTheLookHasItAsIfMadeWithThePicker)
{
    CXTPSkinManager* skins = XTPSkinManager();
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, u"Dialog", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    CDateTimeCtrl skinned, takenOut;
    ASSERT_TRUE(skinned.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 140, 24), &dialog, 1));
    ASSERT_TRUE(takenOut.Create(WS_CHILD | WS_VISIBLE, CRect(150, 0, 290, 24), &dialog, 2));
    skins->Remove(takenOut.m_hWnd);
    skins->ApplyWindow(dialog.m_hWnd);
    auto* skinnedEdit = qobject_cast<QDateTimeEdit*>(wq::mfc::WidgetOf(skinned));
    auto* takenOutEdit = qobject_cast<QDateTimeEdit*>(wq::mfc::WidgetOf(takenOut));
    ASSERT_NE(skinnedEdit, nullptr);
    ASSERT_NE(takenOutEdit, nullptr);
    ASSERT_EQ(skinnedEdit->findChild<QCalendarWidget*>(), nullptr); // made when first dropped down
    // The style object's address identifies the look below, so the other picker must have a
    // different style for the comparisons to mean anything.
    QStyle* const look = skinnedEdit->style();
    ASSERT_NE(takenOutEdit->style(), look);
    // All three marks must be present: the shared style object, a palette set explicitly on the
    // widget, and the wqSkinned property.
    const auto hasTheLook = [look](const QWidget* w) {
        return w->style() == look && w->testAttribute(Qt::WA_SetPalette) && w->property("wqSkinned").toBool();
    };

    // F4 drops each down: the skinned picker's calendar, its window and all in it, has the
    // look; the other's stays as Qt makes it.
    for (CDateTimeCtrl* picker : {&skinned, &takenOut})
        picker->SendMessage(WM_KEYDOWN, VK_F4, 0);
    QCalendarWidget* calendar = skinnedEdit->findChild<QCalendarWidget*>();
    QCalendarWidget* plainCalendar = takenOutEdit->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(plainCalendar, nullptr);
    EXPECT_TRUE(calendar->window()->isVisible());
    EXPECT_TRUE(hasTheLook(calendar->window()));
    // The window holding the calendar contains further widgets, such as the navigation buttons,
    // and each is checked, with its class name printed on failure.
    for (const QWidget* w : calendar->window()->findChildren<QWidget*>())
        EXPECT_TRUE(hasTheLook(w)) << w->metaObject()->className();
    EXPECT_FALSE(hasTheLook(plainCalendar->window()));
    for (const QWidget* w : plainCalendar->window()->findChildren<QWidget*>())
        EXPECT_NE(w->style(), look) << w->metaObject()->className();
    plainCalendar->window()->hide();
    calendar->window()->hide();

    // Skinned again, it keeps the look; taken out, the calendar goes back with the picker.
    skins->ApplyWindow(dialog.m_hWnd);
    // Applying the look a second time must not strip it from a calendar that already exists.
    EXPECT_TRUE(hasTheLook(calendar));
    skins->RemoveAll(TRUE);
    EXPECT_FALSE(hasTheLook(calendar->window()));
    EXPECT_FALSE(hasTheLook(calendar));
}

// The file is empty and still loads, so success depends on the path naming an existing file and
// not on its contents.
TEST(SkinManager, LoadingASkinReadsNothingAndOnlyChecksTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("default.msstyles");
    // Opening for writing creates the file; the temporary QFile closes it at the end of the
    // statement.
    QFile(file).open(QIODevice::WriteOnly);
    const std::u16string path = file.toStdU16String();
    EXPECT_TRUE(XTPSkinManager()->LoadSkin(path.c_str()));
    EXPECT_EQ(XTPSkinManager()->GetSkinPath(), CString(path.c_str()));
    EXPECT_FALSE(XTPSkinManager()->LoadSkin(u"/nonexistent/default.msstyles"));
    // A directory exists but is not a file, so it is refused like the missing path before it.
    EXPECT_FALSE(XTPSkinManager()->LoadSkin(dir.path().toStdU16String().c_str()));
}

} // namespace
