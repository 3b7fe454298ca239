#pragma once

#include <utility>

#include "engine/screens/screen_base.hpp"

namespace TestSupport {

/// Installs a screen-start hook for the scope's lifetime and puts the previous one back.
class ScreenStartHookScope {
  public:
    explicit ScreenStartHookScope(Movra::Screens::ScreenBase::StartHook hook)
        : previous_(Movra::Screens::ScreenBase::SetStartHook(std::move(hook))) {}
    ~ScreenStartHookScope() { Movra::Screens::ScreenBase::SetStartHook(std::move(previous_)); }
    ScreenStartHookScope(const ScreenStartHookScope&) = delete;
    ScreenStartHookScope& operator=(const ScreenStartHookScope&) = delete;

  private:
    Movra::Screens::ScreenBase::StartHook previous_;
};

}  // namespace TestSupport
