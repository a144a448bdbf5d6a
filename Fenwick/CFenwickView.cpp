/*
 * Reads a recording file into a tree of GOPs and shows details of the selected item. Loading lists
 * the GOP headers and then scans them for times; a GOP's packets are read when it is first
 * selected, and a payload is read again each time its packet is shown. Tree items carry raw
 * pointers to tags that m_root and its groups own, so a tag must live as long as its item is used.
 * All reading shares one reader with one position, so each operation places it anew before reading
 * packets.
 */
#include "Fenwick/CFenwickView.h"

#include "Fenwick/CFenwickDoc.h"
#include "Fenwick/FenwickMessage.h"
#include "Fenwick/FenwickText.h"
#include "avaf/reader.h"
#include "platform/mfc/Dialog.h"
#include "xutil/exception.h"

#include <chrono>
#include <filesystem>
#include <unordered_set>

using namespace fenwick;

namespace {

using wq::AVAFResult;
namespace result = wq::avaf_result;

/** The first pass: key pictures (sub-types with bit 0) and events, for the GOP times. */
wq::PacketFilter ScanFilter()
{
    wq::PacketFilter filter;
    filter.video = wq::PacketTypeOf(1, 1);
    filter.event = wq::PacketTypeOf(wq::kPacketClassEventFirst, wq::kPacketSubTypeAll);
    return filter;
}

/** A GOP's packets: every video packet and every event. */
wq::PacketFilter GroupFilter()
{
    wq::PacketFilter filter;
    filter.video = wq::PacketTypeOf(1, wq::kPacketSubTypeAll);
    filter.event = wq::PacketTypeOf(wq::kPacketClassEventFirst, wq::kPacketSubTypeAll);
    return filter;
}

PacketTime TimeOf(const wq::AVAFPacket& packet)
{
    return PacketTime{packet.pkt_time.seconds, packet.pkt_time.microseconds};
}

CString Wide(const std::string& text)
{
    return CString(wq::afx::FromUtf8(text).c_str());
}

/** A GOP header as the view keeps it: the extension, which nothing shows, is left out, so that
 *  GOP headers that share one large extension in a crafted file cost nothing each. */
std::unique_ptr<wq::AVAFGOPHeader> WithoutExtension(std::unique_ptr<wq::AVAFGOPHeader> header)
{
    // The length is cleared along with the pointer so that the header does not claim bytes it no
    // longer holds.
    header->egh.reset();
    header->egh_len = 0;
    return header;
}

} // namespace

IMPLEMENT_DYNCREATE(CFenwickView, CFormView)

BEGIN_MESSAGE_MAP(CFenwickView, CFormView)
    ON_WM_DESTROY()
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_TREE_GOP, &CFenwickView::OnTreeSelChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_TREE_GOP, &CFenwickView::OnTreeDblClk)
    ON_BN_CLICKED(IDC_BUTTON_NEXT, &CFenwickView::OnNext)
    ON_BN_CLICKED(IDC_BUTTON_PREV, &CFenwickView::OnPrev)
END_MESSAGE_MAP()

CFenwickView::CFenwickView() : CFormView(IDD), m_reader(std::make_unique<wq::AVAFReader>()) {}

CFenwickView::~CFenwickView() = default;

CFenwickDoc* CFenwickView::GetDocument() const
{
    // The cast is unchecked and relies on the template pairing this view with CFenwickDoc. A view
    // without a document yields null, which Load handles.
    return static_cast<CFenwickDoc*>(m_pDocument);
}

void CFenwickView::DoDataExchange(CDataExchange* dx)
{
    CFormView::DoDataExchange(dx);
    DDX_Control(dx, IDC_TREE_GOP, m_tree);
    DDX_Control(dx, IDC_EDIT_SUMMARY, m_summary);
    DDX_Control(dx, IDC_EDIT_ITEM, m_itemText);
    DDX_Control(dx, IDC_HEX_PAYLOAD, m_hex);
    DDX_Control(dx, IDC_EDIT_STEP, m_stepCount);
    DDX_Control(dx, IDC_BUTTON_NEXT, m_next);
    DDX_Control(dx, IDC_BUTTON_PREV, m_prev);
    DDX_Control(dx, IDC_CHECK_QUICK_FIND, m_quickFind);
    DDX_Control(dx, IDC_LIST_SECONDS, m_seconds);
}

