// The benchmark program's own definitions of SDL's render functions: the program's calls land
// here, are written down while a recording runs, and go on to SDL's functions, found behind
// these with dlsym. Both the engine's frame and the replay of its calls pass through here, so
// the small cost of the detour falls on both sides of a comparison alike.
#include "bench/support/render_recorder.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using Kind = BenchSupport::RenderCall::Kind;

/// The calls being recorded; none while no recording runs.
std::vector<BenchSupport::RenderCall>* recording = nullptr;

/// SDL's own function of that name, behind this program's.
template <typename Function>
Function Next(const char* name) {
    // dlsym with RTLD_NEXT searches only the objects loaded after this one, so it skips this
    // program's own definition of the name and finds SDL's; a lookup in the default scope would
    // return these very wrappers, and each call would recurse into itself.
    void* found = dlsym(RTLD_NEXT, name);
    // Without SDL's function every wrapped call would have nowhere to go, so the program stops and
    // names the function it could not find.
    if (found == nullptr) {
        std::fprintf(stderr, "render recorder: no %s behind the program's\n", name);
        std::abort();
    }
    return reinterpret_cast<Function>(found);
}

// Appends a call with its kind and renderer set and every other field at its default. A recording
// must be running. The returned reference points into the recording's vector and stays valid only
// until the next append, so each wrapper fills it in before any other render call is made.
BenchSupport::RenderCall& Record(Kind kind, SDL_Renderer* renderer) {
    BenchSupport::RenderCall& call = recording->emplace_back();
    call.kind = kind;
    call.renderer = renderer;
    return call;
}

// To SDL a null rectangle means the whole texture or the whole target, so it is kept as a flag
// rather than as a zeroed rectangle, which on replay would be a 0 by 0 area that draws nothing.
void RecordRects(BenchSupport::RenderCall& call, const SDL_Rect* source,
                 const SDL_Rect* destination) {
    call.hasSource = source != nullptr;
    call.hasDestination = destination != nullptr;
    if (source != nullptr) {
        call.source = *source;
    }
    if (destination != nullptr) {
        call.destination = *destination;
    }
}

// Four slots hold whatever ints the call has, and callers pass 0 for the unused ones: a point at
// (3, 4) is stored as {3, 4, 0, 0}.
void RecordValues(BenchSupport::RenderCall& call, int a, int b, int c, int d) {
    call.values[0] = a;
    call.values[1] = b;
    call.values[2] = c;
    call.values[3] = d;
}

// Gives back null exactly where the recorded call passed null, so the replay asks SDL for the same
// area as the original call.
const SDL_Rect* Source(const BenchSupport::RenderCall& call) {
    return call.hasSource ? &call.source : nullptr;
}

const SDL_Rect* Destination(const BenchSupport::RenderCall& call) {
    return call.hasDestination ? &call.destination : nullptr;
}

// Colours and alphas came in as Uint8 and were widened to int, so this narrowing is exact: a
// recorded alpha of 200 comes back as 200.
Uint8 Byte(int value) {
    return static_cast<Uint8>(value);
}

}  // namespace

extern "C" {

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                   const SDL_Rect* destination) {
    // SDL's function is looked up once, on the first call, through the initialisation of a
    // function-local static, and the pointer is kept for every later call.
    static const auto real = Next<decltype(&SDL_RenderCopy)>("SDL_RenderCopy");
    // Outside a recording the wrapper only passes the call on. Replayed calls also take this path,
    // since Replay calls these same definitions after Stop has cleared the pointer.
    if (recording != nullptr) {
        BenchSupport::RenderCall& call = Record(Kind::Copy, renderer);
        call.texture = texture;
        RecordRects(call, source, destination);
    }
    return real(renderer, texture, source, destination);
}

