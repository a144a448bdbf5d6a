#pragma once

// The digital inputs and outputs of one camera channel: each point's name, use and mode (an
// output also its initial state and pulse length), its live state, and test buttons that switch
// the selected output at once. The page edits a private clone of the channel; the catalogue
// writes the points back with the channel's save. The two "Enabled" boxes act at once: the point
// is sent, and both boxes wait, disabled, for the recorder's update of a point; when none comes
// within a limit they come back with a message.
//
// Thread: the user-interface thread only; the kernel's element updates arrive as messages sent
// on it. Timer 1 (every 100 ms while the page is shown and editable) reads the controls into the
// clone; timer 2 is the limit of an enable switch's wait.

#include "Pelion/settings/kit/CBasicPage.h"
#include "platform/mfc/Controls.h"

#include <memory>

namespace wq {
class CEleChannel;
class CEleDIO;
class CElementBase;
} // namespace wq

class CPageDIO : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kPollTimer = 1;
    static constexpr UINT kPollMs = 100;
    static constexpr UINT_PTR kConfirmTimer = 2;
    static constexpr UINT kConfirmMs = 10000;

    explicit CPageDIO(wq::TarselBackground* controller = nullptr);
    ~CPageDIO() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override;
    void EnableControls(BOOL editable) override;

    /** Shows a clone of the channel's points; the combos keep their positions across reloads,
     *  and `select` (a point of the channel, by its kind, channel and point) is selected. */
    void LoadFromChannel(wq::CEleChannel* channel, wq::CElementBase* select = nullptr);
    /** The channel's points become clones of the page's, in order. */
    void SaveToChannel(wq::CEleChannel* channel);
    /** One tick of timer 1: the controls into the selected points. */
    void Poll();

    wq::CEleChannel* WorkingCopy() const { return m_working.get(); }
    int SelectedInput() const { return m_selectedInput; }
    int SelectedOutput() const { return m_selectedOutput; }
    /** An enable switch waits for the recorder's update. */
    bool AwaitingConfirmation() const { return m_awaiting; }

protected:
    afx_msg void OnInputSelected();
    afx_msg void OnOutputSelected();
    afx_msg void OnInputEnabled();
    afx_msg void OnOutputEnabled();
    afx_msg void OnTestOn();
    afx_msg void OnTestOff();
    afx_msg void OnTestPulse();
    afx_msg LRESULT OnElementUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();

private:
    wq::CEleDIO* PointAt(CComboBox& combo, int index) const;
    void ShowInput(int index);
    void ShowOutput(int index);
    /** Both sides follow the editable flag and whether they have points. */
    void ApplyEnabling();
    void EnableSide(const int* ids, size_t count, bool enable);
    void UpdateTimer();
    /** Sends the selected point's enable switch; `input` the side of the box. */
    void SwitchEnabled(bool input);
    void EnableSwitchesAgain();
    void Test(int button);
    void ShowStatus(int id, const wq::CEleDIO* point);
    bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void Check(int id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }
    void Enable(int id, bool on);
    bool IsEnabledControl(int id) const;

    CComboBox m_inputs;
    CComboBox m_outputs;
    std::unique_ptr<wq::CEleChannel> m_working;
    int m_selectedInput = -1;
    int m_selectedOutput = -1;
    BOOL m_enabled = TRUE;
    bool m_awaiting = false;
    bool m_registered = false;
};
