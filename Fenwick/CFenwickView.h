#pragma once

// The view of one recording file: a form with the file's GOPs in a tree (packets under their GOP
// once it is selected), the file's summary, the statistics of the selected GOP or the time of the
// selected packet, its payload in hexadecimal, per-second frame counts of the selected GOP, and
// buttons that step through the tree. It reads the file through the recording-file reader only
// and writes nothing. A damaged or truncated file gives a message, never a crash, and what a file
// can make the view keep is bounded (GOPs and packets by count, headers without their extension).
//
// Thread: the GUI thread only.

#include "Fenwick/FenwickIds.h"
#include "Fenwick/FenwickTags.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/FormView.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/toolkit/controls/CXTHexEdit.h"
#include "platform/toolkit/controls/CXTTreeCtrl.h"

#include <memory>
#include <vector>

namespace wq {
class AVAFReader;
}

class CFenwickDoc;

class CFenwickView : public CFormView {
    DECLARE_DYNCREATE(CFenwickView)
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = fenwick::IDD_FENWICK_FORM };

    /** At most this many GOPs are listed; a file that names more is cut there, with a message. */
    static constexpr int32_t kMaxGops = 100000;
    /** At most this many packets are listed over all expanded GOPs. */
    static constexpr int64_t kMaxPackets = 2000000;

    CFenwickView();
    ~CFenwickView() override;

    CFenwickDoc* GetDocument() const;
    const fenwick::FileRecord& FileRecord() const { return m_file; }
    const fenwick::TagGroup& RootGroup() const { return m_root; }

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnDestroy();
    afx_msg void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnTreeDblClk(NMHDR* header, LRESULT* result);
    afx_msg void OnNext();
    afx_msg void OnPrev();

private:
    /** Loads the file named by the document; false (after a message) when it cannot. */
    bool Load();
    void ReadGroups();
    void ScanGroups();
    void SelectItem(HTREEITEM item);
    bool ExpandGroup(fenwick::TagGroup& group, HTREEITEM item);
    void ShowGroup(const fenwick::TagGroup& group);
    void ShowPacket(const fenwick::TagPacket* packet);
    void ClearPacket();
    void ShowSummary();
    void Step(bool forward);
    void EnableButtons(BOOL enable);
    void SetText(UINT id, const std::string& text);
    void CloseReader();

    CXTTreeCtrl m_tree;
    CEdit m_summary;
    CEdit m_itemText;
    CXTHexEdit m_hex;
    CEdit m_stepCount;
    CButton m_next;
    CButton m_prev;
    CButton m_quickFind;
    CListCtrl m_seconds;

    std::unique_ptr<wq::AVAFReader> m_reader;
    bool m_readerOpen = false;
    fenwick::TagGroup m_root;
    std::vector<uint8_t> m_payload;
    fenwick::FileRecord m_file;
    int64_t m_packetsListed = 0;
};
