// Feeds arbitrary bytes to the graphics description reader as the description of a fixed small
// PNG, then draws everything it made: a rejected file must end in an exception, never a crash,
// and every accepted rectangle must lie inside the texture.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/catalogue/resource_manager.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

/// Every printable ASCII character, then every letter of the three accented blocks.
const std::string kAllGlyphs = [] {
    std::string text;
    for (char c = ' '; c <= '~'; ++c) {
        text += c;
    }
    for (const unsigned char lead : {0xC3, 0xC4, 0xC5}) {
        for (unsigned char second = 0x80; second <= 0xBF; ++second) {
            text += static_cast<char>(lead);
            text += static_cast<char>(second);
        }
    }
    return text;
}();

/// Draws every resource of the catalogue once.
void DrawAll(const Movra::Resources::ResourceManagerCore& catalogue,
             const SDL2::RendererScope& renderer) {
    for (const auto& [id, entry] : catalogue.resources) {
        const Movra::Resources::Object& object = entry.object();
        if (object.GetType() == Movra::Resources::Type::Image) {
            entry.image().Draw(renderer, {10, 10}, {true, false}, 128, std::nullopt);
        } else if (object.GetType() == Movra::Resources::Type::Animation) {
            const auto& animation = entry.animation();
            for (int frame = 0; frame < animation.GetFrameCount(); ++frame) {
                animation.Draw(renderer, {10, 10}, {}, static_cast<unsigned int>(frame),
                               std::nullopt, std::nullopt);
            }
        } else if (object.GetType() == Movra::Resources::Type::Font) {
            // Every cell of every table: ASCII and the three accented blocks.
            entry.font().DrawText(renderer, {0, 100}, {}, kAllGlyphs, Movra::TextAlign::Center);
        } else if (object.GetType() == Movra::Resources::Type::TileSet) {
            const auto& tiles = entry.tileSet();
            std::vector<int> row;
            for (int index = -1; index < static_cast<int>(tiles.GetTileOrigins().size()); ++index) {
                row.push_back(index);
            }
            tiles.DrawTilesRow(renderer, {0, 0}, {false, true}, row);
            tiles.DrawTilesColliders(renderer, {0, 0}, {true, false}, row);
            tiles.GetTilesPlacedColliders({0, 0}, Movra::Rectangle({0, 0}, {320, 200}), {}, row,
                                          std::nullopt);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::PrepareProcess();
    SDL2::RendererScope& renderer = FuzzSupport::Renderer();
    const std::string& png = FuzzSupport::FixedPng();
    const std::string description = FuzzSupport::InPrivateFolder("fixed.json");
    FuzzSupport::WriteInput(description, data, size);
    Movra::Resources::ResourceManagerCore catalogue;
    try {
        catalogue.parseGraphicsJson(renderer, png, description, {"game"});
    } catch (const std::exception&) {
        // Rejected: the reader said why.
    }
    DrawAll(catalogue, renderer);
    catalogue.Release();
    return 0;
}
