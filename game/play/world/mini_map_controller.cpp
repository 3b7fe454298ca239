/*
 * Builds a one-pixel-per-cell picture of a scene's tile grid and draws a window of it on screen.
 * CheckScene tests, when the scene loads, what the constructor needs. The constructor then paints
 * a white pixel buffer: first the base layer's tile colours, then the solids layer's colours over
 * them, then a mark for each lift. It uploads the buffer once into a streaming SDL texture. Each
 * Draw copies the part of that texture around centreCell into the window, inside a grey frame,
 * with a red mark on centreCell that slides off the centre at the map's edges.
 */
#include "game/play/world/mini_map_controller.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color/color.hpp"
#include "engine/platform/render/draw_color_scope.hpp"
#include "engine/platform/render/picture_header.hpp"
#include "engine/scenes/objects/tiles_matrix_object.hpp"
#include "game/play/world/bunker_grid.hpp"
#include "game/play/world/lift_ride.hpp"
#include "game/play/world/scene_names.hpp"

namespace {

// Prefix of every error thrown by the helpers below, including the SDL failures.
constexpr const char* kConstructor =
    "MiniMapController::MiniMapController(const SDL2::RendererScope&, const Movra::Position&, "
    "const Movra::Size&, const Movra::Scenes::Scene&)";

constexpr const char* kBaseLayerName = LayerName::kBlackAndOthers;
constexpr const char* kSolidsLayerName = LayerName::kGroundStonesPlatforms;

// Scene objects are placed in pixels, so lift positions are divided by this to find their cell.
constexpr int kCellSize = BunkerGrid::kCellPixels;
// Alpha modulation out of 255, applied with blend mode so the scene shows faintly through the map.
constexpr Uint8 kMapAlpha = 208;

using Pixel = std::uint32_t;

/// An opaque colour as an RGBA8888 pixel.
constexpr Pixel ToPixel(const Movra::Color& colour) {
    // Packs red into the top byte and sets alpha to 0xFF, as SDL_PIXELFORMAT_RGBA8888 expects; for
    // example r 1, g 2, b 3 gives 0x010203FF.
    return (Pixel{colour.r} << 24) | (Pixel{colour.g} << 16) | (Pixel{colour.b} << 8) | 0xFFu;
}

/// The colour of a tile index, or none for an index that leaves its cell as it is.
std::optional<Pixel> TileColour(int index) {
    const auto set = [](const auto& indices) {
        return std::set<int>(indices.begin(), indices.end());
    };
    // Built on the first call only; if an index sits in more than one set, the earliest set in
    // this list wins.
    static const std::vector<std::pair<std::set<int>, Pixel>> sets = {
        {set(BunkerGrid::kMassTiles), ToPixel(Movra::Colors::Black)},
        {set(BunkerGrid::kFloorTiles), ToPixel(Movra::Colors::Brown)},
        {set(BunkerGrid::kStoneTiles), ToPixel(Movra::Colors::LightGrey)},
        {set(BunkerGrid::kPlatformTiles), ToPixel(Movra::Colors::Cyan)},
    };
    for (const auto& [indices, colour] : sets) {
        if (indices.contains(index)) {
            return colour;
        }
    }
    // Paint skips such tiles, so an uncoloured tile keeps white or the colour an earlier layer
    // gave.
    return std::nullopt;
}

const Movra::Scenes::Layer& NamedLayer(const Movra::Scenes::Scene& scene, const std::string& name) {
    // at throws std::out_of_range for a missing layer name or index, which is why CheckScene tests
    // names first.
    return scene.layers.at(scene.layerIndexes.at(name));
}

/// The tiles matrix that begins layer.
const Movra::Scenes::TilesMatrixObject& FirstTilesMatrix(const Movra::Scenes::Layer& layer) {
    // An empty layer, and then a first object that is not a tiles matrix, are reported with their
    // own messages.
    if (layer.objects.empty()) {
        throw std::runtime_error(std::string(kConstructor) + " empty layer: " + layer.name);
    }
    const Movra::Scenes::Object& first = layer.objects.front().object();
    if (first.GetType() != Movra::Scenes::ObjectType::TilesMatrix) {
        // "tail matrix" is this message's settled wording for a tiles matrix.
        throw std::runtime_error(std::string(kConstructor) + " Object is not a tail matrix");
    }
    // Safe only because GetType has just confirmed the kind.
    return static_cast<const Movra::Scenes::TilesMatrixObject&>(first);
}

/// The pixels of a map of columns by rows cells, row by row.
class MapPixels {
  public:
    // Every cell starts white, so a cell no layer colours stays white.
    MapPixels(int columns, int rows)
        : columns_(columns),
          rows_(rows),
          pixels_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                  ToPixel(Movra::Colors::White)) {}

