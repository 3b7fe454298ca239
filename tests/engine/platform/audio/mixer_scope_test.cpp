#include "engine/platform/audio/mixer_scope.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/platform/audio/music_scope.hpp"
#include "engine/platform/audio/sample_scope.hpp"
#include "support/temp_dir.hpp"
#include "support/thrown.hpp"
#include "support/wav_file.hpp"

namespace {

template <typename Scope>
std::string LoadError(const std::string& path) {
    return TestSupport::ThrownMessage<std::runtime_error>([&] { Scope scope(path); });
}

/// An open audio device on SDL's dummy driver.
class MixerScopeTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(MixerScopeTest, OpensInTheMachinesSampleOrderAndDescribesItself) {
    SDL2::MixerScope mixer;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(mixer.ToString(), "Opened audio at 22050 Hz 16 bitstereo, total 2 channnels");
    std::ostringstream out;
    out << mixer;
    EXPECT_EQ(out.str(), mixer.ToString());
    EXPECT_EQ(mixer.AllocateChannels(32), 32);
    EXPECT_EQ(Mix_AllocateChannels(-1), 32);
}

TEST_F(MixerScopeTest, ClosesTheDeviceWhenDestroyed) {
    { SDL2::MixerScope mixer; }
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

TEST_F(MixerScopeTest, SamplesAndMusicLoadAndFailWithTheirPaths) {
    SDL2::MixerScope mixer;
    TestSupport::TempDir dir;
    const std::string tone = (dir.Path() / "tone.wav").string();
    TestSupport::WriteToneWav(tone, 50);
    {
        SDL2::SampleScope sample(tone);
        EXPECT_NE(sample.chunk, nullptr);
        SDL2::MusicScope music(tone);
        EXPECT_NE(music.music, nullptr);
    }
    const std::string missing = (dir.Path() / "missing.wav").string();
    const std::string sampleError = LoadError<SDL2::SampleScope>(missing);
    EXPECT_EQ(sampleError.rfind("SDL2::SampleScope::SampleScope(const string&) Mix_LoadWAV(" +
                                    missing + ") failed, error: ",
                                0),
              0u)
        << sampleError;
    const std::string musicError = LoadError<SDL2::MusicScope>(missing);
    EXPECT_EQ(musicError.rfind("SDL2::MusicScope::MusicScope(const string&) Mix_LoadMUS(" +
                                   missing + ") failed, error: ",
                               0),
              0u)
        << musicError;
}

TEST(MixerScopeFailureTest, RefusedDeviceThrowsWithSdlsReason) {
    const char* configured = std::getenv("SDL_AUDIODRIVER");
    const std::string restore = configured != nullptr ? configured : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string message = "(no exception)";
    try {
        SDL2::MixerScope mixer;
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    SDL_Quit();
    const std::string prefix = "SDL2::MixerScope::MixerScope() Mix_OpenAudio(..) failed, error: ";
    ASSERT_EQ(message.rfind(prefix, 0), 0u) << message;
    EXPECT_GT(message.size(), prefix.size());
}

}  // namespace
