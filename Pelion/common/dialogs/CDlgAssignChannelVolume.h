#pragma once

// Picks the volume a channel records on: the volume form lists every volume of the channel's
// recorder (in the order of the recorder's storage node) with its disks and channels, the first
// chosen at the start. OK needs a choice; after it the caller reads the chosen volume's id.

#include "Pelion/common/dialogs/CFormViewAssignVoluemStorage.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/ControlsKernel.h"
#include "TarselCommon/controls/CWqdWnd.h"

#include <memory>

namespace wq {
class CElementBase;
} // namespace wq

class CDlgAssignChannelVolume : public pelion::CommonDialog<CWqdDialog> {
public:
    /** `channel` is cloned: the dialog keeps no pointer into the element model. */
    CDlgAssignChannelVolume(pelion::ControlsKernel& kernel, const wq::CElementBase* channel, CWnd* parent = nullptr);
    ~CDlgAssignChannelVolume() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    /** Tab presses go to the volume form, which moves the focus through it. */
    BOOL PreTranslateMessage(MSG* msg) override;

    /** The chosen volume's id; empty until OK. */
    const CString& Volume() const { return m_volume; }
    CFormViewAssignVoluemStorage& Form() { return m_form; }

private:
    pelion::ControlsKernel& m_kernel;
    std::unique_ptr<wq::CElementBase> m_channel;
    CFormViewAssignVoluemStorage m_form;
    CString m_volume;
};
