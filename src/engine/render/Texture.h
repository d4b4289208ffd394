#pragma once
// A 2D texture: RGBA8 pictures, R8 coverage (glyphs: samples as white with alpha = the value),
// or depth (shadow maps). Rows are given top row first, and UV (0,0) is the top-left texel.
//
// The pixels stay in memory beside the GPU copy: a texture can be made and updated with no
// context (headless), and is uploaded again when a new context comes up.
//
//   auto atlas = Texture::Create({.width = 1024, .height = 1024, .format = TextureFormat::R8});
//   atlas->Update(x, y, glyphW, glyphH, glyphPixels);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA8, R8, Depth };

struct TextureDef {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    bool linear = true;   // bilinear filtering; false = nearest texel
    bool repeat = false;  // wrap UVs outside [0,1] (scrolling reels and lamps); else clamp
};

class Texture {
public:
    // `pixels`: width * height texels, top row first (null = transparent black). Null, with a log
    // line, on a bad size.
    static std::shared_ptr<Texture> Create(const TextureDef& def, const void* pixels = nullptr);
    // A PNG (or any stb_image format) of the assets, as RGBA8; cached by path. Null, with a log
    // line, when missing or not a picture.
    static std::shared_ptr<Texture> Load(const std::string& path);
    static std::shared_ptr<Texture> Decode(const std::vector<unsigned char>& fileBytes, const std::string& name);
    // A 1 x 1 white texel: what an untextured material samples.
    static const std::shared_ptr<Texture>& White();
    static void ClearCache();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a rectangle of texels (top row first). False, with a log line, when it does not fit.
    bool Update(int x, int y, int width, int height, const void* pixels);
    void SetRepeat(bool repeat);
    void SetLinear(bool linear);

    int width() const { return def_.width; }
    int height() const { return def_.height; }
    TextureFormat format() const { return def_.format; }
    const TextureDef& def() const { return def_; }
    const std::string& name() const { return name_; }
    int BytesPerTexel() const;
    // The texels as the engine holds them (empty for depth textures).
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // The GL texture, uploaded first if needed; 0 with no context.
    uint32_t Handle();
    void Bind(int unit);

private:
    Texture() = default;
    void ApplySampling() const;

    TextureDef def_;
    std::string name_;
    std::vector<uint8_t> pixels_;
    uint32_t handle_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
