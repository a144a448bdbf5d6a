#include "Pelion/pattern/store/PatternImport.h"

#include <unistd.h>

#include <log4cpp/Category.hh>

#include "Pelion/pattern/model/PatternSet.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternSettingsLoader.h"
#include "Pelion/pattern/store/TourlistDbLoader.h"
#include "xutil/logging.h"

using namespace wq;
using namespace wq::pattern;

namespace {

log4cpp::Category& ImportLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

constexpr uint32_t kPatternCode = 0x020100B0;

bool Delete(const std::string& path)
{
    if (::unlink(path.c_str()) == 0)
        return true;
    WQ_LOG(ImportLog(), 400, kPatternCode, "ImportOlderPatternFiles: %s was imported but cannot be deleted", path.c_str());
    return false;
}

} // namespace

PatternImportResult ImportOlderPatternFiles(const std::string& folder, PatternSet& set,
                                            std::shared_ptr<VmsConfigHandler> store)
{
    PatternImportResult result;
    const std::string tourList = folder + "tourlist.xml";
    PatternSet imported = set;
    imported.patterns.clear();
    if (TourlistXmlLoader(&imported).Load(FromUtf8(tourList))) {
        if (TourlistDbLoader(&imported, store).Save(FromUtf8(tourList))) {
            set.patterns = imported.patterns;
            result.tourListImported = Delete(tourList);
        } else {
            WQ_LOG(ImportLog(), 300, kPatternCode, "ImportOlderPatternFiles: the tour list of %s cannot be stored; the file stays",
                   tourList.c_str());
        }
    }
    const std::string settings = folder + "pattern.xml";
    if (PatternSettingsXmlLoader().Load(FromUtf8(settings))) {
        if (PatternSettingsDbLoader(store).Save(set.user))
            result.settingsImported = Delete(settings);
        else
            WQ_LOG(ImportLog(), 300, kPatternCode, "ImportOlderPatternFiles: the settings of %s cannot be stored; the file stays",
                   settings.c_str());
    }
    return result;
}
