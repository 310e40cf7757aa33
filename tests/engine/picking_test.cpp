// What the picture shows under a ray: every primitive as the window draws it
// (not its bounding box), the nearest opaque one winning.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/picking.h"
#include "engine/scene/world.h"

using namespace eng;

namespace {

// World-space ray directions of length 1. They suit the table because its object stands 5 along z:
// a ray from the origin along z, or from (0, 5, 5) straight down, aims at its centre.
constexpr Vec3 kAlongZ{0, 0, 1};
constexpr Vec3 kDown{0, -1, 0};

// One ray against one shape. A field left out of an entry is value-initialized, so a case without
// euler stands unturned. The expected numbers follow from the sizes at scale 1: box and sphere
// reach 0.5 from the centre, cylinder and capsule 1 up and 0.5 sideways, and the cone narrows from
// radius 0.5 at y = -0.5 to its tip at y = 0.5. Halfway up, the cone's radius is 0.25, which gives
// 5 - 0.25 = 4.75.
const struct PrimitiveCase {
  const char* name;
  Mesh mesh;
  Vec3 scale, euler;  // the object stands at (0, 0, 5)
  Vec3 from, direction;
  // For the capsule's round end, the cap is centred at y = 0.5 and the ray runs at y = 0.95, so
  // the surface lies sqrt(0.25 - 0.2025) = 0.21794 before the axis.
  std::optional<float> distance;  // nothing: the ray passes beside the picture
} kPrimitives[] = {
    {.name = "box_face",
     .mesh = Mesh::Box,
     .scale = Vec3{1},
     .from = {0, 0, 0},
     .direction = kAlongZ,
     .distance = 4.5f},
    {.name = "box_turned_on_its_edge",
     .mesh = Mesh::Box,
     .scale = Vec3{1},
     .euler = {0, 45, 0},
     .from = {0, 0, 0},
     .direction = kAlongZ,
     .distance = 5.0f - 0.70711f},
    {.name = "sphere",
     .mesh = Mesh::Sphere,
     .scale = Vec3{2},
     .from = {0, 0, 0},
     .direction = kAlongZ,
     .distance = 4.0f},
    {.name = "sphere_missed_in_its_boxs_corner",
     .mesh = Mesh::Sphere,
     .scale = Vec3{1},
     .from = {0.45f, 0.45f, 0},
     .direction = kAlongZ,
     .distance = std::nullopt},
    {.name = "sphere_stretched_along_x",
     .mesh = Mesh::Sphere,
     .scale = {2, 1, 1},
     .from = {-5, 0, 5},
     .direction = {1, 0, 0},
     .distance = 4.0f},
    {.name = "cylinder_side",
     .mesh = Mesh::Cylinder,
     .scale = Vec3{1},
     .from = {0, 0.9f, 0},
     .direction = kAlongZ,
     .distance = 4.5f},
    {.name = "cylinder_above_its_top",
     .mesh = Mesh::Cylinder,
     .scale = Vec3{1},
     .from = {0, 1.1f, 0},
     .direction = kAlongZ,
     .distance = std::nullopt},
    {.name = "cylinder_cap",
     .mesh = Mesh::Cylinder,
     .scale = Vec3{1},
     .from = {0, 5, 5},
     .direction = kDown,
     .distance = 4.0f},
    {.name = "capsule_side",
     .mesh = Mesh::Capsule,
     .scale = Vec3{1},
     .from = {0, 0, 0},
     .direction = kAlongZ,
     .distance = 4.5f},
    {.name = "capsule_round_end",
     .mesh = Mesh::Capsule,
     .scale = Vec3{1},
     .from = {0, 0.95f, 0},
     .direction = kAlongZ,
     .distance = 5.0f - 0.21794f},
    {.name = "capsule_from_above",
     .mesh = Mesh::Capsule,
     .scale = Vec3{1},
     .from = {0, 5, 5},
     .direction = kDown,
     .distance = 4.0f},
    {.name = "cone_tip_from_above",
     .mesh = Mesh::Cone,
     .scale = Vec3{1},
     .from = {0, 5, 5},
     .direction = kDown,
     .distance = 4.5f},
    {.name = "cone_halfway_up",
     .mesh = Mesh::Cone,
     .scale = Vec3{1},
     .from = {0, 0, 0},
     .direction = kAlongZ,
     .distance = 4.75f},
    {.name = "cone_beside_its_narrow_top",
     .mesh = Mesh::Cone,
     .scale = Vec3{1},
     .from = {0.3f, 0.2f, 0},
     .direction = kAlongZ,
     .distance = std::nullopt},
    {.name = "cone_upside_down_meets_its_base_from_above",
     .mesh = Mesh::Cone,
     .scale = Vec3{1},
     .euler = {180, 0, 0},
     .from = {0.4f, 5, 5},
     .direction = kDown,
     .distance = 4.5f},
    {.name = "plane_from_above",
     .mesh = Mesh::Plane,
     .scale = Vec3{1},
     .from = {4, 5, 9},
     .direction = kDown,
     .distance = 5.0f},
    {.name = "quad",
     .mesh = Mesh::Quad,
     .scale = Vec3{1},
     .from = {0.4f, 0.4f, 0},
     .direction = kAlongZ,
     .distance = 5.0f},
};

class PickingPrimitive : public ::testing::TestWithParam<PrimitiveCase> {};

// The world holds a single object, so a hit can only come from the shape under test.
TEST_P(PickingPrimitive, MeetsThePrimitiveAsDrawn) {
  const PrimitiveCase& c = GetParam();
  World world;
  GameObject& o = world.createObject(c.name);
  o.transform().setPosition({0, 0, 5});
  o.transform().setEulerAngles(c.euler);
  o.transform().setLocalScale(c.scale);
  o.addComponent<MeshRenderer>().mesh = c.mesh;
  const auto hit = meshOnRay(world, Ray{c.from, glm::normalize(c.direction)});
  // Stops the test when just one side has a distance, so the dereferences below run only with both
  // set. A case that expects a miss ends at the return.
  ASSERT_EQ(hit.has_value(), c.distance.has_value());
  if (!hit) return;
  EXPECT_EQ(hit->gameObject, &o);
  EXPECT_NEAR(hit->distance, *c.distance, 2e-3f);
  // Recomputes the point from the ray, so a point left in the object's own turned or scaled space
  // fails even when the distance is right.
  EXPECT_NEAR(glm::distance(hit->point, c.from + glm::normalize(c.direction) * *c.distance), 0.0f, 2e-3f);
}

// The case names become part of the test names, so a new entry needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Primitives, PickingPrimitive, ::testing::ValuesIn(kPrimitives),
                         [](const auto& test) { return std::string(test.param.name); });

