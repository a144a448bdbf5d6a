#pragma once

// One find of the missing-object search: two values the search window fills, four texts naming
// where the object was found, and an image of it (a whole BMP file). Handed to the windows for
// the length of one synchronous message; a window that keeps it clones it. Copies share the
// image bytes; a clone has its own.

#include <cstdint>
#include <memory>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"

namespace wq {

class TARSELKERNEL_API CObjectSearchResult {
public:
    CObjectSearchResult() = default;
    virtual ~CObjectSearchResult();
    CObjectSearchResult(const CObjectSearchResult&) = default;
    CObjectSearchResult& operator=(const CObjectSearchResult&) = default;

    /** Same values, texts and size, and its own copy of the bytes. */
    std::unique_ptr<CObjectSearchResult> Clone() const;
    /** Values 0, texts empty, size 0, the buffer released (a copy keeps its share). */
    void Reset();

    uint64_t value1 = 0; //< copied bit for bit, not interpreted by the kernel
    uint64_t value2 = 0;
    CString text1, text2, text3, text4;
    int32_t data_size = 0;
    std::shared_ptr<uint8_t[]> data;
};

} // namespace wq
