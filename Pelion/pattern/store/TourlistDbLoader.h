#pragma once

// Tour lists in the settings database (vms.db): one tour-list row per (user, display), one row
// per pattern and, per viewer, its display flags, stream, map and regions. Every stream comes back
// live: the tables keep no playback state. A save replaces the stored list in one transaction,
// with the new numbers taken inside it; a failed save leaves the stored list as it was and is
// reported.

#include <memory>
#include <string>
#include <vector>

#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "TarselCommon/config/tables/PatternTables.h"
#include "TarselCommon/config/tables/ViewerTables.h"

namespace wq {
class VmsConfigHandler;
}

class TourlistDbLoader : public ITourListLoader {
public:
    /** The caller owns the set. Without a handler the process's store is used (its manager
     *  raises its calling-sequence error when the store is not open). */
    explicit TourlistDbLoader(PatternSet* set, std::shared_ptr<wq::VmsConfigHandler> store = nullptr);

    /** Replaces the set's patterns with the stored list of (user, application, 1). `path` is
     *  not used. True. */
    bool Load(const std::u16string& path) override;
    /** Stores the set's patterns as that list, replacing the stored one. `path` is not used.
     *  False when the store refused the save (the stored list then unchanged). */
    bool Save(const std::u16string& path) override;
    /** As Save, on the store's writer thread: the set's rows are taken at once, the user's id
     *  is looked up and the list replaced there. */
    void SaveLater(const std::u16string& path, Stored stored) override;
    /** The settings writer's key of one user's list of one display. */
    static std::string WriteKey(const std::u16string& user, const std::u16string& application);

private:
    /** The rows of one tour list, numbered relative to the list (the store numbers them). */
    struct Rows {
        wq::CMsgVmsTourList tour;
        std::vector<wq::CMsgVmsPattern> patterns;
        std::vector<wq::CMsgVmsViewerDisplayOption> options;
        std::vector<wq::CMsgVmsVideoStream> streams;
        std::vector<wq::CMsgVmsMap> maps;
        std::vector<wq::CMsgVmsRoi> rois;
    };
    Rows CurrentRows() const;
    static bool Write(wq::VmsConfigHandler& store, const std::u16string& user, Rows rows);
    std::shared_ptr<wq::VmsConfigHandler> Store();
    int UserId(wq::VmsConfigHandler& store) const;

    PatternSet* m_set;
    std::shared_ptr<wq::VmsConfigHandler> m_store;
};
