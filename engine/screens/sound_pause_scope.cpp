/*
 * Pauses every sound channel through the audio manager on construction and resumes them all on
 * destruction.
 */
#include "engine/screens/sound_pause_scope.hpp"

#include "engine/resources/audio/audio_manager.hpp"

namespace Movra::Screens {

SoundPauseScope::SoundPauseScope() {
    Audio::AudioManager::PauseAll();
}

SoundPauseScope::~SoundPauseScope() {
    Audio::AudioManager::ResumeAll();
}

}  // namespace Movra::Screens
