/*
 * Checks 2D ray and line casts against colliders placed in an otherwise empty world, with expected
 * hits worked out by hand from positions and sizes. Small helpers create an object, put it on a
 * layer and attach a box; the tests then cast through the scene and compare name, point, normal
 * and distance. Two tests change placement step by step and cast after each change, so a stale
 * cached shape would show as a wrong distance. The last one sets collider fields through
 * reflection and reads the log for rejected values. The world is shared global state, so it is
 * reset around each test.
 */
#include "engine/physics/physics_2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_audio_types.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

class Physics2DTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, because the data test looks the collider types up by
  // name in the reflection registry.
  static void SetUpTestSuite() { RegisterPhysicsAudioTypes(Reflection()); }
  // Colliders left by an earlier test would be hit by the casts of the next one, so the world is
  // emptied on both sides.
  void SetUp() override { World::Get().Reset(); }
  void TearDown() override { World::Get().Reset(); }

  // Position and angle are local, which equals the world placement until a test gives the object a
  // parent. The angle is in degrees about z.
  static GameObject* Object(const std::string& name, Vec2 at, std::string_view layer = "Ball", float degrees = 0) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(Layers::NameToLayer(layer));
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalEulerAngles({0, 0, degrees});
    return o;
  }
  // Returns the collider rather than its object, so callers can resize, offset or disable it and
  // still reach the object through gameObject(). The size is the full width and height: {2, 2} at
  // the origin spans -1 to 1.
  static BoxCollider2D* Box(const std::string& name, Vec2 at, Vec2 size, std::string_view layer = "Ball",
                            float degrees = 0) {
    auto* box = Object(name, at, layer, degrees)->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    return box;
  }
  // A hit can outlive its object, so the object reference is tested before its name is read.
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject ? h.gameObject->name() : "(gone)");
    return out;
  }
};

// One row of the cast table. For a miss the point and normal are left empty, since the loop
// returns to the next row before reading them.
struct RayCase {
  const char* what;
  Vec2 origin, direction;
  float distance;
  uint32_t mask;
  const char* hit;  // "" for a miss
  Vec2 point, normal;
};

// Each component is compared on its own, so a failure names the row, the field and the axis.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what, const char* field) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what << " (" << field << ".x)";
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what << " (" << field << ".y)";
}

