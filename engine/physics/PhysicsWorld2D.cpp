#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

// Box2D times each step and each island for its profile (b2World::GetProfile),
// which nothing here reads; Debian's library has the timer compiled in, and
// every call reads the clock, a fifth of a frame's time in a level of many
// moving hazards (an island each). Defined here, these take the place of the
// library's own (it calls them through its symbol table): the profile reads
// zero and the simulation is untouched. ELF only (the library's fields are
// those of its Linux build).
#if defined(__linux__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif

namespace eng {

namespace {

// Shapes never get thinner than this (half extent or radius, world units):
// Box2D cannot build a polygon from coincident points.
constexpr float kMinHalfExtent = 0.005f;
// Nothing Box2D is handed lies farther out than this, nor is any shape larger:
// far beyond every level, yet near enough to the origin that float still
// resolves Box2D's tolerances (thousandths of a unit). Beyond, its time of
// impact and ray queries fail their own assertions.
constexpr float kMaxCoordinate = 1.0e4f;
constexpr float kMaxHalfExtent = 1.0e3f;
// A ray longer than this is cut here, so that an infinite length stays finite.
constexpr float kMaxRayLength = 2 * kMaxCoordinate;
// Box2D cannot give a ray shorter than this a direction.
constexpr float kMinRayLength = 1.0e-4f;
constexpr int kMaxContactsPerBody = PhysicsWorld2D::kMaxContactsPerBody;

bool Crowded(const b2Body* body) {
  int n = 0;
  for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next)
    if (++n >= kMaxContactsPerBody) return true;
  return false;
}

// A collider sharing its region's body counts its own contacts, as it would
// on a body of its own: among its square's, unless it has had too few made
// since it was last counted to be at the bound.
bool Crowded(const b2Fixture* f, const b2Body* shared, int& atMost) {
  if (!shared) return Crowded(f->GetBody());
  if (atMost < kMaxContactsPerBody) return false;
  int n = 0;
  for (const b2ContactEdge* e = shared->GetContactList(); e && n < kMaxContactsPerBody; e = e->next)
    if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) ++n;
  atMost = n;
  return n >= kMaxContactsPerBody;
}

float SafeCoordinate(float v) { return std::isfinite(v) ? std::clamp(v, -kMaxCoordinate, kMaxCoordinate) : 0.0f; }
float SafeExtent(float v) { return std::isfinite(v) ? std::clamp(v, kMinHalfExtent, kMaxHalfExtent) : kMinHalfExtent; }
b2Vec2 SafePoint(float x, float y) { return b2Vec2(SafeCoordinate(x), SafeCoordinate(y)); }
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

struct WorldCache {
  Runtime* runtime = nullptr;
  PhysicsWorld2D* world = nullptr;
};
WorldCache g_cache;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2BodyType ToB2(Rigidbody2D::BodyType t) {
  switch (t) {
    case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static: return b2_staticBody;
    case Rigidbody2D::BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

// Rotation about z as seen in the plane, degrees counter-clockwise. A turn of
// 180 about y (or x) mirrors the plane, so z then turns the other way.
float PlanarAngleDeg(const Transform& t, const Vector3& e) {
  if (e.x == 0 && e.y == 0) return e.z;
  if (e.x == 0 && e.y == 180) return -e.z;
  Vector3 up = t.Rotation() * Vector3{0, 1, 0};
  return std::atan2(-up.x, up.y) * kRad2Deg;
}

bool PlaneFlipped(const Transform& t) { return (t.Rotation() * Vector3{0, 0, 1}).z < 0; }

float PlanarAngleDeg(const Transform& t) { return PlanarAngleDeg(t, t.EulerAngles()); }

// `euler`, if given, receives the transform's world angles (for the shape,
// which needs them too: a turning part's angles are not cheap).
void PoseOf(const Transform& t, b2Vec2& p, float& angle, Vector3* euler = nullptr) {
  Vector3 w = t.Position();
  p = SafePoint(w.x, w.y);
  Vector3 e = t.EulerAngles();
  if (euler) *euler = e;
  angle = PlanarAngleDeg(t, e) * kDeg2Rad;
  if (!std::isfinite(angle)) angle = 0;
}

// Writes a body angle back to the transform, keeping the x and y angles.
void WriteAngle(Transform& t, float radians) {
  float deg = radians * kRad2Deg;
  Vector3 e = t.EulerAngles();
  if (e.x == 0 && e.y == 0) {
    t.SetEulerAngles({0, 0, deg});
  } else if (e.x == 0 && e.y == 180) {
    t.SetEulerAngles({0, 180, -deg});
  } else {
    float current = PlanarAngleDeg(t);
    float s = PlaneFlipped(t) ? -1.0f : 1.0f;
    t.SetEulerAngles({e.x, e.y, e.z + s * (deg - current)});
  }
}

// The core rectangle (world space, without the polygon skin) of a polygon
// that is an unrotated box, the common case of bricks and most triggers.
bool AxisAlignedBox(const b2Shape* shape, const b2Transform& xf, b2Vec2& lo, b2Vec2& hi) {
  if (shape->GetType() != b2Shape::e_polygon || xf.q.s != 0.0f || xf.q.c != 1.0f) return false;
  const auto* poly = static_cast<const b2PolygonShape*>(shape);
  if (poly->m_count != 4) return false;
  lo = hi = poly->m_vertices[0];
  for (int i = 0; i < 4; ++i) {
    const b2Vec2& v = poly->m_vertices[i];
    const b2Vec2& w = poly->m_vertices[(i + 1) % 4];
    if (v.x != w.x && v.y != w.y) return false;  // a slanted edge: not a box
    lo = b2Min(lo, v);
    hi = b2Max(hi, v);
  }
  lo += xf.p;
  hi += xf.p;
  return true;
}

// Exact overlap of two shapes, with a cheap path for unrotated boxes and
// circles against them (rounded shapes: overlap when the cores are closer
// than the two radii), and Box2D's general test otherwise.
template <class Known = void>
bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb,
                   const Known* bKnown = nullptr) {
  // Zeroed: b2Vec2 leaves its fields unset, and the corners are read only when
  // AxisAlignedBox filled them, which the optimizer cannot always see.
  b2Vec2 alo(0, 0), ahi(0, 0), blo(0, 0), bhi(0, 0);
  bool aBox = AxisAlignedBox(a, xa, alo, ahi);
  bool bBox = false;
  if constexpr (std::is_void_v<Known>) {
    bBox = AxisAlignedBox(b, xb, blo, bhi);
  } else if (bKnown) {
    // b's box worked out beforehand (an unrotated box at rest).
    bBox = true;
    blo = bKnown->lo;
    bhi = bKnown->hi;
  } else {
    bBox = AxisAlignedBox(b, xb, blo, bhi);
  }
  if (aBox && bBox) {
    float dx = std::max(0.0f, std::max(alo.x - bhi.x, blo.x - ahi.x));
    float dy = std::max(0.0f, std::max(alo.y - bhi.y, blo.y - ahi.y));
    float r = a->m_radius + b->m_radius;
    return dx * dx + dy * dy < r * r || (dx == 0 && dy == 0);
  }
  auto circleBox = [](const b2Shape* c, const b2Transform& xc, const b2Shape* box, b2Vec2 lo, b2Vec2 hi) {
    b2Vec2 center = b2Mul(xc, static_cast<const b2CircleShape*>(c)->m_p);
    float dx = std::max(0.0f, std::max(lo.x - center.x, center.x - hi.x));
    float dy = std::max(0.0f, std::max(lo.y - center.y, center.y - hi.y));
    float r = c->m_radius + box->m_radius;
    return dx * dx + dy * dy < r * r;
  };
  if (aBox && b->GetType() == b2Shape::e_circle) return circleBox(b, xb, a, alo, ahi);
  if (bBox && a->GetType() == b2Shape::e_circle) return circleBox(a, xa, b, blo, bhi);
  return b2TestOverlap(a, 0, b, 0, xa, xb);
}

// Trees of the colliders by layer (one more for layers out of range), so that
// a query or a trigger pass visits only the layers it is asked for: a pile of
// colliders on other layers costs it nothing. A set of trees is a bit mask.
constexpr int kOtherTree = Layers::kCount;
constexpr int kTreeCount = Layers::kCount + 1;
using TreeSet = uint64_t;
constexpr TreeSet kAllTrees = (TreeSet{1} << kTreeCount) - 1;

int TreeOf(int layer) { return layer >= 0 && layer < Layers::kCount ? layer : kOtherTree; }
// The trees a query with this layer mask looks in.
TreeSet TreesOfMask(int layerMask) { return static_cast<uint32_t>(layerMask); }
// The trees holding colliders that make contacts with this layer's.
TreeSet TreesMeeting(int layer) {
  if (TreeOf(layer) == kOtherTree) return kAllTrees;  // out of range: meets every layer
  return TreeSet{Layers::CollisionMask(layer)} | (TreeSet{1} << kOtherTree);
}

template <class F>
struct QueryFn : b2QueryCallback {
  F f;
  explicit QueryFn(F fn) : f(std::move(fn)) {}
  bool ReportFixture(b2Fixture* fixture) override { return f(fixture); }
};

template <class F>
void Query(const b2World& world, const b2AABB& box, F f) {
  QueryFn<F> cb(std::move(f));
  world.QueryAABB(&cb, box);
}

using PairKey = std::pair<uint64_t, uint64_t>;

// The contact state of two colliders between deliveries.
struct Pair {
  Ref<Collider2D> a, b;  // a has the smaller id
  bool box2d = false;    // Box2D reports them touching
  bool manual = false;   // our kinematic trigger pass finds them overlapping
  bool trigger = false;
  bool reported = false;
  bool reportedTrigger = false;
  bool dirty = false;
  Vector2 normal;        // from a toward b
  Vector2 point;
  Vector2 velocityA, velocityB;
};

// A box with cut corners: an octagon within the box's outline. Box2D's
// polygon contact picks a face axis even where only a corner is near, so a
// sharp-cornered box sliding over bricks laid side by side catches on the
// seams; with the corners cut it slides over them.
int BevelledBox(float hx, float hy, float bevel, b2Vec2 (&out)[8]) {
  float c = std::min(bevel, std::min(hx, hy) - kMinHalfExtent);
  if (!(c > kMinHalfExtent)) return 0;
  b2Vec2 v[8] = {{-hx + c, -hy}, {hx - c, -hy}, {hx, -hy + c}, {hx, hy - c},
                 {hx - c, hy},   {-hx + c, hy}, {-hx, hy - c}, {-hx, -hy + c}};
  for (int i = 0; i < 8; ++i) out[i] = v[i];
  return 8;
}

struct BuiltShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  bool isCircle = false;
  std::array<float, 9> key{};
  std::array<float, 4> inputs{};  // see Collider2D::keyInputs_
  bool inputsKnown = false;
  const b2Shape* Get() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
};

}  // namespace

