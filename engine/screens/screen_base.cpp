/*
 * Implements the screen base. Construction registers the screen with its own input manager and
 * resets the input. Every pumped event goes through HandleEvent, which updates the input state,
 * fires the two hot keys once per press and flags redraws. Rendering gathers the textures of an
 * entity list and records their modulation in scopes. It then either draws once or runs a
 * clock-driven fade: pictures through a grey colour modulation, texts with a colour derived from
 * black and their own. A process-wide start hook, empty unless set, is called by NotifyRunStart.
 */
#include "engine/screens/screen_base.hpp"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/color/color_blend.hpp"
#include "engine/core/color/named_colors.hpp"
#include "engine/core/global_context.hpp"
#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/time/time_source.hpp"
#include "engine/resources/catalogue/catalogue_entry.hpp"
#include "engine/resources/catalogue/resource_manager.hpp"

namespace Movra::Screens {

static_assert(!std::is_copy_constructible_v<ScreenBase> &&
                  !std::is_move_constructible_v<ScreenBase>,
              "the input manager holds the screen's address");

namespace {

ScreenBase::StartHook& Hook() {
    // A function-local static, made on first use and shared by every screen.
    static ScreenBase::StartHook hook;
    return hook;
}

/// After these the window's content may be gone.
bool NeedsRedraw(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

/// Applies a hot key's action once per press: when held and not yet acted on.
void FollowHotKey(bool held, bool& latch, void (*action)()) {
    // A release clears the latch so the next press acts again; held, held, released, held acts
    // twice.
    if (!held) {
        latch = false;
        return;
    }
    if (!latch) {
        action();
        latch = true;
    }
}

Position ScreenCentre() {
    const auto& settings = Settings::SettingsManager::Instance();
    return {settings.logicalWidth / 2, settings.logicalHeight / 2};
}

const Resources::Image& ImageNamed(const std::string& nameId) {
    return Resources::CatalogueEntry(nameId).image();
}

const Resources::Image& ImageOf(const Resources::Id& id) {
    return Resources::ResourceManager::Instance().GetResource(id).image();
}

/// The strength of a fade in after elapsed of durationMs milliseconds.
int FadeInPercent(std::uint64_t elapsed, unsigned int durationMs) {
    // A zero duration means the fade is already complete, so full strength at once.
    if (durationMs == 0) {
        return 100;
    }
    const float t = static_cast<float>(elapsed) / static_cast<float>(durationMs);
    // 250 of 1000 ms gives t 0.25 and 25; from the end on it is 100.
    return t > 1.0F ? 100 : static_cast<int>(t * 100.0F);
}

/// The strength of a fade out after elapsed of durationMs milliseconds.
int FadeOutPercent(std::uint64_t elapsed, unsigned int durationMs) {
    if (durationMs == 0) {
        return 0;
    }
    const float t = static_cast<float>(elapsed) / static_cast<float>(durationMs);
    // The mirror of the fade in: 250 of 1000 ms gives 75, and from the end on it is 0.
    return t > 1.0F ? 0 : static_cast<int>((1.0F - t) * 100.0F);
}

}  // namespace

ScreenBase::ScreenBase() : inputManager(this), renderer(&AppContext::Instance().renderer) {
    // A new screen starts with nothing held, whatever the screen before it saw.
    inputState.Reset();
}

ScreenBase::~ScreenBase() {
    if (inputState.quit) {
        SDL_Event close{};
        close.type = SDL_QUIT;
        // The close is pushed back onto SDL's queue, so the pump of the screen that runs next
        // reads it too.
        SDL_PushEvent(&close);
    }
}

void ScreenBase::HandleEvent(const SDL_Event& event, bool /*first*/) {
    inputState.Update(event);
    FollowHotKey(inputState.IsFullscreenToggle(), fullscreenLatch, &ToggleFullscreen);
    FollowHotKey(inputState.IsDebugToggle(), debugLatch, &ToggleDebugMode);
    if (event.type == SDL_WINDOWEVENT && NeedsRedraw(event.window.event)) {
        redraw = true;
    }
}

void ScreenBase::ProcessEvents() {
    inputManager.ProcessEvents();
}

void ScreenBase::ToggleFullscreen() {
    AppContext::Instance().ToggleFullscreen();
}

void ScreenBase::ToggleDebugMode() {
    auto& context = GlobalContext::Instance();
    context.debugMode = !context.debugMode;
}

ScreenBase::StartHook ScreenBase::SetStartHook(StartHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

void ScreenBase::NotifyRunStart() const {
    if (const StartHook& hook = Hook()) {
        hook(*this);
    }
}

void ScreenBase::RenderScreen(const std::vector<ScreenEntity>& entities, int effect,
                              unsigned int durationMs, const std::function<void()>& onDone) {
    const std::function<void()> done = onDone;
    std::vector<const SDL2::TextureScope*> imageTextures;
    std::vector<const SDL2::TextureScope*> fontTextures;
    imageTextures.reserve(entities.size());
    fontTextures.reserve(entities.size());
    for (const ScreenEntity& entity : entities) {
        // A font shared by several texts is recorded once per text.
        if (const auto* image = std::get_if<ScreenImageEntity>(&entity.content)) {
            imageTextures.push_back(&image->image.GetTexture());
        } else if (const auto* text = std::get_if<ScreenTextEntity>(&entity.content)) {
            fontTextures.push_back(&text->font->GetTexture());
        } else {
            throw std::runtime_error("unimplemented ScreenEntity");
        }
    }
    // Only record the modulations: the fade sets them frame by frame, and these put them back
    // however the transition ends.
    SDL2::TextureColorModScope imageScope(imageTextures, std::nullopt);
    SDL2::TextureColorModScope fontScope(fontTextures, std::nullopt);

    // onDone runs after the entities are drawn and before Present, so whatever it draws lands on
    // top of the same frame.
    if (effect == RenderEffect::DrawOnce) {
        renderer->Clear();
        RenderEntities(entities);
        if (done) {
            done();
        }
        renderer->Present();
        return;
    }
    if (effect != RenderEffect::FadeIn && effect != RenderEffect::FadeOut) {
        throw std::runtime_error("unimplemented renderEffect");
    }
    const bool fadeIn = effect == RenderEffect::FadeIn;
    SDL2::TimeSource& time = SDL2::TimeSource::Current();
    // The frame pace: 1000 ms gives a step of 10 ms, about 100 frames; under 100 ms the step is 1
    // ms.
    const std::uint64_t step = durationMs >= 100 ? durationMs / 100 : 1;
    const std::uint64_t start = time.GetTicks64();
    const int last = fadeIn ? 100 : 0;
    int percent = fadeIn ? 0 : 100;
    for (;;) {
        const std::uint64_t frameStart = time.GetTicks64();
        renderer->Clear();
        RenderEntities(entities, percent, imageScope);
        // Only a fade in calls onDone, and only on its final full-strength frame.
        if (fadeIn && percent == last && done) {
            done();
        }
        renderer->Present();
        // The loop ends only after a frame at the end strength has been presented. A zero duration
        // still draws two frames: the starting strength, then the end one.
        if (percent == last) {
            return;
        }
        const std::uint64_t now = time.GetTicks64();
        percent = fadeIn ? FadeInPercent(now - start, durationMs)
                         : FadeOutPercent(now - start, durationMs);
        // The percent follows the clock, so a slow frame skips strengths instead of slowing
        // the fade; a fast one waits out its step.
        const std::uint64_t spent = now - frameStart;
        // The sleep is at least 1 ms, even when the frame overran its step.
        time.Delay(spent < step ? static_cast<std::uint32_t>(step - spent) : 1);
    }
}

void ScreenBase::RenderImage(const std::string& nameId, int effect, unsigned int durationMs) {
    RenderImage(ImageNamed(nameId), effect, durationMs);
}

void ScreenBase::RenderImage(const Resources::Image& image, int effect, unsigned int durationMs) {
    RenderScreen({ScreenEntity(ScreenCentre(), image)}, effect, durationMs, {});
}

void ScreenBase::RenderImage(const Resources::Id& id, int effect, unsigned int durationMs) {
    RenderImage(ImageOf(id), effect, durationMs);
}

void ScreenBase::RenderText(const std::string& text, const Resources::Font& font,
                            const Color& colour, int effect, unsigned int durationMs,
                            const std::function<void()>& onDone) {
    RenderScreen({ScreenEntity(ScreenCentre(), text, font, colour, TextAlign::Center)}, effect,
                 durationMs, onDone);
}

void ScreenBase::RenderEntities(const std::vector<ScreenEntity>& entities, int percent,
                                SDL2::TextureColorModScope& imageScope) const {
    // A percent of 50 gives 50*255/100 = 127, so pictures draw at about half brightness.
    const auto grey = static_cast<Uint8>(percent * 255 / 100);
    imageScope.SetColorMod(Color(grey));
    for (const ScreenEntity& entity : entities) {
        if (const auto* image = std::get_if<ScreenImageEntity>(&entity.content)) {
            image->image.Draw(*renderer, entity.position, Flip{}, std::nullopt, std::nullopt);
        } else if (const auto* text = std::get_if<ScreenTextEntity>(&entity.content)) {
            const Color colour = LerpColor(Colors::Black, text->colour, percent);
            // This sets the font texture's modulation with no scope of its own; when called from
            // RenderScreen, fontScope restores it.
            SDL_SetTextureColorMod(text->font->GetTexture().texture, colour.r, colour.g, colour.b);
            DrawTextEntity(*text, entity.position);
        } else {
            throw std::runtime_error("unimplemented ScreenEntity");
        }
    }
}

void ScreenBase::RenderEntities(const std::vector<ScreenEntity>& entities) const {
    for (const ScreenEntity& entity : entities) {
        if (const auto* image = std::get_if<ScreenImageEntity>(&entity.content)) {
            image->image.Draw(*renderer, entity.position, Flip{}, std::nullopt, std::nullopt);
        } else if (const auto* text = std::get_if<ScreenTextEntity>(&entity.content)) {
            // The tint scope lives for one text, so each text gets its own colour even when
            // several share a font.
            SDL2::TextureColorModScope tint(text->font->GetTexture(), text->colour);
            DrawTextEntity(*text, entity.position);
        } else {
            throw std::runtime_error("unimplemented ScreenEntity");
        }
    }
}

void ScreenBase::DrawTextEntity(const ScreenTextEntity& text, const Position& position) const {
    // Laid-out lines carry their own positions, so neither position nor align is used for them.
    if (const auto* line = std::get_if<std::string>(&text.text)) {
        text.font->DrawText(*renderer, position, Flip{}, *line, text.align);
    } else if (const auto* lines = std::get_if<std::vector<Resources::TextLine>>(&text.text)) {
        text.font->DrawTextLines(*renderer, Flip{}, *lines, TextAlign::Default);
    }
}

void ScreenBase::DrawCenteredText(const std::string& text, const Resources::Font& font,
                                  const Color& colour) const {
    DrawCenteredText(ScreenCentre().y, text, font, colour);
}

void ScreenBase::DrawCenteredText(int y, const std::string& text, const Resources::Font& font,
                                  const Color& colour) const {
    SDL2::TextureColorModScope tint(font.GetTexture(), colour);
    font.DrawText(*renderer, Position(ScreenCentre().x, y), Flip{}, text, TextAlign::Center);
}

void ScreenBase::DrawCenteredImage(const Resources::Image& image) const {
    image.Draw(*renderer, ScreenCentre(), Flip{}, std::nullopt, std::nullopt);
}

void ScreenBase::DrawCenteredImage(const Resources::Id& id) const {
    DrawCenteredImage(ImageOf(id));
}

void ScreenBase::DrawCenteredImage(const std::string& nameId) const {
    DrawCenteredImage(ImageNamed(nameId));
}

}  // namespace Movra::Screens
