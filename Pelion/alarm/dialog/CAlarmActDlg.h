#pragma once

// The alarm's detail dialog, opened by a double click on the Active or Search page: the alarm's
// attributes, description, instruction and recorded clips; Previous and Next walk the list's
// rows; a clip plays in the quick player; Acknowledge sends the comment. It keeps the ids of the
// alarm it shows and ignores what the controller says of other alarms.
//
// User-interface thread only; the controller's messages are sent during the call.

#include "Pelion/alarm/dialog/AlarmActRules.h"
#include "Pelion/alarm/resources/AlarmResources.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/ListCtrl.h"

#include <functional>
#include <vector>

class CAlarmRecord;
class CXTPReportControl;

namespace wq {
class CAlarmObj;
class TarselBackground;
} // namespace wq

class CAlarmActDlg : public pelion::alarm::AlarmDialog<CDialog> {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kButtonTimer = 1;
    static constexpr UINT kButtonMs = 200;

    explicit CAlarmActDlg(CWnd* owner = nullptr);
    ~CAlarmActDlg() override;

    /** The controller (the process's when null); before the dialog opens. */
    void SetKernel(wq::TarselBackground* kernel) { m_kernel = kernel; }
    /** The list whose rows the dialog shows; set before each opening. */
    void SetReportControl(CXTPReportControl* report) { m_report = report; }

    BOOL OnInitDialog() override;

    /** Shows the row `step` rows after the first selected one (0: that row), which becomes the
     *  list's focused row; nothing when there is no such row. */
    void ShowRow(int step);
    /** The row's values; the details are asked of the controller. */
    void ShowRecord(const CAlarmRecord& record);
    /** The controller's details of the shown alarm (others are ignored). */
    void FillDetails(const wq::CAlarmObj& alarm);
    void Acknowledge();
    void Refresh();
    void PlayClip();
    /** Previous and Next follow the rows around the selection. */
    void UpdateStepButtons();

    /** Plays a clip (the quick player, modal); tests answer in its place. */
    struct ClipRequest {
        CString address;
        int port = 0;
        int channel = 0;
        int sub = 0;
        CString begin, end;
    };
    using ClipPlayer = std::function<void(const ClipRequest&)>;
    void SetClipPlayer(ClipPlayer player) { m_playClip = std::move(player); }
    /** Tick counts for Refresh (tests). */
    void SetClock(std::function<uint32_t()> clock) { m_clock = std::move(clock); }
    /** Whether the account holds a right on a recorder (tests). */
    void SetRightCheck(std::function<bool(const CString& address)> check) { m_hasRight = std::move(check); }

    const CString& ShownAlarmId() const { return m_alarmId; }
    CListCtrl& Attributes() { return m_attributes; }
    CListCtrl& Clips() { return m_clips; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnCancel() override;
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnNext() { ShowRow(1); }
    afx_msg void OnPrevious() { ShowRow(-1); }
    afx_msg void OnClose();
    afx_msg LRESULT OnAlarmInfo(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnConnectionInfo(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    wq::TarselBackground* Kernel();
    bool HasRight() const;
    void SetAttribute(int row, const CString& value);
    void OpenAcknowledge(bool open);
    /** Centred on the work area of the monitor under the pointer. */
    void CentreOnPointersMonitor();

    wq::TarselBackground* m_kernel = nullptr;
    CXTPReportControl* m_report = nullptr;
    CListCtrl m_attributes;
    CListCtrl m_clips;
    CString m_alarmId, m_volumeId, m_address;
    std::vector<CString> m_clipChannels;
    pelion::alarm::RefreshGate m_refreshGate;
    std::function<uint32_t()> m_clock;
    std::function<bool(const CString&)> m_hasRight;
    ClipPlayer m_playClip;
    bool m_registered = false;
};