struct PhysicsWorld2D::Impl : b2ContactListener, b2ContactFilter {
  PhysicsWorld2D* owner;
  std::unique_ptr<b2World> world;
  Vector2 gravity;
  uint32_t matrixVersion = 0;
  uint64_t nextId = 1;
  std::vector<Rigidbody2D*> bodies;     // registration order
  std::vector<Collider2D*> colliders;   // registration order
  // Colliders whose transform is not their body's (static colliders, and
  // colliders on children of a body): checked every step, kept compact.
  struct Watch {
    Collider2D* collider;
    const Transform* transform;
    uint64_t stamp;
    // NearestBody as last found, good while no transform changed parents and
    // no body came or went.
    Rigidbody2D* nearest = nullptr;
    uint64_t nearestHierarchy = 0;
    uint64_t nearestBodies = 0;
  };
  uint64_t bodySerial = 1;  // bumped when a body is made or removed
  std::vector<Watch> watched;
  std::vector<Collider2D*> pending;     // registered, waiting to be shown again
  std::vector<Collider2D*> reattach;    // scratch
  std::vector<Collider2D*> settling;    // static colliders to share at the next sync (see Settle)
  std::map<PairKey, Pair> pairs;
  std::vector<PairKey> dirty;           // pairs changed since the last delivery, in order
  std::vector<PairKey> manual;          // sorted: pairs the kinematic pass found last step
  std::vector<PairKey> manualNext;      // scratch: those it finds in this one
  std::vector<std::pair<Collider2D*, Collider2D*>> scratch;
  // The kinematic trigger pass (see KinematicTriggerPass). Static bodies that
  // moved lately, with the step they last moved in: they are looked at with
  // the kinematic bodies every step, not remembered around them.
  std::unordered_map<b2Body*, uint64_t> movingStatics;
  uint64_t stepSerial = 0;
  // Bumped whenever the resting static shapes change: a shape made or
  // removed, a static body starting or ceasing to move, a body changing its
  // type or being switched on or off.
  uint64_t restingEpoch = 0;
  // A resting static shape as the kinematic pass meets it: what it reads of
  // it every step, read once (none of it changes while the shapes rest).
  struct Resting {
    b2AABB box;              // the fixture's own box
    Collider2D* collider;
    const b2Shape* shape;
    const b2Transform* xf;   // its body's
    bool sensor;
    bool axisBox;            // an unrotated box: its core is lo, hi
    b2Vec2 lo, hi;
  };
  struct Nearby {
    b2AABB box;  // what was looked through, around the fixture's box
    uint64_t epoch = 0;
    std::vector<Resting> fixtures;
  };
  std::unordered_map<const b2Fixture*, Nearby> nearby;  // by kinematic fixture
  struct Mover {
    b2AABB box;
    b2Fixture* fixture;
    b2Body* body;
    bool kinematic;
    int tree;  // of its layer
  };
  std::vector<Mover> movers;  // scratch: the kinematic fixtures' first
  std::vector<int> foundBy;   // scratch: overlaps each kinematic fixture has found
  // The sweep's order of `movers`, kept from step to step: movers keep their
  // places in `movers` and move little, so last step's order is nearly sorted.
  std::vector<size_t> sweepOrder;
  // Per tree: where its movers stand in the sweep's order, and their widest box.
  std::array<std::pair<size_t, size_t>, kTreeCount> moverRange{};
  std::array<float, kTreeCount> moverWidth{};
  std::array<b2DynamicTree, kTreeCount> trees;
  // Static colliders at rest share one static body per square of the plane,
  // at the origin, their shapes in world space: Box2D walks every body each
  // step, and a level is mostly bricks. Squares, not one body, so that no
  // body's list of contacts (walked when Box2D proposes a pair) grows long.
  static constexpr float kRegionSize = 4.0f;
  std::map<std::pair<int, int>, b2Body*> regions;
  // Box2D walks a body's contacts whenever it proposes a pair with it: a
  // square whose body gathers many (a pile of moving bodies on its bricks)
  // gives its colliders bodies of their own again, at the next sync.
  static constexpr int kRegionContacts = 64;
  std::vector<std::pair<int, int>> grownRegions;   // squares given contacts in this step
  std::vector<std::pair<int, int>> crowdedRegions; // squares to give up at the next sync
  TreeSet usedTrees = 0;       // trees that ever held a proxy
  uint64_t boxStep = 1;        // Box2D's steps so far, counting from 1
  uint64_t layerChanges = 0;   // LayerIndex::Changes() when the trees were last checked
  // Whether some body sleeps, as seen once in the sync running (see WakeAround).
  enum class AsleepKnown { No, Yes };
  AsleepKnown asleepKnown = AsleepKnown::No;
  bool anyAsleep = false;
  std::vector<b2Body*> asleep;  // the sleepers as seen then
  static constexpr size_t kFewAsleep = 16;
  bool inSync = false;

  explicit Impl(PhysicsWorld2D* o) : owner(o) { NewWorld(); }

  void NewWorld() {
    gravity = Physics2D::Gravity();
    world = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    world->SetContactListener(this);
    world->SetContactFilter(this);
    matrixVersion = Layers::MatrixVersion();
    movingStatics.clear();
    nearby.clear();
    regions.clear();
    grownRegions.clear();
    crowdedRegions.clear();
    ++restingEpoch;
  }

  void RestingChanged() { ++restingEpoch; }
  void StaticMoved(b2Body& body) {
    auto [it, added] = movingStatics.try_emplace(&body, stepSerial);
    it->second = stepSerial;
    if (added) RestingChanged();
  }
  void StaticGone(b2Body* body) {
    movingStatics.erase(body);
    RestingChanged();
  }