class PickingTest : public ::testing::Test {
 protected:
  // The sphere has radius 0.5, so a ray through its centre meets it 0.5 earlier. Tests use the
  // returned reference after making further balls, so it must stay valid as the world grows.
  GameObject& ball(const char* name, Vec3 at, float alpha = 1.0f) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = Mesh::Sphere;
    r.setColor(Color::rgb(0xff0000, alpha));
    return o;
  }
  std::optional<MeshHit> along(Vec3 from) { return meshOnRay(world, Ray{from, kAlongZ}); }
  World world;
};

// The nearest picture is met whatever the order of the objects; what is not
// drawn (inactive, switched off, see-through) hides nothing.
TEST_F(PickingTest, TheNearestDrawnPictureIsMet) {
  // The farther ball is made first, so taking the first object hit would give the wrong answer.
  GameObject& far = ball("far", {0, 0, 8});
  GameObject& near = ball("near", {0, 0, 4});
  EXPECT_EQ(along({0, 0, 0})->gameObject, &near);
  near.setActive(false);
  EXPECT_EQ(along({0, 0, 0})->gameObject, &far);
  // Undone first, so the next check rests on the switched-off renderer alone.
  near.setActive(true);
  near.getComponent<MeshRenderer>()->setEnabled(false);
  EXPECT_EQ(along({0, 0, 0})->gameObject, &far);
  // The near ball is still switched off, so the ray has to pass the glass and go on to the far
  // one.
  ball("glass", {0, 0, 2}, 0.35f);
  EXPECT_EQ(along({0, 0, 0})->gameObject, &far);
  EXPECT_FALSE(along({3, 0, 0}));
}

TEST_F(PickingTest, UnderAPixelLooksThroughTheMainCamera) {
  EXPECT_FALSE(meshUnderPixel(world, {10, 10})) << "no camera, nothing seen";
  GameObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>();
  GameObject& b = ball("ball", {0, 0, 6});
  const Screen& s = world.screen();
  const auto hit = meshUnderPixel(world, {s.width * 0.5f, s.height * 0.5f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &b);
  // The ball's front is at 6 - 0.5 = 5.5, so the distance counts from the camera's position, not
  // from its near plane.
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
  EXPECT_FALSE(meshUnderPixel(world, {5, 5}));
}

}  // namespace
