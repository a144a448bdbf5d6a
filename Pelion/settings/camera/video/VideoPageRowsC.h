#pragma once

// The catalogue rows of the HikVision video pages: their page slots, their video tabs in the
// vendor's camera tree (the one-stream page for a channel without sub-channels, the page with the
// sub-stream for one with) and their place in the vendor's save.

namespace pelion::settings {

struct CatalogueTable;

void AddVideoPagesC(CatalogueTable& table);

} // namespace pelion::settings
