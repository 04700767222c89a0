// Gathering a frame from the scene, headless: what is drawn, how it is grouped and in what order.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "platform/anim/Poses.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRegistry.h"
#include "platform/render/RenderList.h"
#include "platform/routine/Time.h"
#include "platform/render/DemoScene.h"

namespace {

// Each test fills `scene`, starts it and calls Build, then reads `frame`. A batch there is a range
// of `frame.instances`, from `first` for `count` entries, sharing one pass and mesh. Column 3 of
// an instance's `model` is its position, and columns 0 to 2 are its axes with their scale.
class RenderListTest : public ::testing::Test {
 protected:
  // The camera stands behind and above the origin and looks towards +z, so for objects on the
  // ground along the z axis a larger z means farther away. The ordering tests rely on this.
  void SetUp() override {
    camera = scene.CreateObject("Camera");
    camera->localPosition = {0, 5, -10};
    camera->LookAt({0, 0, 0});
    camera->AddComponent<Camera>()->backgroundColor = demo::SKY;
  }
  // Gives the first matching batch, or null when there is none. One mesh can have several batches
  // in a pass, for instance when surfaces differ, so this need not cover all its instances. The
  // pointer leads into `frame.batches` and should not be used after another Build.
  const DrawBatch* Find(DrawPass pass, const std::string& mesh) const {
    for (const auto& b : frame.batches)
      if (b.pass == pass && b.mesh == MeshRegistry::IndexOf(mesh)) return &b;
    return nullptr;
  }
  // Adds up instances, not batches, so the result does not depend on how the draws were grouped.
  int Count(DrawPass pass) const {
    int n = 0;
    for (const auto& b : frame.batches)
      if (b.pass == pass) n += static_cast<int>(b.count);
    return n;
  }
  void Build() { list.Build(scene, frame); }

  Scene scene;
  // Owned by `scene`, like the other object pointers in these tests.
  SceneObject* camera = nullptr;
  RenderList list;
  RenderFrame frame;
};

// Six renderers go in and only "A" may come out. Each of the others fails for one reason: an
// inactive parent, a disabled component, an unknown mesh, zero alpha, or a place behind the camera
// (z -30, with the camera at -10 looking towards +z).
TEST_F(RenderListTest, DrawsActiveEnabledRenderersOfKnownModels) {
  demo::AddRenderer(scene.CreateObject("A"), "cube", Color(1, 0, 0));
  SceneObject* hidden = scene.CreateObject("Hidden");
  demo::AddRenderer(scene.CreateObject("Child", hidden), "cube", Color(1, 0, 0));
  demo::AddRenderer(scene.CreateObject("Disabled"), "cube", Color(1, 0, 0))->SetEnabled(false);
  demo::AddRenderer(scene.CreateObject("Unknown"), "teapot", Color(1, 0, 0));
  demo::AddRenderer(scene.CreateObject("Invisible"), "cube", Color(1, 0, 0, 0));
  demo::AddRenderer(scene.CreateObject("Behind"), "cube", Color(1, 0, 0))->gameObject->localPosition = {0, 5, -30};
  scene.Start();
  // Only the parent is switched off. The child's own renderer stays enabled, so it must be left
  // out because of the state above it.
  hidden->SetActive(false);
  Build();
  ASSERT_TRUE(frame.hasCamera);
  EXPECT_EQ(frame.clearColor, demo::SKY);
  EXPECT_EQ(Count(DrawPass::OPAQUE), 1);
  // Counts batches of every pass, so a skipped object may not leave a shadow or an empty batch
  // behind either.
  EXPECT_EQ(frame.batches.size(), 1u);
}

TEST_F(RenderListTest, NoCameraDrawsNothing) {
  // The camera's object stays active and only its component is disabled, which must be enough for
  // the frame to have no camera.
  camera->GetComponent<Camera>()->SetEnabled(false);
  demo::AddRenderer(scene.CreateObject("A"), "cube", Color(1, 0, 0));
  scene.Start();
  Build();
  EXPECT_FALSE(frame.hasCamera);
  EXPECT_TRUE(frame.batches.empty());
}

TEST_F(RenderListTest, HundredsOfFiguresShareOneBatchWithTheirOwnColours) {
  // Twenty rows of twenty: `i % 20` picks the column and the whole-number division `i / 20` the
  // row. The red i / 400 differs for every figure and so serves as its identity below.
  for (int i = 0; i < 400; ++i)
    demo::Figure(scene, nullptr, {(i % 20 - 10) * 0.3f, 0, (i / 20) * 0.3f}, Color(i / 400.0f, 0.5f, 0.2f), "Idle1");
  scene.Start();
  Build();
  const DrawBatch* b = Find(DrawPass::OPAQUE, "meeple");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->count, 400u);
  std::set<float> reds;
  // A set drops duplicates, so 400 distinct reds mean that no figure was lost, drawn twice or
  // given another's colour.
  for (std::uint32_t i = b->first; i < b->first + b->count; ++i) reds.insert(frame.instances[i].color.r);
  EXPECT_EQ(reds.size(), 400u);
  // One batch per pass and model: meeples and their shadows.
  EXPECT_EQ(frame.batches.size(), 2u);
  EXPECT_EQ(Count(DrawPass::SHADOW), 400);
}