  // --- Box2D callbacks: only record ---

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    // Layers are read live: a layer change applies to contacts that begin
    // afterwards, and to queries at once.
    if (!Layers::Collides(a->gameObject()->layer, b->gameObject()->layer)) return false;
    // A body found at its bound stays there for the rest of the step (for
    // the pairs of a pile proposed in it), so it is counted once.
    if (a->crowdedStep_ == boxStep || b->crowdedStep_ == boxStep) return false;
    if (Crowded(fa, a->sharedBody_, a->contactsAtMost_)) {
      a->crowdedStep_ = boxStep;
      return false;
    }
    if (Crowded(fb, b->sharedBody_, b->contactsAtMost_)) {
      b->crowdedStep_ = boxStep;
      return false;
    }
    if (a->sharedBody_) {
      ++a->contactsAtMost_;  // Box2D makes the contact now
      grownRegions.push_back(RegionKey(a->placedX_, a->placedY_));
    }
    if (b->sharedBody_) {
      ++b->contactsAtMost_;
      grownRegions.push_back(RegionKey(b->placedX_, b->placedY_));
    }
    return true;
  }

  void BeginContact(b2Contact* contact) override { Record(contact, true); }
  void EndContact(b2Contact* contact) override { Record(contact, false); }

  Pair& Touch(Collider2D* x, Collider2D* y, bool& swapped) {
    swapped = x->id_ > y->id_;
    if (swapped) std::swap(x, y);
    PairKey key{x->id_, y->id_};
    auto [it, inserted] = pairs.try_emplace(key);
    Pair& p = it->second;
    if (inserted) {
      p.a = x;
      p.b = y;
    }
    MarkDirty(key, p);
    return p;
  }

  void MarkDirty(const PairKey& key, Pair& p) {
    if (p.dirty) return;
    p.dirty = true;
    dirty.push_back(key);
  }

  void Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    bool swapped = false;
    Pair& p = Touch(a, b, swapped);
    p.box2d = begin;
    if (!begin) return;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    if (p.trigger) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 point = contact->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
    b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
    b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
    Vector2 n{wm.normal.x, wm.normal.y};
    if (swapped) {
      n = -n;
      std::swap(va, vb);
    }
    p.normal = n;
    p.point = {point.x, point.y};
    p.velocityA = {va.x, va.y};
    p.velocityB = {vb.x, vb.y};
  }

  // --- bodies and fixtures ---

  static Rigidbody2D* NearestBody(const Collider2D& c) {
    for (Transform* t = c.transform(); t; t = t->Parent()) {
      for (const auto& comp : t->gameObject()->Components()) {
        auto* rb = dynamic_cast<Rigidbody2D*>(comp.get());
        if (rb && rb->body_) return rb;
      }
    }
    return nullptr;
  }

  // With `build` false only the key is made: enough to tell whether the
  // shape changed, without building a polygon every step a body moves.
  // `euler`: the collider's world angles when the caller has them.
  static void BuildShape(const Collider2D& c, const b2Body& body, BuiltShape& out, bool build = true,
                         const Vector3* euler = nullptr) {
    Collider2D::Shape s = c.LocalShape();
    const Transform& t = *c.transform();
    Vector3 e = euler ? *euler : t.EulerAngles();
    bool shared = c.sharedBody_ == &body;
    bool own = shared || c.ownBody_ == &body || (c.attached_ && c.attached_->gameObject() == c.gameObject());
    out.key.fill(0);
    out.isCircle = s.kind == Collider2D::Shape::Kind::Circle;
    Vector3 ls = t.LossyScale();
    float scaleMax = std::max(std::fabs(ls.x), std::fabs(ls.y));
    out.inputs = {ls.x, ls.y, e.x, e.y};
    out.inputsKnown = false;
    if (own && e.x == 0 && (e.y == 0 || e.y == 180)) {
      out.inputsKnown = true;
      // The body turns with the object: only scale and mirroring shape it,
      // computed without rounding so that moving never rebuilds the shape.
      float sx = e.y == 180 ? -ls.x : ls.x;
      float sy = ls.y;
      b2Vec2 center = SafePoint(sx * c.offset_.x, sy * c.offset_.y);
      if (out.isCircle) {
        out.circle.m_p = center;
        out.circle.m_radius = SafeExtent(s.radius * scaleMax);
        out.key = {1, center.x, center.y, out.circle.m_radius};
      } else {
        float hx = SafeExtent(std::fabs(sx * s.size.x) * 0.5f);
        float hy = SafeExtent(std::fabs(sy * s.size.y) * 0.5f);
        out.key = {2, center.x, center.y, hx, hy, s.edgeRadius};
        if (!build) return;
        b2Vec2 v[8];
        if (int n = BevelledBox(hx, hy, s.edgeRadius, v)) {
          for (b2Vec2& p : v) p += center;
          out.polygon.Set(v, n);
        } else {
          out.polygon.SetAsBox(hx, hy, center, 0);
        }
      }
      if (shared && build) PlaceInWorld(c, out);
      return;
    }
    // A collider on a child of the body, or turned out of the plane: through
    // the world placement into the body's frame.
    const Matrix3x4& m = t.LocalToWorld();
    const b2Transform& xf = body.GetTransform();
    auto toBody = [&](float lx, float ly) {
      Vector3 w = m.MultiplyPoint({lx, ly, 0});
      b2Vec2 p = b2MulT(xf, b2Vec2(w.x, w.y));
      return SafePoint(p.x, p.y);
    };
    if (out.isCircle) {
      b2Vec2 center = toBody(c.offset_.x, c.offset_.y);
      out.circle.m_p = center;
      out.circle.m_radius = SafeExtent(s.radius * scaleMax);
      out.key = {3, center.x, center.y, out.circle.m_radius};
      return;
    }
    float hw = s.size.x * 0.5f, hh = s.size.y * 0.5f;
    float ox = c.offset_.x, oy = c.offset_.y;
    b2Vec2 q[4] = {toBody(ox - hw, oy - hh), toBody(ox + hw, oy - hh), toBody(ox + hw, oy + hh),
                   toBody(ox - hw, oy + hh)};
    out.key = {4, q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, s.edgeRadius};
    if (!build) return;
    b2Vec2 e1 = q[1] - q[0], e2 = q[3] - q[0];
    float l1 = e1.Length(), l2 = e2.Length();
    float height = l1 > 0 ? std::fabs(b2Cross(e1, e2)) / l1 : 0;
    b2Vec2 v[8];
    int bevelled = BevelledBox(hw, hh, s.edgeRadius / std::max(scaleMax, 1e-6f), v);
    // Too thin, too large or cut off by the coordinate bound: a plain box of
    // safe size at the quad's centre, turned with its first edge.
    bool safe = std::isfinite(height) && l1 <= 2 * kMaxHalfExtent && height <= 2 * kMaxHalfExtent;
    for (const b2Vec2& p : q) safe = safe && std::fabs(p.x) < kMaxCoordinate && std::fabs(p.y) < kMaxCoordinate;
    if (!safe || l1 < 2 * kMinHalfExtent || l2 < 2 * kMinHalfExtent || height < 2 * kMinHalfExtent) {
      b2Vec2 center = 0.5f * (q[0] + q[2]);
      float angle = l1 > 0 && std::isfinite(l1) ? std::atan2(e1.y, e1.x) : 0.0f;
      out.polygon.SetAsBox(SafeExtent(l1 * 0.5f), SafeExtent(height * 0.5f), center, angle);
    } else if (bevelled) {
      for (b2Vec2& p : v) p = toBody(ox + p.x, oy + p.y);
      out.polygon.Set(v, bevelled);
    } else {
      out.polygon.Set(q, 4);
    }
  }

  // A shape built for a body of its own, carried into world space the way
  // Box2D would place it on that body: its world points (and so its boxes,
  // in Box2D's broadphase and in the trees here) are the same to the bit.
  static void PlaceInWorld(const Collider2D& c, BuiltShape& out) {
    const b2Transform xf(b2Vec2(c.placedX_, c.placedY_), b2Rot(c.placedAngle_));
    if (out.isCircle) {
      out.circle.m_p = b2Mul(xf, out.circle.m_p);
      return;
    }
    b2PolygonShape& poly = out.polygon;
    for (int i = 0; i < poly.m_count; ++i) {
      poly.m_vertices[i] = b2Mul(xf, poly.m_vertices[i]);
      poly.m_normals[i] = b2Mul(xf.q, poly.m_normals[i]);
    }
    poly.m_centroid = b2Mul(xf, poly.m_centroid);
  }

  static b2Body* BodyOf(const Collider2D& c) {
    if (c.ownBody_) return c.ownBody_;
    if (c.sharedBody_) return c.sharedBody_;
    return c.attached_ ? c.attached_->body_ : nullptr;
  }

  static std::pair<int, int> RegionKey(float x, float y) {
    return {static_cast<int>(std::floor(x / kRegionSize)), static_cast<int>(std::floor(y / kRegionSize))};
  }

  b2Body* RegionBody(float x, float y) {
    b2Body*& body = regions[RegionKey(x, y)];
    if (!body) {
      b2BodyDef def;
      def.type = b2_staticBody;
      body = world->CreateBody(&def);
    }
    return body;
  }

  // Takes the collider's fixture off its region's body (dropping the body
  // once it holds nothing).
  void Unshare(Collider2D& c) {
    b2Body* body = c.sharedBody_;
    RestingChanged();
    body->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    c.sharedBody_ = nullptr;
    if (!body->GetFixtureList()) {
      regions.erase(RegionKey(c.placedX_, c.placedY_));
      world->DestroyBody(body);
    }
  }

  // Places a static collider at rest on its region's body.
  void Share(Collider2D& c, b2Vec2 p, float angle) {
    c.placedX_ = p.x;
    c.placedY_ = p.y;
    c.placedAngle_ = angle;
    c.contactsAtMost_ = 0;  // a new fixture: no contact yet
    c.sharedBody_ = RegionBody(p.x, p.y);
    BuiltShape shape;
    BuildShape(c, *c.sharedBody_, shape);
    CreateFixture(c, *c.sharedBody_, shape);
  }

  void Unsettle(Collider2D& c) {
    size_t i = c.settleIndex_;
    if (i >= settling.size()) return;
    c.settleIndex_ = static_cast<size_t>(-1);
    if (i + 1 != settling.size()) {
      settling[i] = settling.back();
      settling[i]->settleIndex_ = i;
    }
    settling.pop_back();
  }

  // Whether the collider overlaps another static collider (beyond the skins
  // of bricks laid side by side): the shapes of a pile keep bodies of their
  // own, as a pile's contacts would make its square give its body up, and
  // the pairs Box2D then finds again, under the bound, need not be the same.
  bool OverlapsAnotherStatic(Collider2D& c) {
    b2AABB box = BoxOf(*c.fixture_);
    constexpr float inset = 0.05f;
    box.lowerBound += b2Vec2(inset, inset);
    box.upperBound -= b2Vec2(inset, inset);
    if (!(box.lowerBound.x < box.upperBound.x) || !(box.lowerBound.y < box.upperBound.y)) return false;
    bool found = false;
    QueryTrees(kAllTrees, box, [&](Collider2D& o) {
      found = &o != &c && !o.attached_ && b2TestOverlap(box, o.fixture_->GetAABB(0));
      return !found;
    });
    return found;
  }

  // After the step: the squares that gathered too many contacts.
  void CheckGrownRegions() {
    if (grownRegions.empty()) return;
    std::sort(grownRegions.begin(), grownRegions.end());
    grownRegions.erase(std::unique(grownRegions.begin(), grownRegions.end()), grownRegions.end());
    for (const auto& key : grownRegions) {
      auto it = regions.find(key);
      if (it == regions.end()) continue;
      int n = 0;
      for (const b2ContactEdge* e = it->second->GetContactList(); e && n < kRegionContacts; e = e->next) ++n;
      if (n >= kRegionContacts) crowdedRegions.push_back(key);
    }
    grownRegions.clear();
  }

  // Before the step, so that the contacts Box2D drops with the shapes are
  // found again in the step itself (a touching pair reports nothing).
  void GiveUpCrowdedRegions() {
    for (const auto& key : crowdedRegions) {
      auto it = regions.find(key);
      if (it == regions.end()) continue;
      std::vector<Collider2D*> members;
      for (b2Fixture* f = it->second->GetFixtureList(); f; f = f->GetNext()) members.push_back(ColliderOf(f));
      std::reverse(members.begin(), members.end());  // in the order they came
      for (Collider2D* c : members) {
        c->keepsOwnBody_ = true;
        Detach(*c);
        Attach(*c);
      }
    }
    crowdedRegions.clear();
  }

  // A static collider starts on a body of its own, the way it is made and
  // placed (a level is laid out object by object, each made and then moved);
  // before the next step it goes over to its square's body where it then is.
  void Settle() {
    if (settling.empty()) return;
    std::vector<Collider2D*> batch;
    batch.swap(settling);
    for (Collider2D* c : batch) {
      c->settleIndex_ = static_cast<size_t>(-1);
      if (!c->ownBody_) continue;
      b2Vec2 p;
      float angle;
      PoseOf(*c->transform(), p, angle);
      RemoveProxy(*c);
      StaticGone(c->ownBody_);
      world->DestroyBody(c->ownBody_);
      c->ownBody_ = nullptr;
      c->fixture_ = nullptr;
      Share(*c, p, angle);
      if (c->watchIndex_ < watched.size()) watched[c->watchIndex_].stamp = c->transform()->Stamp();
    }
    // Now that all stand where they are: those in a pile take bodies of
    // their own, where they stand.
    std::vector<Collider2D*> piled;
    for (Collider2D* c : batch)
      if (c->sharedBody_ && OverlapsAnotherStatic(*c)) piled.push_back(c);
    for (Collider2D* c : piled) {
      RemoveProxy(*c);
      Unshare(*c);
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position.Set(c->placedX_, c->placedY_);
      def.angle = c->placedAngle_;
      c->ownBody_ = world->CreateBody(&def);
      BuiltShape shape;
      BuildShape(*c, *c->ownBody_, shape);
      CreateFixture(*c, *c->ownBody_, shape);
    }
  }

  void CreateFixture(Collider2D& c, b2Body& body, const BuiltShape& shape) {
    b2FixtureDef def;
    def.shape = shape.Get();
    def.density = c.trigger_ || !(c.density_ > 0) || !std::isfinite(c.density_) ? 0.0f : c.density_;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body.CreateFixture(&def);
    c.shapeKey_ = shape.key;
    c.keyInputs_ = shape.inputs;
    c.keyInputsKnown_ = shape.inputsKnown;
    if (body.GetType() == b2_staticBody) RestingChanged();
    AddProxy(c);
    WakeAround(body, c.fixture_);
  }

  // A new or moved shape must meet sleeping bodies: Box2D only updates
  // contacts where one side is awake.
  void WakeAround(b2Body& body, b2Fixture* fixture) {
    if (body.GetType() != b2_staticBody) {
      body.SetAwake(true);
      return;
    }
    if (!body.IsEnabled()) return;
    // Only a sleeping body can miss the shape: with none asleep (an editor
    // full of static objects, most frames of play) there is nothing to find.
    // Nothing falls asleep between steps, so one look per sync will do for
    // every shape moved in it (a level of moving shapes would otherwise pay
    // for every body once per shape).
    if (asleepKnown != AsleepKnown::Yes || !inSync) {
      asleep.clear();
      for (const Rigidbody2D* rb : bodies)
        if (rb->body_ && rb->body_->GetType() != b2_staticBody && rb->body_->IsEnabled() && !rb->body_->IsAwake())
          asleep.push_back(rb->body_);
      anyAsleep = !asleep.empty();
      asleepKnown = AsleepKnown::Yes;
    }
    if (!anyAsleep) return;
    b2AABB box;
    fixture->GetShape()->ComputeAABB(&box, body.GetTransform(), 0);
    // A sleeper's box in the broadphase lies within its own box widened by
    // the broadphase's margins and four times its last step's travel (at most
    // b2_maxTranslation): with no sleeper that near, no query can find one.
    if (asleep.size() <= kFewAsleep) {
      constexpr float reach = 5 * b2_aabbExtension + b2_aabbMultiplier * b2_maxTranslation + 0.5f;
      b2AABB near{box.lowerBound - b2Vec2(reach, reach), box.upperBound + b2Vec2(reach, reach)};
      bool any = false;
      for (b2Body* gb : asleep) {
        for (b2Fixture* g = gb->GetFixtureList(); g && !any; g = g->GetNext()) any = b2TestOverlap(near, g->GetAABB(0));
        if (any) break;
      }
      if (!any) return;
    }
    Query(*world, box, [](b2Fixture* g) {
      b2Body* gb = g->GetBody();
      if (gb->GetType() != b2_staticBody && !gb->IsAwake()) gb->SetAwake(true);
      return true;
    });
  }

  void WakeBody(b2Body& body) {
    if (body.GetType() != b2_staticBody) {
      body.SetAwake(true);
      return;
    }
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) WakeAround(body, f);
  }

  void Attach(Collider2D& c) {
    Rigidbody2D* rb = NearestBody(c);
    const Transform& t = *c.transform();
    pending.erase(std::remove(pending.begin(), pending.end(), &c), pending.end());
    b2Body* body = nullptr;
    if (rb) {
      c.attached_ = rb;
      rb->colliders_.push_back(&c);
      body = rb->body_;
    } else {
      b2BodyDef def;
      def.type = b2_staticBody;
      PoseOf(t, def.position, def.angle);
      c.ownBody_ = world->CreateBody(&def);
      body = c.ownBody_;
      if (!c.keepsOwnBody_) {
        c.settleIndex_ = settling.size();
        settling.push_back(&c);
      }
    }
    if (body) {
      BuiltShape shape;
      BuildShape(c, *body, shape);
      CreateFixture(c, *body, shape);
    }
    if (rb) rb->ApplyMass();
    if (!rb || rb->gameObject() != c.gameObject()) {
      c.watchIndex_ = watched.size();
      watched.push_back({&c, &t, t.Stamp()});
    }
  }

  void Unwatch(Collider2D& c) {
    size_t i = c.watchIndex_;
    if (i >= watched.size()) return;
    c.watchIndex_ = static_cast<size_t>(-1);
    if (i + 1 != watched.size()) {
      watched[i] = watched.back();
      watched[i].collider->watchIndex_ = i;
    }
    watched.pop_back();
  }

  void Detach(Collider2D& c) {
    Unwatch(c);
    Unsettle(c);
    RemoveProxy(c);
    if (c.ownBody_) {
      StaticGone(c.ownBody_);
      world->DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
    } else if (c.sharedBody_) {
      Unshare(c);
    } else if (c.fixture_ && c.attached_ && c.attached_->body_) {
      if (c.attached_->body_->GetType() == b2_staticBody) RestingChanged();
      c.attached_->body_->DestroyFixture(c.fixture_);
    }
    c.fixture_ = nullptr;
    if (Rigidbody2D* rb = c.attached_) {
      c.attached_ = nullptr;
      auto& list = rb->colliders_;
      list.erase(std::remove(list.begin(), list.end(), &c), list.end());
      if (rb->body_) {
        rb->ApplyMass();
        rb->body_->SetAwake(true);
      }
    }
  }

  void Rebuild(Collider2D& c, b2Body& body, const BuiltShape& shape) {
    if (body.GetType() == b2_staticBody) RestingChanged();
    RemoveProxy(c);
    body.DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    CreateFixture(c, body, shape);
    if (c.attached_) c.attached_->ApplyMass();
  }

  // --- the trees of layers ---

  // Query answers in registration order, whatever the trees' shape.
  static void SortById(std::vector<Collider2D*>& v) {
    std::sort(v.begin(), v.end(), [](const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; });
  }

  static b2AABB BoxOf(const b2Fixture& f) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    return box;
  }

  void AddProxy(Collider2D& c) {
    if (c.attached_) c.attached_->proxiesKnown_ = false;
    int t = TreeOf(c.gameObject()->layer);
    c.proxyTree_ = t;
    c.proxy_ = trees[static_cast<size_t>(t)].CreateProxy(BoxOf(*c.fixture_), &c);
    usedTrees |= TreeSet{1} << t;
  }

  void RemoveProxy(Collider2D& c) {
    if (c.proxy_ < 0) return;
    trees[static_cast<size_t>(c.proxyTree_)].DestroyProxy(c.proxy_);
    c.proxy_ = -1;
    c.proxyTree_ = -1;
  }

  // After the body moved: its colliders' boxes follow (nothing happens while
  // a box stays inside its margin).
  void MoveProxies(const b2Body& body) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
      Collider2D* c = ColliderOf(const_cast<b2Fixture*>(f));
      if (c && c->proxy_ >= 0) trees[static_cast<size_t>(c->proxyTree_)].MoveProxy(c->proxy_, BoxOf(*f), b2Vec2_zero);
    }
  }

  // Objects whose layer changed since the last look move to their new tree.
  void FollowLayerChanges() {
    uint64_t now = LayerIndex::Changes();
    if (now == layerChanges) return;
    layerChanges = now;
    for (Collider2D* c : colliders)
      if (c->proxy_ >= 0 && c->proxyTree_ != TreeOf(c->gameObject()->layer)) {
        RemoveProxy(*c);
        AddProxy(*c);
        RestingChanged();  // the kinematic fixtures' lists are by layer
      }
  }

  // Calls f(collider) for each collider of the trees whose box (with its
  // margin) overlaps `box`, on enabled bodies, until f returns false.
  template <class F>
  void QueryTrees(TreeSet set, const b2AABB& box, F f) {
    FollowLayerChanges();
    set &= usedTrees;
    for (int t = 0; set; ++t, set >>= 1) {
      if (!(set & 1)) continue;
      const b2DynamicTree& tree = trees[static_cast<size_t>(t)];
      bool go = true;
      struct Cb {
        const b2DynamicTree& tree;
        F& f;
        bool& go;
        bool QueryCallback(int32 id) {
          auto* c = static_cast<Collider2D*>(tree.GetUserData(id));
          if (!c->fixture_->GetBody()->IsEnabled()) return true;
          go = f(*c);
          return go;
        }
      } cb{tree, f, go};
      tree.Query(&cb, box);
      if (!go) return;
    }
  }

  // --- the step ---

  void Sync() {
    inSync = true;
    asleepKnown = AsleepKnown::No;
    SyncShapes();
    inSync = false;
  }

  void SyncShapes() {
    GiveUpCrowdedRegions();
    Vector2 g = Physics2D::Gravity();
    if (!(g == gravity)) {
      gravity = g;
      world->SetGravity(b2Vec2(g.x, g.y));
      for (Rigidbody2D* rb : bodies)
        if (rb->body_->GetType() == b2_dynamicBody) rb->body_->SetAwake(true);
    }
    if (Layers::MatrixVersion() != matrixVersion) {
      matrixVersion = Layers::MatrixVersion();
      RestingChanged();
      for (Collider2D* c : colliders)
        if (c->fixture_) c->fixture_->Refilter();
    }
    for (Rigidbody2D* rb : bodies) {
      const Transform& t = *rb->transform();
      if (t.Stamp() == rb->syncedStamp_) continue;
      rb->syncedStamp_ = t.Stamp();
      b2Vec2 p;
      float a;
      Vector3 euler;
      PoseOf(t, p, a, &euler);
      b2Body& body = *rb->body_;
      if (p != body.GetPosition() || a != body.GetAngle()) {
        body.SetTransform(p, a);
        if (body.GetType() == b2_staticBody) StaticMoved(body);
        MoveProxies(body);
        // Known as of this placement: the write-back moves them again only if
        // the step moves the body.
        const b2Transform& xf = body.GetTransform();
        rb->proxiesKnown_ = true;
        rb->proxyX_ = xf.p.x;
        rb->proxyY_ = xf.p.y;
        rb->proxySin_ = xf.q.s;
        rb->proxyCos_ = xf.q.c;
        WakeBody(body);
      }
      rb->syncedX_ = p.x;
      rb->syncedY_ = p.y;
      rb->syncedAngle_ = a;
      // Colliders on the body's own object follow its scale.
      for (size_t i = 0; i < rb->colliders_.size(); ++i) {
        Collider2D& c = *rb->colliders_[i];
        if (c.watchIndex_ != static_cast<size_t>(-1)) continue;
        if (c.keyInputsKnown_) {
          Vector3 ls = t.LossyScale();
          if (ls.x == c.keyInputs_[0] && ls.y == c.keyInputs_[1] && euler.x == c.keyInputs_[2] &&
              euler.y == c.keyInputs_[3])
            continue;
        }
        BuiltShape shape;
        BuildShape(c, body, shape, false, &euler);  // on the body's own object: the same transform
        if (shape.key == c.shapeKey_) {
          c.keyInputs_ = shape.inputs;
          c.keyInputsKnown_ = shape.inputsKnown;
          continue;
        }
        BuildShape(c, body, shape);
        Rebuild(c, body, shape);
      }
    }
    reattach.clear();
    for (Watch& w : watched) {
      uint64_t stamp = w.transform->Stamp();
      if (stamp == w.stamp) continue;
      w.stamp = stamp;
      Collider2D& c = *w.collider;
      if (w.nearestHierarchy != Transform::HierarchySerial() || w.nearestBodies != bodySerial) {
        w.nearest = NearestBody(c);
        w.nearestHierarchy = Transform::HierarchySerial();
        w.nearestBodies = bodySerial;
      }
      if (w.nearest != c.attached_) {
        reattach.push_back(&c);  // changes the watch list: after the loop
        continue;
      }
      if (c.settleIndex_ < settling.size()) continue;  // placed where it is when it settles
      Vector3 euler;
      const Vector3* known = nullptr;
      if (c.sharedBody_) {
        b2Vec2 p;
        float a;
        PoseOf(*w.transform, p, a, &euler);
        known = &euler;
        if (p.x != c.placedX_ || p.y != c.placedY_ || a != c.placedAngle_) {
          // A static collider that moves in play keeps a body of its own.
          c.keepsOwnBody_ = true;
          reattach.push_back(&c);
          continue;
        }
      }
      b2Body* body = BodyOf(c);
      if (c.ownBody_) {
        b2Vec2 p;
        float a;
        PoseOf(*w.transform, p, a, &euler);
        known = &euler;
        if (p != body->GetPosition() || a != body->GetAngle()) {
          body->SetTransform(p, a);
          StaticMoved(*body);
          MoveProxies(*body);
          WakeAround(*body, c.fixture_);
        }
      }
      BuiltShape shape;
      BuildShape(c, *body, shape, false, known);  // w.transform is the collider's own
      if (shape.key == c.shapeKey_) continue;
      BuildShape(c, *body, shape);
      Rebuild(c, *body, shape);
    }
    for (Collider2D* c : reattach) {
      Detach(*c);
      Attach(*c);
      if (c->ownBody_) StaticMoved(*c->ownBody_);
    }
    if (!pending.empty()) {
      std::vector<Collider2D*> waiting = pending;
      for (Collider2D* c : waiting)
        if (c->world_ == owner && !c->fixture_ && c->IsActiveAndEnabled() && !c->gameObject()->IsDestroying()) Attach(*c);
    }
    Settle();
  }

  void WriteBack() {
    for (Rigidbody2D* rb : bodies) {
      b2Body& body = *rb->body_;
      // A body that fell asleep in this step moved in it all the same. One
      // that did not move (a kinematic body at rest or moved by its
      // transform) leaves its boxes as they are.
      if (body.GetType() != b2_staticBody && body.IsEnabled()) {
        const b2Transform& xf = body.GetTransform();
        if (!rb->proxiesKnown_ || xf.p.x != rb->proxyX_ || xf.p.y != rb->proxyY_ || xf.q.s != rb->proxySin_ ||
            xf.q.c != rb->proxyCos_) {
          MoveProxies(body);
          rb->proxiesKnown_ = true;
          rb->proxyX_ = xf.p.x;
          rb->proxyY_ = xf.p.y;
          rb->proxySin_ = xf.q.s;
          rb->proxyCos_ = xf.q.c;
        }
      }
      if (body.GetType() == b2_staticBody || !body.IsAwake() || !body.IsEnabled()) continue;
      if (std::fabs(body.GetPosition().x) > kMaxCoordinate || std::fabs(body.GetPosition().y) > kMaxCoordinate) {
        // Flown off to where Box2D loses precision: held at the bound.
        body.SetTransform(SafePoint(body.GetPosition().x, body.GetPosition().y), body.GetAngle());
        body.SetLinearVelocity(b2Vec2(0, 0));
        MoveProxies(body);
        rb->proxiesKnown_ = false;
      }
      const b2Vec2& p = body.GetPosition();
      float a = body.GetAngle();
      Transform& t = *rb->transform();
      if (p.x != rb->syncedX_ || p.y != rb->syncedY_) {
        Vector3 current = t.Position();
        t.SetPosition({p.x, p.y, current.z});
        rb->syncedX_ = p.x;
        rb->syncedY_ = p.y;
      }
      if (a != rb->syncedAngle_) {
        WriteAngle(t, a);
        rb->syncedAngle_ = a;
      }
      rb->syncedStamp_ = t.Stamp();
      for (Collider2D* c : rb->colliders_)
        if (c->watchIndex_ < watched.size()) watched[c->watchIndex_].stamp = c->transform()->Stamp();
    }
  }

  // Box2D makes no contact unless one body is dynamic. Triggers must still
  // see kinematic bodies (a paused character, a moving marker) meet static and
  // kinematic colliders: those overlaps are found here, with the exact shapes.
  // A kinematic fixture meets a static shape at rest through the list of
  // those around it, taken from the broadphase with a margin and kept until
  // the fixture leaves the margin or the resting shapes change; it meets the
  // other kinematic fixtures, and static bodies that move, by sweeping their
  // boxes along x. Either way a pair is what one broadphase query per
  // kinematic fixture would give: boxes overlapping, then the exact test.
  static constexpr float kNearbyMargin = 0.5f;
  static constexpr float kMoverMargin = 0.01f;  // beyond every shape test's tolerance
  static constexpr uint64_t kStillSteps = 30;   // a static body this long unmoved rests again

  // Whether the pair is one: then it is recorded.
  bool Consider(b2Fixture* f, b2Body* body, b2Fixture* g) {
    b2Body* gb = g->GetBody();
    if (gb == body || gb->GetType() == b2_dynamicBody) return false;
    if (!f->IsSensor() && !g->IsSensor()) return false;
    Collider2D* a = ColliderOf(f);
    Collider2D* b = ColliderOf(g);
    if (!a || !b || !Layers::Collides(a->gameObject()->layer, b->gameObject()->layer)) return false;
    if (!ShapesOverlap(f->GetShape(), body->GetTransform(), g->GetShape(), gb->GetTransform())) return false;
    if (a->id_ > b->id_) std::swap(a, b);
    scratch.emplace_back(a, b);
    return true;
  }

  // Only the layers that meet the fixture's are looked through.
  void LookAround(Nearby& n, const b2AABB& box, int layer) {
    n.box.lowerBound = box.lowerBound - b2Vec2(kNearbyMargin, kNearbyMargin);
    n.box.upperBound = box.upperBound + b2Vec2(kNearbyMargin, kNearbyMargin);
    n.epoch = restingEpoch;
    n.fixtures.clear();
    QueryTrees(TreesMeeting(layer), n.box, [&](Collider2D& c) {
      b2Fixture* g = c.fixture_;
      b2Body* gb = g->GetBody();
      if (gb->GetType() != b2_staticBody || movingStatics.count(gb)) return true;
      Resting r{g->GetAABB(0), &c, g->GetShape(), &gb->GetTransform(), g->IsSensor(), false, b2Vec2(0, 0), b2Vec2(0, 0)};
      r.axisBox = AxisAlignedBox(r.shape, *r.xf, r.lo, r.hi);
      n.fixtures.push_back(r);
      return true;
    });
  }

  // Sorts a nearly sorted `v` in place; gives up (false, `v` still a
  // permutation) once it has moved elements more than a few places each.
  template <class Less>
  static bool InsertionSort(std::vector<size_t>& v, Less less) {
    size_t budget = 8 * v.size() + 64;
    for (size_t i = 1; i < v.size(); ++i) {
      size_t x = v[i];
      size_t j = i;
      for (; j > 0 && less(x, v[j - 1]); --j) {
        if (budget-- == 0) {
          v[j] = x;
          return false;
        }
        v[j] = v[j - 1];
      }
      v[j] = x;
    }
    return true;
  }

  static bool Contains(const b2AABB& outer, const b2AABB& inner) {
    return outer.lowerBound.x <= inner.lowerBound.x && outer.lowerBound.y <= inner.lowerBound.y &&
           inner.upperBound.x <= outer.upperBound.x && inner.upperBound.y <= outer.upperBound.y;
  }

  // Each kinematic mover meets the movers of the layers its layer meets: by
  // tree, then along x, so a pile of movers on layers apart costs nothing.
  void SweepMovers() {
    std::vector<int>& found = foundBy;
    std::vector<size_t>& order = sweepOrder;
    // A total order (ids are unique), so the sorted order is one and the same
    // whatever it starts from.
    auto before = [&](size_t x, size_t y) {
      const Mover& a = movers[x];
      const Mover& b = movers[y];
      if (a.tree != b.tree) return a.tree < b.tree;
      if (a.box.lowerBound.x != b.box.lowerBound.x) return a.box.lowerBound.x < b.box.lowerBound.x;
      return ColliderOf(a.fixture)->id_ < ColliderOf(b.fixture)->id_;  // the same in every run
    };
    if (order.size() != movers.size() || !InsertionSort(order, before)) {
      order.resize(movers.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::sort(order.begin(), order.end(), before);
    }
    moverRange.fill({0, 0});
    moverWidth.fill(0);
    TreeSet present = 0;
    for (size_t k = 0; k < order.size(); ++k) {
      const Mover& m = movers[order[k]];
      auto& range = moverRange[static_cast<size_t>(m.tree)];
      if (!(present >> m.tree & 1)) range.first = k;
      range.second = k + 1;
      present |= TreeSet{1} << m.tree;
      moverWidth[static_cast<size_t>(m.tree)] =
          std::max(moverWidth[static_cast<size_t>(m.tree)], m.box.upperBound.x - m.box.lowerBound.x);
    }
    // Kinematic movers come first in `movers`, in the order of `found`.
    for (size_t i = 0; i < found.size(); ++i) {
      const Mover& m = movers[i];
      Collider2D* a = ColliderOf(m.fixture);
      TreeSet set = TreesMeeting(a->gameObject()->layer) & present;
      for (int t = 0; set && found[i] < kMaxContactsPerBody; ++t, set >>= 1) {
        if (!(set & 1)) continue;
        auto [first, last] = moverRange[static_cast<size_t>(t)];
        float from = m.box.lowerBound.x - moverWidth[static_cast<size_t>(t)];
        size_t k = static_cast<size_t>(
            std::lower_bound(order.begin() + static_cast<std::ptrdiff_t>(first),
                             order.begin() + static_cast<std::ptrdiff_t>(last), from,
                             [&](size_t x, float v) { return movers[x].box.lowerBound.x < v; }) -
            order.begin());
        for (; k < last && movers[order[k]].box.lowerBound.x <= m.box.upperBound.x; ++k) {
          const Mover& o = movers[order[k]];
          if (o.fixture == m.fixture || o.box.upperBound.x < m.box.lowerBound.x ||
              o.box.lowerBound.y > m.box.upperBound.y || m.box.lowerBound.y > o.box.upperBound.y)
            continue;
          if (Consider(m.fixture, m.body, o.fixture) && ++found[i] >= kMaxContactsPerBody) break;
        }
      }
    }
  }

  void KinematicTriggerPass() {
    FollowLayerChanges();
    scratch.clear();
    movers.clear();
    foundBy.clear();
    ++stepSerial;
    for (auto it = movingStatics.begin(); it != movingStatics.end();) {
      if (stepSerial - it->second > kStillSteps) {
        it = movingStatics.erase(it);
        RestingChanged();
      } else {
        ++it;
      }
    }
    // Fixtures gone leave stale entries behind; what each holds stays true
    // for any fixture inside its box, but the table must not grow for ever.
    if (nearby.size() > 2 * bodies.size() + 64) nearby.clear();
    b2Vec2 pad(kMoverMargin, kMoverMargin);
    for (Rigidbody2D* rb : bodies) {
      b2Body* body = rb->body_;
      if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
      for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* a = ColliderOf(f);
        if (!a) continue;
        int layer = a->gameObject()->layer;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        // Like a body's contacts, the overlaps one fixture finds are bounded.
        int found = 0;
        Nearby& n = nearby[f];
        if (n.epoch != restingEpoch || !Contains(n.box, box)) LookAround(n, box, layer);
        const b2AABB padded{box.lowerBound - pad, box.upperBound + pad};
        // As Consider, for shapes at rest on static bodies (never this body,
        // never dynamic), with what it reads of them read once.
        const bool sensor = f->IsSensor();
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = body->GetTransform();
        for (const Resting& r : n.fixtures) {
          if (found >= kMaxContactsPerBody) break;
          if (!b2TestOverlap(padded, r.box) || (!sensor && !r.sensor)) continue;
          Collider2D* b = r.collider;
          if (!Layers::Collides(layer, b->gameObject()->layer)) continue;
          if (!ShapesOverlap(shape, xf, r.shape, *r.xf, r.axisBox ? &r : nullptr)) continue;
          if (a->id_ < b->id_)
            scratch.emplace_back(a, b);
          else
            scratch.emplace_back(b, a);
          ++found;
        }
        movers.push_back({padded, f, body, true, TreeOf(layer)});
        foundBy.push_back(found);
      }
    }
    if (!movers.empty()) {
      for (const auto& [sb, step] : movingStatics) {
        if (sb->GetType() != b2_staticBody || !sb->IsEnabled()) continue;
        for (b2Fixture* g = sb->GetFixtureList(); g; g = g->GetNext()) {
          Collider2D* c = ColliderOf(g);
          if (!c) continue;
          b2AABB box;
          g->GetShape()->ComputeAABB(&box, sb->GetTransform(), 0);
          movers.push_back({{box.lowerBound - pad, box.upperBound + pad}, g, sb, false, TreeOf(c->gameObject()->layer)});
        }
      }
      SweepMovers();
    }
    if (scratch.empty() && manual.empty()) return;
    std::sort(scratch.begin(), scratch.end(), [](const auto& x, const auto& y) {
      return std::make_pair(x.first->id_, x.second->id_) < std::make_pair(y.first->id_, y.second->id_);
    });
    scratch.erase(std::unique(scratch.begin(), scratch.end()), scratch.end());
    std::vector<PairKey>& now = manualNext;
    now.clear();
    size_t j = 0;
    for (const auto& [a, b] : scratch) {
      PairKey key{a->id_, b->id_};
      now.push_back(key);
      while (j < manual.size() && manual[j] < key) Lost(manual[j++]);
      if (j < manual.size() && manual[j] == key) {
        ++j;
        continue;
      }
      bool swapped = false;
      Pair& p = Touch(a, b, swapped);
      p.manual = true;
      if (!p.box2d) p.trigger = true;
    }
    while (j < manual.size()) Lost(manual[j++]);
    manual.swap(now);
  }

  void Lost(const PairKey& key) {
    auto it = pairs.find(key);
    if (it == pairs.end()) return;
    it->second.manual = false;
    MarkDirty(key, it->second);
  }

  // --- delivery ---

  template <class F>
  static void ToObject(GameObject* obj, F call) {
    std::vector<Ref<Component>> comps;
    comps.reserve(obj->Components().size());
    for (const auto& c : obj->Components()) comps.emplace_back(c.get());
    Ref<GameObject> alive = obj;
    for (auto& ref : comps) {
      Component* comp = ref.Get();
      // An object a callback destroyed hears nothing more.
      if (!alive || alive->IsDestroying()) return;
      if (!comp || comp->IsDestroying() || !comp->IsActiveAndEnabled()) continue;
      call(*comp);
    }
  }

  // The components of the collider's object, then of its body's object.
  template <class F>
  static void ToSide(Collider2D& self, F call) {
    Ref<GameObject> obj = self.gameObject();
    Ref<GameObject> bodyObj = self.attached_ ? self.attached_->gameObject() : nullptr;
    if (obj) ToObject(obj.Get(), call);
    if (bodyObj && !(bodyObj == obj.Get())) ToObject(bodyObj.Get(), call);
  }

  static void SendTrigger(const Ref<Collider2D>& a, const Ref<Collider2D>& b, bool enter) {
    auto send = [enter](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
      if (!self || !other) return;
      ToSide(*self, [&](Component& comp) {
        if (Collider2D* o = other.Get()) {
          if (enter)
            comp.OnTriggerEnter2D(*o);
          else
            comp.OnTriggerExit2D(*o);
        }
      });
    };
    send(a, b);
    send(b, a);
  }

  static void SendCollision(const Pair& p) {
    auto send = [](const Ref<Collider2D>& self, const Ref<Collider2D>& other, Vector2 normal, Vector2 point, Vector2 rel) {
      if (!self || !other) return;
      ToSide(*self, [&](Component& comp) {
        Collider2D* o = other.Get();
        Collider2D* s = self.Get();
        if (!o || !s) return;
        Collision2D col;
        col.collider = o;
        col.otherCollider = s;
        col.gameObject = o->gameObject();
        col.rigidbody = o->attached_;
        col.normal = normal;
        col.point = point;
        col.relativeVelocity = rel;
        comp.OnCollisionEnter2D(col);
      });
    };
    send(p.a, p.b, -p.normal, p.point, p.velocityB - p.velocityA);
    send(p.b, p.a, p.normal, p.point, p.velocityA - p.velocityB);
  }

  void Deliver() {
    if (dirty.empty()) return;
    std::vector<PairKey> work;
    work.swap(dirty);  // callbacks may record more: those go out after the next step
    for (const PairKey& key : work) {
      auto it = pairs.find(key);
      if (it == pairs.end()) continue;
      Pair& p = it->second;
      p.dirty = false;
      Collider2D* a = p.a.Get();
      Collider2D* b = p.b.Get();
      if (!a || !b) {
        pairs.erase(it);
        continue;
      }
      // Destroyed objects go at the end of the frame: they get no more calls.
      if (a->gameObject()->IsDestroying() || b->gameObject()->IsDestroying()) continue;
      bool now = p.box2d || p.manual;
      bool kindChanged = p.reported && now && p.reportedTrigger != p.trigger;
      bool enter = now && (!p.reported || kindChanged);
      bool exit = p.reported && (!now || kindChanged) && p.reportedTrigger;
      Pair snapshot = p;
      p.reported = now;
      p.reportedTrigger = p.trigger;
      if (!now) pairs.erase(it);
      if (exit) SendTrigger(snapshot.a, snapshot.b, false);
      if (enter) {
        if (snapshot.trigger)
          SendTrigger(snapshot.a, snapshot.b, true);
        else
          SendCollision(snapshot);
      }
    }
  }
};

