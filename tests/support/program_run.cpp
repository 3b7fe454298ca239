/*
 * Runs a program in a forked child with its standard output and standard error sent to files,
 * waits for it, then reads those files back into a ProgramResult. The argument vector, environment
 * and paths are all built before fork, so the child only opens, redirects, changes directory and
 * calls execve. A failure in any of those child steps ends the child with status 127.
 */
#include "support/program_run.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <stdexcept>

#include "support/temp_dir.hpp"

namespace TestSupport {

ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workDir, const ProgramOptions& options) {
    // The captured streams live apart from workDir, so the program never sees them.
    const TempDir streams;
    // With options.standardOutput set, output goes to that path and the result's standardOutput
    // stays empty.
    const std::string outPath = options.standardOutput.empty()
                                    ? (streams.Path() / "stdout").string()
                                    : options.standardOutput.string();
    const std::string errPath = (streams.Path() / "stderr").string();
    const std::string programPath = program.string();
    const std::string dir = workDir.string();
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = options.environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry(*variable);
        // The name keeps its '=', so an inherited "PATH=..." is matched only by an own entry
        // starting "PATH=", not by one starting "PATHEXT=".
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(variables.begin(), variables.end(), [&](const auto& own) {
            return own.compare(0, name.size(), name) == 0;
        });
        if (!replaced) {
            // The test's own variables come first; an inherited one is added only when no own
            // entry has its name.
            variables.push_back(entry);
        }
    }
    std::vector<char*> envp;
    for (auto& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    // Everything the child needs already lives in memory before this point.
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (options.fileSizeLimit.has_value()) {
            // Ignored, the signal turns a write beyond the limit into a plain failed write.
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                _exit(127);
            }
        }
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0 ||
            chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        execve(programPath.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        throw std::runtime_error("waitpid failed");
    }
    ProgramResult result;
    // A program killed by signal 9 yields -9; a normal exit yields its exit code.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    result.standardOutput = options.standardOutput.empty() ? ReadFile(outPath) : std::string();
    result.standardError = ReadFile(errPath);
    return result;
}

}  // namespace TestSupport
