/*
 * Reads the bound target's pixels back through Device into an Image, and moves Images to and from
 * PNG files with stb. Save chains Capture and WritePng, while ReadPng works on its own. Failure
 * comes back as an empty Image or as false.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/Device.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <system_error>

namespace engine {

Image Screenshot::Capture() {
    Image image;
    if (!Device::Available()) {
        Log::Error("Screenshot: no GL context (headless runs draw nothing)");
        return image;
    }
    image.width = Device::TargetWidth();
    image.height = Device::TargetHeight();
    image.rgba = Device::ReadPixels(0, 0, image.width, image.height);
    // A read that yields no pixels also zeroes the size, so an empty Image doesn't claim
    // dimensions.
    if (image.rgba.empty()) image.width = image.height = 0;
    return image;
}

bool Screenshot::WritePng(const Image& image, const std::filesystem::path& path) {
    // stb reads height rows of width * 4 bytes, so the buffer must match exactly: a 2 x 3 image
    // needs 24 bytes.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("Screenshot: nothing to write to {}", path.string());
        return false;
    }
    std::error_code ec;
    // The error code keeps this from throwing on a filesystem error; a folder that can't be made
    // shows up as the failed write below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        Log::Error("Screenshot: cannot write {}", path.string());
        return false;
    }
    return true;
}

bool Screenshot::Save(const std::filesystem::path& path) {
    const Image image = Capture();
    return !image.empty() && WritePng(image, path);
}

Image Screenshot::ReadPng(const std::filesystem::path& path) {
    Image image;
    int channels = 0;
    // The last argument makes stb deliver four channels whatever the file holds, which the copy
    // below relies on.
    stbi_uc* data = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 4);
    if (!data) {
        Log::Error("Screenshot: cannot read {}: {}", path.string(), stbi_failure_reason());
        image.width = image.height = 0;
        return image;
    }
    image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace engine