void CFenwickView::OnInitialUpdate()
{
    // The base call attaches the control members through DoDataExchange, so nothing may touch them
    // before it.
    CFormView::OnInitialUpdate();
    m_seconds.SetExtendedStyle(0x233);
    Load();
}

void CFenwickView::SetText(UINT id, const std::string& text)
{
    SetDlgItemText(static_cast<int>(id), Wide(text));
}

bool CFenwickView::Load()
{
    // Without a document the path is empty and ends in the same message as a file that is not
    // there.
    m_file.dataPath = GetDocument() ? GetDocument()->GetPathName().ToUtf8() : std::string();
    m_file.indexPath = IndexPathOf(m_file.dataPath);
    m_stepCount.SetWindowText(u"20");
    m_hex.SetReadOnly(TRUE);
    m_hex.SetBPR(8); // a row of the offset, eight bytes and their characters fits the control's width

    // With an error code the checks do not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (m_file.dataPath.empty() || !std::filesystem::is_regular_file(m_file.dataPath, ec)) {
        ShowMessage(this, "AVA Missing");
        return false;
    }
    if (!std::filesystem::is_regular_file(m_file.indexPath, ec)) {
        ShowMessage(this, "PMF Missing");
        return false;
    }
    m_seconds.InsertColumn(0, u"UTC Time", LVCFMT_LEFT, 100);
    m_seconds.InsertColumn(1, u"I Frame Count", LVCFMT_LEFT, 70);
    m_seconds.InsertColumn(2, u"P Frame Count", LVCFMT_LEFT, 70);
    // The status is read and shown before the reader opens, so the summary has something to show
    // even when the open fails.
    m_file.status = ReadFileStatus(m_file.dataPath);
    ShowSummary();

    AVAFResult opened = result::kIoError;
    // The reader can fail by result or by exception; both are brought to one result so that the
    // clean-up below serves both.
    try {
        opened = m_reader->Open(m_file.dataPath, m_file.indexPath, nullptr);
    } catch (const wq::BaseException&) {
        opened = result::kIoError;
    }
    if (opened != result::kSuccess) {
        CloseReader(); // what the failed open left open (the data file when the index failed)
        char text[64];
        std::snprintf(text, sizeof text, "Open Reader Error %d", static_cast<int>(opened));
        ShowMessage(this, text);
        return false;
    }
    m_readerOpen = true;

    // The time covers listing the headers and the scan, not the open. ScanGroups walks the groups
    // that ReadGroups made, so the order matters.
    const auto started = std::chrono::steady_clock::now();
    ReadGroups();
    ScanGroups();
    m_file.parseTimeMs = static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    const wq::AVAFFileHeader& header = m_reader->FileHeader();
    char channel[32];
    // Channel number 3 with sub-channel 1 becomes "3:1".
    std::snprintf(channel, sizeof channel, "%d:%d", static_cast<int>(header.channel.number),
        static_cast<int>(header.channel.sub));
    m_file.channelText = channel;
    // The state is one byte and is shown as the character it stands for, not as a number.
    m_file.stateText = std::string(1, static_cast<char>(header.state));
    // The second call brings in the counts, parse time, channel and state that were not known at
    // the first.
    ShowSummary();
    m_summary.SetFocus();
    return true;
}

void CFenwickView::ReadGroups()
{
    try {
        if (m_reader->SeekToBoundary('F') != result::kSuccess)
            return;
        // A chain of GOPs that comes back to a GOP already read ends the list: a damaged file
        // cannot make the walk go round for ever.
        std::unordered_set<int64_t> seen;
        for (;;) {
            std::unique_ptr<wq::AVAFGOPHeader> header;
            if (m_reader->ReadGopHeader(header) != result::kSuccess || !header)
                break;
            if (!seen.insert(header->pos).second)
                break;
            // The limit is tested after a further header has been read, so a file with exactly
            // kMaxGops GOPs gives no message; the next one triggers it.
            if (m_file.gopCount >= kMaxGops) {
                char text[128];
                std::snprintf(text, sizeof text, "The file holds more than %d GOPs; the tool lists the first %d.",
                    kMaxGops, kMaxGops);
                ShowMessage(this, text);
                break;
            }
            auto group = std::make_unique<TagGroup>(WithoutExtension(std::move(header)));
            // The plain pointer is taken before the move; m_root owns the tag afterwards, and
            // moving the unique_ptr does not move the object.
            TagGroup* tag = group.get();
            m_root.Add(std::move(group));
            char text[32];
            // The count so far is the label, so the first GOP is "GOP 0".
            std::snprintf(text, sizeof text, "GOP %d", m_file.gopCount);
            HTREEITEM item = m_tree.InsertItem(Wide(text));
            // The pointer is converted to TagBase first because SelectItem reads it back as
            // TagBase; the stored address must be that of the base part.
            m_tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(static_cast<TagBase*>(tag)));
            ++m_file.gopCount;
        }
    } catch (const wq::BaseException&) {
        // What was read stays listed.
    }
}

