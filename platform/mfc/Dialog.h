#pragma once

// Dialogs built from templates held as C++ data. A library registers its templates under its
// module name; callers select a module's resources around creation (AfxSetResourceHandle, or
// wq::mfc::ResourceScope), as the original brackets creation with the library's resources.
// Sizes and places in a template are dialog units, converted to pixels from the template font's
// average character width (x / 4) and height (y / 8).

#include "platform/mfc/Controls.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class CDataExchange;

namespace wq::mfc {

struct DialogItem {
    const WCHAR* className;  //< "BUTTON", "EDIT", "STATIC", "COMBOBOX", ...
    int id;
    const WCHAR* text;
    DWORD style;             //< WS_CHILD | WS_VISIBLE are added
    int x, y, cx, cy;        //< dialog units
    DWORD exStyle = 0;
    DWORD notStyle = 0;      //< styles taken away (a resource script's NOT WS_VISIBLE)
};

struct DialogTemplate {
    UINT id = 0;
    const WCHAR* name = nullptr; //< for templates found by name
    const WCHAR* caption = u"";
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    const WCHAR* fontFace = u"MS Shell Dlg";
    int pointSize = 8;
    std::vector<DialogItem> items;
    /** A menu bar of a top-level dialog: its items' commands and texts, in order (none: no bar).
     *  The dialog's window owns the menu; the client area keeps the template's size. */
    std::vector<std::pair<UINT, const WCHAR*>> menuBar = {};
};

// Items as a resource script writes them: text, identifier, place and size in dialog units.
WQ_MFC_API DialogItem PushButton(const WCHAR* text, int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP);
WQ_MFC_API DialogItem DefPushButton(const WCHAR* text, int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP);
WQ_MFC_API DialogItem CheckBox(const WCHAR* text, int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP);
WQ_MFC_API DialogItem RadioButton(const WCHAR* text, int id, int x, int y, int cx, int cy, DWORD style = WS_TABSTOP);
WQ_MFC_API DialogItem GroupBox(const WCHAR* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
WQ_MFC_API DialogItem LText(const WCHAR* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
WQ_MFC_API DialogItem RText(const WCHAR* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
WQ_MFC_API DialogItem CText(const WCHAR* text, int id, int x, int y, int cx, int cy, DWORD style = 0);
WQ_MFC_API DialogItem EditText(int id, int x, int y, int cx, int cy, DWORD style = ES_AUTOHSCROLL | WS_TABSTOP);
WQ_MFC_API DialogItem ComboBox(int id, int x, int y, int cx, int cy, DWORD style = CBS_DROPDOWNLIST | WS_TABSTOP);
WQ_MFC_API DialogItem ListBox(int id, int x, int y, int cx, int cy, DWORD style = LBS_NOTIFY | WS_TABSTOP);
WQ_MFC_API DialogItem Control(const WCHAR* text, int id, const WCHAR* className, DWORD style, int x, int y, int cx, int cy, DWORD exStyle = 0);
/** The item, made without WS_VISIBLE: the control exists hidden until it is shown. */
WQ_MFC_API DialogItem Hidden(DialogItem item);

/** A template as a resource script's DIALOGEX writes one: identifier, caption, style, size in
 *  dialog units and items; the extended style and the font where they are not none and the
 *  dialog font. */
WQ_MFC_API DialogTemplate DialogEx(UINT id, const WCHAR* caption, DWORD style, int cx, int cy,
                                   std::vector<DialogItem> items, DWORD exStyle = 0,
                                   const WCHAR* fontFace = u"MS Shell Dlg", int pointSize = 8);

/** Registers a module (a library or the program) with its dialog templates; the same name gives
 *  the same handle, and later templates are added to it. */
WQ_MFC_API HINSTANCE RegisterResourceModule(const WCHAR* moduleName, std::vector<DialogTemplate> dialogs);
/** The template of the module, null when it has none of that id (or name). */
WQ_MFC_API const DialogTemplate* FindDialogTemplate(HINSTANCE module, UINT id, const WCHAR* name = nullptr);
/** Creates the template's controls in `parent` (ids, styles, places in the template's dialog
 *  units, its font, which the window keeps) and returns the template's size in pixels. For
 *  windows that are not dialogs but hold a template's controls (form views). */
WQ_MFC_API SIZE CreateDialogItems(CWnd* parent, const DialogTemplate& t);

/** Runs a data exchange for `wnd` (its DDX_ calls in `exchange`); FALSE when it failed. */
WQ_MFC_API BOOL ExchangeData(CWnd* wnd, BOOL save, const std::function<void(CDataExchange*)>& exchange);

/** The program's own module: the resource module until one is selected. */
WQ_MFC_API HINSTANCE ProgramModule();

/** Selects a module's resources for its lifetime and restores the previous ones. */
class WQ_MFC_API ResourceScope {
public:
    explicit ResourceScope(HINSTANCE module);
    ~ResourceScope();
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;

private:
    HINSTANCE m_previous;
};

} // namespace wq::mfc

WQ_MFC_API HINSTANCE AfxGetResourceHandle();
WQ_MFC_API void AfxSetResourceHandle(HINSTANCE module);
WQ_MFC_API HINSTANCE AfxGetInstanceHandle();
/** A registered module by file name (a reference is counted); null (ERROR_MOD_NOT_FOUND)
 *  for a name nothing registered. */
WQ_MFC_API HMODULE LoadLibraryW(const WCHAR* fileName);
WQ_MFC_API HMODULE GetModuleHandleW(const WCHAR* fileName);
WQ_MFC_API BOOL FreeLibrary(HMODULE module);

class WQ_MFC_API CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL save) : m_pDlgWnd(dialog), m_bSaveAndValidate(save) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    /** Stops the exchange: UpdateData returns FALSE. */
    [[noreturn]] void Fail();
};

class WQ_MFC_API CDialog : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDHelp(templateId), m_pParentWnd(parent) {}
    explicit CDialog(const WCHAR* templateName, CWnd* parent = nullptr) : m_lpszTemplateName(templateName), m_pParentWnd(parent) {}

