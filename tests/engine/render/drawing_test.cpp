/*
 * Draws lists of rectangles into a small offscreen window and checks single pixels of what
 * appears. In the fixture tests each call of shown_at captures the screen anew and so runs the
 * passes again, which lets a test change the list or a texture between two checks. Passes on the
 * camera layer run before the canvas pass that shows the list. The last tests make their own
 * engine and window twice, to see that textures outlive both.
 */
#include <glm/ext/matrix_transform.hpp>
#include <gmock/gmock.h>

#include "drawing_fixture.h"
#include "engine/engine_state.h"
#include "engine/render/gl.h"
#include "engine/render/render_target.h"
#include "support/folders.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

using Drawing = DrawingFixture;

constexpr Pixel kRedPixel{255, 0, 0, 255};
constexpr Pixel kBluePixel{0, 0, 255, 255};
constexpr Pixel kBlackPixel{0, 0, 0, 255};
constexpr Pixel kWhitePixel{255, 255, 255, 255};
const Rect kScreen{{0, 0}, {100, 100}};

std::shared_ptr<Texture> plain(Pixel color) { return std::make_shared<Texture>(Bitmap(8, 8, color)); }

// 30 pixels each way, blue but for the top-left 10, which lie within its border.
std::shared_ptr<Texture> with_corner(Pixel corner) {
  auto texture = std::make_shared<Texture>(Bitmap(30, 30, kBluePixel));
  // Bitmap rows count from the top, unlike the coordinates of the list, so row 0 is the upper edge
  // on the screen.
  texture->write(0, 0, Bitmap(10, 10, corner));
  texture->set_border({10, 10, 10, 10});
  return texture;
}

TEST_F(Drawing, PicturesStandUprightAndFollowTheTransform) {
  // The 30-unit square lands on 40 to 100 each way, and its red corner on x 40 to 60 and y 80 to
  // 100.
  list.set_transform(glm::scale(glm::translate(Mat4(1), {40, 40, 0}), {2, 2, 1}));
  list.add_rect({{0, 0}, {30, 30}}, {with_corner(kRedPixel)});
  EXPECT_EQ(shown_at(45, 95), kRedPixel);
  EXPECT_EQ(shown_at(45, 45), kBluePixel);
  EXPECT_EQ(shown_at(35, 45), kBlackPixel);
}

TEST_F(Drawing, TintAlphaAndHighlightBlend) {
  list.add_rect(kScreen, {.color = kBlue});
  list.add_rect({{0, 0}, {10, 10}}, {plain({255, 255, 255, 128}), kRed});
  list.add_rect({{10, 0}, {20, 10}}, {.color = kRed.with_alpha(0.5f)});
  list.add_rect({{20, 0}, {30, 10}}, {.color = kRed, .highlight = 0.5f});
  // Half-transparent red over blue leaves about half of each, whether the alpha comes from the
  // texture or from the tint. A highlight of 0.5 instead moves red halfway to white.
  EXPECT_THAT(shown_at(5, 5), looks_like({128, 0, 127, 255}));
  EXPECT_THAT(shown_at(15, 5), looks_like({128, 0, 127, 255}));
  EXPECT_THAT(shown_at(25, 5), looks_like({255, 128, 128, 255}));
}

TEST_F(Drawing, ASlicedBorderKeepsItsSizeUntilThereIsNoRoom) {
  list.add_sliced(kScreen, {with_corner(kRedPixel)});
  list.add_sliced({{50, 50}, {100, 60}}, {with_corner(kRedPixel)});
  EXPECT_EQ(shown_at(8, 92), kRedPixel);
  // Plain stretching would make the corner 33 pixels wide and turn this point red.
  EXPECT_EQ(shown_at(18, 92), kBluePixel);
  // The second rectangle is 10 high, but its two borders need 20, so they shrink by half. The
  // corner is then 5 pixels wide and ends at x = 55, between the two points checked.
  EXPECT_EQ(shown_at(53, 57), kRedPixel);
  EXPECT_EQ(shown_at(58, 57), kBluePixel);
}

