#pragma once

namespace Movra::Scenes {

class Object;

/// Changes a scene object over time. One instance may drive several objects: every call names
/// the object it works on.
class Modifier {
  public:
    virtual ~Modifier() = default;

    /// Arms the modifier for object when the object starts; a kind without timing needs nothing.
    virtual void Start(Object& /*object*/) {}
    /// Applies one step to object, each time the object is drawn.
    virtual void Update(Object& object) = 0;

  protected:
    Modifier() = default;
    Modifier(const Modifier&) = default;
    Modifier& operator=(const Modifier&) = default;
};

}  // namespace Movra::Scenes
