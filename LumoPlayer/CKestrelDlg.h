#pragma once

// The stand-alone player's window: one viewer over its video control panel (127 pixels at the
// bottom), at first at least as wide as the whole panel. It plays a clip file, or a recorder
// channel live or from a time, as its command line asks, and afterwards what the main program
// writes to its mailslot: `wq:set_account` (taken once, from the process that started the player:
// the password is kept in memory only, never logged, written or shown), then
// `wq:play_live_streaming` and `wq:play_clip`. Clip files dropped on the viewer are played too. With "debug" on the command line it also runs test scripts
// (ViewerTester) and loads another logger configuration.
//
// Keys: Enter does nothing (the player does not close on it), Escape closes; A / D one picture
// back / on, S / W backward / forward, Q or F12 live, E or F11 a snapshot, R or F10 a manual
// recording whose length the viewer asks, F9 the renderer's indicators. Snapshots are JPEG files
// "<channel name>-<local time>.jpg" in the snapshot folder ("$HOME/snapshot/").
//
// User-interface thread only; the mailslot is polled by a window timer, not a thread.

#include "platform/mfc/Dialog.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CKestrelCommandLineInfo;
class CKestrelPanel;
class CViewerWnd;
class CVideoWnd;
namespace wq {
class ISnapshotHandler;
class ViewerTester;
namespace ipc {
class Mailslot;
}
} // namespace wq
namespace lumo {
struct PlayerCommand;
}

class CKestrelDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    static constexpr UINT IDD = 102;
    /** The program's icon (big and small), in the program's module. */
    static constexpr UINT kIconId = 128;
    static constexpr UINT_PTR kMailslotTimer = 333;
    static constexpr UINT kMailslotPeriod = 50;
    /** What the slot takes; a longer message is dropped by the slot. */
    static constexpr uint32_t kMailslotMaxMessage = 1024;
    enum Command : UINT { kOpenAvaFile = 50850, kOpenStreaming = 50851, kAutoTest = 50852, kLogger = 50853, kFileOpen = 32772 };

    /** Chooses a file for a menu command (`filter` as "*.xml|*.xml|*.*|*.*||"); nothing when
     *  the user cancels. */
    using FileAsker = std::function<std::optional<std::u16string>(CWnd* owner, const std::u16string& filter)>;
    /** Replaces how files are chosen (empty: the common file chooser again). */
    static void SetFileAsker(FileAsker asker);

    /** `commandLine` is kept (not owned) until the window is destroyed; null: an empty player. */
    explicit CKestrelDlg(const CKestrelCommandLineInfo* commandLine, CWnd* parent = nullptr);
    ~CKestrelDlg() override;

    CKestrelPanel& Panel() { return *m_panel; }
    /** Names the snapshot files: "<channel name>-<local time>.jpg" in its folder. */
    wq::ISnapshotHandler& Snapshots() { return *m_snapshots; }
    CViewerWnd* Viewer() const;
    bool HasMailslot() const;
    /** A recorder stream of the command line waits for the account. */
    bool WaitsForAccount() const { return m_waitingStream; }
    const std::u16string& AccountUser() const { return m_user; }
    std::shared_ptr<wq::ViewerTester> Tester() const { return m_tester; }

    /** Plays a clip file and its index (the clip's name with ".pmf" for its ".ava"). */
    void OpenClipFile(const std::u16string& path);
    /** Runs a test script against the viewer (the previous one is stopped). */
    void RunScript(const std::u16string& path);
    /** Reads one message of the slot and carries it out (what the timer does). */
    void PollMailslot();
    /** Carries out the commands of one message; `sender` is the writing process. */
    void Execute(const std::vector<lumo::PlayerCommand>& commands, uint32_t sender);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);

private:
    class WQDPlayerDragDropHandler;

    void FitControlBar();
    void OpenStartupStream();
    void BringToFront();
    void ForgetPassword();

    const CKestrelCommandLineInfo* m_commandLine;
    std::shared_ptr<wq::ISnapshotHandler> m_snapshots;
    std::unique_ptr<CKestrelPanel> m_panel;
    /** Hidden: the window the render engine starts on. */
    std::unique_ptr<CVideoWnd> m_engineWindow;
    std::shared_ptr<wq::ViewerTester> m_tester;
    std::unique_ptr<wq::ipc::Mailslot> m_mailslot;
    std::unique_ptr<WQDPlayerDragDropHandler> m_drop;
    std::u16string m_user;
    std::u16string m_password;
    bool m_waitingStream = false;
    /** The process that started the player: the only one whose account is taken, once. */
    uint32_t m_parent = 0;
    bool m_accountTaken = false;
    bool m_renderEngine = false;
    HICON m_icon = nullptr;
};

namespace lumo {
/** The program's resource module, its dialog template registered. */
HINSTANCE Module();
/** The index file of a clip: its name cut before a final ".ava", followed by ".pmf". */
std::u16string IndexFileOf(const std::u16string& clip);
} // namespace lumo
