/*
 * Checks the class names GetClassNameW reports for the controls of the window layer, how it cuts a
 * name to a short buffer, and what it answers for a handle that is dead or null. NameOf does the
 * call and the check of the closing zero, so the cases compare plain UTF-8 text.
 */
#include "platform/mfc/WndClassName.h"

#include <gtest/gtest.h>

#include "platform/mfc/Controls.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/win/WinError.h"

namespace {

// `room` is the size told to the call and must not exceed the 64 characters of the buffer. The
// returned count leaves out the closing zero, so buffer[count] is where that zero has to be.
std::string NameOf(HWND hwnd, int room = 64)
{
    WCHAR buffer[64] = {u'?'};
    const int count = GetClassNameW(hwnd, buffer, room);
    const std::u16string text(buffer, static_cast<size_t>(count));
    EXPECT_EQ(buffer[count], u'\0');
    return wq::afx::ToUtf8(text);
}

TEST(WndClassNameTest, ControlsGiveTheirClassNames)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, u"SomeRegisteredClass", u"host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CButton push, check, group;
    CStatic label;
    CEdit edit;
    CComboBox combo;
    ASSERT_TRUE(push.Create(u"Push", BS_PUSHBUTTON, CRect(0, 0, 50, 20), &host, 1));
    ASSERT_TRUE(check.Create(u"Check", BS_AUTOCHECKBOX, CRect(0, 30, 50, 50), &host, 2));
    ASSERT_TRUE(group.Create(u"Group", BS_GROUPBOX, CRect(60, 0, 200, 100), &host, 3));
    ASSERT_TRUE(label.Create(u"Label", SS_LEFT, CRect(0, 60, 50, 80), &host, 4));
    ASSERT_TRUE(edit.Create(0, CRect(0, 90, 50, 110), &host, 5));
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, CRect(0, 120, 50, 200), &host, 6));
    CListCtrl list;
    ASSERT_TRUE(list.Create(LVS_REPORT, CRect(60, 110, 290, 190), &host, 7));
    ASSERT_NE(list.GetHeaderCtrl(), nullptr);
    const struct {
        HWND hwnd;
        const char* name;
    } cases[] = {{push, "Button"}, {check, "Button"}, {group, "Button"}, {label, "Static"}, {edit, "Edit"},
        {combo, "ComboBox"}, {list, "SysListView32"}, {list.GetHeaderCtrl()->GetSafeHwnd(), "SysHeader32"}, {host, ""}};
    // The host was made with a class name of its own, and the answer expected for it is empty.
    for (const auto& c : cases)
        EXPECT_EQ(NameOf(c.hwnd), c.name);
    // A short buffer gets the start of the name, ended by a zero.
    EXPECT_EQ(NameOf(combo, 4), "Com");
    // The room counts the zero: 4 leaves three letters, 1 leaves none.
    EXPECT_EQ(NameOf(combo, 1), "");

    const HWND gone = label.GetSafeHwnd();
    label.DestroyWindow();
    // Cleared first, so the error read below comes from the call on the dead handle.
    SetLastError(0);
    WCHAR buffer[8];
    EXPECT_EQ(GetClassNameW(gone, buffer, 8), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(GetClassNameW(nullptr, buffer, 8), 0);
}

} // namespace
