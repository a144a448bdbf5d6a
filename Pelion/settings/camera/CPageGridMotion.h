#pragma once

// The grid-type motion pages: the camera's picture divided into cells that the user switches on
// (left drag) or off (right drag) over the live preview, and the camera's few other motion values.
// Arecont cameras give the grid by their sensor and cell sizes, first-generation Quiron cameras
// have 8 x 6 cells, second-generation ones the size their profile names.
//
// A grid that does not fit its camera (a grid text of another length, no usable cell size, no
// profile yet) shows no cells and is never written: the camera keeps the grid it has, and no other
// camera's grid can reach it. The page's other values are compared with the channel's and written
// together with the grid text, as one group of the motion section.
//
// Thread: the user-interface thread; the preview's renderer reads the cells under their lock.

#include "Pelion/settings/camera/CMotionPage.h"
#include "Pelion/settings/camera/MotionPageRules.h"

#include <memory>
#include <optional>
#include <vector>

namespace wq {
class CEleChannelArecont;
} // namespace wq

class CPageGridMotion : public CMotionPage {
    DECLARE_MESSAGE_MAP()

public:
    CPageGridMotion(UINT templateId, wq::TarselBackground* controller);
    ~CPageGridMotion() override;

    /** A drag in the preview marks the page modified, until a save writes the grid. */
    void CheckEdits() override;
    wq::MotionCellList& Cells() { return *m_cells; }
    /** Whether the cells shown are this channel's grid (a save writes them). */
    bool GridLoaded() const { return m_gridLoaded; }
    /** Whether a cell was switched since the grid was built or saved. */
    bool CellsEdited();

protected:
    std::shared_ptr<wq::MotionCellList> CellList() const { return m_cells; }
    /** The grid of the channel's text; no cells (and nothing saved) for an empty shape. */
    void BuildCells(const pelion::settings::motion::GridShape& shape, const CString& text);
    /** The grid text of a save; none when the grid was not loaded from the channel. */
    std::optional<CString> GridToSave();
    /** Compares the texts (any case) with the motion map's and writes them all when one differs,
     *  with the recorder told of the user's change; the bits written. */
    uint32_t WriteMotionValues(wq::CEleChannel& channel, const std::vector<std::pair<const WCHAR*, CString>>& values);
    bool TimerStopsOnHide() const override { return false; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    /** A control of the page's own was clicked or chosen (not during a load). */
    virtual void OnPageCommand(int, UINT) {}

private:
    std::shared_ptr<wq::MotionCellList> m_cells;
    std::vector<wq::MotionCell> m_reference;
    bool m_gridLoaded = false;
};

/** Arecont: the sensor's cells, the object size and the level threshold. */
class CPageArecontMotion : public CPageGridMotion {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageArecontMotion(wq::TarselBackground* controller = nullptr);
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;
    /** The hidden Test button: the motion values written and sent at once. */
    void OnTest();

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnPageCommand(int id, UINT code) override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    void ShowValues();
    wq::CEleChannelArecont* m_arecont = nullptr; //< the channel last loaded, for the Test button
    bool m_motionLoaded = false;
    int m_objectSize = 0;
    int m_threshold = 0;
};

/** First-generation Quiron: 8 x 6 cells and a sensitivity of three steps. */
class CPageQuironMotion : public CPageGridMotion {
public:
    explicit CPageQuironMotion(wq::TarselBackground* controller = nullptr);
    BOOL OnInitDialog() override;
    void EnableControls(BOOL editable) override;

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    void OnPageCommand(int id, UINT code) override;
};

/** Second-generation Quiron: the profile's grid, a named level or a custom threshold. */
class CPageQuiron2Motion : public CPageGridMotion {
public:
    explicit CPageQuiron2Motion(wq::TarselBackground* controller = nullptr);
    BOOL OnInitDialog() override;
    void LoadProfile() override;
    void EnableControls(BOOL editable) override;

protected:
    void OnLoadChannel(wq::CEleChannel& channel) override;
    uint32_t OnSaveChannel(wq::CEleChannel& channel) override;
    bool OnValidatePage() override;
    void OnPageCommand(int id, UINT code) override;

private:
    void ApplyModes();
    int m_rows = 0;
    int m_columns = 0;
    std::optional<std::pair<int, int>> m_range; //< the custom threshold's, from the profile
};
