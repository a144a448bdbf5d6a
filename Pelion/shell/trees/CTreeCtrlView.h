#pragma once

// The window of one element tree in a side tab: the tree control filling it, the state and
// texts of the Add, Delete and Modify commands for the selected item, the context menu, the
// search over item names, and the kernel's registered messages that keep the tree up to date.
// What differs between the device, system, camera, map and storage trees are the virtual hooks.
//
// Thread: the user-interface thread only; kernel messages arrive synchronously and the objects
// they point to are valid only during the message.

#include "Pelion/shell/trees/CTipTreeCtrl.h"
#include "Pelion/viewer/dnd/OfferedContent.h"
#include "TarselCommon/controls/CWqdWnd.h"

#include <memory>
#include <string>
#include <vector>

class CPopupDialogController;
class CSearchToolBar;
class CTabToolBar;
class TreeViewHost;

namespace wq {
class CVantorUnit;
class CElementBase;
class CEleInfo;
class CEleWrapper;
class TarselBackground;
} // namespace wq

class CTreeCtrlView : public CWqdWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kTreeId = 32785;
    static constexpr UINT kCmdAdd = 32790;
    static constexpr UINT kCmdDelete = 32791;
    static constexpr UINT kCmdExport = 32792;
    static constexpr UINT kCmdModify = 32793;
    static constexpr UINT kCmdShowInCell = 32809;
    static constexpr UINT_PTR kStateTimer = 1;
    static constexpr UINT kStatePeriodMs = 250;
    static constexpr int kBarHeight = 35;

    /** One line of the context menu; id 0 is a separator. */
    struct MenuEntry {
        UINT id = 0;
        CString text;
        bool enabled = true;
    };

    CTreeCtrlView(wq::TarselBackground* controller, TreeViewHost* host);
    ~CTreeCtrlView() override;

    void SetShowToolBar(bool show) { m_showToolBar = show; }
    void SetShowSearchBar(bool show) { m_showSearchBar = show; }
    /** Creates the hidden view in its tab (once). */
    CTreeCtrlView* CreateInTab(CWnd* parent);

    CTipTreeCtrl& Tree() { return m_tree; }
    /** Every camera and map of the tree, in its order, as a cell's menu offers them: its label,
     *  the payload of its drag and, as heading, the label of the top item above it. */
    std::vector<viewer_dnd::OfferedContent> OfferedContent() const;
    /** The bars; null until the view's window exists. */
    CTabToolBar* ToolBar() const { return m_toolBar.get(); }
    CSearchToolBar* SearchBar() const { return m_searchBar.get(); }
    wq::TarselBackground* Controller() const { return m_controller; }
    TreeViewHost* Host() const { return m_host; }
    const CString& AddText() const { return m_addText; }
    const CString& DeleteText() const { return m_deleteText; }
    const CString& ModifyText() const { return m_modifyText; }
    bool IsAddEnabled() const { return m_addEnabled; }
    bool IsDeleteEnabled() const { return m_deleteEnabled; }
    bool IsModifyEnabled() const { return m_modifyEnabled; }
    bool IsExportEnabled() const { return m_exportEnabled; }

    /** The search bar's request: `advance` for Next and Previous, `forward` for their direction.
     *  Only an explicit step that finds nothing says "No Match!". */
    void Search(const CString& text, bool advance, bool forward);
    /** Selecting an item: the settings it shows, the command states, the state timer. */
    void OnSelectItem(HTREEITEM item);
    bool IsItemOnline(HTREEITEM item) const;
    /** The lines of the context menu for the selected item; empty when none is offered. */
    virtual std::vector<MenuEntry> ContextMenuEntries();

    // The hooks, with the base behaviour.
    virtual void RegisterKernelMessages() {}
    /** The node of a recorder this tree shows (null: none); the tree fills from it when it
     *  comes up after the recorder's nodes were announced. */
    virtual wq::CEleWrapper* NodeOfUnit(const wq::CVantorUnit&) const { return nullptr; }
    /** Rebuilds from the node of every recorder the kernel has. */
    void CatchUp();
    virtual void Populate() {}
    virtual void Reselect();
    virtual CWnd* CreateTree();
    virtual bool CanOpenSettings(wq::CElementBase*) { return true; }
    virtual void ShowInformation(const wq::CEleInfo& info);
    virtual void OnElementSelected(wq::CElementBase*) {}
    virtual void OnElementDoubleClick(wq::CElementBase* element);
    virtual void AddFromFolder(wq::CEleWrapper*) {}
    virtual void AddItem(HTREEITEM) {}
    virtual void DeleteItem(HTREEITEM) {}
    virtual void OpenSettings(wq::CElementBase* element);
    virtual void UpdateCommandTexts();
    virtual void UpdateAddState() { m_addEnabled = true; }
    virtual void UpdateDeleteState() { m_deleteEnabled = true; }
    virtual void UpdateModifyState();

    /** The element whose settings a selection shows: the main channel of a sub-channel, the
     *  channel of a digital I/O point, else the element itself. */
    wq::CElementBase* GetSettingsTarget(wq::CElementBase* element) const;
    /** The GUID of the recorder element of the item's element; false without one. */
    bool GetItemVantorGuid(HTREEITEM item, GUID& guid) const;
    wq::CElementBase* SelectedElement() const;

    void AddMapOrItem();
    void ExportChannel();

