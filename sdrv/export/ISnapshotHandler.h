#pragma once

// How a viewer window has its current picture saved as a snapshot file: the handler names the
// file (its default: "<name>-<year>_<month>_<day>_<hour>_<minute>_<second>.jpg" in the snapshot
// folder) and lets the window write it. The spooler's manager overrides it in the main program.
//
// Threads: the user-interface thread; a snapshot's result comes from the render thread.

#include "platform/afx/CString.h"
#include "sdrv/renderer/SnapshotDone.h"

#include <ctime>
#include <string>

namespace wq {

/** What the default takeSnapshot needs of a viewer window. */
class ISnapshotViewer {
public:
    /** The channel name shown by the window. */
    virtual CString GetChannelName() const = 0;
    /** Hands the window's current picture over to be saved at `path`, as JPEG (1) or BMP (0),
     *  and returns at once: false when it cannot be (`done` is not called then), else `done` is
     *  told once whether the file was saved, from another thread (see SnapshotDone). */
    virtual bool TakeSnapshot(const CString& path, int isJpeg, SnapshotDone done) = 0;

protected:
    ~ISnapshotViewer() = default;
};

class ISnapshotHandler {
public:
    /**
     * The full path of a new snapshot file for the picture of the channel called `name`, and
     * whether it is written as JPEG (1) or BMP (0). The default creates the snapshot folder (an
     * existing one is no error) and names the file by the local time of now; characters of
     * `name` that would leave the folder ('/', control characters) become '_'. False when the
     * folder cannot be made.
     */
    virtual bool makeSnapshotPath(CString name, CString* path, int* isJpeg);
    virtual ~ISnapshotHandler();
    /** Names the file through makeSnapshotPath and hands the viewer's picture over to be saved
     *  there; whether the viewer took it (the saved file shows as the viewer's message). */
    virtual bool takeSnapshot(ISnapshotViewer* viewer);

    /** The folder of the default path (ending in '/'): "$HOME/snapshot/" unless set. */
    void setSnapshotFolder(const std::string& folder);
    const std::string& snapshotFolder() const { return m_folder; }

    /** The default file name of `name` at the local time `when` (tests). */
    static std::string SnapshotFileName(const std::u16string& name, std::time_t when);

private:
    std::string m_folder = DefaultFolder();
    static std::string DefaultFolder();
};

} // namespace wq
