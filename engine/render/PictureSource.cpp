/*
 * Turns a sprite path into the file's bytes and natural size, and rewrites SVG text so that a
 * rasterizer gives an exact pixel size, one horizontal strip or a turned picture. Find looks in
 * one process-wide cache, which is emptied when Assets::Generation() changes, and reads files only
 * on a miss. The rewriters cut out the root tag by plain text search, change its attributes and
 * join the text again. The cache has no lock, so calls to Find and ClearCache must not overlap.
 */
#include "engine/render/PictureSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Assets.h"

namespace eng {

namespace {

struct Cache {
  unsigned generation = 0;
  std::unordered_map<std::string, std::shared_ptr<const PictureSource>> byPath;
};

// Checking the generation on each access means no caller sees entries from an earlier asset root.
// Sources already handed out live on through their shared_ptr.
Cache& TheCache() {
  static Cache cache;
  if (cache.generation != Assets::Generation()) {
    cache.byPath.clear();
    cache.generation = Assets::Generation();
  }
  return cache;
}

bool ReadFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// [begin, end) of the root <svg ...> start tag, without the closing '>'.
bool FindSvgTag(const std::string& svg, size_t& begin, size_t& end) {
  size_t pos = 0;
  while ((pos = svg.find("<svg", pos)) != std::string::npos) {
    char next = pos + 4 < svg.size() ? svg[pos + 4] : '\0';
    // The character after the name must end it, so a longer element name that merely starts with
    // svg is passed over.
    if (std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/') {
      size_t close = svg.find('>', pos);
      if (close == std::string::npos) return false;
      begin = pos;
      end = close;
      // For a self-closing root the end steps back before the slash, so the cut-out tag holds only
      // the name and attributes, and svg.substr(end) restores both closing characters.
      if (end > begin && svg[end - 1] == '/') --end;
      return true;
    }
    pos += 4;
  }
  return false;
}

// Where attribute `name` starts in the tag (at its name), or npos. The name
// must stand alone: "width" does not match "stroke-width".
size_t FindAttribute(const std::string& tag, const std::string& name, std::string& value, size_t& attrEnd) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string::npos) {
    bool startOk = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
    size_t p = pos + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    // The equals sign rules out longer names with the same start: a search for xmlns passes over
    // xmlns:xlink.
    if (startOk && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        char quote = tag[p];
        size_t close = tag.find(quote, p + 1);
        if (close == std::string::npos) return std::string::npos;
        value = tag.substr(p + 1, close - p - 1);
        // One past the closing quote, so RemoveAttribute erases name, sign and value but leaves
        // the space before them, which keeps the neighbours apart.
        attrEnd = close + 1;
        return pos;
      }
    }
    pos += name.size();
  }
  return std::string::npos;
}

bool Attribute(const std::string& tag, const std::string& name, std::string& value) {
  size_t end = 0;
  return FindAttribute(tag, name, value, end) != std::string::npos;
}

void RemoveAttribute(std::string& tag, const std::string& name) {
  std::string value;
  size_t end = 0;
  size_t at = FindAttribute(tag, name, value, end);
  if (at != std::string::npos) tag.erase(at, end - at);
}

// A length like "72", "72px" or "72.5"; units other than px are taken as px.
bool ParseLength(const std::string& text, float& out) {
  const char* s = text.c_str();
  char* endp = nullptr;
  float v = std::strtof(s, &endp);
  if (endp == s || !(v > 0)) return false;
  out = v;
  return true;
}

