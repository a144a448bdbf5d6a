#include <gtest/gtest.h>

#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/StringTable.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"

using namespace wq;
using T = TarselUtility;

namespace {

struct Item {
    std::string text;
    DWORD_PTR data;
};

class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, u"STATIC", u"host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, CRect(10, 10, 110, 200), &wnd, 1001));
        ASSERT_TRUE(edit.Create(0, CRect(10, 40, 110, 60), &wnd, 1002));
    }
    std::vector<Item> Items() const
    {
        std::vector<Item> items;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            items.push_back({text.ToUtf8(), combo.GetItemData(i)});
        }
        return items;
    }
    std::string Texts() const
    {
        std::string all;
        for (const Item& i : Items())
            all += i.text + "|";
        return all;
    }

    CWnd wnd;
    CComboBox combo;
    CEdit edit;
};

struct RecordingBox : _MessageBox::WqdMessageBoxImp {
    CString text;
    unsigned style = 0;
    int Show(CWnd*, const WCHAR* t, const WCHAR*, unsigned int s) override
    {
        text = t;
        style = s;
        return IDOK;
    }
    int ShowYesNo(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDYES; }
    int ShowOkCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDOK; }
    int ShowYesNoCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDYES; }
};

} // namespace

TEST_F(ComboTest, NumberRangesAppendAndLeaveNothingSelected)
{
    combo.AddString(u"first");
    combo.SetCurSel(0);
    T::SetComboDataPByNumberRange(u"1", u"10", &combo, 3);
    EXPECT_EQ(Texts(), "first|1|4|7|10|");
    EXPECT_EQ(combo.GetCurSel(), -1);

    combo.ResetContent();
    combo.AddString(u"x");
    combo.SetCurSel(0);
    T::SetComboDataPByNumberRange(u"1", u"10", &combo, 0);
    T::SetComboDataPByNumberRangeDesc(u"1", u"10", &combo, 0);
    EXPECT_EQ(Texts(), "x|");
    EXPECT_EQ(combo.GetCurSel(), 0);

    combo.ResetContent();
    T::SetComboDataPByNumberRangeDesc(u"1", u"10", &combo, 4);
    T::SetComboDataPByNumberRangeDesc(u"10", u"1", &combo, 4);
    EXPECT_EQ(Texts(), "10|6|2|10|6|2|");

    combo.ResetContent();
    T::SetComboDataPByNumberRangeDescTrans2(u"0", u"10", &combo, 5, u"High", u"Low");
    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "10 (High)");
    EXPECT_EQ(items[1].text, "5");
    EXPECT_EQ(items[2].text, "0 (Low)");
    EXPECT_EQ(items[0].data, 10u);
    EXPECT_EQ(items[2].data, 0u);

    combo.ResetContent();
    T::SetComboDataPByNumberPointRange(u"1", u"3", &combo);
    T::SetComboDataPByNumberPointRange(u"3", u"1", &combo);
    EXPECT_EQ(Texts(), "1.0|2.0|3.0|");
}

