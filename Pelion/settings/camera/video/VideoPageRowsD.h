#pragma once

// The catalogue rows of the recording pages of the maker's virtual and generic devices and of its
// simulated camera's basic page: their page slots, their tabs and their place in the saves.

namespace pelion::settings {

struct CatalogueTable;

void AddVideoPagesD(CatalogueTable& table);

} // namespace pelion::settings
