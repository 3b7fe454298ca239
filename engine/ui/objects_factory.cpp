/*
 * Makes each layout object in the list for its class, chosen by the catalogue resource's type, and
 * returns a reference into that list; Release empties all three lists.
 */
#include "engine/ui/objects_factory.hpp"

#include <stdexcept>
#include <string>

namespace Movra::UI {

namespace {

constexpr const char* kNewObject =
    "const Movra::UI::Object& Movra::UI::ObjectsFactory::newObject(const "
    "Movra::Resources::Object&, const Movra::Position&, const std::optional<int>&)";

// Builds T from the resource's id, not from the resource itself. Because the vector holds
// shared_ptrs, the returned reference keeps pointing at the same object when the vector grows.
template <class T>
Object& Append(std::vector<std::shared_ptr<T>>& list, const Resources::Object& resource,
               const Position& position, const std::optional<int>& alpha) {
    list.push_back(std::make_shared<T>(resource.GetId(), position, alpha));
    return *list.back();
}

}  // namespace

Object& ObjectsFactory::newObject(const Resources::Object& resource, const Position& position,
                                  const std::optional<int>& alpha) {
    switch (resource.GetType()) {
        case Resources::Type::Image:
            return Append(images_, resource, position, alpha);
        case Resources::Type::Animation:
            return Append(animations_, resource, position, alpha);
        case Resources::Type::ImagesMatrix:
            return Append(matrices_, resource, position, alpha);
        default:
            throw std::runtime_error(std::string(kNewObject) + " unsupported type");
    }
}

void ObjectsFactory::Release() {
    images_.clear();
    animations_.clear();
    matrices_.clear();
}

}  // namespace Movra::UI
