#pragma once

// What the side tabs' element trees ask of the main program: the modal settings dialog of an
// element, with the recorder pages built so far, live play in the stand-alone player, the
// export-clip dialog and the add-map dialog. Showing settings in the main window waits for the
// view that does it.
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

    void ShowSettings(wq::CElementBase*, wq::CElementBase*) override {}
    void ShowInformation(const wq::CEleInfo&) override {}
    void OpenSettingsDialog(wq::CElementBase* target, wq::CElementBase* second) override;
    void PlayLive(wq::CEleChannel& channel) override;
    /** The export-clip dialog for the recorder, with the channel ticked (empty: none). */
    void ExportClip(const std::u16string& channelId, GUID recorder) override;
    void AddMap() override;

private:
    wq::TarselBackground* m_kernel;
    CWnd* m_owner;
};
