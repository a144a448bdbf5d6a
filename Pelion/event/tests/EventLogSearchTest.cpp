// The event-log search dialog against simulated recorders: the Search button follows the
// condition boxes, the categories and the time range become the search's conditions, refusals
// are boxes, and the recorders offered are those the user may search.

#include "Pelion/event/dialogs/CDlgQueryWaiting.h"
#include "Pelion/event/dialogs/CEventLogSearch.h"
#include "Pelion/event/dialogs/Resource.h"
#include "Pelion/event/tests/EventFixture.h"
#include "Pelion/shell/trees/TreeMessages.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "xutil/tests/ScopedTimeZone.h"

#include <optional>

namespace pelion::event::test {
namespace {

using namespace pelion::event::res;

struct SentSearch {
    std::vector<CString> addresses;
    std::array<CString, 5> criteria;
};

class EventLogSearchTest : public EventFixture {
protected:
    void Open()
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 500), nullptr, 0));
        ASSERT_TRUE(searchButton.Create(u"Search", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &host, 1));
        dialog = std::make_unique<CEventLogSearch>(nullptr, controller.get());
        ASSERT_TRUE(dialog->Create(&host));
        dialog->SetSearchButton(&searchButton);
        dialog->SetQueryRunner([this](CDlgQueryWaiting& query) {
            SentSearch s;
            for (const QueryTarget& t : query.EventTargets())
                s.addresses.push_back(t.address);
            s.criteria = query.EventCriteria();
            sent = s;
        });
        dialog->RefreshRecorders();
        dialog->Reset();
    }
    void TearDown() override
    {
        dialog.reset();
        if (host.GetSafeHwnd() != nullptr)
            host.DestroyWindow();
        EventFixture::TearDown();
    }
    void Click(int id, bool checked)
    {
        dialog->CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog->GetDlgItem(id)->GetSafeHwnd()));
    }
    bool Checked(int id) { return dialog->IsDlgButtonChecked(id) == BST_CHECKED; }
    void SetPicker(int id, const SYSTEMTIME& t)
    {
        static_cast<CDateTimeCtrl*>(dialog->GetDlgItem(id))->SetTime(&t);
    }

    CWnd host;
    CButton searchButton;
    std::unique_ptr<CEventLogSearch> dialog;
    std::optional<SentSearch> sent;
};

TEST_F(EventLogSearchTest, TheSearchButtonFollowsTheConditionBoxes)
{
    LogOn();
    Open();
    EXPECT_FALSE(searchButton.IsWindowEnabled()) << "nothing is chosen after a reset";
    EXPECT_FALSE(dialog->GetDlgItem(IDC_SEARCH_SYSTEM)->IsWindowEnabled());

    Click(IDC_SEARCH_BY_CATEGORY, true);
    EXPECT_TRUE(Checked(IDC_SEARCH_SYSTEM) && Checked(IDC_SEARCH_USER) && Checked(IDC_SEARCH_CAMERA));
    EXPECT_TRUE(dialog->GetDlgItem(IDC_SEARCH_CAMERA)->IsWindowEnabled());
    EXPECT_TRUE(searchButton.IsWindowEnabled());

    // Unchecking the last category unchecks the condition, and the button follows.
    Click(IDC_SEARCH_SYSTEM, false);
    Click(IDC_SEARCH_USER, false);
    EXPECT_TRUE(Checked(IDC_SEARCH_BY_CATEGORY));
    Click(IDC_SEARCH_CAMERA, false);
    EXPECT_FALSE(Checked(IDC_SEARCH_BY_CATEGORY));
    EXPECT_FALSE(searchButton.IsWindowEnabled());
    Click(IDC_SEARCH_USER, true);
    EXPECT_TRUE(Checked(IDC_SEARCH_BY_CATEGORY)) << "a category checks the condition again";

    Click(IDC_SEARCH_BY_TIME, true);
    EXPECT_TRUE(dialog->GetDlgItem(IDC_SEARCH_FROM)->IsWindowEnabled());
    dialog->SendMessage(wm_PELION_MSG_ALARM_BUTTON_RESET);
    EXPECT_FALSE(Checked(IDC_SEARCH_BY_TIME));
    EXPECT_FALSE(dialog->GetDlgItem(IDC_SEARCH_FROM)->IsWindowEnabled());
    EXPECT_FALSE(searchButton.IsWindowEnabled());
}

