#include "Pelion/pattern/store/PatternImport.h"

#include <unistd.h>

#include <log4cpp/Category.hh>

#include "Pelion/pattern/model/PatternSet.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternFiles.h"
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

bool ImportOlderTourList(const std::string& folder, PatternSet& set, std::shared_ptr<VmsConfigHandler> store)
{
    const std::string tourList = folder + "tourlist.xml";
    PatternSet imported = set;
    imported.patterns.clear();
    if (!TourlistXmlLoader(&imported).Load(FromUtf8(tourList)))
        return false;
    if (!TourlistDbLoader(&imported, std::move(store)).Save(FromUtf8(tourList))) {
        WQ_LOG(ImportLog(), 300, kPatternCode, "ImportOlderPatternFiles: the tour list of %s cannot be stored; the file stays",
               tourList.c_str());
        return false;
    }
    set.patterns = imported.patterns;
    return Delete(tourList);
}

std::u16string ReadOlderSettings(const std::string& folder)
{
    std::string bytes;
    if (ReadTextFile(folder + "pattern.xml", bytes) != FileRead::Read || bytes.empty())
        return {};
    return FromUtf8(bytes);
}

bool OlderSettingsStored(const std::string& folder, bool stored)
{
    const std::string settings = folder + "pattern.xml";
    if (stored)
        return Delete(settings);
    WQ_LOG(ImportLog(), 300, kPatternCode, "ImportOlderPatternFiles: the settings of %s cannot be stored; the file stays",
           settings.c_str());
    return false;
}

PatternImportResult ImportOlderPatternFiles(const std::string& folder, PatternSet& set,
                                            std::shared_ptr<VmsConfigHandler> store)
{
    PatternImportResult result;
    result.tourListImported = ImportOlderTourList(folder, set, store);
    const std::u16string settings = ReadOlderSettings(folder);
    if (!settings.empty()) {
        PatternSettingsXmlLoader().ParseSettings(settings);
        result.settingsImported = OlderSettingsStored(folder, PatternSettingsDbLoader(store).Save(set.user));
    }
    return result;
}
