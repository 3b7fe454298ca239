/*
 * Gives an entry checked access to its shared object as an image or an animation. Each accessor
 * compares the object's stored type tag with the wanted one, then either downcasts or throws
 * std::runtime_error naming the accessor's signature, the object's resource id and the expected
 * class.
 */
#include "engine/ui/entry.hpp"

#include <stdexcept>
#include <string>

#include "engine/ui/animation_object.hpp"
#include "engine/ui/image_object.hpp"

namespace Movra::UI {

namespace {

// The full signature of each accessor, placed at the head of its error message.
constexpr const char* kImageObject =
    "Movra::UI::ImageObject& Movra::UI::Entry::imageObject() const";
constexpr const char* kAnimationObject =
    "Movra::UI::AnimationObject& Movra::UI::Entry::animationObject() const";

[[noreturn]] void ThrowWrongType(const char* signature, const Object& object,
                                 const char* expected) {
    throw std::runtime_error(std::string(signature) + " object with id=" +
                             std::to_string(object.GetResourceId()) + " is not " + expected);
}

}  // namespace

// The type field is set by each class's own constructor, so a matching type makes the
// downcast safe.

ImageObject& Entry::imageObject() const {
    if (object().GetType() != ObjectType::Image) {
        ThrowWrongType(kImageObject, object(), "UI::ImageObject");
    }
    return static_cast<ImageObject&>(object());
}

AnimationObject& Entry::animationObject() const {
    if (object().GetType() != ObjectType::Animation) {
        ThrowWrongType(kAnimationObject, object(), "UI::AnimationObject");
    }
    return static_cast<AnimationObject&>(object());
}

}  // namespace Movra::UI
