#pragma once

// The alarm view's tab strip, which can refuse a change of tab: while its checker is active (an
// object search runs) a click on a tab first asks the checker's question, and No keeps the
// current tab. A change of tab is told to the kernel controller, which tells the views.
//
// Thread: the user-interface thread only.

#include "Pelion/common/controls/CWqdTabControl.h"
#include "platform/afx/CString.h"

#include <memory>

namespace wq {
class TarselBackground;
}

/** The question a tab change must pass; shared by the strip and the page that sets it. */
class CConfirmChecker {
public:
    bool active = false;
    CString question;
};

class CMyTabControl : public CWqdTabControl {
public:
    explicit CMyTabControl(wq::TarselBackground* controller);

    const std::shared_ptr<CConfirmChecker>& Checker() const { return m_checker; }

protected:
    void OnItemClick(CXTPTabManagerItem* item) override;

private:
    std::shared_ptr<CConfirmChecker> m_checker;
    wq::TarselBackground* m_controller; //< not owned; null: no one is told
};
