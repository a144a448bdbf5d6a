#pragma once

// The catalogue rows of the Axis, Sony, Zavio and Quiron video pages: their page slots, their
// video tabs in the vendors' camera trees and their place in the vendors' saves.

namespace pelion::settings {

struct CatalogueTable;

void AddVideoPagesA(CatalogueTable& table);

} // namespace pelion::settings
