#pragma once

#include "engine/core/object_handle.hpp"
#include "engine/resources/object.hpp"

namespace Movra::Resources {

class GraphicsMediaBase;
class Image;
class Font;
class TileSet;
class AudioMediaBase;
class Animation;
class Sound;
class Music;
class ImagesMatrix;
class MouseCursor;

/// A reference to a loaded resource, handed out by the catalogue; the accessors check the
/// resource's class at run time and throw std::bad_cast for another one.
class Entry : public ObjectHandle<const Object> {
  public:
    using ObjectHandle::ObjectHandle;

    const GraphicsMediaBase& graphicsMediaBase() const;
    const Image& image() const;
    const Font& font() const;
    const TileSet& tileSet() const;
    const AudioMediaBase& audioMediaBase() const;
    const Animation& animation() const;
    const Sound& sound() const;
    const Music& music() const;
    const ImagesMatrix& imagesMatrix() const;
    const MouseCursor& mouseCursor() const;
};

}  // namespace Movra::Resources
