#include "support/child_run.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "support/temp_dir.hpp"

namespace TestSupport {

namespace {

// Under AddressSanitizer a copy starts and reads several times slower, and the sanitizer suite
// runs its shards side by side on every core; the release suite keeps the bound as given.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned int kSlowdown = 5;
#else
constexpr unsigned int kSlowdown = 1;
#endif

}  // namespace

ChildResult RunInChild(const std::function<int()>& body, unsigned int seconds) {
    const TempDir streams;
    const std::string errPath = (streams.Path() / "stderr").string();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err < 0 || dup2(err, STDERR_FILENO) < 0) {
            _exit(127);
        }
        alarm(seconds * kSlowdown);
        int status = 99;
        try {
            status = body();
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
        }
        std::cerr.flush();
        // No destructor or exit handler of the test process may run twice.
        _exit(status);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        throw std::runtime_error("waitpid failed");
    }
    return ChildResult{WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status),
                       ReadFile(errPath)};
}

void LimitMemoryGrowth(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    (void)bytes;
#else
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) +
                         static_cast<rlim_t>(bytes);
    const rlimit bound{limit, limit};
    if (setrlimit(RLIMIT_AS, &bound) != 0) {
        throw std::runtime_error("setrlimit(RLIMIT_AS) failed");
    }
#endif
}

}  // namespace TestSupport