int SDL_RenderCopyEx(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                     const SDL_Rect* destination, const double angle, const SDL_Point* center,
                     const SDL_RendererFlip flip) {
    static const auto real = Next<decltype(&SDL_RenderCopyEx)>("SDL_RenderCopyEx");
    if (recording != nullptr) {
        // RenderCall has no field for a centre of rotation and Replay always passes null, so a
        // copy about a given centre would replay differently; the program stops rather than keep a
        // call it cannot reproduce.
        if (center != nullptr) {
            std::fprintf(stderr, "render recorder: a copy about a centre is not replayed\n");
            std::abort();
        }
        BenchSupport::RenderCall& call = Record(Kind::CopyEx, renderer);
        call.texture = texture;
        RecordRects(call, source, destination);
        call.angle = angle;
        call.flip = flip;
    }
    return real(renderer, texture, source, destination, angle, center, flip);
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    static const auto real = Next<decltype(&SDL_SetTextureAlphaMod)>("SDL_SetTextureAlphaMod");
    if (recording != nullptr) {
        // Texture settings take no renderer, so they are recorded with a null one, which Replay
        // never reads for these kinds.
        BenchSupport::RenderCall& call = Record(Kind::TextureAlphaMod, nullptr);
        call.texture = texture;
        call.values[0] = alpha;
    }
    return real(texture, alpha);
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    static const auto real = Next<decltype(&SDL_SetTextureColorMod)>("SDL_SetTextureColorMod");
    if (recording != nullptr) {
        BenchSupport::RenderCall& call = Record(Kind::TextureColorMod, nullptr);
        call.texture = texture;
        // The fourth slot is unused for a colour mod and is stored as 0.
        RecordValues(call, r, g, b, 0);
    }
    return real(texture, r, g, b);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blendMode) {
    static const auto real = Next<decltype(&SDL_SetTextureBlendMode)>("SDL_SetTextureBlendMode");
    if (recording != nullptr) {
        BenchSupport::RenderCall& call = Record(Kind::TextureBlendMode, nullptr);
        call.texture = texture;
        call.blendMode = blendMode;
    }
    return real(texture, blendMode);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    static const auto real = Next<decltype(&SDL_SetRenderDrawColor)>("SDL_SetRenderDrawColor");
    if (recording != nullptr) {
        RecordValues(Record(Kind::DrawColor, renderer), r, g, b, a);
    }
    return real(renderer, r, g, b, a);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blendMode) {
    static const auto real =
        Next<decltype(&SDL_SetRenderDrawBlendMode)>("SDL_SetRenderDrawBlendMode");
    if (recording != nullptr) {
        Record(Kind::DrawBlendMode, renderer).blendMode = blendMode;
    }
    return real(renderer, blendMode);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static const auto real = Next<decltype(&SDL_RenderFillRect)>("SDL_RenderFillRect");
    if (recording != nullptr) {
        // A fill of the whole target arrives with a null rectangle and is replayed with one,
        // through the destination flag.
        RecordRects(Record(Kind::FillRect, renderer), nullptr, rect);
    }
    return real(renderer, rect);
}

int SDL_RenderDrawRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static const auto real = Next<decltype(&SDL_RenderDrawRect)>("SDL_RenderDrawRect");
    if (recording != nullptr) {
        RecordRects(Record(Kind::DrawRect, renderer), nullptr, rect);
    }
    return real(renderer, rect);
}

int SDL_RenderDrawLine(SDL_Renderer* renderer, int x1, int y1, int x2, int y2) {
    static const auto real = Next<decltype(&SDL_RenderDrawLine)>("SDL_RenderDrawLine");
    if (recording != nullptr) {
        RecordValues(Record(Kind::DrawLine, renderer), x1, y1, x2, y2);
    }
    return real(renderer, x1, y1, x2, y2);
}

int SDL_RenderDrawPoint(SDL_Renderer* renderer, int x, int y) {
    static const auto real = Next<decltype(&SDL_RenderDrawPoint)>("SDL_RenderDrawPoint");
    if (recording != nullptr) {
        RecordValues(Record(Kind::DrawPoint, renderer), x, y, 0, 0);
    }
    return real(renderer, x, y);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    static const auto real = Next<decltype(&SDL_RenderClear)>("SDL_RenderClear");
    if (recording != nullptr) {
        // A clear carries nothing but its renderer, so the kind alone is enough to replay it.
        Record(Kind::Clear, renderer);
    }
    return real(renderer);
}

