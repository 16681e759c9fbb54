/*
 * Runs the physics in a small world and checks what a game sees of it: ray and overlap queries,
 * touch callbacks, landings, joints and wheels. The tests that simulate spawn objects from JSON,
 * run frames and then read poses or the journal that the probes write. The query tests and the
 * comparison with Bullet run no frames, so they work on poses that were only just set. A frame is
 * a sixtieth of a second and a physics step a fiftieth, which is why a test that waits for a
 * contact runs several frames. The last test needs no world and compares type descriptions with
 * casts.
 */
#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <random>

#include "drive/allocation_counter.h"
#include "engine/base/text.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_proxy.h"
#include "engine/physics/joint.h"
#include "engine/physics/wheel.h"
#include "engine/render/mesh.h"
#include "engine/world/type.h"
#include "support/near.h"
#include "support/probe.h"
#include "support/world_test.h"

namespace vantora {
namespace {

class PhysicsTest : public WorldTest {
 protected:
  /// A square of triangles at y = 0.
  static void AddGround() {
    const Ref<Mesh> mesh = Resources::Make<Mesh>("ground");
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
      mesh->vertices.push_back({.position = Vec3(corner.x, 0, corner.y) * 200.f});
    }
    mesh->CloseQuad();
    mesh->Commit();
    Object::Create("ground")->Add<MeshCollider>()->mesh = mesh;
  }

  // Gives the distance to what the ray meets first, or -1 for a miss, which no hit can be mistaken
  // for.
  static float Reach(Vec3 from, Vec3 direction, LayerMask mask = kAllLayers, float length = 100) {
    RayHit hit;
    return Physics::CastRay({from, direction}, length, mask, hit) ? hit.distance : -1;
  }
};

TEST_F(PhysicsTest, QueriesMeetEveryFormButNotOneThatTheRayStartsIn) {
  AddGround();
  Spawn(
      R"([{"layer": 9, "position": [0, 10, 20], "scale": 2, "components": {"SphereCollider": {"radius": 2, "trigger": true}}},
      {"layer": 12, "position": [0, 10, 40], "rotation": [0, 90, 0], "components": {"BoxCollider": {"size": [10, 2, 2]}}},
      {"layer": 31, "position": [0, 10, 60], "components": {"CapsuleCollider": {"radius": 1, "height": 8, "axis": 2}}}])");
  // The sphere's radius doubles to 4, so it starts at 20 - 4 = 16. The turned box lies lengthwise
  // along the ray and starts at 40 - 5 = 35, and the capsule starts at 60 - 4 = 56.
  const Vec3 from(0, 10, 0);
  EXPECT_NEAR(Reach(from, kForward), 16, 1e-3);
  EXPECT_NEAR(Reach(from, kForward, LayerMask::Of(12)), 35, 1e-3);
  EXPECT_NEAR(Reach(from, kForward, LayerMask::Of(31), kInfinity), 56, 0.05);
  EXPECT_NEAR(Reach(from, -kUp), 10, 1e-3);
  // From inside a form the ray passes on to the next one: from the sphere's centre the box is 35 -
  // 20 = 15 away, and from the capsule's centre there is nothing left to meet.
  EXPECT_NEAR(Reach({0, 10, 20}, kForward), 15, 1e-3);
  EXPECT_NEAR(Reach({0, 10, 40}, kForward), 16, 0.05);
  EXPECT_EQ(Reach({0, 10, 60}, kForward), -1);
  EXPECT_EQ(Reach(from, kForward, kAllLayers, 0), -1);

  std::vector<RayHit> hits;
  Physics::CastRayAll({from, kForward}, 100, kAllLayers, hits);
  ASSERT_EQ(hits.size(), 3u);
  // Each of the three forms faces the ray head-on here, so the normal is the same whichever of
  // them comes second.
  EXPECT_TRUE(Near(hits[1].normal, -kForward));
  std::vector<Ref<Collider>> colliders;
  Physics::OverlapSphere({0, 10, 50}, 10.5f, kAllLayers, colliders);
  EXPECT_EQ(colliders.size(), 3u) << "ground, box and capsule";
  // The point is 3.5 off the centre on two axes, so about 4.95 away, which is more than the radii
  // 4 + 0.5. A test of boxes alone would say yes.
  EXPECT_FALSE(Physics::AnyInSphere({3.5f, 13.5f, 20}, 0.5f, kAllLayers)) << "inside the sphere's box only";
}

