/*
 * Helpers for JSON description files. ReadDescriptionFile opens a path and parses it, or throws
 * with the file's own failure attached. ParseDescription reads at most kMaxDescriptionBytes.
 * CheckGroup and DescriptionSection validate or pick out parts of a parsed root. RequirePng
 * inspects a file's header.
 */
#include "engine/resources/catalogue/description_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/platform/files/regular_file.hpp"
#include "engine/resources/catalogue/load_failure.hpp"

namespace Movra::Resources {

json ReadDescriptionFile(std::string_view signature, const std::string& path) {
    Platform::RegularFile file(path);
    if (!file.IsOpen()) {
        throw DetailedError<std::runtime_error>(
            file.Failure(), std::string(signature) + " ifstream failed for " + path);
    }
    return ParseDescription(file);
}

json ParseDescription(Platform::RegularFile& file) {
    return json::parse(file.ReadAll(kMaxDescriptionBytes));
}

void CheckGroup(const json& root) {
    if (!root.is_object()) {
        return;
    }
    const auto group = root.find("group");
    if (group != root.end()) {
        // The value is discarded; only the exception get throws for a non-string "group" matters.
        static_cast<void>(group->get<std::string>());
    }
}

const json* DescriptionSection(const json& root, const char* key) {
    if (!root.is_object()) {
        return nullptr;
    }
    const auto section = root.find(key);
    if (section == root.end() || !section->is_object()) {
        return nullptr;
    }
    // Points into root, so it stays valid only while root lives unchanged.
    return &*section;
}

void RequirePng(std::string_view signature, const std::string& path) {
    SDL_RWops* file = Platform::OpenRegularFileStream(path);
    if (file == nullptr) {
        // The scope that loads the file reports it with SDL's own error.
        return;
    }
    const bool png = IMG_isPNG(file) != 0;
    // Closed before any throw, so the stream is released on both paths.
    SDL_RWclose(file);
    if (!png) {
        throw std::runtime_error(std::string(signature) + " not a PNG file: " + path);
    }
}

}  // namespace Movra::Resources