TEST_F(RenderListTest, PoseMovesTheBodysDrawMatrixOnly) {
  SceneObject* f = demo::Figure(scene, nullptr, {1, 0, 2}, Color(1, 0, 0), "Run", 0);
  scene.Start();
  scene.Tick(0.4f);  // into the stride
  SceneObject* body = f->FindChild("Body");
  // Taken before Build, so that the last check can show that building the frame left the scene's
  // own transform alone.
  const glm::mat4 sceneWorld = body->LocalToWorld();
  Build();
  const DrawBatch* b = Find(DrawPass::OPAQUE, "meeple");
  ASSERT_NE(b, nullptr);
  const glm::mat4& drawn = frame.instances[b->first].model;
  auto* animator = f->GetComponent<Animator>();
  // The pose is multiplied on the right, so it acts in the body's own space before the body is
  // placed in the world. It is evaluated at the animator's own time, the moment the frame was
  // built for.
  const glm::mat4 expected = sceneWorld * Poses::Evaluate("Run", animator->StateSeconds()).Matrix();
  for (int c = 0; c < 4; ++c) EXPECT_LT(glm::distance(drawn[c], expected[c]), 1e-4f);
  // Column 1 is the body's up axis. Without this check, a pose that did nothing would pass the
  // comparison above.
  EXPECT_GT(glm::distance(drawn[1], sceneWorld[1]), 0.01f);  // leaning
  EXPECT_EQ(f->Position(), glm::vec3(1, 0, 2));
  EXPECT_EQ(body->LocalToWorld(), sceneWorld);
}

// The renderer reads how to draw from the renderer's flags and its model, whatever the objects
// are called.
TEST_F(RenderListTest, PosingAndTheSmallModelFollowTheRendererFlagsNotTheNames) {
  SceneObject* unposed = demo::Figure(scene, nullptr, {-1, 0, 2}, Color(1, 0, 0), "Run", 0);
  // With the flag off, the running animation on the parent must not reach this body, though it is
  // still called "Body".
  unposed->FindChild("Body")->GetComponent<MeshRenderer>()->posedByParent = false;
  SceneObject* posed = demo::Figure(scene, nullptr, {1, 0, 2}, Color(0, 1, 0), "Run", 0);
  posed->FindChild("Body")->name = "Gadget";
  // Far away, so small on screen: the figure's model steps down to its lightest one, and a model
  // with no lighter one stays itself.
  SceneObject* far = demo::Figure(scene, nullptr, {0, 0, 60}, Color(0, 0, 1), "Idle1");
  far->name = "Gadget";
  // The reverse case: the name suggests a figure but the mesh is a cube, so even at this distance
  // it must stay a cube.
  demo::AddRenderer(scene.CreateObject("Meeple", nullptr), "cube", Color(1, 1, 0), false)->gameObject->localPosition = {
      0.5f, 0, 60};
  scene.Start();
  scene.Tick(0.4f);  // into the stride
  Build();
  const DrawBatch* big = Find(DrawPass::OPAQUE, "meeple");
  const DrawBatch* small = Find(DrawPass::OPAQUE, "meeple-card");
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  ASSERT_EQ(big->count, 2u);
  ASSERT_EQ(small->count, 1u);
  const DrawBatch* cube = Find(DrawPass::OPAQUE, "cube");
  ASSERT_NE(cube, nullptr);
  EXPECT_EQ(cube->count, 1u);
  EXPECT_EQ(frame.instances[small->first].color.b, 1.0f);
  for (std::uint32_t i = big->first; i < big->first + big->count; ++i) {
    const DrawInstance& d = frame.instances[i];
    // Both near figures are equally far from the camera, so their order in the batch says nothing.
    // Colour tells them apart: red is the unposed one, green the posed one.
    if (d.color.r == 1.0f && d.color.g == 0.0f) {
      // Compared exactly, because an unposed body is drawn with its scene matrix untouched.
      EXPECT_EQ(d.model, unposed->FindChild("Body")->LocalToWorld());
    } else if (d.color.g == 1.0f && d.color.r == 0.0f) {
      EXPECT_GT(glm::distance(d.model[1], posed->FindChild("Gadget")->LocalToWorld()[1]), 0.01f);  // leaning
    } else {
      ADD_FAILURE() << "a far figure drawn with the full model";
    }
  }
}

