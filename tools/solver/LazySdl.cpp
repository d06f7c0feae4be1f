// The SDL libraries (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer) loaded only
// when the solver first calls into one of them, which a headless search
// never does. Linked in, they and their dependencies (X11, Wayland, sound
// servers, codecs: some 80 shared objects, 470 mappings) are part of every
// process the search forks, and fork's copying of those mappings was the
// larger part of a played tap list's cost. Each function here stands in
// for the library's own: its first call opens the library and looks the
// function up, later calls go straight through.
//
// The list is every SDL function the engine uses. One missing from it
// makes the linker take it from the library again (the solver is linked
// with --as-needed); the solver_links_no_sdl test then fails.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace {

// Forwards SDL calls to shared libraries opened at run time, using one function-local pointer per
// wrapper and one handle per library. A call enters a wrapper generated by QF_LAZY; the first
// time, its static initialiser asks Resolve for the address, and Resolve opens the library if no
// earlier wrapper has done so. After that the wrapper calls through its stored pointer and Resolve
// is not involved. Both caches belong to the process, so a forked child inherits what its parent
// had loaded, while anything the child loads itself stays unknown to the parent.
enum Lib { kSDL, kIMG, kTTF, kMix, kLibs };

// Returns the address of `name` in library `lib` and never returns null: either failure, opening
// the library or finding the symbol, ends the process. The wrappers rely on this and call the
// result without a check. `lib` must be one of the four real libraries, since it indexes both
// arrays below; kLibs is only their size. `name` has to be the exact exported C symbol, because
// dlsym compares plain strings and knows nothing about parameter types.
void* Resolve(Lib lib, const char* name) {
  // Indexed by Lib, so the order here must follow the enum: kTTF is 2 and picks the third name. A
  // new enumerator without a name would still compile and leave a null entry, which dlopen takes
  // to mean the running program itself. The names have no slash, so the dynamic linker looks for
  // them on its usual search path, and they carry the ABI suffix because the bare .so link is
  // commonly installed only with development packages.
  static const char* const kNames[kLibs] = {"libSDL2-2.0.so.0", "libSDL2_image-2.0.so.0", "libSDL2_ttf-2.0.so.0",
                                            "libSDL2_mixer-2.0.so.0"};
  // Starts as all null, meaning not opened yet, and is shared by every wrapper, so the many
  // functions of one library cost a single dlopen. The handles are deliberately kept without a
  // matching dlclose: each wrapper holds a raw address into its library for the rest of the
  // process, and unloading the library would leave those addresses dangling.
  static void* handles[kLibs] = {};
  // RTLD_NOW binds the library's undefined symbols during the open, so a broken dependency shows
  // up here with a message and not later in the middle of some call. RTLD_GLOBAL offers its
  // symbols to libraries loaded afterwards. If SDL was already brought in as a dependency of, say,
  // SDL2_image, opening it by name yields that same loaded copy, so both paths share one SDL
  // state.
  if (!handles[lib]) handles[lib] = dlopen(kNames[lib], RTLD_NOW | RTLD_GLOBAL);
  // The lookup goes through the library's own handle, which searches that library and its
  // dependencies but not the main program. That matters because the program defines functions with
  // these very names: a global lookup could find the wrapper itself, which would then call itself.
  // A failed open skips dlsym, so dlerror below still describes the dlopen failure.
  void* f = handles[lib] ? dlsym(handles[lib], name) : nullptr;
  // One test covers both failures, as a library that did not open also leaves f null.
  if (!f) {
    std::fprintf(stderr, "solver: cannot load %s from %s: %s\n", name, kNames[lib], dlerror());
    // A wrapper may return an int, a pointer or nothing, so there is no common value that could
    // tell its caller the library is absent. Stopping here also keeps a null pointer from being
    // stored and called.
    std::abort();
  }
  // A data pointer by type; the wrapper casts it to the function's real type, a conversion POSIX
  // systems support for dlsym results.
  return f;
}

}  // namespace

