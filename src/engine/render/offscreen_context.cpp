/*
 * Opens an OpenGL ES 3 context that draws without a window or surface, and starts `Gpu` once it is
 * current. The destructor stops `Gpu` first, while the context it worked in is still current, and
 * only then releases and destroys that context.
 */
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/render/gpu.h"
#include "engine/render/graphics.h"

namespace vantora {

OffscreenContext::OffscreenContext() {
  m_display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (m_display == EGL_NO_DISPLAY) m_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  if (eglInitialize(m_display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
    m_context = eglCreateContext(m_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
  }
  // A constructor that throws gets no destructor call, so the display has to be ended here.
  if (!m_context || !eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) {
    eglTerminate(m_display);
    throw std::runtime_error("Drawing needs OpenGL ES 3.0, and this machine does not offer it.");
  }
  Gpu::Start();
}

OffscreenContext::~OffscreenContext() {
  Gpu::Stop();
  eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  // The display stays: ending it unloads the driver, whose own memory then shows as leaked under no name.
  eglDestroyContext(m_display, m_context);
}

}  // namespace vantora
