#pragma once

// What the side tabs' element trees ask of the main program: the settings of the selected element
// in the main window's settings view, the modal settings dialog of an element (the camera
// settings dialog for a camera channel), live play in the stand-alone player, the export-clip
// dialog and the add-map dialog.
//
// Thread: the user-interface thread only.

#include "Pelion/shell/trees/TreeViewHost.h"

class CWnd;

namespace wq {
class TarselBackground;
}

class CSideTreeHost final : public TreeViewHost {
public:
    CSideTreeHost(wq::TarselBackground* kernel, CWnd* owner) : m_kernel(kernel), m_owner(owner) {}

    void ShowSettings(wq::CElementBase* target, wq::CElementBase* second) override;
    void ShowInformation(const wq::CEleInfo& info) override;
    void OpenSettingsDialog(wq::CElementBase* target, wq::CElementBase* second) override;
    void ModifyInstalledCameras(const std::vector<GUID>& channels) override;
    void PlayLive(wq::CEleChannel& channel) override;
    /** The export-clip dialog for the recorder, with the channel ticked (empty: none). */
    void ExportClip(const std::u16string& channelId, GUID recorder) override;
    void AddMap() override;
    /** The main view's pattern, while it is on show. */
    bool CanShowInCell() override;
    bool ShowInCell(const std::u16string& payload) override;
    /** The auto-find dialog for the recorder; the manual way installs nothing yet. */
    CameraInstallOutcome InstallCameras(CameraInstallWay way, GUID recorder, uint32_t vendorMask) override;

private:
    wq::TarselBackground* m_kernel;
    CWnd* m_owner;
};
