#pragma once

// The device layer's window host for the window layer: the client sizes of the video windows
// (kept as the windows report them, so the render thread never touches a widget), and the last
// frame presented to each. On an X screen that shares memory with the program, a frame goes to
// the screen from the presenting thread itself: the device draws into memory the X server shares
// and the server copies the frame once, into the part of the window nothing covers (see
// ScreenTargets.h); the window paints only the parts others cover, and whatever Qt repaints.
// Elsewhere (offscreen, other window systems, a scaled screen, a window that drew outside its
// paint) the window paints every frame from the host. Install it once with Install().
// Thread-safe: present() and the size queries run on the render thread, the rest on the GUI
// thread.

#include "platform/d3d9/D3D9Host.h"
#include "platform/mfc/MfcApi.h"

#include <memory>

class QImage;
class QObject;
class QPainter;
class QRect;

namespace wq::mfc::video {

/** What a host did with the frames presented to it, counted from its making on (benchmarks). */
struct PresentStatistics {
    uint64_t frames = 0;          //< presented to the host's windows
    uint64_t presentedPixels = 0; //< of those frames
    uint64_t screenPixels = 0;    //< put to the screen by the presenting thread: the window system copies each once
    uint64_t hostCopies = 0;      //< pixels the host copied on their way
    uint64_t paintedPixels = 0;   //< drawn by the windows' paints into Qt's backing store, which Qt copies to the screen
    /** Copies of pixels on their way to the screen: a pixel put once, a painted one twice. */
    uint64_t copiedPixels() const { return screenPixels + hostCopies + 2 * paintedPixels; }
    PresentStatistics operator-(const PresentStatistics& before) const
    {
        return {frames - before.frames, presentedPixels - before.presentedPixels, screenPixels - before.screenPixels,
                hostCopies - before.hostCopies, paintedPixels - before.paintedPixels};
    }
};

class WQ_MFC_API LayerWindowHost final : public wq::d3d9::WindowHost {
public:
    LayerWindowHost();
    ~LayerWindowHost() override;

    /** The host devices made from now on use (one per process, made on first call). */
    static std::shared_ptr<LayerWindowHost> Install();
    /** The installed host, or null. */
    static LayerWindowHost* Installed();

    /** GUI thread: a video window came, changed size, or went. */
    void SetWindow(HWND window, int width, int height);
    void RemoveWindow(HWND window);
    /** GUI thread: draws the window's last frame scaled into `target`; false when it has none. */
    bool Draw(HWND window, QPainter& painter, const QRect& target) const;
    int PresentCount(HWND window) const;
    /** Whether frames may go to the screen straight from the presenting thread where the window
     *  system allows it (the default); off, every frame is painted by its window. */
    void SetDirectPresent(bool allowed);
    /** Whether frames can go to the screen from the presenting thread here (an X screen that
     *  shares memory with the program). */
    bool PresentsToScreen() const;
    PresentStatistics Statistics() const;
    /** GUI thread: what covers the window may have changed in a way the widgets' events do not
     *  tell (it drew outside its paint, or stopped). */
    void WindowChanged(HWND window);

    std::vector<HMONITOR> monitors() override;
    bool getClientRect(HWND window, RECT* rect) override;
    HMONITOR monitorFromWindow(HWND window) override;
    bool isIconic(HWND window) override;
    bool present(HWND window, const uint32_t* pixels, int width, int height, int pitchBytes) override;
    /** Keeps the frame whole (the window paints it from the device's memory) and hands back the
     *  one before last: a frame is not copied on its way to the window. */
    bool presentFrame(HWND window, wq::d3d9::FrameBuffer& frame) override;

private:
    struct State;
    /** After a present: asks the window to repaint what it paints itself, one request on its way
     *  at a time. */
    void queueRepaint(HWND window, bool queue);
    /** Render thread, under the state's lock: puts the frame on the screen and hands back a
     *  buffer the server is done with; false when it cannot (the window paints it then). */
    bool putOnScreen(HWND window, wq::d3d9::FrameBuffer& frame);
    /** GUI thread: the targets are stale from now on; they are worked out again once the loop
     *  is back. */
    void openScreen();
    void targetsChanged();
    void refreshTargets();
    void exposed(QObject* window);
    std::unique_ptr<State> m_state;
};

} // namespace wq::mfc::video