void CFenwickView::ScanGroups()
{
    const wq::PacketFilter filter = ScanFilter();
    try {
        for (const auto& child : m_root.Children()) {
            auto& group = static_cast<TagGroup&>(*child);
            // A GOP that cannot be entered ends the whole scan, while a failed packet read below
            // ends just that GOP. Groups not reached keep their initial times.
            if (m_reader->EnterGop(*group.header, 'F', filter) != result::kSuccess)
                return;
            bool first = true;
            for (;;) {
                std::unique_ptr<wq::AVAFPacket> packet;
                if (m_reader->ReadPacket(packet) != result::kSuccess || !packet)
                    break;
                const PacketTime time = TimeOf(*packet);
                if (first)
                    group.firstTime = time;
                first = false;
                group.lastTime = time;
                const wq::PacketType type = packet->packetType();
                // The filter also lets events through, so the type is tested again before
                // counting.
                if (type.typeClass == wq::kPacketClassVideo && type.subType == 1)
                    ++m_file.iPacketCount;
            }
        }
    } catch (const wq::BaseException&) {
        // The scan keeps what it has.
    }
}

void CFenwickView::ShowSummary()
{
    SetText(IDC_EDIT_SUMMARY, SummaryText(m_file));
}

void CFenwickView::OnTreeSelChanged(NMHDR* header, LRESULT* result)
{
    const auto* info = reinterpret_cast<const NMTREEVIEWW*>(header);
    SelectItem(info->itemNew.hItem);
    if (result)
        *result = 0;
}

void CFenwickView::SelectItem(HTREEITEM item)
{
    // A null item or an item without data gives no tag; then nothing is shown, but the buttons are
    // still enabled.
    auto* tag = item ? reinterpret_cast<TagBase*>(m_tree.GetItemData(item)) : nullptr;
    if (tag && tag->GetKind() == TagBase::kGroup) {
        auto& group = static_cast<TagGroup&>(*tag);
        // The packets are read once. If that fails, expanded stays false and the next selection
        // tries again; the group's header data is shown either way.
        if (!group.expanded)
            ExpandGroup(group, item);
        ShowGroup(group);
    } else if (tag && tag->GetKind() == TagBase::kPacket) {
        ShowPacket(static_cast<const TagPacket*>(tag));
    }
    // This also undoes the disabling in Step, whose selection change arrives here.
    EnableButtons(TRUE);
}

