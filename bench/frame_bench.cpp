// One frame of 900 sprites of the game's own asset tree, a quarter of them mirrored, on the
// software renderer at pixel scales 1, 3 and 6: through the engine (images and animation
// frames drawn into the frame, which Present scales once), beside the bare SDL loop that does
// the same, and beside the bare loop that lets SDL scale every sprite into the window as the
// renderer used to. Then the heap allocations of single draws, which must be none beyond what
// SDL's software renderer takes for the calls they make.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.hpp"
#include "engine/core/geometry/geometry.hpp"
#include "engine/core/text/text_utils.hpp"
#include "engine/platform/app/release_order.hpp"
#include "engine/platform/render/frame_scope.hpp"
#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/window_scope.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace {

using Movra::Flip;
using Movra::Position;
using namespace Movra::Resources;

constexpr int kLogicalWidth = 320;
constexpr int kLogicalHeight = 200;
constexpr int kSprites = 900;

std::string AssetFolder(const std::string& relative) {
    return std::string(TV_SOURCE_DIR) + "/assets/" + relative;
}

/// One sprite of the frame: the resource as the engine draws it, and the copy SDL makes.
struct Sprite {
    const Image* image = nullptr;
    const Animation* animation = nullptr;
    unsigned int frame = 0;
    Position position;
    Flip flip;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_Rect destination{};
};

/// A window at a pixel scale on the headless software renderer, the game's sprites, fonts and
/// tiles loaded into a catalogue of its own, and a frame's worth of sprites spread over the
/// screen.
class Scene {
  public:
    explicit Scene(int scale) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        window_ = std::make_unique<SDL2::WindowScope>(
            "bench", Movra::Size(kLogicalWidth * scale, kLogicalHeight * scale), false);
        renderer_ = std::make_unique<SDL2::RendererScope>(
            *window_, Movra::Size(kLogicalWidth, kLogicalHeight));
        Movra::Resources::AssetPaths paths;
        paths.graphicsFolders = {AssetFolder("gfx/font"), AssetFolder("gfx/game")};
        catalogue_ = std::make_unique<ResourceManagerCore>();
        catalogue_->LoadAssets(*renderer_, paths, {}, nullptr, false);
        SpreadSprites();
    }
    ~Scene() {
        frame_.reset();
        catalogue_->Release();
        catalogue_.reset();
        renderer_.reset();
        window_.reset();
        SDL_Quit();
    }

    SDL2::RendererScope& Renderer() const { return *renderer_; }
    const std::vector<Sprite>& Sprites() const { return sprites_; }
    const Entry& Named(const std::string& name) const {
        return catalogue_->GetResource(catalogue_->CheckNameId(name));
    }
    /// Draws into the logical-size frame from now on, as the application does.
    void UseFrame() { frame_ = std::make_unique<SDL2::FrameScope>(*window_, *renderer_); }
    SDL_Texture* FrameTexture() const { return frame_->texture.texture; }

  private:
    void SpreadSprites() {
        std::vector<const Object*> kinds;
        for (const auto& [id, entry] : catalogue_->resources) {
            const Object& object = entry.object();
            const bool picture =
                object.GetType() == Type::Image || object.GetType() == Type::Animation;
            if (picture && object.GetWidth() <= 40 && object.GetHeight() <= 40) {
                kinds.push_back(&object);
            }
        }
        std::srand(26);
        for (int i = 0; i < kSprites; ++i) {
            const Entry entry(*kinds[static_cast<std::size_t>(i) % kinds.size()]);
            Sprite sprite;
            sprite.position = Position(std::rand() % kLogicalWidth, std::rand() % kLogicalHeight);
            sprite.flip = Flip{i % 4 == 0, false};
            SDL2::Rect source;
            Position anchor;
            if (entry.object().GetType() == Type::Image) {
                sprite.image = &entry.image();
                source = sprite.image->GetRect();
                anchor = sprite.image->GetAnchor();
                sprite.texture = sprite.image->GetTexture().texture;
            } else {
                sprite.animation = &entry.animation();
                sprite.frame = static_cast<unsigned int>(i) %
                               static_cast<unsigned int>(sprite.animation->GetFrameCount());
                const Frame& frame = sprite.animation->GetFrames()[sprite.frame];
                source = frame.rect;
                anchor = frame.anchor;
                sprite.texture = sprite.animation->GetTexture().texture;
            }
            sprite.source = source;
            const int left = sprite.flip.h ? sprite.position.x + anchor.x - source.w
                                           : sprite.position.x - anchor.x;
            sprite.destination = {left, sprite.position.y - anchor.y, source.w, source.h};
            sprites_.push_back(sprite);
        }
    }

    std::unique_ptr<SDL2::WindowScope> window_;
    std::unique_ptr<SDL2::RendererScope> renderer_;
    std::unique_ptr<SDL2::FrameScope> frame_;
    std::unique_ptr<ResourceManagerCore> catalogue_;
    std::vector<Sprite> sprites_;
};

