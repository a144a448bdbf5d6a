#pragma once

// The state image of a tree or list item: bits 12 to 15 of its state (1: an empty check box,
// 2: a checked one).

#include "platform/mfc/MfcTypes.h"

constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) { return index << 12; }
