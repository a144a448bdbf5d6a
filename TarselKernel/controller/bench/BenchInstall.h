#pragma once

// The install folder of a controller benchmark: program folder, product file (the workstation
// edition, several recorders), product profile, logs and the user's configuration, under the
// temporary folder. Removed by the caller at the end.

#include <filesystem>
#include <string>

namespace wq::bench {

/** Makes the folder "wq-<name>-<pid>" and points the kernel's folders there. */
std::filesystem::path PrepareInstall(const std::string& name);

} // namespace wq::bench
