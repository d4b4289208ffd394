// Drawing at the device level: clears, 2D quads, textures, render targets, screenshots, shaders.
#include "GlFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <unistd.h>

using namespace engine;
using render_test::ColorNear;
using render_test::kHeight;
using render_test::kWidth;

namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

// Each test draws through the shared batch and then reads pixels back from the target that is
// bound at that moment. The order is bind, clear, Begin, Draw, End, read; all reads here come
// after End.
class DeviceTest : public render_test::GlTest {
protected:
    SpriteBatch batch;
    // Binds the window first because an earlier step may have left a render target bound. The
    // batch gets the window's size in pixels, so one unit is one pixel and tests can name exact
    // pixels. It is left open: the caller draws and must call batch.End() before reading.
    void BeginWindow() {
        RenderTarget::BindWindow();
        Device::Clear(kBlack);
        batch.Begin({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    }
};

TEST_F(DeviceTest, WindowHasTheRequestedSizeAndAGlEs3Device) {
    EXPECT_EQ(Window::Width(), kWidth);
    EXPECT_EQ(Window::Height(), kHeight);
    EXPECT_EQ(Device::TargetWidth(), kWidth);
    EXPECT_EQ(Device::TargetHeight(), kHeight);
    EXPECT_FALSE(Device::RendererName().empty());
}

TEST_F(DeviceTest, ClearColourReadsBackEverywhere) {
    const Color colours[] = {kRed, {0.2f, 0.4f, 0.6f, 1.0f}, kBlack, kWhite};
    // Coordinates run from 0 to width - 1 and height - 1. The four extreme corners would show a
    // clear that missed an edge row or column.
    const int points[][2] = {{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}, {270, 480}};
    for (const Color& c : colours) {
        Device::Clear(c);
        for (auto& p : points) EXPECT_TRUE(ColorNear(Device::ReadPixel(p[0], p[1]), c)) << "at " << p[0] << "," << p[1];
    }
}

TEST_F(DeviceTest, QuadCoversExactlyItsPixelsFromTheTopLeft) {
    BeginWindow();
    batch.Draw({100, 200, 50, 40}, kRed);
    batch.End();
    // Inside, on its first and last pixel, and just outside each edge.
    EXPECT_TRUE(ColorNear(Device::ReadPixel(100, 200), kRed));
    // A quad covers its start but not its end: x runs from 100 to 100 + 50 - 1 = 149 and y from
    // 200 to 200 + 40 - 1 = 239. That is why 150 and 240 below must still be black.
    EXPECT_TRUE(ColorNear(Device::ReadPixel(149, 239), kRed));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(125, 220), kRed));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(99, 220), kBlack));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(150, 220), kBlack));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(125, 199), kBlack));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(125, 240), kBlack));
    // Window pixels run top-down: the quad is not mirrored to the bottom of the frame.
    EXPECT_TRUE(ColorNear(Device::ReadPixel(125, kHeight - 1 - 220), kBlack));
}

TEST_F(DeviceTest, ClipRectsNestAndCutQuads) {
    BeginWindow();
    batch.PushClipRect({0, 0, 300, 300});
    batch.PushClipRect({100, 100, 400, 400});  // intersects to 100..300
    batch.Draw({0, 0, 540, 540}, kGreen);
    batch.PopClipRect();
    batch.PopClipRect();
    // Both pops must have taken effect for this quad to show, since it starts at y 600 and the
    // lower of the two clips ends at 500.
    batch.Draw({0, 600, 10, 10}, kBlue);  // no clip any more
    batch.End();
    EXPECT_TRUE(ColorNear(Device::ReadPixel(100, 100), kGreen));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(299, 299), kGreen));
    // Each probe tests a different rectangle: (99, 150) is inside the outer clip but left of the
    // inner one, while (300, 150) and (150, 310) are inside the inner clip but past the end of the
    // outer one.
    EXPECT_TRUE(ColorNear(Device::ReadPixel(99, 150), kBlack));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(300, 150), kBlack));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(150, 310), kBlack));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(5, 605), kBlue));
}

