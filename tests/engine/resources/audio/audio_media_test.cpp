/*
 * Tests AudioMediaBase, the part shared by Sound and Music, and how the catalogue's Entry hands
 * these resources out. The base constructor checks the loop first and the maximum volume second,
 * and starts the volume at the maximum. validateVolume accepts 0 up to that maximum. Sound and
 * Music apply their volume to the mixer when built, scaled from 0–100 to 0–128. An Entry returns a
 * stored resource only through its matching accessor and throws std::bad_cast otherwise.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/platform/audio/music_scope.hpp"
#include "engine/resources/audio/audio_media_base.hpp"
#include "engine/resources/audio/music.hpp"
#include "engine/resources/audio/sound.hpp"
#include "engine/resources/catalogue/entry.hpp"
#include "tests/support/audio_fixture.hpp"

namespace {

using Movra::Resources::AudioMediaBase;
using Movra::Resources::Type;

// The signature text that prefixes the constructor's messages; kValidate does the same for
// validateVolume.
const std::string kConstructor =
    "Movra::Resources::AudioMediaBase::AudioMediaBase(Movra::Resources::Id, "
    "Movra::Resources::Type, int, int, int, int)";
const std::string kValidate = "void Movra::Resources::AudioMediaBase::validateVolume(int) const";

// Returns the message of the invalid_argument the constructor throws, or an empty string when
// construction succeeds.
std::string ConstructionError(int loop, int maxVolume) {
    try {
        AudioMediaBase media(1, Type::Sound, loop, maxVolume, 0, 0);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

std::string ValidationError(const AudioMediaBase& media, int volume) {
    try {
        media.validateVolume(volume);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

// Loop −1 means endless and any loop ≥ 0 is accepted; maximums from 1 through 100 pass here. When
// both values are wrong, as with loop −2 and max 0, only the loop error is reported.
TEST(AudioMediaBaseTest, ChecksTheLoopBeforeTheMaxVolume) {
    struct Case {
        int loop;
        int maxVolume;
        std::string error;
    };
    const Case cases[] = {
        {-1, 100, ""},
        {0, 1, ""},
        {5, 60, ""},
        {-2, 50, kConstructor + " invalid loop (-2), required >= 0 or for infinite == -1!"},
        {-2, 0, kConstructor + " invalid loop (-2), required >= 0 or for infinite == -1!"},
        {0, 101,
         kConstructor + " invalid max volume (101), required > 1 && <= 100 [maxAudioVolume] !"},
        {0, 0, kConstructor + " invalid max volume (0), required > 1 && <= 100 [maxAudioVolume] !"},
        {-1, -5,
         kConstructor + " invalid max volume (-5), required > 1 && <= 100 [maxAudioVolume] !"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("loop " + std::to_string(test.loop) + ", max " +
                     std::to_string(test.maxVolume));
        EXPECT_EQ(ConstructionError(test.loop, test.maxVolume), test.error);
    }
}

// A media object has no size, an anchor at the origin and no collider. Its volume starts equal to
// maxVolume.
TEST(AudioMediaBaseTest, HoldsItsFieldsAndHasNoExtent) {
    const AudioMediaBase media(7, Type::Music, 3, 80, 250, 400);
    EXPECT_EQ(media.GetId(), 7);
    EXPECT_EQ(media.GetType(), Type::Music);
    EXPECT_FALSE(media.GetCollider().has_value());
    EXPECT_EQ(media.loop, 3);
    EXPECT_EQ(media.maxVolume, 80);
    EXPECT_EQ(media.volume, 80);
    EXPECT_EQ(media.fadeIn, 250);
    EXPECT_EQ(media.fadeOut, 400);
    EXPECT_EQ(media.GetWidth(), 0);
    EXPECT_EQ(media.GetHeight(), 0);
    EXPECT_EQ(media.GetAnchor(), Movra::Position(0, 0));
}

// Both bounds are inclusive: 0 and 60 pass, while 61 and −1 fail with the ceiling named in the
// message.
TEST(AudioMediaBaseTest, ValidatesVolumesUpToItsCeiling) {
    const AudioMediaBase media(1, Type::Sound, 0, 60, 0, 0);
    EXPECT_EQ(ValidationError(media, 0), "");
    EXPECT_EQ(ValidationError(media, 60), "");
    EXPECT_EQ(ValidationError(media, 61),
              kValidate + " invalid volume (61), required >= 0 && <= 60 [maxVolume] !");
    EXPECT_EQ(ValidationError(media, -1),
              kValidate + " invalid volume (-1), required >= 0 && <= 60 [maxVolume] !");
}

class AudioMediaTest : public AudioTests::AudioFixture {};

// Building a sound sets the chunk's volume to volume × 128 / 100, truncated: 99 gives 126.72 → 126
// and 1 gives 1.28 → 1. GetSample returns the very sample it was given.
TEST_F(AudioMediaTest, SoundSetsItsSamplesVolume) {
    const SDL2::SampleScope& sample = Tone(20);
    struct Case {
        int volume;
        int chunkVolume;
    };
    for (const Case test : {Case{100, 128}, Case{99, 126}, Case{50, 64}, Case{1, 1}}) {
        SCOPED_TRACE(test.volume);
        const Movra::Resources::Sound sound(4, sample, 0, test.volume, 0, 0);
        EXPECT_EQ(Mix_VolumeChunk(sample.chunk, -1), test.chunkVolume);
        EXPECT_EQ(sound.GetType(), Type::Sound);
        EXPECT_EQ(&sound.GetSample(), &sample);
    }
}

// Building music sets the mixer's music volume, so 75 × 128 / 100 gives 96. Music takes no
// fade-out argument, so fadeOut is 0.
TEST_F(AudioMediaTest, MusicSetsTheMixersMusicVolumeAndHasNoFadeOut) {
    const SDL2::MusicScope stream(ToneFile(20));
    const Movra::Resources::Music music(2, stream, -1, 75, 300);
    EXPECT_EQ(Mix_VolumeMusic(-1), 96);
    EXPECT_EQ(music.GetType(), Type::Music);
    EXPECT_EQ(music.fadeIn, 300);
    EXPECT_EQ(music.fadeOut, 0);
    EXPECT_EQ(&music.GetMusic(), &stream);
}

// Each typed accessor returns the very object stored, and the base accessor works for both audio
// kinds. Any other accessor throws std::bad_cast.
TEST_F(AudioMediaTest, EntriesHandOutAudioResourcesAsTheirOwnClasses) {
    const Movra::Resources::Sound sound(1, Tone(20), 0, 100, 0, 0);
    const SDL2::MusicScope stream(ToneFile(20));
    const Movra::Resources::Music music(2, stream, 0, 100, 0);
    const Movra::Resources::Entry soundEntry(sound);
    const Movra::Resources::Entry musicEntry(music);
    EXPECT_EQ(&soundEntry.sound(), &sound);
    EXPECT_EQ(&soundEntry.audioMediaBase(), &sound);
    EXPECT_EQ(&musicEntry.music(), &music);
    EXPECT_EQ(&musicEntry.audioMediaBase(), &music);
    EXPECT_THROW(soundEntry.music(), std::bad_cast);
    EXPECT_THROW(soundEntry.image(), std::bad_cast);
    EXPECT_THROW(musicEntry.sound(), std::bad_cast);
    EXPECT_THROW(musicEntry.graphicsMediaBase(), std::bad_cast);
}

}  // namespace
