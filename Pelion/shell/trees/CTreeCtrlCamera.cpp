/*
 * Fills a tree with the channel nodes of the recorder units and turns a double-click into either
 * live playback or a digital-output dialog. Playback is handed to the host, while the dialog runs
 * here modally on an adapter around the controller. The update methods keep this tree's Add,
 * Delete and Modify commands off whatever is selected.
 */
#include "Pelion/shell/trees/CTreeCtrlCamera.h"

#include "Pelion/common/dialogs/CDlgDOControl.h"
#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "Pelion/shell/trees/TreeViewHost.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/messages/VantorMessageNames.h"

using namespace wq;

CEleWrapper* CTreeCtrlCamera::NodeOfUnit(const CVantorUnit& unit) const { return TarselBackground::ChannelNode(unit); }

void CTreeCtrlCamera::RegisterKernelMessages()
{
    for (UINT message : {wm_BK_MSG_ELEMENT_UPDATE, wm_BK_MSG_CHANNEL_STATE_UPDATE, wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE,
                         wm_BK_MSG_ELE_WRAPPER_REMOVED, wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED})
        Subscribe(message);
}

void CTreeCtrlCamera::OnElementDoubleClick(CElementBase* element)
{
    if (!HasRight(element, u"CONFIG_CAMERA"))
        return;
    // The branch is chosen by type alone, so a channel whose class is not supported at run time
    // ends here without any action.
    if (auto* channel = dynamic_cast<CEleChannel*>(element)) {
        if (CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass()) && Host() != nullptr)
            Host()->PlayLive(*channel);
    } else if (auto* point = dynamic_cast<CEleDIO*>(element); point != nullptr && point->IsOutput()) {
        pelion::TarselControlsKernel kernel(*Controller());
        CDlgDOControl dialog(point, kernel, this);
        dialog.DoModal();
    }
}

// SetCommandStates takes all three states at once, so each of these updates passes false for its
// own command and hands the other two back as they stand.
void CTreeCtrlCamera::UpdateAddState() { SetCommandStates(false, IsDeleteEnabled(), IsModifyEnabled()); }
void CTreeCtrlCamera::UpdateDeleteState() { SetCommandStates(IsAddEnabled(), false, IsModifyEnabled()); }
void CTreeCtrlCamera::UpdateModifyState() { SetCommandStates(IsAddEnabled(), IsDeleteEnabled(), false); }