TEST_F(DeviceTest, QuadsSharingATextureGoOutInOneCallAndAlphaBlends) {
    BeginWindow();
    for (int i = 0; i < 10; ++i) batch.Draw({10.0f * i, 0, 10, 10}, kWhite);
    batch.Draw({0, 50, 20, 20}, Color(1, 0, 0, 0.5f));
    batch.End();
    // Eleven quads, none with a texture of its own. The change of tint and alpha on the last one
    // must not split the batch.
    EXPECT_EQ(batch.drawCalls(), 1);
    EXPECT_TRUE(ColorNear(Device::ReadPixel(95, 5), kWhite));
    // Half-alpha red over black gives 1 * 0.5 + 0 * 0.5 = 0.5. That is 127.5 in eight bits, so the
    // tolerance leaves room for rounding.
    EXPECT_TRUE(ColorNear(Device::ReadPixel(10, 60), Color(0.5f, 0, 0, 1), 3.0f / 255.0f));
}

TEST_F(DeviceTest, TexturedQuadSamplesTheRightTexels) {
    // 2 x 2, top row first: red, green / blue, white.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Without linear filtering each texel fills a flat 50 x 50 block of the 100 x 100 quad, and
    // the probes at 25 and 75 sit near the block centres.
    auto texture = Texture::Create({.width = 2, .height = 2, .linear = false}, texels);
    ASSERT_TRUE(texture);
    BeginWindow();
    batch.Draw({0, 0, 100, 100}, kWhite, texture.get());
    // The right half of the picture only: uv (0.5, 0) .. (1, 1).
    batch.Draw({200, 0, 50, 100}, kWhite, texture.get(), {0.5f, 0.0f, 1.0f, 1.0f});
    batch.End();
    EXPECT_TRUE(ColorNear(Device::ReadPixel(25, 25), kRed));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(75, 25), kGreen));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(25, 75), kBlue));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(75, 75), kWhite));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(225, 25), kGreen));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(225, 75), kWhite));

    // Replacing the bottom-left texel shows in the next draw.
    const uint8_t yellow[] = {255, 255, 0, 255};
    // Row 1 is the bottom one because texel rows count from the top, so this replaces the blue
    // texel. The red probe below shows that its neighbours were left alone.
    ASSERT_TRUE(texture->Update(0, 1, 1, 1, yellow));
    BeginWindow();
    batch.Draw({0, 0, 100, 100}, kWhite, texture.get());
    batch.End();
    EXPECT_TRUE(ColorNear(Device::ReadPixel(25, 75), Color(1, 1, 0, 1)));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(25, 25), kRed));
}

