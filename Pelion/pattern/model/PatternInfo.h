#pragma once

// One pattern: a layout of the catalogue, one viewer per block of it, a name, a speed and a
// duration. The viewer-id table maps block positions to viewer numbers; the stores write and read
// it so that swapped cells come back where they were.

#include <cstdint>
#include <string>
#include <vector>

#include "Pelion/viewer/model/ViewerInfo.h"

class PatternInfo {
public:
    static constexpr int32_t kKindPattern = 0;
    static constexpr int32_t kKindAlarmPopup = 1;
    static constexpr int32_t kDefaultDurationMs = 5000;

    explicit PatternInfo(const std::u16string& layoutName = std::u16string());
    virtual ~PatternInfo() = default;
    PatternInfo(const PatternInfo&) = default;
    PatternInfo& operator=(const PatternInfo&) = default;

    /** The number of blocks of the layout (1 for a name the catalogue does not know). */
    size_t BlockCount() const;
    /** Empties the viewer-id table and fills it with 1, 2, ... n; the viewers stay. */
    void SetViewerCount(size_t n);
    /** The viewer at a 0-based index; std::out_of_range past the end. */
    ViewerInfo& ViewerAt(size_t index) { return viewers.at(index); }
    const ViewerInfo& ViewerAt(size_t index) const { return viewers.at(index); }
    /** Appends viewers numbered 1 to n. */
    void AddViewers(size_t n);
    /** The same recorder address and port on every viewer; channels stay. */
    void SetAddressForAll(const std::u16string& address, int32_t port);
    /** Resets every viewer of that recorder address (exact) and unit id. True. */
    bool ResetViewersOf(const std::u16string& address, uint32_t unitId);
    /** 1 + the first block position (below the block count) whose table entry is `viewerId`;
     *  0 when the table does not hold it there. */
    int32_t BlockOfViewer(int32_t viewerId) const;

    int32_t kind = kKindPattern;
    int32_t speed = 0; //< 0 high, 1 medium, 2 low
    std::u16string layout;
    std::u16string name;
    std::vector<int32_t> viewerIds; //< entry i: the viewer number shown in block i + 1
    std::vector<ViewerInfo> viewers;
    int32_t duration = kDefaultDurationMs; //< milliseconds; the life of an alarm pop-up
};
