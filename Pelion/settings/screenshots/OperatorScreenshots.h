#pragma once

// Pictures of the alarm-rule summary, map, digital I/O and account pages and dialogs.

#include <QString>

namespace wq {
class TarselBackground;
} // namespace wq

/** Writes one PNG per page or dialog into `folder`; `controller` serves the pages that register
 *  for the kernel's messages. */
void ShootOperatorPages(const QString& folder, wq::TarselBackground& controller);
