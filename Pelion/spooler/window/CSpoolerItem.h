#pragma once

// One tile of the spooler window: a check box that marks the job for the tool bar's commands,
// the job's thumbnail over the picture of its kind, its name and its size, and for a clip its
// progress (or its error). Its tool tip names the kind and the job; the pointer over it is the
// hand. Double-clicking a clip plays it in the stand-alone player; a snapshot opens in the
// desktop's picture viewer.
//
// Threads: user-interface thread; the job's progress is read through its locked accessors.

#include "Pelion/spooler/window/CSpoolerCheckBox.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CPicture;

namespace wq {

class CSpoolerElement;
struct SpoolerPlayer;

class CSpoolerItem : public CWnd {
public:
    static constexpr int kCheckBoxId = 1888;
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 100;

    CSpoolerItem();
    ~CSpoolerItem() override;

    /** Keeps the job and creates the tile as a child of `container`; `player` plays a clip
     *  tile on a double click (null: nothing). */
    bool CreateItem(CWnd* container, std::shared_ptr<CSpoolerElement> job, const SpoolerPlayer* player = nullptr);
    /** The tool tip's text: "kind - name". */
    CString GetTipText() const;
    /** Whether the picture of the job's kind was found. */
    bool HasBackground() const { return m_background != nullptr; }
    /** The desktop's viewer for a snapshot's picture (tests stand in; the path may be empty). */
    static void SetPictureOpener(std::function<void(const std::u16string&)> opener);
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
    afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    void Draw(CDC& dc);
    void Open();

    std::shared_ptr<CSpoolerElement> m_job;
    const SpoolerPlayer* m_player = nullptr;
    std::unique_ptr<CPicture> m_thumbnail;
    std::unique_ptr<CPicture> m_background;
    CToolTipCtrl m_tip;
    CTransparentCheckBox m_check;
    double m_shownProgress = -1;
    int64_t m_shownSize = -1;
    bool m_shownFailed = false;
};

} // namespace wq
