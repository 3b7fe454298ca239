#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/app/release_order.hpp"
#include "engine/platform/audio/mixer_scope.hpp"
#include "engine/platform/audio/sample_scope.hpp"
#include "support/temp_dir.hpp"
#include "support/wav_file.hpp"

namespace AudioTests {

/// Sets environment variables for the fixture's lifetime and puts the old values back.
class EnvOverride {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value, 1);
    }
    ~EnvOverride() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

/// An open mixer with a number of channels, on the dummy driver (real time) or, for a fast
/// fixture, on the disk driver writing to /dev/null without delay, so sounds run through in a
/// fraction of their length. Ends as the application does: the release order, then the mixer.
class AudioFixture : public ::testing::Test {
  protected:
    explicit AudioFixture(bool fast = false, int channelCount = 32)
        : fast_(fast), channelCount_(channelCount) {}

    void SetUp() override {
        if (fast_) {
            env_.Set("SDL_AUDIODRIVER", "disk");
            env_.Set("SDL_DISKAUDIOFILE", "/dev/null");
            env_.Set("SDL_DISKAUDIODELAY", "0");
        }
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        mixer_ = std::make_unique<SDL2::MixerScope>();
        ASSERT_EQ(mixer_->AllocateChannels(channelCount_), channelCount_);
        // The mixer stores the tick of a pause as the channel's paused flag, so a pause in the
        // first millisecond after SDL starts is no pause at all; a fast machine gets there.
        while (SDL_GetTicks64() == 0) {
            SDL_Delay(1);
        }
    }

    void TearDown() override {
        Movra::Platform::ReleaseOrder::RunAll();
        samples_.clear();
        mixer_.reset();
        SDL_Quit();
    }

    /// A sample of a tone of ms milliseconds, kept until the fixture ends.
    const SDL2::SampleScope& Tone(int ms) {
        const auto path = dir_.Path() / ("tone" + std::to_string(samples_.size()) + ".wav");
        TestSupport::WriteToneWav(path, ms);
        samples_.push_back(std::make_unique<SDL2::SampleScope>(path.string()));
        return *samples_.back();
    }

    /// The path of a fresh tone file of ms milliseconds, e.g. for a music stream.
    std::string ToneFile(int ms) {
        const auto path = dir_.Path() / ("track" + std::to_string(++files_) + ".wav");
        TestSupport::WriteToneWav(path, ms);
        return path.string();
    }

    /// Closes the mixer early, as the application's end does after the release order.
    void CloseMixer() {
        samples_.clear();
        mixer_.reset();
    }

    /// Polls until done answers true or about five seconds have passed.
    static bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            if (done()) {
                return true;
            }
            SDL_Delay(1);
        }
        return done();
    }

    /// The mixer volume of every channel.
    std::vector<int> ChannelVolumes() const {
        std::vector<int> volumes;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            volumes.push_back(Mix_Volume(channel, -1));
        }
        return volumes;
    }

  private:
    bool fast_;
    int channelCount_;
    EnvOverride env_;
    TestSupport::TempDir dir_;
    std::unique_ptr<SDL2::MixerScope> mixer_;
    std::vector<std::unique_ptr<SDL2::SampleScope>> samples_;
    int files_ = 0;
};

}  // namespace AudioTests
