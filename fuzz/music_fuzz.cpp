// Feeds arbitrary bytes to the music description reader as the description of a fixed short
// WAV (the mixer reads a music stream by its content), on an open mixer.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/resources/resource_manager.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::PrepareProcess();
    FuzzSupport::OpenMixer();
    const std::string& wav = FuzzSupport::FixedWav();
    FuzzSupport::WriteInput("fixed.json", data, size);
    Movra::Resources::ResourceManagerCore catalogue;
    try {
        catalogue.parseMusicJson(wav, "fixed.json", {"ui"});
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    catalogue.Release();
    return 0;
}
