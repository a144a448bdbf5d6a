#include "TarselCommon/config/ProductProfileHandler.h"

#include <cstdio>

#include "TarselCommon/config/HandlerCall.h"

namespace wq {

const CMsgProductEdition CMsgProductEdition::null;
const CMsgProductProfile CMsgProductProfile::null;
const CMsgProductProfileVersion CMsgProductProfileVersion::null;

void CMsgProductEdition::dump() const
{
    std::printf("edition: %s\n", edition.c_str());
}

void CMsgProductProfile::dump() const
{
    std::printf("display_mode_max_viewer_number: %d, alarm_mode_max_viewer_number: %d, lumo_view_max_viewer_number: %d\n",
                display_mode_max_viewer_number, alarm_mode_max_viewer_number, lumo_view_max_viewer_number);
}

void CMsgProductProfileVersion::dump() const
{
    std::printf("major: %d, minor: %d, revision: %s\n", major, minor, revision.c_str());
}

ProductProfileHandler::ProductProfileHandler(ProductVersion::retval version) : ConfigHandler(version)
{
    init_sql_info();
}

ProductProfileHandler::~ProductProfileHandler() = default;

void ProductProfileHandler::init_sql_info()
{
    add_version_table_sql();
    sql_list_.emplace_back(m_editionTable, "CREATE TABLE " + m_editionTable + " (edition TEXT);");
    sql_list_.emplace_back(m_profileTable, "CREATE TABLE " + m_profileTable
                                               + " (edition TEXT PRIMARY KEY, display_mode_max_viewer_number INTEGER, "
                                                 "alarm_mode_max_viewer_number INTEGER, "
                                                 "lumo_view_max_viewer_number INTEGER);");
}

int ProductProfileHandler::queryProductEdition(CMsgProductEdition& edition)
{
    WQ_HANDLER_CALL(
        CppSQLite3Query q = db_.ExecuteQuery("SELECT edition FROM tbl_product_edition");
        if (q.AtEnd())
            return 0;
        edition.edition = q.TextColumn(0, "");
        return 1;)
}

int ProductProfileHandler::queryProductProfile(CMsgProductProfile& profile, const std::string& edition)
{
    WQ_HANDLER_CALL(
        CppSQLite3Query q = db_.ExecuteQuery(
            "SELECT display_mode_max_viewer_number,alarm_mode_max_viewer_number,lumo_view_max_viewer_number "
            "FROM tbl_product_profile WHERE edition = ?",
            {edition});
        if (q.AtEnd())
            return 0;
        profile.display_mode_max_viewer_number = q.IntColumn(0, 0);
        profile.alarm_mode_max_viewer_number = q.IntColumn(1, 0);
        profile.lumo_view_max_viewer_number = q.IntColumn(2, 0);
        return 1;)
}

} // namespace wq
