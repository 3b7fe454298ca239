#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/text/locales_manager.hpp"
#include "support/temp_dir.hpp"

namespace TestSupport {

/// The option lines of the usage text, as they follow the program's name.
inline const std::string kUsageOptions =
    " [options]\n"
    "\n"
    "Options:\n"
    "  --help              Show this help and exit\n"
    "  --noscale           Disable pixel scaling, same as --scale1x\n"
    "  --scale1x           Disable pixel scaling\n"
    "  --scale2x           Set pixel scaling to 2x\n"
    "  --scale3x           Set pixel scaling to 3x\n"
    "  --scale4x           Set pixel scaling to 4x\n"
    "  --scale5x           Set pixel scaling to 5x\n"
    "  --scale6x           Set pixel scaling to 6x\n"
    "  --fullscreen        Enable fullscreen mode\n"
    "  --nointro           Skip intro\n"
    "  --intro             Force intro\n"
    "\n";

/// Runs each test in a directory of its own with English as the current language, so
/// settings.json starts absent and no test sees another's language.
class OwnDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.Path());
        Movra::Locales::LocalesManager::Instance().current = Movra::Locales::Language::English;
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    TempDir dir_;

  private:
    std::filesystem::path previous_;
};

}  // namespace TestSupport
