/*
 * Builds a table that pairs each output picture's path, size and format with a function that draws
 * it, then renders and writes the table's pictures to disk. The small factory functions return
 * closures; nothing is painted until a closure is given a painter and a size. MakeEntries fills
 * the table, Entries keeps the one copy, and both PictureFiles and WritePictures read that copy,
 * so the published list and the written files agree. When writing, a closure paints onto a
 * transparent image, which is then keyed with magenta, stripped of alpha or packed as an icon
 * according to its format. The layout catalogue is read while the table is being built, on its
 * first use.
 */
#include "pictures/Pictures.h"

#include "pictures/Glyphs.h"

#include "Pelion/pattern/layout/CLayoutSource_.h"

#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <cstdint>
#include <fstream>
#include <functional>
#include <system_error>

namespace wq::pictures {

namespace {

using DrawFn = std::function<void(QPainter&, QSize)>;

// One picture to write. The draw function must work from the size it is handed, because an icon
// calls it once for each of three sizes. The matte is read for KeyedBitmap entries only; the other
// formats leave it as a default colour.
struct Entry {
    PictureFile file;
    DrawFn draw;
    QColor matte; //< what a keyed picture's soft edges are mixed with
};

// ---- button states --------------------------------------------------------------------------

// The four states of an image button: under the mouse, normal, checked or pressed, disabled.
// The tab tool bars name their fourth picture "-s"; it is shown where the others show "-d".
enum class State { Over, Normal, Checked, Disabled };

// The plate fills the button face, the edge is its one-pixel outline, and the ink draws what
// stands on it.
struct StateLook {
    QColor plate, edge, ink;
};

// Gives the colours for a state, shared by the glyph buttons and the time-bar zoom buttons so that
// both change alike.
StateLook Look(State state)
{
    switch (state) {
    case State::Over: return {QColor(58, 106, 153), QColor(120, 170, 215), QColor(255, 255, 255)};
    case State::Checked: return {QColor(36, 128, 196), QColor(150, 205, 245), QColor(255, 255, 255)};
    case State::Disabled: return {QColor(52, 60, 70), QColor(70, 80, 92), QColor(118, 128, 140)};
    // Normal leaves the switch for the return below it, so a value that matches no case gets the
    // normal colours too.
    case State::Normal: break;
    }
    return {QColor(38, 68, 102), QColor(66, 104, 142), QColor(214, 228, 242)};
}

const QColor kPanel(20, 40, 63); // the dark panels the buttons sit on

/** A button face: a rounded plate in the state's colours with the glyph centred on it. */
DrawFn Button(Glyph glyph, State state)
{
    // The glyph and state are captured by value because the closure sits in the table long after
    // this function has returned.
    return [glyph, state](QPainter& p, QSize size) {
        const StateLook look = Look(state);
        // The half-pixel inset puts the one-pixel outline on whole pixels. On a 32-wide button the
        // path runs from 0.5 to 31.5, so the stroke covers exactly 0 to 32 and is neither blurred
        // nor cut off.
        const QRectF plate(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
        p.setPen(QPen(look.edge, 1.0));
        p.setBrush(look.plate);
        p.drawRoundedRect(plate, 3.0, 3.0);
        // small buttons keep a narrower margin
        const int least = std::min(size.width(), size.height());
        // The glyph's square is sized from the shorter side. A 32 x 28 button gives 28 - 8 = 20,
        // placed at (6, 4); an 11 x 13 button gives 11 - 3 = 8, placed at (1.5, 2.5), where the
        // wider margin would leave only 3 pixels.
        const double side = least < 20 ? least - 3.0 : least - 8.0;
        const QRectF box((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
        // The plate colour is passed as the background so that holes in the glyph look cut through
        // to the button face. Disabled buttons also ask for dim, which draws the coloured marks in
        // the grey ink.
        DrawGlyph(p, glyph, box, look.ink, look.plate, state == State::Disabled);
    };
}

/** A time-bar zoom face: a span between two stops, wider for longer spans (`step` 0 to 5). */
DrawFn ZoomButton(int step, State state)
{
    return [step, state](QPainter& p, QSize size) {
        const StateLook look = Look(state);
        p.setPen(QPen(look.edge, 1.0));
        p.setBrush(look.plate);
        p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 2.5, 2.5);
        // Half the distance between the stops: 2.5 pixels for step 0 and 10 for step 5. On the
        // 25-wide face the centre is 12.5, so the widest span runs from 2.5 to 22.5 and still
        // clears the outline. A further step would put the stops at 1 and 24, on the rim.
        const double half = 2.5 + 1.5 * step;
        const double cx = size.width() / 2.0;
        const double cy = size.height() / 2.0;
        p.setPen(QPen(look.ink, 1.5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(cx - half, cy - 4), QPointF(cx - half, cy + 4));
        p.drawLine(QPointF(cx + half, cy - 4), QPointF(cx + half, cy + 4));
        p.setPen(QPen(look.ink, 1.0));
        p.drawLine(QPointF(cx - half, cy), QPointF(cx + half, cy));
        p.setPen(Qt::NoPen);
        p.setBrush(look.ink);
        for (int i = 0; i <= step; ++i) {
            // The span is cut into step + 1 equal shares with a dot in the middle of each. For
            // step 1 the half width is 4, so the two dots stand 2 pixels left and right of the
            // centre.
            const double x = cx - half + 2.0 * half * (i + 0.5) / (step + 1);
            p.drawEllipse(QPointF(x, cy + 4.5), 0.8, 0.8);
        }
    };
}

// ---- skins ----------------------------------------------------------------------------------

QColor Mix(const QColor& a, const QColor& b, double t)
{
    // Blends linearly: t = 0 gives a, t = 1 gives b. Nothing clamps t, so callers must keep it
    // between 0 and 1. The alpha of both inputs is ignored and the result is opaque.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

/** A vertical gradient from `top` to `bottom` with a lighter first row; columns of it tile. */
DrawFn Gradient(QColor top, QColor bottom)
{
    return [top, bottom](QPainter& p, QSize size) {
        for (int y = 0; y < size.height(); ++y) {
            // Dividing by height - 1 makes the last row exactly the bottom colour; in an 80-row
            // picture, row 79 gives t = 1. The test keeps a one-row picture from dividing by zero.
            const double t = size.height() > 1 ? double(y) / (size.height() - 1) : 0.0;
            p.fillRect(0, y, size.width(), 1, y == 0 ? Mix(top, QColor(255, 255, 255), 0.25) : Mix(top, bottom, t));
        }
    };
}

// These two colours make the common dark skin. Pictures that are laid side by side use the same
// pair so their rows match, and the separators and lines take the bottom colour as the one they
// fade towards.
const QColor kSkinTop(28, 54, 84);
const QColor kSkinBottom(10, 24, 40);

DrawFn Separator()
{
    return [](QPainter& p, QSize size) {
        for (int y = 0; y < size.height(); ++y) {
            // Brightness rises to the middle row and falls again. With 28 rows, row 0 gives t = 0,
            // the plain skin colour, row 14 gives 1, the full line colour, and row 27 gives about
            // 0.07.
            const double t = 1.0 - std::abs(y - size.height() / 2.0) / (size.height() / 2.0);
            p.fillRect(0, y, size.width(), 1, Mix(kSkinBottom, QColor(110, 150, 190), t));
        }
    };
}

// Shared by the speed bar and its cursor: the cursor is an opaque rectangle, so the corners
// outside its rounded shape must have the bar's own colour to disappear against it.
const QColor kSpeedBack(16, 36, 58);

DrawFn SpeedBackground(bool enabled)
{
    return [enabled](QPainter& p, QSize size) {
        const QColor back = enabled ? kSpeedBack : QColor(60, 66, 72);
        const QColor ink = enabled ? QColor(92, 140, 186) : QColor(100, 108, 116);
        p.fillRect(0, 0, size.width(), size.height(), back);
        p.fillRect(0, 0, size.width(), 1, Mix(back, QColor(255, 255, 255), 0.2));
        // the track under the eight speed cells (29 + 23 i), with a tick at each cell's middle
        p.fillRect(29, 12, 23 * 8, 1, ink);
        // The ticks stand at x = 40, 63 and so on to 201. The offset 11 is the middle column of a
        // 23-pixel cell, and the cursor picture is also 23 wide, so a cursor laid on a cell is
        // centred on its tick.
        for (int i = 0; i < 8; ++i)
            p.fillRect(29 + 23 * i + 11, 9, 1, 7, ink);
    };
}

DrawFn SpeedCursor(State state)
{
    return [state](QPainter& p, QSize size) {
        const bool disabled = state == State::Disabled;
        // Fills the corners with the bar's colour for the same state. The disabled grey is written
        // out both here and in SpeedBackground, so a change to one needs the same change in the
        // other.
        p.fillRect(0, 0, size.width(), size.height(), disabled ? QColor(60, 66, 72) : kSpeedBack);
        const QColor fill = disabled ? QColor(110, 118, 126) : state == State::Over ? QColor(160, 220, 255) : QColor(92, 176, 232);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 5.0, 5.0);
        p.setBrush(Mix(fill, QColor(255, 255, 255), 0.5));
        // A paler strip near the top edge, drawn last so that it lies over the fill and reads as a
        // highlight.
        p.drawRoundedRect(QRectF(3, 2, size.width() - 6.0, 2.5), 1.0, 1.0);
    };
}

DrawFn CheckBox(bool checked)
{
    return [checked](QPainter& p, QSize size) {
        p.setPen(QPen(QColor(70, 100, 130), 1.0));
        p.setBrush(QColor(250, 252, 255));
        // The corners outside the rounded box stay transparent, so the keyed format turns them
        // into the key colour. The tick is drawn over the fill and is given the same near-white as
        // its background.
        p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 2.0, 2.0);
        if (checked)
            DrawGlyph(p, Glyph::Check, QRectF(1, 1, size.width() - 2.0, size.height() - 2.0), QColor(30, 120, 200), QColor(250, 252, 255), false);
    };
}

/** A rounded box inside `outside`: the shape of the legend and the alarm total's backgrounds. */
void RoundedPanel(QPainter& p, QSize size, QColor outside, QColor edge, QColor fill, double inset, double radius)
{
    // The whole rectangle is painted first because these pictures are written without a key or
    // alpha; the corners must already have their final colour.
    p.fillRect(0, 0, size.width(), size.height(), outside);
    p.setPen(QPen(edge, 1.0));
    p.setBrush(fill);
    // The inset moves only the top and bottom edges. For the 145 x 30 total with inset 2 the path
    // runs from 2.5 to 27.5, so the box covers rows 2 to 27 and leaves two rows of the outside
    // colour above and below.
    p.drawRoundedRect(QRectF(0.5, 0.5 + inset, size.width() - 1.0, size.height() - 1.0 - 2 * inset), radius, radius);
}

/** The time bar's legend window: a light panel with rounded corners; outside them the colour
 *  the window keys out, red 82, green 140, blue 176. */
DrawFn LegendBackground()
{
    return [](QPainter& p, QSize size) {
        RoundedPanel(p, size, QColor(82, 140, 176), QColor(120, 150, 180), QColor(206, 219, 232), 0, 6);
    };
}

/** A spooler tile's background: the kind's colour with its glyph beside the check box. */
DrawFn TileBackground(bool clip)
{
    return [clip](QPainter& p, QSize size) {
        const QColor top = clip ? QColor(72, 104, 148) : QColor(86, 128, 104);
        p.fillRect(0, 0, size.width(), size.height(), Mix(top, QColor(20, 30, 40), 0.35));
        // The header band is painted over the darker body, and its first row is then lightened.
        // The glyph's 16-pixel box covers rows 3 to 18, inside the 22-row band, so the band's
        // colour is the one passed for its holes.
        p.fillRect(0, 0, size.width(), 22, top);
        p.fillRect(0, 0, size.width(), 1, Mix(top, QColor(255, 255, 255), 0.35));
        DrawGlyph(p, clip ? Glyph::Film : Glyph::Camera, QRectF(21, 3, 16, 16), QColor(235, 242, 250), top, false);
    };
}

DrawFn SearchBarBackground()
{
    return [](QPainter& p, QSize size) {
        // Gradient only returns a closure, so it is called at once with this painter and size. The
        // darker line then replaces the gradient's last row.
        Gradient(QColor(222, 230, 240), QColor(196, 210, 226))(p, size);
        p.fillRect(0, size.height() - 1, size.width(), 1, QColor(150, 170, 192));
    };
}

/** The bar behind the alarm list's total. */
DrawFn TotalBackground()
{
    return [](QPainter& p, QSize size) {
        RoundedPanel(p, size, QColor(57, 79, 101), QColor(96, 128, 160), QColor(34, 52, 72), 2, 4);
    };
}

/** The main window's title panel: light panels for the alarm count, the user, address and time
 *  rows and the three meters (the texts are drawn over them in black), and dark beds for the
 *  toggles and the mode buttons. */
DrawFn InfoPanel()
{
    return [](QPainter& p, QSize size) {
        Gradient(kSkinTop, kSkinBottom)(p, size);
        const QColor light(206, 219, 232), edge(120, 150, 180), ink(60, 80, 100);
        // Sets its own pen and brush on each call, because the light panels and dark beds differ
        // and glyphs are drawn between them. Callers pass positions ending in .5 so that the
        // one-pixel border falls on whole pixels.
        auto panel = [&](QRectF r, QColor fill, QColor border) {
            p.setPen(QPen(border, 1.0));
            p.setBrush(fill);
            p.drawRoundedRect(r, 5, 5);
        };
        // From here on the coordinates are fixed for the 632 x 80 picture; only the gradient
        // follows the size. Whatever places texts or buttons over this picture depends on these
        // numbers, so moving a panel is not a local change.
        panel({6.5, 6.5, 52, 68}, light, edge);
        DrawGlyph(p, Glyph::Bell, QRectF(20, 10, 24, 24), QColor(70, 50, 40), light, false);
        panel({64.5, 6.5, 208, 68}, light, edge);
        panel({276.5, 6.5, 156, 68}, light, edge);
        // Tops of the three rows. With 16-pixel glyphs they take 10 to 26, 33 to 49 and 55 to 71,
        // all inside the panels, which run from 6.5 to 74.5. The user rows and the meters share
        // them and so stay level.
        const double rows[] = {10, 33, 55};
        const Glyph info[] = {Glyph::Person, Glyph::Network, Glyph::Clock};
        const Glyph meters[] = {Glyph::Chip, Glyph::Memory, Glyph::Network};
        for (int i = 0; i < 3; ++i) {
            DrawGlyph(p, info[i], QRectF(70, rows[i], 16, 16), ink, light, false);
            DrawGlyph(p, meters[i], QRectF(280, rows[i], 16, 16), ink, light, false);
        }
        panel({442.5, 8.5, 50, 64}, kPanel, QColor(66, 104, 142));
        panel({496.5, 4.5, 123, 75}, kPanel, QColor(66, 104, 142));
    };
}

// ---- layouts and the pattern tool bar ------------------------------------------------------

enum class LayoutLook { Normal, Hover, Selected };

/** A layout's 43 x 43 picture: its blocks as framed rectangles on the grid inside a 3-pixel
 *  margin, in the look's colours. */
DrawFn LayoutPicture(const std::u16string& name, LayoutLook look)
{
    // Keeps its own copy of the name and looks the layout up only when the picture is drawn, not
    // when the table is built.
    return [name, look](QPainter& p, QSize size) {
        struct Colours {
            QColor back, block, edge;
        };
        const Colours colours = look == LayoutLook::Hover      ? Colours{{20, 50, 80}, {70, 110, 170}, {165, 225, 250}}
                                : look == LayoutLook::Selected ? Colours{{60, 50, 10}, {150, 120, 30}, {255, 255, 0}}
                                                               : Colours{{10, 28, 57}, {40, 70, 120}, {120, 160, 210}};
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 0, size.width(), size.height(), colours.back);
        const Layout layout = LAYOUT(name);
        std::vector<BlockPlace> places;
        // A layout with no size or one whose blocks cannot be placed leaves a picture of the plain
        // background, which is still written. The zero tests also protect the divisions below.
        if (layout.width == 0 || layout.height == 0 || !PlaceBlocks(layout, places))
            return;
        const int inner = size.width() - 6;
        for (size_t k = 0; k < places.size(); ++k) {
            // Every edge uses the same multiply-then-divide formula, so one block's right edge
            // equals its neighbour's left edge, with no gap or overlap. With a 43-pixel picture
            // the inner width is 37, and three columns give edges at 3, 15, 27 and 40. The inner
            // width serves both directions, which relies on the picture being square.
            const int left = 3 + int(places[k].column) * inner / int(layout.width);
            const int top = 3 + int(places[k].row) * inner / int(layout.height);
            const int right = 3 + int(places[k].column + layout.block[k].width) * inner / int(layout.width);
            const int bottom = 3 + int(places[k].row + layout.block[k].height) * inner / int(layout.height);
            p.fillRect(left, top, right - left, bottom - top, colours.edge);
            // The block is first filled with the edge colour and then covered inside by a
            // one-pixel smaller margin. A block two pixels wide or high has no inside, so it stays
            // wholly in the edge colour.
            if (right - left > 2 && bottom - top > 2)
                p.fillRect(left + 1, top + 1, right - left - 2, bottom - top - 2, colours.block);
        }
    };
}

/** The switch between the layout and tour-list mode buttons: a track whose knob sits on the
 *  side of the mode shown (`left`: the layouts). */
DrawFn ModeCross(bool left)
{
    return [left](QPainter& p, QSize size) {
        Gradient(kSkinTop, kSkinBottom)(p, size);
        const double cy = size.height() / 2.0;
        p.setPen(QPen(QColor(66, 104, 142), 1.0));
        p.setBrush(kPanel);
        p.drawRoundedRect(QRectF(1.5, cy - 4, size.width() - 3.0, 8), 4, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(92, 176, 232));
        // The knob's centre is that of the track's round end. On the 16-wide picture the track
        // runs from 1.5 to 14.5 with radius 4, so the centres are 5.5 and 10.5.
        p.drawEllipse(QPointF(left ? 5.5 : size.width() - 5.5, cy), 3.2, 3.2);
    };
}

/** A one-pixel line of `colour` fading to the skin at both ends (vertical when taller than wide). */
DrawFn Line(QColor colour)
{
    return [colour](QPainter& p, QSize size) {
        const bool vertical = size.height() >= size.width();
        const int length = vertical ? size.height() : size.width();
        for (int i = 0; i < length; ++i) {
            // The extra 0.5 measures from pixel centres and makes both ends equal. For length 11,
            // pixel 5 gives t = 1 and pixels 0 and 10 give about 0.09. The blend below starts at
            // 0.35, so even the ends keep over a third of the line's colour.
            const double t = 1.0 - std::abs(i + 0.5 - length / 2.0) / (length / 2.0);
            const QColor c = Mix(kSkinBottom, colour, 0.35 + 0.65 * t);
            if (vertical)
                p.fillRect(0, i, size.width(), 1, c);
            else
                p.fillRect(i, 0, 1, size.height(), c);
        }
    };
}

// Adds the fixed strip pictures and then six pictures for each layout name in the catalogue, so
// the length of the table depends on the catalogue.
void AddPatternStrip(std::vector<Entry>& out)
{
    const QColor line(110, 150, 190);
    const QColor stripBack(10, 28, 57);
    out.push_back({{"pattern/bkgnd.bmp", 1, 80, Format::OpaqueBitmap}, Gradient(kSkinTop, kSkinBottom), {}});
    out.push_back({{"pattern/line_1.bmp", 1, 30, Format::OpaqueBitmap}, Separator(), {}});
    out.push_back({{"pattern/line_2.bmp", 1, 27, Format::OpaqueBitmap}, Separator(), {}});
    out.push_back({{"pattern/mode_cross_1.bmp", 16, 27, Format::OpaqueBitmap}, ModeCross(true), {}});
    out.push_back({{"pattern/mode_cross_2.bmp", 16, 27, Format::OpaqueBitmap}, ModeCross(false), {}});
    out.push_back({{"pattern/pat_bar_left.bmp", 3, 43, Format::OpaqueBitmap}, Gradient(QColor(60, 90, 130), QColor(30, 50, 80)), {}});
    out.push_back({{"pattern/pat_bar_line.bmp", 1, 43, Format::OpaqueBitmap}, Line(QColor(60, 90, 130)), {}});
    out.push_back({{"pattern/btn_line.bmp", 11, 1, Format::OpaqueBitmap}, Line(line), {}});
    // Both ends have the same colour, so the strip is flat apart from the lighter first row that
    // Gradient adds.
    out.push_back({{"tourlist/background.bmp", 1, 43, Format::OpaqueBitmap}, Gradient(stripBack, stripBack), {}});
    out.push_back({{"tourlist/tourlist_bar_line.bmp", 1, 43, Format::OpaqueBitmap}, Line(QColor(60, 90, 130)), {}});
    out.push_back({{"tourlist/tour_line.bmp", 11, 1, Format::OpaqueBitmap}, Line(line), {}});
    // Every layout of the catalogue: the picker reads "-n", "-o" (under the mouse) and "-c"
    // (selected) from pattern/; the tour-list strip reads "-n", "-c" (under the mouse) and "-o"
    // (the current pattern) from tourlist/.
    for (const std::u16string& name : CLayoutSource_::Instance().AllNames()) {
        const std::tuple<const char*, LayoutLook> looks[] = {
            {"pattern/%1-n.bmp", LayoutLook::Normal},  {"pattern/%1-o.bmp", LayoutLook::Hover},
            {"pattern/%1-c.bmp", LayoutLook::Selected}, {"tourlist/%1-n.bmp", LayoutLook::Normal},
            {"tourlist/%1-c.bmp", LayoutLook::Hover},   {"tourlist/%1-o.bmp", LayoutLook::Selected}};
        // The layout's name becomes part of the file name. The matte is required by the keyed
        // format but changes nothing here, since LayoutPicture paints every pixel opaquely.
        for (const auto& [pattern, look] : looks)
            out.push_back({{QString::fromUtf8(pattern).arg(QString::fromStdU16String(name)).toStdString(), 43, 43,
                            Format::KeyedBitmap},
                           LayoutPicture(name, look), stripBack});
    }
}

DrawFn Startup()
{
    return [](QPainter& p, QSize size) {
        Gradient(QColor(30, 62, 98), QColor(8, 20, 36))(p, size);
        const QPointF centre(size.width() / 2.0, size.height() * 0.45);
        p.setPen(Qt::NoPen);
        // The discs shrink through radii 60, 46, 32 and 18 while getting paler. They must be drawn
        // from large to small, as each one covers the middle of the one before and leaves a ring
        // of it showing.
        for (int ring = 0; ring < 4; ++ring) {
            p.setBrush(Mix(QColor(60, 120, 180), QColor(200, 230, 255), ring / 3.0));
            p.drawEllipse(centre, 60.0 - 14.0 * ring, 60.0 - 14.0 * ring);
        }
        p.setBrush(QColor(12, 24, 40));
        p.drawEllipse(centre, 10.0, 10.0);
        p.setBrush(QColor(230, 80, 60));
        p.drawEllipse(centre + QPointF(40, -40), 6.0, 6.0);
        p.fillRect(QRectF(size.width() * 0.2, size.height() * 0.82, size.width() * 0.6, 3), QColor(92, 176, 232));
    };
}

// Paints no background, so the area around the glyph stays transparent and becomes the key colour.
// White is passed for the holes, matching the white matte these entries use for soft edges.
DrawFn Plain(Glyph glyph) // a tree or list picture: the glyph alone
{
    return [glyph](QPainter& p, QSize size) {
        DrawGlyph(p, glyph, QRectF(0, 0, size.width(), size.height()), QColor(60, 80, 100), QColor(255, 255, 255), false);
    };
}

// The box fills whatever size arrives, which lets the same closure serve the 16, 32 and 48 pixel
// pictures of an icon.
DrawFn MessageIcon(Glyph glyph)
{
    return [glyph](QPainter& p, QSize size) {
        DrawGlyph(p, glyph, QRectF(0, 0, size.width(), size.height()), QColor(255, 255, 255), QColor(255, 255, 255), false);
    };
}

// ---- the list -------------------------------------------------------------------------------

void AddButton(std::vector<Entry>& out, const std::string& base, int w, int h, Glyph glyph,
               const char* fourth = "d", const std::string& ending = "")
{
    // One file per state, named base, dash, state letter, ending. For example
    // "config_layout/export to file" with ending "-alarm" gives "config_layout/export to
    // file-o-alarm.bmp". The fourth argument changes only the letter; the picture is still the
    // disabled look.
    const std::pair<const char*, State> states[] = {
        {"o", State::Over}, {"n", State::Normal}, {"c", State::Checked}, {fourth, State::Disabled}};
    for (const auto& [suffix, state] : states)
        out.push_back({{base + "-" + suffix + ending + ".bmp", w, h, Format::KeyedBitmap}, Button(glyph, state), kPanel});
}

// Takes names and glyphs from the shell's own list, so an icon added there is drawn here without
// another edit. A name is used as it stands after "icons/", so it must carry its own extension.
void AddTreeIcons(std::vector<Entry>& out)
{
    const QColor white(255, 255, 255);
    auto add = [&](const std::string& name, DrawFn draw) {
        out.push_back({{"icons/" + name, 24, 24, Format::KeyedBitmap}, std::move(draw), white});
    };
    auto tree = [](TreeGlyph glyph) {
        return [glyph](QPainter& p, QSize size) { DrawTreeIcon(p, glyph, QRectF(0, 0, size.width(), size.height())); };
    };
    for (const pelion::shell::TreeIconFile& file : pelion::shell::TreeIconFileList())
        add(file.name, tree(file.glyph));
}

// Lists every picture in the order in which it is reported and written. Paths are not checked for
// duplicates: a path added twice is written twice, and the later drawing is the one left on disk.
std::vector<Entry> MakeEntries()
{
    std::vector<Entry> out;
    // the video control panel (viewer windows of every program)
    const std::pair<const char*, Glyph> seek[] = {
        {"seek/5min_ago", Glyph::SeekBack3},      {"seek/1min_ago", Glyph::SeekBack2},
        {"seek/30sec_ago", Glyph::SeekBack1},     {"seek/30sec_later", Glyph::SeekForth1},
        {"seek/1min_later", Glyph::SeekForth2},   {"seek/5min_later", Glyph::SeekForth3},
        {"player/play_back", Glyph::PlayBack},    {"player/pause", Glyph::Pause},
        {"player/play_forth", Glyph::Play},       {"player/step_back", Glyph::StepBack},
        {"player/step_forth", Glyph::StepForth},  {"vcp/to_live", Glyph::Live},
        {"vcp/go_to", Glyph::Clock}};
    for (const auto& [name, glyph] : seek)
        AddButton(out, name, 32, 28, glyph);
    AddButton(out, "ptz/normal", 57, 24, Glyph::Pointer);
    AddButton(out, "ptz/ptz", 57, 24, Glyph::Ptz);
    AddButton(out, "ptz/d_zoom", 57, 24, Glyph::ZoomIn);
    AddButton(out, "vcp/snapshot", 30, 32, Glyph::Camera);
    AddButton(out, "vcp/export", 30, 32, Glyph::Export);
    AddButton(out, "vcp/syncplay", 30, 32, Glyph::Sync);
    AddButton(out, "vcp/looping", 30, 32, Glyph::Loop);
    // One height for all the panel backgrounds, so the same gradient gives the same colour on the
    // same row and pictures of different widths join without a step.
    const int skinHeight = 130;
    out.push_back({{"vcp/background.bmp", 1160, skinHeight, Format::OpaqueBitmap}, Gradient(kSkinTop, kSkinBottom), {}});
    out.push_back({{"vcp/background-2.bmp", 1, skinHeight, Format::OpaqueBitmap}, Gradient(kSkinTop, kSkinBottom), {}});
    out.push_back({{"vcp/background_tc.bmp", 981, skinHeight, Format::OpaqueBitmap}, Gradient(kSkinTop, kSkinBottom), {}});
    out.push_back({{"vcp/bk_line.bmp", 1, skinHeight, Format::OpaqueBitmap}, Gradient(kSkinTop, kSkinBottom), {}});
    out.push_back({{"vcp/separate_line.bmp", 1, 28, Format::OpaqueBitmap}, Separator(), {}});
    out.push_back({{"speed/background.bmp", 260, 45, Format::OpaqueBitmap}, SpeedBackground(true), {}});
    out.push_back({{"speed/background-d.bmp", 260, 45, Format::OpaqueBitmap}, SpeedBackground(false), {}});
    out.push_back({{"speed/cursor-n.bmp", 23, 11, Format::OpaqueBitmap}, SpeedCursor(State::Normal), {}});
    out.push_back({{"speed/cursor-o.bmp", 23, 11, Format::OpaqueBitmap}, SpeedCursor(State::Over), {}});
    out.push_back({{"speed/cursor-d.bmp", 23, 11, Format::OpaqueBitmap}, SpeedCursor(State::Disabled), {}});
    out.push_back({{"indicator/background.bmp", 4, 100, Format::OpaqueBitmap}, Gradient(QColor(20, 48, 80), QColor(6, 20, 38)), {}});
    out.push_back({{"indicator/background_sync.bmp", 4, 100, Format::OpaqueBitmap}, Gradient(QColor(96, 56, 16), QColor(40, 20, 6)), {}});
    // The matte equals the legend panel's fill, so the softened corners of the check boxes blend
    // into that panel.
    out.push_back({{"indicator/uncheck.bmp", 14, 14, Format::KeyedBitmap}, CheckBox(false), QColor(206, 219, 232)});
    out.push_back({{"indicator/check.bmp", 14, 14, Format::KeyedBitmap}, CheckBox(true), QColor(206, 219, 232)});
    out.push_back({{"indicator/time_bar_indicator.bmp", 600, 80, Format::OpaqueBitmap}, LegendBackground(), {}});
    out.push_back({{"indicator/disabled.bmp", 16, 16, Format::KeyedBitmap}, Button(Glyph::Minus, State::Disabled), QColor(240, 240, 240)});
    const char* zooms[] = {"5min", "15min", "30min", "1hr", "2hr", "3hr"};
    // The index picks both the name and the width of the drawn span, so the names must stay in
    // order from the shortest span to the longest: "5min" is step 0 and "3hr" is step 5.
    for (int i = 0; i < 6; ++i) {
        const std::pair<const char*, State> states[] = {
            {"o", State::Over}, {"n", State::Normal}, {"c", State::Checked}, {"d", State::Disabled}};
        for (const auto& [suffix, state] : states)
            out.push_back({{std::string("timebar/") + zooms[i] + "-" + suffix + ".bmp", 25, 17, Format::KeyedBitmap},
                           ZoomButton(i, state), kPanel});
    }

    // the pattern window's tool bar and tour-list strip
    const std::pair<const char*, Glyph> pattern[] = {
        {"pattern/osd", Glyph::Osd}, {"pattern/tour", Glyph::Tour}, {"pattern/fullscreen", Glyph::FullScreen},
        {"pattern/vcp", Glyph::Slider}};
    for (const auto& [name, glyph] : pattern)
        AddButton(out, name, 57, 30, glyph);
    AddButton(out, "pattern/pattern_mode_d", 48, 27, Glyph::Grid);
    AddButton(out, "pattern/tourlist_mode_d", 48, 27, Glyph::List);
    const std::pair<const char*, Glyph> patternEdit[] = {
        {"pattern/add", Glyph::Plus},          {"pattern/edit", Glyph::Pencil},      {"pattern/save", Glyph::Save},
        {"pattern/delete", Glyph::Bin},        {"pattern/high", Glyph::Quality3},    {"pattern/median", Glyph::Quality2},
        {"pattern/low", Glyph::Quality1}};
    for (const auto& [name, glyph] : patternEdit)
        AddButton(out, name, 50, 27, glyph);
    AddButton(out, "tourlist/up", 11, 13, Glyph::Up);
    AddButton(out, "tourlist/down", 11, 13, Glyph::Down);
    AddButton(out, "tourlist/all", 11, 15, Glyph::All);
    AddPatternStrip(out);

    // the side tabs, trees, search bar and searches
    AddTreeIcons(out);
    // A tone between the search bar's top and bottom colours, used as the matte so that the
    // buttons' soft edges suit the bar they sit on.
    const QColor bar(214, 224, 236);
    for (const auto& [name, glyph, state] : {std::tuple{"icons/searchbtn-n.bmp", Glyph::Magnifier, State::Normal},
                                             std::tuple{"icons/leftbtn-o.bmp", Glyph::Left, State::Over},
                                             std::tuple{"icons/leftbtn-n.bmp", Glyph::Left, State::Normal},
                                             std::tuple{"icons/rightbtn-o.bmp", Glyph::Right, State::Over},
                                             std::tuple{"icons/rightbtn-n.bmp", Glyph::Right, State::Normal}})
        out.push_back({{name, 27, 22, Format::KeyedBitmap}, Button(glyph, state), bar});
    out.push_back({{"icons/bg.bmp", 280, 38, Format::OpaqueBitmap}, SearchBarBackground(), {}});
    // the log-on dialog's recorder list buttons: "_o" under the mouse, "_c" pressed, plain else
    const std::pair<const char*, Glyph> logon[] = {{"icons/login_find", Glyph::Magnifier}, {"icons/login_add", Glyph::Plus},
                                                   {"icons/login_remove", Glyph::Minus},  {"icons/login_up", Glyph::Up},
                                                   {"icons/login_down", Glyph::Down}};
    for (const auto& [name, glyph] : logon)
        for (const auto& [suffix, state] : {std::pair{"_o", State::Over}, std::pair{"", State::Normal}, std::pair{"_c", State::Checked}})
            out.push_back({{std::string(name) + suffix + ".bmp", 25, 22, Format::KeyedBitmap}, Button(glyph, state), QColor(240, 240, 240)});
    AddButton(out, "icons/setup", 32, 28, Glyph::Gear);
    // The map hierarchy page's moves: out, in, up and down one place.
    for (const auto& [base, glyph] : {std::pair{"icons/left", Glyph::Left}, std::pair{"icons/right", Glyph::Right},
                                      std::pair{"icons/up", Glyph::Up}, std::pair{"icons/down", Glyph::Down}})
        AddButton(out, base, 30, 26, glyph);
    out.push_back({{"icons/account_user_16.bmp", 16, 16, Format::KeyedBitmap}, Plain(Glyph::Person), QColor(255, 255, 255)});
    out.push_back({{"icons/account_user_group_16.bmp", 16, 16, Format::KeyedBitmap}, Plain(Glyph::People), QColor(255, 255, 255)});
    const std::pair<const char*, Glyph> searchPanel[] = {
        {"alarm_layout/search_panel/search", Glyph::Magnifier}, {"alarm_layout/search_panel/reset", Glyph::Reset},
        {"alarm_layout/search_panel/next", Glyph::Right},       {"alarm_layout/search_panel/stop", Glyph::Stop}};
    for (const auto& [name, glyph] : searchPanel)
        AddButton(out, name, 55, 27, glyph, "s");
    const std::pair<const char*, Glyph> treeButtons[] = {
        {"config_layout/tree/new", Glyph::Plus}, {"config_layout/tree/delete", Glyph::Minus},
        {"config_layout/tree/modify", Glyph::Pencil}, {"config_layout/tree/refresh", Glyph::Refresh}};
    for (const auto& [name, glyph] : treeButtons)
        AddButton(out, name, 62, 27, glyph, "s");

    // the main window's title panel
    out.push_back({{"pelion_info.bmp", 632, 80, Format::OpaqueBitmap}, InfoPanel(), {}});
    out.push_back({{"config_layout/title_panel/bkgnd.bmp", 1, 80, Format::OpaqueBitmap}, Gradient(kSkinTop, kSkinBottom), {}});
    const std::pair<const char*, Glyph> modes[] = {{"config_layout/title_panel/alert", Glyph::Bell},
                                                   {"config_layout/title_panel/tool", Glyph::Gear},
                                                   {"config_layout/title_panel/video", Glyph::Film},
                                                   {"config_layout/title_panel/eye", Glyph::Eye}};
    for (const auto& [name, glyph] : modes)
        AddButton(out, name, 57, 30, glyph, "s");
    // the toggles: pop-ups lit ("-d") when on; the sound struck through ("-d") when muted
    const std::tuple<const char*, Glyph, State> toggles[] = {
        {"config_layout/title_panel/alarm_popup-n.bmp", Glyph::Popup, State::Normal},
        {"config_layout/title_panel/alarm_popup-d.bmp", Glyph::Popup, State::Checked},
        {"config_layout/title_panel/alarm_sound-n.bmp", Glyph::Speaker, State::Normal},
        {"config_layout/title_panel/alarm_sound-d.bmp", Glyph::Mute, State::Normal}};
    for (const auto& [name, glyph, state] : toggles)
        out.push_back({{name, 26, 17, Format::KeyedBitmap}, Button(glyph, state), kPanel});

    // the alarm list's and event log's tool bars
    const std::pair<const char*, Glyph> alarm[] = {
        {"config_layout/ack", Glyph::Check}, {"config_layout/clean", Glyph::Eraser},
        {"config_layout/list", Glyph::List}, {"config_layout/pic", Glyph::Picture}};
    for (const auto& [name, glyph] : alarm)
        AddButton(out, name, 55, 27, glyph);
    // The two sizes share a base name, and the ending keeps them apart; without it the second call
    // would overwrite the files of the first.
    AddButton(out, "config_layout/export to file", 55, 27, Glyph::ExportFile, "d", "-alarm");
    AddButton(out, "config_layout/export to file", 100, 27, Glyph::ExportFile);
    out.push_back({{"config_layout/total_bg.bmp", 145, 30, Format::OpaqueBitmap}, TotalBackground(), {}});

    // the spooler
    AddButton(out, "download", 55, 27, Glyph::Download);
    AddButton(out, "remove", 55, 27, Glyph::Bin);
    out.push_back({{"spooler-clip.bmp", 120, 100, Format::OpaqueBitmap}, TileBackground(true), {}});
    out.push_back({{"spooler-snapshot.bmp", 120, 100, Format::OpaqueBitmap}, TileBackground(false), {}});

    // message and result icons, the start-up picture
    const std::pair<const char*, Glyph> icons[] = {
        {"icons/checkmark_32.ico", Glyph::Success}, {"icons/error_32.ico", Glyph::Error},
        {"icons/warning_32.ico", Glyph::Warning},   {"icons/help_32.ico", Glyph::Question},
        {"icons/information_32.ico", Glyph::Information}};
    // The 32 x 32 given here is what PictureFiles reports. The writer does not use it for icons,
    // which get their own fixed set of sizes.
    for (const auto& [name, glyph] : icons)
        out.push_back({{name, 32, 32, Format::Icon}, MessageIcon(glyph), {}});
    out.push_back({{"startup.jpg", 420, 260, Format::Jpeg}, Startup(), {}});

    // the found-camera snapshots that could not be taken: refused login, no camera, another fault
    const std::pair<const char*, Glyph> snapshotFaults[] = {
        {"auth_fail.bmp", Glyph::Person}, {"no_image.bmp", Glyph::Camera}, {"other_error.bmp", Glyph::Warning}};
    // The glyph is captured through an initialiser because a structured binding cannot be captured
    // directly before C++20.
    for (const auto& [name, glyph] : snapshotFaults)
        out.push_back({{name, 96, 64, Format::OpaqueBitmap}, [glyph = glyph](QPainter& p, QSize size) {
                           const QColor back(52, 58, 66);
                           p.fillRect(0, 0, size.width(), size.height(), back);
                           // Centres a 40-pixel square: on the 96 x 64 picture it starts at (28,
                           // 12).
                           const QRectF box((size.width() - 40) / 2.0, (size.height() - 40) / 2.0, 40, 40);
                           DrawGlyph(p, glyph, box, QColor(230, 120, 100), back, false);
                       },
                       {}});
    return out;
}

// Built on the first call and kept until the program ends, so references to it stay valid. Waiting
// until then also means the file's colour constants are ready before an entry copies them.
const std::vector<Entry>& Entries()
{
    static const std::vector<Entry> entries = MakeEntries();
    return entries;
}

// ---- writing --------------------------------------------------------------------------------

QImage Render(const DrawFn& draw, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Clearing it gives alpha 0 wherever nothing is drawn,
    // which both Keyed and the icon mask rely on.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    draw(painter, size);
    // Ends painting before the image is handed back, so no painter is still active on it.
    painter.end();
    return image;
}

/** Solid where the drawing covers at least half a pixel, mixed with the matte; magenta elsewhere. */
QImage Keyed(const QImage& drawn, const QColor& matte)
{
    QImage out(drawn.size(), QImage::Format_RGB888);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb v = drawn.pixel(x, y);
            const int a = qAlpha(v);
            QRgb o = qRgb(255, 0, 255);
            // The file can hold no partial transparency, so a pixel is either solid or the key.
            // Without the threshold, faint edge pixels would leave a fringe around the shape.
            if (a >= 128) {
                // A weighted mean, with 127 added to round to the nearest value. A red of 66 at
                // alpha 200 over a matte red of 20 gives (13200 + 1100 + 127) / 255 = 56. At alpha
                // 255 the drawn colour comes through unchanged.
                auto mix = [a](int c, int m) { return (c * a + m * (255 - a) + 127) / 255; };
                o = qRgb(mix(qRed(v), matte.red()), mix(qGreen(v), matte.green()), mix(qBlue(v), matte.blue()));
                if (o == qRgb(255, 0, 255))
                    o = qRgb(254, 0, 255); // never the key itself
            }
            out.setPixel(x, y, o);
        }
    return out;
}

// Appends the lowest bytes of the value, least significant first, as icon and bitmap files need on
// any machine: 40 in four bytes becomes 40, 0, 0, 0. The count must not exceed 4, the width of the
// value.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

/** An icon file: the directory, then per picture a bitmap of twice its height (colours
 *  bottom-up, then the mask, set where transparent). */
std::vector<uint8_t> IconBytes(const std::vector<QImage>& pictures)
{
    std::vector<std::vector<uint8_t>> images;
    for (const QImage& picture : pictures) {
        const int w = picture.width();
        const int h = picture.height();
        // Mask rows hold one bit per pixel and are padded to a multiple of four bytes: widths 16
        // and 32 give 4 bytes, width 48 gives 8.
        const size_t maskStride = (size_t(w) + 31) / 32 * 4;
        std::vector<uint8_t> image;
        // The bitmap header, 40 bytes long: its own size, width, doubled height, one plane, 32
        // bits per pixel, no compression, the data size and four fields left at zero. Field order
        // and widths are fixed by the format.
        Put(image, 40, 4);
        Put(image, uint32_t(w), 4);
        Put(image, uint32_t(2 * h), 4);
        Put(image, 1, 2);
        Put(image, 32, 2);
        Put(image, 0, 4);
        // Counts colours and mask together: for 16 x 16 it is (64 + 4) * 16 = 1088, which makes
        // the whole picture 1128 bytes with its header.
        Put(image, uint32_t((4 * size_t(w) + maskStride) * size_t(h)), 4);
        for (int i = 0; i < 4; ++i)
            Put(image, 0, 4);
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x)
                Put(image, picture.pixel(x, y), 4); // blue, green, red, alpha
        for (int y = h - 1; y >= 0; --y) {
            std::vector<uint8_t> row(maskStride, 0);
            // The leftmost pixel is the highest bit, so x = 9 sets 0x40 in byte 1. Only fully
            // transparent pixels are masked; partly covered ones keep their alpha in the colour
            // data.
            for (int x = 0; x < w; ++x)
                if (qAlpha(picture.pixel(x, y)) == 0)
                    row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
            image.insert(image.end(), row.begin(), row.end());
        }
        images.push_back(std::move(image));
    }
    std::vector<uint8_t> out;
    // The file header: a reserved zero, type 1 for an icon, and the number of pictures.
    Put(out, 0, 2);
    Put(out, 1, 2);
    Put(out, uint32_t(images.size()), 2);
    // Picture data starts after the 6-byte header and one 16-byte directory record per picture.
    // Three pictures put the first at 54; with 1128 bytes for the 16-pixel one, the second follows
    // at 1182.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // Width and height have one byte each in the directory, so a picture may be at most 256
        // pixels a side; 256 wraps to 0, which is how the format writes it.
        out.push_back(uint8_t(pictures[i].width()));
        out.push_back(uint8_t(pictures[i].height()));
        Put(out, 0, 2); // no palette, reserved
        Put(out, 1, 2);
        Put(out, 32, 2);
        Put(out, uint32_t(images[i].size()), 4);
        Put(out, offset, 4);
        offset += uint32_t(images[i].size());
    }
    // The data must follow in the same order as the directory records, because the offsets were
    // summed in that order.
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return out;
}

