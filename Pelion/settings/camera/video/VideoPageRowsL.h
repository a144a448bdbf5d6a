#pragma once

// The catalogue rows of the Lilin, FlexWATCH, Mobotix, iCanTek, DynaColor, Sanyo and Toshiba video
// pages: their page slots, their video tabs in the vendors' camera trees and their place in the
// vendors' saves.

namespace pelion::settings {

struct CatalogueTable;

void AddVideoPagesL(CatalogueTable& table);

} // namespace pelion::settings