TEST_F(DeviceTest, TexturesKeepNoCopyBesideTheGpusWhereNoneIsNeededAndComeBackInANewContext) {
    // A 2 x 1 picture in the assets (red, blue), a kept-nowhere texture and a plain one.
    const auto root = std::filesystem::temp_directory_path() / ("texture_memory_" + std::to_string(::getpid()));
    Image picture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    ASSERT_TRUE(Screenshot::WritePng(picture, root / "tiny.png"));
    // The roots and the texture cache outlive a single test, so the roots are put back at the end
    // and the cache is emptied before loading. Otherwise an entry cached under the same file name
    // could answer in place of this picture.
    const auto savedRoots = Resources::Roots();
    Resources::SetRoots({root});
    Texture::ClearCache();
    const uint8_t green[] = {0, 255, 0, 255, 0, 255, 0, 255};
    auto loaded = Texture::Load("tiny.png");
    auto gpuOnly = Texture::Create({.width = 2, .height = 1, .linear = false, .keepPixels = false}, green);
    auto kept = Texture::Create({.width = 2, .height = 1, .linear = false}, green);
    ASSERT_TRUE(loaded && gpuOnly && kept);
    loaded->SetLinear(false);
    // Draws the three textures at y 0, 100 and 200. The same calls run before and after the
    // context change, so no texture gets special handling from the test.
    const auto drawAll = [&] {
        BeginWindow();
        batch.Draw({0, 0, 100, 50}, kWhite, loaded.get());
        batch.Draw({0, 100, 100, 50}, kWhite, gpuOnly.get());
        batch.Draw({0, 200, 100, 50}, kWhite, kept.get());
        batch.End();
    };
    EXPECT_GT(loaded->MemoryBytes(), 0u);  // nothing uploaded yet
    drawAll();
    EXPECT_TRUE(ColorNear(Device::ReadPixel(25, 25), kRed));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(75, 25), kBlue));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(25, 125), kGreen));
    // After the upload only the plain texture still holds its texels: 2 * 1 * 4 = 8 bytes. The
    // loaded one can be read again from its file, and the other was created with keepPixels off.
    EXPECT_EQ(loaded->MemoryBytes(), 0u);
    EXPECT_EQ(gpuOnly->MemoryBytes(), 0u);
    EXPECT_EQ(kept->MemoryBytes(), 8u);

    // The GPU copy takes a change alone.
    const uint8_t yellow[] = {255, 255, 0, 255};
    ASSERT_TRUE(gpuOnly->Update(1, 0, 1, 1, yellow));
    EXPECT_EQ(gpuOnly->MemoryBytes(), 0u);

    // A new context: the picture comes back from its file, the kept one from memory, and the
    // kept-nowhere one says it is lost, for its owner to send again.
    Renderer::Shutdown();
    // The renderer shuts down before the window closes, because its GL objects belong to the
    // window's context. Opening goes the other way round: window first, then renderer.
    Window::Close();
    Texture::ClearCache();  // the cache let go; the texture lives on in `loaded`
    WindowDef def;
    def.offscreen = true;
    ASSERT_TRUE(Window::Open(def)) << Window::LastError();
    ASSERT_TRUE(Renderer::Init());
    EXPECT_TRUE(gpuOnly->Lost());
    EXPECT_FALSE(loaded->Lost());
    EXPECT_FALSE(kept->Lost());
    drawAll();
    // Only the loaded and the kept texture are checked here; the lost one is drawn too, but
    // nothing is expected of its pixels.
    EXPECT_TRUE(ColorNear(Device::ReadPixel(75, 25), kBlue));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(75, 225), kGreen));
    EXPECT_EQ(loaded->MemoryBytes(), 0u);
    // Whoever wants the texels in memory gets them, read from the file.
    EXPECT_EQ(loaded->pixels(), picture.rgba);
    Resources::SetRoots(savedRoots);
    std::filesystem::remove_all(root);
}

TEST_F(DeviceTest, PicturesGoUpAtHalfSizeWhereTheScreenShowsThemAtHalfAndWholeWhereItShowsMore) {
    // 512 x 256: the left half opaque red, the right half opaque blue in a checkerboard with
    // transparent black, which halves to blue at half alpha (a plain average would darken it).
    const auto root = std::filesystem::temp_directory_path() / ("texture_detail_" + std::to_string(::getpid()));
    Image picture{512, 256, std::vector<uint8_t>(512 * 256 * 4, 0)};
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            uint8_t* t = &picture.rgba[(static_cast<size_t>(y) * 512 + x) * 4];
            if (x < 256) t[0] = t[3] = 255;
            else if ((x + y) % 2 == 0) t[2] = t[3] = 255;
        }
    Image tiny{2, 2, std::vector<uint8_t>(2 * 2 * 4, 255)};
    ASSERT_TRUE(Screenshot::WritePng(picture, root / "large.png"));
    ASSERT_TRUE(Screenshot::WritePng(tiny, root / "tiny.png"));
    const auto savedRoots = Resources::Roots();
    Resources::SetRoots({root});
    Texture::ClearCache();
    auto large = Texture::Load("large.png");
    auto small = Texture::Load("tiny.png");
    ASSERT_TRUE(large && small);
    // Decoded, the picture takes 512 * 256 * 4 = 524288 bytes, so the limit is 131072. The flat
    // and regular pattern compresses far below that.
    EXPECT_LT(large->MemoryBytes(), picture.rgba.size() / 4);  // its file only: nothing decoded before the upload
    const auto draw = [&] {
        RenderTarget::BindWindow();
        Device::Clear(kWhite);
        batch.Begin({static_cast<float>(kWidth), static_cast<float>(kHeight)});
        batch.Draw({0, 0, 200, 100}, kWhite, large.get());
        batch.Draw({0, 200, 20, 20}, kWhite, small.get());
        batch.End();
    };

    // The scale is static and so applies to all pictures. Textures that are already loaded pick it
    // up at their next draw, which is why each change is followed by draw() before the sizes are
    // checked.
    Texture::SetPictureScale(0.5f);
    draw();
    EXPECT_EQ(large->uploadedWidth(), 256);
    EXPECT_EQ(large->uploadedHeight(), 128);
    EXPECT_EQ(large->width(), 512);  // sprites and UVs keep the file's size
    EXPECT_EQ(small->uploadedWidth(), 2);  // too small to be worth it
    EXPECT_TRUE(ColorNear(Device::ReadPixel(50, 50), kRed));
    // Blue at half alpha over the white clear gives 0 * 0.5 + 1 * 0.5 = 0.5 in red and green, and
    // 1 in blue. A plain average would have halved the blue as well, leaving 0.5 * 0.5 + 0.5 =
    // 0.75.
    EXPECT_TRUE(ColorNear(Device::ReadPixel(150, 50), Color(0.5f, 0.5f, 1.0f, 1.0f), 4.0f / 255.0f));
    EXPECT_EQ(large->MemoryBytes(), 0u);

    // A bigger screen: whole again at the next use; an edited picture stays whole.
    Texture::SetPictureScale(1.0f);
    draw();
    EXPECT_EQ(large->uploadedWidth(), 512);
    EXPECT_TRUE(ColorNear(Device::ReadPixel(50, 50), kRed));
    Texture::SetPictureScale(0.5f);
    const uint8_t yellow[] = {255, 255, 0, 255};
    // The edit exists only in the texture, not in the file, so shrinking from the file again would
    // lose it. The scale is already 0.5 here, yet the upload must stay 512 wide.
    ASSERT_TRUE(large->Update(0, 0, 1, 1, yellow));
    draw();
    EXPECT_EQ(large->uploadedWidth(), 512);
    // Puts the shared state back for later tests. The cache is emptied too, as the files behind
    // its entries are gone.
    Texture::SetPictureScale(1.0f);
    Resources::SetRoots(savedRoots);
    std::filesystem::remove_all(root);
    Texture::ClearCache();
}

