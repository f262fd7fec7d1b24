/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's events into the engine's
 * input. Create builds the Impl step by step, and the Impl's destructor undoes whatever was
 * started, so a failure midway needs no cleanup of its own. PollEvents drains the queue: window
 * and controller-device events are handled at once, while the rest goes through Deliver to the
 * pointer, Key or Pad code, and only while the window has focus. The GL surface handed to the
 * renderer borrows the window and context, which the Impl goes on owning.
 */
#include "engine/render/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <map>
#include <set>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/detail/GlSurface.h"
#include "engine/render/detail/GlWarmRecord.h"
#include "engine/render/detail/SessionBusLookup.h"

namespace engine {

namespace {

// Letters, digits and F1 to F12 are mapped by their offset, as SDL numbers each run without gaps:
// SDLK_d becomes A + 3. This needs KeyCode to keep the same runs in the same order. Keys without a
// mapping give None, which Key() ignores.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        // The system back button, as on Android, acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        default:
            return KeyCode::None;
    }
}

// A stick axis makes one swipe per push past kPush; it must come back inside kRelease first.
constexpr float kPush = 0.6f, kRelease = 0.3f;

// Borrows the window and context without freeing them, so the SdlWindow must outlive the surface.
// Only the warm-up is owned here.
class SdlGlSurface final : public GlSurface {
  public:
    SdlGlSurface(SDL_Window* w, SDL_GLContext c, std::unique_ptr<GlWarmUp> warmUp)
        : window_(w), context_(c), warmUp_(std::move(warmUp)) {}
    // SDL returns 0 for success.
    bool MakeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
    bool onScreen() const override { return true; }
    void Swap() override { SDL_GL_SwapWindow(window_); }
    std::string name() const override {
        return std::string("SDL window (") + SDL_GetCurrentVideoDriver() + ")";
    }
    // Moves the warm-up out, so a second call gives null.
    std::unique_ptr<GlWarmUp> TakeWarmUp() override { return std::move(warmUp_); }

  private:
    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<GlWarmUp> warmUp_;
};

}  // namespace

// Holds the SDL handles and the input state that lasts between events. The handles start null and
// the flags false, so that the destructor can tell how far Create got.
struct SdlWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlWarmUp> warmUp;  // until a surface takes it
    bool videoStarted = false, padsStarted = false;
    bool focused = true, fullscreen = false, vsync = true, textEntry = false;
    // The drawable size in pixels, cached by RefreshSize, which can differ from the window size on
    // a high-DPI display.
    int drawW = 0, drawH = 0;
    // Kept so that ReleaseAll can lift the pointer where it was last seen, without an event to
    // give a position.
    Vector2 lastPointer{0, 0};
    bool pointerHeld = false;
    // Keyboard keys reported down and not yet up, so that losing focus can release them.
    std::set<KeyCode> keysHeld;
    // Keyed by joystick instance id, the id that SDL's removal event carries.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    // True after a push has made its swipe, until the stick returns near the centre; one for each
    // axis.
    bool stickLatchedX = false, stickLatchedY = false;

    // Tears down in reverse of the build order: the pads close before their subsystem quits, and
    // the context goes before its window. Each step is guarded, since Create may have stopped
    // before it.
    ~Impl() {
        warmUp.reset();
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void RefreshSize() { SDL_GL_GetDrawableSize(window, &drawW, &drawH); }
    // The window size is asked for on each call, because mouse events come in window units while
    // the engine works in drawable pixels.
    Vector2 Pointer(int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return PointerFromWindow(float(x), float(y), {float(ww), float(wh)},
                                 {float(drawW), float(drawH)});
    }
    // Sends the missing up events and then forgets the held state, so a second call sends nothing.
    void ReleaseAll(InputState& input) {
        if (pointerHeld) input.PointerUp(lastPointer);
        pointerHeld = false;
        for (KeyCode k : keysHeld) input.KeyUp(k);
        keysHeld.clear();
    }
    Vector2 screen() const { return {float(drawW), float(drawH)}; }
    void Key(const SDL_KeyboardEvent& e, InputState& input, SdlWindow& self);
    void Pad(const SDL_Event& e, InputState& input);
    void Deliver(const SDL_Event& e, InputState& input, SdlWindow& self);
};

