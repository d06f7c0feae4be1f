#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/flow/Attributes.h"
#include "game/objects/Trap.h"
#include "tests/content/PlayRig.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The character out of the door and running on a flat floor.
class PlayerTest : public ::testing::Test {
 protected:
  void Start(LevelBuilder& level) {
    rig.Play(level.Text());
    rig.Tap();
    ASSERT_TRUE(rig.RunUntil([&] { return p() && p()->gameObject()->ActiveSelf(); }, 240));
    rig.Frame(20);  // settled on the floor
  }
  PlayerController* p() { return rig.player(); }
  eng::Rigidbody2D* body() { return p()->rb2d.Get(); }
  eng::Animator* anim() { return p()->anim.Get(); }
  PlayRig rig;
};

}  // namespace

TEST_F(PlayerTest, TapJumpsOnceInTheFrameTheFingerComesDown) {
  LevelBuilder level;
  level.Flat();
  Start(level);
  ASSERT_TRUE(p()->isGround);
  int jumps = 0;
  auto* audio = rig.audio();
  ASSERT_NE(audio, nullptr);
  int before = audio->CountPlays("jump");
  rig.input().TouchDown(rig.input().Frame(), 3, {640, 430});
  rig.Frame();
  jumps = audio->CountPlays("jump") - before;
  EXPECT_EQ(jumps, 1) << "jumped in the frame the finger came down";
  rig.Frame();  // the force acts in the next physics step
  EXPECT_GT(body()->Velocity().y, 7.5f);
  // Holding the finger down, landing again: no second jump.
  rig.Frame(10);
  ASSERT_TRUE(rig.RunUntil([&] { return p()->isGround && body()->Velocity().y <= 0.01f; }, 120));
  rig.Frame(10);
  EXPECT_EQ(audio->CountPlays("jump") - before, 1);
  // A second finger while the first stays down does nothing either.
  rig.input().TouchDown(rig.input().Frame(), 4, {700, 430});
  rig.Frame();
  EXPECT_LT(body()->Velocity().y, 1.0f);
  EXPECT_EQ(audio->CountPlays("jump") - before, 1);
}

TEST_F(PlayerTest, GroundJumpIsAOneStepForce) {
  LevelBuilder level;
  level.Flat();
  Start(level);
  // Δv = F · step / m, less one step of gravity.
  float expected = (p()->jumpForce / body()->Mass() - 9.81f * body()->GravityScale()) * kStep;
  p()->Jump();
  rig.Frame();
  EXPECT_NEAR(body()->Velocity().y, expected, 0.05f);
}

TEST_F(PlayerTest, MidAirTapAwayFromWallsDoesNothing) {
  LevelBuilder level;
  level.Flat();
  Start(level);
  p()->Jump();
  rig.Frame(8);
  ASSERT_FALSE(p()->isGround);
  float vy = body()->Velocity().y;
  rig.Tap();
  rig.Frame();
  EXPECT_LT(body()->Velocity().y, vy) << "no second jump in the air";
}

TEST_F(PlayerTest, WallRules) {
  // A wall of blocks four cells high in front of the character.
  LevelBuilder level;
  level.Flat();
  for (int r = 3; r <= 6; ++r) level.Add("Bricks/Block", 5, r);
  Start(level);
  ASSERT_TRUE(rig.RunUntil([&] { return p()->isTouchWall && p()->isGround; }, 240));

  // On the ground against the wall: straight up with wallJumpForce, no trigger.
  anim()->ResetTrigger("Jump");
  float expected = (p()->wallJumpForce / body()->Mass() - 9.81f * body()->GravityScale()) * kStep;
  p()->Jump();
  EXPECT_FALSE(anim()->GetBool("Jump"));
  rig.Frame();
  EXPECT_NEAR(body()->Velocity().y, expected, 0.05f);

  // Falling along the wall: the downward speed is set to the slide speed.
  ASSERT_TRUE(rig.RunUntil([&] { return !p()->isGround && body()->Velocity().y < 0; }, 60));
  rig.Frame();
  EXPECT_FLOAT_EQ(body()->Velocity().y, -p()->slideSpeed);

  // In the air against the wall: a wall jump turns and pushes (-200, 480).
  ASSERT_TRUE(p()->isTouchWall);
  ASSERT_FALSE(p()->isGround);
  anim()->SetBool("WallSlide", true);
  bool facedRight = p()->isFacingRight;
  p()->Jump();
  EXPECT_NE(p()->isFacingRight, facedRight);
  EXPECT_FLOAT_EQ(p()->transform()->LocalScale().x, p()->isFacingRight ? 1.0f : -1.0f);
  EXPECT_FALSE(anim()->GetBool("WallSlide"));
  rig.Frame();
  // The horizontal push lasts until the next frame's run sets the speed.
  EXPECT_NEAR(body()->Velocity().x, -p()->speed, 1e-3f) << "runs the other way";
  EXPECT_GT(body()->Velocity().y, 9.0f);
}

