#pragma once

// Copies a camera channel's video or image settings to the channels of the same recorder that
// have its camera model: the user ticks the targets in a check-box tree; on OK, after a
// question, each ticked channel takes the settings and is written to the recorder (without
// waiting: failures come back through the kernel's failure messages).

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/ControlsKernel.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/win/Guid.h"

#include <memory>
#include <vector>

namespace wq {
class CElementBase;
class CEleChannel;
class CVantorUnit;
} // namespace wq

class CDlgCopySettingFrom : public pelion::CommonDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    /** `mode`: the setting sections to copy, 0x08 (video) or 0x104 (image and camera). */
    CDlgCopySettingFrom(pelion::ControlsKernel& kernel, DWORD mode, std::shared_ptr<wq::CElementBase> channel,
                        CWnd* parent = nullptr);
    ~CDlgCopySettingFrom() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CTreeCtrl& Tree() { return m_tree; }

private:
    /** What an item of the tree stands for: the node of a target channel. */
    struct ItemRecord {
        GUID node;
    };

    wq::CVantorUnit* Unit() const;
    /** The channel the settings come from as the recorder's container holds it now; the one
     *  given when the container no longer has it. */
    wq::CEleChannel* CurrentSource() const;
    /** The ticked item's channel, looked up again; null when its node or element is gone. */
    wq::CEleChannel* ChannelOf(HTREEITEM item) const;

    pelion::ControlsKernel& m_kernel;
    DWORD m_mode;
    std::shared_ptr<wq::CElementBase> m_source;
    GUID m_recorder = GUID_NULL;
    CTreeCtrl m_tree;
    std::vector<ItemRecord> m_records;
};