TEST_F(Physics2DTest, RayCastsFindTheNearestEntryOfEveryShape) {
  // Both components of a unit normal at 45 degrees, about 0.707, for the face of the diamond.
  const float r2 = std::sqrt(2.f) / 2;
  // Each shape sits in its own lane along x so rows do not disturb each other.
  Box("Box", {0, 0}, {2, 2});
  // Shares the lane of Box but sits on another layer: its lower face is at y = 9, so rays starting
  // between the two can tell the layer masks apart.
  Box("Wall", {0, 10}, {2, 2}, "Border");
  // Turned by 45 degrees, its corners lie sqrt(2) from the centre. Half a unit right of the centre
  // the lower edge is at 0.5 - sqrt(2), about -0.914.
  Box("Diamond", {10, 0}, {2, 2}, "Ball", 45);
  auto* u = Object("U", {20, 0})->AddComponent<PolygonCollider2D>();
  // Floor and arms are one unit thick and the hollow is open at the top. A ray down the middle
  // passes between the arms and lands on the floor at y = -1; one at x = 21.5 lands on the right
  // arm at y = 2.
  u->SetPoints({{-2, -2}, {2, -2}, {2, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-2, 2}});
  // The scale is set before the collider exists. The default square then reaches 1.5 to each side,
  // so its left face is at x = 28.5.
  Object("Scaled", {30, 0})->transform().SetLocalScale({3, 3, 1});
  GameObject::FindInScenes("Scaled")->AddComponent<PolygonCollider2D>();  // the unit square, scaled by 3
  // The disabled box is nearer to the ray than the one behind it, so a hit at y = 4 proves it was
  // passed over and did not merely end the search.
  Box("Disabled", {40, 0}, {2, 2})->SetEnabled(false);
  Box("BehindDisabled", {40, 5}, {2, 2});
  Box("Inactive", {50, 0}, {2, 2})->gameObject()->SetActive(false);
  Box("BehindInactive", {50, 5}, {2, 2});
  auto* turned = Box("Turned", {60, 0}, {1, 1}, "Ball", 90);
  turned->SetOffset({1, 0});  // the offset turns with the object: the box sits at (60, 1)
  // Its layer is outside the default mask, so the same ray misses with the default mask and hits
  // with kAllLayers.
  Box("Ignored", {70, 0}, {2, 2}, "Ignore Raycast");

  const uint32_t all = Physics2D::kDefaultRaycastLayers;
  const uint32_t balls = Layers::GetMask({"Ball"});
  const float inf = Physics2D::kInfinity;
  const RayCase cases[] = {
      // a box from each side
      {"from the left", {-5, 0}, {1, 0}, inf, all, "Box", {-1, 0}, {-1, 0}},
      {"from the right", {5, 0}, {-1, 0}, inf, all, "Box", {1, 0}, {1, 0}},
      {"from below", {0, -5}, {0, 1}, inf, all, "Box", {0, -1}, {0, -1}},
      {"from above, past the wall lane", {0, 5}, {0, -1}, inf, all, "Box", {0, 1}, {0, 1}},
      {"a direction that is not unit length", {-5, 0}, {7, 0}, inf, all, "Box", {-1, 0}, {-1, 0}},
      // misses
      {"passing above", {-5, 1.5f}, {1, 0}, 9, all, "", {}, {}},
      {"pointing away", {-5, 0}, {-1, 0}, inf, all, "", {}, {}},
      {"stopping short", {-5, 0}, {1, 0}, 3.9f, all, "", {}, {}},
      {"a zero direction", {-5, 0}, {0, 0}, inf, all, "", {}, {}},
      // layer masks
      {"the wall is found with every layer", {0, 5}, {0, 1}, inf, all, "Wall", {0, 9}, {0, -1}},
      {"the wall is skipped by a ball mask", {0, 5}, {0, 1}, inf, balls, "", {}, {}},
      {"the ball is skipped by a wall mask", {-5, 0}, {1, 0}, inf, Layers::GetMask({"Border"}), "", {}, {}},
      {"Ignore Raycast is left out by default", {70, -5}, {0, 1}, inf, all, "", {}, {}},
      {"Ignore Raycast is found when asked for", {70, -5}, {0, 1}, inf, Layers::kAllLayers, "Ignored", {70, -1}, {0, -1}},
      // a start inside a shape skips that shape and finds what lies beyond
      {"starting inside the box", {0, 0}, {0, 1}, inf, all, "Wall", {0, 9}, {0, -1}},
      {"starting on the face it enters", {-1, 0}, {1, 0}, inf, all, "Box", {-1, 0}, {-1, 0}},
      // turned, concave and scaled shapes
      {"a box turned by 45 degrees", {10.5f, -5}, {0, 1}, inf, all, "Diamond", {10.5f, 0.5f - std::sqrt(2.f)}, {r2, -r2}},
      {"into the hollow of a concave polygon", {20, 5}, {0, -1}, inf, all, "U", {20, -1}, {0, 1}},
      {"onto the arm of a concave polygon", {21.5f, 5}, {0, -1}, inf, all, "U", {21.5f, 2}, {0, 1}},
      {"a polygon scaled with its object", {25, 0}, {1, 0}, inf, all, "Scaled", {28.5f, 0}, {-1, 0}},
      {"a turned offset", {60, -5}, {0, 1}, inf, all, "Turned", {60, 0.5f}, {0, -1}},
      // colliders that do not take part
      {"a disabled collider", {40, -5}, {0, 1}, inf, all, "BehindDisabled", {40, 4}, {0, -1}},
      {"an inactive object", {50, -5}, {0, 1}, inf, all, "BehindInactive", {50, 4}, {0, -1}},
  };
  for (const RayCase& c : cases) {
    RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    // An expected miss must skip the checks below, which read through the hit's object and
    // collider.
    if (!*c.hit) {
      EXPECT_FALSE(hit) << c.what << ": hit " << (hit.gameObject ? hit.gameObject->name() : "");
      continue;
    }
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit.gameObject->name(), c.hit) << c.what;
    EXPECT_EQ(hit.collider->gameObject(), hit.gameObject.get()) << c.what;
    ExpectNear(hit.point, c.point, c.what, "point");
    ExpectNear(hit.normal, c.normal, c.what, "normal");
    // Distance is in world units whatever the length of the direction: with direction (7, 0) from
    // x = -5 to the face at x = -1 it must be 4, not 4/7.
    EXPECT_NEAR(hit.distance, Vec2::Distance(c.origin, c.point), 1e-4f) << c.what;
  }
}

