#pragma once

// The motion pages of cameras with three fixed windows, each switched on or off with two values:
// Zavio (sliders whose ranges the profile gives, windows in the camera's own extent), ActiVS and
// Vivotek (edits of 0 to 100, regions as position and size). What the three share lives here: the
// regions' controls, the switch of a region, the edit check and the checks of the edits; each
// vendor's page reads and writes its own motion groups.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/CPageWindowMotion.h"

class CPageRegionMotion : public CPageWindowMotion {
    DECLARE_MESSAGE_MAP()

public:
    /** Where a vendor keeps the regions' controls. */
    struct RegionControls {
        const int* enable;
        const int* group;
        const int* first;  //< Zavio: the threshold slider; the others: the sensitivity edit
        const int* second; //< Zavio: the sensitivity slider; the others: the threshold or percentage
        const WCHAR* ids[3]; //< the camera's window ids of regions 1 to 3
        bool edits;          //< values in edits (checked 0 to 100) rather than sliders
    };

    CPageRegionMotion(UINT templateId, const RegionControls& controls, wq::TarselBackground* controller);

    /** The region (0 to 2) of a camera window id (any case); -1 for any other. */
    int RegionOf(const CString& id) const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnValidatePage() override;
    /** A region's box was clicked: its controls follow it, and its window on the preview. */
    virtual void OnRegionSwitch(int region);
    /** Whether an edit's value is checked now (the ActiVS threshold only while supported). */
    virtual bool Checks(int) const { return true; }
    /** Every region cleared and disabled, before a load fills the regions the camera reports. */
    void ResetRegions();
    /** An edit's text as it is saved: an empty one is the 0 the camera reads it as. */
    CString EditValue(int id) const;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

    RegionControls m_controls;
};

class CPageZavioMotion : public CPageRegionMotion {
public:
    explicit CPageZavioMotion(wq::TarselBackground* controller = nullptr);
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;
    pelion::settings::FrameSize Extent() const { return m_extent; }

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnRegionSwitch(int region) override;

private:
    pelion::settings::FrameSize m_extent{10000, 10000};
};

class CPageActiVSMotion : public CPageRegionMotion {
public:
    explicit CPageActiVSMotion(wq::TarselBackground* controller = nullptr);
    void LoadProfile() override;
    bool ThresholdSupported() const { return m_thresholdSupported; }

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnRegionSwitch(int region) override;
    bool Checks(int id) const override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    bool m_thresholdSupported = true;
    std::vector<CString> m_excludedCodecs;
};

class CPageVivotekMotion : public CPageRegionMotion {
public:
    explicit CPageVivotekMotion(wq::TarselBackground* controller = nullptr);

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnRegionSwitch(int region) override;

private:
    bool m_noUse[3] = {false, false, false}; //< the region's percentage is one the camera does not use
};
