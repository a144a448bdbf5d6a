#pragma once

// The small drawings the pictures are made of, each drawn on a 24 x 24 grid scaled to its box.

#include "Pelion/shell/trees/TreeIconList.h"

#include <QColor>
#include <QRectF>

#include <string>
#include <utility>
#include <vector>

class QPainter;

namespace wq::pictures {

enum class Glyph {
    Play, PlayBack, Pause, StepForth, StepBack, Stop,
    SeekBack1, SeekBack2, SeekBack3, SeekForth1, SeekForth2, SeekForth3,
    Live, Clock, Pointer, Ptz, ZoomIn, Magnifier, Camera, Film, Export, ExportFile, Download, Sync, Loop,
    Osd, Tour, FullScreen, Slider, Grid, List, Plus, Minus, Pencil, Save, Bin, Quality1, Quality2, Quality3,
    Up, Down, All, Left, Right, Reset, Refresh, Check, Eraser, Picture, Gear, Person, People,
    Success, Error, Warning, Question, Information,
    Bell, Eye, Speaker, Mute, Popup, Chip, Memory, Network,
};

/** Draws `glyph` in `ink` inside `box` over `back` (the colour its holes show); `dim` draws the
 *  coloured marks in the ink too. */
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& ink, const QColor& back, bool dim);

using pelion::shell::TreeGlyph;
using pelion::shell::TreeKind;

void DrawTreeIcon(QPainter& p, const TreeGlyph& glyph, const QRectF& box);

} // namespace wq::pictures
