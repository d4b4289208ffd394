#pragma once
// A 2D texture: RGBA8 pictures, R8 coverage (glyphs: samples as white with alpha = the value),
// or depth (shadow maps). Rows are given top row first, and UV (0,0) is the top-left texel.
//
// Texels in memory: a texture made from texels keeps them beside the GPU copy (it can be made
// and updated with no context, headless, and is uploaded again when a new context comes up).
// Two kinds keep no copy once uploaded, as on software GL the driver holds one of its own:
//  - pictures loaded from the assets: they keep their file's bytes (compressed, a small part of
//    their texels) until the first upload decodes them straight into the driver, and are read
//    again from their file when a new context or a pixels() call wants them. Headless, nothing
//    is ever decoded;
//  - textures made with `keepPixels = false` (render targets, the glyph atlas's texture): the
//    GPU copy is the only one; their owner sends the texels again when Lost() says so.
//
// Pictures at the screen's detail: the assets are drawn for a 1080 x 1920 screen; where the
// screen shows them at half that size or less (SetPictureScale, from the window's size), a large
// picture goes up to the driver at half its size, each texel the average of four (weighted by
// their alpha, so no dark fringe grows round a shape): a quarter of the memory, and no detail the
// screen could show is lost. Its size, sprites and UVs stay those of the file.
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
    bool keepPixels = true;  // false: no copy in memory once uploaded (see above)
};

class Texture {
public:
    // `pixels`: width * height texels, top row first (null = transparent black). Null, with a log
    // line, on a bad size.
    static std::shared_ptr<Texture> Create(const TextureDef& def, const void* pixels = nullptr);
    // A PNG (or any stb_image format) of the assets, as RGBA8; cached by path. Null, with a log
    // line, when missing or not a picture (judged by its header: the texels are decoded when
    // first needed).
    static std::shared_ptr<Texture> Load(const std::string& path);
    static std::shared_ptr<Texture> Decode(std::vector<unsigned char> fileBytes, const std::string& name);
    // A 1 x 1 white texel: what an untextured material samples.
    static const std::shared_ptr<Texture>& White();
    static void ClearCache();
    // Screen pixels per picture texel at the reference size (the UI's scale); at 0.5 or less the
    // large pictures go up at half size. Pictures uploaded at another detail go up again at their
    // next use.
    static void SetPictureScale(float scale);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a rectangle of texels (top row first), read from rows of `rowLength` texels (0: the
    // rectangle's width), so a part of a larger picture goes with no copy. False, with a log line,
    // when it does not fit.
    bool Update(int x, int y, int width, int height, const void* pixels, int rowLength = 0);
    void SetRepeat(bool repeat);
    void SetLinear(bool linear);

    int width() const { return def_.width; }
    int height() const { return def_.height; }
    TextureFormat format() const { return def_.format; }
    const TextureDef& def() const { return def_; }
    const std::string& name() const { return name_; }
    int BytesPerTexel() const;
    // The texels (empty for depth textures, and for a kept-nowhere texture once uploaded). A
    // loaded picture reads its file again for them, and keeps them from then on.
    const std::vector<uint8_t>& pixels() const;
    // Bytes of texels (or of a picture's file not decoded yet) held in memory now (the driver's
    // copy not counted).
    size_t MemoryBytes() const { return pixels_.capacity() + encoded_.capacity(); }

    // The texels the driver holds (half the size for a picture at half detail); 0 before the upload.
    int uploadedWidth() const { return handle_ ? uploadedWidth_ : 0; }
    int uploadedHeight() const { return handle_ ? uploadedHeight_ : 0; }

    // The GL texture, uploaded first if needed; 0 with no context.
    uint32_t Handle();
    void Bind(int unit);
    // Uploaded in a context that is gone, with no texels to upload again: its owner must send them.
    bool Lost() const;

private:
    Texture() = default;
    void ApplySampling() const;
    bool Resident() const;
    // Texels in memory for a change made with no GPU copy to take it: read again or made blank.
    void EnsurePixels() const;
    // A picture's bytes in memory or its file to read them from.
    bool HoldsPicture() const { return !encoded_.empty() || !assetPath_.empty(); }
    // The picture's texels in the decoder's buffer, from its bytes or its file; null (logged) when
    // they do not read as the picture it was.
    using DecodedTexels = std::unique_ptr<uint8_t, void (*)(void*)>;
    DecodedTexels ReadPicture() const;
    // A picture from the assets that goes up at half size at the current detail.
    bool HalvedOnUpload() const;
    void Release();

    TextureDef def_;
    std::string name_;
    std::string assetPath_;  // where a loaded picture can be read again
    mutable std::vector<uint8_t> encoded_;  // a picture's file, until its first upload
    mutable std::vector<uint8_t> pixels_;
    uint32_t handle_ = 0;
    uint32_t generation_ = 0;
    int uploadedWidth_ = 0, uploadedHeight_ = 0;
};

}  // namespace engine