// The arrow is turned half round and scaled to 0.45. Were the dip applied in its own space, a dip
// of -0.2 would become a rise of 0.09. Applied in the parent's space, it lowers the arrow by the
// full 0.2.
TEST_F(RenderListTest, AnArrowBobsInItsParentsSpaceWhateverItsOwnTurnAndScale) {
  SceneObject* popPoint = scene.CreateObject("PopPoint");
  popPoint->localPosition = {0, 0.3f, 0};
  SceneObject* arrow = scene.CreateObject("EntryArrow", popPoint);
  arrow->localPosition = {0, 1.35f, 0};
  arrow->localScale = glm::vec3(0.45f);
  arrow->localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1));
  demo::AddRenderer(arrow, "arrow", Color(1, 1, 1, 1));
  auto* animator = arrow->AddComponent<Animator>();
  scene.Start();
  animator->Play("ArrowAnimationEntry");
  scene.Tick(0.4f);  // the bottom of the dip
  Build();
  const DrawBatch* b = Find(DrawPass::OPAQUE, "arrow");
  ASSERT_NE(b, nullptr);
  const glm::mat4& drawn = frame.instances[b->first].model;
  const float dip = Poses::Evaluate("ArrowAnimationEntry", animator->StateSeconds()).translation.y;
  EXPECT_LT(dip, -0.1f);
  // The parent's height, the arrow's own height and the dip simply add up, as the parent is
  // neither turned nor scaled.
  EXPECT_NEAR(drawn[3].y, 0.3f + 1.35f + dip, 1e-4f);
  EXPECT_NEAR(drawn[1].y, -0.45f, 1e-4f);  // still upside down, still its size
  // The scene still has the arrow at 0.3 + 1.35 = 1.65, since the dip exists only in the draw
  // matrix.
  EXPECT_LT(glm::distance(arrow->Position(), glm::vec3(0, 1.65f, 0)), 1e-5f);
}

TEST_F(RenderListTest, ShadowsFollowTheFlagAndFadeAsTheFigureRises) {
  SceneObject* low = demo::Figure(scene, nullptr, {0, 0, 0}, Color(1, 0, 0), "Idle1");
  SceneObject* high = demo::Figure(scene, nullptr, {2, 2.5f, 0}, Color(1, 0, 0), "Idle1");
  SceneObject* off = demo::Figure(scene, nullptr, {-2, 0, 0}, Color(1, 0, 0), "Idle1");
  // The flag sits on the body's renderer, and turning it off removes the shadow while the figure
  // itself stays.
  off->FindChild("Body")->GetComponent<MeshRenderer>()->castShadows = false;
  scene.Start();
  Build();
  const DrawBatch* b = Find(DrawPass::SHADOW, "quad");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->count, 2u);
  const DrawInstance& a = frame.instances[b->first];
  const DrawInstance& c = frame.instances[b->first + 1];
  // The order of the two shadows is not assumed. They are told apart by x: the low figure stands
  // at 0 and the high one at 2.
  const DrawInstance& near = a.model[3].x < 1 ? a : c;
  const DrawInstance& far = a.model[3].x < 1 ? c : a;
  EXPECT_NEAR(near.model[3].y, far.model[3].y, 1e-6f);  // both on the ground
  EXPECT_LT(near.model[3].y, 0.05f);
  EXPECT_GT(near.color.a, far.color.a);
  // The length of column 0 is the quad's width, so the shadow of the higher figure is wider as
  // well as fainter.
  EXPECT_GT(glm::length(glm::vec3(far.model[0])), glm::length(glm::vec3(near.model[0])));
  (void)low;
  (void)high;
}

