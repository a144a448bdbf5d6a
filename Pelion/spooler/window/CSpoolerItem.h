#pragma once

// One tile of the spooler window: a check box that marks the job for the tool bar's commands,
// the job's thumbnail, its name and its size, and for a clip its progress (or its error).
//
// Threads: user-interface thread; the job's progress is read through its locked accessors.

#include "platform/mfc/Controls.h"

#include <cstdint>
#include <memory>

class CPicture;

namespace wq {

class CSpoolerElement;

class CSpoolerItem : public CWnd {
public:
    static constexpr int kCheckBoxId = 1888;
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 100;

    CSpoolerItem();
    ~CSpoolerItem() override;

    /** Keeps the job and creates the tile as a child of `container`. */
    bool CreateItem(CWnd* container, std::shared_ptr<CSpoolerElement> job);
    std::shared_ptr<CSpoolerElement> GetJob() const { return m_job; }
    bool IsChecked() const;
    void SetChecked(bool checked);
    /** Redraws when the job's progress, size or error changed since the last drawing. */
    void Refresh();
    /** "37.5000 %", or "0 %" and "100 %" exactly. */
    static std::u16string ProgressText(double percent);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(CDC& dc);

    std::shared_ptr<CSpoolerElement> m_job;
    std::unique_ptr<CPicture> m_thumbnail;
    CButton m_check;
    double m_shownProgress = -1;
    int64_t m_shownSize = -1;
    bool m_shownFailed = false;
};

} // namespace wq