TEST_F(PhysicsTest, QueriesSeeMovesAndSwitchesOfTheSameFrame) {
  const Ref<Object> parent = Spawn(R"({"children": [{"layer": 9, "components": {"SphereCollider": {"radius": 1}}}]})");
  const Ref<Object> target = parent->Child(0);
  // No frame runs between a move and its query, so the query itself has to take in the new pose.
  // The pose is set on the collider's parent, by a small step as well as a large one.
  for (const float z : {20.f, 20.5f, 70.f}) {
    parent->SetPosition({0, 0, z});
    EXPECT_NEAR(Reach(kZero, kForward, LayerMask::Of(9)), z - 1, 1e-3);
  }
  target->SetLayer(30);
  EXPECT_EQ(Reach(kZero, kForward, LayerMask::Of(9)), -1);
  EXPECT_NEAR(Reach(kZero, kForward, LayerMask::Of(30)), 69, 1e-3);
  parent->SetActive(false);
  EXPECT_EQ(Reach(kZero, kForward), -1);
}

// A touch between colliders is a yes or no, which passes over what a plane shows to be apart and against a mesh stops
// at the first triangle that touches. Its answers must be those of Bullet's pair test, which finds every contact point
// of every triangle, also where a shape only grazes the mesh or another shape, lies across a ridge or is sunk in it.
TEST_F(PhysicsTest, ATouchAnswersAsBulletsFullPairTest) {
  constexpr int kSquares = 16;
  constexpr float kSquare = 4;
  const auto height = [](float x, float z) { return 3 * std::sin(x * 0.4f) * std::cos(z * 0.3f); };
  const Ref<Mesh> mesh = Resources::Make<Mesh>("bumps");
  for (int i = 0; i <= kSquares; ++i) {
    for (int j = 0; j <= kSquares; ++j) {
      const float x = i * kSquare, z = j * kSquare;
      mesh->vertices.push_back({.position = {x, height(x, z), z}});
    }
  }
  for (std::uint32_t i = 0; i < kSquares; ++i) {
    for (std::uint32_t j = 0; j < kSquares; ++j) {
      // Vertices are stored row by row, 17 to a row, so `across` is the same corner one row on.
      // Square (1, 2) has corner 19 and across 36, and gives the triangles 19, 20, 36 and 36, 20,
      // 37.
      const std::uint32_t corner = i * (kSquares + 1) + j, across = corner + kSquares + 1;
      mesh->indices.insert(mesh->indices.end(), {corner, corner + 1, across, across, corner + 1, across + 1});
    }
  }
  mesh->Commit();
  const Ref<Object> ground = Spawn(R"({"scale": [1, 1.5, 1]})");
  ground->Add<MeshCollider>()->mesh = mesh;
  Spawn(R"([{"name": "box", "components": {"BoxCollider": {"size": [3, 0.5, 2], "trigger": true}}},
      {"name": "capsule", "components": {"CapsuleCollider": {"radius": 0.6, "height": 4, "axis": 0, "trigger": true}}},
      {"name": "ball", "components": {"SphereCollider": {"radius": 1.2, "trigger": true}}},
      {"name": "crate", "components": {"BoxCollider": {"size": [1, 2, 1.5]}}}])");
  ColliderProxy& ground_proxy = ColliderProxy::Of(*ground->Get<Collider>());

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  const auto full_pair_test = [&](btCollisionObject& a, btCollisionObject& b) {
    struct Result : btCollisionWorld::ContactResultCallback {
      btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports points of shapes that are near but still apart, with a distance
        // above zero; those do not count as a touch.
        touching |= point.getDistance() <= 0;
        return 0;
      }
      bool touching = false;
    } result;
    world.contactPairTest(&a, &b, result);
    return result.touching;
  };
  // A sphere is tested as a ball of its own, unturned.
  btSphereShape ball(1.2f);
  btCollisionObject ball_solid;
  ball_solid.setCollisionShape(&ball);

  std::mt19937 random(7);
  // A shape's centre keeps one square, 4 units, away from the mesh's border. The capsule, the
  // longest of the three, reaches 2 from its centre, so no shape hangs over the border.
  std::uniform_real_distribution<float> across(kSquare, (kSquares - 1) * kSquare), off(-2.5f, 2.5f), turn(-180, 180);
  std::map<std::string, std::pair<int, int>> touching_and_apart;
  for (int trial = 0; trial < 300; ++trial) {
    for (const char* name : {"box", "capsule", "ball"}) {
      Object& shape = *FindObject(name);
      const float x = across(random), z = across(random);
      // The ground's scale stretches its heights by 1.5, so the same factor puts the centre within
      // about 2.5 of the surface, above or below, and both answers come up.
      shape.SetPosition({x, 1.5f * height(x, z) + off(random), z});
      const bool round = std::string_view(name) == "ball";
      if (!round) shape.SetRotation(FromEuler(turn(random), turn(random), turn(random)));
      ColliderProxy& proxy = ColliderProxy::Of(*shape.Get<Collider>());
      // The trial moves shapes without running a frame, so both proxies are refreshed before their
      // centre or solid is read.
      ASSERT_TRUE(proxy.Refresh() && ground_proxy.Refresh());
      ball_solid.setWorldTransform(
          btTransform(btQuaternion::getIdentity(), {proxy.center.x, proxy.center.y, proxy.center.z}));
      btCollisionObject& solid = round ? ball_solid : proxy.Solid();
      const bool expected = full_pair_test(solid, ground_proxy.Solid());
      SCOPED_TRACE(testing::Message() << name << " at " << shape.Position().x << ", " << shape.Position().y << ", "
                                      << shape.Position().z << " in trial " << trial);
      // Bullet has to agree with itself when the pair is swapped, or its answer is no measure for
      // the two checks below; the test ends here if it does not.
      ASSERT_EQ(full_pair_test(ground_proxy.Solid(), solid), expected);
      EXPECT_EQ(proxy.Touches(ground_proxy), expected);
      EXPECT_EQ(ground_proxy.Touches(proxy), expected);
      ++(expected ? touching_and_apart[name].first : touching_and_apart[name].second);
    }
  }
  // The crate's centre strays up to 2.5 from the other's on each axis, so up to about 4.3 in all:
  // some pairs overlap and others are clearly apart.
  std::uniform_real_distribution<float> near(-2.5f, 2.5f);
  ColliderProxy& crate = ColliderProxy::Of(*FindObject("crate")->Get<Collider>());
  for (int trial = 0; trial < 300; ++trial) {
    for (const char* name : {"box", "capsule"}) {
      Object& shape = *FindObject(name);
      shape.SetPosition({0, 50, 0});
      shape.SetRotation(FromEuler(turn(random), turn(random), turn(random)));
      crate.collider.GetObject().SetPosition(Vec3(near(random), 50 + near(random), near(random)));
      crate.collider.GetObject().SetRotation(FromEuler(turn(random), turn(random), turn(random)));
      ColliderProxy& proxy = ColliderProxy::Of(*shape.Get<Collider>());
      ASSERT_TRUE(proxy.Refresh() && crate.Refresh());
      const bool expected = full_pair_test(proxy.Solid(), crate.Solid());
      SCOPED_TRACE(testing::Message() << "crate against " << name << " in trial " << trial);
      ASSERT_EQ(full_pair_test(crate.Solid(), proxy.Solid()), expected);
      EXPECT_EQ(proxy.Touches(crate), expected);
      EXPECT_EQ(crate.Touches(proxy), expected);
      const std::string pair = std::string("crate and ") + name;
      ++(expected ? touching_and_apart[pair].first : touching_and_apart[pair].second);
    }
  }
  // Enough of either answer for the comparison to mean something.
  for (const auto& [name, counts] : touching_and_apart) {
    EXPECT_GT(counts.first, 60) << name;
    EXPECT_GT(counts.second, 60) << name;
  }
}

