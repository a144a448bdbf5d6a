#pragma once

// The spooler window's check boxes: an automatic check box in the program's look (skinned while
// it lives) that paints its background in one colour of its own, so that it sits on the bar or
// the tile behind it. Its parent hands it the control-colour query for it (CtlColor).
//
// Threads: user-interface thread.

#include "platform/mfc/Controls.h"

namespace wq {

class CSpoolerCheckBox : public CButton {
public:
    /** `transparent`: the text is drawn over what lies beneath, in the background colour's
     *  place; otherwise on the colour. */
    CSpoolerCheckBox(COLORREF background, bool transparent);
    ~CSpoolerCheckBox() override;

    /** The answer to the control-colour query: the background mode and colour set on `dc`, and
     *  the box's own brush of its colour. */
    HBRUSH CtlColor(CDC* dc) const;
    COLORREF GetBackground() const { return m_background; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_background;
    bool m_transparent;
    HBRUSH m_brush;
};

/** The bar's box that ticks or clears every tile, on the bar's colour. */
class CSpoolerToolBarButton : public CSpoolerCheckBox {
public:
    static constexpr COLORREF kBackground = RGB(57, 79, 101);
    CSpoolerToolBarButton() : CSpoolerCheckBox(kBackground, false) {}
};

/** A tile's box that marks its job, over the tile's picture. */
class CTransparentCheckBox : public CSpoolerCheckBox {
public:
    static constexpr COLORREF kBackground = RGB(114, 144, 164);
    CTransparentCheckBox() : CSpoolerCheckBox(kBackground, true) {}
};

} // namespace wq
