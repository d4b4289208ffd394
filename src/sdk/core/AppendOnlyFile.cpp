#include "sdk/core/AppendOnlyFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdk {

bool AppendOnlyFile::Open(const std::filesystem::path& path) {
    Close();
    path_ = path;
    // Read and write: the last byte is read back to find a torn line.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        engine::Log::Error("cannot open {} for appending: {}", path.string(), std::strerror(errno));
        return false;
    }
    struct stat st {};
    size_ = ::fstat(fd_, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    char last = '\n';
    if (size_ > 0 && ::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) == 1 && last != '\n') {
        engine::Log::Warn("{} ends in a torn line; it is closed off and skipped by readers", path.string());
        Write("\n");
    }
    failing_ = false;
    return true;
}

void AppendOnlyFile::Close() {
    if (fd_ < 0) return;
    ::fdatasync(fd_);
    ::close(fd_);
    fd_ = -1;
}

bool AppendOnlyFile::AppendLine(std::string_view line) {
    if (fd_ < 0) return false;
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line).push_back('\n');
    return Write(whole);
}

bool AppendOnlyFile::Write(std::string_view bytes) {
    // One write call with O_APPEND: the kernel has the whole line or none of it when the process dies.
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written == static_cast<ssize_t>(bytes.size())) {
        size_ += bytes.size();
        failing_ = false;
        return true;
    }
    if (written > 0) {
        size_ += static_cast<size_t>(written);
        // A short write (disk full): end the partial line so the next one stands alone.
        if (::write(fd_, "\n", 1) == 1) ++size_;
    }
    if (!failing_)
        engine::Log::Error("writing {} failed: {}", path_.string(), written < 0 ? std::strerror(errno) : "disk full");
    failing_ = true;
    return false;
}

void AppendOnlyFile::Sync() {
    if (fd_ >= 0) ::fdatasync(fd_);
}

}  // namespace sdk
