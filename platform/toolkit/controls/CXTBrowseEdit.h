#pragma once

// The browse edit: an edit with a "..." button at its right end that chooses a folder or a file
// and puts the chosen path into the edit (which then notifies EN_CHANGE as after typing). The
// button is a sibling window taken from the edit's own rectangle; it follows the edit when the
// edit moves, shows, hides or is enabled or disabled.

#include "platform/mfc/Controls.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>

// browse styles
constexpr DWORD BES_XT_CHOOSEDIR = 0x0001;  //< the button chooses a folder
constexpr DWORD BES_XT_CHOOSEFILE = 0x0002; //< the button chooses a file (to open unless told)

class WQ_TOOLKIT_API CXTBrowseEdit : public CEdit {
public:
    CXTBrowseEdit();
    ~CXTBrowseEdit() override;

    /** Makes the edit a chooser of `browseStyle`'s kind, the button taking its room from the
     *  edit's right end. `parent` owns the chooser dialogs. `menu` and `subMenu` name a pop-up
     *  menu of choices in the toolkit; no caller uses one and none is offered. FALSE before the
     *  edit has a window. */
    BOOL Initialize(CWnd* parent, DWORD browseStyle, UINT menu = 0, int subMenu = 0);

    /** The file kinds offered, as "Name|patterns|Name|patterns||" (patterns separated by ';'). */
    void SetDlgFilter(const WCHAR* filter);
    void SetDlgTitle(const WCHAR* title);
    /** A file chooser opens an existing file (TRUE, the default) or names one to save. */
    void SetDlgOpenFile(BOOL open = TRUE);
    DWORD GetBrowseStyle() const { return m_style; }
    /** The "..." button (null before Initialize). */
    CWnd* GetBrowseButton() const;

    /** Runs the chooser of the browse style, starting from the edit's path; a chosen path
     *  replaces the edit's text. Programs override it to wrap the chooser (for example to skin
     *  the chooser's window) and call the base. */
    virtual void OnBrowse();

    /** The Qt file-dialog filters of a filter text ("HTML|*.html;*.htm||" gives
     *  "HTML (*.html *.htm)"). */
    static CString ToDialogFilters(const CString& filter);

private:
    class Button;
    void PlaceButton();
    std::unique_ptr<Button> m_button;
    CWnd* m_dialogParent = nullptr;
    DWORD m_style = 0;
    CString m_filter;
    CString m_title;
    bool m_open = true;
};