    /** Modeless: creates the dialog from the template of the current resource module; FALSE
     *  (no window) when the module has no such template. */
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL Create(const WCHAR* templateName, CWnd* parent = nullptr);
    /** Modeless from a template in memory (which need not outlive the call). */
    BOOL CreateIndirect(const wq::mfc::DialogTemplate& t, CWnd* parent = nullptr);
    /** DoModal then runs this template (kept by the caller until DoModal returns). */
    BOOL InitModalIndirect(const wq::mfc::DialogTemplate* t, CWnd* parent = nullptr);
    /** Modal: creates, shows and runs the dialog until EndDialog; the result given to
     *  EndDialog, or -1 when it could not be created. */
    virtual INT_PTR DoModal();
    /** Modal: ends the run with the result. Modeless: hides the dialog. */
    void EndDialog(int result);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange*) {}
    BOOL UpdateData(BOOL save = TRUE);
    void MapDialogRect(RECT* rect) const;
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    /** Focus moves of the dialog manager (WM_NEXTDLGCTL): an edit gets its text selected. */
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    /** Keys and mouse messages of the dialog and its controls go to the dialog manager. */
    BOOL PreTranslateMessage(MSG* msg) override;

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDHelp = 0;
    const WCHAR* m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;
    const wq::mfc::DialogTemplate* m_lpDialogTemplate = nullptr;

protected:
    const wq::mfc::DialogTemplate* FindTemplate(UINT id, const WCHAR* name) const;

private:
    BOOL CreateFromTemplate(const wq::mfc::DialogTemplate& t, CWnd* parent);
};

WQ_MFC_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
WQ_MFC_API void DDX_Text(CDataExchange* dx, int id, CString& value);
WQ_MFC_API void DDX_Text(CDataExchange* dx, int id, int& value);
WQ_MFC_API void DDX_Text(CDataExchange* dx, int id, UINT& value);
WQ_MFC_API void DDX_Check(CDataExchange* dx, int id, int& value);
/** The index of the checked button in the group that starts at `id`; -1 for none. */
WQ_MFC_API void DDX_Radio(CDataExchange* dx, int id, int& value);
WQ_MFC_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
WQ_MFC_API void DDX_CBString(CDataExchange* dx, int id, CString& value);
WQ_MFC_API void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
WQ_MFC_API void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum);
