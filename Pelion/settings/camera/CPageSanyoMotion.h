#pragma once

// The motion page of Sanyo cameras: the camera's one motion alarm mode and its duration, and what
// the mode edits over the live preview: in "MASK" a 16 x 16 mask of cells with its sensitivity and
// face detection, in "DETECT" the detection areas (rectangles of blocks, one picked at a time by
// the Area list, each with its enable box, sensitivity and face detection); "ANALYTICS" is set up
// in the camera's own web pages, as a red line says.
//
// The page keeps every area's edits while another area is picked, and a save writes each area the
// user changed. A switch of the mode with edits not yet applied asks whether to drop them. A mask
// the camera sent empty is neither shown nor written, and an area the camera stored without
// blocks keeps them until the user moves it.
//
// Thread: the user-interface thread; the preview's renderer reads the cells and the areas under
// their locks (never both at once).

#include "Pelion/settings/camera/CPageGridMotion.h"
#include "Pelion/settings/camera/MotionPageRulesB.h"

#include <memory>
#include <vector>

namespace wq {
class CEleChannelSanyo;
} // namespace wq

class CPageSanyoMotion : public CPageGridMotion {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageSanyoMotion(wq::TarselBackground* controller = nullptr);
    ~CPageSanyoMotion() override;

    void LoadProfile() override;
    void EnableControls(BOOL editable) override;
    void CheckEdits() override;
    wq::MotionWindowList& Areas() { return *m_areas; }
    /** What is drawn over the preview for the mode shown. */
    enum class Overlay { None = 1, Mask, Areas };
    Overlay ShownOverlay() const { return m_overlay; }

    // What the lists and the box do (public for the tests, which pick them as a user does).
    void OnModeChanged();
    void OnAreaChanged();
    void OnAreaEnableClicked();

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnPageCommand(int id, UINT code) override;
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

private:
    /** An area's values as the page holds them (the lists show the picked area's). */
    struct AreaValues {
        CString enabled, sensitivity, face;
    };
    void LoadMask();
    void LoadAreas();
    /** The picked area's values into the lists and its enable box. */
    void ShowArea(int area);
    /** The lists' values into the picked area's. */
    void KeepArea(int area);
    bool AreasEdited();
    void EnableByMode();
    void ShowModeOverlay();
    CString Stored(const CString& key) const;
    CString AreaKey(int area, const WCHAR* field) const;
    /** Selects the stored value, added to the list when it lacks it; nothing for an empty one. */
    void SelectStored(int id, const CString& value);

    wq::CEleChannelSanyo* m_sanyo = nullptr;
    std::shared_ptr<wq::MotionWindowList> m_areas;
    std::vector<wq::MotionWindow> m_areaReference;
    std::vector<AreaValues> m_areaValues;
    int m_shownArea = -1;
    CString m_shownMode;
    Overlay m_overlay = Overlay::None;
};
