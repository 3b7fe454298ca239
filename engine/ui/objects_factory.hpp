#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/resources/object.hpp"
#include "engine/ui/animation_object.hpp"
#include "engine/ui/image_object.hpp"
#include "engine/ui/images_matrix_object.hpp"

namespace Movra::UI {

/// The owner of every user-interface object. Objects are only ever appended, so a reference to
/// one stays valid until the factory is released.
class ObjectsFactory {
  public:
    /// Makes the object whose class suits the resource's type: an image, an animation or an
    /// images matrix; any other type throws std::runtime_error.
    Object& newObject(const Resources::Object& resource, const Position& position,
                      const std::optional<int>& alpha);

    const std::vector<std::shared_ptr<ImageObject>>& ImageObjects() const { return images_; }
    const std::vector<std::shared_ptr<AnimationObject>>& AnimationObjects() const {
        return animations_;
    }
    const std::vector<std::shared_ptr<ImagesMatrixObject>>& ImagesMatrixObjects() const {
        return matrices_;
    }

    /// Drops every object; the entries that refer to them must be gone first.
    void Release();

  private:
    std::vector<std::shared_ptr<ImageObject>> images_;
    std::vector<std::shared_ptr<AnimationObject>> animations_;
    std::vector<std::shared_ptr<ImagesMatrixObject>> matrices_;
};

}  // namespace Movra::UI
