/*
 * Registers the solid level pieces, which differ only in template path, sprite and collider size.
 * One helper turns those three values into a builder that runs when a piece is created.
 */
#include "content/templates/Kit.h"
#include "content/templates/Templates.h"
#include "engine/core/Templates.h"
#include "game/objects/Item.h"

namespace {

// A solid piece of level on the "Ground" layer: a static collider, no body.
void Brick(const std::string& path, const std::string& sprite, eng::Vector2 size) {
  // Captured by value: the builder is kept after Brick returns, when references to its parameters
  // would dangle.
  eng::Templates::Register(path, [=](eng::GameObject& root) {
    root.layer = kit::Layer("Ground");
    root.AddComponent<Item>()->path = path;
    kit::Sprite(root, sprite, kit::kBrick);
    kit::Box(root, size)->SetFriction(0);
  });
}

}  // namespace

void RegisterBrickTemplates() {
  const float c = kit::kCell;
  Brick("Bricks/Ground", "bricks/ground", {c, c});
  Brick("Bricks/GroundInner", "bricks/ground_inner", {c, c});
  Brick("Bricks/Block", "bricks/block", {c, c});
  Brick("Bricks/Wall", "bricks/wall", {c, 2 * c});
  // Two cells wide but only a third of a cell high: 1.44 by 0.24 units, against 0.72 by 1.44 for a
  // wall.
  Brick("Bricks/Platform", "bricks/platform", {2 * c, 0.24f});
  Brick("Bricks/GroundDesert", "bricks/ground_desert", {c, c});
  Brick("Bricks/BlockDesert", "bricks/block_desert", {c, c});
  Brick("Bricks/GroundIce", "bricks/ground_ice", {c, c});
  Brick("Bricks/BlockIce", "bricks/block_ice", {c, c});
  Brick("Bricks/GroundInnerDesert", "bricks/ground_inner_desert", {c, c});
  Brick("Bricks/GroundInnerIce", "bricks/ground_inner_ice", {c, c});
  Brick("Bricks/WallDesert", "bricks/wall_desert", {c, 2 * c});
  Brick("Bricks/WallIce", "bricks/wall_ice", {c, 2 * c});
}
