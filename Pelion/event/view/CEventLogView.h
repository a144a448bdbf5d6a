#pragma once

// The main window's view of the events an event-log search found: a tab "Event Log" whose page
// holds the report (sorted by log time, newest first) over a tool bar with the export button and
// the total. Each recorder's answer to the current search appends its events (at most 10000 in
// all); an answer to an abandoned or earlier search is left out. The export writes the list, in
// the order the answers came, into a CSV file the operator chooses.
//
// Thread: the user-interface thread; the kernel's messages are sent during the call and their
// payload is used only then.

#include "platform/mfc/FormView.h"

#include <functional>
#include <memory>

class CEventListReportControl;
class CButtonST;

namespace wq {
class TarselBackground;
}

class CEventLogView : public CFormView {
    DECLARE_MESSAGE_MAP()

public:
    /** Records the list holds at most. */
    static constexpr int kMaxRecords = 10000;
    static constexpr UINT_PTR kExportTimer = 0;
    static constexpr UINT kExportTimerMs = 500;

    /** `kernel` null: the process's controller. */
    explicit CEventLogView(wq::TarselBackground* kernel = nullptr);
    ~CEventLogView() override;

    BOOL Create(const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                void* context = nullptr) override;
    void OnInitialUpdate() override;

    afx_msg LRESULT OnEventSearchResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClearList(WPARAM wParam, LPARAM lParam);
    afx_msg void ExportToFile();

    /** Asks for the file to write (the path the chooser returned); false when cancelled. The
     *  default shows the save-file chooser; tests answer in its place. */
    using FileChooser = std::function<bool(CWnd* owner, CString& path)>;
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    CEventListReportControl& Report();
    CButtonST& ExportButton();
    /** The total label's text. */
    CString TotalText() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);

private:
    struct Impl;
    wq::TarselBackground& Kernel();
    void CreateColumns();
    void ShowTotal();
    /** The file's path: the chosen folder, the chosen name without its extension, ".csv". */
    static CString CsvPathOf(const CString& chosen);

    std::unique_ptr<Impl> m_impl;
    wq::TarselBackground* m_kernel;
    FileChooser m_chooseFile;
};
