#pragma once

#include <optional>

#include "engine/core/json/json_base.hpp"
#include "engine/resources/colliders/collider.hpp"

namespace Movra::Colliders {

/// The "collider" member of a description entry, read with the given reader's conventions: an
/// explicit shape in pixels relative to the anchor, or a "type" that covers part of a sprite of
/// the given size; empty when the entry has none.
std::optional<Collider> ParseColliderJson(const JsonBase& reader, const json& entry,
                                          const Size& size, const Position& anchor);

}  // namespace Movra::Colliders
