#pragma once

// The snapshot window: object-search finds as a grid of thumbnails (picture, camera name, time),
// the newest first. The alarm list's object-search panel shows it in picture mode and keeps its
// own row selection in step through the keys it gives each find.
//
// Thread: the user-interface thread.

#include "platform/mfc/Wnd.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSnapshotItemContainer;

namespace wq {
class CObjectSearchResult;
}

class CSnapshotWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CSnapshotWnd();
    ~CSnapshotWnd() override;

    BOOL Create(CWnd* parent, const RECT& rect, UINT id = 0);
    /** A thumbnail of a copy of the result under `key` (compared only for equality). */
    void AddResult(intptr_t key, const wq::CObjectSearchResult* result);
    void SetNotifyWindow(CWnd* window);
    /** Appends the keys of the selected thumbnails, in the order of addition. */
    bool GetSelectedKeys(std::vector<intptr_t>& keys) const;
    /** Selects exactly the thumbnails whose key is listed. */
    void SelectKeys(const std::vector<intptr_t>& keys);
    void RemoveSelected();

    CSnapshotItemContainer& Container() { return *m_container; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    std::unique_ptr<CSnapshotItemContainer> m_container;
};