void BareCopies(SDL_Renderer* renderer, const std::vector<Sprite>& sprites) {
    for (const Sprite& sprite : sprites) {
        if (sprite.flip.h) {
            SDL_RenderCopyEx(renderer, sprite.texture, &sprite.source, &sprite.destination, 0.0,
                             nullptr, SDL_FLIP_HORIZONTAL);
        } else {
            SDL_RenderCopy(renderer, sprite.texture, &sprite.source, &sprite.destination);
        }
    }
}

/// The frame as a screen draws it: clear, every sprite through its resource, present.
void EngineFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.UseFrame();
    const SDL2::RendererScope& renderer = scene.Renderer();
    const auto frame = [&] {
        renderer.Clear();
        for (const Sprite& sprite : scene.Sprites()) {
            if (sprite.image != nullptr) {
                sprite.image->Draw(renderer, sprite.position, sprite.flip, std::nullopt,
                                   std::nullopt);
            } else {
                sprite.animation->Draw(renderer, sprite.position, sprite.flip, sprite.frame,
                                       std::nullopt, std::nullopt);
            }
        }
        renderer.Present();
    };
    BenchSupport::NoAllocationCheck check(state, BenchSupport::RenderRecording::Of(frame));
    for (auto _ : state) {
        frame();
    }
}
BENCHMARK(EngineFrame)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

/// The same copies in bare SDL into a logical-size target, scaled once into the window.
void BareScaleOnceFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    scene.UseFrame();
    SDL_Renderer* renderer = scene.Renderer().renderer;
    for (auto _ : state) {
        SDL_SetRenderTarget(renderer, scene.FrameTexture());
        SDL_RenderClear(renderer);
        BareCopies(renderer, scene.Sprites());
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, scene.FrameTexture(), nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
}
BENCHMARK(BareScaleOnceFrame)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

/// The same copies in bare SDL straight into the window, each scaled by the logical size: how
/// every frame was drawn before the frame target.
void BarePerSpriteFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    SDL_Renderer* renderer = scene.Renderer().renderer;
    for (auto _ : state) {
        SDL_RenderClear(renderer);
        BareCopies(renderer, scene.Sprites());
        SDL_RenderPresent(renderer);
    }
}
BENCHMARK(BarePerSpriteFrame)->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMillisecond);

/// One draw of each kind into the frame; none may touch the heap.
void SingleDraw(benchmark::State& state, const std::string& name) {
    Scene scene(1);
    scene.UseFrame();
    const SDL2::RendererScope& renderer = scene.Renderer();
    const Entry& entry = scene.Named(name);
    const Position at(100, 100);
    const Flip mirrored{true, false};
    const Type type = entry.object().GetType();
    const auto draw = [&] {
        switch (type) {
            case Type::Image:
                entry.image().Draw(renderer, at, mirrored, 128, Movra::Color(200, 200, 255));
                break;
            case Type::Animation:
                entry.animation().Draw(renderer, at, mirrored, 1, std::nullopt, std::nullopt);
                break;
            case Type::Font:
                entry.font().DrawChar(renderer, at, mirrored, 'T', Movra::TextAlign::Left);
                break;
            default:
                entry.tileSet().DrawTile(renderer, at, mirrored, 3);
                break;
        }
    };
    BenchSupport::NoAllocationCheck check(state, BenchSupport::RenderRecording::Of(draw));
    for (auto _ : state) {
        draw();
    }
}
BENCHMARK_CAPTURE(SingleDraw, Image, std::string("item.key"));
BENCHMARK_CAPTURE(SingleDraw, AnimationFrame, std::string("tiber.go.right"));
BENCHMARK_CAPTURE(SingleDraw, Glyph, std::string("terminal.font"));
BENCHMARK_CAPTURE(SingleDraw, Tile, std::string("bunker.tiles"));

}  // namespace
