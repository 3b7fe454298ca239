#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scenes/loading/json_base.hpp"
#include "engine/scenes/objects/prefab.hpp"

namespace Movra::Scenes {

/// Bounds what a load of scene and prefab files makes, so that a "loop" of absurd counts, or a
/// copy of an object that holds much, fails at once instead of exhausting memory and time. A
/// description is counted after its entries are read and before its copies are made. Counts run
/// in 64 bits and saturate at the largest count.
///
/// Objects are limited per description and, like parts, over the whole load: every file counts
/// against the one budget, so that many small files cannot add up to what none of them could
/// make alone, and prefabs count whether or not a scene places them, as they are built in full
/// either way. A prefab definition is an object too, the prefab it stores, even when it has no
/// members or stores nothing, as reading it costs about what making an object does. Every
/// object made is a part, and so is each thing that it holds a copy of (a modifier handle, a row
/// or a cell of a tile map, a character of a text) and each modifier instance with each entry of
/// its values map. A copy of a prefab counts the objects and parts of all its members. Objects have
/// a budget of their own as each takes some hundred times the memory and time of a cell or a
/// character.
class ObjectBudget {
  public:
    /// The most objects one description may make.
    static constexpr std::uint64_t kPerDescription = 100000;
    /// The most objects one load may make, its files together: a thousand times what the
    /// game's level makes, and what about 100 MB and a second or two build.
    static constexpr std::uint64_t kObjectsPerLoad = 250000;
    /// The most parts one load may make, its files together.
    static constexpr std::uint64_t kPartsPerLoad = 1000000;

    /// How many copies a description makes: positions × countX × countY, each counting
    /// objectsEach objects; a count of 0 or less makes none.
    static std::uint64_t Count(std::size_t positions, const LoopDefinition& loop,
                               std::uint64_t objectsEach);
    /// The parts of one copy of an object besides itself and its modifier handles.
    static std::uint64_t HeldParts(const std::vector<std::vector<int>>& tiles,
                                   const std::string& text);
    /// The parts of one placement of prefab whose own modifier list holds handles: itself,
    /// the handles and every member with what the member holds.
    static std::uint64_t PlacementParts(const Prefab& prefab, std::uint64_t handles);
    /// The parts of a description: copies of partsEach each, and one modifier list of
    /// modifierParts for each of its positions.
    static std::uint64_t Parts(std::uint64_t copies, std::uint64_t partsEach, std::size_t positions,
                               std::uint64_t modifierParts);

    /// Starts the count of a new load.
    void Reset() {
        objects_ = 0;
        used_ = 0;
    }
    /// The objects counted so far in this load.
    std::uint64_t Objects() const { return objects_; }
    /// The parts counted so far in this load.
    std::uint64_t Used() const { return used_; }
    /// Adds a description. More than kPerDescription objects throws std::runtime_error with
    /// signature, " too many objects (N), required <= " and the limit; more than
    /// kObjectsPerLoad objects in the load so far, with signature, " too many objects in the
    /// files loaded (N), required <= " and the limit; more than kPartsPerLoad parts, with
    /// signature, " too many objects and copied parts in the files loaded (N), required <= "
    /// and the limit.
    void Take(const char* signature, std::uint64_t objects, std::uint64_t parts);

  private:
    std::uint64_t objects_ = 0;
    std::uint64_t used_ = 0;
};

}  // namespace Movra::Scenes