// Scales window units to pixels and flips y, as SDL counts from the top and the result from the
// bottom. With an 800x600 window on 1600x1200 pixels, (100, 50) becomes (200, 1200 - 100) = (200,
// 1100). A size of zero gives a scale of 1 instead of a division by zero.
Vector2 SdlWindow::PointerFromWindow(float x, float y, Vector2 points, Vector2 pixels) {
    const float sx = points.x > 0 ? pixels.x / points.x : 1.f;
    const float sy = points.y > 0 ? pixels.y / points.y : 1.f;
    return {x * sx, pixels.y - y * sy};
}

// Returns null with error filled in when video, the window or the context fails; the Impl going
// out of scope then releases what had been started.
std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowSettings& s, std::string& error) {
    auto impl = std::make_unique<Impl>();
    // Before the warm-up's threads, which read the environment.
    (void)SessionBusLookup::SkipWhereNoneCanBeFound();
    // The drawing states start compiling now, while the window system opens the window and the
    // game its sound and scene; unless the driver's cache is noted to hold them (GlWarmRecord.h).
    if (!GlWarmRecord::Renderer()) impl->warmUp = GlWarmUp::StartEarly();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    impl->videoStarted = true;
    // Controllers are optional: if their subsystem does not start, the window opens without them.
    impl->padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own target
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The size is raised to at least 1x1, so zero or negative settings still ask for a valid
    // window.
    impl->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, s.width), std::max(1, s.height), flags);
    if (!impl->window) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // A window on a driver the warm-up does not help (a GPU's, say) needs none.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (impl->warmUp && (!renderer || !GlWarmUp::Helps(renderer))) impl->warmUp.reset();
    impl->fullscreen = s.fullscreen;
    impl->RefreshSize();
    Debug::Log("Window: ", impl->drawW, "x", impl->drawH, " pixels on SDL's '",
               SDL_GetCurrentVideoDriver(), "' video driver");
    // Text events are on from the start; SetTextEntryActive does not switch them, it only decides
    // whether keys also make swipes.
    SDL_StartTextInput();
    std::unique_ptr<SdlWindow> w(new SdlWindow(std::move(impl)));
    // Must follow context creation, since a swap interval belongs to the current context.
    w->SetVsync(s.vsync);
    return w;
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type that its unique_ptr can delete.
SdlWindow::~SdlWindow() = default;

int SdlWindow::width() const {
    return impl_->drawW;
}
int SdlWindow::height() const {
    return impl_->drawH;
}
bool SdlWindow::focused() const {
    return impl_->focused;
}
bool SdlWindow::fullscreen() const {
    return impl_->fullscreen;
}
bool SdlWindow::vsync() const {
    return impl_->vsync;
}
// Gives 0 when the mode cannot be read or SDL does not know the rate, so callers must handle 0
// before dividing by it.
int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    return SDL_GetWindowDisplayMode(impl_->window, &mode) == 0 ? std::max(0, mode.refresh_rate) : 0;
}
void SdlWindow::SetTitle(const std::string& t) {
    SDL_SetWindowTitle(impl_->window, t.c_str());
}
// While text is being typed, Key() still reports the keys but queues no swipes for them.
void SdlWindow::SetTextEntryActive(bool active) {
    impl_->textEntry = active;
}

void SdlWindow::SetFullscreen(bool on) {
    // Uses the desktop's own resolution, so the display mode does not change. On failure the old
    // state stands, and fullscreen() keeps telling the truth.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning("Fullscreen switch failed: ", SDL_GetError());
        return;
    }
    impl_->fullscreen = on;
    // Updates the size at once, so width() and height() need not wait for the resize event.
    impl_->RefreshSize();
}

