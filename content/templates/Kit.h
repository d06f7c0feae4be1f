#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

// Small helpers the template builders share, so each template reads as the
// list of what it is made of.
namespace kit {

// One editor grid cell, in world units.
inline constexpr float kCell = 0.72f;

// Drawing orders within one depth: background < bricks < items < hazards <
// the character < bullets.
enum Order { kBackground = -100, kBrick = 0, kItem = 10, kHazard = 20, kPlayer = 30, kBullet = 40 };

eng::GameObject* Child(eng::GameObject& parent, const std::string& name, eng::Vector3 localPos = {});
eng::SpriteRenderer* Sprite(eng::GameObject& obj, const std::string& path, int order);
// A sprite drawn at an explicit size (world units).
eng::SpriteRenderer* Sprite(eng::GameObject& obj, const std::string& path, int order, eng::Vector2 size);
eng::BoxCollider2D* Box(eng::GameObject& obj, eng::Vector2 size, eng::Vector2 offset = {}, bool trigger = false);
eng::CircleCollider2D* Circle(eng::GameObject& obj, float radius, eng::Vector2 offset = {}, bool trigger = false);
eng::Rigidbody2D* Body(eng::GameObject& obj, enum eng::Rigidbody2D::BodyType type, float mass = 1, float gravityScale = 1);
int Layer(const char* name);
int Mask(std::initializer_list<std::string> names);

// A hazard: its template, and its place in the editor's trap palette with
// the picture the palette shows, in the order hazards are registered. This
// one call is all a new hazard needs besides its art and its test.
void RegisterHazard(const std::string& path, const std::string& palettePicture, eng::Templates::Builder build);
struct PaletteEntry {
  std::string path;
  std::string picture;
};
const std::vector<PaletteEntry>& HazardPalette();

// Clip helpers.
std::shared_ptr<eng::AnimationClip> Frames(const std::string& name, const std::vector<std::string>& sprites, float fps,
                                           bool loop);
std::vector<std::string> Seq(const std::string& prefix, int count);

}  // namespace kit
