#pragma once

// A static control that shows a picture loaded from memory or a file and animates GIF pictures
// of more than one frame. Pictures are decoded by the toolkit's image readers; the frames of an
// animation advance on a window timer of the user-interface thread, so no second thread ever
// touches the off-screen picture.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Controls.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace nimbra::detail {

/** One frame of a GIF as its blocks describe it. */
struct GifFrameInfo {
    CSize size;
    CSize offset;
    UINT delay = 0;    //< hundredths of a second
    UINT disposal = 0; //< 0 to 7
    size_t start = 0;  //< first byte of the frame (its control extension or its image)
    size_t end = 0;    //< one past its image
};

/** True when `data` begins with a GIF signature and version ("GIF87a" or "GIF89a"). */
NIMBRA_API bool IsGifData(const uint8_t* data, size_t size);
/** The frames whose blocks end within the data, in order; the walk ends at the trailer, an
 *  unrecognised block or the first block that runs past the end. */
NIMBRA_API std::vector<GifFrameInfo> WalkGifFrames(const uint8_t* data, size_t size);

} // namespace nimbra::detail

class NIMBRA_API CPictureEx : public CStatic {
    DECLARE_MESSAGE_MAP()
public:
    CPictureEx();
    ~CPictureEx() override;

    /** FALSE for bytes no reader takes, or a picture whose decoded frames, off-screen picture and
     *  saved area would take more than 64 MiB (refused before its frames are decoded). Frames
     *  are drawn within the logical screen whatever rectangle their blocks give. */
    BOOL Load(const void* data, DWORD size);
    /** Reads the whole file and loads it; FALSE when it cannot be read. */
    BOOL Load(LPCTSTR fileName);
    /** Loads a resource of the current resource module; FALSE when it has none of that name
     *  and type. */
    BOOL Load(LPCTSTR resourceName, LPCTSTR resourceType);
    BOOL Draw();
    void Stop();
    void UnLoad();

    BOOL IsGIF() const;
    BOOL IsAnimatedGIF() const;
    BOOL IsPlaying() const;
    int GetFrameCount() const;
    CSize GetSize() const;
    BOOL SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    BOOL SetPaintRect(const RECT* rect);
    BOOL GetPaintRect(RECT* rect) const;

    /** What one tick of the animation does: dispose the shown frame and show the next one. */
    void AdvanceFrame();
    /** How long a frame with `delay` hundredths stays, in milliseconds. */
    static UINT FrameDelayMs(UINT delay) { return delay >= 5 ? delay * 10 : 100; }
    /** The colour of the off-screen picture at (x, y) (tests). */
    COLORREF PixelAt(int x, int y) const;
    UINT CurrentFrame() const;

    void OnPaint();
    void OnDestroy();
    void OnTimer(UINT_PTR id);

    static constexpr UINT_PTR kFrameTimer = 0x5EC;

private:
    bool PrepareBitmap(CSize size);
    void ShowFrame();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
