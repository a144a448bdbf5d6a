#pragma once

// A small modal dialog in the look of a task dialog that asks for one text: an optional icon, a
// large main instruction, a content text, one framed edit field, and OK and Cancel on a grey
// button band. It has no controls in its template: it makes and lays them out itself, sized to
// its texts. CWqdComfirmStringDialog accepts OK only when the masked field holds the close key.

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/rules/CloseKey.h"
#include "TarselCommon/controls/CBkTextEdit.h"

#include <memory>
#include <vector>

class CWqdOneEditDialog : public pelion::CommonDialog<CDialog> {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kEditId = 789;
    // Task-dialog icon codes.
    static constexpr WORD kWarningIcon = 0xFFFF;
    static constexpr WORD kErrorIcon = 0xFFFE;
    static constexpr WORD kInformationIcon = 0xFFFD;
    static constexpr WORD kShieldIcon = 0xFFFC;

    explicit CWqdOneEditDialog(CWnd* parent = nullptr);
    ~CWqdOneEditDialog() override;

    // Set before DoModal.
    CString m_strMainInstruction;
    CString m_strContent;
    CString m_strWindowTitle; //< empty: the program's file name
    CString m_strOkText;      //< empty: "OK"
    WORD m_icon = 0;
    DWORD m_editStyle = ES_AUTOHSCROLL;
    int m_editLines = 1;
    BOOL m_allowEmpty = TRUE;
    CWqdEdit m_edit;

    const CString& GetInputText() const { return m_result; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    /** The window probe of end-to-end tests also reads the texts the dialog draws. */
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnEditChange();
    /** Makes the edit field and the buttons and lays them out; FALSE when a window could not be
     *  made. Can run again. */
    virtual BOOL CreateClient(BOOL moveWindow);

    /** Places of the parts, in client coordinates (for tests and painting). */
    const CRect& EditFrame() const { return m_editFrame; }
    const CRect& MainInstructionRect() const { return m_mainRect; }
    const CRect& ContentRect() const { return m_contentRect; }
    /** The icon drawn beside the texts (null: none, or its file could not be read). */
    HICON Icon() const { return m_hIcon; }
    const CRect& ButtonBand() const { return m_bandRect; }
    CButton* Button(int id) const;

protected:
    CString EditText() const;

private:
    void RecalcLayout(BOOL moveWindow);
    CSize MeasureButton(const CString& text);
    CSize MeasureText(const CString& text, CFont& font, int width);

    struct Metrics {
        int mx = 0, my = 0, sx = 0, sy = 0, gx = 0, ex = 0, iconSize = 32;
        int idealWidth = 0, maxWidth = 0;
    } m_m;
    CFont m_bodyFont;
    CFont m_mainFont;
    HICON m_hIcon = nullptr;
    std::vector<std::unique_ptr<CButton>> m_buttons;
    std::vector<CSize> m_buttonSizes;
    CRect m_mainRect, m_contentRect, m_editFrame, m_bandRect;
    CString m_result;
};

class CWqdComfirmStringDialog : public CWqdOneEditDialog {
public:
    /** `expected`: the key to type (no key: OK never accepts). */
    CWqdComfirmStringDialog(CWnd* parent, const pelion::CloseKey& expected);
    void OnOK() override;

private:
    pelion::CloseKey m_expected;
};