void SdlWindow::SetVsync(bool on) {
    // The swap interval applies to whichever context is current, so this one is made current
    // first.
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // Adaptive sync first (tears instead of stalling on a late frame), then plain vsync.
    // vsync() then says whether the swap waits, so that the game can pace itself when it does not.
    bool synced = on;
    // Stops at the first interval the driver accepts: if -1 works, 1 is not tried. Only when both
    // are refused does vsync() report false after a request for it.
    if (on && SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) {
        Debug::Log("Vsync is not available: ", SDL_GetError());
        synced = false;
    }
    if (!on) SDL_GL_SetSwapInterval(0);
    impl_->vsync = synced;
}

// The first surface takes the warm-up; a later one gets null in its place.
std::unique_ptr<GlSurface> SdlWindow::CreateGlSurface() {
    return std::make_unique<SdlGlSurface>(impl_->window, impl_->context, std::move(impl_->warmUp));
}

void SdlWindow::Impl::Key(const SDL_KeyboardEvent& e, InputState& input, SdlWindow& self) {
    const KeyCode k = MapKey(e.keysym.sym);
    if (k == KeyCode::None) return;
    if (e.type == SDL_KEYUP) {
        // Erasing does nothing for a key that is not held, such as one ReleaseAll has already let
        // go.
        keysHeld.erase(k);
        input.KeyUp(k);
        return;
    }
    // Auto-repeat is dropped for other keys, so one press gives one KeyDown and at most one swipe
    // however long it is held.
    if (e.repeat) {
        if (k == KeyCode::Backspace) input.KeyDown(k);  // held Backspace keeps deleting
        return;
    }
    keysHeld.insert(k);
    input.KeyDown(k);
    // The key has already been recorded as held, so its release is reported as usual after the
    // switch.
    if (k == KeyCode::F11) self.SetFullscreen(!fullscreen);
    SwipeDirection dir;
    // SwipeForKey fills dir, which is read only when the call returns true; the order of the tests
    // matters.
    if (!textEntry && input.SwipeForKey(k, dir)) input.QueueKeySwipe(dir, screen());
}

void SdlWindow::Impl::Pad(const SDL_Event& e, InputState& input) {
    if (e.type == SDL_CONTROLLERBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONUP) {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // The d-pad is the arrow keys (a swipe in the run, a step of the focus ring on a page), A
        // is Enter and B is the back key.
        auto asKey = [&](KeyCode key) { down ? input.KeyDown(key) : input.KeyUp(key); };
        // The key follows both press and release, but the swipe is queued on the press alone, so
        // one push of the d-pad makes one swipe.
        auto asArrow = [&](KeyCode key, SwipeDirection dir) {
            asKey(key);
            if (down) input.QueueKeySwipe(dir, screen());
        };
        switch (e.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                asArrow(KeyCode::LeftArrow, SwipeDirection::Left);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                asArrow(KeyCode::RightArrow, SwipeDirection::Right);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                asArrow(KeyCode::UpArrow, SwipeDirection::Up);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                asArrow(KeyCode::DownArrow, SwipeDirection::Down);
                break;
            // Start doubles as A, and Back below doubles as B.
            case SDL_CONTROLLER_BUTTON_A:
            case SDL_CONTROLLER_BUTTON_START:
                asKey(KeyCode::Return);
                break;
            case SDL_CONTROLLER_BUTTON_B:
            case SDL_CONTROLLER_BUTTON_BACK:
                asKey(KeyCode::Escape);
                break;
            default:
                break;
        }
        return;
    }
    if (e.type != SDL_CONTROLLERAXISMOTION) return;
    // SDL's axis runs from -32768 to 32767, so full left comes out slightly below -1; the tilt
    // therefore clamps it. Only the tilt's x changes, and it follows every motion whether or not
    // the latch is set.
    const float v = e.caxis.value / 32767.f;
    if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // The stick also tilts, as the device's accelerometer would.
        input.SetTilt({Mathf::Clamp(v, -1.f, 1.f), input.acceleration().y, input.acceleration().z});
        // With a push at 0.6 and a release at 0.3, moving through 0.7, 0.5, 0.65, 0.2, 0.7 swipes
        // twice: at the first 0.7, and again at the last, once 0.2 has cleared the latch. A single
        // threshold would fire repeatedly as the stick trembled around it.
        if (!stickLatchedX && std::fabs(v) > kPush) {
            stickLatchedX = true;
            const KeyCode key = v < 0 ? KeyCode::LeftArrow : KeyCode::RightArrow;
            input.KeyDown(key);
            input.KeyUp(key);  // a flick of the stick is one step of the focus ring
            input.QueueKeySwipe(v < 0 ? SwipeDirection::Left : SwipeDirection::Right, screen());
        } else if (std::fabs(v) < kRelease) {
            stickLatchedX = false;
        }
    } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // This axis has its own latch, so a diagonal push can make one swipe on each axis. It does
        // not change the tilt.
        if (!stickLatchedY && std::fabs(v) > kPush) {
            stickLatchedY = true;  // SDL's y axis points down
            const KeyCode key = v < 0 ? KeyCode::UpArrow : KeyCode::DownArrow;
            input.KeyDown(key);
            input.KeyUp(key);
            input.QueueKeySwipe(v < 0 ? SwipeDirection::Up : SwipeDirection::Down, screen());
        } else if (std::fabs(v) < kRelease) {
            stickLatchedY = false;
        }
    }
}

