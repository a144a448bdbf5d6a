#pragma once

// The catalogue rows of the ActiVS and Vivotek video pages: their page slots, their video tabs in
// the vendors' camera trees and their place in the vendors' saves.

namespace pelion::settings {

struct CatalogueTable;

void AddVideoPagesV(CatalogueTable& table);

} // namespace pelion::settings
