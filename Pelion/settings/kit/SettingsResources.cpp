#include "Pelion/settings/kit/SettingsResources.h"

#include "Pelion/settings/kit/ElementUpdate.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/pages/ScheduleStorageResources.h"
#include "TarselKernel/elements/EleXml.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

HINSTANCE SettingsModule()
{
    static const HINSTANCE module = [] {
        std::vector<DialogTemplate> all = ContainerTemplates();
        for (DialogTemplate& page : PageTemplates())
            all.push_back(std::move(page));
        for (DialogTemplate& page : OperatorPageTemplates())
            all.push_back(std::move(page));
        for (DialogTemplate& page : ScheduleStorageTemplates())
            all.push_back(std::move(page));
        return RegisterResourceModule(u"PelionSettings", std::move(all));
    }();
    return module;
}

CString Trans(const WCHAR* key) { return wq::ele::Tr(key); }

std::vector<DialogTemplate> ContainerTemplates()
{
    std::vector<DialogTemplate> t;
    DialogTemplate dialog;
    dialog.id = IDD_PAGE_CONTAINER;
    dialog.caption = u"@#Config Setting Page@@1-25-090219";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
    dialog.cx = 792;
    dialog.cy = 598;
    dialog.items = {
        Hidden(Control(kChangedMeanwhileKey, IDC_CHANGED_MEANWHILE, u"STATIC", 0, 6, 585, 290, 10)),
        Hidden(PushButton(kReloadChangedKey, IDC_RELOAD_CHANGED, 298, 582, 56, 14)),
        Hidden(PushButton(u"@#Copy To...@@1-25-090219", IDC_COPY_TO, 364, 582, 110, 14)),
        Hidden(PushButton(u"@#Default Setting@@1-25-090219", IDC_DEFAULT_SETTING, 482, 582, 110, 14)),
        Hidden(Control(u"", IDC_BUTTON_SEPARATOR, u"STATIC", 0x0010 /*SS_ETCHEDVERT*/, 602, 582, 1, 12)),
        DefPushButton(u"@#OK@@1-25-090219", IDOK, 614, 582, 56, 14),
        PushButton(u"@#Cancel@@1-25-090219", IDCANCEL, 674, 582, 56, 14),
        PushButton(u"@#Apply@@1-25-090219", IDC_APPLY, 734, 582, 56, 14),
    };
    t.push_back(std::move(dialog));
    for (const UINT id : {IDD_PAGE_FORM_VIEW, IDD_SCROLL_FORM}) {
        DialogTemplate form;
        form.id = id;
        form.style = WS_CHILD;
        form.cx = 10;
        form.cy = 10;
        t.push_back(std::move(form));
    }
    return t;
}

} // namespace pelion::settings
