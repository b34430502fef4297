// A small replacement for libFuzzer where the compiler has none: it reads the seed inputs,
// mutates them at random for a set time and runs each through the target. Flags follow
// libFuzzer's, so scripts drive either the same way:
//   fuzz_x [-max_total_time=S] [-runs=N] [-seed=N] [-timeout=S] [-rss_limit_mb=M]
//          [-artifact_prefix=P] DIR_OR_FILE...
// With no time and no run count given it runs each input once (regression mode). An input
// that crashes, trips a sanitizer, runs longer than the timeout or pushes memory over the
// limit is written to <prefix>crash-<n> and the run fails.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int*, char***) { return 0; }
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*)(void));
// The undefined-behaviour checker ends through abort(), which the handler below catches to
// keep the input: its runtime does not call the address checker's last-call hook.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:abort_on_error=1"; }

namespace {

using Bytes = std::string;

// The input being run, kept where a signal handler or the sanitizer's last call can write it.
const char* g_current = nullptr;
std::size_t g_current_size = 0;
char g_artifact[4096] = "./crash-input";

void write_current() {
    if (!g_current) return;   // between inputs, as in the leak check at exit
    int fd = ::open(g_artifact, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < g_current_size) {
        ssize_t n = ::write(fd, g_current + done, g_current_size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void on_death() {
    write_current();
    const char msg[] = "==FUZZ== input kept\n";
    (void)!::write(2, msg, sizeof msg - 1);
}

void on_signal(int sig) {
    const char* msg = sig == SIGALRM ? "==FUZZ== timeout: one input ran too long\n" : "==FUZZ== deadly signal\n";
    (void)!::write(2, msg, std::strlen(msg));
    write_current();
    _exit(sig == SIGALRM ? 70 : 71);
}

long rss_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

class Mutator {
public:
    explicit Mutator(unsigned seed) : rng_(seed) {}
    std::size_t below(std::size_t n) { return n ? rng_() % n : 0; }

    Bytes mutate(Bytes s, const std::vector<Bytes>& pool, std::size_t max_len) {
        for (std::size_t k = 1 + below(4); k-- > 0;) step(s, pool);
        if (s.size() > max_len) s.resize(max_len);
        return s;
    }

private:
    // Bytes the loaders give meaning to: quotes, escapes, brackets, separators, digits.
    static constexpr std::string_view kSpecial = "\"\\[]{}(),=&%#;:\n\r\t 0123456789-.e+$x\xff\xc0\x80\xe4";
    static std::vector<std::string_view> tokens() {
        return {"[$=", "]", "\\x", "\\u", "nan", "inf", "-0", "1e308", "1e-320", "9999999999999999999", "%00",
                "%", "\r\n", "[]", "[[[[", "]]]]", "\"\"", "=\"", "[global]", "e0000000000000000000000000000000000000000o",
                "\xe5\xb0", "\xed\xa0\x80", "\xf4\x90\x80\x80", "{\"", "\":", "true", "null", "cc(", "rgb(", "img_ext("};
    }
    void step(Bytes& s, const std::vector<Bytes>& pool) {
        switch (below(11)) {
            case 0:   // flip a bit
                if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1u << below(8));
                break;
            case 1:   // a random byte
                if (!s.empty()) s[below(s.size())] = static_cast<char>(rng_());
                break;
            case 2:   // a special byte inserted
                s.insert(below(s.size() + 1), 1, kSpecial[below(kSpecial.size())]);
                break;
            case 3:   // a token inserted
            {
                auto t = tokens();
                s.insert(below(s.size() + 1), t[below(t.size())]);
                break;
            }
            case 4:   // a piece erased
                if (!s.empty()) {
                    std::size_t at = below(s.size());
                    s.erase(at, 1 + below(std::min<std::size_t>(s.size() - at, 64)));
                }
                break;
            case 5:   // a piece repeated
                if (!s.empty()) {
                    std::size_t at = below(s.size()), n = 1 + below(std::min<std::size_t>(s.size() - at, 32));
                    Bytes piece = s.substr(at, n);
                    for (std::size_t r = 1 + below(64); r-- > 0;) s.insert(at, piece);
                }
                break;
            case 6:   // a run of one byte
                s.insert(below(s.size() + 1), 1 + below(500), kSpecial[below(kSpecial.size())]);
                break;
            case 7:   // spliced with another input
                if (!pool.empty()) {
                    const Bytes& o = pool[below(pool.size())];
                    std::size_t a = below(s.size() + 1), b = below(o.size() + 1);
                    s = s.substr(0, a) + o.substr(b);
                }
                break;
            case 8:   // cut short
                if (!s.empty()) s.resize(below(s.size()));
                break;
            case 9:   // a number changed in place
            {
                std::size_t at = s.find_first_of("0123456789", below(s.size() + 1));
                if (at != Bytes::npos) {
                    std::size_t end = s.find_first_not_of("0123456789.", at);
                    static const char* nums[] = {"-1", "0", "1e18", "-1e18", "nan", "inf", "4294967296", "65535",
                                                 "2147483648", "-2147483649", "57", "200", "1e-300", "9999"};
                    s.replace(at, (end == Bytes::npos ? s.size() : end) - at, nums[below(std::size(nums))]);
                }
                break;
            }
            default:   // bytes swapped
                if (s.size() > 1) std::swap(s[below(s.size())], s[below(s.size())]);
                break;
        }
    }
    std::mt19937 rng_;
};

bool read_file(const std::filesystem::path& p, Bytes& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    double max_time = -1;
    long runs = -1, timeout = 10, rss_limit = 2048;
    unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::size_t max_len = 64 * 1024;
    std::string prefix = "./";
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto num = [&](const char* flag) { return a.substr(std::strlen(flag)); };
        if (a.rfind("-max_total_time=", 0) == 0) max_time = std::atof(num("-max_total_time=").c_str());
        else if (a.rfind("-runs=", 0) == 0) runs = std::atol(num("-runs=").c_str());
        else if (a.rfind("-seed=", 0) == 0) seed = static_cast<unsigned>(std::atol(num("-seed=").c_str()));
        else if (a.rfind("-timeout=", 0) == 0) timeout = std::atol(num("-timeout=").c_str());
        else if (a.rfind("-rss_limit_mb=", 0) == 0) rss_limit = std::atol(num("-rss_limit_mb=").c_str());
        else if (a.rfind("-max_len=", 0) == 0) max_len = static_cast<std::size_t>(std::atol(num("-max_len=").c_str()));
        else if (a.rfind("-artifact_prefix=", 0) == 0) prefix = num("-artifact_prefix=");
        else if (a.rfind("-", 0) == 0) std::fprintf(stderr, "fuzz: flag %s ignored\n", a.c_str());
        else inputs.emplace_back(a);
    }
    std::snprintf(g_artifact, sizeof g_artifact, "%scrash-%u", prefix.c_str(), seed);
    LLVMFuzzerInitialize(&argc, &argv);

    std::vector<Bytes> pool;
    for (const auto& p : inputs) {
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(p, ec))
                if (e.is_regular_file()) files.push_back(e.path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files)
                if (Bytes b; read_file(f, b)) pool.push_back(std::move(b));
        } else if (Bytes b; read_file(p, b)) {
            pool.push_back(std::move(b));
        } else {
            std::fprintf(stderr, "fuzz: cannot read %s\n", p.c_str());
            return 2;
        }
    }
    if (pool.empty()) pool.emplace_back();

    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(on_death);
    struct sigaction sa{};
    sa.sa_handler = on_signal;
    sigaction(SIGALRM, &sa, nullptr);
    sigaction(SIGSEGV, &sa, nullptr);
    sigaction(SIGABRT, &sa, nullptr);
    sigaction(SIGFPE, &sa, nullptr);
    sigaction(SIGBUS, &sa, nullptr);

