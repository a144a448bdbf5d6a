#pragma once

#include <memory>

/**
 * The reference-counted pointer through which DOM objects are handed out. Shared ownership:
 * copying adds a reference, the last holder releases the object. Test with `if (p)`.
 * Other platform layers that hand out reference-counted objects use this same alias.
 */
template <class T>
using CComPtr = std::shared_ptr<T>;
