/*
 * Runs the game server for a test in one of two ways behind the same calls: as an object in this
 * process, held by server_, or as a child process, held by pid_. start() picks the way from the
 * options, and at most one of the two is set while the server runs. The data folder is settled in
 * the constructor and the port on the first successful start; both outlive stop(), so a later
 * start() comes back at the same address with the same database. The operator calls go straight to
 * the object when there is one, and otherwise run the executable once more on the same data
 * folder.
 */
#include "tests/support/server_process.h"

#include <fstream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "server/game_server.h"

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

// Forks the server executable with stdout on a pipe; the child dies with the test process.
int spawn(const std::vector<std::string>& args, int* out_fd) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(fds[1], STDOUT_FILENO);
        std::vector<char*> argv;
        static std::string exe = STAIRDUEL_SERVER_EXE;
        argv.push_back(exe.data());
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        // Reached only when execv fails. The parent still holds a valid pid, so the failure shows
        // later: start_child() finds no port in the output, and run_tool() sees exit code 127.
        _exit(127);
    }
    // With the parent's copy of the write end closed, read reports end of file once the child has
    // gone.
    close(fds[1]);
    *out_fd = fds[0];
    return pid;
}

// Reads what the child writes until `done` says enough, the pipe closes or time runs out.
std::string read_until(int fd, const std::function<bool(const std::string&)>& done, std::chrono::seconds limit) {
    std::string text;
    // The deadline is set once, before the loop, so output that trickles in cannot stretch the
    // limit.
    auto deadline = Clock::now() + limit;
    while (!done(text)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buf[256];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
}

bool wait_exit(int pid, std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // A negative result means there is no such child left to wait for, which counts as gone. A
        // result of 0 means it still runs.
        if (r == pid || r < 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

ServerProcess::ServerProcess(ServerProcessOptions options) : options_(std::move(options)) {
    data_dir_ = options_.data_dir;
    if (data_dir_.empty()) {
        std::string templ = (std::filesystem::temp_directory_path() / "stairduel-server-XXXXXX").string();
        if (mkdtemp(templ.data())) {
            data_dir_ = templ;
            own_data_dir_ = true;
        }
    }
}

ServerProcess::~ServerProcess() {
    // The server has to be down before its database folder is removed. A folder the test named is
    // left in place.
    stop();
    if (own_data_dir_) {
        std::error_code ec;
        std::filesystem::remove_all(data_dir_, ec);
    }
}

std::string ServerProcess::base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

bool ServerProcess::running() const { return server_ != nullptr || pid_ > 0; }

bool ServerProcess::start() {
    if (running()) return true;
    error_.clear();
    if (data_dir_.empty()) {
        error_ = "no temporary folder for the database";
        return false;
    }
    // A given path wins over the text. The path is stored in options_, so the file is written on
    // the first start only, and a restart reads it as it then stands.
    if (options_.config_path.empty() && !options_.config_text.empty()) {
        options_.config_path = data_dir_ + "/config.json";
        std::ofstream(options_.config_path, std::ios::binary) << options_.config_text;
    }
    return options_.in_process ? start_in_process() : start_child();
}

bool ServerProcess::start_in_process() {
    try {
        server::Options o;
        o.data_dir = data_dir_;
        o.config_path = options_.config_path;
        o.clock = options_.clock;
        if (options_.league_players > 0) o.league_min_players = options_.league_players;
        server_ = std::make_unique<server::GameServer>(o);
    } catch (const std::exception& e) {
        error_ = e.what();
        return false;
    }
    int p = server_->start(port_);
    // port_ is 0 until a start succeeds and then holds the port in use, so a restart asks for that
    // same one.
    if (p <= 0) {
        error_ = "cannot listen on 127.0.0.1:" + std::to_string(port_);
        server_.reset();
        return false;
    }
    port_ = p;
    return true;
}

bool ServerProcess::start_child() {
    std::vector<std::string> args{"--port", std::to_string(port_), "--data", data_dir_};
    // An empty configuration path gives the built-in content, not the file beside the executable.
    args.push_back("--config");
    args.push_back(options_.config_path.empty() ? data_dir_ + "/no-config.json" : options_.config_path);
    if (options_.league_players > 0) {
        args.push_back("--league-players");
        args.push_back(std::to_string(options_.league_players));
    }
    int fd = -1;
    int pid = spawn(args, &fd);
    if (pid < 0) {
        error_ = "cannot start " + std::string(STAIRDUEL_SERVER_EXE);
        return false;
    }
    const std::string mark = "listening on 127.0.0.1:";
    std::string out = read_until(
        fd, [&](const std::string& t) { return t.find(mark) != std::string::npos && t.find('\n', t.find(mark)) != std::string::npos; },
        std::chrono::seconds(30));  // generous: a loaded machine may start it slowly
    close(fd);
    std::size_t at = out.find(mark);
    int p = at == std::string::npos ? 0 : std::atoi(out.c_str() + at + mark.size());
    // Covers a child that exited early, one that stayed silent for the whole limit and one whose
    // line has no usable port. It is killed and reaped here because pid_ is not set yet, so stop()
    // would not find it.
    if (p <= 0) {
        kill(pid, SIGKILL);
        wait_exit(pid, std::chrono::milliseconds(2000));
        error_ = "the server did not start listening (port " + std::to_string(port_) + ")";
        return false;
    }
    pid_ = pid;
    port_ = p;
    return true;
}

void ServerProcess::stop() {
    if (server_) {
        server_->stop();
        server_.reset();
    }
    // SIGTERM lets the child end by itself within 5 seconds; SIGKILL follows only if it has not.
    // Resetting pid_ makes running() false and a second stop() harmless.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (!wait_exit(pid_, std::chrono::milliseconds(5000))) {
            kill(pid_, SIGKILL);
            wait_exit(pid_, std::chrono::milliseconds(2000));
        }
        pid_ = -1;
    }
}

bool ServerProcess::run_tool(const std::vector<std::string>& args, std::string* out) {
    std::vector<std::string> all{"--data", data_dir_};
    all.insert(all.end(), args.begin(), args.end());
    int fd = -1;
    int pid = spawn(all, &fd);
    if (pid < 0) return false;
    // The predicate is never satisfied, so this reads until the tool closes its stdout or 10
    // seconds pass.
    std::string text = read_until(fd, [](const std::string&) { return false; }, std::chrono::seconds(10));
    close(fd);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    if (out) *out = text;
    // Death by a signal counts as failure, as does a nonzero exit code. The output has been handed
    // over by then, so callers must look at the result first.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ServerProcess::issue_transfer_code(const std::string& uuid) {
    if (server_) return server_->issue_transfer_code(uuid);
    std::string out;
    // A failed run gives an empty code, whatever was printed. On success the trailing line break
    // is cut off, leaving the bare code.
    if (!run_tool({"transfer-code", uuid}, &out)) return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

bool ServerProcess::send_mail(const std::string& uuid, const std::string& details, const std::string& item_json) {
    if (server_) return server_->send_mail(uuid, details, item_json);
    // The command line takes the reward list before the details, the other way round from this
    // method's parameters.
    return run_tool({"mail", uuid, item_json, details}, nullptr);
}

}  // namespace game