// --- PhysicsWorld2D ---

PhysicsWorld2D* PhysicsWorld2D::Install(Runtime& runtime) {
  if (PhysicsWorld2D* existing = runtime.GetSystem<PhysicsWorld2D>()) return existing;
  PhysicsWorld2D* w = runtime.AddSystem(std::make_unique<PhysicsWorld2D>());
  g_cache = {&runtime, w};
  return w;
}

PhysicsWorld2D* PhysicsWorld2D::Find() {
  if (!Runtime::HasCurrent()) return nullptr;
  Runtime* rt = &Runtime::Current();
  if (g_cache.runtime == rt && g_cache.world) return g_cache.world;
  PhysicsWorld2D* w = rt->GetSystem<PhysicsWorld2D>();
  if (w) g_cache = {rt, w};
  return w;
}

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>(this)) {}

PhysicsWorld2D::~PhysicsWorld2D() {
  if (g_cache.world == this) g_cache = {};
  // Components outliving the world (they should not) must not reach it.
  for (Rigidbody2D* rb : impl_->bodies) {
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    rb->colliders_.clear();
  }
  for (Collider2D* c : impl_->colliders) {
    c->fixture_ = nullptr;
    c->proxy_ = -1;
    c->proxyTree_ = -1;
    c->ownBody_ = nullptr;
    c->sharedBody_ = nullptr;
    c->attached_ = nullptr;
    c->world_ = nullptr;
  }
}

