/*
 * Loads small scenes, draws them through the main camera and checks pixels, depth, light, sprites
 * and models in the picture. The helpers of the fixture tie world points to captured pixels, so
 * that most tests can ask for the colour at a place in the world. One test compares a capture made
 * after each change with one drawn from nothing, to show that what the camera remembers never goes
 * stale. The last test feeds in damaged model files and reads the log after each.
 */
#include <sys/stat.h>

#include "engine/base/text.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/world/camera.h"
#include "engine/render/world/flat_shapes.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/render/world/model.h"
#include "support/scene_fixture.h"
#include "support/screen.h"

namespace rilobix {
namespace {

using testing::HasSubstr;

constexpr Pixel kRedPixel{255, 0, 0, 255}, kBluePixel{0, 0, 255, 255}, kBlackPixel{0, 0, 0, 255};

class WorldDrawing : public SceneTest {
 protected:
  // One unit is 100 pixels.
  void load_flat(const std::string& objects) {
    // The view is 2 * 3.6 = 7.2 units high on a screen of 720 pixels, which gives 100 pixels to
    // the unit. The objects are appended to the same YAML list, so each must begin with a dash at
    // the margin.
    load(
        "objects:\n- {name: Eye, tag: MainCamera, position: [0, 0, 10], Camera: {orthographic: true, "
        "orthographic_size: 3.6}}\n" +
        objects);
  }
  static Bitmap capture() { return renderer().capture(); }
  static Pixel seen_at(Vec3 point) {
    const Vec3 pixel = Camera::main()->world_to_screen(point);
    // world_to_screen counts y from the bottom and a captured bitmap from the top, so this holds
    // only for a screen 720 pixels high.
    return capture().at(pixel.x, 719 - pixel.y);
  }
  // The frame drawn from nothing, without the camera's memory of the last one.
  static Bitmap fresh_capture() {
    const Ref<Camera> camera = Camera::main();
    camera->set_enabled(false);
    camera->set_enabled(true);
    return capture();
  }
};

TEST_F(WorldDrawing, ScreenAndWorldPointsAgreeWithWhatIsDrawn) {
  load(R"(objects:
- {name: Eye, tag: MainCamera, position: [6, 1, 0], rotation: [0, 90, 0], Camera: {field_of_view: 40}}
- {name: Mark, position: [0, 2, -2], rotation: [0, 90, 0], scale: 0.1, MeshRenderer: {material: {color: "#ff0000", lit: false}}})");
  Camera& camera = *Camera::main();
  for (const bool orthographic : {false, true}) {
    camera.orthographic = orthographic;
    const Vec3 on_screen = camera.world_to_screen({0, 2, -2});
    // The camera is turned to look along -x, with -z to its right. The mark is therefore to the
    // right of the centre and above it, at a depth of 6.
    EXPECT_TRUE(on_screen.x > 640 && on_screen.y > 360);
    EXPECT_NEAR(on_screen.z, 6, 1e-3);
    EXPECT_NEAR(glm::distance(camera.screen_to_world(on_screen), Vec3(0, 2, -2)), 0, 1e-3);
    EXPECT_THAT(seen_at({0, 2, -2}), looks_like(kRedPixel));
  }

  camera.narrowest_aspect = 16.0f / 9;
  // The loop leaves the camera orthographic, so the left edge is at the same z for any depth.
  const float side = camera.screen_to_world({0, 0, 1}).z;
  renderer().set_screen_size({800, 720});
  // A screen of 800 by 720 is narrower than 16:9, so the view must keep its width and grow in
  // height.
  EXPECT_NEAR(camera.screen_to_world({0, 0, 1}).z, side, 1e-3);
}

TEST_F(WorldDrawing, DepthQueuesAndOrdersDecideWhatIsOnTop) {
  load_flat(R"(
- {name: Wall, MeshRenderer: {material: {color: "#0000ff", lit: false}}}
- {name: Behind, LineRenderer: {points: [[-2, 0, -1], [2, 0, -1]], material: {color: "#ff0000"}}}
- {name: Crossing, LineRenderer: {points: [[1, -1, -2], [1, 1, -2]], material: {color: "#0000ff"}}})");
  // The wall at z = 0 hides the red line behind it.
  EXPECT_THAT(seen_at({0, 0, 0}), looks_like(kBluePixel));
  // Off the wall the two lines cross, and red wins because it is nearer, at z = -1 against -2.
  EXPECT_THAT(seen_at({1, 0, 0}), looks_like(kRedPixel));

  auto& crossing = component<LineRenderer>("Crossing");
  // A higher sorting order puts the farther line on top, and below a higher render queue outweighs
  // that order.
  crossing.sorting_order = 1;
  EXPECT_THAT(seen_at({1, 0, 0}), looks_like(kBluePixel));
  component<LineRenderer>("Behind").material.render_queue = 3002;
  EXPECT_THAT(seen_at({1, 0, 0}), looks_like(kRedPixel));
}

TEST_F(WorldDrawing, OnlyALitSurfaceIsShadedAndLightFollowsTheMaterial) {
  // Both face away from the sun, so that light darkens the lit one plainly.
  load_flat(R"(
- {name: Lit, position: [-1, 0, 0], rotation: [0, 180, 0], MeshRenderer: {material: {color: "#ffffff", two_sided: true}}}
- {name: Unlit, position: [1, 0, 0], rotation: [0, 180, 0], MeshRenderer: {material: {color: "#ffffff", two_sided: true, lit: false}}})");
  const Pixel white{255, 255, 255, 255};
  EXPECT_EQ(seen_at({1, 0, 0}), white);
  const Pixel shaded = seen_at({-1, 0, 0});
  EXPECT_LT(shaded.r, 230);

  // Swapping the flags must swap the colours exactly, which shows that the shade depends on the
  // material and not on the object or its place.
  component<MeshRenderer>("Lit").material.lit = false;
  component<MeshRenderer>("Unlit").material.lit = true;
  EXPECT_EQ(seen_at({-1, 0, 0}), white);
  EXPECT_EQ(seen_at({1, 0, 0}), shaded);
}

TEST_F(WorldDrawing, ASpriteIsUprightAndFollowsItsPicture) {
  load_flat("- {name: Sprite, SpriteRenderer: {pixels_per_unit: 4}}");
  const auto picture = std::make_shared<Texture>(Bitmap(8, 8, kRedPixel));
  component<SpriteRenderer>("Sprite").sprite = picture;
  // Eight pixels at 4 to the unit make a sprite 2 units wide, so it ends at 1: a point at 0.9 is
  // inside and one at 1.1 outside.
  EXPECT_THAT(seen_at({0.9f, 0.9f, 0}), looks_like(kRedPixel));
  EXPECT_THAT(seen_at({1.1f, 0, 0}), looks_like(kBlackPixel));

  // The first four rows are the upper half, so blue must appear above and red stay below.
  picture->write(0, 0, Bitmap(8, 4, kBluePixel));
  EXPECT_THAT(seen_at({0, 0.9f, 0}), looks_like(kBluePixel));
  EXPECT_THAT(seen_at({0, -0.9f, 0}), looks_like(kRedPixel));
}

TEST_F(WorldDrawing, ACameraWithATargetLeavesTheScreenAlone) {
  load_flat(
      R"(- {name: Top, position: [0, 2, 0], scale: [20, 4, 1], MeshRenderer: {material: {color: "#ff0000", lit: false}}})");
  Camera& camera = *Camera::main();
  camera.target = std::make_shared<RenderTarget>(40, 20);
  camera.render();
  // The object spans y from 0 to 4 and fills the upper half of the view, so row 2 of the 20 is red
  // and row 17 is black.
  EXPECT_THAT(camera.target->read().at(20, 2), looks_like(kRedPixel));
  EXPECT_THAT(camera.target->read().at(20, 17), looks_like(kBlackPixel));
  // This point would be red if the camera still drew to the screen.
  EXPECT_THAT(capture().at(640, 100), looks_like(kBlackPixel));
}

TEST_F(WorldDrawing, RedrawingWhatChangedGivesTheSamePictureAsRedrawingAll) {
  load(R"(objects:
- {name: Eye, tag: MainCamera, position: [0, 1, 5], Camera: {field_of_view: 30}}
- {prefab: Environment Prefabs/parc}
- {prefab: Models/Rilo, BlobShadow: })");
  // The reference belongs to the original Rilo, so the change that destroys it has to come last.
  // The changes build on one another and their order matters.
  auto& face = component<SkinnedMeshRenderer>("Rilo/Body");
  const std::function<void()> changes[] = {
      [&] { face.set_blend_shape_weight("openMouth", 45); },
      [&] {
        object("Rilo/Hips/Chest/ArmL").set_local_rotation(from_euler({0, 0, 100}));
      },
      [&] {
        object("Rilo").set_position({-1, 0, 1});
      },
      [&] {
        object("Rilo").clone().set_position({1, 0, 0});
      },
      [&] { face.set_mesh(std::make_shared<Mesh>(simplified(*face.mesh(), 0.3f))); },
      [&] { object("Rilo").destroy_now(); },
  };
  for (Bitmap before = capture(); const auto& change : changes) {
    change();
    const Bitmap after = capture();
    // A change that left the picture as it was would make the next comparison prove nothing. The
    // number printed is the place of the change in the array.
    EXPECT_FALSE(after == before) << &change - changes;
    // The ordinary capture is taken first, because fresh_capture makes the camera forget what it
    // had drawn.
    EXPECT_TRUE(after == fresh_capture()) << &change - changes;
    before = after;
  }
}

TEST_F(WorldDrawing, ADamagedModelIsReportedOnceAndTheSceneGoesOn) {
  // One triangle, three positions at offset 0 and three byte indices at 36.
  const std::string sound = R"({"asset": {"version": "2.0"}, "nodes": [{"mesh": 0}],
    "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 0, "byteOffset": 36, "componentType": 5121, "count": 3, "type": "SCALAR"}],
    "bufferViews": [{"buffer": 0, "byteLength": 39}],
    "buffers": [{"byteLength": 39, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAEC"}]})";
  content.write("sound.gltf", sound);
  // The undamaged text must load first; otherwise the refusals below could have some other cause.
  ASSERT_EQ(assets().load<Model>("sound")->parts.at(0).mesh->triangle_count(), 1u);

  // Each pair breaks one link: the JSON itself, a mesh, skin or accessor that does not exist, or a
  // node that is its own child. Four positions need 48 bytes where the view has 39, two positions
  // leave index 2 pointing past the end, and an offset of 8 pushes the view to byte 47 of a
  // 39-byte buffer.
  const std::pair<const char*, const char*> damages[] = {
      {R"({"asset")", R"("asset")"},
      {R"("mesh": 0)", R"("mesh": 7)"},
      {R"("mesh": 0)", R"("mesh": 0, "children": [0])"},
      {R"("mesh": 0)", R"("mesh": 0, "skin": 0)"},
      {R"("POSITION": 0)", R"("POSITION": 9)"},
      {R"("count": 3, "type": "VEC3")", R"("count": 4, "type": "VEC3")"},
      {R"("count": 3, "type": "VEC3")", R"("count": 2, "type": "VEC3")"},
      {R"("buffer": 0,)", R"("buffer": 0, "byteOffset": 8,)"},
  };
  for (int number = 0; const auto& [from, to] : damages) {
    const std::string name = fmt::format("damaged{}", number++);
    content.write((name + ".gltf"), text::replace(sound, from, to));
    load(fmt::format("objects: [{{prefab: {0}, name: A}}, {{prefab: {0}, name: B}}]", name));
    // B uses the same model as A, so a single log line for both shows that the failure is not
    // reported again. The object stays in the scene without children.
    EXPECT_EQ(object("B").child_count(), 0) << to;
    EXPECT_THAT(text::lines(logged.take_errors()), testing::ElementsAre(HasSubstr(name))) << to;
  }

  const std::string rilo = assets().locate("Models/Rilo", Model::kExtensions)->bytes();
  content.write("cut.glb", rilo.substr(0, rilo.size() / 2));
  EXPECT_FALSE(assets().load<Model>("cut"));
  EXPECT_THAT(logged.take_errors(), HasSubstr("cut.glb"));

  // Made sparse one byte beyond the bound of a course file, and refused before it is parsed.
  std::filesystem::resize_file(content.write("huge.glb", rilo), (16 << 20) + 1);
  EXPECT_FALSE(assets().load<Model>("huge"));
  EXPECT_THAT(logged.take_errors(),
              HasSubstr("huge.glb: a course file may take 16 MB, and this one takes 17 MB"));

  // A buffer in a file of its own beside the model is a course file too: bound as the model is, and refused
  // at once when a FIFO stands in its place.
  const auto buffer_in = [&](const std::string& name) {
    // The data URI is cut out up to its closing quote and replaced by the name of the .bin file.
    const std::size_t uri = sound.find("data:");
    content.write(name + ".gltf", sound.substr(0, uri) + name + ".bin" + sound.substr(sound.find('"', uri)));
    // Nine floats of zero take 36 bytes, and the indices 0, 1 and 2 follow as single bytes. The
    // length is passed because the literal starts with a zero byte, which would otherwise end the
    // string at once.
    return content.write(name + ".bin", std::string(36, '\0') + std::string("\0\1\2", 3));
  };
  buffer_in("beside");
  EXPECT_EQ(assets().load<Model>("beside")->parts.at(0).mesh->triangle_count(), 1u);
  std::filesystem::resize_file(buffer_in("large"), (16 << 20) + 1);
  EXPECT_FALSE(assets().load<Model>("large"));
  EXPECT_THAT(logged.take_errors(),
              HasSubstr("large.bin: a course file may take 16 MB, and this one takes 17 MB"));
  const std::filesystem::path piped = buffer_in("piped");
  // The regular file has to go first, since mkfifo fails if the path exists. Opening a FIFO to
  // read normally waits for a writer, and none ever comes here, so a loader that opened it that
  // way would hang the test.
  std::filesystem::remove(piped);
  ASSERT_EQ(::mkfifo(piped.c_str(), 0600), 0);
  EXPECT_FALSE(assets().load<Model>("piped"));
  EXPECT_THAT(logged.take_errors(), HasSubstr("piped.bin: it is not a file"));
}

}  // namespace
}  // namespace rilobix
