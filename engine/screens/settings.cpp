/*
 * Runs the options screen, whose rows change the window mode, pixel scale, music and effects
 * volume, intro skipping and language. The constructor reads the stored settings into per-screen
 * fields and builds the text entities. Run loops over drawing, reading input and handing Left and
 * Right to Step, which writes each change straight to the settings manager or the app context and
 * rebuilds the entities when their texts change. Draw recolours entities by fixed index, so
 * BuildEntities must keep its order. The selected row is static and shared by every instance.
 */
#include "engine/screens/settings.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/color/named_colors.hpp"
#include "engine/core/text/locales_manager.hpp"
#include "engine/platform/app/app_context.hpp"
#include "engine/platform/app/settings_manager.hpp"
#include "engine/platform/cursor/show_cursor_scope.hpp"
#include "engine/platform/render/draw_color_scope.hpp"
#include "engine/platform/time/time_source.hpp"
#include "engine/resources/audio/audio_manager.hpp"

namespace Movra::Screens {

namespace {

// Each volume bar has ten steps of ten percent.
constexpr int kLevels = 10;
constexpr int kLargestScale = 5;
constexpr int kRowCount = 7;
// Pause after each pass, in milliseconds, so the loop runs at most about 25 times a second.
constexpr std::uint32_t kPassMs = 40;

// Where the values of the rows stand in the entity list.
constexpr unsigned int kWindowed = 2;
// These indices follow the order in BuildEntities: 0 is the title, 1 the mode label, 2 and 3 the
// modes, 4 the scaling label, 5 auto, 6 to 10 the scales, 11 to 13 three labels, 14 and 15 no and
// yes. Adding or moving an entity before them shifts them all.
constexpr unsigned int kFullscreen = 3;
constexpr unsigned int kAutoScale = 5;  // then "1x" to "5x"
constexpr unsigned int kNo = 14;
constexpr unsigned int kYes = 15;

constexpr int kTitleY = 10;
constexpr int kModeY = 30;
constexpr int kScalingY = 50;
constexpr int kMusicY = 70;
constexpr int kEffectsY = 90;
constexpr int kIntroY = 110;
constexpr int kLanguageY = 130;
// Each bar's top sits 7 pixels above its row's text position, and the bar is kBarHeight high.
constexpr int kMusicBarY = 63;
constexpr int kEffectsBarY = 83;
constexpr int kBarHeight = 15;

Movra::Settings::SettingsManagerCore& Stored() {
    return Movra::Settings::SettingsManager::Instance();
}

Locales::LocalesManagerCore& Texts() {
    return Locales::LocalesManager::Instance();
}

// Gold marks the chosen value of a row; dim grey marks the others.
const Color& Lit(bool on) {
    return on ? Colors::Gold : Colors::DimGray;
}

/// The selection frame of each row, laid out once for the logical screen of the first
/// drawing.
const std::array<Rectangle, kRowCount>& RowFrames() {
    // This is a function-local static, so it is built on the first call and never follows a later
    // change of the logical size. Rows 0 to 5 get frames 21 high, stepping by 20 from y 20; the
    // back row is centred, half the screen wide, 25 pixels above the bottom.
    static const std::array<Rectangle, kRowCount> frames = [] {
        const int width = Stored().logicalWidth;
        const int height = Stored().logicalHeight;
        std::array<Rectangle, kRowCount> rows;
        for (int row = 0; row < Settings::BackRow; ++row) {
            rows[row] = Rectangle(Position(2, 20 + 20 * row), Size(width - 4, 21));
        }
        rows[Settings::BackRow] = Rectangle(Position(width / 4, height - 25), Size(width / 2, 20));
        return rows;
    }();
    return frames;
}

/// Applies a direction's step once per press: when held and not held on the last pass.
template <typename Action>
void OnPress(bool held, bool& latch, Action&& action) {
    // latch is updated on every pass, so the action fires again only after the direction has been
    // released for at least one pass.
    if (held && !latch) {
        action();
    }
    latch = held;
}

}  // namespace

Settings::Settings(const std::optional<std::function<void()>>& onChange)
    : onChange(onChange), languages(Texts().languages) {
    const auto& stored = Stored();
    scale = stored.pixelScale;
    fullScreen = stored.fullscreen ? 1 : 0;
    // Volumes are kept as read, however wrong; a level outside the bar would never be drawn.
    musicLevel = std::clamp(stored.musicVolume, 0, 100) / 10;
    // Levels round down: a stored 75 gives 7, 130 is clamped to 100 and gives 10, and -5 gives 0.
    soundEffectsLevel = std::clamp(stored.soundFxVolume, 0, 100) / 10;
    const auto current = std::find(languages.begin(), languages.end(), stored.language);
    // A stored language that is not in the list falls back to the first entry.
    languageIndex = current == languages.end() ? 0 : static_cast<int>(current - languages.begin());
    skipIntro = stored.introEnabled ? 0 : 1;
    // With a logical width of 320, each step is (320 - 110 - 10) / 10 = 20 pixels and the whole
    // bar is 200, running from valueColumn + 5 to 5 pixels short of the right edge.
    segmentWidth = (stored.logicalWidth - valueColumn - 10) / kLevels;
    barWidth = kLevels * segmentWidth;
    BuildEntities();
}

Settings::~Settings() = default;

void Settings::BuildEntities() {
    const int width = Stored().logicalWidth;
    const int height = Stored().logicalHeight;
    const auto& texts = Texts();
    const auto add = [this](int x, int y, std::string text, const Color& colour, TextAlign align) {
        entities.emplace_back(Position(x, y), std::move(text), terminalFont, colour, align);
    };
    const auto label = [&](int y, const char* id) {
        add(valueColumn, y, texts.GetText(id), Colors::Teal, TextAlign::Right);
    };
    // Cleared first, because this runs again after intro and language changes.
    entities.clear();
    add(width / 2, kTitleY, texts.GetText("Settings"), Colors::Green, TextAlign::Center);
    label(kModeY, "Mode");
    add(130, kModeY, texts.GetText("Windowed"), Colors::DimGray, TextAlign::Left);
    add(width - 20, kModeY, texts.GetText("Fullscreen"), Colors::DimGray, TextAlign::Right);
    label(kScalingY, "WindowScaling");
    add(120, kScalingY, "auto", Colors::DimGray, TextAlign::Left);
    // The scale factors sit at x 160, 180, 200, 220 and 240.
    for (int factor = 1; factor <= kLargestScale; ++factor) {
        add(140 + 20 * factor, kScalingY, std::to_string(factor) + "x", Colors::DimGray,
            TextAlign::Center);
    }
    label(kMusicY, "GameMusic");
    label(kEffectsY, "GameSFX");
    label(kIntroY, "SkipIntro");
    // no and yes sit one third and two thirds of the value area to the right of valueColumn.
    const int third = (width - valueColumn) / 3;
    add(valueColumn + third, kIntroY, texts.GetText("no"), Colors::DimGray, TextAlign::Center);
    add(valueColumn + 2 * third, kIntroY, texts.GetText("yes"), Colors::DimGray, TextAlign::Center);
    label(kLanguageY, "Language");
    // The language window adds shown + 2 entities, so the back entity's index depends on the
    // language count.
    AddLanguageWindow();
    add(width / 2, height - 15, texts.GetText("back"), Colors::Cyan, TextAlign::Center);
}

void Settings::AddLanguageWindow() {
    const int width = Stored().logicalWidth;
    const int count = static_cast<int>(languages.size());
    const int shown = std::min(count, 3);
    // Names are spread over shown + 1 equal intervals of the value area; an empty list gives shown
    // 0 and a divisor of 1.
    const int pitch = (width - valueColumn) / (shown + 1);
    // Three names with the current one in the middle, except at the ends of the list.
    int first = 0;
    // With five languages, index 0 or 1 shows 0 to 2, index 2 shows 1 to 3, and index 3 or 4 shows
    // 2 to 4. A list of one or two always gets first 0 through this branch or the default.
    if (languageIndex >= count - 1) {
        first = std::max(languageIndex - 2, 0);
    } else if (languageIndex > 1) {
        first = languageIndex - 1;
    }
    // A marker is lit when a language lies beyond its end of the window: the left one once the
    // index reaches 2, the right one while at least two languages follow the current one.
    const bool hiddenLeft = count > 3 && languageIndex > 1;
    const bool hiddenRight = count > 3 && languageIndex < count - 2;
    // On the black background a black marker says nothing is hidden on its side.
    entities.emplace_back(Position(valueColumn + 5, kLanguageY), "...", terminalFont,
                          hiddenLeft ? Colors::DimGray : Colors::Black, TextAlign::Left);
    for (int k = 1; k <= shown; ++k) {
        const int index = first + k - 1;
        entities.emplace_back(Position(valueColumn + k * pitch, kLanguageY),
                              Texts().nativeNames.at(languages[index]), terminalFont,
                              Lit(index == languageIndex), TextAlign::Center);
    }
    entities.emplace_back(Position(width - 5, kLanguageY), "...", terminalFont,
                          hiddenRight ? Colors::DimGray : Colors::Black, TextAlign::Right);
}

void Settings::Draw() {
    // The stored mode, not the fullScreen field, decides whether a scale is shown as chosen and
    // whether the scaling row is framed in grey.
    const bool storedFullscreen = Stored().fullscreen;
    SetEntityColor(entities, kWindowed, Lit(fullScreen == 0));
    SetEntityColor(entities, kFullscreen, Lit(fullScreen == 1));
    // In full screen the scale does not apply, so none is shown as chosen.
    for (int factor = 0; factor <= kLargestScale; ++factor) {
        // Entity kAutoScale + 0 is auto (scale 0), followed by 1x to 5x; a stored scale above 5
        // lights none of them.
        SetEntityColor(entities, kAutoScale + factor, Lit(!storedFullscreen && scale == factor));
    }
    SetEntityColor(entities, kNo, Lit(skipIntro == 0));
    SetEntityColor(entities, kYes, Lit(skipIntro == 1));

    const int barX = valueColumn + 5;
    {
        SDL2::DrawColorScope green(*renderer, ColorRGBA(Colors::Green, 255));
        // The steps touch, so a level shows as one bar.
        for (int step = 0; step < kLevels; ++step) {
            // Level 7 fills steps 0 to 6, from barX to barX + 7 * segmentWidth.
            const int x = barX + segmentWidth * step;
            if (musicLevel > step) {
                renderer->FillRect(
                    Rectangle(Position(x, kMusicBarY), Size(segmentWidth, kBarHeight)));
            }
            if (soundEffectsLevel > step) {
                renderer->FillRect(
                    Rectangle(Position(x, kEffectsBarY), Size(segmentWidth, kBarHeight)));
            }
        }
    }
    {
        SDL2::DrawColorScope silver(*renderer, ColorRGBA(Colors::Silver, 255));
        for (const int y : {kMusicBarY, kEffectsBarY}) {
            // The silver outline sits one pixel outside the bar area on every side, so a full bar
            // does not cover it.
            renderer->DrawFrame(
                Rectangle(Position(barX - 1, y - 1), Size(barWidth + 2, kBarHeight + 2)), 1);
        }
    }
    RenderEntities(entities);
    // Scaling cannot be changed in full screen: its row is selected in grey.
    const bool locked = selectedRow == ScalingRow && storedFullscreen;
    SDL2::DrawColorScope frame(*renderer, ColorRGBA(locked ? Colors::DimGray : Colors::Gold, 255));
    // std::array::at throws std::out_of_range if the shared selectedRow is outside the seven rows.
    renderer->DrawFrame(RowFrames().at(selectedRow), 1);
}

void Settings::Run() {
    NotifyRunStart();
    // Both scopes live until Run returns; the colour scopes inside Draw change the draw colour
    // only around their own drawing.
    const SDL2::ShowCursorScope cursor(1);
    const SDL2::DrawColorScope black(*renderer, ColorRGBA(Colors::Black, 255));
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    // The callback runs only after a Left or Right press, never after Up or Down; an empty
    // optional or an empty function is skipped.
    const auto stepped = [this] {
        if (onChange && *onChange) {
            (*onChange)();
        }
    };
    for (;;) {
        renderer->Clear();
        Draw();
        renderer->Present();
        ProcessEvents();
        // The full-screen hot key may have switched the mode since the last pass.
        fullScreen = Stored().fullscreen ? 1 : 0;

        const bool confirm = inputState.IsConfirm() || inputState.IsAnyButton();
        // Confirm on any row other than back does nothing, while Escape and a window close leave
        // from any row; the click plays on each way out.
        if ((confirm && selectedRow == BackRow) || inputState.quit || inputState.IsEscape()) {
            clickSound.Play();
            return;
        }
        OnPress(inputState.IsUp(), up, [this] {
            clickSound.Play();
            // Up from the first row wraps to back, and Down from back wraps to the first row.
            selectedRow = selectedRow == 0 ? BackRow : selectedRow - 1;
        });
        OnPress(inputState.IsDown(), down, [this] {
            clickSound.Play();
            selectedRow = selectedRow == BackRow ? 0 : selectedRow + 1;
        });
        // Step runs before the callback, so the callback sees the newly stored values.
        OnPress(inputState.IsLeft(), left, [&] {
            clickSound.Play();
            Step(-1);
            stepped();
        });
        OnPress(inputState.IsRight(), right, [&] {
            clickSound.Play();
            Step(1);
            stepped();
        });
        SDL2::TimeSource::Current().Delay(kPassMs);
    }
}

void Settings::Step(int direction) {
    auto& stored = Stored();
    const bool right = direction > 0;
    switch (selectedRow) {
        case ModeRow:
            // Asked for on every step: the mode shown may not be the window's after a failure.
            fullScreen = right ? 1 : 0;
            AppContext::Instance().SetFullscreen(right);
            break;
        case ScalingRow:
            // Scaling is refused while the stored mode is full screen, matching the grey frame in
            // Draw.
            if (stored.fullscreen) {
                break;
            }
            // Right stops at 5, and a stored scale above 5 is left unchanged by Right.
            if (right) {
                scale = scale < kLargestScale ? scale + 1 : scale;
            } else {
                // A scale beyond the offered ones comes back to the largest of them.
                scale = scale > 0 ? std::min(scale - 1, kLargestScale) : 0;
            }
            AppContext::Instance().SetPixelScale(scale);
            break;
        case MusicRow:
            musicLevel = std::clamp(musicLevel + direction, 0, kLevels);
            // Volumes are stored in steps of ten, from 0 to 100.
            stored.musicVolume = musicLevel * 10;
            break;
        case EffectsRow:
            soundEffectsLevel = std::clamp(soundEffectsLevel + direction, 0, kLevels);
            stored.soundFxVolume = soundEffectsLevel * 10;
            break;
        case IntroRow:
            skipIntro = right ? 1 : 0;
            // introEnabled is always the opposite of skipIntro.
            stored.introEnabled = !right;
            BuildEntities();
            break;
        case LanguageRow: {
            // Nothing past either end, and nothing at all in an empty list.
            const int target = languageIndex + direction;
            if (target >= 0 && target < static_cast<int>(languages.size())) {
                SetLanguageAt(target);
            }
            break;
        }
        default:
            break;
    }
}

void Settings::SetLanguageAt(int index) {
    // The index is set and the language stored before BuildEntities, so the rebuild centres the
    // window on the new language and sees it in the settings.
    languageIndex = index;
    Stored().setLanguage(languages[index]);
    BuildEntities();
}

void ApplyVolumeSettings() {
    // Reads the stored volumes as they stand; Step keeps them at multiples of ten from 0 to 100.
    const auto& stored = Movra::Settings::SettingsManager::Instance();
    auto& audio = Audio::AudioManager::Instance();
    audio.SetMusicVolume(stored.musicVolume);
    audio.SetSfxVolume(stored.soundFxVolume);
}

}  // namespace Movra::Screens
