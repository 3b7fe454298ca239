/*
 * Builds the part that sounds and music share: repetition count, volume ceiling, current volume
 * and fade times, with the current volume starting at the ceiling. Bad loop or maxVolume values
 * throw std::invalid_argument whose text begins with the constructor's signature. validateVolume
 * lets a holder check a new current volume against the ceiling before setting it.
 */
#include "engine/resources/audio/audio_media_base.hpp"

#include <stdexcept>
#include <string>

namespace Movra::Resources {

namespace {

constexpr const char* kConstructorSignature =
    "Movra::Resources::AudioMediaBase::AudioMediaBase(Movra::Resources::Id, "
    "Movra::Resources::Type, int, int, int, int)";

}  // namespace

AudioMediaBase::AudioMediaBase(Id id, Type type, int loop, int maxVolume, int fadeIn, int fadeOut)
    : Object(id, type, std::nullopt),
      loop(loop),
      maxVolume(maxVolume),
      volume(maxVolume),
      fadeIn(fadeIn),
      fadeOut(fadeOut) {
    // -1 means endless and 0 upward is a count, so only values below -1 fail; for example -2
    // throws.
    if (loop < -1) {
        throw std::invalid_argument(std::string(kConstructorSignature) + " invalid loop (" +
                                    std::to_string(loop) +
                                    "), required >= 0 or for infinite == " + "-1" + "!");
    }
    // 1 is accepted, as the range of the field says; the text keeps its wording.
    if (maxVolume < 1 || maxVolume > maxAudioVolume) {
        throw std::invalid_argument(std::string(kConstructorSignature) + " invalid max volume (" +
                                    std::to_string(maxVolume) + "), required > 1 && <= " +
                                    std::to_string(maxAudioVolume) + " [maxAudioVolume] !");
    }
}

void AudioMediaBase::validateVolume(int value) const {
    // With maxVolume 80, both 0 and 80 pass, while -1 and 81 throw.
    if (value < 0 || value > maxVolume) {
        throw std::invalid_argument(
            "void Movra::Resources::AudioMediaBase::validateVolume(int) const invalid volume (" +
            std::to_string(value) + "), required >= 0 && <= " + std::to_string(maxVolume) +
            " [maxVolume] !");
    }
}

}  // namespace Movra::Resources
