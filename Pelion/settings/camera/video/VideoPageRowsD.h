#pragma once

// The catalogue rows of the recording pages of the maker's virtual and generic devices: their
// page slots, their video tabs in the devices' trees and their place in the devices' saves.

namespace pelion::settings {

struct CatalogueTable;

void AddVideoPagesD(CatalogueTable& table);

} // namespace pelion::settings
