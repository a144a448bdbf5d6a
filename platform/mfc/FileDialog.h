#pragma once

// The common file chooser: modal over its owner, for a file to open (it must exist) or a name
// to save under, with the program's filter text ("Name|patterns|Name|patterns||", patterns
// separated by ';'); the chosen path after OK.

#include "platform/afx/CString.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

#include <string>
#include <vector>

class CWnd;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

class WQ_MFC_API CFileDialog {
public:
    /** `openFileDialog` TRUE: a file to open; FALSE: a name to save under (`defaultExtension`
     *  added to a name without one). `fileName` is the name offered first. */
    CFileDialog(BOOL openFileDialog, const WCHAR* defaultExtension = nullptr, const WCHAR* fileName = nullptr,
        DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const WCHAR* filter = nullptr, CWnd* parent = nullptr);
    virtual ~CFileDialog();

    /** IDOK with a chosen path, IDCANCEL otherwise. */
    virtual INT_PTR DoModal();
    /** The whole chosen path. */
    CString GetPathName() const { return m_path; }
    /** The chosen file's name without its folder. */
    CString GetFileName() const;
    /** The chosen file's extension without the dot; empty without one. */
    CString GetFileExt() const;

    /** The filter text as name filters "Name (patterns)" in order; a name without patterns and
     *  everything after an empty name are left out. */
    static std::vector<std::u16string> NameFilters(const WCHAR* filter);

private:
    bool m_open;
    CString m_defaultExtension;
    CString m_initialName;
    CString m_filter;
    CWnd* m_parent;
    CString m_path;
};
