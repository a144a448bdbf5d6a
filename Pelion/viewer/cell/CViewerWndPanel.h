#pragma once

// One cell of a pattern: a child window with a coloured border that hosts a viewer window and a
// compact time bar under the picture, owns the cell's ViewerInfo, forwards the pattern window's
// requests to the viewer, tells the pattern of clicks and focus, and applies what is dropped on it.

#include "Pelion/viewer/cell/CellRules.h"
#include "Pelion/viewer/control/IPlaybackState.h"
#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/viewer/dnd/IDragDropHandler.h"
#include "Pelion/viewer/dnd/DropActions.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "platform/mfc/Wnd.h"

#include <memory>
#include <optional>

class CMapOperation;
class CViewerTypeSelectorDlg;
class CViewerWnd;
class CTimeBarCtrlGdiplus;
class ICellMapView;
class CVideoControlPanel;
class IPatternEventHandler;
namespace wq {
class IPlaybackControl;
}

/** User-interface thread only. */
class CViewerWndPanel : public CWnd,
                        public IDragDropHandler,
                        public IViewerEventHandler,
                        public IDropCell,
                        private IPlaybackListener {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr int kTimeBarHeight = 14;

    CViewerWndPanel();
    ~CViewerWndPanel() override;

    BOOL CreateCell(const RECT& rect, CWnd* parent, UINT id);

    void SetEventHandler(IPatternEventHandler* handler) { m_pattern = handler; }
    void SetViewerId(int32_t id);
    void SetSelected(bool focused, bool active);
    void SetSync(bool on);
    void SetIdHint(int32_t monitor, int32_t viewer, int32_t cameraId);
    /** Looks the channel shown up in the keyboard mapping and shows its camera number in the id
     *  hint (0, none, for a channel the mapping does not know). */
    void UpdateCameraId();
    /** The keyboard camera number the id hint shows (0: none). */
    int32_t GetCameraId() const { return m_cameraId; }
    /** The pattern's blink: a cell with an alarm highlight draws its border in the alarm colour
     *  in one phase, when the display option shows alarm borders. */
    void SetBlinkPhase(bool phase);
    bool IsAlarmBlinkOn() const { return m_alarmBlink; }
    /** Shows or hides the cell's time bar, whatever the display option says. */
    void ShowControlPanel(bool shown);
    /** Applies the process-wide display option now and on each change it announces: the time
     *  bar follows its time line (while the cell does not play in step), the viewer's overlay
     *  bits its texts, the border blink its alarm border. */
    void OnDisplayOptionChanged();
    bool IsTimeBarShown() const { return m_timeBarShown; }
    /** Forwarded to the viewer: its camera's keypad move, presets and the stream option the
     *  focused cell asks for. */
    void MovePtz(int16_t pan, int16_t tilt, int16_t zoom);
    void GotoPreset(int32_t number);
    void SavePreset(int32_t number, const std::u16string& name);
    void SetFocusStream(uint8_t value);
    /** The keyboard focus to what the cell shows: its map view for a map, else its viewer. */
    void FocusContent();
    /** What the cell's map view resolves and opens its items with (null: none), and whether
     *  its page's items and links can be dragged out and maps dropped on it; both are kept for
     *  a map view made later. */
    void SetMapHost(CMapOperation* host);
    void SetLinksActive(bool active);
    /** Lets the cell float its live/playback selector over a stream it opens. The selector shows
     *  the mode the viewer is in, whichever way it got there (the selector, keys, the control
     *  bar, the pattern's synchronised playback); a choice there is a playback command like any
     *  other, through the pattern's synchronised playback while the cell plays in step. */
    void EnableTypeSelector(bool on);
    bool IsTypeSelectorEnabled() const { return m_selectorEnabled; }
    /** Shows the selector set to the mode (only while enabled; before the cell has a window the
     *  request waits for it). */
    void ShowTypeSelector(bool live);
    void HideTypeSelector();
    /** The selector once it was first shown; null before. Its mode changes with what the viewer
     *  reports, so a test waits for the tile's pipeline and the posted report first. */
    CViewerTypeSelectorDlg* TypeSelector() const { return m_selector.get(); }
    bool IsTypeSelectorShown() const { return m_selectorShown; }
    /** The pattern's return to live: a visible stream in playback or paused goes live; a hidden
     *  one that would resume playing resumes live instead. */
    void ReturnToLive();
    /** Makes this cell's viewer the region viewer of the other cell's region. */
    bool CopyRoiFrom(CViewerWndPanel* other, ViewerRoi* region);
    /** Connects a control strip to this cell's viewer; false for null. */
    bool AttachControlPanel(CVideoControlPanel* panel);
    // IDragDropHandler: drops on the viewer, drags of the viewer and its regions
    DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    void StartDrag() override;
    void OnDragRegion(const ViewerRoi* region) override;
    void OnDropText(const std::u16string& payload) override;
    /** Runs a drag of the text under the format (move allowed). */
    DROPEFFECT BeginDrag(CLIPFORMAT format, const std::u16string& text);

    // IViewerEventHandler
    bool OnViewerClicked() override;
    bool QueryHost() override;
    void SetHighlight(int32_t count) override;
    void SetSelected(bool selected) override;
    void Close() override;
    void Refresh() override;

    void OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel, uint8_t focusStream, bool openNow);
    /** Puts a saved or dragged viewer into the cell. */
    void LoadViewer(const ViewerInfo& info, uint8_t focusStream);

    /** The cell's record, its regions worth saving copied in first; live or playback as the
     *  viewer last reported (or, until it does, as it was loaded). */
    ViewerInfo& GetViewerInfo();
    CViewerWnd* GetViewer() { return m_viewer.get(); }
    /** The map view's window while the cell shows a map; null otherwise. */
    CWnd* GetMapWindow() const;
    CTimeBarCtrlGdiplus* GetTimeBar() { return m_timeBar.get(); }
    uint32_t GetBorderColour() const { return m_borderColour; }
    int32_t GetResumeState() const { return m_resume; }
    const std::u16string& GetIdHint() const { return m_idHint; }

    // IDropCell
    std::optional<int32_t> DisplayNumber() override;
    int32_t ViewerId() override { return m_info.GetViewerId(); }
    void RestartAutoToLive() override {}
    void SetPlayRange(double start, bool forward, double speed, bool paused) override;
    void OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel) override;
    void FocusViewer() override;
    void SwapViewers(int32_t sourceViewer) override;
    void LoadViewer(const ViewerInfo& info) override { LoadViewer(info, m_focusStream); }
    void OpenMap(const std::u16string& url) override;
    /** Shows the region (by its place in drawing order) of another cell of the pattern. */
    bool MakeRoiViewerOf(int32_t sourceViewer, int32_t sourceRegion) override;
    void ShowError(const std::u16string& text) override;

    /** A button pressed in a viewer, or released in a map, focuses the cell. */
    BOOL PreTranslateMessage(MSG* msg) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnShowWindow(BOOL show, UINT status);
    void OnDestroy();
    LRESULT OnShowErrorMessage(WPARAM, LPARAM);
    LRESULT OnDisplayOptionMessage(WPARAM, LPARAM);
    /** The selector's two choices. */
    LRESULT OnViewInLive(WPARAM, LPARAM);
    LRESULT OnViewInPlayback(WPARAM, LPARAM);

