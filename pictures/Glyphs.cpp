/*
 * Paints toolbar-style glyphs and tree pictures as vector shapes, so one drawing serves every
 * size. DrawGlyph and DrawTreeIcon are the two ways in; both hand their box to DrawIn24, which
 * maps a 24 x 24 grid onto it, and then choose the drawing in a switch. The small helpers set the
 * pen or brush they need on each call, so a drawing need not reset them. Nothing is erased: later
 * shapes cover earlier ones, which makes the order of calls part of every picture. Folder calls
 * DrawTreeIcon again to put a smaller picture on itself.
 */
#include "pictures/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <functional>
#include <initializer_list>

namespace wq::pictures {

namespace {

// Fixed colours that do not follow the caller's ink. The tree pictures are built from them, while
// DrawGlyph uses them only for accents and for the marks on its coloured signs.
const QColor kRed(214, 62, 50);
const QColor kGreen(52, 168, 84);
const QColor kAmber(236, 164, 44);
const QColor kBlue(56, 122, 208);
const QColor kGold(222, 178, 40);
const QColor kDark(48, 56, 68);
const QColor kSteel(62, 118, 184);
const QColor kGrey(150, 156, 166);
const QColor kFolder(236, 190, 80);
const QColor kFolderBack(204, 152, 48);
const QColor kWhite(255, 255, 255);

// Every drawing below is on a 24 x 24 grid; the painter's transform scales it to the box.

void Fill(QPainter& p, const QPainterPath& path, const QColor& colour)
{
    // Without this, a pen left over from an earlier stroke would outline the shape and make it
    // larger by half the pen's width on each side.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void Fill(QPainter& p, const QPolygonF& polygon, const QColor& colour)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    Fill(p, path, colour);
}

// Takes left, top, width and height, not two corners: {5, 5, 3, 14} ends at x = 8 and y = 19. A
// radius of 0 gives square corners.
void Box(QPainter& p, const QRectF& r, const QColor& colour, double radius = 0)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(r, radius, radius);
}

void Disc(QPainter& p, QPointF centre, double radius, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
}

// Round caps reach half the width beyond both end points, which the coordinates below have to
// allow for. The upright of the plus sign runs from 4.5 to 19.5 with width 3 and so covers 3 to
// 21.
QPen Line(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void Stroke(QPainter& p, const QPainterPath& path, const QColor& colour, double width)
{
    p.setPen(Line(colour, width));
    // drawPath also fills with the current brush. Without this line a ring stroked after a filled
    // shape would come out as a solid disc.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Polyline(QPainter& p, std::initializer_list<QPointF> points, const QColor& colour, double width)
{
    p.setPen(Line(colour, width));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF(points));
}

void Segment(QPainter& p, QPointF a, QPointF b, const QColor& colour, double width)
{
    p.setPen(Line(colour, width));
    p.drawLine(a, b);
}

/** An arc around (12, 12) from `start` degrees turning `span` degrees (counter-clockwise when
 *  positive), with an arrow head at its end. */
void ArcArrow(QPainter& p, double radius, double start, double span, const QColor& ink, double width)
{
    const QRectF circle(12 - radius, 12 - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(circle, start);
    arc.arcTo(circle, start, span);
    Stroke(p, arc, ink, width);
    const double end = (start + span) * M_PI / 180.0;
    // Qt measures angles counter-clockwise from three o'clock, but y grows downwards, hence the
    // minus before the sine. For radius 7.5, start -60 and span 250 the arc ends at 190 degrees,
    // which is about (4.6, 13.3), on the left just below the centre.
    const QPointF tip(12 + radius * std::cos(end), 12 - radius * std::sin(end));
    // the direction of travel at the end of the arc
    const double sign = span > 0 ? 1.0 : -1.0;
    // The derivative of the point on the circle, turned round for a clockwise arc. At 190 degrees
    // with a positive span it is about (0.17, 0.98), so the head points down, the way the arc was
    // moving.
    const QPointF along(-std::sin(end) * sign, -std::cos(end) * sign);
    const QPointF across(-along.y(), along.x());
    // The head grows with the line so that it stays wider than the stroke: width 2.2 gives 1.6 *
    // 2.2 + 1.5 = 5.02. The head is that long and twice as wide at its base, which sits on the end
    // of the arc.
    const double head = 1.6 * width + 1.5;
    Fill(p, QPolygonF({tip + along * head, tip + across * head, tip - across * head}), ink);
}

void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& colour)
{
    Fill(p, QPolygonF({a, b, c}), colour);
}

// The figure is 17 * scale high and 14 * scale wide, with cx as its middle and top as the crown of
// the head. Both control points lie at 8.5 * scale, but the curve peaks only at about 10.6 *
// scale, which leaves a gap below the head, whose lower edge is at 8 * scale.
void PersonShape(QPainter& p, double cx, double top, double scale, const QColor& colour)
{
    Disc(p, QPointF(cx, top + 4 * scale), 4 * scale, colour);
    QPainterPath body;
    body.moveTo(cx - 7 * scale, top + 17 * scale);
    body.cubicTo(cx - 7 * scale, top + 8.5 * scale, cx + 7 * scale, top + 8.5 * scale, cx + 7 * scale, top + 17 * scale);
    body.closeSubpath();
    Fill(p, body, colour);
}

void DrawIn24(QPainter& p, const QRectF& box, const std::function<void()>& draw)
{
    // Saving and restoring gives the caller back its transform, pen and brush, whatever the
    // drawing changed. It also makes nested calls possible, since an inner drawing returns to the
    // grid of the outer one.
    p.save();
    // The move has to come before the scaling, because the box's corner is in the caller's units
    // and would otherwise be scaled as well. Line widths scale along with the shapes: in a 48 x 48
    // box a width of 2 becomes 4. A box that is not square stretches the picture.
    p.translate(box.topLeft());
    p.scale(box.width() / 24.0, box.height() / 24.0);
    draw();
    p.restore();
}

} // namespace

// The shape itself is drawn in ink. Details inside a solid shape are painted over it in back, so
// they look like holes only when back matches the surface behind the glyph. With dim set, red,
// green, amber and blue accents turn into ink, while the white and dark marks on them keep their
// colour.
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& ink, const QColor& back, bool dim)
{
    const QColor red = dim ? ink : kRed;
    DrawIn24(p, box, [&] {
        switch (glyph) {
        case Glyph::Play: Triangle(p, {8, 5}, {19, 12}, {8, 19}, ink); break;
        case Glyph::PlayBack: Triangle(p, {16, 5}, {5, 12}, {16, 19}, ink); break;
        case Glyph::Pause:
            Box(p, {6.5, 5, 4, 14}, ink, 1);
            Box(p, {13.5, 5, 4, 14}, ink, 1);
            break;
        case Glyph::StepForth:
            Triangle(p, {6, 5}, {15, 12}, {6, 19}, ink);
            Box(p, {16, 5, 3, 14}, ink);
            break;
        case Glyph::StepBack:
            Box(p, {5, 5, 3, 14}, ink);
            Triangle(p, {18, 5}, {9, 12}, {18, 19}, ink);
            break;
        case Glyph::Stop: Box(p, {6, 6, 12, 12}, ink, 1.5); break;
        case Glyph::SeekBack1:
        case Glyph::SeekBack2:
        case Glyph::SeekBack3:
        case Glyph::SeekForth1:
        case Glyph::SeekForth2:
        case Glyph::SeekForth3: {
            // a turn back or on in time; the dots say how far
            const bool back = glyph <= Glyph::SeekBack3;
            // The number of dots comes from the position in the enumeration, so the three values
            // of each direction must stay consecutive, with the backward ones first. SeekForth2
            // gives 2.
            const int steps = back ? int(glyph) - int(Glyph::SeekBack1) + 1 : int(glyph) - int(Glyph::SeekForth1) + 1;
            if (back)
                ArcArrow(p, 7.5, -60, 250, ink, 2.2);
            else
                ArcArrow(p, 7.5, 240, -250, ink, 2.2);
            // Centres the row of dots on x = 12: two dots lie at 10.2 and 13.8, three at 8.4, 12
            // and 15.6. Dividing by 2.0 keeps the half step; whole-number division would push two
            // dots to 12 and 15.6.
            for (int i = 0; i < steps; ++i)
                Disc(p, QPointF(12 + (i - (steps - 1) / 2.0) * 3.6, 12), 1.4, ink);
            break;
        }
        case Glyph::Live: {
            QPainterPath ring;
            ring.addEllipse(QPointF(12, 12), 8, 8);
            Stroke(p, ring, ink, 2);
            Disc(p, {12, 12}, 4, red);
            break;
        }
        case Glyph::Clock: {
            QPainterPath face;
            face.addEllipse(QPointF(12, 12), 8.5, 8.5);
            Stroke(p, face, ink, 2);
            Segment(p, {12, 12}, {12, 6.5}, ink, 2);
            Segment(p, {12, 12}, {16, 13.5}, ink, 2);
            break;
        }
        case Glyph::Pointer:
            Fill(p, QPolygonF({{8, 3}, {8, 19}, {11.5, 15.5}, {14, 21}, {16.7, 19.8}, {14.2, 14.4}, {19, 14.4}}), ink);
            break;
        case Glyph::Ptz:
            Triangle(p, {12, 2}, {8.5, 6.5}, {15.5, 6.5}, ink);
            Triangle(p, {12, 22}, {8.5, 17.5}, {15.5, 17.5}, ink);
            Triangle(p, {2, 12}, {6.5, 8.5}, {6.5, 15.5}, ink);
            Triangle(p, {22, 12}, {17.5, 8.5}, {17.5, 15.5}, ink);
            Disc(p, {12, 12}, 3, ink);
            break;
        case Glyph::ZoomIn:
        case Glyph::Magnifier: {
            QPainterPath lens;
            lens.addEllipse(QPointF(10, 10), 6, 6);
            Stroke(p, lens, ink, 2.2);
            // On the diagonal the rim of the lens lies at 10 + 6 * 0.707 = 14.24, so a handle
            // starting at 14.5 joins it without reaching into the glass.
            Segment(p, {14.5, 14.5}, {20, 20}, ink, 3.2);
            if (glyph == Glyph::ZoomIn) {
                Segment(p, {7, 10}, {13, 10}, ink, 1.8);
                Segment(p, {10, 7}, {10, 13}, ink, 1.8);
            }
            break;
        }
        case Glyph::Camera:
            Box(p, {8, 4.5, 8, 4}, ink, 1);
            Box(p, {3, 7, 18, 13}, ink, 2);
            // The disc in back followed by a smaller one in ink leaves a ring 4.2 - 2.4 = 1.8 wide
            // around the lens. In the other order the ink disc would vanish.
            Disc(p, {12, 13.5}, 4.2, back);
            Disc(p, {12, 13.5}, 2.4, ink);
            Disc(p, {17.8, 9.6}, 1, back);
            break;
        case Glyph::Film:
            Box(p, {3, 4, 18, 16}, ink, 1);
            // The perforations start at x = 5, 9, 13 and 17, each 2 wide, so the row ends at 19
            // and leaves the same margin of 2 on both sides of the strip.
            for (int i = 0; i < 4; ++i) {
                Box(p, {5 + 4.0 * i, 5.5, 2, 2}, back);
                Box(p, {5 + 4.0 * i, 16.5, 2, 2}, back);
            }
            Box(p, {6, 9, 12, 6}, back, 0.5);
            break;
        case Glyph::Export: {
            QPainterPath tray;
            tray.moveTo(4, 13);
            tray.lineTo(4, 20);
            tray.lineTo(20, 20);
            tray.lineTo(20, 13);
            Stroke(p, tray, ink, 2.2);
            // The shaft ends at y = 6, inside the head that spans 2.5 to 8, so its round cap stays
            // hidden and the joint shows no gap.
            Segment(p, {12, 16}, {12, 6}, ink, 2.4);
            Triangle(p, {12, 2.5}, {7, 8}, {17, 8}, ink);
            break;
        }
        case Glyph::ExportFile:
            Fill(p, QPolygonF({{5, 2.5}, {14, 2.5}, {19, 7.5}, {19, 21.5}, {5, 21.5}}), ink);
            // Covers the inner half of the cut corner, which makes it look like a folded sheet;
            // its long side lies on the slanted edge of the page.
            Triangle(p, {14, 2.5}, {14, 7.5}, {19, 7.5}, back);
            Segment(p, {8, 14}, {14.5, 14}, back, 2);
            Triangle(p, {17, 14}, {13.5, 10.8}, {13.5, 17.2}, back);
            break;
        case Glyph::Download:
            Segment(p, {12, 3.5}, {12, 13}, ink, 2.6);
            Triangle(p, {12, 17.5}, {6.5, 11}, {17.5, 11}, ink);
            Segment(p, {5, 20.5}, {19, 20.5}, ink, 2.4);
            break;
        case Glyph::Sync: {
            for (double x : {2.5, 13.5}) {
                QPainterPath screen;
                screen.addRoundedRect(QRectF(x, 3.5, 8, 7), 1, 1);
                Stroke(p, screen, ink, 1.6);
                Triangle(p, {x + 3, 5.5}, {x + 6, 7}, {x + 3, 8.5}, ink);
            }
            QPainterPath link;
            // The two ends lie under the middles of the screens, 2.5 + 4 = 6.5 and 13.5 + 4 =
            // 17.5. The second moveTo starts the stem at the middle, x = 12, without retracing the
            // line.
            link.moveTo(6.5, 13);
            link.lineTo(6.5, 16.5);
            link.lineTo(17.5, 16.5);
            link.lineTo(17.5, 13);
            link.moveTo(12, 16.5);
            link.lineTo(12, 21);
            Stroke(p, link, ink, 1.8);
            break;
        }
        case Glyph::Loop: {
            QPainterPath loop;
            loop.moveTo(14, 6.5);
            loop.lineTo(8, 6.5);
            // Runs from the top of the rectangle over its left side to the bottom, (7.5, 6.5) to
            // (7.5, 17.5). arcTo first draws a straight line from the current point to the start
            // of the arc, which bridges the half unit from x = 8.
            loop.arcTo(QRectF(3, 6.5, 9, 11), 90, 180);
            loop.lineTo(10, 17.5);
            loop.moveTo(10, 17.5);
            loop.lineTo(16, 17.5);
            loop.arcTo(QRectF(12, 6.5, 9, 11), 270, 180);
            Stroke(p, loop, ink, 2.2);
            Triangle(p, {17.5, 6.5}, {13, 3}, {13, 10}, ink);
            Triangle(p, {6.5, 17.5}, {11, 14}, {11, 21}, ink);
            break;
        }
        case Glyph::Reset: ArcArrow(p, 7.5, -40, 270, ink, 2.4); break;
        case Glyph::Refresh: ArcArrow(p, 7.5, 220, -270, ink, 2.4); break;
        case Glyph::Osd: {
            QPainterPath screen;
            screen.addRoundedRect(QRectF(3, 4, 18, 13.5), 1.5, 1.5);
            Stroke(p, screen, ink, 1.8);
            Box(p, {6, 7.5, 8, 2}, ink);
            Box(p, {6, 11.5, 12, 2}, ink);
            Segment(p, {8, 20.5}, {16, 20.5}, ink, 2);
            break;
        }
        case Glyph::Tour:
            ArcArrow(p, 9, 100, 300, ink, 1.8);
            // Lays four squares out two by two: i % 2 is the column and the whole-number division
            // i / 2 the row, so i = 3 lands at (12.5, 12.5). The block spans 8.2 to 15.8 and is
            // centred on 12.
            for (int i = 0; i < 4; ++i)
                Box(p, {8.2 + 4.3 * (i % 2), 8.2 + 4.3 * (i / 2), 3.3, 3.3}, ink);
            break;
        case Glyph::FullScreen: {
            QPainterPath corners;
            const double lo = 4, hi = 20, arm = 5.5;
            // Each moveTo begins a separate corner within one path. The arms end at 9.5 and start
            // again at 14.5, which leaves a gap of 5 in the middle of each side.
            corners.moveTo(lo, lo + arm);
            corners.lineTo(lo, lo);
            corners.lineTo(lo + arm, lo);
            corners.moveTo(hi - arm, lo);
            corners.lineTo(hi, lo);
            corners.lineTo(hi, lo + arm);
            corners.moveTo(hi, hi - arm);
            corners.lineTo(hi, hi);
            corners.lineTo(hi - arm, hi);
            corners.moveTo(lo + arm, hi);
            corners.lineTo(lo, hi);
            corners.lineTo(lo, hi - arm);
            Stroke(p, corners, ink, 2.4);
            break;
        }
        case Glyph::Slider:
            Segment(p, {3, 8}, {21, 8}, ink, 1.8);
            Segment(p, {3, 16}, {21, 16}, ink, 1.8);
            Box(p, {13, 4.5, 4, 7}, ink, 1);
            Box(p, {6, 12.5, 4, 7}, ink, 1);
            break;
        case Glyph::Grid:
            for (int i = 0; i < 4; ++i)
                Box(p, {4 + 9.0 * (i % 2), 4 + 9.0 * (i / 2), 7, 7}, ink, 1);
            break;
        case Glyph::List:
            for (int i = 0; i < 3; ++i) {
                Disc(p, {5, 6.0 + 6 * i}, 1.6, ink);
                Box(p, {9, 5.0 + 6 * i, 11, 2.2}, ink, 1);
            }
            break;
        case Glyph::Plus:
            Segment(p, {12, 4.5}, {12, 19.5}, ink, 3);
            Segment(p, {4.5, 12}, {19.5, 12}, ink, 3);
            break;
        case Glyph::Minus: Segment(p, {4.5, 12}, {19.5, 12}, ink, 3); break;
        case Glyph::Pencil:
            Fill(p, QPolygonF({{15.5, 3.5}, {20.5, 8.5}, {9, 20}, {3.5, 20.5}, {4, 15}}), ink);
            Segment(p, {13.2, 5.8}, {18.2, 10.8}, back, 1.4);
            Segment(p, {4.2, 16.5}, {7.5, 19.8}, back, 1.2);
            break;
        case Glyph::Save:
            Box(p, {4, 4, 16, 16}, ink, 2);
            Box(p, {8, 4.5, 7.5, 5}, back, 0.5);
            Box(p, {12.5, 5.5, 2, 3}, ink);
            Box(p, {7, 13, 10, 6}, back, 1);
            break;
        case Glyph::Bin:
            Segment(p, {5, 6.5}, {19, 6.5}, ink, 2);
            Box(p, {10, 3.5, 4, 2.5}, ink, 0.5);
            Fill(p, QPolygonF({{6.5, 9}, {17.5, 9}, {16.5, 21}, {7.5, 21}}), ink);
            Segment(p, {10, 11.5}, {10, 18.5}, back, 1.2);
            Segment(p, {14, 11.5}, {14, 18.5}, back, 1.2);
            break;
        case Glyph::Quality1:
        case Glyph::Quality2:
        case Glyph::Quality3: {
            const int level = int(glyph) - int(Glyph::Quality1) + 1;
            for (int i = 0; i < 3; ++i) {
                // Height grows by what the top moves up, so all three bars stand on y = 20: 15 +
                // 5, 10.5 + 9.5 and 6 + 14. Bars below the level are solid and the rest are
                // outlined; Quality2 fills two.
                const QRectF bar(4.5 + 5.5 * i, 15.0 - 4.5 * i, 4, 5.0 + 4.5 * i);
                if (i < level) {
                    Box(p, bar, ink, 0.5);
                } else {
                    QPainterPath outline;
                    outline.addRect(bar);
                    Stroke(p, outline, ink, 1.1);
                }
            }
            break;
        }
        case Glyph::Up: Triangle(p, {12, 5}, {2, 18}, {22, 18}, ink); break;
        case Glyph::Down: Triangle(p, {12, 19}, {2, 6}, {22, 6}, ink); break;
        case Glyph::All:
            Triangle(p, {12, 12}, {3, 3}, {21, 3}, ink);
            Triangle(p, {12, 22}, {3, 13}, {21, 13}, ink);
            break;
        case Glyph::Left: Polyline(p, {{15, 5}, {8, 12}, {15, 19}}, ink, 3); break;
        case Glyph::Right: Polyline(p, {{9, 5}, {16, 12}, {9, 19}}, ink, 3); break;
        case Glyph::Check: Polyline(p, {{5, 12.5}, {10, 17.5}, {19, 7}}, ink, 3); break;
        case Glyph::Eraser:
            Fill(p, QPolygonF({{12, 3.5}, {21, 12.5}, {13.5, 20}, {4.5, 11}}), ink);
            Segment(p, {8.2, 7.2}, {17.2, 16.2}, back, 1.4);
            Segment(p, {13, 21}, {21, 21}, ink, 1.8);
            break;
        case Glyph::Picture: {
            QPainterPath frame;
            frame.addRoundedRect(QRectF(3, 5, 18, 14), 1, 1);
            Stroke(p, frame, ink, 1.8);
            Fill(p, QPolygonF({{5, 17.5}, {10, 11}, {13, 14.5}, {16, 10.5}, {19, 17.5}}), ink);
            Disc(p, {8, 9}, 1.7, ink);
            break;
        }
        case Glyph::Gear: {
            // The teeth are drawn around a moved origin and turned by 45 degrees each time. The
            // grid must be back before the discs are drawn, since their centre (12, 12) is given
            // in grid coordinates. The large disc then covers the inner ends of the teeth.
            p.save();
            p.translate(12, 12);
            for (int i = 0; i < 8; ++i) {
                Box(p, {-1.8, -10, 3.6, 5}, ink, 0.6);
                p.rotate(45);
            }
            p.restore();
            Disc(p, {12, 12}, 6.5, ink);
            Disc(p, {12, 12}, 2.6, back);
            break;
        }
        case Glyph::Person: PersonShape(p, 12, 3, 1.1, ink); break;
        case Glyph::People:
            // The person behind comes first and in a lighter shade, so the front figure covers
            // part of it and the two stay apart.
            PersonShape(p, 15.5, 2.5, 0.95, ink.lighter(135));
            PersonShape(p, 9, 5, 1.0, ink);
            break;
        case Glyph::Success:
            Disc(p, {12, 12}, 11, dim ? ink : kGreen);
            Polyline(p, {{6.5, 12.5}, {10.5, 16.5}, {17.5, 8}}, kWhite, 2.8);
            break;
        case Glyph::Error:
            Disc(p, {12, 12}, 11, red);
            Segment(p, {8, 8}, {16, 16}, kWhite, 2.8);
            Segment(p, {16, 8}, {8, 16}, kWhite, 2.8);
            break;
        case Glyph::Warning: {
            QPainterPath triangle;
            triangle.moveTo(12, 2);
            triangle.lineTo(22.5, 21);
            triangle.lineTo(1.5, 21);
            triangle.closeSubpath();
            // Drawn with pen and brush in one colour instead of through Fill: the round joins of
            // the pen soften the three corners.
            p.setPen(Line(dim ? ink : kAmber, 1.5));
            p.setBrush(dim ? ink : kAmber);
            p.drawPath(triangle);
            Segment(p, {12, 8.5}, {12, 14.5}, kDark, 2.6);
            Disc(p, {12, 18}, 1.5, kDark);
            break;
        }
        case Glyph::Question: {
            Disc(p, {12, 12}, 11, dim ? ink : kBlue);
            QPainterPath mark;
            mark.moveTo(8.5, 9);
            // The path already stands at the arc's start, the left edge of the circle, so no
            // joining line appears. Turning 270 degrees clockwise passes the top and the right and
            // ends at the bottom, (12, 12.5), from where the short stem goes down.
            mark.arcTo(QRectF(8.5, 5.5, 7, 7), 180, -270);
            mark.lineTo(12, 14);
            Stroke(p, mark, kWhite, 2.4);
            Disc(p, {12, 17.8}, 1.5, kWhite);
            break;
        }
        case Glyph::Information:
            Disc(p, {12, 12}, 11, dim ? ink : kBlue);
            Disc(p, {12, 6.8}, 1.7, kWhite);
            Box(p, {10.6, 10, 2.8, 9}, kWhite, 0.8);
            break;
        case Glyph::Bell: {
            QPainterPath bell;
            bell.moveTo(4, 18);
            bell.cubicTo(7, 15, 6, 12, 6.5, 9);
            bell.cubicTo(7.5, 3.5, 16.5, 3.5, 17.5, 9);
            bell.cubicTo(18, 12, 17, 15, 20, 18);
            bell.closeSubpath();
            Fill(p, bell, ink);
            Disc(p, {12, 20}, 2.2, ink);
            Disc(p, {12, 3.2}, 1.4, ink);
            Disc(p, {18.5, 5.5}, 3, red);
            break;
        }
        case Glyph::Eye: {
            QPainterPath eye;
            eye.moveTo(2, 12);
            // The control point at 1.5 is not reached: the lid peaks halfway towards it, at (12 +
            // 2 * 1.5 + 12) / 4 = 6.75. The lower lid mirrors this at 17.25.
            eye.quadTo(12, 1.5, 22, 12);
            eye.quadTo(12, 22.5, 2, 12);
            Fill(p, eye, ink);
            Disc(p, {12, 12}, 4.6, back);
            Disc(p, {12, 12}, 2.6, ink);
            break;
        }
        case Glyph::Speaker:
        case Glyph::Mute:
            Fill(p, QPolygonF({{3, 9}, {7, 9}, {12.5, 4}, {12.5, 20}, {7, 15}, {3, 15}}), ink);
            if (glyph == Glyph::Speaker) {
                QPainterPath waves;
                // arcMoveTo starts each wave without a line from the previous one. A span of -100
                // from 50 degrees ends at -50, so both waves lie evenly above and below y = 12.
                waves.arcMoveTo(QRectF(9, 8, 8, 8), 50);
                waves.arcTo(QRectF(9, 8, 8, 8), 50, -100);
                waves.arcMoveTo(QRectF(7, 5, 14, 14), 50);
                waves.arcTo(QRectF(7, 5, 14, 14), 50, -100);
                Stroke(p, waves, ink, 1.8);
            } else {
                Segment(p, {15.5, 9}, {21, 15}, red, 2.2);
                Segment(p, {21, 9}, {15.5, 15}, red, 2.2);
            }
            break;
        case Glyph::Popup:
            Box(p, {2, 4, 20, 16}, ink, 1.5);
            Box(p, {3.6, 8, 16.8, 10.4}, back, 0.5);
            Disc(p, {12, 13.2}, 3, red);
            break;
        case Glyph::Chip:
            // The pins are lines across the whole glyph. The body is painted over them afterwards,
            // so only the ends outside 5 to 19 remain; drawn later, they would cross the chip.
            for (int i = 0; i < 4; ++i) {
                Segment(p, {8.0 + 2.7 * i, 2.5}, {8.0 + 2.7 * i, 21.5}, ink, 1.2);
                Segment(p, {2.5, 8.0 + 2.7 * i}, {21.5, 8.0 + 2.7 * i}, ink, 1.2);
            }
            Box(p, {5, 5, 14, 14}, ink, 1.5);
            Box(p, {8.5, 8.5, 7, 7}, back, 0.5);
            break;
        case Glyph::Memory:
            Box(p, {2, 6, 20, 10}, ink, 1);
            for (int i = 0; i < 4; ++i)
                Box(p, {3.8 + 4.3 * i, 7.8, 3.4, 6.4}, back, 0.4);
            for (int i = 0; i < 6; ++i)
                Box(p, {3.5 + 3.2 * i, 16.5, 1.6, 3}, ink, 0);
            break;
        case Glyph::Network:
            Segment(p, {12, 6}, {5, 18}, ink, 1.8);
            Segment(p, {12, 6}, {19, 18}, ink, 1.8);
            Segment(p, {5, 18}, {19, 18}, ink, 1.8);
            Disc(p, {12, 5.5}, 3.4, ink);
            Disc(p, {5, 18}, 3.4, ink);
            Disc(p, {19, 18}, 3.4, ink);
            break;
        }
    });
}

