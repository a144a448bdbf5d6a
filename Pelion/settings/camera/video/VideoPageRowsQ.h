#pragma once

// The catalogue rows of the video page of IQEye cameras with sub-channels: its page slot, its tab
// and its place in the saves.

namespace pelion::settings {

struct CatalogueTable;

void AddVideoPagesQ(CatalogueTable& table);

} // namespace pelion::settings