TEST_F(RenderListTest, TransparentRenderersComeAfterOpaqueFarthestFirst) {
  // Created out of depth order, so that neither creation order nor its reverse could pass for
  // sorting.
  for (float z : {2.0f, 6.0f, 4.0f}) {
    auto* r = demo::AddRenderer(scene.CreateObject("Glass"), "sphere", Color(0, 0, 1, 0.5f));
    r->gameObject->localPosition = {0, 0, z};
  }
  auto* fading = demo::AddRenderer(scene.CreateObject("Fading"), "cube", Color(1, 0, 0, 1.0f));
  // Its alpha is 1, so the flag alone has to send it to the transparent pass.
  fading->material.transparent = true;
  fading->gameObject->localPosition = {0, 0, 5};
  demo::AddRenderer(scene.CreateObject("Solid"), "cube", Color(1, 0, 0));
  scene.Start();
  Build();
  ASSERT_GE(frame.batches.size(), 2u);
  EXPECT_EQ(frame.batches.front().pass, DrawPass::OPAQUE);
  std::vector<float> zs;
  // Walks batches and instances in drawing order. The cube at 5 falls between spheres at 6 and 4,
  // so depth order must win over grouping by mesh, and the spheres cannot all share one batch.
  for (const auto& b : frame.batches)
    if (b.pass == DrawPass::TRANSPARENT)
      for (std::uint32_t i = b.first; i < b.first + b.count; ++i) zs.push_back(frame.instances[i].model[3].z);
  EXPECT_EQ(zs, (std::vector<float>{6, 5, 4, 2}));
}

// Opaque instances of one model nearest first, so those hidden behind them fail the depth test
// before they are shaded.
TEST_F(RenderListTest, OpaqueInstancesOfAModelComeNearestFirst) {
  for (float z : {4.0f, -2.0f, 9.0f, 0.0f}) {
    auto* r = demo::AddRenderer(scene.CreateObject("Solid"), "cube", Color(1, 0, 0));
    r->gameObject->localPosition = {0, 0, z};
  }
  scene.Start();
  Build();
  const DrawBatch* b = Find(DrawPass::OPAQUE, "cube");
  ASSERT_NE(b, nullptr);
  std::vector<float> zs;
  for (std::uint32_t i = b->first; i < b->first + b->count; ++i) zs.push_back(frame.instances[i].model[3].z);
  // One batch must hold all four. Had they been split, Find would return only the first part and
  // the list would come out short.
  EXPECT_EQ(zs, (std::vector<float>{-2, 0, 4, 9}));
}

// The ground and the sky come after what stands before them (the sky last), each surface in a
// batch of its own, so their costly shading is spared wherever something nearer hides them.
TEST_F(RenderListTest, GroundThenSkyComeAfterTheRestOneSurfaceABatch) {
  // One object to draw: its mesh and the surface its material asks for.
  struct Piece {
    const char* mesh;
    int surface;
  };
  // The sky is listed first although it must be drawn last. Six pieces make five batches: the two
  // sand cubes share one, while the plain cube and the plain quad differ in mesh and cannot.
  for (const Piece& p : {Piece{"quad", SURFACE_SKY}, Piece{"cube", SURFACE_SAND}, Piece{"cube", SURFACE_PLAIN},
                         Piece{"cube", SURFACE_PLAZA}, Piece{"quad", SURFACE_PLAIN}, Piece{"cube", SURFACE_SAND}})
    demo::AddRenderer(scene.CreateObject("Piece"), p.mesh, Color(1, 0, 0))->material.surface = p.surface;
  scene.Start();
  Build();
  std::vector<int> surfaces;
  for (const DrawBatch& b : frame.batches) {
    ASSERT_EQ(b.pass, DrawPass::OPAQUE);
    // `params.z` carries the surface. Each instance is compared with the first of its batch, so a
    // batch of one has nothing to compare.
    for (std::uint32_t i = b.first + 1; i < b.first + b.count; ++i)
      EXPECT_EQ(frame.instances[i].params.z, frame.instances[b.first].params.z);
    surfaces.push_back(static_cast<int>(frame.instances[b.first].params.z));
  }
  // The plain cube and quad first, in either order.
  ASSERT_EQ(surfaces.size(), 5u);
  EXPECT_EQ(surfaces[0] + surfaces[1], 2 * SURFACE_PLAIN);
  EXPECT_EQ(std::vector<int>(surfaces.begin() + 2, surfaces.end()), (std::vector<int>{SURFACE_SAND, SURFACE_PLAZA, SURFACE_SKY}));
  EXPECT_EQ(Count(DrawPass::OPAQUE), 6);
}

