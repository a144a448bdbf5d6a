#pragma once

// The display options of a pattern window: which indicators its tiles draw (channel name,
// timestamp with its format, time line, sub-channel indicator, alarm border, keyboard address)
// and in which colours, with a live example. The owner fills the public fields before each
// modal run and reads them back on each of the three result messages.

#include "Nimbra/NimbraApi.h"
#include "Nimbra/button/CButtonST.h"
#include "TarselCommon/controls/CWqdWnd.h"

#include <ctime>
#include <functional>

class NIMBRA_API CDlgDisplayOption : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    CDlgDisplayOption(CWnd* parent, CWnd* listener);
    ~CDlgDisplayOption() override;

    void SetListener(CWnd* listener) { m_listener = listener; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnPaint();
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnApply();
    afx_msg void OnChannelNameBox();
    afx_msg void OnTimestampBox();
    afx_msg void OnKeyboardAddressBox();
    afx_msg void OnSubChannelBox();
    afx_msg void OnTimelineBox();
    afx_msg void OnAlarmBorderBox();
    afx_msg void OnChannelNameColour();
    afx_msg void OnTimestampColour();
    afx_msg void OnKeyboardAddressColour();
    afx_msg void OnSubChannelColour();
    afx_msg void OnTimeFormatChosen();

    /** The nine time formats in list order. */
    static const WCHAR* const kTimeFormats[9];
    /** `t` (UTC) written in the strftime `format`; empty when formatting fails or the result is
     *  longer than 127 characters. */
    static CString FormatTime(const CString& format, std::time_t t);
    /** Replaces the clock that gives the example times of the format list. */
    void SetClock(std::function<std::time_t()> clock) { m_clock = std::move(clock); }

    /** The grey of a colour button whose indicator is switched off. */
    static constexpr COLORREF kOffColour = RGB(87, 86, 85);
    static constexpr COLORREF kSubChannelColour = RGB(221, 0, 255);
    static constexpr COLORREF kExampleBackground = RGB(20, 20, 20);
    /** The colour of line y (1 .. h-2) of a time line h pixels high. */
    static COLORREF TimelineColour(int y, int h);

    // Places in the example area, in client pixels.
    static constexpr RECT kExample{45, 200, 45 + 282, 200 + 190};
    static constexpr RECT kChannelNameHint{47, 203, 47 + 150, 203 + 17};
    static constexpr RECT kSubChannelHint{145, 240, 145 + 150, 240 + 90};
    static constexpr RECT kTimestampHint{47, 355, 47 + 150, 355 + 17};
    static constexpr RECT kKeyboardAddressHint{125, 355, 125 + 200, 355 + 17};
    static constexpr RECT kTimelineHint{45, 373, 45 + 282, 373 + 17};

    CButtonST& ChannelNameButton() { return m_channelNameButton; }
    CButtonST& TimelineButton() { return m_timelineButton; }
    CButtonST& SubChannelButton() { return m_subChannelButton; }
    CButtonST& TimestampButton() { return m_timestampButton; }
    CButtonST& KeyboardAddressButton() { return m_keyboardAddressButton; }
    CComboBox& TimeFormatList() { return m_timeFormatList; }
    /** Whether the fixed picture of the time-line and sub-channel buttons was found. */
    bool HasIndicatorPicture() const { return m_indicatorPicture.GetSafeHandle() != nullptr; }

    COLORREF m_channelNameColor = RGB(255, 255, 255);
    COLORREF m_subChannelColor = kSubChannelColour;
    COLORREF m_timestampColor = RGB(255, 255, 255);
    COLORREF m_keyboardAddressColor = RGB(255, 255, 255);
    BOOL m_showChannelName = FALSE;
    BOOL m_showTimeline = FALSE;
    BOOL m_showSubChannel = FALSE;
    BOOL m_showTimestamp = FALSE;
    BOOL m_showKeyboardAddress = FALSE;
    BOOL m_showAlarmBorder = FALSE;
    CString m_timeFormat;
    bool m_keyboardAddressAvailable = false;

private:
    void ReadBoxes();
    void WriteBoxes();
    void ShowColour(CButtonST& button, COLORREF colour);
    void ShowSwitchable(CButtonST& button, BOOL on, COLORREF colour);
    int FillTimeFormats();
    void RedrawExample();
    void PostToListener(UINT message);
    void DrawExample(CDC& dc);

    CButtonST m_channelNameButton;
    CButtonST m_timelineButton;
    CButtonST m_subChannelButton;
    CButtonST m_timestampButton;
    CButtonST m_keyboardAddressButton;
    CComboBox m_timeFormatList;
    CBitmap m_indicatorPicture;
    CWnd* m_listener;
    std::function<std::time_t()> m_clock;
};