// ---- tree pictures --------------------------------------------------------------------------

namespace {

// Draws the alarm sign in the upper right corner, or nothing without an alarm. Callers must draw
// it last, because it covers what lies there. The white disc, 0.8 larger in radius, sets the red
// one off from the picture behind.
void Badge(QPainter& p, bool alarm)
{
    if (!alarm)
        return;
    Disc(p, {19.5, 4.5}, 4, kWhite);
    Disc(p, {19.5, 4.5}, 3.2, kRed);
    Segment(p, {19.5, 2.8}, {19.5, 4.8}, kWhite, 1.2);
    Disc(p, {19.5, 6.5}, 0.65, kWhite);
}

// All offsets and line widths are multiplied by s, so the camera keeps its proportions at any
// size. At scale 1 it is 19 wide, and its topmost edge lies 2 below y.
void BoxCamera(QPainter& p, double x, double y, double s, const QColor& body)
{
    Box(p, {x + 0 * s, y + 2 * s, 14 * s, 8 * s}, body, 1.5 * s);
    Fill(p, QPolygonF({{x + 14 * s, y + 4 * s}, {x + 19 * s, y + 2 * s}, {x + 19 * s, y + 10 * s}, {x + 14 * s, y + 8 * s}}), kDark);
    Segment(p, {x + 5 * s, y + 10 * s}, {x + 5 * s, y + 13.5 * s}, kDark, 1.6 * s);
    Segment(p, {x + 2 * s, y + 13.5 * s}, {x + 8 * s, y + 13.5 * s}, kDark, 1.6 * s);
}

/** The camera picture of `family` (fix, ptz, hptz, hd, sub, panoramic180, panoramic360). */
void Camera(QPainter& p, int family, int state, bool alarm)
{
    // state: 0 receiving, 1 recording, 2 video lost, 3 recording with the pan-tilt-zoom locked
    const QColor body = state == 2 ? kGrey : kSteel;
    // Families 2, 3, 5 and 6 get the gold bar in the upper left corner. The bar is the only thing
    // that tells family 2 from 1 and family 3 from 0, since each of these pairs shares its body
    // drawing.
    const bool hd = family == 2 || family == 3 || family == 5 || family == 6;
    switch (family) {
    case 1:
    case 2: // a dome
        Box(p, {4, 5, 16, 3}, kDark, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        // Chord angles count in sixteenths of a degree. Starting at the left and turning 180
        // degrees through the bottom gives the lower half of the ellipse, whose flat edge at y = 8
        // meets the underside of the mount.
        p.drawChord(QRectF(5, -2, 14, 20), 180 * 16, 180 * 16);
        Disc(p, {12, 13}, 2.6, kDark);
        break;
    case 4: // a second stream: two small cameras
        BoxCamera(p, 5, 1, 0.85, body.lighter(130));
        BoxCamera(p, 1, 8, 0.85, body);
        break;
    case 5: // wide body, three lenses
        Box(p, {2, 8, 20, 9}, body, 3);
        for (double x : {6.5, 12.0, 17.5})
            Disc(p, {x, 12.5}, 2, kDark);
        break;
    case 6: // round body, lenses all around
        Disc(p, {12, 13}, 8, body);
        Disc(p, {12, 13}, 2.5, kDark);
        // Places a lens every 90 degrees, 5.2 from the centre of the body. With a radius of 1.5
        // they reach 6.7 and so stay within the body's radius of 8.
        for (int i = 0; i < 4; ++i)
            Disc(p, {12 + 5.2 * std::cos(i * M_PI / 2), 13 + 5.2 * std::sin(i * M_PI / 2)}, 1.5, kDark);
        break;
    default: BoxCamera(p, 2, 5, 1.0, body); break;
    }
    if (hd)
        Box(p, {0.5, 0.5, 8, 3.5}, kGold, 1);
    // State 3 shows the recording dot as well as the padlock further down. These marks come after
    // the body so that no family's drawing can hide them, and the alarm badge goes on top of
    // everything.
    if (state == 1 || state == 3) {
        Disc(p, {4.5, 19.5}, 3.6, kWhite);
        Disc(p, {4.5, 19.5}, 2.8, kRed);
    }
    if (state == 2)
        Segment(p, {3, 21}, {21, 3}, kRed, 2);
    if (state == 3) { // a padlock
        QPainterPath shackle;
        // Starts one unit below the arc so that the shackle has a straight leg on the left. The
        // half circle runs clockwise over the top from (16, 16) to (21, 16), and the lock's body,
        // drawn next, covers the lower end of the leg.
        shackle.moveTo(16, 17);
        shackle.arcTo(QRectF(16, 13, 5, 6), 180, -180);
        Stroke(p, shackle, kDark, 1.3);
        Box(p, {14.5, 16.5, 8, 6.5}, kAmber, 1);
    }
    Badge(p, alarm);
}

void Recorder(QPainter& p, int state)
{
    // state: 0 connected, 1 not connected, 2 the log-on failed
    Box(p, {1.5, 7, 21, 11}, state == 1 ? QColor(120, 126, 136) : kDark, 2);
    Box(p, {4, 10, 10, 1.6}, kGrey);
    Box(p, {4, 13.5, 10, 1.6}, kGrey);
    // The lamp is green only for state 0 and light grey for state 1. Every other value gives red,
    // but the cross above the recorder appears for state 2 alone.
    Disc(p, {18, 12.5}, 2.3, state == 0 ? kGreen : state == 1 ? QColor(190, 194, 200) : kRed);
    if (state == 2) {
        Segment(p, {15, 1.5}, {21, 7.5}, kRed, 2.2);
        Segment(p, {21, 1.5}, {15, 7.5}, kRed, 2.2);
    }
}

void Volume(QPainter& p, bool enabled, int status)
{
    const QColor colour = enabled ? kBlue : kGrey;
    // The side wall comes first, then the two ellipses centred on its lower and upper edge, at y =
    // 18 and y = 6. A darker base and a lighter lid make it look like a cylinder, and both shades
    // follow the base colour, so a disabled volume turns grey as a whole.
    Box(p, {4, 6, 16, 12}, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(colour.darker(115));
    p.drawEllipse(QRectF(4, 14, 16, 8));
    p.setBrush(colour.lighter(130));
    p.drawEllipse(QRectF(4, 2, 16, 8));
    // The status sign is drawn for disabled volumes too. Status 1 gives the amber warning, 2 the
    // red cross, and any other value the green dot.
    if (status == 1) {
        Triangle(p, {18, 12}, {23.5, 22}, {12.5, 22}, kAmber);
        Segment(p, {18, 15}, {18, 18.5}, kDark, 1.4);
    } else if (status == 2) {
        Disc(p, {18, 18}, 5, kRed);
        Segment(p, {16, 16}, {20, 20}, kWhite, 1.6);
        Segment(p, {20, 16}, {16, 20}, kWhite, 1.6);
    } else {
        Disc(p, {18, 18}, 4, kWhite);
        Disc(p, {18, 18}, 3, kGreen);
    }
}

void Map(QPainter& p)
{
    const QPolygonF outline({{2, 5}, {8, 3}, {16, 5}, {22, 3}, {22, 19}, {16, 21}, {8, 19}, {2, 21}});
    Fill(p, outline, QColor(120, 190, 120));
    // Repaints the middle of the three panels in a lighter green, so the sheet looks folded at x =
    // 8 and x = 16.
    Fill(p, QPolygonF({{8, 3}, {16, 5}, {16, 21}, {8, 19}}), QColor(150, 208, 150));
    QPainterPath road;
    road.moveTo(2, 15);
    road.cubicTo(8, 10, 14, 18, 22, 10);
    Stroke(p, road, kWhite, 1.4);
    // Disc and triangle merge into one pin: the triangle's upper corners lie 2.5 from the middle
    // at y = 10, where the disc is still 2.8 wide to each side. The white dot must follow both.
    Disc(p, {13, 9}, 3, kRed);
    Triangle(p, {10.5, 10}, {15.5, 10}, {13, 14.5}, kRed);
    Disc(p, {13, 9}, 1.1, kWhite);
}

void Calendar(QPainter& p, bool remote)
{
    Box(p, {3, 4, 18, 17}, kWhite, 1.5);
    QPainterPath edge;
    edge.addRoundedRect(QRectF(3, 4, 18, 17), 1.5, 1.5);
    Stroke(p, edge, QColor(90, 110, 140), 1);
    Box(p, {3, 4, 18, 5}, kBlue, 1.5);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            Box(p, {5.5 + 3.6 * column, 11 + 3.2 * row, 2.2, 2}, QColor(110, 130, 160));
    // The sign comes last because it covers the lower right day cells.
    if (remote) {
        Disc(p, {18.5, 18.5}, 5, kGreen);
        Segment(p, {15.8, 18.5}, {20, 18.5}, kWhite, 1.4);
        Triangle(p, {21.8, 18.5}, {19.5, 16.3}, {19.5, 20.7}, kWhite);
    }
}

void Bell(QPainter& p, const QColor& colour)
{
    QPainterPath bell;
    bell.moveTo(4, 18);
    bell.cubicTo(7, 15, 6, 5, 12, 4.5);
    bell.cubicTo(18, 5, 17, 15, 20, 18);
    bell.closeSubpath();
    Fill(p, bell, colour);
    Disc(p, {12, 19.5}, 2.4, colour.darker(130));
    Disc(p, {12, 3.8}, 1.4, colour.darker(130));
}

// An input has its box at x = 6 to 21 with the arrow coming in from the left; an output has it at
// 3 to 18 with the arrow leaving on the right. The lamp and the red slash are placed relative to
// the box, so they move with it. State 2 greys the arrow and adds the slash.
void Point(QPainter& p, bool input, int state, bool alarm)
{
    // state: 0 active, 1 inactive, 2 disconnected
    const double left = input ? 6 : 3;
    Box(p, {left, 5, 15, 14}, QColor(64, 72, 86), 2);
    const QColor lamp = state == 0 ? kGreen : state == 1 ? QColor(222, 226, 232) : QColor(118, 124, 132);
    Disc(p, {left + 7.5, 12}, 4, lamp);
    const QColor arrow = state == 2 ? kGrey : kDark;
    if (input) {
        Segment(p, {0.5, 12}, {3.5, 12}, arrow, 2);
        Triangle(p, {6.5, 12}, {3, 9}, {3, 15}, arrow);
    } else {
        Segment(p, {18, 12}, {20.5, 12}, arrow, 2);
        Triangle(p, {23.5, 12}, {20, 9}, {20, 15}, arrow);
    }
    if (state == 2)
        Segment(p, {left + 2, 19}, {left + 13, 5}, kRed, 1.8);
    Badge(p, alarm);
}

/** The hardware monitor's pictures: its folder (1), then the parts it watches. */
void Monitor(QPainter& p, int number)
{
    if (number == 1) {
        Box(p, {2, 4, 20, 14}, kDark, 2);
        QPainterPath pulse;
        pulse.moveTo(4, 11);
        pulse.lineTo(8, 11);
        pulse.lineTo(10, 6.5);
        pulse.lineTo(13, 15.5);
        pulse.lineTo(15, 11);
        pulse.lineTo(20, 11);
        Stroke(p, pulse, kGreen, 1.6);
        Box(p, {8, 19, 8, 2}, kDark);
        return;
    }
    const QColor tints[] = {kSteel, kGreen, kAmber};
    // Numbers from 2 on run through five shapes, and the tint changes after each round. Number 8
    // gives 6: 6 % 5 = 1 is the fan and 6 / 5 = 1 is green. After 15 numbers the pictures repeat,
    // so 17 looks like 2.
    const QColor tint = tints[((number - 2) / 5) % 3];
    switch ((number - 2) % 5) {
    case 0: // a chip
        Box(p, {6, 6, 12, 12}, kDark, 1);
        Box(p, {9, 9, 6, 6}, tint);
        for (int i = 0; i < 3; ++i) {
            const double at = 8 + 3.5 * i;
            Segment(p, {at, 3}, {at, 6}, kDark, 1.2);
            Segment(p, {at, 18}, {at, 21}, kDark, 1.2);
            Segment(p, {3, at}, {6, at}, kDark, 1.2);
            Segment(p, {18, at}, {21, at}, kDark, 1.2);
        }
        break;
    case 1: // a fan
        Disc(p, {12, 12}, 10, kDark);
        for (int i = 0; i < 4; ++i) {
            // Saved and restored for each blade, so that every turn of 90 * i starts from the
            // upright grid; otherwise the turns and moves would add up.
            p.save();
            p.translate(12, 12);
            p.rotate(90.0 * i);
            p.setPen(Qt::NoPen);
            p.setBrush(tint);
            p.drawEllipse(QRectF(-2.5, -9, 5, 8));
            p.restore();
        }
        Disc(p, {12, 12}, 2, kWhite);
        break;
    case 2: // a thermometer
        Box(p, {9.5, 2, 5, 15}, kDark, 2.5);
        Disc(p, {12, 18}, 4.5, kDark);
        Box(p, {11, 7, 2, 10}, tint);
        Disc(p, {12, 18}, 3, tint);
        break;
    case 3: // a disk
        // Reuses the enabled volume with its green dot. The tint plays no part here, so numbers 5,
        // 10 and 15 look the same.
        Volume(p, true, 0);
        break;
    default: // power
        Box(p, {5, 9, 14, 11}, kDark, 2);
        Segment(p, {9, 4}, {9, 9}, kDark, 2);
        Segment(p, {15, 4}, {15, 9}, kDark, 2);
        Triangle(p, {13, 10.5}, {9, 15.5}, {12.5, 15.5}, tint);
        Triangle(p, {11, 18.5}, {15, 13.5}, {11.5, 13.5}, tint);
        break;
    }
}

void Folder(QPainter& p, const TreeGlyph& content)
{
    Fill(p, QPolygonF({{1.5, 4}, {9, 4}, {11, 6.5}, {22.5, 6.5}, {22.5, 20.5}, {1.5, 20.5}}), kFolderBack);
    Box(p, {1.5, 8.5, 21, 12}, kFolder, 1);
    p.save();
    // Shrinks the content to 24 * 0.55 = 13.2 units and places it in the lower right part of the
    // folder, reaching to about (22.7, 21.7). The content is drawn after the folder so that it
    // lies on top.
    p.translate(9.5, 8.5);
    p.scale(0.55, 0.55);
    DrawTreeIcon(p, content, QRectF(0, 0, 24, 24));
    p.restore();
}

} // namespace

void DrawTreeIcon(QPainter& p, const TreeGlyph& glyph, const QRectF& box)
{
    // The meaning of glyph.a and glyph.b depends on the kind: for a camera they are family and
    // state, for a volume the enabled flag and the status. The alarm flag is passed on only for
    // cameras and points.
    DrawIn24(p, box, [&] {
        switch (glyph.kind) {
        case TreeKind::Recorder: Recorder(p, glyph.a); break;
        // A folder's own values describe its content and move up one place: glyph.a becomes the
        // kind and glyph.b the new first value. With the camera kind in glyph.a and 2 in glyph.b
        // it shows the dome with the gold bar, in state 0 and without an alarm.
        case TreeKind::Folder: Folder(p, TreeGlyph{TreeKind(glyph.a), glyph.b, 0, false}); break;
        case TreeKind::Volume: Volume(p, glyph.a != 0, glyph.b); break;
        case TreeKind::Map: Map(p); break;
        case TreeKind::Schedule:
            // 0 draws the clock glyph and 2 the calendar with the green arrow sign; other values
            // draw the plain calendar. The box (0, 0, 24, 24) handed to DrawGlyph is the grid
            // already in force, so the second mapping changes nothing.
            if (glyph.a == 0)
                DrawGlyph(p, Glyph::Clock, QRectF(0, 0, 24, 24), kDark, kWhite, false);
            else
                Calendar(p, glyph.a == 2);
            break;
        case TreeKind::Alarm: Bell(p, glyph.a == 0 ? kAmber : kGrey); break;
        case TreeKind::Person: DrawGlyph(p, Glyph::Person, QRectF(0, 0, 24, 24), kBlue, kWhite, false); break;
        case TreeKind::People: DrawGlyph(p, Glyph::People, QRectF(0, 0, 24, 24), kBlue, kWhite, false); break;
        case TreeKind::Camera: Camera(p, glyph.a, glyph.b, glyph.alarm); break;
        case TreeKind::Point: Point(p, glyph.a != 0, glyph.b, glyph.alarm); break;
        case TreeKind::Monitor: Monitor(p, glyph.a); break;
        case TreeKind::Other:
            Box(p, {4, 4, 16, 16}, kDark, 2);
            Box(p, {8, 8, 8, 8}, kSteel, 1);
            break;
        }
    });
}

} // namespace wq::pictures