void PhysicsWorld2D::PhysicsStep(float step) {
  Impl& d = *impl_;
  d.Sync();
  ++d.boxStep;
  d.world->Step(step, 8, 3);
  d.CheckGrownRegions();
  for (Rigidbody2D* rb : d.bodies) rb->stepForce_ = {};
  d.WriteBack();
  d.KinematicTriggerPass();
  d.Deliver();
}

void PhysicsWorld2D::SceneUnloaded() {
  Impl& d = *impl_;
  d.pairs.clear();
  d.dirty.clear();
  d.manual.clear();
  if (d.bodies.empty() && d.colliders.empty()) d.NewWorld();
}

void PhysicsWorld2D::SyncTransforms() { impl_->Sync(); }

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) const {
  std::vector<Collider2D*> out;
  if (!Finite(point)) return out;
  float r = radius > 0 ? std::min(radius, kMaxHalfExtent) : 0.0f;
  point = {SafeCoordinate(point.x), SafeCoordinate(point.y)};
  b2CircleShape circle;
  circle.m_p.Set(point.x, point.y);
  circle.m_radius = r;
  b2AABB box;
  box.lowerBound.Set(point.x - r, point.y - r);
  box.upperBound.Set(point.x + r, point.y + r);
  b2Transform identity;
  identity.SetIdentity();
  impl_->QueryTrees(TreesOfMask(layerMask), box, [&](Collider2D& c) {
    const b2Fixture* f = c.fixture_;
    if (ShapesOverlap(&circle, identity, f->GetShape(), f->GetBody()->GetTransform())) out.push_back(&c);
    return true;
  });
  Impl::SortById(out);
  return out;
}

