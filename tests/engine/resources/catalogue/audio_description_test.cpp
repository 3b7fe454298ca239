/*
 * Feeds sound and music descriptions for one short tone straight to the catalogue's
 * parseSampleJson and parseMusicJson, without any folder scan. The tests check the fields each
 * entry gets, the defaults for missing fields and the exceptions bad entries raise. SetUp writes
 * tone.wav once. Each LoadSample or LoadMusic call rewrites tone.json and parses it against that
 * tone.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/platform/audio/mixer_scope.hpp"
#include "engine/resources/audio/music.hpp"
#include "engine/resources/audio/sound.hpp"
#include "support/thrown.hpp"
#include "support/wav_file.hpp"
#include "support/with_mixer.hpp"
#include "tests/support/catalogue_fixture.hpp"

namespace {

using Movra::json;

/// The catalogue on an open mixer, with a short tone to describe.
class AudioDescriptionTest : public TestSupport::WithMixer<TestSupport::CatalogueTest> {
  protected:
    void SetUp() override {
        WithMixer::SetUp();
        // If the mixer could not be set up, SetUp ends early and does not write the tone.
        if (HasFatalFailure()) {
            return;
        }
        TestSupport::WriteToneWav(dir.Path() / "tone.wav", 30);
    }

    void LoadSample(const std::string& description) {
        const auto path = dir.Write("tone.json", description);
        catalogue.parseSampleJson((dir.Path() / "tone.wav").string(), path.string(), {});
    }
    void LoadMusic(const std::string& description) {
        const auto path = dir.Write("tone.json", description);
        catalogue.parseMusicJson((dir.Path() / "tone.wav").string(), path.string(), {});
    }
};

TEST_F(AudioDescriptionTest, SoundsOfOneFileShareItsSample) {
    LoadSample(R"({"group": "ui", "sfx": {"sounds": [
        {"name.id": "click", "loop": 0},
        {"name.id": "hum", "loop": -1, "volume": 50, "fade.in": 20, "fade.out": 150}]}})");
    const auto& click = Named("click").sound();
    const auto& hum = Named("hum").sound();
    EXPECT_EQ(&click.GetSample(), &hum.GetSample());
    EXPECT_EQ(click.loop, 0);
    // A sound with no volume, fade.in or fade.out gets 100, 0 and 0.
    EXPECT_EQ(click.maxVolume, 100);
    EXPECT_EQ(click.fadeIn, 0);
    EXPECT_EQ(click.fadeOut, 0);
    EXPECT_EQ(hum.loop, -1);
    // hum's volume, 50 of 100, becomes 64 of SDL_mixer's 128 on the shared chunk below.
    EXPECT_EQ(hum.maxVolume, 50);
    EXPECT_EQ(hum.fadeIn, 20);
    EXPECT_EQ(hum.fadeOut, 150);
    // The sound made last sets the shared sample's volume.
    EXPECT_EQ(Mix_VolumeChunk(hum.GetSample().chunk, -1), 64);
}

TEST_F(AudioDescriptionTest, SectionsThatGiveNothingStillKeepTheSample) {
    // An empty sfx, a music section in a sample's description and a top-level array all yield no
    // sound, and none of them throws.
    for (const char* description : {R"({"sfx": {}})", R"({"msx": {"musics": []}})", "[]"}) {
        SCOPED_TRACE(description);
        LoadSample(description);
    }
    EXPECT_TRUE(catalogue.resources.empty());
}

TEST_F(AudioDescriptionTest, BrokenSoundEntriesFail) {
    EXPECT_EQ(TestSupport::ThrownMessage<json::out_of_range>(
                  [&] { LoadSample(R"({"sfx": {"sounds": [{"name.id": "a"}]}})"); }),
              "[json.exception.out_of_range.403] key 'loop' not found");
    // A loop below -1 and a volume above 100 are both refused with invalid_argument.
    EXPECT_THROW(LoadSample(R"({"sfx": {"sounds": [{"name.id": "b", "loop": -2}]}})"),
                 std::invalid_argument);
    EXPECT_THROW(LoadSample(R"({"sfx": {"sounds": [{"name.id": "c", "loop": 0, "volume": 101}]}})"),
                 std::invalid_argument);
    EXPECT_THROW(LoadSample(R"({"sfx": {"sounds": [{"name.id": "d", "loop": "0"}]}})"),
                 json::type_error);
    // A sounds entry that is not an object fails as a JSON type error.
    EXPECT_THROW(LoadSample(R"({"sfx": {"sounds": [7]}})"), json::type_error);
    // 1e12 is outside the int range, so it is refused rather than narrowed.
    EXPECT_THROW(LoadSample(R"({"sfx": {"sounds": [{"name.id": "e", "loop": 1e12}]}})"),
                 std::invalid_argument);
}

TEST_F(AudioDescriptionTest, MusicsIgnoreAFadeOut) {
    LoadMusic(R"({"msx": {"musics": [
        {"name.id": "menu", "loop": -1, "fade.in": 800, "fade.out": 300, "volume": 90}]}})");
    const auto& music = Named("menu").music();
    EXPECT_EQ(music.loop, -1);
    EXPECT_EQ(music.fadeIn, 800);
    EXPECT_EQ(music.fadeOut, 0);
    EXPECT_EQ(music.maxVolume, 90);
    // Musics need loop just as sounds do.
    EXPECT_THROW(LoadMusic(R"({"msx": {"musics": [{"name.id": "x"}]}})"), json::out_of_range);
}

}  // namespace
