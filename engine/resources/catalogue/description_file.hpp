#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/json/json_int.hpp"
#include "engine/platform/files/regular_file.hpp"

namespace Movra::Resources {

/// The largest description, scene, prefab, animator or layout file that is read, in bytes: far
/// above the game's largest (its level, under 64 KB), so that a huge file fails at once instead
/// of taking gigabytes as a JSON tree.
inline constexpr std::size_t kMaxDescriptionBytes = 4 << 20;

/// The whole description at path as strict JSON; a file that cannot be opened, or is no regular
/// file, throws std::runtime_error with signature, " ifstream failed for " and the path, whose
/// detail (load_failure.hpp) gives the reason.
json ReadDescriptionFile(std::string_view signature, const std::string& path);

/// The whole of an open file as strict JSON; one larger than kMaxDescriptionBytes throws
/// std::runtime_error "file larger than 4194304 bytes" before anything is parsed.
json ParseDescription(Platform::RegularFile& file);

/// Checks the root's optional "group": anything but a string throws the JSON library's type
/// error. Which group it names selects nothing: every file loads whatever its group, so the
/// readers' group sets go no further than their signatures.
void CheckGroup(const json& root);

/// The root's section under key when the root is an object and the section an object; null
/// otherwise.
const json* DescriptionSection(const json& root, const char* key);

/// Throws std::runtime_error with signature, " not a PNG file: " and the path unless the file
/// starts as a PNG does, so that no other picture decoder ever reads an asset.
void RequirePng(std::string_view signature, const std::string& path);

}  // namespace Movra::Resources