    long done = 0;
    auto run_one = [&](const Bytes& in) {
        g_current = in.data();
        g_current_size = in.size();
        alarm(static_cast<unsigned>(std::max(1L, timeout)));
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(in.data()), in.size());
        alarm(0);
        g_current = nullptr;
        g_current_size = 0;
        ++done;
        if (done % 64 == 0 && rss_mb() > rss_limit) {
            std::fprintf(stderr, "==FUZZ== out of memory: %ld MB over the limit of %ld MB\n", rss_mb(), rss_limit);
            write_current();
            std::exit(72);
        }
    };

    const auto t0 = std::chrono::steady_clock::now();
    for (const Bytes& in : pool) run_one(in);   // every seed as it is first
    if (max_time < 0 && runs < 0) {
        std::fprintf(stderr, "fuzz: %ld inputs ran\n", done);
        return 0;
    }
    Mutator m(seed);
    const std::size_t seeds = pool.size();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    while ((runs < 0 || done < runs) && (max_time < 0 || elapsed() < max_time)) {
        Bytes in = m.mutate(pool[m.below(pool.size())], pool, max_len);
        run_one(in);
        // Some mutants join the pool so mutations pile up; the pool stays small.
        if (m.below(16) == 0) {
            if (pool.size() < seeds + 256) pool.push_back(std::move(in));
            else pool[seeds + m.below(256)] = std::move(in);
        }
    }
    std::fprintf(stderr, "fuzz: %ld inputs ran in %.0f s (seed %u), peak memory %ld MB\n", done, elapsed(), seed,
                 rss_mb());
    return 0;
}