private:
    void ChooseBorderColour();
    /** What the display option asks of the cell; the time bar only when it follows the option. */
    void ApplyDisplayOption();
    void ShowTimeBar(bool shown);
    void Layout();
    /** The viewer's picture area: the client inset by the border, less the time bar's strip,
     *  which goes to `timeBar` (when given) while the bar takes room. */
    CRect ContentRect(std::optional<CRect>* timeBar = nullptr);
    bool IsMapShown() const;
    /** The keys are in the cell's picture or map, and the window shows its focus marks. */
    bool HasKeyboardFocus();
    /** A shown map stops and the viewer takes its place again. */
    void CloseMap();
    /** The control playback goes through: the pattern's while the cell plays in step. */
    wq::IPlaybackControl* CellControl();
    void PlaceTypeSelector();
    /** The shown selector takes the viewer's mode. */
    void ShowViewerMode();
    // IPlaybackListener: the viewer's reports
    void OnPlaybackMessage(uint32_t message) override;

    ViewerInfo m_info{0};
    std::unique_ptr<ICellMapView> m_map;
    CMapOperation* m_mapHost = nullptr;
    bool m_mapLinksActive = true;
    std::unique_ptr<CViewerWnd> m_viewer;
    std::unique_ptr<CTimeBarCtrlGdiplus> m_timeBar;
    uint8_t m_focusStream = 1;
    bool m_synchronised = false;
    int32_t m_resume = cell_rules::kResumeNothing;
    IPatternEventHandler* m_pattern = nullptr;
    uint32_t m_borderColour = 0;
    int m_borderWidth = 3;
    bool m_timeBarShown = false;
    bool m_timeBarFollowsOption = false; //< a pattern's cell; false once told to show or hide it
    bool m_controlPanelShown = false;    //< what ShowControlPanel asked
    bool m_alarmBorderEnabled = true;
    bool m_alarmHighlight = false;
    bool m_alarmBlink = false;
    bool m_regionSelected = false;
    bool m_active = false;
    bool m_focused = false;
    std::u16string m_errorText;
    int32_t m_cameraId = 0;
    int32_t m_monitor = 0;
    int32_t m_viewerNumber = 0;
    std::u16string m_idHint;
    bool m_selectorEnabled = false;
    bool m_selectorShown = false;
    /** A selector asked for before the cell had a window: its mode (true live). */
    std::optional<bool> m_selectorRequest;
    std::unique_ptr<CViewerTypeSelectorDlg> m_selector;
};
