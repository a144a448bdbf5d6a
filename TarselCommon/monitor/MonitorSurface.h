#pragma once

// Inside the monitor classes only: the picture a monitor's device context draws on.

#include "platform/mfc/MfcTypes.h"

class QScreen;

namespace wq::monitor::detail {

/** A memory DC over a picture of the screen (its size, starting from what the screen shows),
 *  with the viewport origin at minus the screen's top-left corner, so that drawing at
 *  virtual-desktop coordinates lands on the screen. Null when no picture can be made. */
HDC CreateScreenDc(QScreen* screen);
/** Colour planes times bits per pixel of the picture behind a DC made by CreateScreenDc;
 *  0 for any other DC. */
int BitsPerPixelOf(HDC dc);
/** Deletes a DC made by CreateScreenDc together with its picture. */
void DeleteScreenDc(HDC dc);

} // namespace wq::monitor::detail
