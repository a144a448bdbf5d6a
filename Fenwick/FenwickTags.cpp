/*
 * Defines the tags' destructors and moves each child into its group, which frees it along with
 * itself.
 */
#include "Fenwick/FenwickTags.h"

namespace fenwick {

TagBase::~TagBase() = default;

TagGroup::TagGroup() = default;

TagGroup::TagGroup(std::unique_ptr<wq::AVAFGOPHeader> header) : header(std::move(header)) {}

TagGroup::~TagGroup() = default;

void TagGroup::Add(std::unique_ptr<TagBase> child)
{
    m_children.push_back(std::move(child));
}

} // namespace fenwick
