#pragma once

// The setup of a missing- or foreign-object search: a large player of the chosen camera on which
// the operator places the search regions with the mouse, the time range (the start follows the
// picture on screen), and the sensitivity, the minimum time between analysed pictures and the
// consecutive hits. The search dialog fills it, shows it modally and, after OK, takes the values
// and the regions' rectangles back; after Cancel it takes nothing.
//
// Thread: the user-interface thread.

#include "Pelion/event/dialogs/EventResources.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

#include <array>
#include <memory>

class CSmartSearchPlayer;

/** A legend of the setup dialog: its text centred at the top of its colour. */
class CMyStatic : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    BOOL Create(const WCHAR* text, DWORD style, const RECT& rect, CWnd* parent)
    {
        return CreateEx(0, nullptr, text, style | WS_CHILD, rect, parent, 0);
    }
    void SetFillColour(COLORREF colour) { m_fill = colour; }
    COLORREF FillColour() const { return m_fill; }

protected:
    afx_msg void OnPaint();

private:
    COLORREF m_fill = RGB(255, 255, 255);
};

class CDlgSearchCondition : public pelion::event::EventDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kMissingObject = 0;
    static constexpr int kForeignObject = 1;
    static constexpr int kDefaultSensitivity = 28;

    /** Fractions of the picture, left, top, right, bottom; all -1 until set. */
    using Rect = std::array<float, 4>;
    static constexpr Rect kUnset{-1.f, -1.f, -1.f, -1.f};
    static constexpr Rect kObjectAreaDefault{0.4f, 0.4f, 0.6f, 0.6f};
    static constexpr Rect kDetectionAreaDefault{0.1f, 0.1f, 0.45f, 0.9f};
    static constexpr Rect kMinObjectDefault{0.5f, 0.1f, 0.6f, 0.2f};
    static constexpr Rect kMaxObjectDefault{0.65f, 0.1f, 0.85f, 0.6f};

    /** A region's stored rectangle and whether the dialog made the region in its player. */
    struct StoredRegion {
        Rect rect = kUnset;
        bool created = false;
        bool IsSet() const;
    };

    CDlgSearchCondition(int mode, int sensitivity, CWnd* parent = nullptr);
    ~CDlgSearchCondition() override;

    void SetChannel(const CString& address, int port, const CString& channelId);

    BOOL OnInitDialog() override;
    /** Validates; on success stores the regions' rectangles, closes the video, ends with IDOK. */
    void OnOK() override;
    /** The checks of OK, on what the controls hold; shows what is wrong. */
    bool Validate();

    CSmartSearchPlayer& Player() { return *m_player; }
    int Mode() const { return m_mode; }

    // What the search dialog writes before showing and reads after OK.
    CString m_sensitivity;
    CString m_minInterval;
    CString m_hits;
    SYSTEMTIME m_start{};
    SYSTEMTIME m_end{};
    StoredRegion m_objectArea;
    StoredRegion m_detectionArea;
    StoredRegion m_maxObject;
    StoredRegion m_minObject;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnStartTimeChange(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnPlayerTimestamp(WPARAM, LPARAM);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);

private:
    /** Opens the channel with the mode's regions (stored ones, else the defaults). */
    void OpenChannel();
    /** The start picker shows the time of the picture on screen, and the player stops there. */
    void FollowPlayerTime();
    void ShowInvalid(const CString& what);
    void AddRegion(const char16_t* key, const Rect& rect, COLORREF first, COLORREF second);
    /** The current rectangle of the player's region of that name into `region`, when it exists. */
    void StoreRegion(const char16_t* key, StoredRegion& region);

    std::shared_ptr<CSmartSearchPlayer> m_player;
    std::array<CMyStatic, 3> m_legends;
    int m_mode;
    int m_port = -1;
    CString m_address;
    CString m_channelId;
    CSliderCtrl m_slider;
    CEdit m_sensitivityField;
    CDateTimeCtrl m_startPicker;
    CDateTimeCtrl m_endPicker;
    bool m_updating = false;
};
