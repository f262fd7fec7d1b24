// Window — where frames are shown and input events come from.
//
// The engine holds one Window. NullWindow serves headless runs (a fixed size, no events); the SDL
// window of the render back end serves real play. The renderer draws into whatever window the
// engine has; the engine polls it at the start of every frame.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class InputState;

class Window {
  public:
    virtual ~Window() = default;
    // Delivers pending events into `input`; sets `quit` when the user closes the window.
    virtual void PollEvents(InputState& input, bool& quit) = 0;
    virtual int width() const = 0;  // in pixels (drawable size)
    virtual int height() const = 0;
    virtual bool focused() const { return true; }
    virtual bool headless() const { return true; }
    virtual void SetFullscreen(bool) {}
    virtual bool fullscreen() const { return false; }
    virtual void SetTitle(const std::string&) {}
    // Told every frame whether a text field has the focus; while one has, a window that turns
    // keys into swipes lets them type instead.
    virtual void SetTextEntryActive(bool) {}
};

class NullWindow final : public Window {
  public:
    NullWindow(int w, int h) : w_(w), h_(h) {}
    void PollEvents(InputState&, bool&) override {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Resize(int w, int h) {
        w_ = w;
        h_ = h;
    }

  private:
    int w_, h_;
};

struct Screen {
    static int width();
    static int height();
    // "Never sleep" and the other sleep settings: remembered; a desktop has nothing to switch off.
    static constexpr int NeverSleep = -1;
    static void SetSleepTimeout(int timeout);
    static int sleepTimeout();
};

}  // namespace engine
