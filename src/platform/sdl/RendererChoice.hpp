// RendererChoice: the renderer that draws a window fastest on the machine at hand.
//
// SDL's first choice is its accelerated renderer, which on a machine with no GPU is OpenGL on a
// software rasterizer (Mesa's llvmpipe): slow to start and costly at every frame. There SDL's
// own software renderer is faster, with the window's surface kept in plain memory.
#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace plv {

// The renderer for window, able to draw into target textures; null with SDL's error when
// none can be made. A renderer named in SDL_RENDER_DRIVER is taken as SDL takes it; otherwise
// the accelerated one, unless it is a software GL or there is no GPU to run one, where SDL's
// software renderer draws instead.
SDL_Renderer *MakeFastestRenderer(SDL_Window *window);

// True for a GL_RENDERER string of a software rasterizer (llvmpipe, softpipe, swrast, ...).
bool IsSoftwareGl(const std::string &glRenderer);

} // namespace plv
