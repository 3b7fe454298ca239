#pragma once

namespace SDL2 {

/// Shows (SDL_ENABLE) or hides (SDL_DISABLE) the mouse cursor for the scope's lifetime.
class ShowCursorScope {
  public:
    explicit ShowCursorScope(int toggle);
    ~ShowCursorScope();
    ShowCursorScope(const ShowCursorScope&) = delete;
    ShowCursorScope& operator=(const ShowCursorScope&) = delete;

  private:
    int previous_;
};

}  // namespace SDL2
