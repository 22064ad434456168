#include "platform/sdl/RendererChoice.hpp"

#include <SDL.h>

#include <cstring>

#ifdef __linux__
#include <dirent.h>
#include <unistd.h>
#endif

namespace plv {

namespace {

#ifdef __linux__
// Every GPU driver reaches its card through one of these device files; with none of them the
// accelerated renderer can only be a software GL, and making one to find that out costs more
// than the software renderer's whole start.
bool NoGpuDevice() {
  if (DIR *dri = opendir("/dev/dri")) {
    bool card = false;
    while (dirent *e = readdir(dri))
      if (std::strncmp(e->d_name, "card", 4) == 0 || std::strncmp(e->d_name, "renderD", 7) == 0)
        card = true;
    closedir(dri);
    if (card)
      return false;
  }
  // NVIDIA's own driver, WSL's GPU, and the vendor drivers of older ARM boards.
  for (const char *device :
       {"/dev/nvidiactl", "/dev/dxg", "/dev/mali0", "/dev/galcore", "/dev/pvrsrvkm"})
    if (access(device, F_OK) == 0)
      return false;
  return true;
}
#else
bool NoGpuDevice() { return false; }
#endif

// The GL renderer's name, read from the context the renderer just made current.
std::string GlRendererName() {
  using GetString = const unsigned char *(*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned int glRenderer = 0x1F01; // GL_RENDERER
  const unsigned char *name = getString ? getString(glRenderer) : nullptr;
  return name ? reinterpret_cast<const char *>(name) : "";
}

SDL_Renderer *SoftwareRenderer(SDL_Window *window) {
  // Otherwise SDL backs the window's surface with a GL renderer of its own again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

} // namespace

bool IsSoftwareGl(const std::string &glRenderer) {
  for (const char *soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (glRenderer.find(soft) != std::string::npos)
      return true;
  return false;
}

SDL_Renderer *MakeFastestRenderer(SDL_Window *window) {
  const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (const char *asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) {
    if (SDL_strcasecmp(asked, "software") == 0)
      return SoftwareRenderer(window);
    if (SDL_Renderer *r = SDL_CreateRenderer(window, -1, accelerated))
      return r;
    return SoftwareRenderer(window);
  }
  if (NoGpuDevice())
    return SoftwareRenderer(window);
  SDL_Renderer *r = SDL_CreateRenderer(window, -1, accelerated);
  if (!r)
    return SoftwareRenderer(window);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) == 0 && std::strncmp(info.name, "opengl", 6) == 0 &&
      IsSoftwareGl(GlRendererName())) {
    SDL_DestroyRenderer(r);
    return SoftwareRenderer(window);
  }
  return r;
}

} // namespace plv
