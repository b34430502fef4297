/*
 * Runs a program to its end and collects what it writes, and makes temporary folders that go away
 * with their object. The child writes to one pipe for stdout and one for stderr. The parent polls
 * both together, so the child cannot block on a full pipe while the other is being read. The child
 * is reaped last, once both pipes have closed or the guard has fired.
 */
#include "tests/support/program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace apptest {

Ran run_program(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                const Env& env) {
    Ran ran;
    int out[2], err[2];
    // O_CLOEXEC closes the original pipe ends at execv; the copies dup2 makes do not carry the
    // flag and stay open.
    if (pipe2(out, O_CLOEXEC) != 0) return ran;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return ran;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        return ran;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        if (chdir(cwd.c_str()) != 0) _exit(126);
        for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    // While the parent itself held a write end, read would never report end of file and the loop
    // would not finish.
    close(out[1]);
    close(err[1]);
    // Only a guard against a hung child: the runs end on their own after their frames.
    constexpr int kGuardMs = 300000;
    pollfd p[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    while (p[0].fd >= 0 || p[1].fd >= 0) {
        // The timeout starts afresh with each poll, so it limits silence, not the whole run. A
        // child killed here leaves exit_code at -1.
        if (poll(p, 2, kGuardMs) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        for (pollfd& f : p) {
            if (f.fd < 0 || f.revents == 0) continue;
            char buf[4096];
            const ssize_t n = read(f.fd, buf, sizeof buf);
            if (n <= 0) {
                close(f.fd);
                f.fd = -1;   // poll skips it from now on
                continue;
            }
            ran.output.append(buf, static_cast<std::size_t>(n));
            if (&f == &p[0]) ran.out.append(buf, static_cast<std::size_t>(n));
        }
    }
    for (const pollfd& f : p)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ran.exit_code = WEXITSTATUS(status);
    return ran;
}

TempDir::TempDir() {
    // mkdtemp fills in the X's in place; on failure path_ stays empty and the destructor removes
    // nothing.
    std::string t = (std::filesystem::temp_directory_path() / "stairduel-app-XXXXXX").string();
    if (mkdtemp(t.data())) path_ = t;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace apptest
