#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace Movra::Platform {

/// The new content of a file, written beside it as "<name>.tmp.XXXXXXXX" (eight letters and
/// digits) and renamed over it once complete, so that the file holds either its old content or
/// the whole new one, whenever the writer stops. While it lives it holds an exclusive lock on
/// the temporary file: a file of that name that nobody holds is what a killed writer left
/// behind, and RemoveAbandonedTemporaries takes it away.
class TemporaryFile {
  public:
    /// Creates the temporary file beside target, exclusively and without following a link.
    /// Without an old file it has mode 0644 less the umask; with one, the old file's mode and,
    /// where the system allows it, its owner and group. Check IsOpen.
    TemporaryFile(const std::filesystem::path& target, const struct stat* old);
    /// Removes the temporary file unless it replaced its target.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    /// Writes all of text and makes it durable; false when a step fails.
    bool Write(std::string_view text);
    /// Renames the temporary file over its target.
    std::error_code Replace();

  private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    int descriptor_ = -1;
    bool replaced_ = false;
};

/// fsync, retried while a signal interrupts it; false when it fails otherwise.
bool SyncDescriptor(int descriptor);

/// The file that writing path reaches: path itself, or the end of its chain of symbolic links,
/// also when that end does not exist yet. A chain of more than 40 links, or one that cannot be
/// read, sets error.
std::filesystem::path FollowLinks(std::filesystem::path path, std::error_code& error);

/// Removes the temporary files of target (TemporaryFile) that no writer holds any more: those
/// that a writer killed part-way left behind. One that a writer in any process is still
/// writing, a link or anything that is no regular file is left where it is.
void RemoveAbandonedTemporaries(const std::filesystem::path& target);

}  // namespace Movra::Platform
