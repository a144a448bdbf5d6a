#pragma once

// The encoder settings of one stream of a second-generation IQEye camera (the main stream or one
// of its two sub-streams): Motion JPEG frame rate, quality and downsampling, H.264 frame rate, bit
// rate, I-frame interval, rate control, preference and deblocking; the groups of the stream's
// codec are enabled. OK writes the values into the stream's element, and a stream carrying H.264
// hands its H.264 values to the other streams too (a red note says so); Cancel writes nothing. The
// dialog sends nothing: its caller hands it copies and commits them with its own save.
//
// Thread: the user-interface thread only.

#include "TarselCommon/controls/CWqdWnd.h"

#include <vector>

class CScrollBar;

namespace wq {
class CEleChannelIQEye;
} // namespace wq

class CDlgIQEyeVideoSettings : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kTemplate = 731;
    static constexpr int kNote = 2367;

    explicit CDlgIQEyeVideoSettings(CWnd* parent = nullptr);
    ~CDlgIQEyeVideoSettings() override;

    /** The stream edited (0 main, 1 and 2 the sub-streams) and the three streams (not owned; a
     *  missing sub-stream is null). */
    void SetTarget(int stream, wq::CEleChannelIQEye* main, wq::CEleChannelIQEye* sub1, wq::CEleChannelIQEye* sub2);
    /** New elements of the same streams: the edited one follows the index. */
    void SetChannels(wq::CEleChannelIQEye* main, wq::CEleChannelIQEye* sub1, wq::CEleChannelIQEye* sub2);

    INT_PTR DoModal() override;
    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    int SliderPosition(int slider) const;
    /** Moves a slider as a finished drag does: its value box follows. */
    void EndDrag(int slider, int position);
    /** Moves a slider without ending the drag: its value box stays. */
    void Drag(int slider, int position);

protected:
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

private:
    void FillFromProfile();
    void ShowStreamValues();
    wq::CEleChannelIQEye* StreamAt(int index) const;

    int m_stream = 0;
    wq::CEleChannelIQEye* m_streams[3] = {};
    wq::CEleChannelIQEye* m_edited = nullptr;
    std::vector<CString> m_sizes; //< the profile's sensor sizes
    std::vector<CString> m_rates; //< their highest Motion JPEG frame rates
};