TEST_F(PhysicsTest, AKinematicBodyMovedByItsPoseTriggersOnStaticGround) {
  AddGround();
  const Ref<Object> plane = Spawn(R"({"name": "plane", "layer": 30, "position": [0, 20, 0],
      "components": {"Body": {"kinematic": true}, "Probe": {}}, "children": [{"components": {"BoxCollider": {"size": 4, "trigger": true}}}]})");
  // Reading the journal gives the entries since it was last read, so a touch that merely goes on
  // gives an empty text.
  const auto touches_at = [&](float y) {
    plane->SetPosition({0, y, 0});
    RunFrames(3);
    return Probe::Journal("touch");
  };
  // The box reaches 2 below the plane, so at 3 it is clear of the ground, at 1 it has entered, at
  // 0 it is still in, and at 9 it has left.
  EXPECT_EQ(touches_at(3), "");
  EXPECT_EQ(touches_at(1), "plane.touch-enter");
  EXPECT_EQ(touches_at(0), "");
  EXPECT_EQ(touches_at(9), "plane.touch-exit");
  Physics::SetLayersMeet(0, 30, false);
  EXPECT_EQ(touches_at(1), "");
}

TEST_F(PhysicsTest, AContactCallbackMayDestroyOrSwitchOffEitherSide) {
  const std::function<void(Object&)> acts[] = {[](Object& object) { DestroyNow(&object); },
                                               [](Object& object) { object.SetActive(false); },
                                               [](Object& object) { Destroy(&object); }};
  for (const char* entry : {"a.touch-enter", "a.touch-exit", "a.touch-solid"}) {
    for (const bool own : {true, false}) {
      for (const auto& act : acts) {
        SCOPED_TRACE(testing::Message() << entry << (own ? ", own" : ", other") << ", act " << &act - acts);
        const bool solid = Contains(entry, "solid");
        // Two receivers on each side, so that one acts while others are still to be told.
        const std::string side =
            fmt::format(R"("components": {{"Body": {{"kinematic": {}}}, "Probe": {{}}, "Probe#2": {{}},
            "SphereCollider": {{"trigger": {}}}}})",
                        !solid, !solid);
        const Ref<Object> a = Spawn(fmt::format(R"({{"name": "a", "position": [0, 0, 3], {}}})", side));
        const Ref<Object> b = Spawn(fmt::format(R"({{"name": "b", "position": [0, 0, -3], {}}})", side));
        if (solid) {
          a->Get<Body>()->use_gravity = b->Get<Body>()->use_gravity = false;
          a->Get<Body>()->velocity = -kForward * 20.f;
        }
        const Ref<Object> target = own ? a : b;
        // Assigning the whole map drops the last round's reaction, which refers to that round's
        // variables. The check on the target matters because a second receiver may report the same
        // contact after the first has acted.
        Probe::s_reactions = {{entry, [&](Probe&) {
                                 if (target && target->IsActive()) act(*target);
                               }}};
        // The loop stops once either object is gone, since the next line moves `a`. A trigger `a`
        // passes through `b`, half a unit a frame from 3 down to -11.5, so it can both enter and
        // leave; a solid `a` flies at `b` by its own velocity.
        for (int frame = 0; frame < 30 && a && b; ++frame) {
          if (!solid) a->SetPosition({0, 0, 3 - frame * 0.5f});
          RunFrames();
        }
        EXPECT_NE(Probe::Journal(entry), "") << "the contact came";
        DestroyNow(a);
        DestroyNow(b);
        RunFrames();
      }
    }
  }
}