TEST_F(RenderListTest, ParticleBurstsLiveForTheirLifetime) {
  SceneObject* fx = scene.CreateObject("Confetti");
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->multiColor = true;
  ps->count = 40;
  SceneObject* fx2 = scene.CreateObject("Puff");
  auto* puff = fx2->AddComponent<ParticleSystem>();
  puff->shape = "puff";
  puff->startColor = Color(0.2f, 0.9f, 0.3f);
  scene.Start();
  scene.Tick(0.3f);
  Build();
  // The puff keeps its default count, so that is read from the component rather than written here
  // as a number.
  EXPECT_EQ(Count(DrawPass::EFFECT), 40 + puff->count);
  std::set<std::pair<float, float>> confettiColours;
  bool puffInStartColour = true;
  const DrawBatch* b = Find(DrawPass::EFFECT, "quad");
  ASSERT_NE(b, nullptr);
  for (std::uint32_t i = b->first; i < b->first + b->count; ++i) {
    const DrawInstance& d = frame.instances[i];
    // Both effects are drawn as quads, so `params.x` tells their particles apart. Red and green
    // together are enough to tell the confetti colours from each other.
    if (d.params.x == EFFECT_CONFETTI) confettiColours.insert({d.color.r, d.color.g});
    // The puff starts with green 0.9, and the limit of 0.85 leaves room for slight variation.
    if (d.params.x == EFFECT_PUFF && d.color.g < 0.85f) puffInStartColour = false;
  }
  EXPECT_GE(confettiColours.size(), 4u);
  EXPECT_TRUE(puffInStartColour);
  // The same moment gives the same particles: nothing is stepped.
  const std::vector<DrawInstance> again(frame.instances.begin(), frame.instances.end());
  // No Tick comes in between, so the scene's time stands still. The instances were copied first
  // because Build refills the same frame.
  Build();
  ASSERT_EQ(frame.instances.size(), again.size());
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(frame.instances[i].model, again[i].model);
  // Two more seconds, 2.3 in all, which is past the end of both bursts.
  for (int i = 0; i < 120; ++i) scene.Tick(1.0f / 60.0f);
  Build();
  EXPECT_EQ(Count(DrawPass::EFFECT), 0);
}

TEST_F(RenderListTest, LabelsFaceTheCameraCentredOnTheirObject) {
  if (!FontAtlas::Default().Ok()) GTEST_SKIP() << "no font embedded";
  SceneObject* o = scene.CreateObject("Label");
  o->localPosition = {1, 1, 3};
  auto* t = o->AddComponent<TextLabel3D>();
  t->text = "+12";
  scene.Start();
  Build();
  const DrawBatch* b = Find(DrawPass::TEXT, "quad");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->count, 3u);
  glm::vec3 centre(0);
  const glm::vec3 toCamera = -camera->Forward();  // letters lie in the screen's plane
  for (std::uint32_t i = b->first; i < b->first + b->count; ++i) {
    const glm::mat4& m = frame.instances[i].model;
    centre += glm::vec3(m[3]);
    // Column 2 is the letter's normal. A dot product above 0.99 allows a tilt of about 8 degrees
    // from facing straight back along the view.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(m[2])), toCamera), 0.99f);
  }
  // Averages the three letters' centres. Letters differ in width, so the average need not fall
  // exactly on the object, hence the loose tolerance.
  EXPECT_LT(glm::distance(centre / 3.0f, o->Position()), 0.2f);
}

