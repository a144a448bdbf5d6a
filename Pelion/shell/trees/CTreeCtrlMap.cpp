/*
 * Shows the kernel's single map node and rebuilds the tree below it when the kernel announces a
 * map change.
 */
#include "Pelion/shell/trees/CTreeCtrlMap.h"

#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"

using namespace wq;

BEGIN_MESSAGE_MAP(CTreeCtrlMap, CTreeCtrlView)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE, &CTreeCtrlMap::OnKernelMapUpdate)
END_MESSAGE_MAP()

void CTreeCtrlMap::RegisterKernelMessages()
{
    // The map update must be subscribed here as well as listed in the message map above, or
    // OnKernelMapUpdate is never reached.
    for (UINT message : {wm_BK_MSG_ELEMENT_UPDATE, wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE, wm_BK_MSG_ELE_WRAPPER_REMOVED,
                         wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED})
        Subscribe(message);
}

void CTreeCtrlMap::Populate()
{
    // Every recorder unit shares the kernel's one map node.
    if (Controller()->IsMultiNvr())
        Tree().AddRootItem();
    else if (Controller()->GetVantorUnitCount() == 0)
        return;
    Tree().RebuildFromNode(Controller()->GetMapWrapper(), false);
}

LRESULT CTreeCtrlMap::OnKernelMapUpdate(WPARAM, LPARAM lParam)
{
    if (CEleWrapper* node = NoticeObject<CEleWrapper>(lParam))
        Tree().RebuildFromNode(node, false);
    return 0;
}