// Reached only while the window has focus; PollEvents drops these events otherwise.
void SdlWindow::Impl::Deliver(const SDL_Event& e, InputState& input, SdlWindow& self) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            lastPointer = Pointer(e.button.x, e.button.y);
            pointerHeld = true;
            input.PointerDown(lastPointer);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press on record is ignored, as when ReleaseAll has already
            // lifted the pointer on a loss of focus. Without this test the input would get a
            // second PointerUp.
            if (e.button.button != SDL_BUTTON_LEFT || !pointerHeld) break;
            lastPointer = Pointer(e.button.x, e.button.y);
            pointerHeld = false;
            input.PointerUp(lastPointer);
            break;
        case SDL_MOUSEMOTION:
            // Moves are passed on with or without a button held, so hovering is reported too.
            lastPointer = Pointer(e.motion.x, e.motion.y);
            input.PointerMove(lastPointer);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(e.key, input, self);
            break;
        case SDL_TEXTINPUT:
            // SDL delivers the typed characters as UTF-8, apart from the key events that produced
            // them.
            input.TextInput(e.text.text);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            Pad(e, input);
            break;
        default:
            break;
    }
}

// Sets quit to true when asked to close and never resets it, so the caller must initialise it.
void SdlWindow::PollEvents(InputState& input, bool& quit) {
    Impl& m = *impl_;
    SDL_Event e;
    // Empties the whole queue on each call, so input does not lag behind by a frame per event.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    m.RefreshSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    m.ReleaseAll(input);  // nothing stays held while the player is away
                    m.focused = false;
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m.focused = true;
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here which is a device index, while in the removal event it is an instance id,
                // so the id is looked up before the pad is stored. Handled without regard to
                // focus, so pads plugged in or out while the player is away are still tracked.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                    m.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // A device that was never opened here has no entry, and its removal is ignored.
                if (auto it = m.pads.find(e.cdevice.which); it != m.pads.end()) {
                    SDL_GameControllerClose(it->second);
                    m.pads.erase(it);
                }
                break;
            default:
                // Without focus the input is thrown away, not saved up, so controller events that
                // arrive in the background do not steer the game.
                if (m.focused) m.Deliver(e, input, *this);
                break;
        }
    }
}

}  // namespace engine
