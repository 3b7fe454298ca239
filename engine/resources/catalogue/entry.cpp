/*
 * Gives Entry one typed accessor per resource class, each casting the held Object by reference, so
 * a request for the wrong class never yields a null result. The catalogue's ReferencedImage checks
 * GetType before it calls image(), so that its own error can name both kinds.
 */
#include "engine/resources/catalogue/entry.hpp"

#include "engine/resources/audio/audio_media_base.hpp"
#include "engine/resources/audio/music.hpp"
#include "engine/resources/audio/sound.hpp"
#include "engine/resources/graphics/animation.hpp"
#include "engine/resources/graphics/font.hpp"
#include "engine/resources/graphics/graphics_media_base.hpp"
#include "engine/resources/graphics/image.hpp"
#include "engine/resources/graphics/images_matrix.hpp"
#include "engine/resources/graphics/mouse_cursor.hpp"
#include "engine/resources/graphics/tile_set.hpp"

namespace Movra::Resources {

// A reference dynamic_cast throws std::bad_cast when the object is of another class.

const GraphicsMediaBase& Entry::graphicsMediaBase() const {
    // Succeeds for any resource whose class derives from GraphicsMediaBase, not only for one exact
    // class.
    return dynamic_cast<const GraphicsMediaBase&>(object());
}

const Image& Entry::image() const {
    return dynamic_cast<const Image&>(object());
}

const Animation& Entry::animation() const {
    return dynamic_cast<const Animation&>(object());
}

const ImagesMatrix& Entry::imagesMatrix() const {
    return dynamic_cast<const ImagesMatrix&>(object());
}

const MouseCursor& Entry::mouseCursor() const {
    return dynamic_cast<const MouseCursor&>(object());
}

const Font& Entry::font() const {
    return dynamic_cast<const Font&>(object());
}

const TileSet& Entry::tileSet() const {
    return dynamic_cast<const TileSet&>(object());
}

const AudioMediaBase& Entry::audioMediaBase() const {
    // Like graphicsMediaBase, this succeeds for every class derived from AudioMediaBase.
    return dynamic_cast<const AudioMediaBase&>(object());
}

const Sound& Entry::sound() const {
    return dynamic_cast<const Sound&>(object());
}

const Music& Entry::music() const {
    return dynamic_cast<const Music&>(object());
}

}  // namespace Movra::Resources
