#pragma once

// Modal dialogs in which the user types a name into a combo box that completes the typing from
// its list: the preset slot and tag of a camera position, and the name of a new pattern.

#include "Nimbra/NimbraApi.h"
#include "TarselCommon/controls/CWqdWnd.h"

#include <map>
#include <vector>

class NIMBRA_API CSavePresetDlg : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    /** `presets` (preset identifier to tag) must outlive the dialog. */
    CSavePresetDlg(int count, const std::map<unsigned int, CString>& presets, CWnd* parent = nullptr);

    /** Fills the slot list and the tag box; false when `count` is 0 or less or the tag box does
     *  not exist. */
    bool loadCurrentPreset(int count, const std::map<unsigned int, CString>& presets);
    bool getParam(int& index, CString& tag) const
    {
        index = m_presetIndex;
        tag = m_presetTag;
        return true;
    }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg void OnSelChangeSlot();
    afx_msg void OnEditChangeTag();

    CComboBox& SlotList() { return m_slotList; }
    CComboBox& TagBox() { return m_tagBox; }

private:
    CComboBox m_slotList;
    int m_presetIndex = 0;
    CString m_presetTag;
    CComboBox m_tagBox;
    bool m_deleting = false;
    int m_presetCount;
    const std::map<unsigned int, CString>* m_presets;
};

class NIMBRA_API CEditDialog : public CWqdDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CEditDialog(CWnd* parent = nullptr, CString name = CString());

    /** Adds a name that already exists (an empty one is ignored). */
    void appendName(CString name);

    CString m_name;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg void OnEditChangeName();
    afx_msg void OnSelChangeName();

    CComboBox& NameBox() { return m_nameBox; }

private:
    void UpdateOk();

    CButton m_okButton;
    bool m_deleting = false;
    CComboBox m_nameBox;
    std::vector<CString> m_names;
};