TEST_F(PlayerTest, RisingAlongAWallIsNotSlowedAndAStillBodyIsUnstuck) {
  LevelBuilder level;
  level.Flat();
  for (int r = 1; r <= 6; ++r) level.Add("Bricks/Block", 5, r);
  Start(level);
  ASSERT_TRUE(rig.RunUntil([&] { return p()->isTouchWall && p()->isGround; }, 240));
  p()->Jump();
  rig.Frame(2);
  ASSERT_TRUE(p()->isTouchWall);
  EXPECT_GT(body()->Velocity().y, 3.0f);

  // Lift the character off the floor against the wall, at rest: unstuck.
  p()->transform()->SetPosition(p()->transform()->Position() + eng::Vector3{0, 1.0f, 0});
  body()->SetVelocity({body()->Velocity().x, 0});
  p()->CheckTouchGround();
  ASSERT_TRUE(p()->isTouchWall);
  ASSERT_FALSE(p()->isGround);
  EXPECT_FLOAT_EQ(body()->Velocity().x, -0.02f);
  EXPECT_FLOAT_EQ(body()->Velocity().y, 0.0f);
}

TEST_F(PlayerTest, PauseAndResumeRestoreTheVelocity) {
  LevelBuilder level;
  level.Flat();
  Start(level);
  p()->Jump();
  rig.Frame(3);
  eng::Vector2 v = body()->Velocity();
  p()->Pause(true);
  EXPECT_TRUE(body()->IsKinematic());
  EXPECT_FALSE(anim()->Enabled());
  EXPECT_EQ(body()->Velocity(), (eng::Vector2{0, 0}));
  p()->Pause(false);
  EXPECT_FALSE(body()->IsKinematic());
  EXPECT_EQ(body()->Velocity(), v);
  // Pausing twice saves the zero velocity of the first pause.
  p()->Pause(true);
  p()->Pause(true);
  p()->Pause(false);
  EXPECT_EQ(body()->Velocity(), (eng::Vector2{0, 0}));
}

TEST_F(PlayerTest, LevelIsLostOnlyWhenTheDeathAnimationEnds) {
  LevelBuilder level;
  level.Flat();
  Start(level);
  p()->DeadByEffect(static_cast<int>(Trap::Effect::DEAD));
  EXPECT_EQ(p()->playerState, PlayerController::State::DEAD);
  EXPECT_EQ(body()->Velocity().x, 0);
  rig.Frame(5);
  EXPECT_EQ(rig.gm()->state, GameManager::State::PLAYING);
  EXPECT_EQ(Attributes::lives(), 3);
  ASSERT_TRUE(rig.RunUntil([&] { return Attributes::lives() == 2; }, 120));
  EXPECT_FALSE(p()->gameObject()->ActiveSelf());
  EXPECT_EQ(rig.gm()->state, GameManager::State::GAMEOVER);
}

TEST_F(PlayerTest, TwoTapsInQuickSuccessionMakeOneJump) {
  LevelBuilder level;
  level.Flat();
  Start(level);
  rig.Tap();
  rig.Frame();
  rig.Tap();
  rig.Frame(2);
  float single = (p()->jumpForce / body()->Mass() - 9.81f * body()->GravityScale()) * kStep;
  EXPECT_LT(body()->Velocity().y, single + 0.1f) << "the second tap on the still-touching ground adds nothing";
  ASSERT_TRUE(rig.RunUntil([&] { return p()->isGround && body()->Velocity().y <= 0.01f; }, 120));
  rig.Frame(10);
  rig.Tap();
  rig.Frame(2);
  EXPECT_GT(body()->Velocity().y, 6.0f) << "a later tap jumps again";
}

// A new player's first wall jump starts with a ground jump beside the wall:
// it rises as high as one in the open (the characters' wallJumpForce is
// their jumpForce).
TEST_F(PlayerTest, GroundJumpRisesTheSameBesideAWallAsInTheOpen) {
  float rise[2] = {0, 0};
  for (int withWall = 0; withWall < 2; ++withWall) {
    SCOPED_TRACE(withWall ? "beside a wall" : "in the open");
    PlayRig local;
    LevelBuilder level;
    level.Flat();
    if (withWall)
      for (int r = 0; r <= 6; ++r) level.Add("Bricks/Block", 5, r);
    local.Play(level.Text());
    local.Tap();
    PlayerController* pc = nullptr;
    ASSERT_TRUE(local.RunUntil([&] { return (pc = local.player()) && pc->gameObject()->ActiveSelf(); }, 240));
    if (withWall) {
      ASSERT_TRUE(local.RunUntil([&] { return pc->isTouchWall && pc->isGround; }, 240));
    } else {
      local.Frame(20);
      ASSERT_TRUE(pc->isGround);
    }
    const float y0 = pc->transform()->Position().y;
    float top = y0;
    pc->Jump();
    for (int i = 0; i < 90; ++i) {
      local.Frame();
      top = std::max(top, pc->transform()->Position().y);
    }
    rise[withWall] = top - y0;
  }
  EXPECT_GT(rise[0], 1.5f);
  EXPECT_NEAR(rise[1], rise[0], 0.05f);
}
