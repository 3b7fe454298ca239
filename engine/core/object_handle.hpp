#pragma once

namespace Movra {

/// A reference to an object that lives elsewhere, with whoever made it: copies refer to the same
/// object. Each kind of entry built on it adds the checked accessors of its own object classes.
template <class T>
class ObjectHandle {
  public:
    explicit ObjectHandle(T& object) : object_(&object) {}

    T& object() const { return *object_; }

  private:
    T* object_;
};

}  // namespace Movra
