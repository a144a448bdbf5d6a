// The inspection view on recording files that the test writes: the GOPs in the tree and the
// summary, a GOP's packets, statistics and per-second counts on its first selection, a packet's
// time and payload (from its GOP and through the index), stepping through the tree, and the
// messages for missing, foreign and damaged files.

#include "Fenwick/FenwickText.h"
#include "avaf/reader.h"
#include "Fenwick/tests/FenwickFixture.h"
#include "platform/mfc/CommandIds.h"
#include "platform/mfc/QtBridge.h"

#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <fstream>

namespace {

using namespace fenwick;
using namespace fenwick::test;

// Writes small recordings, opens them through the application and reads the results back from the
// view's controls: tree, edit fields, payload box and seconds list. Most tests begin with Open,
// which fills view and tree, and pump messages after a selection or click so that the handlers
// have run before results are compared. Tests that restart the tool or open several files look up
// their view afresh.
std::string Text(CWnd& wnd, UINT id)
{
    CString text;
    wnd.GetDlgItemText(static_cast<int>(id), text);
    return text.ToUtf8();
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Adds the sample recording, its view and its GOP tree to the started tool. The view and tree
// pointers are borrowed from the tool's windows, so they must not be used once the frame is
// destroyed.
class FenwickViewTest : public FenwickTest {
protected:
    // The index is written beside the recording under the same stem, because the view derives the
    // .pmf path from the .ava path. An empty result means the sample could not be written, and the
    // check stops before such a file is opened.
    void Open()
    {
        written = WriteRecording(dir / "0001.ava", dir / "0001.pmf");
        ASSERT_FALSE(written.empty());
        view = OpenRecording(dir / "0001.ava");
        ASSERT_NE(view, nullptr);
        tree = dynamic_cast<CXTTreeCtrl*>(view->GetDlgItem(IDC_TREE_GOP));
        ASSERT_NE(tree, nullptr);
    }
    // A null parent gives the top-level items, the GOPs. Only direct children are listed, and a
    // GOP has none until it has been selected.
    std::vector<std::string> Children(HTREEITEM parent) const
    {
        std::vector<std::string> texts;
        for (HTREEITEM i = tree->GetChildItem(parent); i; i = tree->GetNextSiblingItem(i))
            texts.push_back(tree->GetItemText(i).ToUtf8());
        return texts;
    }
    // A missing control gives an empty vector, just as an empty payload does, so compare the
    // result with non-empty bytes.
    std::vector<uint8_t> Hex() const
    {
        auto* hex = dynamic_cast<CXTHexEdit*>(view->GetDlgItem(IDC_HEX_PAYLOAD));
        std::vector<uint8_t> bytes(static_cast<size_t>(hex ? hex->GetDataSize() : 0));
        if (hex)
            hex->GetData(bytes.data(), static_cast<int>(bytes.size()));
        return bytes;
    }
    // Sends a mouse click to the Qt widget behind the control instead of calling a handler, so the
    // button's own wiring is tested too.
    void Click(UINT id)
    {
        QWidget* button = wq::mfc::WidgetOf(view->GetDlgItem(id)->m_hWnd);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        wq::win::PumpMessages();
    }
    void SetStep(const char16_t* text) { view->SetDlgItemText(IDC_EDIT_STEP, text); }

    // A packet's place in this list gives its payload letter, 'A' + place % 26. Audio packets
    // count here although the tree leaves them out.
    std::vector<Written> written;
    CFenwickView* view = nullptr;
    CXTTreeCtrl* tree = nullptr;
};

TEST_F(FenwickViewTest, OpensWithItsGopsSummaryAndNothingSelected)
{
    Open();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Children(nullptr), (std::vector<std::string>{"GOP 0", "GOP 1"}));
    const std::string summary = Text(*view, IDC_EDIT_SUMMARY);
    EXPECT_TRUE(Contains(summary, "Group = 2 \r\n")) << summary;
    // Only I frames count: the B frame passes the scan's filter but is no I packet.
    EXPECT_TRUE(Contains(summary, "I Packet = 5 \r\n")) << summary;
    EXPECT_TRUE(Contains(summary, "Channel = 7:0\r\n")) << summary;
    EXPECT_TRUE(Contains(summary, "State = ")) << summary;
    EXPECT_EQ(Text(*view, IDC_EDIT_STEP), "20");
    EXPECT_EQ(view->FileRecord().indexPath, dir / "0001.pmf");
    // The root group's children stand in the same order as the GOPs in the tree.
    const auto& group = static_cast<const TagGroup&>(*view->RootGroup().Children().at(0));
    EXPECT_EQ(group.firstTime.seconds, kT0);
    EXPECT_EQ(group.lastTime.seconds, kT0 + 2); // the event at the end of the third second
    EXPECT_EQ(group.lastTime.microseconds, 900000);
    // The window gets one tab, captioned with the file name without its folder.
    EXPECT_EQ(frame->TabClient().GetItemCount(), 1);
    EXPECT_EQ(frame->TabClient().GetItemCaption(0), CString(u"0001.ava"));
}

TEST_F(FenwickViewTest, AGopShowsItsPacketsStatisticsAndSecondsOnItsFirstSelection)
{
    Open();
    HTREEITEM gop0 = tree->GetRootItem();
    tree->SelectItem(gop0);
    wq::win::PumpMessages();
    // GOP 0 was written as 20 packets: three seconds of six, plus the B frame and the event.
    // Without the three audio packets 17 remain.
    const std::vector<std::string> packets = Children(gop0);
    // Audio packets never show; the B frame shows as a P frame; the event as OTHER.
    ASSERT_EQ(packets.size(), 17u);
    EXPECT_TRUE(Contains(packets[0], ": VIDEO_I"));
    const auto& group = static_cast<const TagGroup&>(*view->RootGroup().Children().at(0));
    // A label is the packet's position followed by its kind.
    EXPECT_EQ(packets[0], std::to_string(static_cast<const TagPacket&>(*group.Children().at(0)).position) + ": VIDEO_I");
    EXPECT_TRUE(Contains(packets[10], ": VIDEO_P")); // the B frame after the second second's P frames
    EXPECT_TRUE(Contains(packets[16], ": OTHER"));
    // The statistics keep apart what the tree merges: the B frame labelled VIDEO_P adds to BFrame,
    // not to PFrame. 3 + 12 + 1 + 1 = 17.
    const std::string stats = Text(*view, IDC_EDIT_ITEM);
    for (const char* part : {"Total Packet= 17\r\n", "IFrame= 3\r\n", "PFrame= 12\r\n", "BFrame= 1\r\n", "Alarm= 0\r\n",
             "Event= 1\r\n", "Width= 640\r\n", "Height= 480\r\n", "FPS= 30\r\n"})
        EXPECT_TRUE(Contains(stats, part)) << part << " in " << stats;
    auto* seconds = dynamic_cast<CListCtrl*>(view->GetDlgItem(IDC_LIST_SECONDS));
    ASSERT_NE(seconds, nullptr);
    ASSERT_EQ(seconds->GetItemCount(), 3);
    EXPECT_EQ(seconds->GetItemText(0, 0).ToUtf8(), SecondText(kT0));
    EXPECT_EQ(seconds->GetItemText(1, 1).ToUtf8(), "1");
    EXPECT_EQ(seconds->GetItemText(1, 2).ToUtf8(), "4"); // the B frame is in no column
    EXPECT_EQ(seconds->GetItemText(2, 2).ToUtf8(), "4");
    EXPECT_TRUE(view->GetDlgItem(IDC_BUTTON_NEXT)->IsWindowEnabled());

    // A second selection shows what was read: the file may be gone by then.
    tree->SelectItem(tree->GetNextSiblingItem(gop0));
    wq::win::PumpMessages();
    EXPECT_TRUE(Contains(Text(*view, IDC_EDIT_ITEM), "Width= 320\r\n"));
    std::filesystem::remove(dir / "0001.ava");
    // The detour over GOP 1 makes this a real change of selection, now with no file to read from.
    tree->SelectItem(gop0);
    wq::win::PumpMessages();
    EXPECT_EQ(Children(gop0).size(), 17u);
    EXPECT_TRUE(Contains(Text(*view, IDC_EDIT_ITEM), "Total Packet= 17\r\n"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(FenwickViewTest, APacketShowsItsTimeAndPayloadFromItsGopOrThroughTheIndex)
{
    Open();
    HTREEITEM gop1 = tree->GetNextSiblingItem(tree->GetRootItem());
    tree->SelectItem(gop1);
    wq::win::PumpMessages();
    ASSERT_EQ(Children(gop1).size(), 6u);
    // GOP 1's fifth packet: the P frame at kT0 + 4 and 0.3 s, 80 bytes.
    const size_t index = written.size() - 2;
    HTREEITEM packet = tree->GetChildItem(gop1);
    for (int i = 0; i < 4; ++i)
        packet = tree->GetNextSiblingItem(packet);
    for (bool quick : {false, true}) {
        SCOPED_TRACE(quick ? "through the index" : "from the GOP");
        view->CheckDlgButton(IDC_CHECK_QUICK_FIND, quick ? BST_CHECKED : BST_UNCHECKED);
        // In the second round the packet is still selected from the first. Going back to the GOP
        // makes its selection a change again, so its time and payload are fetched anew under the
        // new check box state.
        tree->SelectItem(gop1);
        tree->SelectItem(packet);
        wq::win::PumpMessages();
        const std::string text = Text(*view, IDC_EDIT_ITEM);
        EXPECT_TRUE(Contains(text, "Plyload Len= 80")) << text;
        // Seconds, milliseconds and microseconds: 1614834371-1614834371300-300000. The LL is
        // needed because the product does not fit in 32 bits.
        EXPECT_TRUE(Contains(text, std::to_string(kT0 + 4) + "-" + std::to_string((kT0 + 4) * 1000LL + 300) + "-300000 (Rawdata)")) << text;
        const char fill = static_cast<char>('A' + index % 26);
        EXPECT_EQ(Hex(), std::vector<uint8_t>(80, static_cast<uint8_t>(fill)));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(FenwickViewTest, TheButtonsStepThroughTheOutline)
{
    Open();
    HTREEITEM gop0 = tree->GetRootItem();
    tree->SelectItem(gop0);
    wq::win::PumpMessages();
    SetStep(u"3");
    Click(IDC_BUTTON_NEXT);
    // The selected GOP is open, so the items after it are its packets and three steps end on the
    // third one.
    EXPECT_EQ(tree->GetSelectedItem(), tree->GetNextItem(tree->GetNextItem(tree->GetNextItem(gop0))));
    EXPECT_TRUE(Contains(Text(*view, IDC_EDIT_ITEM), "Plyload Len="));
    SetStep(u"1000"); // the walk ends at the last item
    Click(IDC_BUTTON_NEXT);
    // GOP 1 was never selected and has no packets yet, which makes it the last item of the whole
    // outline.
    EXPECT_EQ(tree->GetSelectedItem(), tree->GetNextSiblingItem(gop0));
    SetStep(u"1");
    Click(IDC_BUTTON_PREV);
    // One step back from GOP 1 enters the open GOP 0 from its end, at its last packet, not at the
    // GOP itself.
    EXPECT_EQ(tree->GetSelectedItem(), tree->GetLastItem(gop0));
    // Zero, a negative number and a text that is no number must all leave the selection where it
    // is and both buttons usable.
    for (const char16_t* nothing : {u"0", u"-2", u"steps"}) {
        SetStep(nothing);
        HTREEITEM before = tree->GetSelectedItem();
        Click(IDC_BUTTON_PREV);
        EXPECT_EQ(tree->GetSelectedItem(), before);
        EXPECT_TRUE(view->GetDlgItem(IDC_BUTTON_PREV)->IsWindowEnabled());
        EXPECT_TRUE(view->GetDlgItem(IDC_BUTTON_NEXT)->IsWindowEnabled());
    }
}

TEST_F(FenwickViewTest, ADoubleClickOnAPacketFoldsItsGop)
{
    Open();
    HTREEITEM gop0 = tree->GetRootItem();
    tree->SelectItem(gop0);
    wq::win::PumpMessages();
    // Selecting the GOP also opened it; without that, the folded state checked below would prove
    // nothing.
    ASSERT_EQ(tree->GetItemState(gop0, TVIS_EXPANDED), TVIS_EXPANDED);
    auto* widget = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(tree->m_hWnd));
    ASSERT_NE(widget, nullptr);
    // Child 2 is the second P frame, hence the 100 bytes expected below. visualItemRect answers in
    // viewport coordinates, so the mouse events go to the viewport and not to the tree widget.
    const QPoint at = widget->visualItemRect(widget->topLevelItem(0)->child(2)).center();
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, at);
    wq::win::PumpMessages();
    EXPECT_EQ(tree->GetItemState(gop0, TVIS_EXPANDED), 0u);
    // Folding hides the packet's row, but its details stay on display.
    EXPECT_TRUE(Contains(Text(*view, IDC_EDIT_ITEM), "Plyload Len= 100"));
}

TEST_F(FenwickViewTest, OpenedFilesAreKeptAsRecentFilesAndOpenAgainFromThem)
{
    Open();
    ASSERT_EQ(app->RecentFiles().GetCount(), 1);
    EXPECT_EQ(app->RecentFiles()[0].ToUtf8(), dir / "0001.ava");

    // The next start of the tool lists the file and opens it from its entry.
    frame->DestroyWindow();
    // The frame goes before the application object, as in TearDown. The recent files survive
    // because the profile lies in the test's folder, not in the object.
    app.reset();
    StartApp();
    ASSERT_EQ(app->RecentFiles().GetCount(), 1);
    CXTPControl* entry = frame->GetCommandBars()->GetMenuBar()->GetControls()->FindControl(ID_FILE_MRU_FILE1);
    ASSERT_NE(entry, nullptr);
    // The slash operator binds tighter than the plus, so the mnemonic "&1 " is put before the
    // complete path.
    EXPECT_EQ(entry->GetCaption().ToUtf8(), "&1 " + dir / "0001.ava");
    frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0);
    wq::win::PumpMessages();
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* reopened = dynamic_cast<CFenwickView*>(child->GetActiveView());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->FileRecord().gopCount, 2);

    // A file that is gone says so and leaves the list.
    std::filesystem::remove(dir / "0001.ava");
    // Cleared so that the comparison below sees only what this attempt reports.
    messages.clear();
    frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0);
    wq::win::PumpMessages();
    EXPECT_EQ(messages, std::vector<std::string>{"AVA Missing"});
    EXPECT_EQ(app->RecentFiles().GetCount(), 0);
}

TEST_F(FenwickViewTest, AFileNamedOnTheCommandLineOpensAsFileOpenOpensIt)
{
    WriteRecording(dir / "0001.ava", dir / "0001.pmf");
    // SetUp has already started the tool without arguments; that instance must end before StartApp
    // makes one with a command line.
    frame->DestroyWindow();
    app.reset();
    // An absolute path begins with the option mark '/': it is still the file to open.
    const std::string path = dir / "0001.ava";
    // Guards the premise: with a path that did not begin with '/', the test would not cover the
    // mix-up with an option.
    ASSERT_EQ(path.front(), '/');
    StartApp({wq::afx::FromUtf8(path)});
    CFenwickView* opened = ActiveView();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->FileRecord().dataPath, path);
    EXPECT_EQ(opened->FileRecord().indexPath, dir / "0001.pmf");
    EXPECT_EQ(opened->FileRecord().gopCount, 2);
    EXPECT_EQ(frame->TabClient().GetItemCaption(0), CString(u"0001.ava"));
    EXPECT_TRUE(messages.empty());