TEST_F(Drawing, ClipsNestAndMasksCutByTheirShape) {
  list.push_clip({{0, 20}, {100, 100}});
  list.push_mask({{0, 0}, {80, 100}}, with_corner({}), 1);
  list.add_rect(kScreen, {});
  // This removes only the mask; the outer clip still cuts the red strip below y = 20.
  list.pop_clip();
  list.add_rect({{90, 0}, {100, 100}}, {.color = kRed});
  list.pop_clip();
  EXPECT_EQ(shown_at(5, 95), kBlackPixel) << "the mask's clear corner";
  EXPECT_EQ(shown_at(18, 95), kWhitePixel) << "which is not stretched";
  EXPECT_EQ(shown_at(85, 50), kBlackPixel);
  EXPECT_EQ(shown_at(50, 19), kBlackPixel);
  EXPECT_EQ(shown_at(95, 20), kRedPixel);
  EXPECT_EQ(shown_at(95, 19), kBlackPixel);
}

TEST_F(Drawing, ShapesShareDrawCallsOnlyWhereTheOrderAllows) {
  const auto red = plain(kRedPixel);
  const auto blue = plain(kBluePixel);
  for (float x = 0; x < 100; x += 10) {
    list.add_rect({{x, 0}, {x + 10, 10}}, {red});
    list.push_clip({{x, 0}, {x + 10, 10}});
    list.add_rect({{x + 2, 2}, {x + 8, 8}}, {blue});
    list.pop_clip();
  }
  EXPECT_EQ(shown_at(95, 5), kBluePixel);
  // No blue square touches a later red one, so all the reds can go in one call and all the blues
  // in another, in spite of the clips between them.
  EXPECT_EQ(renderer.draw_calls(), 2);

  // This red covers a blue square that is already in the list. Joining it to the first reds would
  // put it underneath, so it needs a third call.
  list.add_rect({{0, 0}, {10, 10}}, {red});
  EXPECT_EQ(shown_at(5, 5), kRedPixel);
  EXPECT_EQ(renderer.draw_calls(), 3);
}

TEST_F(Drawing, ChangesToATextureShow) {
  const auto texture = plain(kRedPixel);
  list.add_rect(kScreen, {texture});
  EXPECT_EQ(shown_at(50, 5), kRedPixel);
  // Rows 4 to 7 are the lower half of the texture.
  texture->write(0, 4, Bitmap(8, 4, kBluePixel));
  EXPECT_EQ(shown_at(50, 5), kBluePixel);
  EXPECT_EQ(shown_at(50, 95), kRedPixel);
  // The new bitmap has other dimensions, so its storage cannot simply be written over.
  texture->set_bitmap(Bitmap(3, 50, kWhitePixel));
  EXPECT_EQ(shown_at(50, 95), kWhitePixel);
}

TEST_F(Drawing, APictureShownSmallMixesItsPixelsAndFollowsItsChanges) {
  Bitmap stripes(64, 64, kRedPixel);  // Red and clear columns by turns, whose colour must not bleed.
  for (int y = 0; y < 64; ++y) {
    for (int x = 1; x < 64; x += 2) stripes.at(x, y) = {0, 0, 255, 0};
  }
  const auto texture = std::make_shared<Texture>(stripes);
  list.add_rect({{0, 0}, {8, 8}}, {texture});
  // Each screen pixel averages 8 by 8 texture pixels. Half of them are clear, which leaves half
  // red over black, and any blue here would come from the hidden colour of the clear columns.
  EXPECT_THAT(shown_at(4, 2), looks_like({128, 0, 0, 255}));
  EXPECT_THAT(shown_at(4, 6), looks_like({128, 0, 0, 255}));

  // The change must also reach what is averaged for the small size, and only in the lower half.
  texture->write(0, 32, Bitmap(64, 32, kBluePixel));
  EXPECT_THAT(shown_at(4, 2), looks_like(kBluePixel));
  EXPECT_THAT(shown_at(4, 6), looks_like({128, 0, 0, 255}));
}

TEST_F(Drawing, WhatCamerasDrawIntoATargetShowsUprightOnTheCanvas) {
  RenderTarget target(100, 100);
  DrawList inner;
  inner.add_rect(kScreen, {with_corner(kRedPixel)});
  renderer.add_pass(Renderer::Layer::kCameras, [&] {
    target.bind();
    renderer.draw(inner);
  });
  list.add_rect({{0, 0}, {50, 50}}, {target.texture()});
  EXPECT_EQ(shown_at(5, 45), kRedPixel);
  // Had the inner list gone to the screen instead of the target, its red corner would show here.
  EXPECT_EQ(shown_at(5, 95), kBlackPixel);
  EXPECT_EQ(target.read().at(5, 5), kRedPixel);
}

