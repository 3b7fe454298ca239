#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/text/language.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "support/screen_fixture.hpp"
#include "support/wav_file.hpp"

namespace TestSupport {

/// Texts by key, each in the languages given.
using TextTable = std::map<std::string, std::map<Movra::Locales::Language, std::string>>;

/// A screen test for the game's own screens: the texts they look up are added to the text
/// table (and taken out again afterwards, with the current language put back), pictures are
/// solid blocks and sounds loop until stopped.
class FrontEndTest : public ScreenTest {
  protected:
    void SetUp() override {
        MakeGameClockOnSystemTime();
        ScreenTest::SetUp();
        savedTexts_ = Locales().texts;
    }

    void TearDown() override {
        Locales().texts = savedTexts_;
        Locales().current = Movra::Locales::Language::English;
        Movra::Settings::SettingsManager::Instance().language = Movra::Locales::Language::English;
        ScreenTest::TearDown();
    }

    static Movra::Locales::LocalesManagerCore& Locales() {
        return Movra::Locales::LocalesManager::Instance();
    }

    static void AddTexts(const TextTable& table) {
        for (const auto& [key, texts] : table) {
            Locales().AddText(key, texts);
        }
    }

    /// Loads an image of one colour whose anchor is its top-left corner.
    void LoadCornerImage(const std::string& nameId, int width, int height, std::uint32_t argb) {
        LoadGraphics(nameId, width, height,
                     R"({"gfx": {"images": [{"name.id": ")" + nameId + R"("}]}})",
                     {{0, 0, width, height, argb}});
    }

    /// Loads a sound that repeats until it is stopped, and stops at once.
    void LoadLoopingSound(const std::string& nameId) {
        const auto wav = dir.Path() / (nameId + ".wav");
        WriteToneWav(wav, 200);
        const auto json = dir.Write(nameId + ".json", R"({"sfx": {"sounds": [{"name.id": ")" +
                                                          nameId + R"(", "loop": -1}]}})");
        catalogue().parseSampleJson(wav.string(), json.string(), {});
    }

    bool Playing(const std::string& nameId) const { return Named(nameId).sound().IsPlaying(); }

  private:
    std::map<Movra::Locales::Language, std::map<std::string, std::string>> savedTexts_;
};

}  // namespace TestSupport
