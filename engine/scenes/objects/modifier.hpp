#pragma once

#include <SDL.h>

#include <string>

namespace Movra::Scenes {

class Object;

/// The kinds of modifier. Scene files name all but Translate, which only code makes.
enum class ModifierType : int {
    Position = 0,
    Resource = 1,
    ShowHide = 2,
    Translate = 3,
};

// The base lives beside the objects, which run their modifiers; the kinds of modifier, in
// engine/scenes/modifiers, build on both, so the includes between the folders run one way.

/// Changes a scene object over time, measured on the game clock, so that a paused game holds
/// every modifier still. One instance may drive several objects: every call names the object it
/// works on, and the timing is shared.
class Modifier {
  public:
    virtual ~Modifier() = default;

    /// Measures the run from now; a modifier without delay is active at once.
    virtual void Start(Object& object);
    /// Applies one step to object, each time the object is drawn.
    virtual void Update(Object& object) = 0;

    /// The kind that a scene file's "type" text names; an unknown text throws
    /// std::invalid_argument.
    static ModifierType stringToEnum(const std::string& text);

    /// Wait after Start before the first run, and after the start of a finished run before the
    /// next one.
    Uint64 delay;
    /// Game time from which the current run is measured.
    Uint64 startTime = 0;
    /// Whether a run is under way.
    bool started = false;

  protected:
    explicit Modifier(Uint64 delay) : delay(delay) {}
    Modifier(const Modifier&) = default;
    Modifier& operator=(const Modifier&) = default;

    /// Activates the modifier once the delay has passed since startTime, and measures the new
    /// run from the end of that delay. Every Update calls it first and does nothing while the
    /// modifier is not started; a run that ends clears started, so the delay re-arms it.
    void CheckDelay();
    /// Game time in milliseconds.
    static Uint64 Now();
};

}  // namespace Movra::Scenes