    // Without a file the tool starts empty; a missing one says so.
    frame->DestroyWindow();
    app.reset();
    StartApp();
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    frame->DestroyWindow();
    app.reset();
    // The option before the name must be passed over, not taken for the file.
    StartApp({u"-nologo", wq::afx::FromUtf8(dir / "gone.ava")});
    wq::win::PumpMessages();
    EXPECT_EQ(messages, std::vector<std::string>{"AVA Missing"});
}

/** Writes a little-endian 64-bit value at `offset` of the file. */
void Patch64(const std::string& path, std::streamoff offset, uint64_t value)
{
    // Opening for both reading and writing keeps the contents; an output stream alone would empty
    // the file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    // The lowest byte goes first whatever the host's byte order: 0x7FFFFFF0 becomes F0 FF FF 7F
    // and four zero bytes.
    for (int i = 0; i < 8; ++i)
        file.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

TEST_F(FenwickViewTest, AGopChainThatComesBackEndsTheList)
{
    const std::string ava = dir / "loop.ava";
    ASSERT_FALSE(WriteRecording(ava, dir / "loop.pmf").empty());
    std::vector<int64_t> gops;
    {
        wq::AVAFReader reader;
        ASSERT_EQ(reader.Open(ava, dir / "loop.pmf", nullptr), 'p');
        ASSERT_EQ(reader.SeekToBoundary('F'), 'p');
        // The positions are collected while the chain is still intact, since the patch below needs
        // both of them.
        for (std::unique_ptr<wq::AVAFGOPHeader> gop; reader.ReadGopHeader(gop) == 'p';)
            gops.push_back(gop->pos);
        reader.Close();
    }
    ASSERT_EQ(gops.size(), 2u);
    // The second GOP links back to the first, and the file header names a last GOP that the
    // chain never reaches.
    Patch64(ava, gops[1] + 34, static_cast<uint64_t>(gops[0]));
    // With this value, a walk that waited for the header's last GOP would go round 0, 1, 0, 1
    // without end.
    Patch64(ava, 21, 0x7FFFFFF0);
    {
        wq::AVAFReader reader;
        ASSERT_EQ(reader.Open(ava, dir / "loop.pmf", nullptr), 'p');
        // Reading the header back proves that the patch hit the intended field and that the reader
        // still accepts the file.
        EXPECT_EQ(reader.FileHeader().last_gop, 0x7FFFFFF0);
        reader.Close();
    }
    CFenwickView* opened = OpenRecording(ava);
    ASSERT_NE(opened, nullptr);
    // Each GOP is listed once: the walk stops at the link back to the first.
    EXPECT_EQ(opened->FileRecord().gopCount, 2);
}

TEST_F(FenwickViewTest, MissingForeignAndDamagedFilesGiveMessagesAndNoCrash)
{
    WriteRecording(dir / "0001.ava", dir / "0001.pmf");
    const std::string copy = dir / "lone.ava";
    // Only the recording is copied, so this one has no index beside it.
    std::filesystem::copy_file(dir / "0001.ava", copy);

    struct Case {
        std::string path;
        std::string message;
    };
    std::ofstream(dir / "junk.ava") << std::string(4096, 'x');        // no version: read as an I/O error
    std::ofstream(dir / "bad.ava") << '\2' << std::string(4095, 'x'); // version 2, but no valid header
    // Both broken recordings get a good index; otherwise they would stop at "PMF Missing" and
    // never reach the reader's error.
    std::filesystem::copy_file(dir / "0001.pmf", dir / "junk.pmf");
    std::filesystem::copy_file(dir / "0001.pmf", dir / "bad.pmf");
    const Case cases[] = {
        {dir / "none.ava", "AVA Missing"},
        {copy, "PMF Missing"},
        {dir / "junk.ava", "Open Reader Error 48"}, // '0'
        {dir / "bad.ava", "Open Reader Error 50"},  // '2'
    };
    for (const Case& c : cases) {
        messages.clear();
        CFenwickView* opened = OpenRecording(c.path);
        // A failed open still leaves a window with a view, so the single message and the empty
        // tree are what mark the failure.
        ASSERT_NE(opened, nullptr) << c.path;
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.path;
        auto* t = dynamic_cast<CXTTreeCtrl*>(opened->GetDlgItem(IDC_TREE_GOP));
        EXPECT_EQ(t->GetCount(), 0u);
    }

    // A file cut short keeps what can be read; the GOP whose packets are gone says so.
    const auto size = std::filesystem::file_size(dir / "0001.ava");
    for (uintmax_t keep : {size - 10, size / 2, uintmax_t{40}}) {
        SCOPED_TRACE(keep);
        const std::string cut = dir / ("cut" + std::to_string(keep) + ".ava");
        std::filesystem::copy_file(dir / "0001.ava", cut);
        // The index is copied whole, so it still describes packets that lie beyond the end of the
        // shortened recording.
        std::filesystem::copy_file(dir / "0001.pmf", IndexPathOf(cut));
        std::filesystem::resize_file(cut, keep);
        messages.clear();
        CFenwickView* opened = OpenRecording(cut);
        ASSERT_NE(opened, nullptr);
        auto* t = dynamic_cast<CXTTreeCtrl*>(opened->GetDlgItem(IDC_TREE_GOP));
        for (HTREEITEM gop = t->GetRootItem(); gop; gop = t->GetNextSiblingItem(gop)) {
            // Must come before the inner loop, because selecting the GOP adds the packets that the
            // loop then visits. Every packet that is listed gets selected, so reads near the cut
            // are tried as well.
            t->SelectItem(gop);
            for (HTREEITEM p = t->GetChildItem(gop); p; p = t->GetNextSiblingItem(p))
                t->SelectItem(p);
        }
        wq::win::PumpMessages();
    }
}

} // namespace
