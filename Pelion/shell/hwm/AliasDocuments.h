#pragma once

// The request bodies that set, remove and remove every sensor alias of a recorder, as UTF-8
// text. The sensor item is written exactly as recorders expect it (two blanks after the element
// name, a blank after each equals sign, values in double quotes); the function name (from the
// recorder) and the alias (from the user) are escaped.

#include <string>

namespace wq::vms::apl {

std::string SetAliasDocument(int hardwareId, const std::string& functionName, int sensorId, const std::string& alias);
std::string RemoveAliasDocument(int hardwareId, const std::string& functionName, int sensorId);
std::string RemoveAllAliasesDocument();

} // namespace wq::vms::apl