Collider2D* PhysicsWorld2D::OverlapCircle(Vector2 point, float radius, int layerMask) const {
  std::vector<Collider2D*> all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, int layerMask) const {
  std::vector<Collider2D*> out;
  if (!Finite(point)) return out;
  b2Vec2 p = SafePoint(point.x, point.y);
  b2AABB box;
  box.lowerBound = p;
  box.upperBound = p;
  impl_->QueryTrees(TreesOfMask(layerMask), box, [&](Collider2D& c) {
    if (c.fixture_->TestPoint(p)) out.push_back(&c);
    return true;
  });
  Impl::SortById(out);
  return out;
}

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const {
  RaycastHit2D hit;
  float len = direction.Length();
  if (!(len > 0) || !std::isfinite(len) || !(distance >= 0) || !Finite(origin)) return hit;
  Vector2 dir = direction / len;
  if (!Finite(dir)) return hit;
  // A ray that starts inside a collider hits it at once.
  b2Vec2 p1 = SafePoint(origin.x, origin.y);
  auto startsInside = [&](Collider2D& c) {
    hit = {};
    hit.collider = &c;
    hit.point = origin;
    hit.normal = -dir;
    return hit;
  };
  float length = std::min(distance, kMaxRayLength);
  b2Vec2 p2(p1.x + dir.x * length, p1.y + dir.y * length);
  // Far out a short ray can round to no ray at all, which Box2D cannot cast.
  length = (p2 - p1).Length();
  if (distance <= 0 || !(length >= kMinRayLength) || !std::isfinite(length)) {
    b2AABB box;
    box.lowerBound = p1;
    box.upperBound = p1;
    impl_->QueryTrees(TreesOfMask(layerMask), box, [&](Collider2D& c) {
      if (!c.fixture_->TestPoint(p1)) return true;
      startsInside(c);
      return false;
    });
    return hit;
  }
  // Through the trees of the mask's layers only, each ray test clipping the
  // ray for the next. The same walk finds a collider the ray starts in: every
  // tree node holding the start point is on the ray's way (nothing prunes a
  // box the segment starts in), and the walk visits those in the order a
  // query of the point would, so the first one found is the one the query
  // finds first. One walk instead of a query of the point and then the ray.
  struct MaskedRay {
    const b2DynamicTree* tree;
    b2Vec2 p1, p2;
    RaycastHit2D& hit;
    Collider2D* inside;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* c = static_cast<Collider2D*>(tree->GetUserData(proxyId));
      b2Fixture* f = c->fixture_;
      if (!f->GetBody()->IsEnabled()) return input.maxFraction;
      if (f->TestPoint(p1)) {
        inside = c;
        return 0;  // ends this tree's walk
      }
      b2RayCastOutput out;
      if (!f->RayCast(&out, input, 0)) return input.maxFraction;
      const b2Vec2 point = (1.0f - out.fraction) * p1 + out.fraction * p2;
      hit.collider = c;
      hit.point = {point.x, point.y};
      hit.normal = {out.normal.x, out.normal.y};
      hit.fraction = out.fraction;
      return out.fraction;  // only nearer hits from now on
    }
  };
  impl_->FollowLayerChanges();
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  input.maxFraction = 1.0f;
  MaskedRay ray{nullptr, p1, p2, hit, nullptr};
  TreeSet set = TreesOfMask(layerMask) & impl_->usedTrees;
  for (int t = 0; set; ++t, set >>= 1) {
    if (!(set & 1)) continue;
    ray.tree = &impl_->trees[static_cast<size_t>(t)];
    ray.tree->RayCast(&ray, input);
    if (ray.inside) return startsInside(*ray.inside);
    if (hit) input.maxFraction = hit.fraction;
  }
  if (hit) hit.distance = hit.fraction * length;
  return hit;
}

