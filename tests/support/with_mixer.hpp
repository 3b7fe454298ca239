#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/app/release_order.hpp"
#include "engine/platform/audio/mixer_scope.hpp"

namespace TestSupport {

/// Base with an audio device open on SDL's dummy driver as well. At the end the release
/// sequence runs first, so that samples go while the mixer is open, and the mixer closes before
/// Base ends SDL.
template <class Base>
class WithMixer : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) {
            return;
        }
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        mixer = std::make_unique<SDL2::MixerScope>();
    }
    void TearDown() override {
        Movra::Platform::ReleaseOrder::RunAll();
        mixer.reset();
        Base::TearDown();
    }

    std::unique_ptr<SDL2::MixerScope> mixer;
};

}  // namespace TestSupport
