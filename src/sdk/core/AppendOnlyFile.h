#pragma once
// A file that only grows by whole lines, for logs and queues that must survive a crash.
//
// Each line is written in one append, so a killed process loses nothing written before the kill
// and never leaves half a line before the next one. A line torn by a power loss is closed off when
// the file is opened again, so it stays one bad line (readers skip it) and the next line stands
// alone. Sync() forces what was written to the disk.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace sdk {

class AppendOnlyFile {
public:
    AppendOnlyFile() = default;
    ~AppendOnlyFile() { Close(); }
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;

    // Opens (creating) `path` for appending; false, with a log line, when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Path() const { return path_; }
    size_t Size() const { return size_; }

    // Appends `line` and its newline. False when the disk refused it (logged once per failure run).
    bool AppendLine(std::string_view line);
    void Sync();

private:
    bool Write(std::string_view bytes);

    std::filesystem::path path_;
    int fd_ = -1;
    size_t size_ = 0;
    bool failing_ = false;
};

}  // namespace sdk
