/*
 * Checks that GameSounds looks up each of its seven sounds in the resource catalogue by name as it
 * is built, and that each Play call starts only its own sound. The fixture writes one long tone
 * and catalogues it under whatever names a test asks for, as samples and optionally as one music.
 * This lets a test leave a name out, or give it the wrong kind. Construction then fails with the
 * catalogue's invalid_argument for an absent name and with std::bad_cast for a name that is not a
 * sound.
 */
#include "game/play/rules/game_sounds.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "support/audio_fixture.hpp"
#include "support/temp_dir.hpp"
#include "support/thrown.hpp"
#include "support/wav_file.hpp"

namespace {

// The first test indexes this list, the fields and the Play calls together, so all three must keep
// the same order.
const std::vector<std::string> kSoundNames = {
    "door.opening.sound", "key.collecting.sound", "drinking.sound", "eating.sound",
    "rifle.firing.sound", "death.sound",          "finish.sound"};

/// An open mixer and the catalogue with sounds of one long tone, so that each still plays
/// when it is checked on the dummy driver.
class GameSoundsTest : public AudioTests::AudioFixture {
  protected:
    void SetUp() override {
        AudioFixture::SetUp();
        TestSupport::WriteToneWav(dir.Path() / "tone.wav", 5000);
    }

    /// Catalogues the named sounds and, as a music, musicName.
    void LoadCatalogue(const std::vector<std::string>& soundNames,
                       const std::string& musicName = "") {
        std::string sounds;
        for (const std::string& name : soundNames) {
            // A comma goes in only after the first entry, so the array stays valid JSON; each
            // entry carries its name and loop 0.
            sounds += std::string(sounds.empty() ? "" : ", ") + R"({"name.id": ")" + name +
                      R"(", "loop": 0})";
        }
        const std::string wav = (dir.Path() / "tone.wav").string();
        catalogue.parseSampleJson(
            wav, dir.Write("sounds.json", R"({"sfx": {"sounds": [)" + sounds + "]}}").string(), {});
        if (!musicName.empty()) {
            catalogue.parseMusicJson(
                wav,
                dir.Write("music.json", R"({"msx": {"musics": [{"name.id": ")" + musicName +
                                            R"(", "loop": 0}]}})")
                    .string(),
                {});
        }
    }

    const Movra::Resources::Sound& Named(const std::string& name) const {
        return catalogue.resources.at(catalogue.CheckNameId(name)).sound();
    }

    Movra::Resources::ResourceManagerCore& catalogue =
        Movra::Resources::ResourceManager::Instance();
    TestSupport::TempDir dir;
};

TEST_F(GameSoundsTest, EachOperationPlaysItsOwnSound) {
    LoadCatalogue(kSoundNames);
    const GameSounds sounds;
    const std::vector<const Movra::Resources::Sound*> fields = {
        &sounds.doorOpening, &sounds.keyCollecting, &sounds.drinking, &sounds.eating,
        &sounds.rifleFiring, &sounds.death,         &sounds.finish};
    const std::vector<std::function<void()>> plays = {
        [&] { sounds.PlayDoorOpening(); }, [&] { sounds.PlayKeyCollecting(); },
        [&] { sounds.PlayDrinking(); },    [&] { sounds.PlayEating(); },
        [&] { sounds.PlayRifleFiring(); }, [&] { sounds.PlayDeath(); },
        [&] { sounds.PlayFinish(); }};

    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(kSoundNames[i]);
        // The field must be the catalogue's own Sound object, found at the same address.
        EXPECT_EQ(fields[i], &Named(kSoundNames[i]));
        plays[i]();
        for (std::size_t j = 0; j < fields.size(); ++j) {
            // Earlier sounds are still playing because the tone outlasts the test, and later ones
            // have not started yet, so exactly sounds 0 to i are playing.
            EXPECT_EQ(fields[j]->IsPlaying(), j <= i) << kSoundNames[j];
        }
    }

    sounds.StopRifleFiring();
    EXPECT_FALSE(sounds.rifleFiring.IsPlaying());
    EXPECT_TRUE(sounds.death.IsPlaying());
}

TEST_F(GameSoundsTest, AMissingOrMistypedSoundFailsTheConstruction) {
    std::vector<std::string> withoutDeath = kSoundNames;
    // Dropping finish.sound from the samples and cataloguing it as a music lets one catalogue test
    // both failures in turn.
    std::erase(withoutDeath, "death.sound");
    std::erase(withoutDeath, "finish.sound");
    LoadCatalogue(withoutDeath, "finish.sound");

    EXPECT_EQ(TestSupport::ThrownMessage<std::invalid_argument>([] { GameSounds sounds; }),
              "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const "
              "string&) const undefined name.id=death.sound");

    catalogue.parseSampleJson(
        (dir.Path() / "tone.wav").string(),
        dir.Write("death.json", R"({"sfx": {"sounds": [{"name.id": "death.sound", "loop": 0}]}})")
            .string(),
        {});
    // Now that death.sound is a sample, construction gets past it and fails on finish.sound, whose
    // resource is a music.
    EXPECT_THROW(GameSounds{}, std::bad_cast) << "finish.sound is a music";
}

}  // namespace
