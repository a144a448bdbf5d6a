#pragma once

// The one-time import of the older pattern files of the configuration folder ("tourlist.xml",
// "pattern.xml") into the settings database. A file is deleted only after the database took its
// content; a file that is missing, does not load or cannot be stored stays where it is.

#include <memory>
#include <string>

class PatternSet;

namespace wq {
class VmsConfigHandler;
}

struct PatternImportResult {
    bool tourListImported = false; //< the tour-list file was stored and deleted
    bool settingsImported = false; //< the settings file was stored and deleted
};

/** `folder` ends with a separator. The set names the user, display and profile; on a successful
 *  tour-list import it holds the imported patterns. */
PatternImportResult ImportOlderPatternFiles(const std::string& folder, PatternSet& set,
                                            std::shared_ptr<wq::VmsConfigHandler> store = nullptr);