// Defines one wrapper. `params` and `args` each come in their own parentheses, which keeps their
// commas from splitting the macro's arguments and lets them be pasted straight after `ret(*)` and
// `fn`. For example, IMG with IMG_Load_RW becomes Resolve(kIMG, "IMG_Load_RW") followed by fn(src,
// freesrc). The static initialiser runs once even if several threads make the first call together.
// `return fn args` is also valid when `ret` is void. Variadic functions cannot be forwarded this
// way, since `args` has no means of passing on an ellipsis.
#define QF_LAZY(lib, ret, name, params, args)                                  \
  extern "C" ret name params {                                                 \
    using Fn = ret(*) params;                                                  \
    static const Fn fn = reinterpret_cast<Fn>(Resolve(k##lib, #name));         \
    return fn args;                                                            \
  }

// The SDL headers above already declare these functions with C linkage, so a signature here that
// disagrees with them is a compile error and not a bad call at run time. The first argument must
// be the library that exports the function, or the first call aborts. Entries are grouped by
// library and sorted by byte value within each group, capitals before lower case; the order has no
// effect on behaviour. Results, error codes and ownership pass through untouched: the string from
// SDL_GetPrefPath, for instance, is still released with SDL_free, which reaches the same library.
QF_LAZY(IMG, const SDL_version *, IMG_Linked_Version, (void), ())
QF_LAZY(IMG, SDL_Surface *, IMG_LoadSizedSVG_RW, (SDL_RWops *src, int width, int height), (src, width, height))
QF_LAZY(IMG, SDL_Surface *, IMG_Load_RW, (SDL_RWops *src, int freesrc), (src, freesrc))
QF_LAZY(IMG, int, IMG_SavePNG, (SDL_Surface *surface, const char *file), (surface, file))
QF_LAZY(Mix, int, Mix_AllocateChannels, (int numchans), (numchans))
QF_LAZY(Mix, void, Mix_CloseAudio, (void), ())
QF_LAZY(Mix, void, Mix_FreeChunk, (Mix_Chunk *chunk), (chunk))
QF_LAZY(Mix, void, Mix_FreeMusic, (Mix_Music *music), (music))
QF_LAZY(Mix, Mix_Chunk *, Mix_GetChunk, (int channel), (channel))
QF_LAZY(Mix, int, Mix_HaltChannel, (int channel), (channel))
QF_LAZY(Mix, int, Mix_HaltMusic, (void), ())
QF_LAZY(Mix, int, Mix_Init, (int flags), (flags))
QF_LAZY(Mix, Mix_Music *, Mix_LoadMUS, (const char *file), (file))
QF_LAZY(Mix, Mix_Chunk *, Mix_LoadWAV, (const char *file), (file))
QF_LAZY(Mix, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize), (frequency, format, channels, chunksize))
QF_LAZY(Mix, void, Mix_Pause, (int channel), (channel))
QF_LAZY(Mix, void, Mix_PauseMusic, (void), ())
QF_LAZY(Mix, int, Mix_Paused, (int channel), (channel))
QF_LAZY(Mix, int, Mix_PausedMusic, (void), ())
QF_LAZY(Mix, int, Mix_PlayChannel, (int channel, Mix_Chunk *chunk, int loops), (channel, chunk, loops))
QF_LAZY(Mix, int, Mix_PlayMusic, (Mix_Music *music, int loops), (music, loops))
QF_LAZY(Mix, int, Mix_Playing, (int channel), (channel))
QF_LAZY(Mix, int, Mix_PlayingMusic, (void), ())
QF_LAZY(Mix, void, Mix_Quit, (void), ())
QF_LAZY(Mix, void, Mix_Resume, (int channel), (channel))
QF_LAZY(Mix, void, Mix_ResumeMusic, (void), ())
QF_LAZY(Mix, int, Mix_Volume, (int channel, int volume), (channel, volume))
QF_LAZY(Mix, int, Mix_VolumeMusic, (int volume), (volume))
QF_LAZY(SDL, void, SDL_AddEventWatch, (SDL_EventFilter filter, void *userdata), (filter, userdata))
QF_LAZY(SDL, int, SDL_BuildAudioCVT, (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate), (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
QF_LAZY(SDL, int, SDL_ConvertPixels, (int width, int height, Uint32 src_format, const void * src, int src_pitch, Uint32 dst_format, void * dst, int dst_pitch), (width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch))
QF_LAZY(SDL, SDL_Surface *, SDL_ConvertSurfaceFormat, (SDL_Surface * src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
QF_LAZY(SDL, SDL_Surface *, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
QF_LAZY(SDL, SDL_Surface *, SDL_CreateRGBSurfaceWithFormatFrom, (void *pixels, int width, int height, int depth, int pitch, Uint32 format), (pixels, width, height, depth, pitch, format))
QF_LAZY(SDL, SDL_Renderer *, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
QF_LAZY(SDL, SDL_Renderer *, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
QF_LAZY(SDL, SDL_Texture *, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
QF_LAZY(SDL, SDL_Texture *, SDL_CreateTextureFromSurface, (SDL_Renderer * renderer, SDL_Surface * surface), (renderer, surface))
QF_LAZY(SDL, SDL_Window *, SDL_CreateWindow, (const char *title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
QF_LAZY(SDL, void, SDL_DelEventWatch, (SDL_EventFilter filter, void *userdata), (filter, userdata))
QF_LAZY(SDL, void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
QF_LAZY(SDL, void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
QF_LAZY(SDL, void, SDL_DestroyWindow, (SDL_Window * window), (window))
QF_LAZY(SDL, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
QF_LAZY(SDL, char *, SDL_GetClipboardText, (void), ())
QF_LAZY(SDL, const char *, SDL_GetCurrentVideoDriver, (void), ())
QF_LAZY(SDL, int, SDL_GetDisplayDPI, (int displayIndex, float * ddpi, float * hdpi, float * vdpi), (displayIndex, ddpi, hdpi, vdpi))
QF_LAZY(SDL, const char *, SDL_GetError, (void), ())
QF_LAZY(SDL, const char *, SDL_GetHint, (const char *name), (name))
QF_LAZY(SDL, void, SDL_GetMemoryFunctions, (SDL_malloc_func * malloc_func, SDL_calloc_func * calloc_func, SDL_realloc_func * realloc_func, SDL_free_func * free_func), (malloc_func, calloc_func, realloc_func, free_func))
QF_LAZY(SDL, Uint64, SDL_GetPerformanceCounter, (void), ())
QF_LAZY(SDL, Uint64, SDL_GetPerformanceFrequency, (void), ())
QF_LAZY(SDL, char *, SDL_GetPrefPath, (const char *org, const char *app), (org, app))
QF_LAZY(SDL, void, SDL_GetRGBA, (Uint32 pixel, const SDL_PixelFormat * format, Uint8 * r, Uint8 * g, Uint8 * b, Uint8 * a), (pixel, format, r, g, b, a))
QF_LAZY(SDL, SDL_Texture *, SDL_GetRenderTarget, (SDL_Renderer *renderer), (renderer))
QF_LAZY(SDL, int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo * info), (renderer, info))
QF_LAZY(SDL, int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int *w, int *h), (renderer, w, h))
QF_LAZY(SDL, int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
QF_LAZY(SDL, Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
QF_LAZY(SDL, Uint32, SDL_GetWindowPixelFormat, (SDL_Window * window), (window))
QF_LAZY(SDL, void, SDL_GetWindowSize, (SDL_Window * window, int *w, int *h), (window, w, h))
QF_LAZY(SDL, SDL_Surface *, SDL_GetWindowSurface, (SDL_Window * window), (window))
QF_LAZY(SDL, SDL_bool, SDL_HasClipboardText, (void), ())
QF_LAZY(SDL, int, SDL_InitSubSystem, (Uint32 flags), (flags))
QF_LAZY(SDL, SDL_bool, SDL_IntersectRect, (const SDL_Rect * A, const SDL_Rect * B, SDL_Rect * result), (A, B, result))
QF_LAZY(SDL, int, SDL_LockSurface, (SDL_Surface * surface), (surface))
QF_LAZY(SDL, int, SDL_LockTexture, (SDL_Texture * texture, const SDL_Rect * rect, void **pixels, int *pitch), (texture, rect, pixels, pitch))
QF_LAZY(SDL, Uint32, SDL_MapRGBA, (const SDL_PixelFormat * format, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (format, r, g, b, a))
QF_LAZY(SDL, int, SDL_OpenURL, (const char *url), (url))
QF_LAZY(SDL, int, SDL_QueryTexture, (SDL_Texture * texture, Uint32 * format, int *access, int *w, int *h), (texture, format, access, w, h))
QF_LAZY(SDL, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
QF_LAZY(SDL, SDL_RWops *, SDL_RWFromConstMem, (const void *mem, int size), (mem, size))
QF_LAZY(SDL, SDL_RWops *, SDL_RWFromFile, (const char *file, const char *mode), (file, mode))
QF_LAZY(SDL, int, SDL_RWclose, (SDL_RWops *context), (context))
QF_LAZY(SDL, size_t, SDL_RWread, (SDL_RWops *context, void *ptr, size_t size, size_t maxnum), (context, ptr, size, maxnum))
QF_LAZY(SDL, Sint64, SDL_RWsize, (SDL_RWops *context), (context))
QF_LAZY(SDL, int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
QF_LAZY(SDL, int, SDL_RenderCopy, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_Rect * dstrect), (renderer, texture, srcrect, dstrect))
QF_LAZY(SDL, int, SDL_RenderCopyExF, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_FRect * dstrect, const double angle, const SDL_FPoint *center, const SDL_RendererFlip flip), (renderer, texture, srcrect, dstrect, angle, center, flip))
QF_LAZY(SDL, int, SDL_RenderCopyF, (SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_FRect * dstrect), (renderer, texture, srcrect, dstrect))
QF_LAZY(SDL, int, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect * rect), (renderer, rect))
QF_LAZY(SDL, int, SDL_RenderFillRectF, (SDL_Renderer * renderer, const SDL_FRect * rect), (renderer, rect))
QF_LAZY(SDL, int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))
QF_LAZY(SDL, void, SDL_RenderGetClipRect, (SDL_Renderer * renderer, SDL_Rect * rect), (renderer, rect))
QF_LAZY(SDL, SDL_Window *, SDL_RenderGetWindow, (SDL_Renderer *renderer), (renderer))
QF_LAZY(SDL, SDL_bool, SDL_RenderIsClipEnabled, (SDL_Renderer * renderer), (renderer))
QF_LAZY(SDL, void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
QF_LAZY(SDL, int, SDL_RenderReadPixels, (SDL_Renderer * renderer, const SDL_Rect * rect, Uint32 format, void *pixels, int pitch), (renderer, rect, format, pixels, pitch))
QF_LAZY(SDL, int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect * rect), (renderer, rect))
QF_LAZY(SDL, int, SDL_SetClipboardText, (const char *text), (text))
QF_LAZY(SDL, SDL_bool, SDL_SetHint, (const char *name, const char *value), (name, value))
QF_LAZY(SDL, int, SDL_SetMemoryFunctions, (SDL_malloc_func malloc_func, SDL_calloc_func calloc_func, SDL_realloc_func realloc_func, SDL_free_func free_func), (malloc_func, calloc_func, realloc_func, free_func))
QF_LAZY(SDL, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode), (renderer, blendMode))
QF_LAZY(SDL, int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
QF_LAZY(SDL, int, SDL_SetRenderTarget, (SDL_Renderer *renderer, SDL_Texture *texture), (renderer, texture))
QF_LAZY(SDL, int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha))
QF_LAZY(SDL, int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
QF_LAZY(SDL, int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
QF_LAZY(SDL, int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode), (texture, scaleMode))
QF_LAZY(SDL, int, SDL_SoftStretchLinear, (SDL_Surface * src, const SDL_Rect * srcrect, SDL_Surface * dst, const SDL_Rect * dstrect), (src, srcrect, dst, dstrect))
QF_LAZY(SDL, void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
QF_LAZY(SDL, void, SDL_UnlockTexture, (SDL_Texture * texture), (texture))
QF_LAZY(SDL, int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect * rect, const void *pixels, int pitch), (texture, rect, pixels, pitch))
QF_LAZY(SDL, int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect * rects, int numrects), (window, rects, numrects))
QF_LAZY(SDL, Uint32, SDL_WasInit, (Uint32 flags), (flags))
QF_LAZY(SDL, void, SDL_free, (void *mem), (mem))
QF_LAZY(SDL, int, SDL_strcasecmp, (const char *str1, const char *str2), (str1, str2))
QF_LAZY(TTF, void, TTF_CloseFont, (TTF_Font *font), (font))
QF_LAZY(TTF, int, TTF_FontHeight, (const TTF_Font *font), (font))
QF_LAZY(TTF, int, TTF_FontLineSkip, (const TTF_Font *font), (font))
QF_LAZY(TTF, int, TTF_Init, (void), ())
QF_LAZY(TTF, TTF_Font *, TTF_OpenFont, (const char *file, int ptsize), (file, ptsize))
QF_LAZY(TTF, TTF_Font *, TTF_OpenFontRW, (SDL_RWops *src, int freesrc, int ptsize), (src, freesrc, ptsize))
QF_LAZY(TTF, SDL_Surface *, TTF_RenderUTF8_Blended, (TTF_Font *font, const char *text, SDL_Color fg), (font, text, fg))
QF_LAZY(TTF, int, TTF_SizeUTF8, (TTF_Font *font, const char *text, int *w, int *h), (font, text, w, h))
QF_LAZY(TTF, int, TTF_WasInit, (void), ())