// Reads the packets of one GOP, adding a tag and a tree item for each, and counts them by kind for
// the group and by second for the list. Once entry succeeds, a read failure midway is not an
// error: the packets read so far are kept and the group counts as expanded.
bool CFenwickView::ExpandGroup(TagGroup& group, HTREEITEM item)
{
    AVAFResult entered = result::kIoError;
    try {
        if (m_readerOpen && group.header)
            entered = m_reader->EnterGop(*group.header, 'F', GroupFilter());
    } catch (const wq::BaseException&) {
        entered = result::kIoError;
    }
    if (entered != result::kSuccess) {
        ShowMessage(this, "Error parse GOP");
        return false;
    }
    // The size and frame rate come from the header the reader has just entered, so this must
    // follow a successful EnterGop.
    const wq::AVAFGOPHeader& current = m_reader->CurrentGopHeader();
    group.width = static_cast<int32_t>(current.width);
    group.height = static_cast<int32_t>(current.height);
    group.fps = static_cast<int32_t>(current.fps);
    bool cut = false;
    try {
        for (;;) {
            std::unique_ptr<wq::AVAFPacket> packet;
            if (m_reader->ReadPacket(packet) != result::kSuccess || !packet)
                break;
            // As the packet is already read, cut is set when at least one more exists than may be
            // listed. The count runs over all groups, and nothing here lowers it, so a later GOP
            // can be cut at its first packet.
            if (m_packetsListed >= kMaxPackets) {
                cut = true;
                break;
            }
            const PacketTime time = TimeOf(*packet);
            // A new row starts when the second differs from that of the last row, not when it is
            // new to the GOP. Packets in seconds 5, 5, 6, 5 make three rows: 5, 6 and 5.
            if (group.seconds.empty() || group.seconds.back().time.seconds != time.seconds)
                group.seconds.push_back(SecondRow{0, 0, time});
            const wq::PacketType type = packet->packetType();
            if (type.typeClass == wq::kPacketClassVideo) {
                if (type.subType == 1) {
                    ++group.iFrames;
                    ++group.seconds.back().iFrames;
                } else if (type.subType == 2) {
                    ++group.pFrames;
                    ++group.seconds.back().pFrames;
                } else if (type.subType == 3) {
                    ++group.bFrames;
                }
            } else if (wq::IsEventPacketClass(type.typeClass)) {
                ++group.events;
            }
            // Counts every packet delivered, including video sub-types that none of the branches
            // above count, so the total can exceed the sum of the kinds.
            ++group.totalPackets;
            const auto position = static_cast<uint64_t>(packet->pos);
            // The tag borrows the group's header, which ShowPacket later uses to enter the GOP
            // again; the group must keep that header for as long as its packets. The position is
            // what identifies the packet then.
            auto tag = std::make_unique<TagPacket>(group.header.get(), time, position);
            char text[64];
            std::snprintf(text, sizeof text, "%llu: %s", static_cast<unsigned long long>(position), KindText(type));
            HTREEITEM child = m_tree.InsertItem(Wide(text), item, TVI_LAST);
            m_tree.SetItemData(child, reinterpret_cast<DWORD_PTR>(static_cast<TagBase*>(tag.get())));
            group.Add(std::move(tag));
            ++m_packetsListed;
        }
    } catch (const wq::BaseException&) {
        // A damaged packet ends the GOP; what was read stays listed.
    }
    if (cut) {
        char text[128];
        std::snprintf(text, sizeof text, "The tool lists at most %lld packets; the rest of this GOP is left out.",
            static_cast<long long>(kMaxPackets));
        ShowMessage(this, text);
    }
    group.alarms = 0;
    ShowGroup(group);
    // Set after a cut as well, so selecting the GOP again does not read it twice and add its
    // packets a second time.
    group.expanded = true;
    m_tree.Expand(item, TVE_EXPAND);
    return true;
}

void CFenwickView::ShowGroup(const TagGroup& group)
{
    SetText(IDC_EDIT_ITEM, GroupText(group));
    // The old rows go first, so that row numbers match the positions in group.seconds. A group
    // whose packets have not been read leaves the list empty.
    m_seconds.DeleteAllItems();
    int row = 0;
    for (const SecondRow& second : group.seconds) {
        m_seconds.InsertItem(row, Wide(SecondText(second.time.seconds)));
        m_seconds.SetItemText(row, 1, Wide(std::to_string(second.iFrames)));
        m_seconds.SetItemText(row, 2, Wide(std::to_string(second.pFrames)));
        ++row;
    }
}

void CFenwickView::ClearPacket()
{
    m_hex.SetData(nullptr, 0);
    SetText(IDC_EDIT_ITEM, "");
}