int PhysicsWorld2D::BodyCount() const { return impl_->world->GetBodyCount(); }

int PhysicsWorld2D::ContactCount() const { return impl_->world->GetContactCount(); }

int PhysicsWorld2D::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }

int PhysicsWorld2D::AwakeBodyCount() const {
  int n = 0;
  for (const b2Body* b = impl_->world->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody && b->IsAwake()) ++n;
  return n;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  Impl& d = *impl_;
  if (rb.body_) return;
  const Transform& t = *rb.transform();
  b2BodyDef def;
  def.type = ToB2(rb.type_);
  PoseOf(t, def.position, def.angle);
  if (rb.type_ != Rigidbody2D::BodyType::Static) {
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
  }
  def.linearDamping = rb.linearDrag_;
  def.angularDamping = rb.angularDrag_;
  def.fixedRotation = rb.freezeRotation_;
  def.gravityScale = rb.gravityScale_;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.world_ = this;
  rb.body_ = d.world->CreateBody(&def);
  ++d.bodySerial;
  rb.syncedStamp_ = t.Stamp();
  rb.syncedX_ = def.position.x;
  rb.syncedY_ = def.position.y;
  rb.syncedAngle_ = def.angle;
  d.bodies.push_back(&rb);
  // Colliders below that now belong to this body move over to it.
  for (Collider2D* c : rb.gameObject()->GetComponentsInChildren<Collider2D>()) {
    if (c->world_ != this || c->attached_ == &rb || Impl::NearestBody(*c) != &rb) continue;
    d.Detach(*c);
    d.Attach(*c);
  }
  rb.ApplyMass();
  if (!(rb.pendingForce_ == Vector2{})) rb.body_->ApplyForceToCenter(b2Vec2(rb.pendingForce_.x, rb.pendingForce_.y), true);
  rb.stepForce_ = rb.body_->GetType() == b2_dynamicBody ? rb.pendingForce_ : Vector2{};
  if (!(rb.pendingImpulse_ == Vector2{}))
    rb.body_->ApplyLinearImpulseToCenter(b2Vec2(rb.pendingImpulse_.x, rb.pendingImpulse_.y), true);
  rb.pendingForce_ = {};
  rb.pendingImpulse_ = {};
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  Impl& d = *impl_;
  if (!rb.body_) {
    rb.world_ = nullptr;
    return;
  }
  b2Body* body = rb.body_;
  if (body->GetType() != b2_staticBody) {
    rb.velocity_ = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
    rb.angularVelocity_ = body->GetAngularVelocity() * kRad2Deg;
  }
  std::vector<Collider2D*> orphans;
  orphans.swap(rb.colliders_);
  for (Collider2D* c : orphans) {
    d.Unwatch(*c);
    d.RemoveProxy(*c);
    c->fixture_ = nullptr;
    c->attached_ = nullptr;
  }
  // Whatever its type now: a body that was static may still be listed.
  d.StaticGone(body);
  d.world->DestroyBody(body);
  rb.body_ = nullptr;
  ++d.bodySerial;
  rb.world_ = nullptr;
  d.bodies.erase(std::remove(d.bodies.begin(), d.bodies.end(), &rb), d.bodies.end());
  // The colliders fall to the next body up, or become static colliders;
  // those going away themselves are left to their own removal.
  for (Collider2D* c : orphans) {
    if (c->world_ != this) continue;
    if (c->IsActiveAndEnabled() && !c->IsDestroying() && !c->gameObject()->IsDestroying())
      d.Attach(*c);
    else
      d.pending.push_back(c);
  }
}

