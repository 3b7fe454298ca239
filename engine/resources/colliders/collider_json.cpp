/*
 * Turns the "collider" member of a description entry into a Collider, from an explicit shape when
 * one is given and otherwise from the reader's type-based shape over a sprite of the given size
 * and anchor.
 */
#include "engine/resources/colliders/collider_json.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Movra::Colliders {

std::optional<Collider> ParseColliderJson(const JsonBase& reader, const json& entry,
                                          const Size& size, const Position& anchor) {
    // An entry that is not an object, or has no "collider", yields no collider rather than an
    // error.
    if (!entry.is_object() || !entry.contains("collider")) {
        return std::nullopt;
    }
    const json& collider = entry.at("collider");
    if (!collider.is_object() || !collider.contains("name")) {
        throw std::runtime_error("'name' is required for 'collider'");
    }
    const auto name = collider.at("name").get<std::string>();

    // Explicit shapes are pixels as they stand; a grid of 0 by 0 makes any cell count 0.
    const Size noGrid(0, 0);
    std::optional<ColliderDefinition> shape;
    // Every shape present is read, so a malformed one fails even when an earlier one wins.
    const auto read = [&](const char* key, auto parse) {
        if (collider.contains(key)) {
            ColliderDefinition parsed = parse(collider.at(key));
            if (!shape.has_value()) {
                shape = std::move(parsed);
            }
        }
    };
    read("rectangle", [&](const json& value) { return reader.ParseRectangle(value, noGrid); });
    read("linesegment", [&](const json& value) { return reader.ParseLineSegment(value, noGrid); });
    read("circle", [&](const json& value) { return reader.ParseCircle(value, noGrid); });
    read("isometric.parallelogram",
         [&](const json& value) { return reader.ParseIsometricParallelogram(value, noGrid); });
    read("polygon", [&](const json& value) { return reader.ParsePolygon(value, noGrid); });

    // Only without an explicit shape do size and anchor take part, through the reader's type-based
    // parser.
    if (!shape.has_value()) {
        shape = reader.ParseColliderByType(collider, size, anchor);
    }
    return Collider(name, *shape);
}

}  // namespace Movra::Colliders