// Replaces an existing file. If the file cannot be opened the stream is already in a failed state,
// the write does nothing and the result is false.
bool WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes)
{
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(stream);
}

// The format is named outright, not worked out from the file name. The result is false if the file
// cannot be written or Qt has no writer for the format.
bool WriteImage(const std::filesystem::path& file, const QImage& image, const char* format)
{
    QImageWriter writer(QString::fromStdString(file.string()), format);
    if (std::string(format) == "jpg")
        writer.setQuality(90);
    return writer.write(image);
}

} // namespace

const std::vector<PictureFile>& PictureFiles()
{
    // Copies just the descriptions out of the table, once and in table order. This draws nothing,
    // though a first call builds the table and so reads the layout catalogue.
    static const std::vector<PictureFile> files = [] {
        std::vector<PictureFile> out;
        for (const Entry& entry : Entries())
            out.push_back(entry.file);
        return out;
    }();
    return files;
}

bool WritePictures(const std::filesystem::path& imagesFolder, std::string* error)
{
    // Stops at the first picture that fails; files written before it stay on disk.
    for (const Entry& entry : Entries()) {
        const std::filesystem::path file = imagesFolder / entry.file.path;
        std::error_code ec;
        // The error code form keeps this from throwing. The code itself is not looked at: if the
        // folder is missing, writing the file fails and is reported below.
        std::filesystem::create_directories(file.parent_path(), ec);
        const QSize size(entry.file.width, entry.file.height);
        bool written = false;
        switch (entry.file.format) {
        case Format::KeyedBitmap: written = WriteImage(file, Keyed(Render(entry.draw, size), entry.matte), "bmp"); break;
        case Format::OpaqueBitmap:
            // The converted copy has no alpha channel and no key, so an opaque drawing has to
            // cover every pixel itself.
            written = WriteImage(file, Render(entry.draw, size).convertToFormat(QImage::Format_RGB888), "bmp");
            break;
        case Format::Icon: {
            std::vector<QImage> pictures;
            // The picture is drawn afresh at each size, not scaled from one, so lines stay sharp
            // in the small ones.
            for (int side : {16, 32, 48})
                pictures.push_back(Render(entry.draw, QSize(side, side)));
            written = WriteBytes(file, IconBytes(pictures));
            break;
        }
        case Format::Jpeg:
            written = WriteImage(file, Render(entry.draw, size).convertToFormat(QImage::Format_RGB888), "jpg");
            break;
        }
        // Reached by all formats. The caller may pass a null error pointer and rely on the return
        // value alone.
        if (!written) {
            if (error)
                *error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

} // namespace wq::pictures
