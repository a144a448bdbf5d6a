#pragma once

// The command bars of a frame: a menu bar and tool bars (on the frame site's main window), whose
// items send WM_COMMAND with their identifiers to the frame. A tool bar asks the frame for a
// control of its own for each button (XTPWM_COMMANDBARS_CUSTOMCONTROL with an
// XTP_COMMANDBARS_CREATECONTROL); the frame answers TRUE after putting one in `pControl`.
//
// Thread: the GUI thread only.

#include "platform/afx/CString.h"
#include "platform/mfc/Wnd.h"
#include "platform/toolkit/ToolkitApi.h"
#include "platform/toolkit/XTPMessages.h"

#include <memory>
#include <vector>

class QAction;
class QWidget;
class CXTPCommandBar;
class CXTPCommandBars;

enum XTPBarPosition {
    xtpBarTop = 0,
    xtpBarBottom = 1,
    xtpBarLeft = 2,
    xtpBarRight = 3,
};

/** One item of a bar: a button, a menu entry or a control of the program's. */
class WQ_TOOLKIT_API CXTPControl {
public:
    explicit CXTPControl(UINT id = 0) : m_id(id) {}
    virtual ~CXTPControl();
    UINT GetID() const { return m_id; }
    void SetID(UINT id) { m_id = id; }
    void SetCaption(const WCHAR* caption);
    CString GetCaption() const { return m_caption; }
    void SetVisible(BOOL visible);
    /** Shown: not hidden by the program nor among the bars' hidden commands. */
    BOOL IsVisible() const;
    void SetEnabled(BOOL enabled);
    BOOL GetEnabled() const { return m_enabled; }
    CXTPCommandBar* GetParent() const { return m_bar; }
    /** Makes the Qt widget of a control drawn by itself (null: a plain button). */
    virtual QWidget* MakeWidget(QWidget* parent);

protected:
    friend class CXTPCommandBar;
    friend class CXTPMenuBar;
    friend class CXTPToolBar;
    friend class CXTPCommandBars;
    /** Tells the frame that the control was used (WM_COMMAND with `code`). */
    void Execute(UINT code = 0);
    /** Shows the control's caption and state again (on its own action, or through its bar). */
    void Sync();
    /** Puts the caption and state on the control's own action. */
    void ShowState();
    CXTPCommandBar* m_bar = nullptr;
    QAction* m_action = nullptr;
    CString m_caption;
    UINT m_id;
    bool m_visible = true;
    bool m_enabled = true;
};