// The caller must ensure that at + 3 is within the data. Going through unsigned char stops bytes
// of 0x80 and above from sign-extending into the higher ones; 00 00 01 2C gives 300.
uint32_t BigEndian32(const std::string& d, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(d[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(d[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(d[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(d[at + 3]));
}

}  // namespace

bool PictureSource::ParseSvgSize(const std::string& svg, Vector2& size) {
  size_t begin = 0, end = 0;
  if (!FindSvgTag(svg, begin, end)) return false;
  const std::string tag = svg.substr(begin, end - begin);
  std::string value;
  if (Attribute(tag, "viewBox", value)) {
    for (char& c : value)
      if (c == ',') c = ' ';
    std::istringstream in(value);
    float minX = 0, minY = 0, w = 0, h = 0;
    // A viewBox that is malformed or has no area falls through to width and height; size is
    // written only on success.
    if (in >> minX >> minY >> w >> h && w > 0 && h > 0) {
      size = {w, h};
      return true;
    }
  }
  float w = 0, h = 0;
  std::string ws, hs;
  if (Attribute(tag, "width", ws) && Attribute(tag, "height", hs) && ParseLength(ws, w) && ParseLength(hs, h)) {
    size = {w, h};
    return true;
  }
  return false;
}

std::string PictureSource::SizedSvg(const std::string& svg, int w, int h) {
  size_t begin = 0, end = 0;
  if (!FindSvgTag(svg, begin, end)) return svg;
  std::string tag = svg.substr(begin, end - begin);
  std::string value;
  if (!Attribute(tag, "viewBox", value)) {
    // Without a viewBox the rasterizer has nothing to stretch from.
    Vector2 own;
    if (ParseSvgSize(svg, own)) {
      std::ostringstream vb;
      vb << " viewBox=\"0 0 " << own.x << ' ' << own.y << '"';
      tag.insert(4, vb.str());
    }
  }
  // The old attributes go first, since XML forbids the same attribute twice in one tag.
  RemoveAttribute(tag, "width");
  RemoveAttribute(tag, "height");
  RemoveAttribute(tag, "preserveAspectRatio");
  std::ostringstream attrs;
  attrs << " width=\"" << w << "\" height=\"" << h << "\" preserveAspectRatio=\"none\"";
  tag.insert(4, attrs.str());
  return svg.substr(0, begin) + tag + svg.substr(end);
}

namespace {

// The drawing's box in its own units: the root's viewBox, or else its size
// from the origin. False when the picture gives neither.
template <class T>
bool DrawingBox(const std::string& svg, const std::string& tag, T& minX, T& minY, T& w, T& h) {
  std::string value;
  if (Attribute(tag, "viewBox", value)) {
    for (char& c : value)
      if (c == ',') c = ' ';
    std::istringstream in(value);
    if (static_cast<bool>(in >> minX >> minY >> w >> h) && w > 0 && h > 0) return true;
  }
  Vector2 own;
  if (!PictureSource::ParseSvgSize(svg, own)) return false;
  // A failed viewBox parse may have left values in the outputs, so all four are set afresh.
  minX = minY = 0;
  w = own.x;
  h = own.y;
  return true;
}

}  // namespace

std::string PictureSource::StripSvg(const std::string& svg, int w, int h, int y0, int rows) {
  size_t begin = 0, end = 0;
  if (!FindSvgTag(svg, begin, end) || w <= 0 || h <= 0 || rows <= 0) return {};
  std::string tag = svg.substr(begin, end - begin);
  double minX = 0, minY = 0, vbW = 0, vbH = 0;
  // The box is read from the tag, so this has to come before the viewBox is removed.
  if (!DrawingBox(svg, tag, minX, minY, vbW, vbH)) return {};
  for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) RemoveAttribute(tag, name);
  std::ostringstream attrs;
  // The default six digits could round the edges of neighbouring strips apart. With a viewBox of 0
  // 0 100 200, h = 1000, y0 = 250 and rows = 250, the strip's viewBox is 0 50 100 50.
  attrs.precision(12);
  attrs << " width=\"" << w << "\" height=\"" << rows << "\" viewBox=\"" << minX << ' '
        << minY + vbH * y0 / h << ' ' << vbW << ' ' << vbH * rows / h << "\" preserveAspectRatio=\"none\"";
  tag.insert(4, attrs.str());
  return svg.substr(0, begin) + tag + svg.substr(end);
}

std::string PictureSource::TurnedSvg(const std::string& svg, int w, int h, float angleDegrees, bool mirrorX,
                                     bool mirrorY, int& outW, int& outH) {
  size_t begin = 0, end = 0;
  if (!FindSvgTag(svg, begin, end)) return {};
  std::string tag = svg.substr(begin, end - begin);
  float minX = 0, minY = 0, vbW = 0, vbH = 0;
  if (!DrawingBox(svg, tag, minX, minY, vbW, vbH)) return {};
  // The drawing between the root's start and end tags (none if self-closing).
  const size_t close = svg.find('>', end);
  const bool selfClosing = close != std::string::npos && close > 0 && svg[close - 1] == '/';
  std::string content;
  if (!selfClosing && close != std::string::npos) {
    // Searching from the back finds the root's own end tag, so nested svg elements stay within the
    // content.
    const size_t last = svg.rfind("</svg>");
    if (last != std::string::npos && last > close) content = svg.substr(close + 1, last - close - 1);
  }
  // The root's own presentation attributes (fill, stroke, ...) move onto the group.
  for (const char* name :
       {"width", "height", "viewBox", "preserveAspectRatio", "xmlns", "xmlns:xlink", "version", "transform"})
    RemoveAttribute(tag, name);
  std::string rootAttributes;
  for (char ch : tag.substr(4)) {
    const bool space = std::isspace(static_cast<unsigned char>(ch)) != 0;
    if (space && (rootAttributes.empty() || rootAttributes.back() == ' ')) continue;
    rootAttributes += space ? ' ' : ch;
  }
  if (!rootAttributes.empty() && rootAttributes.back() == ' ') rootAttributes.pop_back();
  if (!rootAttributes.empty()) rootAttributes.insert(rootAttributes.begin(), ' ');

  const double rad = static_cast<double>(angleDegrees) * 3.14159265358979323846 / 180.0;
  const double c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  // The turned rectangle's bounding box: 100 x 50 at 90 degrees gives 50 x 100. The small
  // subtraction absorbs rounding residue in the cosine, which could otherwise push the ceiling to
  // 51.
  outW = std::max(1, static_cast<int>(std::ceil(w * c + h * s - 1e-3)));
  outH = std::max(1, static_cast<int>(std::ceil(w * s + h * c - 1e-3)));
  std::ostringstream out;
  out.precision(9);
  // The viewBox matches the canvas, so one unit is one pixel. Transforms apply right to left: the
  // drawing's centre moves to the origin, is scaled to w x h (negative factors mirror it), turns,
  // and moves to the canvas centre. Mirroring therefore precedes the turn.
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << outW << "\" height=\"" << outH << "\" viewBox=\"0 0 "
      << outW << ' ' << outH << "\" preserveAspectRatio=\"none\"><g" << rootAttributes << " transform=\"translate("
      << outW * 0.5 << ' ' << outH * 0.5 << ") rotate(" << angleDegrees << ") scale("
      << (mirrorX ? -1.0 : 1.0) * w / vbW << ' ' << (mirrorY ? -1.0 : 1.0) * h / vbH << ") translate("
      << -(minX + vbW * 0.5) << ' ' << -(minY + vbH * 0.5) << ")\">" << content << "</g></svg>";
  return out.str();
}

std::shared_ptr<const PictureSource> PictureSource::Find(const std::string& spritePath) {
  Cache& cache = TheCache();
  // Missing entries hit here too, so a bad path is read and warned about once until the cache is
  // emptied.
  if (auto it = cache.byPath.find(spritePath); it != cache.byPath.end()) return it->second;

  std::shared_ptr<const PictureSource> found;
  std::string data;
  const std::string base = Assets::PathOf("sprites/" + spritePath);
  if (!spritePath.empty() && ReadFile(base + ".svg", data)) {
    Vector2 size;
    // An SVG without a size ends as Missing; a .png beside it is not tried.
    if (ParseSvgSize(data, size)) {
      found = std::make_shared<PictureSource>(spritePath, Kind::Svg, std::move(data), size / 100.0f);
    } else {
      Log::Warning("Sprite has no size (viewBox): " + base + ".svg");
    }
  } else if (!spritePath.empty() && ReadFile(base + ".png", data)) {
    // Width and height are the first fields of the IHDR chunk.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // The 24 bytes cover the 8-byte signature, the chunk's 4-byte length and 4-byte type, then the
    // width at 16 and the height at 20.
    if (data.size() >= 24 && data.compare(0, 8, kSignature, 8) == 0) {
      float w = static_cast<float>(BigEndian32(data, 16));
      float h = static_cast<float>(BigEndian32(data, 20));
      found = std::make_shared<PictureSource>(spritePath, Kind::Png, std::move(data), Vector2{w, h} / 100.0f);
    } else {
      Log::Warning("Sprite is not a PNG file: " + base + ".png");
    }
  } else if (!spritePath.empty()) {
    Log::Warning("Sprite not found: " + spritePath);
  }
  if (!found) found = std::make_shared<PictureSource>(spritePath, Kind::Missing, std::string(), Vector2{});
  cache.byPath.emplace(spritePath, found);
  return found;
}

void PictureSource::ClearCache() { TheCache().byPath.clear(); }

}  // namespace eng
