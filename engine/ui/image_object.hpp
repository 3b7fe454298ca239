#pragma once

#include <optional>

#include "engine/resources/graphics/image.hpp"
#include "engine/ui/object.hpp"

namespace Movra::UI {

/// A still picture of a layout, drawn with its own opacity when it has one.
class ImageObject : public Object {
  public:
    /// Looks the image up in the catalogue: an unknown id throws std::out_of_range, a resource
    /// of another class std::bad_cast.
    ImageObject(Resources::Id resourceId, const Position& position,
                const std::optional<int>& alpha);

    const Resources::Image& GetImage() const { return *image_; }

    void Draw(const SDL2::RendererScope& renderer) override;

  private:
    const Resources::Image* image_;
};

}  // namespace Movra::UI
