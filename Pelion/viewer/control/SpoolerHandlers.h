#pragma once

// What a viewer asks of the spooler: the export of a clip. (Snapshots go through the export
// side's wq::ISnapshotHandler, sdrv/export/ISnapshotHandler.h.)

#include <cstdint>
#include <string>

/** Queues the export of a clip of a recorder channel (user-interface thread). */
class IExportClipHandler {
public:
    /** `begin` and `end`: seconds since 1970. */
    virtual void ExportClip(const std::u16string& address, const std::u16string& channel, int32_t begin, int32_t end,
                            int32_t flags) = 0;

protected:
    ~IExportClipHandler() = default;
};
