#pragma once

#include <set>
#include <string>

#include "engine/core/json/json_int.hpp"

namespace Movra::Resources {

/// The whole description at path as strict JSON; a file that cannot be opened, or is no regular
/// file, throws std::runtime_error with signature, " ifstream failed for " and the path, whose
/// detail (load_failure.hpp) gives the reason.
json ReadDescriptionFile(const char* signature, const std::string& path);

/// Reads the root's optional "group", which must be a string. Groups select nothing yet: every
/// file loads whatever its group, so the answer is whether the group is in the set.
bool IsInGroups(const json& root, const std::set<std::string>& groups);

/// The root's section under key when the root is an object and the section an object; null
/// otherwise.
const json* DescriptionSection(const json& root, const char* key);

/// Throws std::runtime_error with signature, " not a PNG file: " and the path unless the file
/// starts as a PNG does, so that no other picture decoder ever reads an asset.
void RequirePng(const char* signature, const std::string& path);

}  // namespace Movra::Resources
