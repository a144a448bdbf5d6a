// Snapshots: decoded pictures converted to 32-bit RGB in an off-screen surface, stamped with a
// title line and a time line, saved as JPEG or BMP. They run on the render thread between a
// pass's take of its frames and their drawing, without the renderer mutex.

#include "sdrv/renderer/VideoRenderDx9Imp.h"

#include "sdrv/renderer/DeviceResources.h"
#include "sdrv/renderer/RenderFrame.h"
#include "sdrv/renderer/RendererLog.h"

#include "platform/codec/PictureConverter.h"
#include "platform/codec/VideoData.h"
#include "platform/d3d9/D3D9Host.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/RefPtr.h"
#include "xutil/logging.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstring>

namespace wq {

namespace {
const char* const kSnapshotSource = "sdrv/renderer/VideoRenderDx9Imp";

void logSnapshotError(const char* text, int line) { LogRendererError(text, kSnapshotSource, line); }

/** Converts the picture to 32-bit RGB and copies it into `rect` of the surface. */
bool copyPicture(IDirect3DSurface9* surface, const RECT& rect, const UMC::VideoData& picture)
{
    UMC::VideoData rgb;
    if (rgb.Init(picture.GetWidth(), picture.GetHeight(), UMC::RGB32) != UMC::UMC_OK || rgb.Alloc() != UMC::UMC_OK)
        return false;
    UMC::PictureConverter converter;
    if (converter.Convert(picture, rgb) != UMC::UMC_OK)
        return false;
    D3DLOCKED_RECT locked{};
    if (FAILED(surface->LockRect(&locked, &rect, 0))) {
        logSnapshotError("[VideoRenderDx9Imp] failed to lock surface!", __LINE__);
        return false;
    }
    const int rows = std::min<int>(picture.GetHeight(), rect.bottom - rect.top);
    const size_t bytes = std::min<size_t>(rgb.GetPlaneRowBytes(0), size_t(rect.right - rect.left) * 4);
    for (int row = 0; row < rows; ++row)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + size_t(row) * size_t(locked.Pitch),
                    rgb.GetPlanePointer(0) + size_t(row) * rgb.GetPlanePitch(0), bytes);
    surface->UnlockRect();
    return true;
}

/** Green text: the title at the top, the time at the bottom. A failure leaves the surface as it
 *  is (the snapshot is still saved). */
void stampText(IDirect3DSurface9* surface, const std::u16string& title, const std::u16string& time)
{
    D3DSURFACE_DESC desc{};
    if (FAILED(surface->GetDesc(&desc))) {
        logSnapshotError("[VideoRenderDx9Imp] Failed to add time stamp! Get Surface Desc failed!", __LINE__);
        return;
    }
    HDC dc = nullptr;
    if (FAILED(surface->GetDC(&dc))) {
        logSnapshotError("[VideoRenderDx9Imp] Failed to add time stamp! Get Surface DC failed!", __LINE__);
        return;
    }
    QImage* image = d3d9::imageOfDC(dc);
    const int width = int(desc.Width);
    const int height = int(desc.Height);
    // Text needs the font rasteriser of a GUI application.
    if (!image || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        logSnapshotError("[VideoRenderDx9Imp] Failed to add time stamp! Draw text failed", __LINE__);
        logSnapshotError("[VideoRenderDx9Imp] Failed to add time stamp! Draw text failed", __LINE__);
    } else {
        QPainter painter(image);
        QFont font(QString::fromStdU16String(VideoRenderDx9Imp::fontFace()));
        font.setPixelSize(std::max(1, VideoRenderDx9Imp::stampFontHeight(width, height)));
        font.setBold(true);
        font.setStyleStrategy(QFont::PreferAntialias);
        painter.setFont(font);
        painter.setPen(QColor(0, 255, 0));
        const int left = VideoRenderDx9Imp::stampLeftMargin(width);
        const QRect area(left, 0, width - left, height);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromStdU16String(title));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, QString::fromStdU16String(time));
    }
    surface->ReleaseDC(dc);
}

