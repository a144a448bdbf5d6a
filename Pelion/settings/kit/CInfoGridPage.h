#pragma once

// A read-only settings page that shows one element in a property grid over placeholder 2037 of
// template 579: every row read-only with caption and value in dark grey, rebuilt each time its
// catalogue loads it. It follows no kernel message itself: its container listens to element
// updates and reloads the page only for the element it shows. The account and account-group
// information pages stand on it.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/kit/CBasicPage.h"

#include <memory>

class CWqdPropertyGrid;
class CXTPPropertyGridItem;

class CInfoGridPage : public CBasicPage {
public:
    explicit CInfoGridPage(wq::TarselBackground* controller = nullptr);
    ~CInfoGridPage() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override { return true; }
    void EnableControls(BOOL) override {}

    CWqdPropertyGrid& Grid() const { return *m_grid; }

protected:
    /** Empties the grid and starts the one category. */
    CXTPPropertyGridItem* Begin(const WCHAR* categoryKey);
    /** A read-only grey row under the category, `lines` text lines high. */
    void AddRow(CXTPPropertyGridItem* category, const CString& caption, const CString& value, int lines = 1);
    /** Expands the category and redraws. */
    void Finish(CXTPPropertyGridItem* category);

private:
    std::unique_ptr<CWqdPropertyGrid> m_grid;
};