    /// Sets the cell at (column, row); a cell outside the map is left out.
    void Set(int column, int row, Pixel value) {
        // Lets matrices or lifts that reach past the base layer's size be painted without bounds
        // trouble; their outside parts are dropped.
        if (column >= 0 && column < columns_ && row >= 0 && row < rows_) {
            // Rows are stored one after another, with a stride of columns_, matching the pitch
            // given to SDL_UpdateTexture.
            pixels_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                    static_cast<std::size_t>(column)] = value;
        }
    }
    /// Colours the cells whose tiles have a colour.
    void Paint(const Movra::Scenes::TilesMatrixObject& matrix) {
        const auto& tiles = matrix.GetTiles();
        // Walks the matrix's own rows and their lengths, not the map's size, so a ragged or larger
        // matrix is still handled through Set.
        for (std::size_t row = 0; row < tiles.size(); ++row) {
            for (std::size_t column = 0; column < tiles[row].size(); ++column) {
                if (const std::optional<Pixel> colour = TileColour(tiles[row][column])) {
                    Set(static_cast<int>(column), static_cast<int>(row), *colour);
                }
            }
        }
    }

    const Pixel* Data() const { return pixels_.data(); }

  private:
    int columns_;
    int rows_;
    std::vector<Pixel> pixels_;
};

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// The SDL calls used here return 0 on success; any other result becomes an exception carrying
// SDL_GetError.
void CheckSdl(int result, const char* call) {
    if (result != 0) {
        throw std::runtime_error(std::string(kConstructor) + " " + call +
                                 " failed: " + SDL_GetError());
    }
}

/// Keeps a run of length cells from start inside a map of total cells, first at its low edge,
/// then at its high one; the mark moves with the map, so it stays on its cell.
void ClampWindow(int& start, int& mark, int length, int total) {
    // Low edge: with start -30 and mark 50, the mark becomes 20 and start 0, so the mark still
    // points at the cell that was centred.
    if (start < 0) {
        mark += start;
        start = 0;
    }
    // High edge: with total 300, length 100 and start 230, start becomes 200 and the mark moves
    // right by 30. Draw passes a length no larger than total, so start never goes below zero here.
    if (start + length > total) {
        mark += start - (total - length);
        start = total - length;
    }
}

}  // namespace

// Gives each failure its own message, so a bad scene is named clearly at load time instead of
// surfacing as the constructor's exception.
void MiniMapController::CheckScene(const Movra::Scenes::Scene& scene) {
    const auto fail = [&scene](const std::string& why) {
        throw std::runtime_error("scene '" + scene.name + "' has no mini-map: " + why);
    };
    // All three layers are tested before any lookup, because NamedLayer would otherwise throw
    // std::out_of_range without saying which scene is at fault.
    for (const char* name : {kBaseLayerName, kSolidsLayerName, kLiftLayerName}) {
        if (!scene.layerIndexes.contains(name)) {
            fail(std::string("no layer '") + name + "'");
        }
    }
    for (const char* name : {kBaseLayerName, kSolidsLayerName}) {
        const Movra::Scenes::Layer& layer = NamedLayer(scene, name);
        if (layer.objects.empty() ||
            layer.objects.front().object().GetType() != Movra::Scenes::ObjectType::TilesMatrix) {
            fail(std::string("layer '") + name + "' does not begin with a tiles matrix");
        }
    }
    // Cannot throw here: the loop above has already confirmed that this layer begins with a tiles
    // matrix.
    const auto& map = FirstTilesMatrix(NamedLayer(scene, kBaseLayerName));
    // A zero side or a side above the picture limit would make SDL_CreateTexture fail in the
    // constructor.
    if (map.GetColumns() == 0 || map.GetRows() == 0 ||
        std::max(map.GetColumns(), map.GetRows()) > SDL2::kMaxPictureSide) {
        fail(std::string("the tiles matrix of layer '") + kBaseLayerName + "' has " +
             std::to_string(map.GetColumns()) + "x" + std::to_string(map.GetRows()) +
             " cells, required 1 to " + std::to_string(SDL2::kMaxPictureSide) + " a side");
    }
}