TEST_F(EventLogSearchTest, CategoriesAndTheTimeRangeBecomeTheConditionsOfEveryPermittedRecorder)
{
    wq::test::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    LogOn();
    LogOnSecond();
    controller->AddNvr(u"127.0.0.3", 1, true, 0, 180); //< never logged on: no right to search
    Open();
    ASSERT_EQ(dialog->Addresses().GetSize(), 3) << "All and the two recorders the user may search";

    Click(IDC_SEARCH_BY_CATEGORY, true);
    Click(IDC_SEARCH_USER, false);
    Click(IDC_SEARCH_BY_TIME, true);
    const SYSTEMTIME from{2026, 3, 0, 1, 8, 0, 0, 0}, to{2026, 3, 0, 1, 8, 0, 0, 0};
    SetPicker(IDC_SEARCH_FROM, from);
    SetPicker(IDC_SEARCH_TO, to);
    dialog->SendMessage(wm_PELION_MSG_ALARM_BUTTON_SEARCH);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->addresses, (std::vector<CString>{u"127.0.0.1", u"127.0.0.2"}));
    EXPECT_EQ(sent->criteria[0], u"19:0,20:0") << "System first, then Camera";
    EXPECT_EQ(sent->criteria[1], u"2026-03-01 07:00:00") << "a zero-length range in UTC";
    EXPECT_EQ(sent->criteria[2], u"2026-03-01 07:00:00");
    EXPECT_EQ(sent->criteria[3], u"");
    EXPECT_EQ(sent->criteria[4], u"");

    // One recorder chosen; without categories no category condition.
    sent.reset();
    CComboBox* recorders = static_cast<CComboBox*>(dialog->GetDlgItem(IDC_SEARCH_RECORDER));
    recorders->SetCurSel(2);
    Click(IDC_SEARCH_BY_CATEGORY, false);
    dialog->SendMessage(WM_COMMAND, IDOK);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->addresses, (std::vector<CString>{u"127.0.0.2"}));
    EXPECT_EQ(sent->criteria[0], u"");
}

TEST_F(EventLogSearchTest, TheChosenRecorderStaysChosenWhenTheListChangesAroundIt)
{
    LogOn();
    LogOnSecond();
    Open();
    CComboBox* recorders = static_cast<CComboBox*>(dialog->GetDlgItem(IDC_SEARCH_RECORDER));
    auto chosen = [&] { return dialog->Addresses().GetAt(recorders->GetCurSel()); };
    recorders->SetCurSel(2);
    ASSERT_EQ(chosen().ToUtf8(), "127.0.0.2");
    // The recorder listed before it goes; the list is refreshed as the form is shown again.
    wq::CVantorUnit* first = controller->GetVantorUnit(u"127.0.0.1");
    ASSERT_NE(first, nullptr);
    first->m_connect = false;
    dialog->RefreshRecorders();
    first->m_connect = true;
    ASSERT_EQ(dialog->Addresses().GetSize(), 2);
    EXPECT_EQ(chosen().ToUtf8(), "127.0.0.2");
    // It comes back: the choice is still the same recorder, not the one now at its place.
    dialog->RefreshRecorders();
    EXPECT_EQ(chosen().ToUtf8(), "127.0.0.2");
}

TEST_F(EventLogSearchTest, RefusalsAreBoxesAndADisconnectedRecorderIsNotKept)
{
    LogOn();
    controller->AddNvr(u"127.0.0.3", 1, true, 0, 180);
    Open();
    ASSERT_TRUE(host.GetSafeHwnd() != nullptr);
    dialog->Search();
    EXPECT_FALSE(sent.has_value());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"You must select at least one condition to search");

    Click(IDC_SEARCH_BY_TIME, true);
    SetPicker(IDC_SEARCH_FROM, SYSTEMTIME{2026, 3, 0, 1, 8, 0, 1, 0});
    SetPicker(IDC_SEARCH_TO, SYSTEMTIME{2026, 3, 0, 1, 8, 0, 0, 0});
    dialog->Search();
    EXPECT_FALSE(sent.has_value());
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[1], u"Start Time > End Time");

    // The user may not search the recorder that never logged on: the refreshed list leaves it
    // out; the first fill at start-up lists it, and choosing it there says it is not connected.
    EXPECT_EQ(dialog->Addresses().GetSize(), 2);
    CEventLogSearch fresh(nullptr, controller.get());
    ASSERT_TRUE(fresh.Create(&host));
    ASSERT_EQ(fresh.Addresses().GetSize(), 3);
    CComboBox* recorders = static_cast<CComboBox*>(fresh.GetDlgItem(IDC_SEARCH_RECORDER));
    recorders->SetCurSel(2);
    fresh.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH_RECORDER, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(recorders->GetSafeHwnd()));
    ASSERT_EQ(boxes.texts.size(), 3u);
    EXPECT_EQ(boxes.texts[2], u"Nvr is not connected");
    EXPECT_EQ(recorders->GetCurSel(), 0);
    fresh.DestroyWindow();
}

} // namespace
} // namespace pelion::event::test
