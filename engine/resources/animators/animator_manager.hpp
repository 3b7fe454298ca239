#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "engine/core/json/json_base.hpp"
#include "engine/platform/app/release_order.hpp"
#include "engine/resources/animators/animator.hpp"

namespace Movra::Animators {

/// The store of the animators read from the animator files; users copy one out and play the
/// copy.
class AnimatorManagerCore : public JsonBase {
  public:
    AnimatorManagerCore();
    AnimatorManagerCore(const AnimatorManagerCore&) = delete;
    AnimatorManagerCore& operator=(const AnimatorManagerCore&) = delete;

    /// Reads every ".json" file of the folders, in order; a failure is reported on standard
    /// error and passed on, and what was read before it stays.
    void LoadAssets(const std::initializer_list<std::string>& folders);
    /// Reads one animator file and stores its animator unless one of its name is stored.
    void parseJson(const std::string& path);
    /// The stored animator of that name; an unknown name throws std::out_of_range "map::at".
    const Animator& GetAnimator(const std::string& name) const;

    /// Forgets every animator; run by the release sequence before the catalogue goes.
    void Release();

    std::map<std::string, Animator> animators;

  private:
    Platform::ReleaseRegistration release_;
};

/// The accessor of the single animator store.
class AnimatorManager {
  public:
    /// The store, created empty on first use.
    static AnimatorManagerCore& Instance();
};

}  // namespace Movra::Animators
