#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/render/renderer_scope.hpp"
#include "engine/platform/render/window_scope.hpp"
#include "engine/resources/object.hpp"

namespace BenchSupport {

/// A 320 by 200 window on the headless software renderer, the settings' logical size that
/// cameras take, and a catalogue made from one generated picture: images "a" (with a rectangle
/// collider named "a") and "b", an animation "run", a font "mono" with capitals, digits and the
/// space, a tile set "tiles" and an images matrix "pair" of a and b.
class SceneBench {
  public:
    SceneBench();
    ~SceneBench();
    SceneBench(const SceneBench&) = delete;
    SceneBench& operator=(const SceneBench&) = delete;

    const SDL2::RendererScope& Renderer() const { return *renderer_; }
    Movra::Resources::Id Id(const std::string& name) const;

  private:
    void Write(const std::string& name, const std::string& text) const;

    std::unique_ptr<SDL2::WindowScope> window_;
    std::unique_ptr<SDL2::RendererScope> renderer_;
    std::filesystem::path folder_;
};

}  // namespace BenchSupport