TEST_F(PhysicsTest, DebrisFallsThroughWhatItReportsAndASolidBodyLands) {
  AddGround();
  const Ref<Object> debris = Spawn(R"([
      {"name": "debris", "position": [20, 5, 0], "components": {"Body": {}, "SphereCollider": {"trigger": true}, "Probe": {}}},
      {"name": "crate", "position": [0, 9, 0], "components": {"Body": {"interpolate": true}, "BoxCollider": {"size": 2}, "Probe": {}}}])");
  // The body is taken away from within its own callback, so the debris stops just below the
  // ground, where it left it.
  Probe::s_reactions["debris.touch-exit"] = [](Probe& probe) { DestroyNow(probe.Get<Body>()); };
  RunSeconds(4);
  EXPECT_EQ(Probe::Journal("touch"), "debris.touch-enter debris.touch-exit crate.touch-solid");
  EXPECT_NEAR(debris->Position().y, -0.6, 0.2);
  EXPECT_NEAR(FindObject("crate")->Position().y, 1, 0.1);
}

TEST_F(PhysicsTest, EachPartOfABodyMeetsOthersWithItsOwnSurface) {
  WriteContent("physics/rubber.json", R"({"bounciness": 1})");
  WriteContent("physics/ice.json", R"({"friction": 0})");
  struct Trial {
    std::string below;  ///< The material of the body's lower part, the only one that touches the slab.
    std::string slab;
    float height;  ///< Of the fall onto the slab.
    float speed;   ///< Along it, at the start.
    float bounced;
    float slid;  ///< In a second and a half.
  };
  // The first two rows show that a bounce needs both surfaces to be bouncy, the last that one
  // surface without friction is enough to keep the full speed: 5 * 1.5 = 7.5. The parent's sphere
  // has no material, so a body that used that collider's surface for all its parts would fail the
  // first row.
  const std::vector<Trial> trials = {
      {R"("rubber")", R"("rubber")", 3, 0, 3, 0},
      {R"("rubber")", "null", 3, 0, 0, 0},
      {"null", "null", 0, 5, 0, 4.7f},
      {R"("ice")", "null", 0, 5, 0, 7.5f},
  };
  for (std::size_t i = 0; i < trials.size(); ++i) {
    const Trial& trial = trials[i];
    const std::string z = std::to_string(100 * i);
    Spawn(R"({"position": [0, 0, )" + z + R"(], "components": {"BoxCollider": {"size": [40, 1, 40], "material": )" +
          trial.slab + "}}}");
    const Ref<Object> load = Spawn(R"({"position": [0, )" + std::to_string(2 + trial.height) + ", " + z +
                                   R"(], "components": {"Body": {"freeze_rotation": true}, "SphereCollider": {}},
        "children": [{"position": [0, -1, 0], "components": {"BoxCollider": {"material": )" +
                                   trial.below + "}}}]}");
    load->Get<Body>()->velocity = {trial.speed, 0, 0};
    float lowest = kInfinity;
    float rise = 0;
    for (int frame = 0; frame < 90; ++frame) {
      RunFrames();
      // While the load falls it is itself the lowest point, so the rise stays 0 until it turns;
      // after that the rise is the height of the bounce.
      lowest = std::min(lowest, load->Position().y);
      rise = std::max(rise, load->Position().y - lowest);
    }
    SCOPED_TRACE(i);
    EXPECT_NEAR(rise, trial.bounced, 0.5f);
    if (trial.speed > 0) {
      EXPECT_NEAR(load->Position().x, trial.slid, 0.3f);
    }
  }
}

TEST_F(PhysicsTest, PushesCountByKindAndAnExplosionAtTheCentreGoesUp) {
  const Ref<Body> body = Spawn(R"({"components": {"Body": {"mass": 2, "use_gravity": false}}})")->Get<Body>();
  // With mass 2, the force acts for one step of 0.02 s and gives a speed of 100 / 2 * 0.02 = 1,
  // the velocity change gives 3, and the impulse gives 10 / 2 = 5. Over two seconds that makes 2,
  // 6 and 10. The explosion sits exactly on the body, where no direction leads away from it, so up
  // is the expected one.
  body->AddForce({100, 0, 0});
  body->AddForce({0, 0, 3}, Push::kVelocityChange);
  body->AddExplosionForce(10, kZero, 0, 0, Push::kImpulse);
  RunSeconds(2);
  EXPECT_TRUE(Near(body->GetObject().Position(), {2, 10, 6}, 0.15f));
}

TEST_F(PhysicsTest, ARopeLinkHangsUntilItsLimitIsSetToZero) {
  const Ref<Object> link = Spawn(R"([
      {"components": {"Body": {}, "SwingTwistJoint": {"connected_body": "hook", "anchor": [0, 1, 0], "axis": [0, 1, 0]}}},
      {"name": "hook", "position": [0, 1, 0], "components": {"Body": {"kinematic": true}}}])");
  RunSeconds(1);
  FindObject("hook")->Move({0, 1, 0});
  RunSeconds(2);
  EXPECT_TRUE(Near(link->Position(), {0, 1, 0}, 0.1f));
  // A limit of zero gives way under the link's own weight, and the joint is then gone. From a
  // height of 1, a second of free fall is about 4.9, down to about -3.9.
  link->Get<Joint>()->break_force = 0;
  RunSeconds(1);
  EXPECT_FALSE(link->Get<Joint>());
  EXPECT_LT(link->Position().y, -3);
}

TEST_F(PhysicsTest, DrivenWheelsCarryAVehicleForward) {
  AddGround();
  WriteContent("templates/wheel.json",
               R"({"components": {"Wheel": {"motor_torque": 0.25, "spring": 8, "damper": 1}}})");
  const Ref<Object> car =
      Spawn(R"({"position": [0, 1, 0], "layer": 9, "components": {"Body": {}, "BoxCollider": {"size": [2, 0.4, 4]}},
      "children": [{"template": "wheel", "position": [-1, 0, -2]}, {"template": "wheel", "position": [1, 0, -2]},
                   {"template": "wheel", "position": [-1, 0, 2]}, {"template": "wheel", "position": [1, 0, 2]}]})");
  RunSeconds(4);
  // From rest, 16 in 4 seconds is a steady acceleration of 2: half of 2 * 4 * 4.
  EXPECT_TRUE(Near(car->Position(), {0, 0.85f, 16}, 1));
  EXPECT_GT(car->GetInTree<Wheel>()->TurnsPerMinute(), 100);
}

// The library's pools hold a few hundred contacts; a crowd of more must still land, on what it takes from the heap.
TEST_F(PhysicsTest, MoreCratesLandAtOnceThanThePoolsHold) {
  AddGround();
  std::vector<Ref<Object>> crates;
  // The crates are 2 wide and 5 apart, so none rests on another. They start at the same height, so
  // 300 landings come together.
  for (int x = 0; x < 20; ++x) {
    for (int z = 0; z < 15; ++z) {
      crates.push_back(Spawn(fmt::format(R"({{"position": [{}, 3, {}], "components": {{"Body": {{}},
          "BoxCollider": {{"size": 2}}}}}})",
                                         x * 5 - 50, z * 5 - 50)));
    }
  }
  RunSeconds(2);
  int landed = 0;
  for (const Ref<Object>& crate : crates) landed += std::abs(crate->Position().y - 1) < 0.2f;
  EXPECT_EQ(landed, 300);
}

