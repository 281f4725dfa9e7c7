/*
 * Forks a shell for the command and collects its output from a pipe. id_ is the child's until
 * stop() or finish() has waited for it, and 0 afterwards, which keeps later signals from reaching
 * a process that has reused the number.
 */
#include "support/process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <utility>

namespace qova {

// The output goes through a pipe, which a full disk does not stop.
Process::Process(const std::string& command, int to_pass_on) {
    int pipe_ends[2];
    // Close-on-exec spares the child the original ends; the copies that dup2 makes stay open.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) std::abort();
    id_ = fork();
    if (id_ < 0) std::abort();
    if (id_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(pipe_ends[1], STDOUT_FILENO);
        dup2(pipe_ends[1], STDERR_FILENO);
        // The extra dup matters when the descriptor already is number 3: dup2 onto itself would
        // leave a close-on-exec flag set.
        if (to_pass_on >= 0) dup2(dup(to_pass_on), passed_descriptor);
        setenv("LSAN_OPTIONS", "suppressions='" QOVA_SOURCE_DIR "/tests/support/foreign_leaks.txt'", 0);
        execl("/bin/sh", "sh", "-c", ("exec </dev/null " + command).c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
    // While this end stayed open, reading would never meet the end of the output.
    close(pipe_ends[1]);
    if (to_pass_on >= 0) close(to_pass_on);
    output_ = pipe_ends[0];
}

Process::~Process() {
    signal(SIGKILL);
    if (id_ != 0) finish();
    close(output_);
}

void Process::signal(int number) const {
    if (id_ != 0) kill(id_, number);
}

std::string Process::read_line() const {
    std::string line;
    // Byte by byte, so that what follows the newline stays in the pipe for the next reader.
    for (char c; read(output_, &c, 1) == 1 && c != '\n';) line += c;
    return line;
}

void Process::stop() {
    signal(SIGTERM);
    if (id_ != 0) waitpid(std::exchange(id_, 0), nullptr, 0);
}

Process::Outcome Process::finish() {
    std::string output;
    char piece[4096];
    for (ssize_t count; (count = read(output_, piece, sizeof piece)) > 0;) output.append(piece, count);

    int status = 0;
    const bool exited = id_ != 0 && waitpid(std::exchange(id_, 0), &status, 0) > 0 && WIFEXITED(status);
    return {exited ? WEXITSTATUS(status) : -1, output};
}

}  // namespace qova
