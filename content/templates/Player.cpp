/*
 * Registers a template for each row of the character table, all through one builder, so that only
 * the path and the art folder differ. The builder makes the body, the animator and two probe
 * points first, then hands their pointers to the PlayerController. The animator's states follow
 * parameters such as "IsGround" and "Up", and the death and burn clips report their end by an
 * event.
 */
#include <string>

#include "content/templates/Characters.h"
#include "content/templates/Kit.h"
#include "content/templates/Templates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "game/player/CharacterSounds.h"
#include "game/player/PlayerController.h"

namespace {

using eng::Condition;
using eng::ConditionMode;

// The feel of every character: a level of 14 x 8 cells of 0.72 fits the
// screen; a ground jump rises about 1.8 units (two and a half cells) and
// carries about three cells forward; a wall jump rises about 2.5 units.
constexpr float kSpeed = 2.5f;
constexpr float kJumpForce = 400;
constexpr float kWallJumpForce = 400;
constexpr float kSlideSpeed = 1.25f;
constexpr float kMass = 0.8f;
// Doubles the pull to 19.62 units per second squared. Jump height and reach depend on it together
// with the mass and the forces, so retune them as a set.
constexpr float kGravityScale = 2.0f;  // world gravity 9.81 down

void Character(const std::string& path, const std::string& art) {
  eng::Templates::Register(path, [=](eng::GameObject& root) {
    root.name = "Player";
    root.tag = "Player";
    root.layer = kit::Layer("Player");
    root.transform().SetPosition({0, 0, -1});

    auto* body = kit::Body(root, eng::Rigidbody2D::BodyType::Dynamic, kMass, kGravityScale);
    // Two circles, not a box: a box's corners catch on the seams between
    // floor cells, circles slide over them.
    kit::Circle(root, 0.2f, {0, -0.1f})->SetFriction(0);
    // Together the circles cover -0.3 to 0.3 in height and are 0.4 wide.
    kit::Circle(root, 0.2f, {0, 0.1f})->SetFriction(0);
    kit::Sprite(root, art + "/idle", kit::kPlayer, {0.56f, 0.64f});

    auto* anim = root.AddComponent<eng::Animator>();
    anim->AddTrigger("Jump");
    anim->AddBool("WallSlide");
    // Starts true, so that "Run" is not left for "Fall" before the first real ground check.
    anim->AddBool("IsGround", true);
    anim->AddTrigger("Dead");
    anim->AddTrigger("Burn");
    anim->AddBool("IsTouchWall");
    anim->AddFloat("Up");
    anim->AddFloat("DistanceToWall");

    auto frames = [&](const char* name, const std::string& prefix, int n, float fps, bool loop) {
      return kit::Frames(name, kit::Seq(art + "/" + prefix, n), fps, loop);
    };
    // One sprite at 10 fps fills the 0.1 second loop exactly, so the still pose lasts as long as
    // its state.
    auto single = [&](const char* name, const char* sprite) {
      auto clip = eng::AnimationClip::Create(name, 0.1f, true);
      clip->SpriteFrames("", {art + "/" + sprite}, 10);
      return clip;
    };
    anim->AddState("Run", frames("run", "run_", 4, 12, true));
    anim->AddState("Jump", single("jump", "jump"));
    anim->AddState("Fall", single("fall", "fall"));
    anim->AddState("WallSlide", single("wallslide", "wallslide"));
    auto dead = frames("dead", "dead_", 4, 8, false);
    // Placed by the clip's own length, here 4 frames at 8 fps or 0.5 seconds, so it stays at the
    // end if the frame count changes. The last argument tells this ending from the burn's.
    dead->AddEvent(dead->Length(), "OnAnimationEnd", "Dead");
    auto burn = frames("burn", "burn_", 4, 8, false);
    burn->AddEvent(burn->Length(), "OnAnimationEnd", "Burn");
    anim->AddState("Dead", dead);
    anim->AddState("Burn", burn);
    anim->SetDefaultState("Run");

    anim->AddAnyStateTransition("Dead", {Condition{"Dead", ConditionMode::If}});
    anim->AddAnyStateTransition("Burn", {Condition{"Burn", ConditionMode::If}});
    // "Jump" is left out of the sources, so a trigger during a jump does not restart it.
    for (const char* from : {"Run", "Fall", "WallSlide"}) anim->AddTransition(from, "Jump", {{"Jump", ConditionMode::If}});
    // The margin keeps small dips from breaking the run: off the ground, an "Up" of -0.3 stays in
    // "Run" while -0.6 falls.
    anim->AddTransition("Run", "Fall", {{"IsGround", ConditionMode::IfNot}, {"Up", ConditionMode::Less, -0.5f}});
    // Beside a wall with "Up" below 0, this and the next transition both match, so keep the slide
    // listed ahead of the fall.
    anim->AddTransition("Jump", "WallSlide", {{"IsTouchWall", ConditionMode::If}, {"Up", ConditionMode::Less, 0}});
    anim->AddTransition("Jump", "Fall", {{"Up", ConditionMode::Less, 0}});
    // Just after takeoff the ground may still be detected, but a high "Up" blocks this. The 0.01
    // lets a landing at exactly 0 through, which "Fall" would not take.
    anim->AddTransition("Jump", "Run", {{"IsGround", ConditionMode::If}, {"Up", ConditionMode::Less, 0.01f}});
    anim->AddTransition("Fall", "Run", {{"IsGround", ConditionMode::If}});
    anim->AddTransition("Fall", "WallSlide", {{"IsTouchWall", ConditionMode::If}});
    anim->AddTransition("WallSlide", "Run", {{"IsGround", ConditionMode::If}});
    anim->AddTransition("WallSlide", "Fall", {{"IsTouchWall", ConditionMode::IfNot}});

    auto* sfx = root.AddComponent<eng::AudioSource>();

    // The probes sit just outside the circles: 0.02 below their lowest point and, for the front
    // one, 0.06 beyond their side.
    eng::GameObject* ground = kit::Child(root, "GroundCheck", {0, -0.32f, 0});
    eng::GameObject* front = kit::Child(root, "FrontCheck", {0.26f, 0, 0});

    auto* pc = root.AddComponent<PlayerController>();
    pc->isFacingRight = true;
    pc->speed = kSpeed;
    pc->jumpForce = kJumpForce;
    pc->wallJumpForce = kWallJumpForce;
    pc->slideSpeed = kSlideSpeed;
    pc->rb2d = body;
    pc->anim = anim;
    // Only the "Ground" layer counts for the probes, so a piece meant as floor or wall has to be
    // on it.
    pc->whatIsGround = kit::Mask({"Ground"});
    pc->groundCheck = &ground->transform();
    pc->frontCheck = &front->transform();
    pc->sfx = sfx;
    pc->jumpSFX = eng::AudioClip::Load("jump");
    // The death and burn sounds, from a source that outlives the scene.
    root.AddComponent<CharacterSounds>();
  });
}

}  // namespace

void RegisterPlayerTemplates() {
  // A new row needs its folder to hold idle, jump, fall and wallslide, plus frames 0 to 3 of run,
  // dead and burn.
  for (const CharacterInfo& c : kCharacters) Character(c.path, c.art);
}
