#pragma once

// The module under which the settings pages and their containers keep their templates.

#include "platform/mfc/Dialog.h"

#include <vector>

namespace pelion::settings {

/** The settings module (registers the templates on first use). */
HINSTANCE SettingsModule();

/** The containers' templates; the pages' come from `PageTemplates`. */
std::vector<wq::mfc::DialogTemplate> ContainerTemplates();
std::vector<wq::mfc::DialogTemplate> PageTemplates();
/** The alarm-rule summary, map, digital I/O and account pages and the account dialogs. */
std::vector<wq::mfc::DialogTemplate> OperatorPageTemplates();

/** The translation of a text key. */
CString Trans(const WCHAR* key);

} // namespace pelion::settings
