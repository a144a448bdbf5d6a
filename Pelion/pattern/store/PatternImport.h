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

/** The import in parts, for a start that reads on the settings writer's thread and applies the
 *  settings on the user-interface thread (the display options are that thread's). The tour-list
 *  half of ImportOlderPatternFiles: true when the file was stored and deleted. */
bool ImportOlderTourList(const std::string& folder, PatternSet& set, std::shared_ptr<wq::VmsConfigHandler> store = nullptr);
/** The older settings file's text when there is one to import (nothing applied); empty
 *  otherwise. */
std::u16string ReadOlderSettings(const std::string& folder);
/** The older settings file's end, told whether its options were stored: deleted once stored,
 *  kept (and logged) when not. True when it was stored and deleted. */
bool OlderSettingsStored(const std::string& folder, bool stored);
