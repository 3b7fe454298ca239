// Feeds arbitrary bytes to the sample description reader as the description of a fixed short
// WAV, on an open mixer.
#include <cstddef>
#include <cstdint>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::ReadAudioDescription(data, size,
                                      &Movra::Resources::ResourceManagerCore::parseSampleJson);
    return 0;
}
