#pragma once

// What the side tabs' element trees ask of the main program: the modal settings dialog of an
// element, with the recorder pages built so far, and the add-map dialog. Showing settings in
// the main window, live play from the tree and the clip export wait for the views that do them.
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
    void PlayLive(wq::CEleChannel&) override {}
    /** The export-clip dialog for the recorder, with the channel ticked (empty: none). */
    void ExportClip(const std::u16string& channelId, GUID recorder) override;
    void AddMap() override;

private:
    wq::TarselBackground* m_kernel;
    CWnd* m_owner;
};
