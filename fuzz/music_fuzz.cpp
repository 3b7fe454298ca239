// Feeds arbitrary bytes to the music description reader as the description of a fixed short
// WAV (the mixer reads a music stream by its content), on an open mixer.
#include <cstddef>
#include <cstdint>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::ReadAudioDescription(data, size,
                                      &Movra::Resources::ResourceManagerCore::parseMusicJson);
    return 0;
}
