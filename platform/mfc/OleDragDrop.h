#pragma once

// Drag and drop between windows, OLE style, over the toolkit's drag and drop: a data source that
// carries byte blocks under registered clipboard formats and runs the drag loop, the data object
// a drop target reads (those blocks, or the files of a file list dropped from the desktop), and
// the drop target registered on a window, whose virtual handlers answer the drop effect.
// Thread: the GUI thread.

#include "platform/mfc/Geometry.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CWnd;
class QMimeData;

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;

using CLIPFORMAT = UINT;
/** A file list (the desktop's files); its data object answers GetFiles. */
constexpr CLIPFORMAT CF_HDROP = 15;
/** The process-wide number of a format name, from 0xC000; the same name always gives the same
 *  number. 0 for a null or empty name. */
WQ_MFC_API CLIPFORMAT RegisterClipboardFormatW(const WCHAR* name);

namespace wq::mfc {

/** A wide string as the archive writes one into a data block: a length prefix (0xFF, 0xFFFE,
 *  then the length in 1, 2+1, 4+3 bytes) and the UTF-16 little-endian characters. */
WQ_MFC_API std::vector<std::uint8_t> ArchiveString(const std::u16string& text);
/** Reads it back; nothing when the bytes do not hold one whole string or it is longer than
 *  `maxChars`. */
WQ_MFC_API std::optional<std::u16string> ReadArchivedString(const std::vector<std::uint8_t>& bytes, size_t maxChars);

} // namespace wq::mfc

/** What a drag carries; filled before DoDragDrop. */
class WQ_MFC_API COleDataSource {
public:
    /** The bytes under the format (replacing what it held). */
    void CacheData(CLIPFORMAT format, std::vector<std::uint8_t> bytes);
    const std::map<CLIPFORMAT, std::vector<std::uint8_t>>& Data() const { return m_data; }
    /** Runs the drag loop from `source` (the focused window when null) until the drop or the
     *  cancel; the effect the target chose, DROPEFFECT_NONE when cancelled. */
    DROPEFFECT DoDragDrop(DROPEFFECT allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE, CWnd* source = nullptr);

    /** The toolkit's data of this source (the caller owns it): what a drop receives. */
    QMimeData* ToolkitData() const;
    /** Tests: replaces the drag loop (empty: the toolkit's again). */
    using DragLoop = std::function<DROPEFFECT(const COleDataSource& data, DROPEFFECT allowed)>;
    static void SetDragLoop(DragLoop loop);

private:
    std::map<CLIPFORMAT, std::vector<std::uint8_t>> m_data;
};

/** What a drop target is offered; valid during the handler it is passed to. */
class WQ_MFC_API COleDataObject {
public:
    /** `mime`: the toolkit's data of the drag. */
    explicit COleDataObject(const void* mime) : m_mime(mime) {}
    BOOL IsDataAvailable(CLIPFORMAT format) const;
    /** The bytes under the format; empty when there are none. */
    std::vector<std::uint8_t> GetData(CLIPFORMAT format) const;
    /** The local files of a file list, in order. */
    std::vector<std::u16string> GetFiles() const;

private:
    const void* m_mime;
};

/** A window's drop target: Register it on the window; the handlers run on the GUI thread with the
 *  point in the window's client coordinates and the MK_* key state. */
class WQ_MFC_API COleDropTarget {
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    /** FALSE for a window without a handle or a target registered already. */
    BOOL Register(CWnd* wnd);
    void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point);
    virtual void OnDragLeave(CWnd* wnd);

private:
    class Filter;
    std::unique_ptr<Filter> m_filter;
};
