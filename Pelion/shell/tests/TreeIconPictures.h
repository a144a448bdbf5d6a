#pragma once

// Stand-in pictures for the element trees' icon files, for the tests and the screenshot program:
// the installed program takes its pictures from its resource folder, which the repository does
// not hold. Each file is a 24 x 24 bitmap on the mask colour (magenta) with a plain shape that
// tells the kinds apart: recorders, folders, volumes, maps, schedules, rules, accounts, cameras
// by family and state, digital I/O points and hardware-monitor parts.

#include <filesystem>

namespace pelion::shell::test {

/** Writes every icon file of the trees into `folder` (made when missing). */
bool WriteTreeIconPictures(const std::filesystem::path& folder);

} // namespace pelion::shell::test