protected:
    void SetCommandTexts(const CString& add, const CString& del, const CString& modify)
    {
        m_addText = add;
        m_deleteText = del;
        m_modifyText = modify;
    }
    void SetCommandStates(bool add, bool del, bool modify)
    {
        m_addEnabled = add;
        m_deleteEnabled = del;
        m_modifyEnabled = modify;
    }
    /** Subscribes this view to a kernel message. */
    void Subscribe(UINT message);
    /** The recorder-level right for the element's unit; false without unit. */
    bool HasRight(const wq::CElementBase* element, const WCHAR* function) const;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    afx_msg void OnTreeDoubleClick(NMHDR* header, LRESULT* result);
    /** Enter on an item: a camera or a map goes into the pattern's chosen cell, as its drag
     *  there would bring it. */
    afx_msg void OnTreeReturn(NMHDR* header, LRESULT* result);
    afx_msg void OnCommandShowInCell();
    afx_msg void OnCommandAdd();
    afx_msg void OnCommandDelete();
    afx_msg void OnCommandModify();
    afx_msg void OnCommandExport();
    afx_msg LRESULT OnTreeButtonAdd(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTreeButtonRemove(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTreeButtonUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKernelElementUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKernelChannelStateUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKernelNodeUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKernelPlainNodeUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKernelNodeRemoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKernelCustomConfigChanged(WPARAM wParam, LPARAM lParam);

    /** An item's double-click: true when it stood for an element (the tree then does not
     *  expand or collapse it). */
    bool OnItemDoubleClick(HTREEITEM item);
    /** Refreshes the item showing the element (its text and icon). */
    void OnElementUpdate(wq::CElementBase* element);

private:
    HTREEITEM FindNextMatch(const CString& upperText, HTREEITEM start, bool forward, bool advance) const;
    HTREEITEM Step(HTREEITEM item, bool forward) const;
    /** The tool bar's buttons from the command states (all off without the tool bar). */
    void ShowButtonStates();
    void Unsubscribe();

    wq::TarselBackground* m_controller;
    TreeViewHost* m_host;
    CWnd* m_mainChild = nullptr;
    HTREEITEM m_currentItem = nullptr;
    CTipTreeCtrl m_tree;
    std::unique_ptr<CTabToolBar> m_toolBar;
    std::unique_ptr<CSearchToolBar> m_searchBar;
    std::unique_ptr<CPopupDialogController> m_popup; //< hidden; opens the channel information
    CString m_addText;
    CString m_modifyText;
    CString m_deleteText;
    bool m_addEnabled = true;
    bool m_deleteEnabled = true;
    bool m_modifyEnabled = true;
    bool m_showToolBar = true;
    bool m_showSearchBar = true;
    bool m_exportEnabled = false;
    std::vector<UINT> m_subscribed;
};
