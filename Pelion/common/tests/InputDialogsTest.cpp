// The add-map and add-recorder dialogs: what they refuse, and a name lookup that hangs.

#include "Pelion/common/dialogs/CDlgAddMap.h"
#include "Pelion/common/dialogs/CDlgAddNvrDns.h"
#include "Pelion/common/tests/DialogTestSupport.h"

#include <gtest/gtest.h>

using pelion::HostResolver;
using pelion::test::RecordingBoxes;
using pelion::test::RunModal;

namespace {

/** A lookup that ends with `addresses`, or never ends; counts the waits it was given. */
class ScriptedPending : public HostResolver::Pending {
public:
    // The addresses are owned by this object, but the counter is borrowed and has to outlive every
    // lookup that is given it.
    ScriptedPending(bool ends, std::vector<std::string> addresses, int* waits)
        : m_ends(ends), m_addresses(std::move(addresses)), m_waits(waits)
    {
    }
    // Returns at once whatever time it is given, so a lookup that never ends is a run of false
    // results and not a blocked thread.
    bool Wait(std::chrono::milliseconds) override
    {
        ++*m_waits;
        return m_ends;
    }
    std::vector<std::string> Addresses() override { return m_addresses; }

private:
    bool m_ends;
    std::vector<std::string> m_addresses;
    int* m_waits;
};

// The lambda copies its captures, so each lookup gets a new ScriptedPending with its own
// addresses, while the copied pointer still leads to the one counter: waits add up over all
// lookups of a test.
HostResolver Resolver(bool ends, std::vector<std::string> addresses, int* waits,
                      std::chrono::milliseconds deadline = HostResolver::kDeadline)
{
    return HostResolver(
        [=](const std::string&) { return std::make_unique<ScriptedPending>(ends, addresses, waits); }, deadline);
}

} // namespace

TEST(AddMapTest, AsksForTheNameFirstThenTheAddress)
{
    struct Case {
        const WCHAR* name;
        const WCHAR* address;
        const WCHAR* message;
    } cases[] = {
        {u"", u"", u"Please input Map Name"},
        {u"Floor", u"", u"Please input URL/File Path(html)"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case makes the count below start at zero.
        RecordingBoxes boxes;
        CDlgAddMap dlg;
        // A refused OK does not end the dialog with IDOK, so IDCANCEL here shows that the input
        // was turned down.
        EXPECT_EQ(IDCANCEL, RunModal(dlg, [&] {
                      dlg.NameEdit().SetWindowText(c.name);
                      dlg.AddressEdit().SetWindowText(c.address);
                      dlg.SendMessage(WM_COMMAND, IDOK, 0);
                  }));
        // The assertion stops the test when no box was shown, before texts[0] is read.
        ASSERT_EQ(1u, boxes.texts.size());
        EXPECT_EQ(CString(c.message), boxes.texts[0]);
    }
    CDlgAddMap dlg;
    EXPECT_EQ(IDOK, RunModal(dlg, [&] {
                  dlg.NameEdit().SetWindowText(u"Floor");
                  // The apostrophe has to come back from the dialog exactly as typed, neither
                  // escaped nor removed.
                  dlg.AddressEdit().SetWindowText(u"/maps/a'b.html");
                  dlg.CheckDlgButton(1249, BST_CHECKED);
                  dlg.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    EXPECT_EQ(CString(u"Floor"), dlg.m_displayName);
    EXPECT_EQ(CString(u"/maps/a'b.html"), dlg.m_address);
    EXPECT_EQ(1, dlg.m_autoFit);
}

TEST(AddNvrTest, RefusesEmptyUnresolvableAndKnownAddresses)
{
    // Wait writes through this pointer, so the counter must exist although this test never reads
    // it.
    int waits = 0;
    struct Case {
        const WCHAR* typed;
        bool resolves;
        const WCHAR* message;
    } cases[] = {
        {u"", true, u"Please input IP or Domain Name"},
        {u"nosuch", false, u"Invalid IP or Domain Name"},
        {u"NVR-One.local", true, u"Duplicate Orvalis"}, // the known address differs in case only
    };
    for (const Case& c : cases) {
        RecordingBoxes boxes;
        // The lookup ends in every case. For "nosuch" it ends with an empty address list, so the
        // refusal comes from having no result and not from the deadline.
        CDlgAddNvrDns dlg(nullptr, Resolver(true, c.resolves ? std::vector<std::string>{"10.0.0.3"}
                                                             : std::vector<std::string>{},
                                            &waits));
        dlg.m_knownAddresses = {u"10.0.0.1", u"nvr-one.local"};
        EXPECT_EQ(IDCANCEL, RunModal(dlg, [&] {
                      dlg.AddressEdit().SetWindowText(c.typed);
                      dlg.SendMessage(WM_COMMAND, IDOK, 0);
                  }));
        ASSERT_EQ(1u, boxes.texts.size()) << CString(c.typed).ToUtf8();
        EXPECT_EQ(CString(c.message), boxes.texts[0]);
    }
    // This run uses the default resolver instead of a scripted one; a numeric loopback address
    // keeps it independent of any name server.
    CDlgAddNvrDns dlg(nullptr, HostResolver());
    dlg.m_knownAddresses = {u"10.0.0.1"};
    EXPECT_EQ(IDOK, RunModal(dlg, [&] {
                  dlg.AddressEdit().SetWindowText(u"127.0.0.1");
                  dlg.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    EXPECT_EQ(CString(u"127.0.0.1"), dlg.m_address);
}

TEST(AddNvrTest, AHangingLookupEndsAtItsDeadlineWithTheWindowResponsive)
{
    int waits = 0;
    RecordingBoxes boxes;
    // Wait never reports an end here, so only the deadline can finish the lookup; 300 ms replaces
    // the default kDeadline.
    CDlgAddNvrDns dlg(nullptr, Resolver(false, {}, &waits, std::chrono::milliseconds(300)));
    EXPECT_EQ(IDCANCEL, RunModal(dlg, [&] {
                  dlg.AddressEdit().SetWindowText(u"hangs.example");
                  dlg.SendMessage(WM_COMMAND, IDOK, 0);
              }));
    EXPECT_GT(waits, 1); // waited in slices, handling messages between them
    ASSERT_EQ(1u, boxes.texts.size());
    // Running out of time gives the same message as a lookup that ends without an address.
    EXPECT_EQ(CString(u"Invalid IP or Domain Name"), boxes.texts[0]);
}

TEST(AddNvrTest, ModifyModeShowsTheAddressAndItsTitle)
{
    CDlgAddNvrDns dlg;
    // Setting the address before the dialog opens is what selects the modify title and fills the
    // field.
    dlg.m_address = u"10.0.0.4";
    // The checks run inside the callback because the window and its controls exist only while the
    // dialog is open. No button is pressed, so the result is of no interest.
    RunModal(dlg, [&] {
        CString text, title;
        dlg.AddressEdit().GetWindowText(text);
        dlg.GetWindowText(title);
        EXPECT_EQ(CString(u"10.0.0.4"), text);
        EXPECT_EQ(CString(u"Modify Orvalis"), title);
    });
}
