#pragma once

// What a cell does with the payloads dropped on it: open a channel, swap with or copy a viewer,
// become the region viewer of a region, open a map; refusals post the cell's error message.

#include "Pelion/viewer/dnd/DragDropPayload.h"

#include <optional>

/** What a drop needs of its cell (implemented by the cell panel; user-interface thread). */
class IDropCell {
public:
    /** The pattern's display number; nothing without a pattern handler. */
    virtual std::optional<int32_t> DisplayNumber() = 0;
    virtual int32_t ViewerId() = 0;
    /** Restarts the pattern's return-to-live timer when the cell holds it. */
    virtual void RestartAutoToLive() = 0;
    /** The position a playback stream opens at. */
    virtual void SetPlayRange(double start, bool forward, double speed, bool paused) = 0;
    virtual void OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel) = 0;
    /** Asks the pattern for the focus (only with a pattern handler). */
    virtual void FocusViewer() = 0;
    virtual void SwapViewers(int32_t sourceViewer) = 0;
    virtual void LoadViewer(const ViewerInfo& info) = 0;
    virtual void OpenMap(const std::u16string& url) = 0;
    /** Makes the cell the region viewer of that region when both identities name something alive;
     *  false (and nothing changed) otherwise. */
    virtual bool MakeRoiViewerOf(int32_t sourceViewer, int32_t sourceRegion) = 0;
    /** Shows the (translated) text in the cell's error box, posted. */
    virtual void ShowError(const std::u16string& text) = 0;

protected:
    ~IDropCell() = default;
};

namespace viewer_dnd {

/** Applies each element in order (see the header of DragDropPayload for what each carries). */
void ApplyDrop(IDropCell& cell, const std::vector<DropItem>& items);

} // namespace viewer_dnd
