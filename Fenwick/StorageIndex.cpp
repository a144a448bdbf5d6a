#include "Fenwick/StorageIndex.h"

#include "Fenwick/FenwickText.h"
#include "sqlite/CppSQLite3.h"

namespace fenwick {

namespace {

std::string Cell(const wq::CppSQLite3Query& q, int column)
{
    std::string text = q.TextColumn(column, "");
    if (text.size() > kMaxStorageIndexCellBytes)
        text.resize(kMaxStorageIndexCellBytes);
    return text;
}

} // namespace

StorageIndexRead ReadStorageIndex(const std::string& path, int maxRows)
{
    StorageIndexRead read;
    try {
        wq::CppSQLite3DB db;
        // Read only: looking at an index never changes it, and a missing file is not created.
        db.OpenReadOnly(path);
        // The index comes from a recorder's disk: its schema is outside input.
        db.DistrustSchemas();
        db.RequirePlainTables("main", {"tbl_fmf"});
        wq::CppSQLite3Query q = db.ExecuteQuery("SELECT * FROM tbl_fmf ORDER BY ava_file_id;");
        for (; !q.AtEnd() && static_cast<int>(read.rows.size()) < maxRows; q.Step())
            read.rows.push_back({Cell(q, 0), Cell(q, 1), Cell(q, 3), IndexTimeText(q.Int64Column(4, 0)),
                                 IndexTimeText(q.Int64Column(5, 0)), Cell(q, 6), std::to_string(q.IntColumn(7, 0))});
        read.more = !q.AtEnd();
        db.Close();
    } catch (const wq::CppSQLite3Exception& e) {
        read.error = e.what();
    }
    return read;
}

} // namespace fenwick
