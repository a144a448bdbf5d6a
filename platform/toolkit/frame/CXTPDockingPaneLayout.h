#pragma once

// An arrangement of a frame's panes (where each docks, its size, whether it is closed), taken
// from a pane manager and put back into one. Layouts are saved with the user's settings, one
// file per program and name in the per-user configuration folder.

#include "platform/afx/CString.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>
#include <string>

class CXTPDockingPaneManager;

class WQ_TOOLKIT_API CXTPDockingPaneLayout {
public:
    explicit CXTPDockingPaneLayout(CXTPDockingPaneManager* manager = nullptr);
    ~CXTPDockingPaneLayout();

    /** Writes the layout under a name (letters, digits, '-', '_', '.', ' '); FALSE for another
     *  name or when it cannot be written. */
    BOOL Save(const WCHAR* name) const;
    /** Reads a layout saved under the name; FALSE when there is none or it is damaged. */
    BOOL Load(const WCHAR* name);
    BOOL IsValid() const;

    /** The arrangement as bytes (the manager's business). */
    const std::string& State() const;
    void SetState(std::string state);

    /** The file a name is saved in, for the program running. */
    static CString PathOf(const WCHAR* name);

private:
    std::string m_state;
};