TEST_F(Drawing, TheTextureLimitShrinksMaterialsButNotTheInterface) {
  const auto texture = std::make_shared<Texture>(Bitmap(100, 100, kBlackPixel));
  texture->write(0, 0, Bitmap(1, 100, kWhitePixel));
  renderer.add_pass(Renderer::Layer::kCameras, [&] {
    // Fills the screen with the material's width, as a shade of red.
    const gl::Program program(
        "void main() { gl_Position = vec4(gl_VertexID % 2 * 4 - 1, gl_VertexID / 2 * 4 - 1, 0, 1); }",
        "uniform sampler2D t; out vec4 c; void main() { c = vec4(textureSize(t, 0).x, 0, 0, 255) / 255.0; }");
    // The vertex shader works out the corners from the indices alone: 0, 1 and 2 give (-1, -1),
    // (3, -1) and (-1, 3), one triangle that covers the whole screen.
    program.use();
    texture->bind(0, Texture::Use::kMaterial);
    gl::Geometry triangle(0, {});
    triangle.set_indices(std::vector<unsigned>{0, 1, 2});
    triangle.draw(0, 3);
  });
  EXPECT_EQ(shown_at(50, 50).r, 100);
  renderer.set_texture_limit(2);
  // A limit of 2 halves the width twice: 100, 50, 25.
  EXPECT_EQ(shown_at(50, 50).r, 25);
  list.add_rect(kScreen, {texture});
  // The white column is one pixel wide and would be mixed with black if the interface used the
  // reduced texture.
  EXPECT_EQ(shown_at(0, 50), kWhitePixel);
}

TEST_F(Drawing, WithDrawingOffPassesRunOnlyForACapture) {
  int runs = 0;
  renderer.add_pass(Renderer::Layer::kCameras, [&] { ++runs; });
  renderer.draw_frame();
  renderer.set_drawing(false);
  renderer.draw_frame();
  // Only the first frame ran the pass; the capture below runs it although drawing is still off.
  EXPECT_EQ(runs, 1);
  renderer.set_screen_size({300, 40});
  EXPECT_EQ(renderer.capture().width(), 300);
  EXPECT_EQ(runs, 2);
}

// A PNG whose header and chunks are whole but whose pixels fail their check sum.
std::string with_damaged_pixels(std::string png) {
  // The four letters of the chunk name and the two bytes of the zlib header come before the
  // flipped byte, so the damage falls in the compressed pixels. The text must contain an IDAT
  // chunk.
  png[png.find("IDAT") + 6] ^= 0x55;
  return png;
}

TEST(Windows, APictureFileIsDecodedToBeDrawnAndAgainInTheNextWindow) {
  const TempFolder folder;
  LogCapture logged;
  const std::string png = encode_png(Bitmap(40, 20, kRedPixel));
  const auto good = Texture::load(folder.write("good.png", png));
  const auto damaged = Texture::load(folder.write("damaged.png", with_damaged_pixels(png)));
  damaged->name = "damaged";
  // The size is known although the pixels cannot be decoded, and loading does not fail; the error
  // comes when the texture is drawn.
  EXPECT_EQ(damaged->size(), Vec2(40, 20));
  DrawList list;
  list.add_rect({{0, 0}, {50, 100}}, {good});
  list.add_rect({{50, 0}, {100, 100}}, {damaged});
  for (int run = 0; run < 2; ++run) {
    // The window is declared after the engine and so goes first at the end of each round, while
    // the list and its textures stay.
    const EngineState engine;
    const Window window({100, 100}, Window::Display::kOffscreen);
    renderer().add_pass(Renderer::Layer::kCanvases, [&] { renderer().draw(list); });
    const Bitmap shown = renderer().capture();
    EXPECT_EQ(shown.at(25, 50), kRedPixel);
    EXPECT_EQ(shown.at(75, 50), kBlackPixel);
    // The error is expected in both rounds, because the new window has the file decoded again.
    EXPECT_THAT(logged.take_errors(), testing::HasSubstr("\"damaged\": the picture is damaged"));
  }
}

TEST(Windows, ATextureOutlivesOneAndShowsInTheNext) {
  DrawList list;
  list.add_rect(kScreen, {plain(kRedPixel)});
  for (int run = 0; run < 2; ++run) {
    const EngineState engine;
    const Window window({100, 100}, Window::Display::kOffscreen);
    renderer().add_pass(Renderer::Layer::kCanvases, [&] { renderer().draw(list); });
    // The pixels were given in memory, so there is no file from which the second window could get
    // them.
    EXPECT_EQ(renderer().capture().at(50, 50), kRedPixel);
  }
}

}  // namespace
}  // namespace rilobix