// The lower faces are at 1.5, 4.5, 7.5 and 19.5, so a line ending at y = 10 takes the first three
// and an endless ray takes the fourth too. Aside starts at x = 2.5 and is never touched.
TEST_F(Physics2DTest, AllHitsComeNearestFirstAndALineStopsAtItsEnd) {
  // Created out of order, and with a removal between, so registry order is not distance order.
  Box("Middle", {0, 5}, {1, 1});
  Box("Far", {0, 8}, {1, 1});
  Box("Gone", {0, 3}, {1, 1})->SetEnabled(false);
  Box("Near", {0, 2}, {1, 1});
  Box("Beyond", {0, 20}, {1, 1});
  Box("Aside", {3, 5}, {1, 1});

  auto line = Physics2D::LinecastAll({0, 0}, {0, 10});
  EXPECT_EQ(Names(line), (std::vector<std::string>{"Near", "Middle", "Far"}));
  for (size_t i = 1; i < line.size(); ++i) EXPECT_LT(line[i - 1].distance, line[i].distance);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {0, 1})),
            (std::vector<std::string>{"Near", "Middle", "Far", "Beyond"}));

  RaycastHit2D first = Physics2D::Linecast({0, 0}, {0, 10});
  ASSERT_TRUE(first);
  EXPECT_EQ(first.gameObject->name(), "Near");
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {0, 1.4f})) << "the line ends before the first box";
  EXPECT_TRUE(Physics2D::LinecastAll({0, 0}, {0, 0}).empty()) << "a line of zero length";
}

// Each change acts on the result of the ones before it, so the steps cannot be reordered without
// working out the distances again.
TEST_F(Physics2DTest, CastsSeeEveryChangeMadeSinceTheLastCast) {
  GameObject* board = Object("Board", {0, 0});
  auto* ball = Box("Ball", {0, 5}, {1, 1});
  const Vec2 origin{0, 0}, up{0, 1};
  ASSERT_NEAR(Physics2D::Raycast(origin, up).distance, 4.5f, 1e-4f);

  ball->gameObject()->transform().SetLocalPosition({0, 7, 0});
  EXPECT_NEAR(Physics2D::Raycast(origin, up).distance, 6.5f, 1e-4f) << "moved";
  // The height grows about the centre: 7 - 1.5 = 5.5.
  ball->SetSize({1, 3});
  EXPECT_NEAR(Physics2D::Raycast(origin, up).distance, 5.5f, 1e-4f) << "resized";
  ball->SetOffset({0, -1});
  EXPECT_NEAR(Physics2D::Raycast(origin, up).distance, 4.5f, 1e-4f) << "offset";
  ball->gameObject()->SetParent(board);  // keeps the local position (0, 7)
  // Centre at 2 + 7 - 1 = 8, less the half height 1.5, gives 6.5.
  board->transform().SetLocalPosition({0, 2, 0});
  EXPECT_NEAR(Physics2D::Raycast(origin, up).distance, 6.5f, 1e-4f) << "its parent moved";
  // The scale also shrinks the child's position and offset: the centre is at 2 + (7 - 1) * 0.5 =
  // 5, the half height is 0.75, so the face is at 4.25.
  board->transform().SetLocalScale({1, 0.5f, 1});
  EXPECT_NEAR(Physics2D::Raycast(origin, up).distance, 5.5f - 0.5f - 0.75f, 1e-4f) << "its parent shrank";

  RaycastHit2D kept = Physics2D::Raycast(origin, up);
  World::Destroy(board);
  // The destruction is carried through at the end of the frame, so the checks on the kept hit come
  // after this call. The ball goes with its parent.
  World::Get().EndOfFrame();
  EXPECT_FALSE(kept) << "a kept hit tests false once its collider is destroyed";
  EXPECT_FALSE(kept.gameObject);
  EXPECT_FALSE(Physics2D::Raycast(origin, up));
}

