#pragma once

// The motion page of a four-lens panoramic camera: the four lenses' cell grids over the live
// picture (where the user switches cells on and off), and per lens an enable check, an object size
// and a sensitivity. Group g, the cells at preview position g and the label standing there are all
// the lens shown at that position. Nothing is sent before the catalogue's save; the save writes
// the lenses that changed and tells the recorder of the user's change.
//
// A lens whose grid text does not fit its grid shows no cells, and its grid text is never written:
// it keeps what it has, and no other lens's cells can reach it.
//
// Thread: the user-interface thread; the preview's renderer reads the cells under their lock.

#include "Pelion/settings/camera/CMotionPage.h"
#include "Pelion/settings/camera/panoramic/PanoramicRules.h"
#include "sdrv/renderer/MotionOverlays.h"

#include <array>
#include <memory>
#include <vector>

class CPageArecont360Motion : public CMotionPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageArecont360Motion(wq::TarselBackground* controller = nullptr);
    ~CPageArecont360Motion() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void EnableControls(BOOL editable) override;
    /** The object-size and sensitivity ranges of the model ("wq:motion"). */
    void LoadProfile() override;
    /** A drag in the preview marks the page modified. */
    void CheckEdits() override;

    wq::MotionCellList& Cells() { return *m_cells; }
    /** The cells of preview position p: their first index in the list and their count (0: the
     *  lens shown there has no grid that fits). */
    std::pair<size_t, size_t> CellsOf(int position) const { return m_slices[size_t(position)]; }
    const std::array<int, 4>& LabelPlaces() const { return m_places; }
    int HighlightedLens() const { return m_highlight; }

protected:
    HINSTANCE TemplateModule() const override;
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

private:
    bool Loaded() const;
    void Highlight(int lens);
    void ShowNumbers();
    void UpdateGroups();

    std::shared_ptr<wq::MotionCellList> m_cells;
    std::vector<wq::MotionCell> m_reference;
    std::array<std::pair<size_t, size_t>, 4> m_slices{};
    CFont m_labelFont; //< the lens labels' font, for the page's life
    std::array<CRect, 4> m_labelRects{};
    std::array<int, 4> m_places{0, 1, 2, 3};
    std::vector<int> m_sequence; //< the lens at each preview position, as loaded
    bool m_loaded = false;       //< the channel's four lens records are shown
    int m_highlight = -1;
    bool m_sizeOffered = true;
    bool m_sensitivityOffered = true;
};
