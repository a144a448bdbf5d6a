/*
 * Clones and clears a search result whose image bytes sit in a reference-counted buffer.
 */
#include "TarselKernel/elements/CObjectSearchResult.h"

#include <algorithm>

namespace wq {

CObjectSearchResult::~CObjectSearchResult() = default;

std::unique_ptr<CObjectSearchResult> CObjectSearchResult::Clone() const
{
    auto copy = std::make_unique<CObjectSearchResult>(*this);
    const size_t size = data_size > 0 ? static_cast<size_t>(data_size) : 0;
    // Replaces the pointer that the member copy still shares with the source before any byte is
    // written. A negative data_size counts as 0.
    copy->data = std::make_shared<uint8_t[]>(size);
    if (data != nullptr && size > 0)
        std::copy_n(data.get(), size, copy->data.get());
    return copy;
}

void CObjectSearchResult::Reset()
{
    value1 = value2 = 0;
    text1.Empty();
    text2.Empty();
    text3.Empty();
    text4.Empty();
    data_size = 0;
    data.reset();
}

} // namespace wq
