// Feeds arbitrary bytes to the compound description reader after a fixed set of images was
// read, then draws every images matrix it made.
#include <cstdint>
#include <exception>
#include <string>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

constexpr const char* kImages = R"({"gfx": {"images": [
    {"name.id": "red", "width": 16},
    {"name.id": "green", "offset.x": 16, "width": 16, "height": 8},
    {"name.id": "blue", "offset.x": 32, "width": 16, "anchor": "center"},
    {"name.id": "white", "offset.x": 48, "collider": {"name": "w", "type": "rectangle"}}],
    "animations": [{"name.id": "moving", "fps": 5, "width": 16}]}})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::PrepareProcess();
    SDL2::RendererScope& renderer = FuzzSupport::Renderer();
    const std::string& png = FuzzSupport::FixedPng();
    static const std::string images = [] {
        std::string path = FuzzSupport::InPrivateFolder("images.json");
        FuzzSupport::WriteInput(path, reinterpret_cast<const std::uint8_t*>(kImages),
                                std::char_traits<char>::length(kImages));
        return path;
    }();
    const std::string compound = FuzzSupport::InPrivateFolder("compound.json");
    FuzzSupport::WriteInput(compound, data, size);

    Movra::Resources::ResourceManagerCore catalogue;
    catalogue.parseGraphicsJson(renderer, png, images, {});
    try {
        catalogue.parseCompoundsJson(compound, {});
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    for (const auto& [id, entry] : catalogue.resources) {
        if (entry.object().GetType() == Movra::Resources::Type::ImagesMatrix) {
            entry.imagesMatrix().Draw(renderer, {100, 100}, {true, true});
        }
    }
    catalogue.Release();
    return 0;
}
