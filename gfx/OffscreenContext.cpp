#include "gfx/OffscreenContext.h"

#include <dlfcn.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <link.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace gfx {
namespace {

// eglGetError() reports on this thread's latest EGL call, so Fail() has to come before any other
// EGL call.
[[noreturn]] void Fail(const std::string& step) {
    throw std::runtime_error("offscreen OpenGL: " + step + " (EGL error 0x" + [] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", eglGetError());
        return std::string(hex);
    }() + ")");
}

// Contexts alive on the shared display; it is terminated with the last one.
int& LiveContexts() {
    static int live = 0;
    return live;
}

// Keeps what EGL loaded (the GL driver and its libraries) in memory for good. Mesa's driver
// holds state in its globals and threads in its thread-local storage; unloaded at
// eglTerminate, that state would be stranded and reported as leaked.
void PinDriver() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* names) {
            if (!info->dlpi_name || !*info->dlpi_name) return 0;
            try {
                static_cast<std::vector<std::string>*>(names)->emplace_back(info->dlpi_name);
            } catch (const std::bad_alloc&) {
                return 1;  // fewer pinned; nothing may unwind through the loader
            }
            return 0;
        },
        &loaded);
    // Opened after the walk, not inside it: a dlopen under the loader's lock deadlocks with
    // another thread's dlopen where that one waits for the walk (SDL's audio hotplug thread
    // under ThreadSanitizer).
    for (const std::string& name : loaded)
        dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace

OffscreenContext::OffscreenContext(int width, int height) : width_(width), height_(height) {
    EGLDisplay display = EGL_NO_DISPLAY;
    // Asked without a display, because this extension belongs to EGL itself and is needed before a
    // display can be had.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        display =
            eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (display == EGL_NO_DISPLAY) Fail("no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    // Initialising a display that is already initialised is allowed, so a second context on the
    // shared display passes through here too.
    if (!eglInitialize(display, &major, &minor)) Fail("eglInitialize");
    display_ = display;
    // A thread starts out bound to OpenGL ES; without this call eglCreateContext would not make a
    // desktop context.
    if (!eglBindAPI(EGL_OPENGL_API)) Fail("no desktop OpenGL in EGL");
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    const bool haveConfig =
        eglChooseConfig(display, configAttributes, &config, 1, &configs) && configs > 0;
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    // A config matters little here, since no EGL surface is made. The attributes name no surface
    // type, so EGL looks for window configs and may find none; the context is then requested
    // without a config.
    EGLContext context = eglCreateContext(display, haveConfig ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) Fail("no OpenGL 3.3 core context");
    context_ = context;
    ++LiveContexts();
    // Comes after the context is created, so that libraries loaded for it are among those pinned.
    PinDriver();
    MakeCurrent();
}

OffscreenContext::~OffscreenContext() {
    if (context_) {
        // GL deletes objects in the current context, which may be another one by now, so this one
        // is made current first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
        DropFramebuffer();
        // A context still current would only be marked for destruction, so it is released first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        // The display is shared by every context made on it: only the last one ends it, and
        // with it the driver's threads, well before the process exits.
        if (--LiveContexts() == 0) eglTerminate(display_);
    }
}

void OffscreenContext::MakeCurrent() {
    if (!TryMakeCurrent()) Fail("eglMakeCurrent");
}

bool OffscreenContext::TryMakeCurrent() {
    if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return false;
    if (!framebuffer_) MakeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

void OffscreenContext::Resize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    DropFramebuffer();
    MakeCurrent();
}

void OffscreenContext::MakeFramebuffer() {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("offscreen OpenGL: the framebuffer is incomplete");
    }
}

void OffscreenContext::DropFramebuffer() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zero tells MakeCurrent() to build a new framebuffer and keeps a second drop from deleting
    // anything.
    framebuffer_ = colour_ = depth_ = 0;
}

void OffscreenContext::ReadPixels(std::vector<std::uint8_t>& rgba) {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    rgba.resize(row * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows run bottom to top.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in: at height 5, rows 0 and 4, then 1 and 3, change places and
    // row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = rgba.data() + row * static_cast<std::size_t>(y);
        std::uint8_t* b = rgba.data() + row * static_cast<std::size_t>(height_ - 1 - y);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

// glGetString answers for the current context, so this one has to be current.
const char* OffscreenContext::rendererName() const {
    return reinterpret_cast<const char*>(glGetString(GL_RENDERER));
}

}  // namespace gfx
