#pragma once

// The scrolling form of the channel volume picker: one block per volume of the recorder, one
// below the other, each a radio button with the volume's name, the volume's hard disks and the
// channels already recording on it. The first volume added is chosen; the picker reads the
// chosen volume's id when it closes with OK. Tab walks the volumes' buttons and then leaves for
// the picker's own buttons.
//
// Thread: the user-interface thread only.

#include "platform/mfc/Controls.h"
#include "platform/mfc/FormView.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/ListCtrl.h"

#include <memory>
#include <vector>

namespace wq {
class CEleVolume;
class CVantorUnit;
} // namespace wq

class CFormViewAssignVoluemStorage : public CFormView {
    DECLARE_MESSAGE_MAP()

public:
    CFormViewAssignVoluemStorage();
    ~CFormViewAssignVoluemStorage() override;

    using CFormView::Create;
    /** Makes the view's window from its template as a child of `parent` over `rect` (the parent's
     *  client coordinates). */
    BOOL Create(CWnd* parent, const RECT& rect);
    /** Appends a block for the volume (nothing for null): its disks with `images`' picture 6 and
     *  the channels of `unit` that record on it. The first block's button is chosen. */
    void AddVolume(const wq::CEleVolume* volume, CImageList* images, wq::CVantorUnit* unit);
    /** The id of the first volume whose button is chosen; empty when none is. */
    CString GetCheckedVolumeId() const;
    /** Tab moves between the volumes and on to the picker's buttons (see the header comment). */
    BOOL PreTranslateMessage(MSG* msg) override;

    /** One block: a volume's button, captions and lists. */
    struct Block {
        CString volumeId;
        CButton choice;
        CStatic diskCaption;
        CListCtrl disks;
        CStatic channelCaption;
        CListCtrl channels;
    };
    const std::vector<std::unique_ptr<Block>>& Blocks() const { return m_blocks; }

protected:
    /** The window goes with its parent; the object is the picker's. */
    void PostNcDestroy() override {}

private:
    /** The parent's tab stops outside this view, in their order. */
    std::vector<CWnd*> ParentTabStops() const;

    std::vector<std::unique_ptr<Block>> m_blocks;
    /** The first Tab after the view was made goes into it. */
    bool m_firstTabTaken = false;
};
