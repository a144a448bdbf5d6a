#pragma once

// Picks the volume a channel records on: one radio button per volume of the channel's recorder
// (in the order of the recorder's storage node), the first chosen at the start. OK needs a
// choice; after it the caller reads the chosen volume's id.

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/ControlsKernel.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/Controls.h"

#include <memory>
#include <vector>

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

    /** The chosen volume's id; empty until OK. */
    const CString& Volume() const { return m_volume; }
    /** The volumes offered, as (id, name), in the order of their buttons. */
    const std::vector<std::pair<CString, CString>>& Offered() const { return m_offered; }
    /** The radio button of the offered volume `index`. */
    CButton* Choice(size_t index) const { return index < m_buttons.size() ? m_buttons[index].get() : nullptr; }

private:
    pelion::ControlsKernel& m_kernel;
    std::unique_ptr<wq::CElementBase> m_channel;
    std::vector<std::pair<CString, CString>> m_offered;
    std::vector<std::unique_ptr<CButton>> m_buttons;
    CString m_volume;
};