TEST_F(DeviceTest, CoverageTextureTintsWithAlphaFromItsValue) {
    const uint8_t coverage[] = {255, 0, 128, 255};  // 2 x 2
    auto glyphs = Texture::Create({.width = 2, .height = 2, .format = TextureFormat::R8, .linear = false}, coverage);
    ASSERT_TRUE(glyphs);
    BeginWindow();
    // With R8 the colour comes from the tint and the alpha from the texel: 255 gives full green, 0
    // leaves the black background, and 128 gives 128 / 255 green.
    batch.Draw({0, 0, 100, 100}, kGreen, glyphs.get());
    batch.End();
    EXPECT_TRUE(ColorNear(Device::ReadPixel(25, 25), kGreen));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(75, 25), kBlack));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(25, 75), Color(0, 128 / 255.0f, 0, 1), 3.0f / 255.0f));
}

TEST_F(DeviceTest, UpdatesOutsideTheTextureAreRefused) {
    auto texture = Texture::Create({.width = 4, .height = 4});
    ASSERT_TRUE(texture);
    // Large enough for the full 4 x 4 update, so the refusals below come from the arguments and
    // not from a short buffer.
    const uint8_t px[4 * 4 * 4] = {};
    LogCapture logs;
    // Starting at column 3 with a width of 2 would end at 5, past the width of 4.
    EXPECT_FALSE(texture->Update(3, 0, 2, 1, px));
    EXPECT_FALSE(texture->Update(-1, 0, 1, 1, px));
    EXPECT_FALSE(texture->Update(0, 0, 1, 1, nullptr));
    EXPECT_TRUE(texture->Update(0, 0, 4, 4, px));
    // The negative origin, the overrun and the null source each log this message once; the
    // accepted update adds none.
    EXPECT_EQ(logs.Count("does not fit"), 3);
    EXPECT_FALSE(Texture::Create({.width = 0, .height = 4}));
}

