#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Device.h"
#include "engine/render/GL.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstring>
#include <map>
#include <optional>

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Texture>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

struct GlFormat {
    GLenum internal, format, type;
};

GlFormat ToGl(TextureFormat f) {
    switch (f) {
    case TextureFormat::RGBA8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::Depth: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

float& PictureScale() {
    static float scale = 1.0f;
    return scale;
}

// Below this many texels a picture is not worth halving.
constexpr int kHalvedMinTexels = 256 * 256;

// RGBA8 texels at half the size (even sizes), each the alpha-weighted average of its four: a
// transparent texel's colour, whatever it is, never darkens its visible neighbours.
std::vector<uint8_t> HalfSize(const uint8_t* texels, int width, int height) {
    const int hw = width / 2, hh = height / 2;
    std::vector<uint8_t> out(static_cast<size_t>(hw) * hh * 4);
    for (int y = 0; y < hh; ++y) {
        const uint8_t* row0 = texels + static_cast<size_t>(2 * y) * width * 4;
        const uint8_t* row1 = row0 + static_cast<size_t>(width) * 4;
        uint8_t* dst = &out[static_cast<size_t>(y) * hw * 4];
        for (int x = 0; x < hw; ++x, dst += 4) {
            const uint8_t* t[4] = {row0 + 8 * x, row0 + 8 * x + 4, row1 + 8 * x, row1 + 8 * x + 4};
            const unsigned alpha = t[0][3] + t[1][3] + t[2][3] + t[3][3];
            for (int c = 0; c < 3; ++c) {
                const unsigned weighted = t[0][c] * t[0][3] + t[1][c] * t[1][3] + t[2][c] * t[2][3] + t[3][c] * t[3][3];
                dst[c] = static_cast<uint8_t>(alpha ? (weighted + alpha / 2) / alpha
                                                    : (t[0][c] + t[1][c] + t[2][c] + t[3][c] + 2) / 4);
            }
            dst[3] = static_cast<uint8_t>((alpha + 2) / 4);
        }
    }
    return out;
}

bool ValidSize(int width, int height) {
    if (width > 0 && height > 0 && width <= 8192 && height <= 8192) return true;
    Log::Error("Texture::Create: size {}x{} must be within 1..8192", width, height);
    return false;
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(const TextureDef& def, const void* pixels) {
    if (!ValidSize(def.width, def.height)) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->def_ = def;
    // Texels in memory until the first upload at least; a kept-nowhere texture made blank has none.
    if (def.format != TextureFormat::Depth && (pixels || def.keepPixels)) {
        const size_t bytes = static_cast<size_t>(def.width) * def.height * t->BytesPerTexel();
        t->pixels_.assign(bytes, 0);
        if (pixels) std::memcpy(t->pixels_.data(), pixels, bytes);
    }
    return t;
}

std::shared_ptr<Texture> Texture::Decode(std::vector<unsigned char> bytes, const std::string& name) {
    // The header tells the size; the texels wait for the first upload (headless: for ever), so a
    // picture never sits in memory decoded beside the driver's copy.
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) {
        Log::Error("texture '{}' is not a picture: {}", name, stbi_failure_reason());
        return nullptr;
    }
    if (!ValidSize(w, h)) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->def_ = {.width = w, .height = h};
    t->name_ = name;
    t->encoded_ = std::move(bytes);
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto bytes = Resources::LoadBytes(path);
    if (!bytes) {
        Log::Error("texture '{}' is missing from the assets", path);
        return nullptr;
    }
    auto t = Decode(std::move(*bytes), path);
    if (!t) return nullptr;
    t->assetPath_ = path;  // read again from here instead of keeping a copy beside the GPU's
    cache[path] = t;
    return t;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const uint8_t white[4] = {255, 255, 255, 255};
    static std::shared_ptr<Texture> t = [] {
        auto tex = Create({.width = 1, .height = 1, .linear = false}, white);
        tex->name_ = "white";
        return tex;
    }();
    return t;
}

void Texture::ClearCache() { Cache().clear(); }

void Texture::SetPictureScale(float scale) {
    if (scale == PictureScale()) return;
    PictureScale() = scale;
    for (auto& [path, texture] : Cache())
        if (texture->Resident() && texture->HalvedOnUpload() != (texture->uploadedWidth_ < texture->def_.width))
            texture->Release();  // goes up again at its next use
}

bool Texture::HalvedOnUpload() const {
    return PictureScale() <= 0.5f && !assetPath_.empty() && def_.format == TextureFormat::RGBA8 &&
           def_.width % 2 == 0 && def_.height % 2 == 0 && def_.width * def_.height >= kHalvedMinTexels;
}

void Texture::Release() {
    if (Resident()) glDeleteTextures(1, &handle_);
    handle_ = 0;
}

Texture::~Texture() { Release(); }

int Texture::BytesPerTexel() const {
    switch (def_.format) {
    case TextureFormat::RGBA8: return 4;
    case TextureFormat::R8: return 1;
    case TextureFormat::Depth: return 4;
    }
    return 4;
}

bool Texture::Update(int x, int y, int w, int h, const void* pixels, int rowLength) {
    if (def_.format == TextureFormat::Depth) {
        Log::Error("Texture::Update: '{}' is a depth texture; only the GPU writes it", name_);
        return false;
    }
    const int stride = rowLength > 0 ? rowLength : w;
    if (!pixels || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > def_.width || y + h > def_.height || stride < w) {
        Log::Error("Texture::Update: {}x{} at ({},{}) (rows of {}) does not fit the {}x{} texture '{}'", w, h, x, y,
                   stride, def_.width, def_.height, name_);
        return false;
    }
    if (HoldsPicture()) {
        // An edited picture is no longer its file: it keeps its texels from now on, at full size.
        if (uploadedWidth_ < def_.width) Release();
        EnsurePixels();
        assetPath_.clear();
        def_.keepPixels = true;
    }
    const bool resident = Resident();
    if (!resident) EnsurePixels();  // no GPU copy to take the change yet
    const int bpp = BytesPerTexel();
    const auto* src = static_cast<const uint8_t*>(pixels);
    if (!pixels_.empty()) {
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels_[(static_cast<size_t>(y + row) * def_.width + x) * bpp],
                        src + static_cast<size_t>(row) * stride * bpp, static_cast<size_t>(w) * bpp);
    }
    if (resident) {
        const GlFormat f = ToGl(def_.format);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, handle_);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, f.format, f.type, src);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    return true;
}

