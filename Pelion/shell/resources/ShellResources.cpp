/*
 * Describes the shell's two dialog templates in code and registers them as one module, which both
 * dialogs enter in their DoModal. The identifiers come from the dialog classes, so template and
 * dialog cannot drift apart.
 */
#include "Pelion/shell/resources/ShellResources.h"

#include "Pelion/shell/player/CDlgKestrel.h"
#include "Pelion/shell/popup/CDlgChannelInfo.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Resource.h"

namespace pelion::shell {

HINSTANCE ShellModule()
{
    // The lambda runs on the first call only; later calls return the stored handle.
    static const HINSTANCE module = [] {
        using namespace wq::mfc;
        DialogTemplate player;
        player.id = CDlgKestrel::IDD;
        player.caption = u"@#WQD Player@@1-62-090306";
        player.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
        // Dialog units; CDlgKestrel sets its own pixel size when it opens.
        player.cx = 560;
        player.cy = 470;
        DialogTemplate information;
        information.id = CDlgChannelInfo::IDD;
        information.caption = u"@#Information@@1-7-090219";
        information.cx = 200;
        information.cy = 90;
        information.items = {LText(u"", CDlgChannelInfo::IDC_TEXT, 7, 7, 186, 56),
                             DefPushButton(u"@#OK@@1-0-090219", IDOK, 75, 69, 50, 14)};
        return RegisterResourceModule(u"PelionShell", {player, information});
    }();
    return module;
}

} // namespace pelion::shell
