/*
 * Opens a path read-only and keeps the descriptor only when fstat on that same descriptor shows a
 * regular file. Any failure leaves the descriptor at -1 and records the reason in failure_. The
 * open file can then be read whole under a size limit by ReadAll, or passed to SDL once by
 * ReleaseToSdl, after which this object no longer owns it.
 */
#include "engine/platform/files/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace Movra::Platform {

RegularFile::RegularFile(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        // Only a missing path sets missing_; a denied permission, for example, is a failure but
        // not missing.
        missing_ = errno == ENOENT;
        failure_ = std::strerror(errno);
        return;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        failure_ = std::strerror(errno);
        close(descriptor);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        failure_ = "not a regular file";
        close(descriptor);
        return;
    }
    // Reads of a regular file never block; the flag is cleared so that SDL's stdio stream
    // behaves as on any file it opened itself.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    descriptor_ = descriptor;
    // Recorded at open; ReadAll checks it before reading and checks again as data arrives.
    size_ = static_cast<std::uintmax_t>(status.st_size);
}

RegularFile::~RegularFile() {
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

std::string RegularFile::ReadAll(std::size_t limit) {
    if (!IsOpen()) {
        throw std::runtime_error(failure_);
    }
    // With limit 1000 and a file of 2000 bytes, this throws before any read.
    if (size_ > limit) {
        throw std::runtime_error("file larger than " + std::to_string(limit) + " bytes");
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(descriptor_, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            failure_ = std::strerror(errno);
            throw std::runtime_error(failure_);
        }
        // A read of zero bytes is the end of the file.
        if (got == 0) {
            return content;
        }
        // The file may have grown since it was opened.
        if (content.size() + static_cast<std::size_t>(got) > limit) {
            throw std::runtime_error("file larger than " + std::to_string(limit) + " bytes");
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

SDL_RWops* RegularFile::ReleaseToSdl() {
    if (!IsOpen()) {
        SDL_SetError("%s", failure_.c_str());
        return nullptr;
    }
    // The FILE stream takes over the descriptor, so descriptor_ is cleared just after, keeping the
    // destructor from closing it.
    FILE* stream = fdopen(descriptor_, "rb");
    if (stream == nullptr) {
        failure_ = std::strerror(errno);
        SDL_SetError("%s", failure_.c_str());
        return nullptr;
    }
    descriptor_ = -1;
    SDL_RWops* sdlStream = SDL_RWFromFP(stream, SDL_TRUE);
    if (sdlStream == nullptr) {
        // Closing the stream also closes the descriptor it took over.
        std::fclose(stream);
    }
    return sdlStream;
}

SDL_RWops* OpenRegularFileStream(const std::string& path) {
    // When ReleaseToSdl fails, the file's destructor closes the descriptor; after success the
    // descriptor is -1 and stays open for SDL.
    RegularFile file(path);
    return file.ReleaseToSdl();
}

}  // namespace Movra::Platform