bool save(IDirect3DSurface9* surface, const std::u16string& path, int format)
{
    const auto fileFormat = format == VideoRenderDx9Imp::kJpeg ? D3DXIFF_JPG : D3DXIFF_BMP;
    if (FAILED(D3DXSaveSurfaceToFileW(path.c_str(), fileFormat, surface, nullptr, nullptr))) {
        logSnapshotError("[VideoRenderDx9Imp] failed to save snapshot surface!", __LINE__);
        return false;
    }
    return true;
}
} // namespace

bool VideoRenderDx9Imp::doSnapshot(const std::u16string& path, int format, const UMC::VideoData& picture,
                                   const std::u16string& title, const std::u16string& time)
{
    IDirect3DDevice9* device = m_resources->device;
    if (!device || m_deviceLost)
        return false;
    d3d9::RefPtr<IDirect3DSurface9> surface;
    if (FAILED(device->CreateOffscreenPlainSurface(UINT(std::max(0, picture.GetWidth())),
                                                   UINT(std::max(0, picture.GetHeight())), D3DFMT_X8R8G8B8,
                                                   D3DPOOL_SYSTEMMEM, surface.put(), nullptr))) {
        logSnapshotError("[VideoRenderDx9Imp] failed to create snapshot texture! color format = D3DFMT_X8R8G8B8", __LINE__);
        return false;
    }
    const RECT whole{0, 0, picture.GetWidth(), picture.GetHeight()};
    if (!copyPicture(surface.get(), whole, picture))
        return false;
    stampText(surface.get(), title, time);
    return save(surface.get(), path, format);
}

bool VideoRenderDx9Imp::doSnapshotComposite(const std::u16string& path, int format,
                                            const std::map<int32_t, VideoItem>& pictures, int arrangement,
                                            const std::u16string& title, const std::u16string& time)
{
    IDirect3DDevice9* device = m_resources->device;
    if (!device || m_deviceLost)
        return false;
    int w = 0;
    int h = 0;
    for (const auto& entry : pictures)
        if (entry.second.picture) {
            w = std::max(w, entry.second.picture->GetWidth());
            h = std::max(h, entry.second.picture->GetHeight());
        }
    const int n = int(pictures.size());
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    switch (arrangement) {
    case 1: // two by two
        surfaceWidth = 2 * w;
        surfaceHeight = 2 * h;
        break;
    case 2: // one row
        surfaceWidth = n * w;
        surfaceHeight = h;
        break;
    case 3: // one column
        surfaceWidth = w;
        surfaceHeight = n * h;
        break;
    default:
        return false;
    }
    d3d9::RefPtr<IDirect3DSurface9> surface;
    if (surfaceWidth <= 0 || surfaceHeight <= 0 ||
        FAILED(device->CreateOffscreenPlainSurface(UINT(surfaceWidth), UINT(surfaceHeight), D3DFMT_X8R8G8B8,
                                                   D3DPOOL_SYSTEMMEM, surface.put(), nullptr))) {
        logSnapshotError("[VideoRenderDx9Imp] failed to create snapshot surface! color format = D3DFMT_X8R8G8B8", __LINE__);
        return false;
    }
    int k = 0;
    for (const auto& entry : pictures) {
        const int cell = k++;
        if (!entry.second.picture)
            continue; // the cell keeps what the new surface had
        int x = 0;
        int y = 0;
        if (arrangement == 1) {
            x = (cell % 2) * w;
            y = (cell / 2) * h;
        } else if (arrangement == 2) {
            x = cell * w;
        } else {
            y = cell * h;
        }
        const RECT rect{x, y, x + w, y + h};
        // A cell outside the surface (a fifth picture of two by two) fails its lock.
        if (!copyPicture(surface.get(), rect, *entry.second.picture))
            return false;
    }
    stampText(surface.get(), title, time);
    return save(surface.get(), path, format);
}

} // namespace wq
