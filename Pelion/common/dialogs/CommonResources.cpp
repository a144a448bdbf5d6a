#include "Pelion/common/dialogs/CommonResources.h"

#include "Pelion/common/dialogs/CommonBitmaps.h"
#include "Pelion/common/dialogs/Templates.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"

namespace pelion {

HINSTANCE CommonModule()
{
    static const HINSTANCE module = [] {
        const HINSTANCE registered = wq::mfc::RegisterResourceModule(u"PelionCommon", detail::DialogTemplates());
        RegisterCommonBitmaps(registered);
        return registered;
    }();
    return module;
}

CString Trans(const WCHAR* key) { return wq::ele::Tr(key); }

void TranslateDialog(CWnd* dialog) { wq::TarselUtility::SetMT_LAN_DLG(dialog); }

void MakeTaskDialogFonts(CFont& body, CFont& large)
{
    LOGFONTW font{};
    wq::CGuiProfiler::GetInstance()->GetLogFont(font);
    font.lfWeight = 400;
    font.lfItalic = 0;
    body.DeleteObject();
    body.CreateFontIndirect(&font);
    font.lfHeight = -(12 * 96 / 72); // 12 points on the screen
    large.DeleteObject();
    large.CreateFontIndirect(&font);
}

} // namespace pelion