/// Counts the touches that begin, without the journal, which allocates.
class TouchCount : public Component {
 public:
  static void Describe(Type<TouchCount>&) {}
  void OnTriggerEnter(Collider&) override { ++begun; }

  int begun = 0;
};
VANTORA_COMPONENT(TouchCount);

// What a flight meets for the first time, a collider that it touches or a wreck's piece that starts to fall, made its
// room when it was made: in flight nothing allocates. The first case, a touch that goes on, shows that the frames
// allocate nothing else.
TEST_F(PhysicsTest, AFirstTouchAndAFirstFallAllocateNothing) {
  // Another test here switches this pair of layers off, so this one sets the pair itself instead
  // of relying on what it finds.
  Physics::SetLayersMeet(0, 30, true);
  const Ref<Object> plane = Spawn(R"({"layer": 30, "components": {"Body": {"kinematic": true}, "TouchCount": {},
      "BoxCollider": {"size": 2, "trigger": true}}})");
  Spawn(R"([{"components": {"BoxCollider": {}}}, {"position": [0, 0, 50], "components": {"BoxCollider": {}}},
      {"position": [0, 0, 100], "components": {"CapsuleCollider": {"axis": 0}}},
      {"position": [0, 0, 150], "components": {"SphereCollider": {}}}])");
  // Two pieces of a wreck: the first starts to fall before the flight below, the second in the middle of it.
  const Ref<Object> pieces[] = {
      Spawn(
          R"({"active": false, "position": [0, -50, 0], "components": {"Body": {}, "BoxCollider": {"trigger": true}}})"),
      Spawn(R"({"active": false, "position": [5, -50, 0], "components": {"Body": {}, "BoxCollider": {"trigger": true}},
          "children": [{"position": [0, 1, 0], "components": {"SphereCollider": {}}}]})")};
  // A wreck's pieces, switched on in flight, make their shapes' forms with the building, as these do.
  for (const Ref<Object>& piece : pieces) {
    for (Collider* collider : piece->GetAllInTree<Collider>(Inactive::kInclude)) collider->PrepareSolid();
  }
  pieces[0]->SetActive(true);
  // The touch at 0 and the first piece's fall begin here, before anything is counted, so that the
  // first case below measures frames in which nothing new starts.
  RunFrames(3);
  // The physics steps 50 times a second, so a frame may have no step: each case runs three frames, or until its touch
  // has begun.
  const auto allocations_in_frames = [&](auto done) {
    const std::uint64_t before = AllocationCount();
    for (int frame = 0; frame < 3 && !done(); ++frame) RunFrames();
    return AllocationCount() - before;
  };
  for (const float z : {0.f, 50.f, 100.f, 150.f}) {
    SCOPED_TRACE(testing::Message() << "at " << z);
    const int begun = plane->Get<TouchCount>()->begun;
    plane->SetPosition({0, 0, z});
    EXPECT_EQ(allocations_in_frames([&] { return plane->Get<TouchCount>()->begun > begun; }), 0u);
    // At 0 the plane has been touching its box since the frames above, so nothing is added; each
    // later place adds one.
    EXPECT_EQ(plane->Get<TouchCount>()->begun, begun + (z > 0)) << "a new touch, or the same going on";
  }
  pieces[1]->SetActive(true);
  EXPECT_EQ(allocations_in_frames([] { return false; }), 0u) << "the second piece starts";
  // Had the piece stood still, the count of zero above would prove nothing about a fall.
  EXPECT_LT(pieces[1]->Position().y, -50) << "and falls";
}

// Bodies find their colliders by the classes' descriptions rather than by casting: a collider class that did not
// name its base would be left out of every body.
TEST(PhysicsTypesTest, DescriptionsAgreeWithCastsOnWhatIsAColliderOrABody) {
  for (const TypeInfo* type : TypeInfo::All()) {
    if (!type->create) continue;
    const std::unique_ptr<Component> component(type->create());
    EXPECT_EQ(type->Extends(TypeOf<Collider>()), dynamic_cast<Collider*>(component.get()) != nullptr) << type->name;
    EXPECT_EQ(type->Extends(TypeOf<Body>()), dynamic_cast<Body*>(component.get()) != nullptr) << type->name;
  }
  // The relation runs one way, from the derived class to its base.
  EXPECT_TRUE(TypeOf<MeshCollider>().Extends(TypeOf<Collider>()));
  EXPECT_FALSE(TypeOf<Collider>().Extends(TypeOf<MeshCollider>()));
}

}  // namespace
}  // namespace vantora
