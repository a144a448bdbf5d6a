#pragma once

// The tree of the "device" side tab: the client station, and every recorder with its folders,
// camera channels and digital I/O points. From it the operator installs cameras on a recorder
// (by the program's install dialogs), deletes channels (after a check
// of the volumes, alarm rules and map pages that still use them), opens the settings of the
// station, a recorder, a channel or a point, exports clips, and restarts, reboots or shuts down a
// recorder, each within the signed-in user's rights on that recorder.
//
// Thread: the user-interface thread only.

#include "Pelion/shell/trees/CTreeCtrlView.h"

class CNoBeepTaskDialog;

namespace wq {
class CEleChannel;
}

class CTreeCtrlDevice : public CTreeCtrlView {
    DECLARE_MESSAGE_MAP()

public:
    // The commands of its context menus.
    static constexpr UINT kCmdAddChannel = 32776;
    static constexpr UINT kCmdDelChannel = 32777;
    static constexpr UINT kCmdExport = 32778;
    static constexpr UINT kCmdModifyChannel = 32779;
    static constexpr UINT kCmdModifyRecorder = 32780;
    static constexpr UINT kCmdModifyStation = 32798;
    static constexpr UINT kCmdRestartService = 32799;
    static constexpr UINT kCmdReboot = 32802;
    static constexpr UINT kCmdShutdown = 32803;
    static constexpr UINT kCmdRemoteControl = 32808;

    using CTreeCtrlView::CTreeCtrlView;

    void RegisterKernelMessages() override;
    wq::CEleWrapper* NodeOfUnit(const wq::CVantorUnit& unit) const override;
    void Populate() override;
    bool CanOpenSettings(wq::CElementBase* element) override;
    void OnElementSelected(wq::CElementBase* element) override;
    void OnElementDoubleClick(wq::CElementBase* element) override;
    /** Installs cameras on the item's recorder: the operator chooses manual entry or auto-find,
     *  again after an install dialog that asked to go back, until one installed cameras (whose
     *  settings open then) or the operator gave up. */
    void AddItem(HTREEITEM item) override;
    void DeleteItem(HTREEITEM item) override;
    void OpenSettings(wq::CElementBase* element) override;
    void UpdateCommandTexts() override;
    void UpdateAddState() override;
    void UpdateDeleteState() override;
    void UpdateModifyState() override;
    std::vector<MenuEntry> ContextMenuEntries() override;

    bool IsModifyRecorderEnabled() const { return m_modifyRecorderEnabled; }
    bool IsSystemControlEnabled() const { return m_systemControlEnabled; }
    /** Asks, then sends the recorder of the selection "ServiceRestart", "SystemReboot" or
     *  "SystemShutdown". */
    void ControlSystemService(const WCHAR* command);
    /** The names of the maps whose pages place the channel. */
    std::vector<CString> MapsPlacingChannel(const wq::CEleChannel& channel) const;

protected:
    /** Runs the install choice; the button that ended it (333 manual, 345 auto-find, IDCANCEL). */
    virtual INT_PTR RunInstallChoice(CNoBeepTaskDialog& dialog);

private:
    afx_msg void OnCommandAddChannel();
    afx_msg void OnCommandDelChannel();
    afx_msg void OnCommandExportClip();
    afx_msg void OnCommandSettings();
    afx_msg void OnCommandRestartService();
    afx_msg void OnCommandReboot();
    afx_msg void OnCommandShutdown();
    afx_msg void OnCommandRemoteControl();

    bool m_modifyRecorderEnabled = false;
    bool m_systemControlEnabled = false;
};
