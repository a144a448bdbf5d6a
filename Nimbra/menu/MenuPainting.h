#pragma once

// The painting pieces of the owner-drawn menu that need no menu state: colour lightening and
// darkening, check marks and radio dots, the flat-look check box, the split of an item's text
// into its label and shortcut, and the size an item asks for when measured.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Gdi.h"

#include <string>

namespace nimbra::menu {

/** Each of red, green and blue moves the fraction `f` of the way to 255; `f` outside (0, 1]
 *  leaves the colour as it is. */
NIMBRA_API COLORREF LightenColor(COLORREF colour, double f);
/** Each of red, green and blue moves the fraction `f` of the way to 0, under the same rule. */
NIMBRA_API COLORREF DarkenColor(COLORREF colour, double f);

/** A 7-pixel-wide tick of vertical 3-pixel strokes starting at (x, y). */
NIMBRA_API void DrawCheckMark(CDC* dc, int x, int y, COLORREF colour);
/** A filled dot in the box (x, y) to (x + 6, y + 6). */
NIMBRA_API void DrawRadioDot(CDC* dc, int x, int y, COLORREF colour);
/** The flat look's check box: `rect` filled with `colour` lightened by 0.85 and framed in
 *  `colour`, then a dot (when `radio` is set) or a tick at (left + 5, top + 4) in `markColour`. */
NIMBRA_API void DrawXPCheckmark(CDC* dc, const CRect& rect, bool radio, COLORREF colour, COLORREF markColour);

/** The classic look's check box: `rect` filled with `menuColour` (lightened by 0.6 when the item
 *  is not selected), a sunken outer edge when `newShell`, then a dot at (left + 5, top + 4) when
 *  `radio` is set or a tick at (left + 4, top + 4), in `markColour`. */
NIMBRA_API void Draw3DCheckmark(CDC* dc, const CRect& rect, bool selected, bool radio, bool newShell,
    COLORREF menuColour, COLORREF markColour);

/** The colours of an embossed disabled image. */
struct EmbossColours {
    COLORREF face;   //< image pixels of this colour (or `light`) are background
    COLORREF light;  //< the ink one pixel right and down
    COLORREF shadow; //< the ink in place
};
/** Draws the `width` × `height` part of `image` at (sx, sy) as a disabled image at (x, y): on
 *  `background`, its ink (every pixel that is neither the face nor the light colour) in the
 *  shadow colour in place and in the light colour one pixel right and down. */
NIMBRA_API void DitherBlt2(CDC* dc, int x, int y, int width, int height, CBitmap& image, int sx, int sy,
    COLORREF background, const EmbossColours& colours);

/** An item text split for drawing: the label before the first tab and the shortcut after the
 *  last; with no tab the whole text is the label and there is no shortcut. */
struct MenuTextParts {
    std::u16string label;
    std::u16string shortcut;
    bool hasTab = false;
};
NIMBRA_API MenuTextParts SplitMenuText(const std::u16string& text);

/** What a measure request needs besides the text's own extent. */
struct MeasureInput {
    bool separator = false;
    bool drawMode1 = false; //< the flat look is the current draw mode
    bool images3D = false;  //< 3D images are on (wider cell gap)
    int iconWidth = 16;
    int iconHeight = 15;
    int menuBarHeight = 19; //< the system menu-bar height
    CSize textExtent;       //< the whole text measured in the menu font (0 when not measured)
};
/** The width and height an item asks for. */
NIMBRA_API CSize MeasureMenuItem(const MeasureInput& in);

/** The offset that centres `inner` in `outer`, rounded to nearest and never negative. */
NIMBRA_API int CentredOffset(int outer, int inner);
/** The classic look's image cell offset from the item's top: never negative, so a cell taller
 *  than the item sits at its top. */
NIMBRA_API int ClassicCellOffset(int itemHeight, int iconHeight);

/** An etched line (shadow over highlight) along row `y` from `x1` up to `x2`. */
NIMBRA_API void DrawEtchedLine(CDC* dc, int x1, int x2, int y, COLORREF shadow, COLORREF light);

/** The colours of the flat look, read from the system at each drawing. */
struct FlatColours {
    COLORREF background;
    COLORREF column;
    COLORREF highlight;
    COLORREF selectionFill;
    COLORREF shadow;
    COLORREF light;
};
/** The flat look's item background: a separator gets the background, the image column and an
 *  etched line through its middle starting `gap` right of the column; an item not selected gets
 *  the background and the column; a selected item is filled with the selection colour and
 *  framed in the highlight. */
NIMBRA_API void PaintFlatItemBackground(CDC* dc, const CRect& item, int columnWidth, int gap, bool separator,
    bool selected, const FlatColours& colours);

/** The classic look's item background: a separator gets the background and an etched line
 *  through its middle; an item not selected the background; a selected one the highlight,
 *  starting right of the image cell (left + `iconWidth` + 5) when it shows an image or a check. */
NIMBRA_API void PaintClassicItemBackground(CDC* dc, const CRect& item, bool separator, bool selected,
    bool showsImageOrCheck, int iconWidth, COLORREF background, COLORREF highlight, COLORREF shadow,
    COLORREF light);

/** The system colours that decide an item's text colour. */
struct TextColours {
    COLORREF text;          //< the menu text
    COLORREF highlightText; //< text on the classic highlight
    COLORREF grey;          //< disabled text
    COLORREF background;    //< the classic background
};
/** The colour of an item's label and shortcut. In the classic look a disabled, selected item is
 *  drawn in the background colour and a disabled one otherwise in grey (over its embossed copy);
 *  in the flat look a disabled item is grey, lightened by 0.4 when the system's flat look is not
 *  available and the item is not selected, and an enabled one keeps the menu text colour. */
NIMBRA_API COLORREF ItemTextColour(bool flat, bool xpAvailable, bool disabled, bool selected, const TextColours& c);

} // namespace nimbra::menu
