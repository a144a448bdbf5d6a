#pragma once

// The modes the X server tests start their own program in again (PrivateXServer::StartSelf): the
// program does one thing on the private display, says what it found on its first line and ends
// or waits to be killed.

namespace wq::mfc::test {

/** Prints where the pointer is and the colours of the whole desktop's picture at a point of each
 *  of two X screens: "pointer X Y first BBGGRR second BBGGRR" (DesktopXcbTest.cpp). */
inline constexpr const char* kDesktopLookMode = "WQ_DESKTOP_LOOK";
int RunDesktopLook();

} // namespace wq::mfc::test
