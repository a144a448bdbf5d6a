/*
 * Splits a GIF into frames by walking its blocks, decodes them, and plays them through one
 * off-screen canvas that painting copies to the window. Load comes first: it drops the old
 * picture, checks the memory cost, decodes, and has PrepareBitmap size the window and create the
 * canvas. Draw then either paints a still picture onto the canvas or starts the frame timer. On
 * each tick AdvanceFrame undoes the shown frame as its disposal value asks, and ShowFrame draws
 * the next one. Stop keeps the frame index and the canvas, so a later Draw resumes from there.
 */
#include "Nimbra/controls/CPictureEx.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Resource.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>

namespace nimbra::detail {

namespace {

constexpr size_t kHeaderSize = 13; // signature, version and logical screen descriptor

// GIF numbers are little-endian: the bytes 2C 01 give 0x012C, which is 300.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Bit 7 says that a table is present and the low three bits give its size: 0xF7 means 2^(7+1) =
// 256 entries of 3 bytes, so 768 bytes.
size_t ColourTableBytes(uint8_t packed) { return (packed & 0x80) ? 3u * (1u << (1 + (packed & 7))) : 0; }

enum class Block { AppExt, CommentExt, ControlExt, TextExt, Image, Trailer, Unknown };

Block KindAt(const uint8_t* data, size_t size, size_t at)
{
    if (at >= size)
        return Block::Unknown;
    switch (data[at]) {
    case 0x2C: return Block::Image;
    case 0x3B: return Block::Trailer;
    case 0x21:
        if (at + 1 >= size)
            return Block::Unknown;
        switch (data[at + 1]) {
        case 0x01: return Block::TextExt;
        case 0xF9: return Block::ControlExt;
        case 0xFE: return Block::CommentExt;
        case 0xFF: return Block::AppExt;
        default: return Block::Unknown;
        }
    default: return Block::Unknown;
    }
}

/** Length of the sub-blocks starting at `at`, terminator included; 0 when they run past the end. */
size_t SubBlocks(const uint8_t* data, size_t size, size_t at)
{
    // Each sub-block is a length byte and that many data bytes, and a zero length ends the chain:
    // 02 AA BB 00 gives 3, then 4. Even an empty chain has length 1, so 0 is free to mean failure.
    size_t length = 0;
    while (at + length < size) {
        const size_t n = data[at + length];
        length += 1 + n;
        if (n == 0)
            return length;
    }
    return 0;
}

/** Length of the block at `at`; 0 when it is unknown or runs past the end of the data. */
size_t BlockLength(const uint8_t* data, size_t size, size_t at, Block kind)
{
    // Bytes before the sub-blocks, counted from the block's first byte. The control extension's 8
    // already include its terminator, so it has no chain to follow.
    size_t fixed = 0;
    bool subBlocks = true;
    switch (kind) {
    case Block::AppExt: fixed = 14; break;
    case Block::CommentExt: fixed = 2; break;
    case Block::ControlExt: fixed = 8; subBlocks = false; break;
    case Block::TextExt: fixed = 15; break;
    case Block::Image:
        // The packed byte at offset 9 is read next, so the whole 10-byte image descriptor must be
        // present.
        if (at + 10 > size)
            return 0;
        // Descriptor, optional local colour table, and the one byte of LZW code size that precedes
        // the image data.
        fixed = 10 + ColourTableBytes(data[at + 9]) + 1;
        break;
    case Block::Trailer: fixed = 1; subBlocks = false; break;
    case Block::Unknown: return 0;
    }
    if (at + fixed > size)
        return 0;
    if (!subBlocks)
        return fixed;
    const size_t rest = SubBlocks(data, size, at + fixed);
    return rest == 0 ? 0 : fixed + rest;
}

} // namespace

bool IsGifData(const uint8_t* data, size_t size)
{
    return data && size >= kHeaderSize && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

std::vector<GifFrameInfo> WalkGifFrames(const uint8_t* data, size_t size)
{
    std::vector<GifFrameInfo> frames;
    if (!IsGifData(data, size))
        return frames;
    size_t at = kHeaderSize + ColourTableBytes(data[10]);
    while (at < size) {
        Block kind = KindAt(data, size, at);
        size_t length = BlockLength(data, size, at, kind);
        // A zero length must end the walk, because the position would no longer advance.
        if (length == 0 || kind == Block::Trailer)
            break;
        // Outside a control extension's run these blocks belong to no frame, so they are stepped
        // over before a frame is begun.
        if (kind == Block::AppExt || kind == Block::CommentExt) {
            at += length;
            continue;
        }
        GifFrameInfo frame;
        frame.start = at;
        if (kind == Block::ControlExt) {
            frame.delay = Word(data + at + 4);
            // Disposal sits in bits 2 to 4: a packed byte of 0x09 gives 2.
            frame.disposal = (data[at + 3] >> 2) & 7;
            // run on over further extensions to the image (or text) the control introduces
            for (;;) {
                at += length;
                kind = KindAt(data, size, at);
                length = BlockLength(data, size, at, kind);
                // A control extension that never reaches an image or text yields no frame; the
                // frames gathered before it are still returned.
                if (length == 0 || kind == Block::Trailer || kind == Block::ControlExt)
                    return frames;
                if (kind == Block::Image || kind == Block::TextExt)
                    break;
            }
        }
        // A text extension also makes a frame, but its offset and size keep their defaults.
        if (kind == Block::Image) {
            frame.offset = CSize(Word(data + at + 1), Word(data + at + 3));
            frame.size = CSize(Word(data + at + 5), Word(data + at + 7));
        }
        at += length;
        frame.end = at;
        frames.push_back(frame);
    }
    return frames;
}

} // namespace nimbra::detail

using nimbra::detail::GifFrameInfo;

namespace {

constexpr int kMenuColour = 4; // system colour index of menus

/** What one picture may cost once decoded: its frames, the off-screen picture and the area kept
 *  under a frame. A picture that would cost more is refused before its frames are decoded. */
constexpr qint64 kMaxPictureBytes = 64LL * 1024 * 1024;

qint64 PictureBytes(qint64 width, qint64 height) { return width * height * 4; }

/** Each frame is decoded on its own with the logical screen, into a picture that covers the screen
 *  and the frame's whole rectangle, wherever that lies. */
qint64 GifBytes(CSize screen, const std::vector<GifFrameInfo>& frames)
{
    // The canvas and the saved area are each counted as a full screen. For a 100 x 100 screen and
    // one 50 x 50 frame at (80, 0), that is 80000 bytes plus 130 x 100 x 4 = 52000. The 64-bit
    // arithmetic keeps large dimensions from overflowing.
    qint64 total = 2 * PictureBytes(screen.cx, screen.cy);
    for (const GifFrameInfo& info : frames)
        total += PictureBytes(std::max<qint64>(screen.cx, qint64{info.offset.cx} + info.size.cx),
                              std::max<qint64>(screen.cy, qint64{info.offset.cy} + info.size.cy));
    return total;
}

/** The part of the off-screen picture that a frame covers: what its blocks say, within the
 *  logical screen. */
QRect FrameRect(const GifFrameInfo& info, const QImage& canvas)
{
    return QRect(info.offset.cx, info.offset.cy, info.size.cx, info.size.cy).intersected(canvas.rect());
}

QColor ToQ(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

BEGIN_MESSAGE_MAP(CPictureEx, CStatic)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_TIMER()
END_MESSAGE_MAP()

struct CPictureEx::Impl {
    // Part of the canvas to show, in canvas coordinates; with no positive width the whole canvas
    // is shown.
    CRect paintRect;
    CSize size;
    COLORREF background = RGB(255, 255, 255);
    // Index into frames. Stop leaves it alone; UnLoad sets it back to 0.
    UINT current = 0;
    bool isGif = false;
    bool playing = false;
    // Set as the last step of PrepareBitmap; Draw, SetBkColor and OnPaint do nothing with the
    // canvas until then.
    bool initialised = false;
    QImage canvas;
    QImage saved; //< the area under a frame that is restored after it
    QImage still;
    struct Frame {
        QImage picture;
        GifFrameInfo info;
    };
    std::vector<Frame> frames;
};

CPictureEx::CPictureEx() : m_impl(std::make_unique<Impl>()) {}

CPictureEx::~CPictureEx() { UnLoad(); }

BOOL CPictureEx::Load(LPCTSTR fileName)
{
    if (!fileName)
        return FALSE;
    QFile file(QString::fromUtf16(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return FALSE;
    const QByteArray bytes = file.readAll();
    // The size is passed on as a 32-bit DWORD, so a longer file would be cut short by the cast.
    if (file.error() != QFileDevice::NoError || bytes.size() > static_cast<qsizetype>(UINT32_MAX))
        return FALSE;
    return Load(bytes.constData(), static_cast<DWORD>(bytes.size()));
}

BOOL CPictureEx::Load(LPCTSTR resourceName, LPCTSTR resourceType)
{
    if (!resourceName || !resourceType)
        return FALSE;
    const HINSTANCE module = AfxGetResourceHandle();
    HRSRC resource = FindResourceW(module, resourceName, resourceType);
    // A missing resource clears the picture on show, whereas a file that cannot be opened leaves
    // it in place.
    if (!resource) {
        UnLoad();
        return FALSE;
    }
    // The bytes are copied: the picture outlives neither the registration nor its changes.
    const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
    const std::vector<uint8_t> copy(bytes, bytes + SizeofResource(module, resource));
    return Load(copy.data(), static_cast<DWORD>(copy.size()));
}

BOOL CPictureEx::Load(const void* data, DWORD size)
{
    // Unloading comes before the checks, so a failed load leaves no earlier picture behind.
    UnLoad();
    if (!data || size == 0)
        return FALSE;
    const auto* bytes = static_cast<const uint8_t*>(data);
    Impl& d = *m_impl;
    if (!nimbra::detail::IsGifData(bytes, size)) {
        // The factor 2 counts the decoded picture and a canvas of the same size.
        if (!d.still.loadFromData(bytes, static_cast<int>(size)) ||
            2 * PictureBytes(d.still.width(), d.still.height()) > kMaxPictureBytes) {
            d.still = QImage();
            return FALSE;
        }
        return PrepareBitmap(CSize(d.still.width(), d.still.height())) ? TRUE : FALSE;
    }
    d.isGif = true;
    // The header and the global colour table, which each frame needs in front of it to be decoded
    // alone. The test below keeps the later copy of these bytes inside the data.
    const size_t head = 13 + ((bytes[10] & 0x80) ? 3u * (1u << (1 + (bytes[10] & 7))) : 0);
    if (head > size)
        return FALSE;
    const CSize screen(bytes[6] | (bytes[7] << 8), bytes[8] | (bytes[9] << 8));
    const auto frames = nimbra::detail::WalkGifFrames(bytes, size);
    if (frames.empty() || GifBytes(screen, frames) > kMaxPictureBytes)
        return FALSE;
    // A GIF of one frame is treated as a still: Draw paints it once and no timer runs.
    if (frames.size() == 1) {
        if (!d.still.loadFromData(bytes, static_cast<int>(size), "GIF"))
            return FALSE;
        return PrepareBitmap(screen) ? TRUE : FALSE;
    }
    for (const GifFrameInfo& info : frames) {
        // each frame as a GIF of its own: header and global table, the frame, the trailer
        QByteArray one(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(head));
        one.append(reinterpret_cast<const char*>(bytes + info.start), static_cast<qsizetype>(info.end - info.start));
        one.append(char(0x3B));
        QImage picture;
        // converted in place: a copy would cost a second picture beyond what the bound counts
        if (picture.loadFromData(one, "GIF"))
            d.frames.push_back({std::move(picture).convertToFormat(QImage::Format_ARGB32), info});
    }
    if (d.frames.empty())
        return FALSE;
    return PrepareBitmap(screen) ? TRUE : FALSE;
}

bool CPictureEx::PrepareBitmap(CSize size)
{
    Impl& d = *m_impl;
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    d.size = size;
    // Only the size changes; the control keeps its position and its place in the Z order.
    if (GetSafeHwnd())
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    d.canvas = QImage(size.cx, size.cy, QImage::Format_RGB32);
    if (d.canvas.isNull())
        return false;
    // This colour fills areas cleared during animation; the canvas itself starts in the menu
    // colour. Both are set anew here, so a colour given to SetBkColor lasts only until the next
    // load.
    d.background = GetSysColor(COLOR_BTNFACE);
    d.canvas.fill(ToQ(GetSysColor(kMenuColour)));
    d.initialised = true;
    return true;
}

BOOL CPictureEx::Draw()
{
    Impl& d = *m_impl;
    if (!d.initialised)
        return FALSE;
    // For an animation the result is FALSE even when this call starts it; IsPlaying tells whether
    // it runs.
    if (IsAnimatedGIF()) {
        if (d.playing || !GetSafeHwnd())
            return FALSE;
        d.playing = true;
        // a restart continues with the frame where the animation stopped
        const GifFrameInfo& info = d.frames[d.current].info;
        if (info.disposal == 2) {
            QPainter p(&d.canvas);
            p.fillRect(FrameRect(info, d.canvas), ToQ(d.background));
        }
        ShowFrame();
        SetTimer(kFrameTimer, FrameDelayMs(info.delay));
        return FALSE;
    }
    if (d.still.isNull())
        return FALSE;
    {
        QPainter p(&d.canvas);
        p.drawImage(QRect(0, 0, d.size.cx, d.size.cy), d.still);
    }
    if (GetSafeHwnd())
        Invalidate(FALSE);
    return TRUE;
}

void CPictureEx::ShowFrame()
{
    Impl& d = *m_impl;
    const auto& frame = d.frames[d.current];
    // The area must be saved before the frame is drawn over it, since AdvanceFrame puts it back
    // when the frame's time is up.
    if (frame.info.disposal == 3)
        d.saved = d.canvas.copy(FrameRect(frame.info, d.canvas));
    {
        QPainter p(&d.canvas);
        // The reader gives a frame on the whole logical screen or on its own rectangle.
        if (frame.picture.size() == d.canvas.size())
            p.drawImage(0, 0, frame.picture);
        else
            p.drawImage(QPoint(frame.info.offset.cx, frame.info.offset.cy), frame.picture);
    }
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CPictureEx::AdvanceFrame()
{
    Impl& d = *m_impl;
    // With fewer than two frames there is nothing to advance to, and with none the index below
    // would be out of range.
    if (d.frames.size() < 2)
        return;
    const GifFrameInfo& info = d.frames[d.current].info;
    {
        // The braces end this painter before ShowFrame opens its own, as an image can have only
        // one active painter at a time.
        QPainter p(&d.canvas);
        if (info.disposal == 2) {
            p.fillRect(FrameRect(info, d.canvas), ToQ(d.background));
        } else if (info.disposal == 3 && !d.saved.isNull()) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(FrameRect(info, d.canvas).topLeft(), d.saved);
            d.saved = QImage();
        }
    }
    // After the last frame the canvas is cleared, so the next round does not build on leftovers:
    // three frames run 0, 1, 2, clear, 0.
    if (++d.current >= d.frames.size()) {
        d.current = 0;
        d.canvas.fill(ToQ(d.background));
    }
    ShowFrame();
}

void CPictureEx::OnTimer(UINT_PTR id)
{
    if (id != kFrameTimer) {
        CStatic::OnTimer(id);
        return;
    }
    Impl& d = *m_impl;
    // A tick can still arrive after Stop, and it must not move the animation on.
    if (!d.playing) {
        KillTimer(kFrameTimer);
        return;
    }
    AdvanceFrame();
    // Setting the same timer id again replaces its interval, which gives each frame its own time:
    // a delay of 7 waits 70 ms, and 3 waits 100 ms.
    SetTimer(kFrameTimer, FrameDelayMs(d.frames[d.current].info.delay));
}

void CPictureEx::Stop()
{
    Impl& d = *m_impl;
    d.playing = false;
    if (GetSafeHwnd())
        KillTimer(kFrameTimer);
}

void CPictureEx::UnLoad()
{
    // The timer is stopped first; the fresh state then also drops the paint rectangle, so
    // SetPaintRect has to follow Load.
    Stop();
    *m_impl = Impl();
}

BOOL CPictureEx::IsGIF() const { return m_impl->isGif; }
BOOL CPictureEx::IsAnimatedGIF() const { return m_impl->isGif && m_impl->frames.size() > 1; }
BOOL CPictureEx::IsPlaying() const { return m_impl->playing; }
int CPictureEx::GetFrameCount() const { return IsAnimatedGIF() ? static_cast<int>(m_impl->frames.size()) : 0; }
CSize CPictureEx::GetSize() const { return m_impl->size; }
COLORREF CPictureEx::GetBkColor() const { return m_impl->background; }
UINT CPictureEx::CurrentFrame() const { return m_impl->current; }

BOOL CPictureEx::SetBkColor(COLORREF colour)
{
    Impl& d = *m_impl;
    if (!d.initialised)
        return FALSE;
    d.background = colour;
    // This wipes what was drawn, so a still picture needs another Draw to reappear.
    d.canvas.fill(ToQ(colour));
    return TRUE;
}

BOOL CPictureEx::SetPaintRect(const RECT* rect)
{
    if (!rect)
        return FALSE;
    m_impl->paintRect = *rect;
    return TRUE;
}

BOOL CPictureEx::GetPaintRect(RECT* rect) const
{
    if (!rect)
        return FALSE;
    *rect = m_impl->paintRect;
    return TRUE;
}

COLORREF CPictureEx::PixelAt(int x, int y) const
{
    const QImage& c = m_impl->canvas;
    // Before a successful load the canvas is null, so every position gives CLR_INVALID.
    if (!c.valid(x, y))
        return CLR_INVALID;
    const QColor q = c.pixelColor(x, y);
    return RGB(q.red(), q.green(), q.blue());
}

void CPictureEx::OnPaint()
{
    // Created before the early return because it validates the update region; without it Windows
    // would keep sending WM_PAINT.
    CPaintDC dc(this);
    Impl& d = *m_impl;
    if (!d.initialised)
        return;
    const bool part = d.paintRect.Width() > 0;
    const QRect from = part ? QRect(d.paintRect.left, d.paintRect.top, d.paintRect.Width(), d.paintRect.Height())
                            : QRect(0, 0, d.size.cx, d.size.cy);
    CBitmap picture;
    picture.Attach(wq::mfc::BitmapFromImage(d.canvas.copy(from)));
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&picture);
    dc.BitBlt(0, 0, from.width(), from.height(), &memory, 0, 0, SRCCOPY);
    // A bitmap should not be deleted while selected into a DC, so the old one goes back before the
    // locals are destroyed.
    memory.SelectObject(old);
}

void CPictureEx::OnDestroy()
{
    // The timer is killed while the window handle still exists.
    Stop();
    CStatic::OnDestroy();
}
