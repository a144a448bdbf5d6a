#pragma once

// What a viewer asks of the spooler: a snapshot of its picture and the export of a clip.

#include <cstdint>
#include <string>

class CViewerWnd;

/** Takes a snapshot of the viewer's picture (user-interface thread). */
class ISnapshotHandler {
public:
    virtual bool DoSnapshot(CViewerWnd* viewer) = 0;

protected:
    ~ISnapshotHandler() = default;
};

/** Queues the export of a clip of a recorder channel (user-interface thread). */
class IExportClipHandler {
public:
    /** `begin` and `end`: seconds since 1970. */
    virtual void ExportClip(const std::u16string& address, const std::u16string& channel, int32_t begin, int32_t end,
                            int32_t flags) = 0;

protected:
    ~IExportClipHandler() = default;
};
