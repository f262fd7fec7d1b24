// An offscreen GL 3.3 core context without any window system: EGL on Mesa's surfaceless platform
// (software rendering needs no device), falling back to EGL's default display.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/render/detail/GlSurface.h"

namespace engine {

namespace {

// Owns the display connection and the context. It has no EGL surface to draw to, so drawing has to
// go into framebuffer objects.
class EglSurface final : public GlSurface {
  public:
    EglSurface(EGLDisplay d, EGLContext c, std::string n)
        : display_(d), context_(c), name_(std::move(n)) {}
    ~EglSurface() override {
        // The context is released first, because EGL puts off destroying one that is still
        // current; the display it belongs to is terminated last.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }
    bool MakeCurrent() override {
        // Binding a context with no surface relies on EGL_KHR_surfaceless_context, which
        // TryDisplay checks before it creates this object.
        return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
    }
    bool onScreen() const override { return false; }
    // There are no buffers to swap; the flush only sends the queued commands on their way.
    void Swap() override { glFlush(); }
    std::string name() const override { return name_; }

  private:
    EGLDisplay display_;
    EGLContext context_;
    std::string name_;
};

// Adds its reason to `error` instead of replacing it, so after two failed tries the caller reads
// both. Returns after eglInitialize has succeeded must undo it with eglTerminate.
std::unique_ptr<GlSurface> TryDisplay(EGLDisplay display, const char* label, std::string& error) {
    if (display == EGL_NO_DISPLAY) {
        error += std::string(label) + ": no display; ";
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error += std::string(label) + ": eglInitialize failed; ";
        return nullptr;
    }
    const char* ext = eglQueryString(display, EGL_EXTENSIONS);
    const bool configless =
        ext && std::string(ext).find("EGL_KHR_no_config_context") != std::string::npos;
    const bool surfaceless =
        ext && std::string(ext).find("EGL_KHR_surfaceless_context") != std::string::npos;
    if (!surfaceless || !eglBindAPI(EGL_OPENGL_API)) {
        error += std::string(label) + ": no surfaceless desktop GL; ";
        eglTerminate(display);
        return nullptr;
    }
    // With EGL_KHR_no_config_context the context needs no config. Otherwise the first one that can
    // render desktop GL will do, since no surface has to match it.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    if (!configless) {
        const EGLint want[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLint n = 0;
        if (!eglChooseConfig(display, want, &config, 1, &n) || n < 1) {
            error += std::string(label) + ": no GL config; ";
            eglTerminate(display);
            return nullptr;
        }
    }
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION,
                            3,
                            EGL_CONTEXT_MINOR_VERSION,
                            3,
                            EGL_CONTEXT_OPENGL_PROFILE_MASK,
                            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                            EGL_NONE};
    EGLContext ctx = eglCreateContext(display, config, EGL_NO_CONTEXT, attrs);
    if (ctx == EGL_NO_CONTEXT) {
        error += std::string(label) + ": no GL 3.3 core context; ";
        eglTerminate(display);
        return nullptr;
    }
    // From here the object owns display and context, so the failure below needs no eglTerminate:
    // its destructor does that.
    auto surface = std::make_unique<EglSurface>(display, ctx, std::string("EGL ") + label);
    if (!surface->MakeCurrent()) {
        error += std::string(label) + ": eglMakeCurrent failed; ";
        return nullptr;
    }
    return surface;
}

}  // namespace

std::unique_ptr<GlSurface> CreateOffscreenGlSurface(std::string& error) {
    error.clear();
    // Without a display this asks for the client extensions. EGL returns null where it cannot
    // answer, which is treated as an empty list and leads to the default display.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const std::string client = clientExt ? clientExt : "";
    if (client.find("EGL_MESA_platform_surfaceless") != std::string::npos &&
        client.find("EGL_EXT_platform_base") != std::string::npos) {
        EGLDisplay d =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // When this fails and the default display works, `error` still holds the first reason, so
        // judge success by the returned pointer.
        if (auto s = TryDisplay(d, "surfaceless", error)) return s;
    }
    if (auto s = TryDisplay(eglGetDisplay(EGL_DEFAULT_DISPLAY), "default display", error)) return s;
    return nullptr;
}

}  // namespace engine