TEST_F(DeviceTest, RenderTargetHoldsWhatWasDrawnTopRowFirst) {
    auto rt = RenderTarget::Create({.width = 64, .height = 32, .depth = false, .linear = false});
    ASSERT_TRUE(rt);
    ASSERT_TRUE(rt->Bind());
    Device::Clear(Color::Clear());
    // The batch takes the target's size here, not the window's, so that units are still pixels.
    batch.Begin({64, 32});
    batch.Draw({0, 0, 16, 8}, kRed);  // top-left corner
    batch.End();
    const auto pixels = rt->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u * 4u);
    // Rows are stored top first, four bytes per pixel: (15, 7) starts at byte (7 * 64 + 15) * 4 =
    // 1852.
    auto at = [&](int x, int y) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * 64 + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    };
    EXPECT_TRUE(ColorNear(at(0, 0), kRed));
    EXPECT_TRUE(ColorNear(at(15, 7), kRed));
    EXPECT_TRUE(ColorNear(at(16, 0), Color::Clear()));
    EXPECT_TRUE(ColorNear(at(0, 31), Color::Clear()));

    // Its texture drawn to the window keeps the red corner at the top-left.
    BeginWindow();
    batch.Draw({0, 0, 128, 64}, kWhite, rt->texture().get());
    batch.End();
    EXPECT_TRUE(ColorNear(Device::ReadPixel(4, 4), kRed));
    // The target is drawn at twice its size, so the red corner covers 32 x 16 window pixels. Row
    // 60 comes from target row 30, which would be red if the picture were upside down.
    EXPECT_TRUE(ColorNear(Device::ReadPixel(4, 60), kBlack));
    EXPECT_TRUE(ColorNear(Device::ReadPixel(100, 4), kBlack));
}

TEST_F(DeviceTest, EraseTakesAlphaAwayInARenderTarget) {
    auto rt = RenderTarget::Create({.width = 32, .height = 32, .depth = false});
    ASSERT_TRUE(rt && rt->Bind());
    Device::Clear(Color(0.5f, 0.5f, 0.5f, 1.0f));
    batch.Begin({32, 32});
    // Erase scales the alpha already there by one minus the alpha drawn: 1 * (1 - 1) = 0 on the
    // left half, 1 * (1 - 0.5) = 0.5 on the right.
    batch.SetBlendMode(BlendMode::Erase);
    batch.Draw({0, 0, 16, 32}, kWhite);
    batch.Draw({16, 0, 16, 32}, Color(1, 1, 1, 0.5f));
    batch.End();
    // The render target is still bound, so these reads come from it and not from the window.
    EXPECT_NEAR(Device::ReadPixel(4, 4).a, 0.0f, 0.01f);
    EXPECT_NEAR(Device::ReadPixel(20, 4).a, 0.5f, 0.02f);
}

TEST_F(DeviceTest, ScreenshotIsAWindowSizedPngOfTheFrame) {
    BeginWindow();
    batch.Draw({10, 20, 30, 30}, kBlue);
    batch.End();
    const auto path = std::filesystem::temp_directory_path() /
                      ("render_test_" + std::to_string(::getpid())) / "shots" / "frame.png";
    ASSERT_TRUE(Screenshot::Save(path));
    const Image image = Screenshot::ReadPng(path);
    // Climbs from frame.png past "shots" to the folder named after the process. The image is
    // already in memory, so removing the files before the assertions cleans up even if one fails.
    std::filesystem::remove_all(path.parent_path().parent_path());
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    auto at = [&](int x, int y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    };
    EXPECT_TRUE(ColorNear(at(15, 25), kBlue));
    EXPECT_TRUE(ColorNear(at(15, kHeight - 1 - 25), kBlack));  // not upside down
    EXPECT_TRUE(ColorNear(at(300, 500), kBlack));
}

TEST_F(DeviceTest, ShaderErrorsNameTheStageAndQuoteTheLine) {
    // The vertex stage is valid, so the failure has to be reported against the fragment stage,
    // where `nope` is not declared.
    const char* vs = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* badFs = "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = nope; }\n";
    std::string error;
    LogCapture logs;
    // The failure must reach both the caller's string and the log, so the capture is set up before
    // this call.
    EXPECT_FALSE(Shader::Create("broken", vs, badFs, &error));
    EXPECT_NE(error.find("'broken'"), std::string::npos) << error;
    EXPECT_NE(error.find("fragment"), std::string::npos) << error;
    EXPECT_NE(error.find("c = nope"), std::string::npos) << error;
    EXPECT_TRUE(logs.Contains("broken"));
}

}  // namespace
