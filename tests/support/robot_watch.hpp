#pragma once

#include <map>
#include <optional>

#include "engine/core/geometry/geometry.hpp"
#include "game/play/game/game.hpp"

namespace TestSupport {

/// What a player sees of the robots of a game: where each robot's collider is, which way it
/// walks, how far the nearest one on the hero's floor is from him, where the nearest one below
/// him is, and whether one touches him.
/// Update it once a frame.
class RobotWatch {
  public:
    /// The nearest robot on the hero's floor.
    struct Seen {
        /// Pixels between his collider and the robot's, side to side (0 or less: they meet).
        int gap = 0;
        /// Whether it walks towards him.
        bool coming = false;
    };

    /// The nearest robot below him, as he sees it from a ledge over its path.
    struct Under {
        /// Where it is: -1 wholly on his left, 1 wholly on his right, 0 under him.
        int side = 0;
        /// Which way it walks along x: -1, 1, or 0 before it moved.
        int sense = 0;
    };

    explicit RobotWatch(const Game& game) : game_(game) {}

    /// Reads the robots' places after a frame and notes their directions.
    void Update();
    /// The nearest robot whose collider shares rows with his, if any.
    std::optional<Seen> Nearest() const;
    /// The nearest robot whose collider lies below his feet, at most two cells down, if any.
    std::optional<Under> Below() const;
    /// Whether a robot's collider meets his now.
    bool Touching() const;
    /// His collider where he stands, in pixels.
    Movra::Rectangle HeroBox() const;

  private:
    struct Robot {
        Movra::Rectangle box;
        /// The sense of its last move along x: -1, 1, or 0 before it moved.
        int sense = 0;
    };

    const Game& game_;
    /// By layer and object index.
    std::map<std::pair<unsigned, unsigned>, Robot> robots_;
};

}  // namespace TestSupport
