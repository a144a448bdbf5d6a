#pragma once

#include <QString>

namespace nimbra::screenshots {
/** Writes the pictures of the owner-drawn menus into `folder`; the number written. */
int ShootMenus(const QString& folder);
} // namespace nimbra::screenshots
