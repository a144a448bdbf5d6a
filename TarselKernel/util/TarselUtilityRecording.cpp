#include "TarselKernel/util/TarselUtility.h"

#include <memory>
#include <mutex>

#include "avaf/reader.h"

namespace wq {

// One reader serves the process; the lock lets any thread ask, one at a time.
bool TarselUtility::GetAvaFileStartEndTime(CString& path, TimeValue& first, TimeValue& last)
{
    static std::mutex lock;
    static std::unique_ptr<AVAFReader> reader;
    std::lock_guard guard(lock);
    if (!reader)
        reader = std::make_unique<AVAFReader>();
    bool ok = false;
    if (reader->OpenFile(path.ToUtf8()) == avaf_result::kSuccess) {
        TimeValue a, b;
        if (reader->GetFirstPacketTime(a) == avaf_result::kSuccess && reader->GetLastPacketTime(b) == avaf_result::kSuccess) {
            first = a;
            last = b;
            ok = true;
        }
    }
    reader->Close();
    return ok;
}

bool TarselUtility::GetAvaFileStartEndTime(CString& path, CTime& first, CTime& last)
{
    TimeValue a, b;
    if (!GetAvaFileStartEndTime(path, a, b))
        return false;
    first = TimeValueConvertToCTime(a);
    last = TimeValueConvertToCTime(b);
    return true;
}

} // namespace wq
