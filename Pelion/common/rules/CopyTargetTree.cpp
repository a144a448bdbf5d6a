/*
 * Finds the channels that can take a copy of a channel's settings, and copies the settings to one
 * target at a time. Collect walks the node tree and turns nodes into channels through the caller's
 * lookup; Copy takes its sections from CopySettingsRules and reports each changed channel through
 * the update callback.
 */
#include "Pelion/common/rules/CopyTargetTree.h"

#include "Pelion/common/rules/CopySettingsRules.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleWrapper.h"

namespace pelion {

namespace {

ChannelFacts FactsOf(const wq::CEleChannel& channel)
{
    return {channel.vmodel, channel.channel_id, channel.visible, channel.is_sub_channel};
}

/** Depth-first, bounded by the tree's own depth (the kernel builds it a few levels deep). */
void Walk(const wq::CEleWrapper* node, const ChannelFacts& source, const CopyTargetTree::Lookup& lookup,
          std::vector<CopyTargetTree::Target>& out, bool root)
{
    if (node == nullptr || !node->IsVisible())
        return;
    if (!root) {
        // A null result or an element that is no channel fails the cast, and the walk goes on to
        // its children.
        if (auto* channel = dynamic_cast<wq::CEleChannel*>(lookup(node->GetElementBaseGuid()))) {
            if (!CopySettingsRules::IsTarget(source, FactsOf(*channel)))
                return;
            // No return here: the children of an accepted channel are examined too. The channel
            // pointer is the lookup's own and is not owned by the result.
            out.push_back({node->GetGuid(), channel});
        }
    }
    for (unsigned i = 0; i < node->GetChildWrapperCount(); ++i)
        Walk(node->GetChildWrapper(i), source, lookup, out, false);
}

} // namespace

std::vector<CopyTargetTree::Target> CopyTargetTree::Collect(const wq::CEleWrapper* root, const wq::CEleChannel& source,
                                                            const Lookup& lookup)
{
    std::vector<Target> out;
    Walk(root, FactsOf(source), lookup, out, true);
    return out;
}

int CopyTargetTree::Copy(wq::CEleChannel& source, wq::CEleChannel& target, uint32_t mode, const Update& update)
{
    const uint32_t sections = CopySettingsRules::CopiedSections(mode);
    if (sections == 0)
        return 0;
    const uint32_t sent = CopySettingsRules::UpdateSections(mode);
    if (sections != CopySettingsRules::kVideo) {
        target.CopyGroupValues(&source, sections);
        update(target, sent);
        return 1;
    }
    int updates = 0;
    auto copyVideo = [&](wq::CEleChannel& to, wq::CEleChannel& from) {
        to.CopyGroupValues(&from, sections);
        to.CopyRecordingBuffer(&from);
        // Sent after both copies, so the update sees the new recording buffer as well.
        update(to, sent);
        ++updates;
    };
    copyVideo(target, source);
    // A pair with a null on either side is skipped without ending the loop, so a video copy
    // returns 1 to 3 updates.
    for (int i = 0; i < 2 && target.HasSubChannel(); ++i) {
        wq::CEleChannel* to = target.GetSubChannel(i);
        wq::CEleChannel* from = source.GetSubChannel(i);
        if (to != nullptr && from != nullptr)
            copyVideo(*to, *from);
    }
    return updates;
}

} // namespace pelion
