/*
 * Tests the SDL_mixer scope types. MixerScope opens the audio device at 22050 Hz, in 16-bit
 * samples in the machine's byte order, in stereo, and closes it when destroyed. SampleScope and
 * MusicScope load a WAV file or throw a runtime_error that names their call and path. When the
 * real device cannot open, MixerScope is expected to write one line to standard error and to fall
 * back to SDL's dummy driver, so sound still plays. The fixture starts and quits SDL audio around
 * each test; the tests without a device manage SDL themselves, because they set the environment
 * first.
 */
#include "engine/platform/audio/mixer_scope.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/audio/music_scope.hpp"
#include "engine/platform/audio/sample_scope.hpp"
#include "support/audio_fixture.hpp"
#include "support/stream_capture.hpp"
#include "support/temp_dir.hpp"
#include "support/thrown.hpp"
#include "support/wav_file.hpp"

namespace {

// Constructs a Scope from the path inside the lambda given to ThrownMessage, to get the message of
// the std::runtime_error the constructor is expected to throw.
template <typename Scope>
std::string LoadError(const std::string& path) {
    return TestSupport::ThrownMessage<std::runtime_error>([&] { Scope scope(path); });
}

/// An open audio device on SDL's dummy driver.
class MixerScopeTest : public ::testing::Test {
  protected:
    // ASSERT in SetUp ends the test before its body if SDL audio cannot start, with SDL's reason
    // attached.
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

TEST_F(MixerScopeTest, OpensInTheMachinesSampleOrderAndDescribesItself) {
    SDL2::MixerScope mixer;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns nonzero only while a device is open.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(mixer.ToString(), "Opened audio at 22050 Hz 16 bitstereo, total 2 channnels");
    std::ostringstream out;
    out << mixer;
    EXPECT_EQ(out.str(), mixer.ToString());
    // Querying with -1 changes nothing, so getting 32 back shows that the allocation took effect.
    EXPECT_EQ(mixer.AllocateChannels(32), 32);
    EXPECT_EQ(Mix_AllocateChannels(-1), 32);
}

TEST_F(MixerScopeTest, ClosesTheDeviceWhenDestroyed) {
    { SDL2::MixerScope mixer; }
    // The query now returns 0, because the scope closed the device on leaving its block.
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
    // rfind(text, 0) == 0 checks that the message starts with the text; the SDL error that follows
    // varies, so only the prefix is compared.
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

TEST(MixerScopeWithoutDeviceTest, SaysSoOnceAndOpensASilentDeviceThatPlays) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> environment;
    };
    // Two ways for opening to fail: an unknown driver name, and the disk driver writing into a
    // folder that does not exist.
    const Case cases[] = {
        {"no such driver", {{"SDL_AUDIODRIVER", "no-such-driver"}}},
        {"a device that cannot open",
         {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/no-such-folder/sound.raw"}}},
    };
    TestSupport::TempDir dir;
    const std::string tone = (dir.Path() / "tone.wav").string();
    TestSupport::WriteToneWav(tone, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioTests::EnvOverride environment;
        for (const auto& [name, value] : c.environment) {
            environment.Set(name, value);
        }
        {
            // Captures std::cerr only while the MixerScope is being built.
            TestSupport::StreamCapture errors(std::cerr);
            SDL2::MixerScope mixer;
            const std::string line = errors.Text();
            const std::string prefix = "No sound: Mix_OpenAudio(..) failed, error: ";
            const std::string suffix = "; the game goes on without sound\n";
            EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
            // Checks that the line has an error text between prefix and suffix; it also stops the
            // test before the substr below could take a position past the start.
            ASSERT_GT(line.size(), prefix.size() + suffix.size()) << line;
            EXPECT_EQ(line.substr(line.size() - suffix.size()), suffix);
            // Exactly one newline means exactly one line was written.
            EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);

            EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
            EXPECT_EQ(mixer.ToString(), "Opened audio at 22050 Hz 16 bitstereo, total 2 channnels");
            const SDL2::SampleScope sample(tone);
            // Channel -1 asks for the first free channel; a result below 0 would mean the silent
            // device cannot play.
            EXPECT_GE(Mix_PlayChannel(-1, sample.chunk, 0), 0) << Mix_GetError();
            // Halts every channel so that the chunk is not freed while a channel still plays it.
            Mix_HaltChannel(-1);
        }
        // The silent driver was forced for the opening alone.
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), c.environment.front().second);
        // There is no fixture here, so SDL is shut down after each case and the next case picks
        // its driver from its own environment.
        SDL_Quit();
    }
}

TEST(MixerScopeWithoutDeviceTest, TheOneLineIsAllThatStandardErrorGetsFromAlsa) {
    // An ALSA set-up without a default device makes the ALSA library report the failed opening
    // on standard error itself, on any machine, with a sound card or without.
    TestSupport::TempDir dir;
    const std::string config = (dir.Path() / "asound.conf").string();
    // The temporary stream closes at the end of the statement, so the file exists before ALSA
    // reads it.
    std::ofstream(config) << "# no devices\n";
    AudioTests::EnvOverride environment;
    environment.Set("SDL_AUDIODRIVER", "alsa");
    environment.Set("ALSA_CONFIG_PATH", config.c_str());
    // The threadsafe style runs the child by re-executing the test program instead of forking the
    // current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits 0 only if the fallback driver is dummy. _Exit runs no destructors or atexit
    // handlers, so standard error is flushed before it. The regex demands that the whole of
    // standard error be the one line.
    EXPECT_EXIT(
        {
            SDL_Init(SDL_INIT_AUDIO);
            const bool silent = [] {
                const SDL2::MixerScope mixer;
                return std::string(SDL_GetCurrentAudioDriver()) == "dummy";
            }();
            SDL_Quit();
            std::cerr.flush();
            std::_Exit(silent ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "^No sound: Mix_OpenAudio\\(\\.\\.\\) failed, error: ALSA: [^\n]+; the game goes on "
        "without sound\n$");
}

}  // namespace
