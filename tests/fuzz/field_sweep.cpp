// The whole field sweep, and every flipped byte of the hero's lists, for `make fuzz`: each
// number of a lord fight's snapshot set in turn to 1e9, -1e9, NaN and 1e18, sealed again,
// continued and revived; then each byte of the hero's section flipped in an unsealed copy.
// No case may crash, take a step over half a second, play its frames much slower in all than
// the undamaged snapshot's (or, for a number the restore brought back into its range, than an
// undamaged snapshot holding that number), or hold a gigabyte.
//   fuzz_field_sweep [--jobs N] [--cases FROM:TO] [--only TEXT] [--times] [--artifacts DIR]
//                    [--abort-case K]
// `--only` keeps the cases whose name holds TEXT ("player0.ako_7_count"); `--times` prints each
// case's frame seconds beside the undamaged snapshot's.
// The run is played up to its lord once; N workers forked from that process take the cases
// in turn (the i-th case picked goes to worker i mod N), each starting the app again on its snapshot. A
// worker that dies on a case (a sanitizer report, a crash, a hang) has that case recorded
// and its snapshot kept, and a new worker forked from the same ready process goes on with
// the next one. `--abort-case K` makes case K abort, to see that happen.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/util/numtext.h"
#include "tests/fuzz/field_sweep.h"

extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace {

constexpr unsigned kCaseSeconds = 120;   // a case still running after this has hung
constexpr int kBaseRuns = 3;             // the undamaged snapshot's frames: the middle of three runs

const char kFlips[] = {'-', '9', 'e', '.', ',', '[', ']', '"', 'n', '0', '\xff', '\n'};

struct Sweep {
    fuzz::Game game;
    std::string base, save;
    eng::IniStore snap;
    std::vector<fuzz::SweepSlot> slots;
    std::size_t hero_from = std::string::npos, hero_to = std::string::npos;

    long numbers() const { return static_cast<long>(slots.size() * std::size(fuzz::kSweepValues)); }
    long total() const { return numbers() + static_cast<long>(hero_to - hero_from); }
    static int frames_of(bool number) { return number ? fuzz::kSweepFrames : 2; }

    std::string name(long k) const {
        if (k < numbers()) return slot(k).name + " = " + eng::num_to_text(value(k));
        return "byte " + std::to_string(hero_from + static_cast<std::size_t>(k - numbers())) + " of the hero";
    }
    const fuzz::SweepSlot& slot(long k) const { return slots[static_cast<std::size_t>(k) / std::size(fuzz::kSweepValues)]; }
    static double value(long k) { return fuzz::kSweepValues[static_cast<std::size_t>(k) % std::size(fuzz::kSweepValues)]; }
    // The snapshot with the slot set to v, sealed again.
    std::string sealed(const fuzz::SweepSlot& at, double v) const {
        const std::string damaged = fuzz::sweep_damaged(snap, at, v);
        if (!game::write_sealed(game::save_path(game::kSnapshotFile), damaged)) return damaged;
        return eng::read_text_file(game::save_path(game::kSnapshotFile)).value_or("");
    }
    // The snapshot of case k, as the continue finds it.
    std::string text(long k) const {
        if (k < numbers()) return sealed(slot(k), value(k));
        const std::size_t at = hero_from + static_cast<std::size_t>(k - numbers());
        std::string t = base;
        const char flip = kFlips[at % std::size(kFlips)];
        t[at] = t[at] == flip ? '1' : flip;
        return t;
    }
    void keep(const std::string& dir, long k) const {
        eng::write_text_file(dir + "/field-sweep-" + std::to_string(k), text(k));
    }
};

// The frames of a snapshot the game wrote itself (the undamaged one by default), for a case
// of that many frames.
double base_seconds(Sweep& s, int frames, const std::string& undamaged = {}) {
    std::vector<double> runs;
    for (int r = 0; r < kBaseRuns; ++r)
        runs.push_back(fuzz::sweep_continue_and_revive(s.game, undamaged.empty() ? s.base : undamaged, s.save, frames).frames);
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// A number case over the time limit whose number the restore brought back into its range,
// judged again against the undamaged snapshot holding that number: a state the game reaches
// in play costs what it costs (the benchmarks' concern), and what counts here is what the
// damage itself adds. That state may still not flood: a range that lets one in is a fault.
// Returns the new verdict and says in `note` what it was judged against; `note` stays empty
// when the number came back as it was damaged or as the undamaged snapshot holds it.
std::string judged_in_range(Sweep& s, long k, const fuzz::SweepOutcome& out, int frames, double undamaged,
                            std::string& note) {
    const fuzz::SweepSlot& at = s.slot(k);
    const double back = fuzz::sweep_value(fuzz::sweep_restored(s.game, s.text(k), s.save), at);
    if (!std::isfinite(back) || back == Sweep::value(k) || back == fuzz::sweep_value(s.base, at)) return "";
    const double base = base_seconds(s, frames, s.sealed(at, back));
    char line[200];
    std::snprintf(line, sizeof line, "came back as %s, whose undamaged snapshot plays in %.2f s", eng::num_to_text(back).c_str(), base);
    note = line;
    if (base > fuzz::kSweepRangeSlowdown * undamaged) {
        std::snprintf(line, sizeof line, "its range lets in %s, whose frames take %.2f s against %.2f s undamaged",
                      eng::num_to_text(back).c_str(), base, undamaged);
        return line;
    }
    return fuzz::sweep_verdict(out, base);
}

void say(int fd, const std::string& line) {
    const std::string l = line + "\n";
    (void)!::write(fd, l.data(), l.size());
}

// A worker: the picked cases of its lane from place `start` on. It tells the parent "B i" as
// the case at place i begins and "E i why" as it ends (why empty when within the limits), and
// with `times` "T i seconds base" before that.
int work(Sweep& s, int fd, const std::vector<long>& picked, long lane, long lanes, long start, long abort_case,
         bool times, const std::string& kept) {
    const std::filesystem::path own = std::filesystem::temp_directory_path() / ("fuzz_sweep_" + std::to_string(::getpid()));
    s.game.move_to(own);
    const double base_long = base_seconds(s, Sweep::frames_of(true));
    const double base_short = base_seconds(s, Sweep::frames_of(false));
    for (long i = start; i < static_cast<long>(picked.size()); ++i) {
        if (i % lanes != lane) continue;
        const long k = picked[static_cast<std::size_t>(i)];
        say(fd, "B " + std::to_string(i));
        ::alarm(kCaseSeconds);
        if (k == abort_case) std::abort();
        const bool number = k < s.numbers();
        const fuzz::SweepOutcome out = fuzz::sweep_continue_and_revive(s.game, s.text(k), s.save, Sweep::frames_of(number));
        ::alarm(0);
        const double base = number ? base_long : base_short;
        std::string why = fuzz::sweep_verdict(out, base), note;
        if (!why.empty() && number) {
            const std::string again = judged_in_range(s, k, out, Sweep::frames_of(number), base, note);
            if (!note.empty()) {
                note = why + "; " + note;
                why = again;
            }
        }
        if (!note.empty()) say(fd, "N " + std::to_string(i) + " " + note);
        if (!why.empty()) s.keep(kept, k);
        if (times) say(fd, "T " + std::to_string(i) + " " + std::to_string(out.frames) + " " + std::to_string(base));
        say(fd, "E " + std::to_string(i) + " " + why);
    }
    std::error_code ec;
    std::filesystem::remove_all(own, ec);
    return 0;
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    long lane = 0;
    long running = -1;   // the place in `picked` of the case begun and not ended
    std::string pending;
};

double minutes_since(const std::chrono::steady_clock::time_point& t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 60;
}

}  // namespace

int main(int argc, char** argv) {
    long jobs = 1, from = 0, to = -1, abort_case = -1;
    std::string kept = ".", only;
    bool times = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--times") {
            times = true;
            --i;
            continue;
        }
        if (flag == "--help" || i + 1 >= argc) {
            std::fprintf(flag == "--help" ? stdout : stderr,
                         "usage: fuzz_field_sweep [--jobs N] [--cases FROM:TO] [--only TEXT] [--times] "
                         "[--artifacts DIR] [--abort-case K]\n");
            return flag == "--help" ? 0 : 2;
        }
        const std::string v = argv[i + 1];
        if (flag == "--only") only = v;
        else if (flag == "--jobs") jobs = std::max(1L, std::atol(v.c_str()));
        else if (flag == "--cases") {
            from = std::atol(v.c_str());
            if (const auto colon = v.find(':'); colon != std::string::npos) to = std::atol(v.c_str() + colon + 1);
        } else if (flag == "--artifacts") kept = v;
        else if (flag == "--abort-case") abort_case = std::atol(v.c_str());
        else {
            std::fprintf(stderr, "fuzz_field_sweep: unknown flag %s\n", flag.c_str());
            return 2;
        }
    }
    std::filesystem::create_directories(kept);

    Sweep s;
    s.base = fuzz::sweep_base_snapshot(s.game);
    if (s.base.empty()) {
        std::fprintf(stderr, "fuzz_field_sweep: the run never reached its lord\n");
        return 1;
    }
    s.save = eng::read_text_file(game::save_path(game::kSaveFile)).value_or("");
    s.snap.open_text(s.base);
    s.slots = fuzz::sweep_slots(s.snap);
    s.hero_from = s.base.find("[player0]");
    s.hero_to = s.hero_from == std::string::npos ? s.hero_from : std::min(s.base.size(), s.base.find("\n[", s.hero_from + 1));
    if (s.hero_from == std::string::npos) s.hero_from = s.hero_to = 0;
    to = to < 0 ? s.total() : std::min(to, s.total());
    from = std::clamp(from, 0L, to);
    std::vector<long> picked;
    for (long k = from; k < to; ++k)
        if (only.empty() || s.name(k).find(only) != std::string::npos) picked.push_back(k);
    const long cases = static_cast<long>(picked.size());

    const auto t0 = std::chrono::steady_clock::now();
    std::vector<Worker> workers(static_cast<std::size_t>(std::min(jobs, std::max(cases, 1L))));
    auto start = [&](Worker& w, long first) {
        int p[2];
        if (::pipe(p) != 0) return false;
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t pid = ::fork();
        if (pid < 0) return false;
        if (pid == 0) {
            ::close(p[0]);
            for (const Worker& o : workers)
                if (o.fd >= 0) ::close(o.fd);
            const int rc = work(s, p[1], picked, w.lane, static_cast<long>(workers.size()), first, abort_case, times, kept);
            // The leak check of a sanitizer build, then out without the parent's exit handlers.
            if (__lsan_do_leak_check) __lsan_do_leak_check();
            std::fflush(nullptr);
            ::_exit(rc);
        }
        ::close(p[1]);
        ::fcntl(p[0], F_SETFL, O_NONBLOCK);
        w.pid = pid;
        w.fd = p[0];
        w.running = -1;
        w.pending.clear();
        return true;
    };
    for (std::size_t l = 0; l < workers.size(); ++l) {
        workers[l].lane = static_cast<long>(l);
        if (!start(workers[l], 0)) {
            std::fprintf(stderr, "fuzz_field_sweep: no worker could be started\n");
            return 1;
        }
    }
    std::printf("fuzz_field_sweep: %ld cases (%zu numbers x %zu values, %zu hero bytes) on %zu workers\n", cases,
                s.slots.size(), std::size(fuzz::kSweepValues), s.hero_to - s.hero_from, workers.size());

    long done = 0, failed = 0;
    auto fail = [&](long k, const std::string& why) {
        ++failed;
        std::fprintf(stderr, "==FUZZ== %s: %s (kept as field-sweep-%ld)\n", s.name(k).c_str(), why.c_str(), k);
        std::printf("fuzz_field_sweep: FAILED %s: %s\n", s.name(k).c_str(), why.c_str());
        std::fflush(stdout);
    };
    auto take = [&](Worker& w, const std::string& line) {
        const long i = std::atol(line.c_str() + 2);
        const long k = picked[static_cast<std::size_t>(i)];
        if (line[0] == 'B') {
            w.running = i;
            return;
        }
        if (line[0] == 'T' || line[0] == 'N') {
            std::printf("fuzz_field_sweep: %s: %s%s\n", s.name(k).c_str(), line[0] == 'T' ? "frames " : "",
                        line.c_str() + line.find(' ', 2) + 1);
            std::fflush(stdout);
            return;
        }
        w.running = -1;
        ++done;
        if (line.size() > line.find(' ', 2) + 1) fail(k, line.substr(line.find(' ', 2) + 1));
    };
    auto drain = [&](Worker& w) {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(w.fd, buf, sizeof buf);
            if (n <= 0) return n == 0;   // true at the end of the worker's lines
            w.pending.append(buf, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                take(w, w.pending.substr(0, nl));
                w.pending.erase(0, nl + 1);
            }
        }
    };

    auto last_note = std::chrono::steady_clock::now();
    for (;;) {
        std::vector<pollfd> fds;
        for (const Worker& w : workers)
            if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
        if (fds.empty()) break;
        ::poll(fds.data(), fds.size(), 1000);
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            pollfd one{w.fd, POLLIN, 0};
            if (::poll(&one, 1, 0) <= 0 || !drain(w)) continue;
            // The worker's lines have ended: it finished its lane or died on a case.
            ::close(w.fd);
            w.fd = -1;
            int status = 0;
            ::waitpid(w.pid, &status, 0);
            const std::string how = WIFSIGNALED(status) ? (WTERMSIG(status) == SIGALRM ? "hung, killed after " +
                                                                                             std::to_string(kCaseSeconds) + " s"
                                                                                       : "died of signal " +
                                                                                             std::to_string(WTERMSIG(status)))
                                                        : "ended with exit " + std::to_string(WEXITSTATUS(status));
            if (w.running >= 0) {
                const long k = picked[static_cast<std::size_t>(w.running)];
                ++done;
                s.keep(kept, k);
                fail(k, "the worker " + how);
                if (!start(w, w.running + 1)) {
                    std::fprintf(stderr, "fuzz_field_sweep: no worker could be started again\n");
                    return 1;
                }
            } else if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                ++failed;
                std::fprintf(stderr, "==FUZZ== worker %ld %s after its cases\n", w.lane, how.c_str());
                std::printf("fuzz_field_sweep: FAILED worker %ld %s after its cases\n", w.lane, how.c_str());
            }
        }
        if (minutes_since(last_note) >= 0.5 && done > 0) {
            last_note = std::chrono::steady_clock::now();
            const double m = minutes_since(t0);
            std::printf("fuzz_field_sweep: %ld of %ld cases, %ld failed, %.1f min so far, about %.0f min left\n", done,
                        cases, failed, m, m * static_cast<double>(cases - done) / static_cast<double>(done));
            std::fflush(stdout);
        }
    }
    std::printf("fuzz_field_sweep: %ld of %ld cases ran in %.1f min on %zu workers, %ld failed\n", done, cases,
                minutes_since(t0), workers.size(), failed);
    return failed == 0 && done == cases ? 0 : 1;
}
