#pragma once

// The catalogue rows of the Bosch, Infinova and second-generation Quiron video pages: their page
// slots, their video tabs in the vendors' camera trees and their place in the vendors' saves.

namespace pelion::settings {

struct CatalogueTable;

void AddVideoPagesB(CatalogueTable& table);

} // namespace pelion::settings