// Finds the packet in the file again and shows its time and payload, since the tag holds no
// payload. The reader is placed either through the index by time or at the start of the packet's
// GOP, and packets are then read until the position matches. When the search ends without a match,
// both fields are cleared so that no earlier packet's data stays beside this selection.
void CFenwickView::ShowPacket(const TagPacket* packet)
{
    if (!packet || !packet->header || !m_readerOpen) {
        ClearPacket();
        return;
    }
    const bool quick = m_quickFind.GetCheck() == BST_CHECKED;
    AVAFResult positioned = result::kIoError;
    try {
        // Both ways use GroupFilter, the filter ExpandGroup listed the packets with; a narrower
        // one could skip the packet that is looked for.
        positioned = quick
            ? m_reader->Seek(wq::TimeValue(packet->time.seconds, packet->time.microseconds), 'F', GroupFilter())
            : m_reader->EnterGop(*packet->header, 'F', GroupFilter());
    } catch (const wq::BaseException&) {
        positioned = result::kIoError;
    }
    if (positioned != result::kSuccess) {
        ClearPacket();
        ShowMessage(this, "Error parse GOP");
        return;
    }
    try {
        // Through the index, play goes on past the GOP: a packet that begins another GOP (or
        // a format) after the first one read ends the search as the GOP's end does.
        for (bool first = true;; first = false) {
            std::unique_ptr<wq::AVAFPacket> read;
            const AVAFResult r = m_reader->ReadPacket(read);
            // Right after positioning, a new GOP or format is expected and comes with a packet, so
            // it is accepted for the first read. Later, either result ends the search.
            const bool delivered = r == result::kSuccess ||
                (first && (r == result::kNewGopBegan || r == result::kFormatChanged));
            if (!delivered || !read)
                break;
            // Positions are compared, not times, because several packets can share a time.
            if (static_cast<uint64_t>(read->pos) != packet->position) {
                // Whole seconds are compared. For a packet at 12.4, one at 12.9 is passed over and
                // one at 13.0 ends the search. Without the index, reading simply goes on to the
                // end of the GOP.
                if (quick && read->pkt_time.seconds > packet->time.seconds)
                    break;
                continue;
            }
            SetText(IDC_EDIT_ITEM, PacketText(TimeOf(*read), read->payload_len));
            // The bytes are copied to a member so that they outlast the packet, which is freed on
            // return.
            m_payload.assign(read->payload.get(), read->payload.get() + read->payload_len);
            m_hex.SetData(m_payload.data(), static_cast<int>(m_payload.size()));
            return;
        }
    } catch (const wq::BaseException&) {
    }
    ClearPacket();
}

void CFenwickView::EnableButtons(BOOL enable)
{
    m_next.EnableWindow(enable);
    m_prev.EnableWindow(enable);
}

void CFenwickView::OnNext()
{
    Step(true);
}

void CFenwickView::OnPrev()
{
    Step(false);
}

// Moves the selection by the number in the step field, stopping at the first or last item: a step
// of 20 with three items left moves three. The contents are shown by the selection change, not
// here.
void CFenwickView::Step(bool forward)
{
    EnableButtons(FALSE);
    CString text;
    m_stepCount.GetWindowText(text);
    const std::string digits = text.ToUtf8();
    int count = 0;
    try {
        size_t used = 0;
        // Leading digits are enough, so "12x" gives 12. Text without a number, or one too large
        // for int, throws and gives 0; zero and negative counts leave the selection where it is.
        count = std::stoi(digits, &used, 10);
    } catch (const std::exception&) {
        count = 0;
    }
    HTREEITEM from = m_tree.GetSelectedItem();
    if (!from)
        return;
    HTREEITEM at = from;
    for (int i = 0; i < count; ++i) {
        HTREEITEM next = forward ? m_tree.GetNextItem(at) : m_tree.GetPrevItem(at);
        if (!next)
            break;
        at = next;
    }
    // A changed selection leads to SelectItem, which enables the buttons again. When nothing moved
    // no such notification comes, so they are enabled here.
    if (at != from)
        m_tree.SelectItem(at);
    else
        EnableButtons(TRUE);
    m_tree.SetFocus();
}

void CFenwickView::OnTreeDblClk(NMHDR*, LRESULT* result)
{
    HTREEITEM selected = m_tree.GetSelectedItem();
    // A double-click on a packet folds up its GOP; a GOP has no parent item, so nothing is
    // collapsed for it.
    if (HTREEITEM parent = selected ? m_tree.GetParentItem(selected) : nullptr)
        m_tree.Expand(parent, TVE_COLLAPSE);
    if (result)
        *result = 0;
}

// Exceptions from closing are swallowed so that neither the message after a failed open nor window
// destruction is interrupted. The flag is cleared in any case, and from then on ExpandGroup and
// ShowPacket leave the reader alone.
void CFenwickView::CloseReader()
{
    try {
        m_reader->Close();
    } catch (const wq::BaseException&) {
    }
    m_readerOpen = false;
}

void CFenwickView::OnDestroy()
{
    // The file is released while the window is being destroyed, without waiting for the view
    // object to be deleted.
    CloseReader();
    CFormView::OnDestroy();
}
