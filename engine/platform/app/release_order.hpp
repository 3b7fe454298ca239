#pragma once

#include <cstdint>
#include <functional>

namespace Movra::Platform {

/// The places in the shutdown sequence, in the order they run. Everything here runs before the
/// application context (mixer, renderer, window) is released and SDL shuts down.
enum class ReleaseStage {
    Animators,
    UserInterface,
    Scenes,
    /// Sounds and music stop while the mixer lives; textures are freed while the renderer lives.
    Resources,
    /// Halts all channels and unregisters the mixer's callback.
    Audio,
};

/// The explicit shutdown sequence that SDL2App's destructor runs before SDL_Quit. Managers that
/// hold SDL resources register a release step for their stage when they are created; a step
/// must tolerate running more than once, as each SDL2App's end runs every registered step.
class ReleaseOrder {
  public:
    using Id = std::uint64_t;

    /// Adds a step to stage and returns the id that removes it.
    static Id Register(ReleaseStage stage, std::function<void()> step);
    /// Removes a step; an unknown id is ignored.
    static void Unregister(Id id);
    /// Runs every step, stage by stage in stage order, within a stage the latest registered
    /// first. A step that throws is reported on standard error and the others still run.
    static void RunAll();
};

/// Keeps a release step registered for its own lifetime, for a manager to hold as a member.
class ReleaseRegistration {
  public:
    ReleaseRegistration(ReleaseStage stage, std::function<void()> step)
        : id_(ReleaseOrder::Register(stage, std::move(step))) {}
    ~ReleaseRegistration() { ReleaseOrder::Unregister(id_); }
    ReleaseRegistration(const ReleaseRegistration&) = delete;
    ReleaseRegistration& operator=(const ReleaseRegistration&) = delete;

  private:
    ReleaseOrder::Id id_;
};

}  // namespace Movra::Platform