bool Texture::Resident() const { return handle_ && Device::Available() && generation_ == Device::Generation(); }

bool Texture::Lost() const {
    return handle_ && generation_ != Device::Generation() && pixels_.empty() && !HoldsPicture() &&
           def_.format != TextureFormat::Depth;
}

Texture::DecodedTexels Texture::ReadPicture() const {
    DecodedTexels none(nullptr, stbi_image_free);
    std::optional<std::vector<unsigned char>> file;
    if (encoded_.empty()) file = Resources::LoadBytes(assetPath_);
    const std::vector<unsigned char>* bytes = encoded_.empty() ? (file ? &*file : nullptr) : &encoded_;
    if (!bytes) {
        Log::Error("texture '{}' cannot be read again; drawing it blank", assetPath_);
        return none;
    }
    int w = 0, h = 0, channels = 0;
    DecodedTexels texels(stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4),
                         stbi_image_free);
    if (!texels) {
        Log::Error("texture '{}' is not a picture: {}; drawing it blank", name_, stbi_failure_reason());
        return none;
    }
    if (w != def_.width || h != def_.height) {
        Log::Error("texture '{}' changed size on disk ({}x{}, was {}x{}); drawing it blank", name_, w, h, def_.width,
                   def_.height);
        return none;
    }
    return texels;
}

void Texture::EnsurePixels() const {
    if (!pixels_.empty() || def_.format == TextureFormat::Depth) return;
    const size_t bytes = static_cast<size_t>(def_.width) * def_.height * BytesPerTexel();
    if (HoldsPicture()) {
        if (DecodedTexels texels = ReadPicture()) {
            pixels_.assign(texels.get(), texels.get() + bytes);
            std::vector<uint8_t>().swap(encoded_);  // the texels say it all now
            return;
        }
    }
    pixels_.assign(bytes, 0);
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (HoldsPicture()) EnsurePixels();
    return pixels_;
}

void Texture::SetRepeat(bool repeat) {
    def_.repeat = repeat;
    if (Resident()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, handle_);
        ApplySampling();
    }
}

void Texture::SetLinear(bool linear) {
    def_.linear = linear;
    if (Resident()) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, handle_);
        ApplySampling();
    }
}

void Texture::ApplySampling() const {
    const GLint filter = def_.linear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = def_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

uint32_t Texture::Handle() {
    if (!Device::Available()) return 0;
    if (Resident()) return handle_;
    // First use, or a new context: the old name (if any) belonged to a context that is gone.
    // A picture not in memory as texels goes up straight from the decoder's buffer.
    DecodedTexels decoded(nullptr, stbi_image_free);
    if (pixels_.empty() && HoldsPicture()) {
        decoded = ReadPicture();
        if (!decoded) EnsurePixels();  // blank
    }
    glGenTextures(1, &handle_);
    generation_ = Device::Generation();
    glBindTexture(GL_TEXTURE_2D, handle_);
    const GlFormat f = ToGl(def_.format);
    const void* texels = decoded ? decoded.get() : pixels_.empty() ? nullptr : pixels_.data();
    uploadedWidth_ = def_.width;
    uploadedHeight_ = def_.height;
    std::vector<uint8_t> halved;
    if (texels && HalvedOnUpload()) {
        halved = HalfSize(static_cast<const uint8_t*>(texels), def_.width, def_.height);
        decoded.reset();
        texels = halved.data();
        uploadedWidth_ /= 2;
        uploadedHeight_ /= 2;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internal), uploadedWidth_, uploadedHeight_, 0, f.format,
                 f.type, texels);
    // The driver has its own copy now; a loaded picture can be read again from its file, a
    // kept-nowhere one is its owner's to send.
    if (!assetPath_.empty()) std::vector<uint8_t>().swap(encoded_);
    if (!assetPath_.empty() || !def_.keepPixels) std::vector<uint8_t>().swap(pixels_);
    ApplySampling();
    if (def_.format == TextureFormat::R8) {
        // Coverage: sample as white with the value as alpha, so the sprite shader needs no variant.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    if (def_.format == TextureFormat::Depth) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return handle_;
}

void Texture::Bind(int unit) {
    if (!Device::Available()) return;
    // Select the unit first: a first upload binds the texture, and must not replace what another
    // unit holds (the shadow map sits on unit 1 through a whole pass).
    glActiveTexture(GL_TEXTURE0 + unit);
    const uint32_t h = Handle();
    if (h) glBindTexture(GL_TEXTURE_2D, h);
}

}  // namespace engine
