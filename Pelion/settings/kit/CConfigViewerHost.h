#pragma once

// Holds the live preview of a camera for the settings pages, and arbitrates between page
// containers: the page container dialog may be open over the main window's form view and both
// may want the same camera. Only one viewer per channel keeps the stream; the host of higher
// rank wins, and a stopped host gives the stream back to the one underneath.
//
// The preview itself is a `pelion::settings::ConfigViewer`, made by the factory the program
// installs (the viewer windows' configuration viewer); without one a host never shows.
//
// Thread: the user-interface thread only; the list of active hosts is not locked.

#include "platform/afx/CString.h"
#include "platform/win/GdiTypes.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <memory>
#include <string>

class CWnd;

namespace wq {
class TarselBackground;
class CEleChannel;
struct MotionCellList;
struct MotionWindowList;
} // namespace wq

namespace pelion::settings {

/** The live preview a host embeds. */
class ConfigViewer {
public:
    virtual ~ConfigViewer() = default;
    /** Null until the window is made. */
    virtual HWND Window() const = 0;
    /** Makes the window as a visible child of `parent` filling `rect` (outside the skin). */
    virtual void Create(CWnd* parent, const RECT& rect) = 0;
    /** Moves the made window into `parent`, filling `rect`. */
    virtual void Reparent(CWnd* parent, const RECT& rect) = 0;
    virtual void Enable(bool enabled) = 0;
    virtual void ShowOverlayBits(bool show) = 0;
    /** Plays the live stream with the current account's credentials. */
    virtual void PlayLive(const CString& address, int port, int channel, int subStream) = 0;
    virtual void Stop() = 0;
    /** Lets a viewer that gave way to a higher host read its stream again. */
    virtual void EnableReadingData() = 0;
    /** Whether the mouse edits the overlay shown. */
    virtual void EnableEdit(bool on) = 0;
    /** The cells drawn over the picture (kept until the grid is switched off). */
    virtual void SetMotionGridData(std::shared_ptr<wq::MotionCellList> cells) = 0;
    /** Off also forgets the cells. */
    virtual void EnableMotionGrid(bool on) = 0;
    /** The windows drawn over the picture, rescaled to the picture once its size is known. */
    virtual void SetMotionWindowData(std::shared_ptr<wq::MotionWindowList> windows) = 0;
    /** Off also forgets the windows. */
    virtual void EnableMotionWindows(bool on) = 0;
};

using ConfigViewerFactory = std::function<std::unique_ptr<ConfigViewer>()>;

/** The stream a host wants or shows. */
struct StreamTarget {
    bool valid = false;
    CString address;
    int port = 0;
    std::string channelId; //< "channel:sub"
    int channel = 0;
    int subStream = 0;
};

} // namespace pelion::settings

class CConfigViewerHost {
public:
    /** `controller` null: the process's controller, when a channel is set. */
    explicit CConfigViewerHost(wq::TarselBackground* controller = nullptr);
    ~CConfigViewerHost();
    CConfigViewerHost(const CConfigViewerHost&) = delete;
    CConfigViewerHost& operator=(const CConfigViewerHost&) = delete;

    /** The factory of the previews of hosts made from now on. */
    static void SetViewerFactory(pelion::settings::ConfigViewerFactory factory);

    void SetRank(int rank) { m_rank = rank; }
    int Rank() const { return m_rank; }
    void Enable(bool enabled);
    bool IsEnabled() const { return m_enabled; }
    /** The channel's live stream becomes the wanted one; a null channel or one whose recorder
     *  element is unknown leaves the host without a wanted stream. */
    void SetChannel(const wq::CEleChannel* channel);
    /** Sets the wanted stream directly. */
    void SetWanted(const pelion::settings::StreamTarget& target) { m_wanted = target; }
    /** Embeds the preview into the placeholder (made there when it has no window: the first
     *  time, and after the window went with its dialog). A newly made window plays the stream
     *  of a start that came before it, or the one its lost window showed. */
    void Attach(CWnd* placeholder);
    void Start();
    void Stop();
    bool IsActive() const;

    // The motion overlays of the motion pages. The caller holds the list's lock: the preview
    // takes it again (it is re-entrant) while it rescales the windows.
    /** Hands the cells to the preview, switches the cell overlay on and sets whether the mouse
     *  edits it. */
    void ShowRegionOverlay(std::shared_ptr<wq::MotionCellList> cells, bool editable);
    /** Hands the windows to the preview; switches the window overlay on only with `switchOn` (a
     *  page that only refreshes the list after a change leaves it as it is). */
    void ShowWindowOverlay(std::shared_ptr<wq::MotionWindowList> windows, bool editable, bool switchOn);
    /** Switch the overlay off; the preview no longer touches the list and leaves edit mode. */
    void HideRegionOverlay();
    void HideWindowOverlay();
    bool IsShowing() const { return m_showing; }
    HWND GetViewerWindow() const;
    pelion::settings::ConfigViewer* Viewer() const { return m_viewer.get(); }
    const pelion::settings::StreamTarget& Wanted() const { return m_wanted; }

private:
    void Connect();

    int m_rank = 0;
    bool m_showing = false;
    bool m_startPending = false; //< started before the preview's window was made
    bool m_enabled = true;
    std::unique_ptr<pelion::settings::ConfigViewer> m_viewer;
    pelion::settings::StreamTarget m_wanted;
    pelion::settings::StreamTarget m_shown;
    wq::TarselBackground* m_controller;
};
