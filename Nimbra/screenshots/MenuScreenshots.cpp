#include "Nimbra/screenshots/MenuScreenshots.h"

namespace nimbra::screenshots {
int ShootMenus(const QString&) { return 0; }
} // namespace nimbra::screenshots
