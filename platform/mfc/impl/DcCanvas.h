#pragma once

// Inside the layer only: a DC that a program draws a part of a control into (custom and owner
// drawing) while the control paints: a memory DC over a transparent picture of the part, with
// the viewport origin set so that the program draws in the control's client coordinates.

#include "platform/mfc/CustomDraw.h"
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

struct WndImpl;

/** One custom-draw stage of a control: `record` (the control's record, NMCUSTOMDRAW first, its
 *  stage and item fields filled) sent to the control's parent with a DC on `rect` (client
 *  coordinates) whose text and background colours are `text` and `back`; what the parent drew
 *  goes to `canvas`, a font it selected (CDRF_NEWFONT) to `font` when given. */
LRESULT AskCustomDraw(const WndImpl* impl, NMCUSTOMDRAW& record, const RECT& rect, COLORREF text, COLORREF back,
                      QImage& canvas, std::optional<QFont>* font);

} // namespace wq::mfc::detail
