#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Movra::Platform {

/// A file opened for reading that is known to be a regular file. The kind is checked on the
/// opened descriptor, so nothing can be swapped in between the check and the read, and a FIFO,
/// a device or a folder is refused at once instead of blocking or growing without end.
class RegularFile {
  public:
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    /// Whether the file is open; otherwise Failure says why.
    bool IsOpen() const { return descriptor_ >= 0; }
    /// Whether opening failed because nothing is at the path.
    bool Missing() const { return missing_; }
    /// Why the file could not be opened or read: the system's text, or "not a regular file".
    const std::string& Failure() const { return failure_; }
    /// The size the file had when it was opened.
    std::uintmax_t Size() const { return size_; }

    /// The whole content; throws std::runtime_error when the file is not open, holds more than
    /// limit bytes or cannot be read.
    std::string ReadAll(std::size_t limit);
    /// Hands the file over to SDL as a stream that closes it; null, with SDL's error set to
    /// Failure, when the file is not open.
    SDL_RWops* ReleaseToSdl();

  private:
    int descriptor_ = -1;
    bool missing_ = false;
    std::string failure_;
    std::uintmax_t size_ = 0;
};

/// An SDL stream over the regular file at path, for SDL's loaders; null, with SDL's error set to
/// the reason, when path is no regular file that can be opened.
SDL_RWops* OpenRegularFileStream(const std::string& path);

}  // namespace Movra::Platform
