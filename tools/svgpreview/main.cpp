// svgpreview OUT.png PIXELS_PER_UNIT file1.svg file2.svg ...
//
// Rasterizes each SVG with IMG_LoadSizedSVG_RW at the size the game draws it
// (viewBox size / 100 * PIXELS_PER_UNIT, the viewBox being in hundredths of a
// world unit) and lays the results out on a checkered contact sheet, so the
// art can be judged exactly as nanosvg renders it. No window is opened.
// Exit code 1 when any file fails to load or parse; the sheet is still written
// for the files that did load.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RWDeleter {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RWPtr = std::unique_ptr<SDL_RWops, RWDeleter>;

struct Sprite {
    std::string path;
    SurfacePtr image;
    int wantW = 0;
    int wantH = 0;
};

// True when the surface has at least one pixel that is not fully transparent;
// nanosvg drops elements it does not understand silently, so an empty picture
// is how a broken file shows.
bool DrawsSomething(SDL_Surface* s) {
    SDL_LockSurface(s);
    bool found = false;
    for (int y = 0; y < s->h && !found; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
            if (a != 0) {
                found = true;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return found;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The viewBox width and height, or false when the file has none.
bool ViewBoxSize(const std::string& text, float& w, float& h) {
    static const std::regex re(R"re(viewBox\s*=\s*"\s*([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)[\s,]+([-0-9.eE]+)\s*")re");
    std::smatch m;
    if (!std::regex_search(text, m, re)) return false;
    w = std::stof(m[3].str());
    h = std::stof(m[4].str());
    return w > 0 && h > 0;
}

// Draws a light/dark checkerboard so transparent parts and edges are visible.
void FillChecker(SDL_Surface* sheet, int cell) {
    const Uint32 light = SDL_MapRGBA(sheet->format, 0xd8, 0xd8, 0xd8, 0xff);
    const Uint32 dark = SDL_MapRGBA(sheet->format, 0xa8, 0xa8, 0xa8, 0xff);
    for (int y = 0; y < sheet->h; y += cell) {
        for (int x = 0; x < sheet->w; x += cell) {
            SDL_Rect r{x, y, cell, cell};
            SDL_FillRect(sheet, &r, (((x / cell) + (y / cell)) % 2) ? dark : light);
        }
    }
}

// Thin frame around the box a sprite was asked to fill, so a picture that
// does not fill its box (and would get a wrong collider) stands out.
void FrameRect(SDL_Surface* sheet, SDL_Rect box, Uint32 colour) {
    SDL_Rect edges[4] = {{box.x - 1, box.y - 1, box.w + 2, 1},
                         {box.x - 1, box.y + box.h, box.w + 2, 1},
                         {box.x - 1, box.y, 1, box.h},
                         {box.x + box.w, box.y, 1, box.h}};
    SDL_FillRects(sheet, edges, 4, colour);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: svgpreview OUT.png PIXELS_PER_UNIT file1.svg [file2.svg ...]\n");
        return 2;
    }
    const std::string outPath = argv[1];
    const float pixelsPerUnit = std::strtof(argv[2], nullptr);
    if (!(pixelsPerUnit > 0.0f) || pixelsPerUnit > 2000.0f) {
        std::fprintf(stderr, "svgpreview: PIXELS_PER_UNIT must be a number in (0, 2000]\n");
        return 2;
    }

    // Only surfaces are used, but SDL_image's PNG writer wants SDL's core up.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "svgpreview: SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }

    bool anyFailed = false;
    std::vector<Sprite> sprites;
    for (int i = 3; i < argc; ++i) {
        Sprite s;
        s.path = argv[i];
        std::string text;
        float vw = 0, vh = 0;
        if (!ReadFile(s.path, text)) {
            std::fprintf(stderr, "FAIL %s: cannot read\n", s.path.c_str());
            anyFailed = true;
            continue;
        }
        if (!ViewBoxSize(text, vw, vh)) {
            std::fprintf(stderr, "FAIL %s: no viewBox\n", s.path.c_str());
            anyFailed = true;
            continue;
        }
        s.wantW = std::max(1, static_cast<int>(std::lround(vw / 100.0f * pixelsPerUnit)));
        s.wantH = std::max(1, static_cast<int>(std::lround(vh / 100.0f * pixelsPerUnit)));
        RWPtr rw(SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())));
        if (!rw) {
            std::fprintf(stderr, "FAIL %s: %s\n", s.path.c_str(), SDL_GetError());
            anyFailed = true;
            continue;
        }
        s.image.reset(IMG_LoadSizedSVG_RW(rw.get(), s.wantW, s.wantH));
        if (!s.image) {
            std::fprintf(stderr, "FAIL %s: %s\n", s.path.c_str(), IMG_GetError());
            anyFailed = true;
            continue;
        }
        if (!DrawsSomething(s.image.get())) {
            std::fprintf(stderr, "FAIL %s: draws nothing\n", s.path.c_str());
            anyFailed = true;
        }
        sprites.push_back(std::move(s));
    }
    if (sprites.empty()) {
        std::fprintf(stderr, "svgpreview: nothing loaded\n");
        SDL_Quit();
        return 1;
    }

    // Shelf packing in argument order: rows no wider than about 1600 px, so
    // frames given in sequence stay side by side.
    const int pad = 8;
    const int maxRow = std::max(1600, [&] {
        int w = 0;
        for (const auto& s : sprites) w = std::max(w, s.image->w + 2 * pad);
        return w;
    }());
    std::vector<SDL_Rect> places;
    int x = pad, y = pad, rowH = 0, sheetW = 0;
    for (const auto& s : sprites) {
        const int w = std::max(s.image->w, s.wantW);
        const int h = std::max(s.image->h, s.wantH);
        if (x + w + pad > maxRow && x > pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        places.push_back({x, y, w, h});
        x += w + pad;
        rowH = std::max(rowH, h);
        sheetW = std::max(sheetW, x);
    }
    const int sheetH = y + rowH + pad;

    SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        std::fprintf(stderr, "svgpreview: cannot create a %dx%d sheet: %s\n", sheetW, sheetH, SDL_GetError());
        SDL_Quit();
        return 1;
    }
    FillChecker(sheet.get(), std::max(4, static_cast<int>(pixelsPerUnit / 8)));
    const Uint32 frameColour = SDL_MapRGBA(sheet->format, 0x20, 0x60, 0xff, 0xff);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        SDL_Rect box{places[i].x, places[i].y, s.wantW, s.wantH};
        FrameRect(sheet.get(), box, frameColour);
        SDL_Rect dst{places[i].x, places[i].y, s.image->w, s.image->h};
        SDL_SetSurfaceBlendMode(s.image.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s.image.get(), nullptr, sheet.get(), &dst);
        std::printf("ok   %s  %dx%d px\n", s.path.c_str(), s.image->w, s.image->h);
    }

    if (IMG_SavePNG(sheet.get(), outPath.c_str()) != 0) {
        std::fprintf(stderr, "svgpreview: cannot write %s: %s\n", outPath.c_str(), IMG_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Quit();
    return anyFailed ? 1 : 0;
}
