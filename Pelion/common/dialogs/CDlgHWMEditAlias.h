#pragma once

// Renames a sensor row of the hardware-monitor column tree: shows the default name, takes a new
// one (at most 30 characters, none of the characters recorder names refuse) and writes it into
// the first column of the tree's selected row. The tree's owner sends the change to the
// recorder.

#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/TreeCtrl.h"

class CDlgHWMEditAlias : public pelion::CommonDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    CDlgHWMEditAlias(CTreeCtrl* tree, const WCHAR* defaultName, const WCHAR* currentName, CWnd* parent = nullptr);

    /** The column tree keeps a row's columns tab-separated: replaces the text before the first
     *  tab; a text without a tab is left alone. */
    static void SetItemName(CTreeCtrl& tree, HTREEITEM item, const CString& name);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnDefault();

    CEdit& DefaultEdit() { return m_defaultEdit; }
    CEdit& NewEdit() { return m_newEdit; }

private:
    CEdit m_defaultEdit;
    CEdit m_newEdit;
    CString m_defaultName;
    CString m_currentName;
    CTreeCtrl* m_tree;
};