// Casts rebuild only the colliders whose placement may have moved; each step
// changes one link of the chain Root > Parent > Ball, then casts.
TEST_F(Physics2DTest, CastsFollowAChangeAnywhereAlongTheAncestorChain) {
  GameObject* root = Object("Root", {0, 0});
  GameObject* parent = Object("Parent", {0, 0});
  parent->SetParent(root);
  auto* ball = Box("Ball", {0, 5}, {1, 1});
  ball->gameObject()->SetParent(parent);
  // A second root, already raised by 2, to take over the parent halfway through the steps.
  GameObject* shifted = Object("Shifted", {0, 2});
  GameObject* neighbour = Box("Neighbour", {10, 0}, {1, 1})->gameObject();
  const Vec2 origin{0, 0}, up{0, 1};

  // The changes capture the objects by reference and run only when the loop reaches them, so each
  // row builds on the state the earlier rows left.
  struct Step {
    const char* what;
    std::function<void()> change;
    float distance;  // negative for a miss
  };
  // Distances are the ball's centre less its half height. Under the scaled root that is 2 + 5 * 2
  // - 1 = 11; after enabling it again, with the root at 3, it is 3 + 5 - 0.5 = 7.5. The half turn
  // puts the ball at y = -2, below a ray that goes up.
  const Step steps[] = {
      {"nothing changed yet", [] {}, 4.5f},
      {"the root moves", [&] { root->transform().SetLocalPosition({0, 1, 0}); }, 5.5f},
      {"the parent is reparented, keeping its local position",
       [&] { parent->SetParent(shifted); }, 6.5f},
      {"the new root scales", [&] { shifted->transform().SetLocalScale({1, 2, 1}); }, 2 + 10 - 1},
      {"the ball is reparented straight under the first root",
       [&] { ball->gameObject()->SetParent(root); }, 5.5f},
      {"an unrelated object moves", [&] { neighbour->transform().SetLocalPosition({10, 1, 0}); }, 5.5f},
      {"the ball is disabled", [&] { ball->SetEnabled(false); }, -1},
      {"its root moves while it is disabled", [&] { root->transform().SetLocalPosition({0, 3, 0}); }, -1},
      {"the ball is enabled again", [&] { ball->SetEnabled(true); }, 7.5f},
      {"the root turns half a circle", [&] { root->transform().SetLocalEulerAngles({0, 0, 180}); }, -1},
  };
  for (const Step& step : steps) {
    step.change();
    RaycastHit2D hit = Physics2D::Raycast(origin, up);
    if (step.distance < 0) {
      EXPECT_FALSE(hit) << step.what;
    } else {
      ASSERT_TRUE(hit) << step.what;
      EXPECT_EQ(hit.gameObject->name(), "Ball") << step.what;
      EXPECT_NEAR(hit.distance, step.distance, 1e-4f) << step.what;
    }
  }
}

TEST_F(Physics2DTest, DataSetsColliderFieldsAndBadValuesAreLoggedAndIgnored) {
  const TypeInfo* boxType = Reflection().Find("BoxCollider2D");
  const TypeInfo* polygonType = Reflection().Find("PolygonCollider2D");
  ASSERT_NE(boxType, nullptr);
  ASSERT_NE(polygonType, nullptr);
  EXPECT_TRUE(boxType->IsA(Reflection().Find("Collider2D")));
  ASSERT_TRUE(boxType->create && polygonType->create);

  auto* box = Object("Crate", {0, 0})->AddComponent<BoxCollider2D>();
  EXPECT_TRUE(boxType->FindProperty("size")->Set(box, Value::NewList({2, 4})));
  // A vector is accepted as a dictionary with x and y as well as a list, and whole numbers may be
  // mixed with fractions.
  EXPECT_TRUE(boxType->FindProperty("offset")->Set(box, Value::NewDict({{"x", 1}, {"y", 0.5f}})));
  EXPECT_EQ(box->size(), Vec2(2, 4));
  EXPECT_EQ(box->offset(), Vec2(1, 0.5f));
  Value size = boxType->FindProperty("size")->Get(box);
  ASSERT_TRUE(size.Is(ValueKind::List));
  EXPECT_EQ(size.AsList()->at(1), Value(4.f));

  // Capture starts only now, after the valid values were set, and stays open for the polygon's
  // warning too.
  LogCapture log;
  boxType->FindProperty("size")->Set(box, Value("big"));
  EXPECT_TRUE(log.Contains("BoxCollider2D.size on 'Crate' expects [x, y], got string")) << "wrong kind";
  EXPECT_EQ(box->size(), Vec2(2, 4));

  auto* zone = Object("Zone", {10, 0})->AddComponent<PolygonCollider2D>();
  polygonType->FindProperty("points")->Set(zone, Value::NewList({Value::NewList({0, 0}), Value::NewList({1, 0})}));
  EXPECT_TRUE(log.Contains("PolygonCollider2D.points on 'Zone' has 2 points; casts ignore it until it has three"));
  EXPECT_FALSE(Physics2D::Raycast({5, 0}, {1, 0})) << "a polygon of two points is never hit";
  // With a third point the same collider takes part in casts again: the ray from above meets the
  // triangle's flat top edge at y = 1.
  polygonType->FindProperty("points")->Set(zone, Value::NewList({Value::NewList({0, -1}), Value::NewList({1, 1}), Value::NewList({-1, 1})}));
  EXPECT_TRUE(Physics2D::Raycast({10, 5}, {0, -1}));

  boxType->FindProperty("enabled")->Set(box, Value(false));
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(Physics2D::Raycast({0, -5}, {0, 1}));
}

}  // namespace
