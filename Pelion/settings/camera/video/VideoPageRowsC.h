#pragma once

// The catalogue rows of the HikVision and second-generation Pelco, Halden and Samsung (newer
// firmware) video pages: their page slots,
// their video tabs in the vendors' camera trees (HikVision: the one-stream page for a channel
// without sub-channels, the page with the sub-stream for one with) and their place in the
// vendors' saves.

namespace pelion::settings {

struct CatalogueTable;

void AddVideoPagesC(CatalogueTable& table);

} // namespace pelion::settings
