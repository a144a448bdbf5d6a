#pragma once

// The catalogue rows of the Halden, Panasonic, Pelco, first-generation Samsung and Tessar video
// pages: their page slots, their video tabs in the vendors' camera trees and their place in the
// vendors' saves.

namespace pelion::settings {

struct CatalogueTable;

void AddVideoPagesE(CatalogueTable& table);

} // namespace pelion::settings
