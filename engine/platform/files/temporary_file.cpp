#include "engine/platform/files/temporary_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>

namespace Movra::Platform {

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kLetterCount = 8;
constexpr std::string_view kInfix = ".tmp.";
/// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;

/// Eight letters no other program can predict; the process id and a count stand in should the
/// system's random source fail, since the exclusive creation alone keeps the file safe.
std::string RandomLetters() {
    static std::atomic<std::uint64_t> count{0};
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
        bits = (static_cast<std::uint64_t>(getpid()) << 32) ^ ++count;
    }
    std::string letters;
    for (std::size_t i = 0; i < kLetterCount; ++i) {
        letters += kLetters[bits % kLetters.size()];
        bits /= kLetters.size();
    }
    return letters;
}

/// Whether name is a temporary file name of target's.
bool IsTemporaryName(const std::string& name, const std::string& target) {
    const std::string prefix = target + std::string(kInfix);
    if (name.size() != prefix.size() + kLetterCount ||
        name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

/// Takes the writer's lock, waiting for a remover that holds it to finish. False when a remover
/// took the file away meanwhile. A file system without locks is written unlocked: a remover
/// there cannot take the lock either, so it leaves the file alone.
bool LockAsWriter(int descriptor) {
    while (flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return true;
        }
    }
    struct stat status {};
    return fstat(descriptor, &status) == 0 && status.st_nlink > 0;
}

/// Gives the new file what the user gave the old one: owner and group first, as a change of
/// owner may clear the mode's set-id bits.
void TakeOver(int descriptor, const struct stat& old) {
    struct stat now {};
    if (fstat(descriptor, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        // Only a privileged user may give a file away; anyone else keeps it as their own.
        (void)!fchown(descriptor, old.st_uid, old.st_gid);
    }
    (void)!fchmod(descriptor, old.st_mode & 07777);
}

/// Removes the file at path if it is an abandoned temporary file: a regular file that nobody
/// holds locked and that still bears the name it was opened by.
void RemoveIfAbandoned(const std::filesystem::path& path) {
    const int descriptor =
        open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return;
    }
    struct stat held {};
    struct stat named {};
    if (fstat(descriptor, &held) == 0 && S_ISREG(held.st_mode) &&
        flock(descriptor, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
        unlink(path.c_str());
    }
    close(descriptor);
}

}  // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& target, const struct stat* old)
    : target_(target) {
    const mode_t mode = old != nullptr ? (old->st_mode & 0777) : 0644;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = target;
        path_ += std::string(kInfix) + RandomLetters();
        const int descriptor =
            open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (descriptor < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return;
        }
        if (!LockAsWriter(descriptor)) {
            close(descriptor);
            continue;
        }
        if (old != nullptr) {
            TakeOver(descriptor, *old);
        }
        descriptor_ = descriptor;
        return;
    }
}

TemporaryFile::~TemporaryFile() {
    if (descriptor_ < 0) {
        return;
    }
    if (!replaced_) {
        unlink(path_.c_str());
    }
    // Closing gives up the lock, once the file is either in place or gone.
    close(descriptor_);
}

bool TemporaryFile::Write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor_, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return SyncDescriptor(descriptor_);
}

std::error_code TemporaryFile::Replace() {
    std::error_code error;
    std::filesystem::rename(path_, target_, error);
    replaced_ = !error;
    return error;
}

bool SyncDescriptor(int descriptor) {
    while (fsync(descriptor) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

std::filesystem::path FollowLinks(std::filesystem::path path, std::error_code& error) {
    error.clear();
    for (int followed = 0; followed <= kMostLinks; ++followed) {
        std::error_code statusError;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, statusError))) {
            return path;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error) {
            return path;
        }
        // A relative link is read from the folder that holds it.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return path;
}

void RemoveAbandonedTemporaries(const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (IsTemporaryName(entry->path().filename().string(), name)) {
            RemoveIfAbandoned(entry->path());
        }
    }
}

}  // namespace Movra::Platform
