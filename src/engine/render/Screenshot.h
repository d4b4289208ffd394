#pragma once
// Pictures of what was drawn: the bound target read back (rows from the top) and PNG files.
// Take them after the frame is drawn and before the window's buffers are swapped.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top
    bool empty() const { return rgba.empty(); }
};

class Screenshot {
public:
    // The whole bound target (the window unless a render target is bound). Empty with no context.
    static Image Capture();
    // Captures and writes a PNG (parent folders made). False, with a log line, on failure.
    static bool Save(const std::filesystem::path& path);
    static bool WritePng(const Image& image, const std::filesystem::path& path);
    // Reads a PNG back (tests, the test driver). Empty, with a log line, when unreadable.
    static Image ReadPng(const std::filesystem::path& path);
};

}  // namespace engine