MiniMapController::MiniMapController(const SDL2::RendererScope& rendererScope,
                                     const Movra::Position& windowPosition,
                                     const Movra::Size& windowSize,
                                     const Movra::Scenes::Scene& scene)
    : renderer(rendererScope),
      position(windowPosition),
      size(windowSize),
      centreCell(windowPosition) {
    // Each lookup throws if CheckScene's conditions do not hold.
    const Movra::Scenes::Layer& base = NamedLayer(scene, kBaseLayerName);
    const Movra::Scenes::Layer& solids = NamedLayer(scene, kSolidsLayerName);
    const Movra::Scenes::Layer& lifts = NamedLayer(scene, kLiftLayerName);
    const Movra::Scenes::TilesMatrixObject& first = FirstTilesMatrix(base);
    const Movra::Scenes::TilesMatrixObject& second = FirstTilesMatrix(solids);

    // The base layer's first matrix alone fixes the texture's size; the solids matrix and the
    // lifts are fitted into it.
    columns = static_cast<int>(first.GetColumns());
    rows = static_cast<int>(first.GetRows());
    // The unique_ptr destroys the texture if any later step throws.
    std::unique_ptr<SDL_Texture, TextureDeleter> created(SDL_CreateTexture(
        renderer.renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STREAMING, columns, rows));
    if (created == nullptr) {
        throw std::runtime_error(std::string(kConstructor) +
                                 " SDL_CreateTexture failed: " + SDL_GetError());
    }

    MapPixels pixels(columns, rows);
    // Order matters: solids paint over the base layer, and lifts paint over both.
    pixels.Paint(first);
    pixels.Paint(second);
    // Every object in the lift layer is marked at the cell holding its position; a position
    // outside the map is dropped by Set.
    for (const Movra::Scenes::Entry& lift : lifts.objects) {
        const Movra::Position& at = lift.object().position;
        pixels.Set(at.x / kCellSize, at.y / kCellSize, ToPixel(Movra::Colors::BlueViolet));
    }

    // A null rectangle updates the whole texture; the pitch is one row of columns pixels, four
    // bytes each.
    CheckSdl(SDL_UpdateTexture(created.get(), nullptr, pixels.Data(),
                               columns * static_cast<int>(sizeof(Pixel))),
             "SDL_UpdateTexture");
    CheckSdl(SDL_SetTextureAlphaMod(created.get(), kMapAlpha), "SDL_SetTextureAlphaMod");
    CheckSdl(SDL_SetTextureBlendMode(created.get(), SDL_BLENDMODE_BLEND),
             "SDL_SetTextureBlendMode");
    // Ownership passes to the member only after every SDL call has succeeded; the destructor frees
    // it from there.
    texture = created.release();
}

MiniMapController::~MiniMapController() {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
}

void MiniMapController::Draw() const {
    const int x = position.x;
    const int y = position.y;
    const int w = size.width;
    const int h = size.height;
    {
        const SDL2::DrawColorScope grey(renderer, Movra::ColorRGBA(Movra::Colors::Grey, 255));
        // The frame is one pixel wider on every side, so it encloses the w by h window without
        // covering it.
        renderer.DrawFrame(
            Movra::Rectangle(Movra::Position(x - 1, y - 1), Movra::Size(w + 2, h + 2)), 1);
    }

    // A map smaller than the window is shown whole at the window's corner.
    const int copyWidth = std::min(w, columns);
    const int copyHeight = std::min(h, rows);
    // Start the source so that centreCell lands at the window's middle, where the mark also
    // starts.
    int sx = centreCell.x - w / 2;
    int sy = centreCell.y - h / 2;
    int mx = w / 2;
    int my = h / 2;
    // When the map is smaller than the window, copyWidth equals columns. For a 40-column map in a
    // 100-wide window with centre 20, start becomes 0 and the mark 20.
    ClampWindow(sx, mx, copyWidth, columns);
    ClampWindow(sy, my, copyHeight, rows);
    const SDL_Rect source{sx, sy, copyWidth, copyHeight};
    const SDL_Rect destination{x, y, copyWidth, copyHeight};
    // Source and destination are the same size, so one texture pixel maps to one screen pixel.
    SDL_RenderCopy(renderer.renderer, texture, &source, &destination);

    const SDL2::DrawColorScope red(renderer, Movra::ColorRGBA(Movra::Colors::Red, 255));
    // The mark is two pixels tall, at the cell that was centred after clamping.
    renderer.DrawLine(Movra::Position(x + mx, y + my), Movra::Position(x + mx, y + my + 1));
}
