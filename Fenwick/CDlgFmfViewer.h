#pragma once

// The storage index dialog: lists the rows of a storage index (an SQLite file with the table
// tbl_fmf, read only) and opens the recording file of the row last clicked, "ava/<id>.ava"
// beside the index, as a document of the tool. A recording id that is not a plain file name
// (a path separator, "..") is refused; what an index can make the dialog keep is bounded.
// Thread: the GUI thread.

#include "Fenwick/FenwickIds.h"
#include "Fenwick/StorageIndex.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"

#include <string>

class CDocTemplate;

class CDlgFmfViewer : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    enum { IDD = fenwick::IDD_DLG_FMF_VIEWER };

    /** At most this many rows are listed. */
    static constexpr int kMaxRows = fenwick::kMaxStorageIndexRows;
    /** Texts longer than this are cut for the list (an id that long is refused anyway). */
    static constexpr size_t kMaxCellBytes = fenwick::kMaxStorageIndexCellBytes;

    explicit CDlgFmfViewer(CWnd* parent = nullptr);
    ~CDlgFmfViewer() override;

    /** The index file; its folder is the path up to its last separator. */
    void SetFmfPath(const CString& path);
    const CString& GetFmfPath() const { return m_strFmfPath; }
    const CString& GetFmfFolder() const { return m_strFmfFolder; }
    void SetDocTemplate(CDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }
    /** The recording file of the row last clicked (empty before a click or for a refused id). */
    const CString& GetAvaPath() const { return m_strAvaPath; }

    /** Whether a recording id may name a file: not empty, no separator, no "..". */
    static bool IsPlainRecordingId(const std::string& id);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    afx_msg void OnClickList(NMHDR* header, LRESULT* result);
    afx_msg void OnDblClickList(NMHDR* header, LRESULT* result);

private:
    void Fill();
    void OpenRecording();

    CListCtrl m_list;
    CString m_strFmfPath;
    CString m_strFmfFolder;
    CString m_strAvaPath;
    bool m_refusedId = false;
    CDocTemplate* m_pDocTemplate = nullptr;
};
