// Every test process runs headless and in a fresh temporary directory of its own, so tests that
// read or write settings.json or other files never meet each other's files, even in parallel.
// A process may run many tests one after another (the sanitizer suite runs in shards), so what
// the engine keeps for the whole process is set up once here, or put back after every test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/time/game_clock.hpp"
#include "support/manual_time.hpp"
#include "support/temp_dir.hpp"

namespace {

// Reading a settings file sets the text table's language; the next test starts from the
// language a fresh process has.
class LanguageReset : public testing::EmptyTestEventListener {
  public:
    void OnTestEnd(const testing::TestInfo&) override {
        Movra::Locales::LocalesManager::Instance().current = initial_;
    }

  private:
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
    testing::UnitTest::GetInstance()->listeners().Append(new LanguageReset);
    int result = RUN_ALL_TESTS();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    return result;
}
