#pragma once

// The order in which the device tree shows one recorder's channels: the recorder at the root, its
// visible channels below it, moved up and down with two buttons. Storing numbers the channels in
// the page's order; the catalogue then has the controller sort the recorder's device tree by those
// numbers and save it.

#include "Pelion/settings/kit/CBasicPage.h"
#include "platform/win/Guid.h"

#include <memory>
#include <vector>

struct HTREEITEM__;
using HTREEITEM = HTREEITEM__*;

namespace wq {
class CElementBase;
class CEleWrapper;
} // namespace wq

class CPageVantorHierarchySetting : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    /** What each channel item of the tree carries (its item data is its place in the records). */
    struct TreeElementInfo {
        int position = 0; //< the channel's 1-based place when the tree was filled
        int unused1 = 0;
        int unused2 = 0;
        GUID nodeGuid{};
        GUID elementGuid{};
        bool flag = false;
        HTREEITEM item = nullptr;
        CString name;
    };

    explicit CPageVantorHierarchySetting(wq::TarselBackground* controller = nullptr);
    ~CPageVantorHierarchySetting() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override { return true; }
    /** The recorder's channels as the page lists them (which, in which order, by which names)
     *  differ from what the page was filled with. */
    bool ShowsChangeBetween(const wq::CElementBase& loaded, const wq::CElementBase& now) override;
    void EnableControls(BOOL editable) override;

    /** Fills the tree from the recorder's channel node (null: leaves it). */
    void LoadFromRecorder(wq::CElementBase* recorder);
    /** Numbers the channels 1, 2, 3 ... in the tree's order (items without a channel take none). */
    void SaveToRecorder();

    /** The channels' texts in the tree's order. */
    std::vector<CString> Order() const;
    /** Selects the channel item at that place (0-based) and updates the buttons. */
    void SelectChannel(int index);

protected:
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);

private:
    struct Impl;
    HTREEITEM Root() const;
    /** The element of the selected channel item; false when no channel is selected. */
    bool SelectedElement(GUID& element) const;
    /** Puts `item` after `after` under the root (a copy with its text, picture and data; the old
     *  item goes); returns the copy. */
    HTREEITEM MoveAfter(HTREEITEM item, HTREEITEM after);
    void UpdateMoveButtons(HTREEITEM item);

    std::vector<std::shared_ptr<TreeElementInfo>> m_records;
    std::unique_ptr<Impl> m_impl;
};
