// Feeds arbitrary bytes to the mouse cursor description reader as the description of a fixed
// small PNG.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::PrepareProcess();
    const std::string& png = FuzzSupport::FixedPng();
    const std::string description = FuzzSupport::InPrivateFolder("fixed.json");
    FuzzSupport::WriteInput(description, data, size);
    Movra::Resources::ResourceManagerCore catalogue;
    try {
        catalogue.parseMouseCursorJson(png, description, {});
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    catalogue.Release();
    return 0;
}
