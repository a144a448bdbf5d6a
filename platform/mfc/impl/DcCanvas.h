#pragma once

// Inside the layer only: a DC that a program draws a part of a control into (custom and owner
// drawing) while the control paints: a memory DC over a transparent picture of the part, with
// the viewport origin set so that the program draws in the control's client coordinates.

#include "platform/mfc/MfcTypes.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <optional>

namespace wq::mfc::detail {

class DcCanvas {
public:
    /** `area` in client coordinates; `font` (may be null) is selected first. */
    DcCanvas(const QRect& area, HFONT font);
    ~DcCanvas();
    DcCanvas(const DcCanvas&) = delete;
    DcCanvas& operator=(const DcCanvas&) = delete;

    HDC Handle() const { return m_dc; }
    /** What was drawn, the size of the area. */
    QImage Picture() const;
    /** The font selected into the DC now (a program that answered CDRF_NEWFONT chose it). */
    std::optional<QFont> SelectedFont() const;

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    HGDIOBJ m_oldFont = nullptr;
};

} // namespace wq::mfc::detail