void PhysicsWorld2D::BodyTypeChanged(Rigidbody2D& rb) {
  if (!rb.body_) return;
  b2Body& body = *rb.body_;
  impl_->StaticGone(&body);  // moving or not, it starts afresh in its new type
  body.SetType(ToB2(rb.type_));
  // SetType drops the body's contacts; Box2D would find them again only at
  // the end of the next step, a step in which an overlap would read as ended.
  // Re-placing the body makes the next step look for them first.
  body.SetTransform(body.GetPosition(), body.GetAngle());
  rb.ApplyMass();
}

void PhysicsWorld2D::BodySimulatedChanged(Rigidbody2D& rb) {
  if (!rb.body_) return;
  impl_->RestingChanged();
  rb.body_->SetEnabled(rb.simulated_);
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
  Impl& d = *impl_;
  if (c.world_ == this) return;
  c.world_ = this;
  c.id_ = d.nextId++;
  d.colliders.push_back(&c);
  d.Attach(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
  Impl& d = *impl_;
  if (c.world_ != this) return;
  d.Detach(c);
  d.colliders.erase(std::remove(d.colliders.begin(), d.colliders.end(), &c), d.colliders.end());
  d.pending.erase(std::remove(d.pending.begin(), d.pending.end(), &c), d.pending.end());
  c.world_ = nullptr;
}

void PhysicsWorld2D::ColliderChanged(Collider2D& c) {
  Impl& d = *impl_;
  if (c.world_ != this || !c.fixture_) return;
  b2Body* body = Impl::BodyOf(c);
  if (!body) return;
  BuiltShape shape;
  Impl::BuildShape(c, *body, shape);
  d.Rebuild(c, *body, shape);
}

}  // namespace eng
