#pragma once

// Fuzz entry for the storage index (".fmf", an SQLite file from a recorder's disk) as the file
// tool lists it: the bytes are the index file. A refusal (an error text) is an expected outcome;
// a crash, a sanitizer report, more rows or longer texts than the list keeps, or an input that
// makes the read run or grow without bound is a finding. The seeds are indexes with the table as
// recorders write it: empty, of a few rows, with an id that names another folder.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Fenwick/StorageIndex.h"
#include "sqlite/CppSQLite3.h"

namespace wq::fuzz {

namespace fmf_detail {

/** The run's index file, in a folder of its own. */
inline const std::string& IndexPath()
{
    static const std::string path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "wq-fuzz-fmf-XXXXXX").string();
        return mkdtemp(pattern.data()) ? pattern + "/index.fmf" : std::string();
    }();
    return path;
}

inline std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace fmf_detail

inline void FuzzStorageIndex(const uint8_t* data, size_t size)
{
    const std::string& path = fmf_detail::IndexPath();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const fenwick::StorageIndexRead read = fenwick::ReadStorageIndex(path, 64);
    if (read.rows.size() > 64) {
        std::fprintf(stderr, "more rows read than asked for\n");
        std::abort();
    }
    for (const fenwick::StorageIndexRow& row : read.rows)
        for (const std::string* text : {&row.id, &row.repository, &row.channel, &row.state})
            if (text->size() > fenwick::kMaxStorageIndexCellBytes) {
                std::fprintf(stderr, "a text longer than the list keeps\n");
                std::abort();
            }
}

inline std::vector<std::string> StorageIndexSeeds()
{
    std::string folder = (std::filesystem::temp_directory_path() / "wq-fmf-seed-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return {};
    std::vector<std::string> seeds;
    const std::vector<std::vector<std::string>> tables = {{}, {"0001", "0002", "0003"}, {"../../etc/x", std::string(300, 'n')}};
    for (size_t i = 0; i < tables.size(); ++i) {
        const std::string path = folder + "/" + std::to_string(i) + ".fmf";
        try {
            CppSQLite3DB db;
            db.Open(path);
            db.ExecuteUpdate(
                "CREATE TABLE tbl_fmf (ava_file_id TEXT DEFAULT '0000', repos_id INTEGER DEFAULT 0, repos_base TEXT "
                "DEFAULT '?', channel_id TEXT DEFAULT '0:0', start_time INTEGER DEFAULT 0, end_time INTEGER DEFAULT 0, "
                "state TEXT DEFAULT 'E', volume_id INTEGER DEFAULT 0, PRIMARY KEY (ava_file_id, repos_id));");
            int64_t start = 1500000000;
            for (const std::string& id : tables[i]) {
                db.ExecuteUpdate("INSERT INTO tbl_fmf VALUES (?, 3, '/media/disk', '7:0', ?, ?, 'F', 1);",
                                 {id, start, start + 600});
                start += 600;
            }
            db.Close();
            seeds.push_back(fmf_detail::Read(path));
        } catch (const CppSQLite3Exception&) {
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return seeds;
}

} // namespace wq::fuzz
