#pragma once

// The 11-pixel button column at the right of the layout picker and of the tour-list strip: up,
// down and a third button under them, with the lines between them.

#include "Pelion/viewer/panels/CBaseCtrlPanel.h"

#include <array>
#include <memory>

class CButtonST;
class CDC;
class CWnd;

class StripButtons {
public:
    static constexpr int kWidth = 11;

    StripButtons();
    ~StripButtons();

    /** Creates the three buttons in `parent` with these command ids and tool-tip keys (null: none),
     *  and reads the line between them from `lineFile` below the images folder. */
    void Create(CWnd* parent, const std::array<unsigned, 3>& ids, const std::array<const char16_t*, 3>& tips,
                const char16_t* lineFile);
    /** Moves the column to `x`. */
    void Place(int x);
    /** The lines between the buttons, at `x`. */
    void DrawLines(CDC& dc, int x) const;
    void Enable(bool up, bool down);
    CButtonST* Button(int index) { return m_buttons[size_t(index)].get(); }

private:
    std::array<std::unique_ptr<CButtonST>, 3> m_buttons;
    CSkinBitmap m_line;
};