// A figure a couple of dozen pixels tall is a card turned to the camera, covering on screen what
// the figure's box covers, lit as the face of the figure the camera sees; seen from behind it is
// turned round, so the face it holds in front goes behind it.
TEST_F(RenderListTest, ASmallFigureIsACardOverItsBoxFacingTheCamera) {
  // A turn of the figure in degrees, and whether the camera then sees its front.
  struct Case {
    float yaw;
    bool front;
  };
  // At yaw 0 the front points to +z, away from this camera at z -30. The turns of 100 and -60
  // degrees are oblique, so a card handling only straight front and back views would fail.
  for (const Case c : {Case{180.0f, true}, Case{0.0f, false}, Case{100.0f, true}, Case{-60.0f, false}}) {
    SCOPED_TRACE(c.yaw);
    Scene figures;
    SceneObject* eye = figures.CreateObject("Camera");
    eye->localPosition = {3, 12, -30};
    eye->LookAt({0, 0, 10});
    eye->AddComponent<Camera>();
    SceneObject* f = demo::Figure(figures, nullptr, {2, 0, 10}, Color(0, 0, 1), "Idle1", c.yaw);
    // A scale other than 1 shows that the card follows the size of the figure and not just that of
    // its mesh.
    f->localScale = glm::vec3(0.7f);
    SceneObject* body = f->FindChild("Body");
    // Without a pose, the body's scene matrix is exactly the box that the card has to cover.
    body->GetComponent<MeshRenderer>()->posedByParent = false;
    figures.Start();
    RenderFrame drawn;
    list.Build(figures, drawn);
    ASSERT_EQ(drawn.batches.size(), 2u);  // the card and its shadow
    ASSERT_EQ(drawn.batches[0].mesh, MeshRegistry::IndexOf("meeple-card"));
    const DrawInstance& d = drawn.instances[drawn.batches[0].first];
    // Screen rectangles of the box's corners and of the card's.
    const glm::mat4 viewProj = drawn.projection * drawn.view;
    const MeshData& box = MeshRegistry::Get(MeshRegistry::IndexOf("meeple"));
    // Projects the eight corners of a box and returns their screen bounds, minimum in x and y,
    // maximum in z and w. The bits of k choose each corner: k = 5 takes hi.x, lo.y and hi.z.
    // Dividing by clip.w is valid only for corners in front of the camera, as they are here.
    auto rect = [&](const glm::mat4& m, const glm::vec3& lo, const glm::vec3& hi) {
      glm::vec4 r(1e9f, 1e9f, -1e9f, -1e9f);
      for (int k = 0; k < 8; ++k) {
        const glm::vec3 p(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
        const glm::vec4 clip = viewProj * m * glm::vec4(p, 1.0f);
        const glm::vec2 s = glm::vec2(clip) / clip.w;
        r = {std::min(r.x, s.x), std::min(r.y, s.y), std::max(r.z, s.x), std::max(r.w, s.y)};
      }
      return r;
    };
    const glm::vec4 want = rect(body->LocalToWorld(), box.boundsMin, box.boundsMax);
    // The card is flat, so z is 0 at both ends and the eight corners fall together in pairs.
    const glm::vec4 got = rect(d.model, {box.boundsMin.x, box.boundsMin.y, 0}, {box.boundsMax.x, box.boundsMax.y, 0});
    // All four edges may be off by 3% of the box's width on screen, so the tolerance shrinks along
    // with the figure.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 0.03f * (want.z - want.x)) << k;
    // Facing the camera, the right way round: its front side is the one seen.
    const glm::vec3 toEye = glm::normalize(eye->Position() - glm::vec3(d.model[3]));
    // The cross product of columns 0 and 1 gives the side the card's winding shows. It is tested
    // apart from column 2, which points away from the camera when the figure is seen from behind.
    EXPECT_GT(glm::dot(glm::cross(glm::vec3(d.model[0]), glm::vec3(d.model[1])), toEye), 0.0f);
    // The face (in front of the card) towards the camera only from the front.
    EXPECT_EQ(glm::dot(glm::vec3(d.model[2]), toEye) > 0.0f, c.front);
    // Lit as the box's face the camera sees: the figure's front, or its back.
    const glm::vec3 front = glm::normalize(glm::vec3(body->LocalToWorld()[2]));
    // The third column of `extra` is the direction used for lighting. It must match the figure's
    // front, or its exact opposite from behind, rather than the card's own tilt towards the
    // camera.
    EXPECT_NEAR(glm::dot(glm::vec3(d.extra[2]), front), c.front ? 1.0f : -1.0f, 1e-4f);
  }
}

}  // namespace
