#pragma once

// A storage index read for the list: the rows of its table tbl_fmf in recording-id order, each
// as the texts the dialog shows. Read only; what an index can make the tool keep is bounded.

#include <string>
#include <vector>

namespace fenwick {

/** One row: recording id, repository id, channel, start and end time, state, volume id. */
struct StorageIndexRow {
    std::string id;
    std::string repository;
    std::string channel;
    std::string start;
    std::string end;
    std::string state;
    std::string volume;
};

struct StorageIndexRead {
    std::vector<StorageIndexRow> rows;
    bool more = false;  //< the index holds more rows than were read
    std::string error;  //< why it could not be read (empty: it was)
};

/** At most this many rows are read. */
inline constexpr int kMaxStorageIndexRows = 100000;
/** Texts longer than this are cut (an id that long is refused anyway). */
inline constexpr size_t kMaxStorageIndexCellBytes = 256;

/** Reads the index at `path`; a failure leaves the rows read before it and says why. */
StorageIndexRead ReadStorageIndex(const std::string& path, int maxRows = kMaxStorageIndexRows);

} // namespace fenwick
