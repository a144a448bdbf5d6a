#pragma once

// One map of the map view: its display name, its address (a web address or a file, picked with
// the browse button) and whether the viewer fits its size. The catalogue stores the page into the
// map and sends it when the page changed.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/kit/CBasicPage.h"

#include <memory>

class CXTBrowseEdit;

namespace wq {
class CEleMap;
} // namespace wq

class CPageMapConfig : public CBasicPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageMapConfig(wq::TarselBackground* controller = nullptr);
    ~CPageMapConfig() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    /** Both the name and the address hold text; otherwise it says so. */
    bool Validate() override;
    void EnableControls(BOOL editable) override;

    /** Shows the map (null: keeps the controls); loading is no change. */
    void ShowMap(const wq::CEleMap* map);
    void StoreToMap(wq::CEleMap* map);

protected:
    afx_msg void OnAutoFit();
    afx_msg void OnTextChange();

private:
    std::unique_ptr<CXTBrowseEdit> m_address;
    bool m_loading = false;
};
