#pragma once

// Keys of the settings writer's writes that more than one library names: the writes that make
// and remove a user's local account row.

#include <string>

namespace wq {

/** The local account row of a user, made sure of at a log-on. */
inline std::string UserAccountWriteKey(const std::string& user) { return "user-account:" + user; }
/** A user's account rows removed with the account. */
inline std::string AccountRemovalWriteKey(const std::string& user) { return "account:" + user; }

} // namespace wq
