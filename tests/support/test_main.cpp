// Every test process runs headless and in a fresh temporary directory of its own, so tests that
// read or write settings.json or other files never meet each other's files, even in parallel.
// A process may run many tests one after another (the sanitizer suite runs in shards), so what
// the engine keeps for the whole process is set up once here, or put back after every test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "engine/resources/audio/audio_manager.hpp"
#include "support/manual_time.hpp"
#include "support/temp_dir.hpp"

namespace {

// What tests change of the engine's process-wide state without meaning to keep it: reading a
// settings file sets the text table's language, and the settings screens set the audio volumes
// (an effects volume of 0 even keeps the mixer from fading a channel out). The next test starts
// from what a fresh process has.
class ProcessStateReset : public testing::EmptyTestEventListener {
  public:
    void OnTestEnd(const testing::TestInfo&) override {
        Movra::Locales::LocalesManager::Instance().current = initial_;
        auto& audio = Movra::Audio::AudioManager::Instance();
        audio.SetSfxVolume(kFreshVolume);
        audio.SetMusicVolume(kFreshVolume);
    }

  private:
    static constexpr int kFreshVolume = 100;
    Movra::Locales::Language initial_ = Movra::Locales::LocalesManager::Instance().current;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    TestSupport::TempDir workDir;
    std::filesystem::current_path(workDir.Path());
    {
        // The single game clock keeps the time source it was made with.
        TestSupport::TimeSourceScope clockSource(TestSupport::ClockSource::Instance());
        SDL2::GameClockCore::Instance();
    }
    testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    int result = RUN_ALL_TESTS();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    return result;
}