/** A combo box on a tool bar; a pick sends WM_COMMAND (CBN_SELCHANGE) to the frame. */
class WQ_TOOLKIT_API CXTPControlComboBox : public CXTPControl {
public:
    explicit CXTPControlComboBox(UINT id = 0);
    ~CXTPControlComboBox() override;
    void SetWidth(int width);
    void SetDropDownWidth(int width);
    /** TRUE: the text may be typed as well as picked. */
    void SetDropDownListStyle(BOOL editable = TRUE);
    int AddString(const WCHAR* text);
    int GetCount() const;
    void ResetContent();
    int GetCurSel() const;
    void SetCurSel(int index);
    CString GetText() const;
    QWidget* MakeWidget(QWidget* parent) override;
    /** The user picked an entry; the base tells the frame. */
    virtual void OnSelChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

struct XTP_COMMANDBARS_CREATECONTROL {
    UINT nID;                 //< the button's command
    CXTPControl* pControl;    //< set by the frame (made with new; the bar takes it)
    BOOL bToolBar;
    CXTPCommandBar* pCommandBar;
    int nIndex;               //< the button's position on its bar
};

/** The controls of a bar, in order. */
class WQ_TOOLKIT_API CXTPControls {
public:
    int GetCount() const { return static_cast<int>(m_controls.size()); }
    CXTPControl* GetAt(int index) const;
    CXTPControl* FindControl(UINT id) const;

private:
    friend class CXTPCommandBar;
    friend class CXTPMenuBar;
    std::vector<std::unique_ptr<CXTPControl>> m_controls;
};

class WQ_TOOLKIT_API CXTPCommandBar {
public:
    virtual ~CXTPCommandBar();
    CString GetTitle() const { return m_title; }
    CXTPControls* GetControls() { return &m_controls; }
    void SetVisible(BOOL visible);
    BOOL IsVisible() const;
    CXTPCommandBars* GetCommandBars() const { return m_bars; }
    /** Appends a control (taken) at the end of the bar. */
    CXTPControl* Add(CXTPControl* control);

protected:
    friend class CXTPCommandBars;
    friend class CXTPControl;
    CXTPCommandBar(CXTPCommandBars* bars, const WCHAR* title) : m_bars(bars), m_title(title ? title : u"") {}
    /** Shows the controls' captions, states and visibility again. */
    virtual void Refresh();
    /** The Qt widget the bar's actions live in. */
    QWidget* m_widget = nullptr;
    CXTPCommandBars* m_bars;
    CString m_title;
    CXTPControls m_controls;
};

/** A tool bar: buttons from a tool-bar resource and the bitmap of the same identifier. */
class WQ_TOOLKIT_API CXTPToolBar : public CXTPCommandBar {
public:
    BOOL LoadToolBar(UINT id);

private:
    friend class CXTPCommandBars;
    using CXTPCommandBar::CXTPCommandBar;
};

/** The menu bar: the menus of a menu, their items as controls. The frame's window shows it as
 *  its own menu bar (the mouse and the keyboard reach it as they reach any window's bar, and its
 *  menus' items are brought up to date by the frame as they drop down); hidden and invisible
 *  controls leave their menus, with the separators they leave doubled. */
class WQ_TOOLKIT_API CXTPMenuBar : public CXTPCommandBar {
public:
    ~CXTPMenuBar() override;
    BOOL LoadMenu(HMENU menu);

protected:
    void Refresh() override;

private:
    friend class CXTPCommandBars;
    struct Layout;
    CXTPMenuBar(CXTPCommandBars* bars, const WCHAR* title);
    std::unique_ptr<Layout> m_layout;
};

struct WQ_TOOLKIT_API CXTPCommandBarsOptions {
    BOOL bShowExpandButtonAlways = TRUE;
    BOOL bLargeIcons = FALSE;
    BOOL bShowFullAfterDelay = TRUE;
    BOOL bAlwaysShowFullMenus = TRUE;
};

class WQ_TOOLKIT_API CXTPCommandBars {
public:
    explicit CXTPCommandBars(CWnd* site);
    ~CXTPCommandBars();
    CXTPCommandBars(const CXTPCommandBars&) = delete;
    CXTPCommandBars& operator=(const CXTPCommandBars&) = delete;

    CWnd* GetSite() const { return m_site; }
    /** The menu bar, made from a menu (copied: the menu may be destroyed afterwards). */
    CXTPMenuBar* SetMenu(const WCHAR* title, HMENU menu);
    CXTPMenuBar* GetMenuBar() const { return m_menuBar; }
    /** Removes the menu bar. */
    void RemoveMenuBar();
    CXTPToolBar* Add(const WCHAR* title, XTPBarPosition position);
    int GetCount() const { return static_cast<int>(m_bars.size()); }
    CXTPCommandBar* GetAt(int index) const;
    /** Commands that no menu entry or button offers. */
    void HideCommands(const UINT* ids, int count);
    BOOL IsCommandHidden(UINT id) const;
    CXTPCommandBarsOptions* GetCommandBarsOptions() { return &m_options; }
    /** Which bars show, kept with the user's settings under a name. */
    BOOL SaveCommandBars(const WCHAR* name) const;
    BOOL LoadCommandBars(const WCHAR* name);
    void RedrawCommandBars();

private:
    friend class CXTPControl;
    friend class CXTPToolBar;
    friend class CXTPMenuBar;
    CWnd* m_site;
    std::vector<std::unique_ptr<CXTPCommandBar>> m_bars;
    CXTPMenuBar* m_menuBar = nullptr;
    std::vector<UINT> m_hidden;
    CXTPCommandBarsOptions m_options;
};
