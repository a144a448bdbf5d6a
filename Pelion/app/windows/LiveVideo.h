#pragma once

// Live and recorded video in the program's viewer windows: every viewer made from now on gets the
// tile pipeline controller; the pipeline's headers stay inside this file's source.

namespace pelion {

/** Every new viewer window, and every camera settings preview, gets a pipeline controller of its
 *  own (called once at start). */
void InstallViewerOperators();
/** New viewer windows get none again, and the recorders' describe sessions, which stay open for
 *  the next viewer after the last one has left, are stopped with their threads (at the end,
 *  after the frame and its viewers have gone). */
void RemoveViewerOperators();

} // namespace pelion
