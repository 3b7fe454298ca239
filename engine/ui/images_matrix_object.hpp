#pragma once

#include <optional>

#include "engine/resources/graphics/images_matrix.hpp"
#include "engine/ui/object.hpp"

namespace Movra::UI {

/// A compound picture of a layout; always drawn opaque, whatever alpha it was given.
class ImagesMatrixObject : public Object {
  public:
    /// Looks the matrix up in the catalogue: an unknown id throws std::out_of_range, a resource
    /// of another class std::bad_cast.
    ImagesMatrixObject(Resources::Id resourceId, const Position& position,
                       const std::optional<int>& alpha);

    const Resources::ImagesMatrix& GetMatrix() const { return *matrix_; }

    void Draw(const SDL2::RendererScope& renderer) override;

  private:
    const Resources::ImagesMatrix* matrix_;
};

}  // namespace Movra::UI
