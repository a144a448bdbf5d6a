#pragma once

#include <mutex>
#include <string>

#include "TarselCommon/config/ConfigHandler.h"

namespace wq {

struct TARSELCOMMON_API CMsgProductEdition {
    std::string edition;
    virtual void dump() const;
    static const CMsgProductEdition null;
};

struct TARSELCOMMON_API CMsgProductProfile {
    int display_mode_max_viewer_number = 0;
    int alarm_mode_max_viewer_number = 0;
    int lumo_view_max_viewer_number = 0;
    virtual void dump() const;
    static const CMsgProductProfile null;
};

struct TARSELCOMMON_API CMsgProductProfileVersion {
    int major = -1;
    int minor = -1;
    std::string revision;
    virtual void dump() const;
    static const CMsgProductProfileVersion null;
};

/** Read-only handler of the shipped product_profile.cpd. */
class TARSELCOMMON_API ProductProfileHandler : public ConfigHandler {
public:
    explicit ProductProfileHandler(ProductVersion::retval version = MakeProductVersion(2, 3, 1));
    ~ProductProfileHandler() override;

    bool ready() override { return true; }

    /** The first row of tbl_product_edition: 1 and the edition, or 0 for an empty table. */
    int queryProductEdition(CMsgProductEdition& edition);
    /** The limits of the edition (matched literally): 1 when found, 0 when not. */
    int queryProductProfile(CMsgProductProfile& profile, const std::string& edition);

protected:
    void init_sql_info() override;

private:
    std::recursive_timed_mutex m_mutex;
    // The creation list uses the names the queries read, so that a file made by create_db
    // (tests, tools) serves the queries.
    std::string m_editionTable = "tbl_product_edition";
    std::string m_profileTable = "tbl_product_profile";
};

} // namespace wq