TEST_F(ComboTest, ListFillers)
{
    const std::vector<CString> items = {u"One", u"two", u"Three"};
    T::SetComboDataPDelete(items, &combo, u"TWO");
    T::SetComboDataPTrans(items, &combo, u"three", u"3");
    EXPECT_EQ(Texts(), "One|Three|One|two|3|");
    combo.ResetContent();
    T::SetComboDataAndItem(items, {u"7", u"8"}, &combo); // a missing value counts 0
    const auto filled = Items();
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_EQ(filled[0].data, 7u);
    EXPECT_EQ(filled[2].data, 0u);
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST_F(ComboTest, ControlTexts)
{
    RecordingBox box;
    _MessageBox::Set(&box);
    T::SafeWndSetText(&wnd, 1002, u"hello");
    EXPECT_EQ(T::GetCtrlWindowText(wnd.GetSafeHwnd(), 1002).ToUtf8(), "hello");
    EXPECT_TRUE(box.text.IsEmpty());
    T::SafeWndSetText(&wnd, 4711, u"x");
    EXPECT_GE(box.text.Find(u"4711"), 0);
    EXPECT_EQ(box.style & MB_ICONERROR, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_TRUE(T::GetCtrlWindowText(wnd.GetSafeHwnd(), 4711).IsEmpty());
    static MfcMessageBox standard;
    _MessageBox::Set(&standard);
}

TEST_F(ComboTest, ControlsAreTranslated)
{
    wnd.SetWindowText(u"@#Recorder@@1-2-3");
    edit.SetWindowText(u"@#Name@@1-2-3");
    T::SetMT_LAN(&wnd);
    EXPECT_EQ(T::GetCtrlWindowText(wnd.GetSafeHwnd(), 1002).ToUtf8(), "Name");
    CString caption;
    wnd.GetWindowText(caption);
    EXPECT_EQ(caption.ToUtf8(), "@#Recorder@@1-2-3");
    T::SetMT_LAN_DLG(&wnd);
    wnd.GetWindowText(caption);
    EXPECT_EQ(caption.ToUtf8(), "Recorder");
    edit.SetWindowText(u"plain @#text");
    T::SetMT_LAN(&wnd);
    EXPECT_EQ(T::GetCtrlWindowText(wnd.GetSafeHwnd(), 1002).ToUtf8(), "plain @#text");
}

TEST(KernelGroupBox, ControlsInsideFollowTheBox)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, u"STATIC", u"host", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    CButton group, check, push, outsideButton;
    CEdit inside, straddling;
    CStatic plainText, centredText;
    ASSERT_TRUE(group.Create(u"Group", BS_GROUPBOX, CRect(10, 10, 210, 210), &host, 100));
    ASSERT_TRUE(inside.Create(0, CRect(20, 30, 120, 50), &host, 101));
    ASSERT_TRUE(check.Create(u"Check", BS_AUTOCHECKBOX, CRect(20, 60, 210, 80), &host, 102)); // touches the edge
    ASSERT_TRUE(plainText.Create(u"Label", SS_LEFT, CRect(20, 90, 120, 110), &host, 103));
    ASSERT_TRUE(centredText.Create(u"Centred", SS_CENTER, CRect(20, 120, 120, 140), &host, 104));
    ASSERT_TRUE(straddling.Create(0, CRect(150, 150, 250, 170), &host, 105));
    ASSERT_TRUE(outsideButton.Create(u"Out", BS_PUSHBUTTON, CRect(250, 10, 350, 30), &host, 106));

    struct Expect {
        CWnd* window;
        bool follows; // false: keeps its state
    } const windows[] = {{&group, true}, {&inside, true}, {&check, true}, {&plainText, false}, {&centredText, true},
        {&straddling, false}, {&outsideButton, false}};
    for (int enable : {0, 1}) {
        EXPECT_EQ(T::EnableGroupboxControls(group.GetSafeHwnd(), enable), 5) << enable;
        for (const Expect& e : windows)
            EXPECT_EQ(e.window->IsWindowEnabled() != FALSE, e.follows ? enable != 0 : true) << e.window->GetDlgCtrlID();
    }

    // Only a group box is taken: other buttons, other controls and no window at all give 0.
    ASSERT_TRUE(push.Create(u"Push", BS_PUSHBUTTON, CRect(20, 150, 60, 170), &host, 107));
    for (HWND notABox : {push.GetSafeHwnd(), inside.GetSafeHwnd(), static_cast<HWND>(nullptr)})
        EXPECT_EQ(T::EnableGroupboxControls(notABox, 0), 0);
    EXPECT_TRUE(push.IsWindowEnabled());
}

TEST(KernelResources, StringsOfTheProgramModule)
{
    const HINSTANCE library = wq::mfc::RegisterResourceModule(u"KernelResourcesTestLib.dll", {});
    wq::mfc::RegisterStringTable(wq::mfc::ProgramModule(), {{8104, u"Sockets could not start"}});
    wq::mfc::RegisterStringTable(library, {{8104, u"library text"}, {8105, u"library only"}});
    // The program's own texts, whichever module's resources are selected.
    wq::mfc::ResourceScope scope(library);
    EXPECT_EQ(T::GetResString(8104).ToUtf8(), "Sockets could not start");
    EXPECT_TRUE(T::GetResString(8105).IsEmpty());
    EXPECT_TRUE(T::GetResString(8999).IsEmpty());
}