int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    static const auto real = Next<decltype(&SDL_SetRenderTarget)>("SDL_SetRenderTarget");
    if (recording != nullptr) {
        // A null texture sets the renderer back to drawing on its window, and it is recorded and
        // replayed as null.
        Record(Kind::Target, renderer).texture = texture;
    }
    return real(renderer, texture);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = Next<decltype(&SDL_RenderPresent)>("SDL_RenderPresent");
    if (recording != nullptr) {
        Record(Kind::Present, renderer);
    }
    real(renderer);
}

}  // extern "C"

namespace BenchSupport {

// Only one recording can run at a time: the single pointer moves to this one, so a Start on
// another recording takes every call from then on. Clearing first makes a restarted recording hold
// only the calls since its latest Start.
void RenderRecording::Start() {
    calls_.clear();
    recording = &calls_;
}

// Clears the pointer whichever recording set it.
void RenderRecording::Stop() {
    recording = nullptr;
}

// Must run with no recording pointed at calls_, because each replayed call goes through the
// wrappers above and would otherwise be appended to the vector being walked. Calls are made in
// recorded order, since the setting kinds (colours, blend modes, targets) change what the later
// copies and fills draw.
void RenderRecording::Replay() const {
    for (const RenderCall& call : calls_) {
        // Each Kind has a case, so every recorded call is made again; SDL's return values are
        // ignored.
        switch (call.kind) {
            case RenderCall::Kind::Copy:
                SDL_RenderCopy(call.renderer, call.texture, Source(call), Destination(call));
                break;
            case RenderCall::Kind::CopyEx:
                // The centre is always null here, which matches every recorded CopyEx, since the
                // wrapper stops on any other centre.
                SDL_RenderCopyEx(call.renderer, call.texture, Source(call), Destination(call),
                                 call.angle, nullptr, call.flip);
                break;
            case RenderCall::Kind::TextureAlphaMod:
                SDL_SetTextureAlphaMod(call.texture, Byte(call.values[0]));
                break;
            case RenderCall::Kind::TextureColorMod:
                SDL_SetTextureColorMod(call.texture, Byte(call.values[0]), Byte(call.values[1]),
                                       Byte(call.values[2]));
                break;
            case RenderCall::Kind::TextureBlendMode:
                SDL_SetTextureBlendMode(call.texture, call.blendMode);
                break;
            case RenderCall::Kind::DrawColor:
                SDL_SetRenderDrawColor(call.renderer, Byte(call.values[0]), Byte(call.values[1]),
                                       Byte(call.values[2]), Byte(call.values[3]));
                break;
            case RenderCall::Kind::DrawBlendMode:
                SDL_SetRenderDrawBlendMode(call.renderer, call.blendMode);
                break;
            case RenderCall::Kind::FillRect:
                SDL_RenderFillRect(call.renderer, Destination(call));
                break;
            case RenderCall::Kind::DrawRect:
                SDL_RenderDrawRect(call.renderer, Destination(call));
                break;
            case RenderCall::Kind::DrawLine:
                SDL_RenderDrawLine(call.renderer, call.values[0], call.values[1], call.values[2],
                                   call.values[3]);
                break;
            case RenderCall::Kind::DrawPoint:
                SDL_RenderDrawPoint(call.renderer, call.values[0], call.values[1]);
                break;
            case RenderCall::Kind::Clear:
                SDL_RenderClear(call.renderer);
                break;
            case RenderCall::Kind::Target:
                SDL_SetRenderTarget(call.renderer, call.texture);
                break;
            case RenderCall::Kind::Present:
                SDL_RenderPresent(call.renderer);
                break;
        }
    }
}

// Counts plain copies and rotated or flipped copies, the two kinds that put a texture's picture on
// the target; fills, lines, points and settings are left out.
std::size_t RenderRecording::Copies() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const RenderCall& call) {
            return call.kind == RenderCall::Kind::Copy || call.kind == RenderCall::Kind::CopyEx;
        }));
}

}  // namespace BenchSupport
