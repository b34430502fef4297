// The real game in its window, driven through its screens: the title, the theatre's pages
// (as the first visit's welcome cut-in plays over them, and again once it has gone), a
// normal floor, a boss floor, a lord's fight with its hazards and a duel crowded with
// summons. For each screen: the process's CPU time per frame (every thread, the GL driver's
// included), the time between frames as paced (median and 99th percentile), the step with
// its drawing alone (median and 99th percentile), and the resident memory at the screen's end.
//
//   bench_game_screens [--software | --sdl] [--shots DIR] [--soak N] [--idle] [--fill N] [--no-still]
//                      [--only NAMES] [--cost WORDS]   (under Xvfb: xvfb-run -a ...)
//       --sdl      SDL's accelerated renderer in place of ours
//       --shots    saves each screen's last frame as DIR/<screen>.png, so two renderers'
//                  pictures can be laid side by side
//       --soak N   plays the hub and a run N times over instead; after each lap, the memory
//                  (VmRSS, RssAnon, the heap, RssAnon once freed memory is given back, and the
//                  stores) with the lap's last screen's times
//       --idle     an empty world, paced: what the pacing wait itself costs, and the intervals
//                  of the loop and window alone
//       --fill N   also the pixels each screen fills a frame, and its N draws that fill the
//                  most, by the object drawing them and what they drew (see fill_meter.h),
//                  with their triangles (a software rasteriser sets up each, however small);
//                  with what a frame asks besides (target switches, clears, blend changes,
//                  draw calls, read backs) and the draws our renderer sent after batching
//       --no-still every draw each frame, with no still layer kept for the backdrops (still_layer.h)
//       --only     measures only the screens whose names hold one of these comma-separated
//                  words; the others are passed through on the way, a frame each
//       --cost WORDS  what the draws whose "who: what" (as --fill names them) holds one of
//                  these comma-separated words cost: every other stretch of frames leaves them
//                  out, and each screen tells the CPU a frame with them and without
// Below each screen: its longest step and longest interval and the frames they came at, and
// the sprite frames that took 2 ms or more to paint, on the way to the screen or while it was
// measured (a painted sprite paints a frame when first drawn; painting it then is a step the
// player sees).
// The figures go to the error stream, apart from what the game itself prints. The clock is
// pinned to one date and moves a frame a step, and the random stream starts from one seed,
// so every run meets the same maps and the same moments: two builds measure alike.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/proc_status.h"
#include "bosses/lord.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio.h"
#include "engine/app/world_app.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/fill_meter.h"
#include "engine/gfx/gl_renderer.h"
#include "engine/gfx/sdl_renderer.h"
#include "engine/gfx/still_layer.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/world/draw_glue.h"
#include "engine/world/world.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"
#include "run/rooms.h"
#include "shell/boot.h"
#include "skills/summon.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStartTime = 1782907200;   // 2026-07-01 12:00 UTC

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// User and system time of every thread of the process (or of the calling thread), in ms.
double cpu_ms(int who = RUSAGE_SELF) {
    rusage u{};
    getrusage(who, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

using bench::status_mb;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// One screen: `enter` sets it up and is called each frame until it says the screen stands
// (or gives up after its frames); then `hold` runs each measured frame.
struct Screen {
    std::string name;
    std::function<bool(int)> enter;
    std::function<void()> hold;
    int frames = 300;
    bool reported = true;
};

// A frame painted on the way to a screen or while it was measured, at that frame of either.
struct Paint {
    eng::PaintedFrame what;
    int at = 0;
    bool entering = false;
};

struct Sample {
    std::vector<double> interval, step;
    std::vector<Paint> paints;
    double cpu0 = 0, own0 = 0;
    // --cost: CPU of all threads and of the game thread, and frames, with the draws [0] and without [1].
    double cost_cpu[2] = {}, cost_own[2] = {}, cost_frames[2] = {};
    double cost_at = 0, cost_own_at = 0;
    eng::StillStats still0;
    Clock::time_point last{};
};

game::system* run() { return eng::first<game::system>(); }
game::enemy* foe() { return eng::first<game::enemy>(); }

// The hero outlasts every measured screen.
void keep_alive() {
    game::set_v2s(2, 1e9);
    if (game::system* s = run()) s->gphpmax = 1e9;
}

bool foe_in_place() {
    game::enemy* e = foe();
    return e && e->pp == 1 && game::global.g_save_pause == 0;
}

// The run entered the way practice reaches it; true once the first opponent stands.
std::function<bool(int)> start_run() {
    return [](int f) {
        if (f == 0) {
            game::game_mode_set(0);
            game::rm_to(game::kRunRoom);
            return false;
        }
        if (f == 1 && run()) run()->alarms[1] = 1;
        keep_alive();
        return f > 2 && foe_in_place();
    };
}

// Opponents fall until one of them is a floor's boss.
bool boss_floor(int) {
    keep_alive();
    game::enemy* e = foe();
    if (!e || e->pp != 1 || game::global.g_save_pause != 0) return false;
    if (e->boss > 0) return true;
    e->hp = 0;
    return false;
}

void lord_fight_hold() {
    keep_alive();
    if (game::enemy* e = foe()) e->hp = e->hpmax = 1e12;
}

void summons_hold() {
    keep_alive();
    game::player* hero = eng::first<game::player>();
    game::enemy* e = foe();
    if (!hero || !e) return;
    e->hp = e->hpmax = 1e12;
    while (game::get_jj_num(1) < 100) game::jj::c_jj_hostile(e->x, e->y - 60, eng::irand(360), 9 + eng::random(4), 601);
    while (game::get_jj_num(0) < 100) game::c_jj_orb(hero->x, hero->y - 60, 0, eng::irand(360), 9 + eng::random(4), 301);
}

// A page of the theatre; with `welcome_gone`, once the first visit's welcome cut-in has played
// out and gone, as every later visit finds the theatre.
std::function<bool(int)> theatre_page(double page, bool welcome_gone = false) {
    return [page, welcome_gone](int f) {
        game::sys_level* lv = eng::first<game::sys_level>();
        if (!lv) return f > 200;
        lv->vt = page;
        return f > 60 && (!welcome_gone || (!eng::exists<game::obj_sp_dialog>() && !eng::exists<game::obj_dialog>()));
    };
}

std::vector<Screen> screens() {
    std::vector<Screen> s;
    s.push_back({"title", [](int f) { return f >= 120; }, {}, 300});
    s.push_back({"hub theatre, hall",
                 [](int f) {
                     if (f == 0) {
                         if (game::sys_ALL* a = eng::first<game::sys_ALL>()) a->ad_flag = 0;
                         game::rm_to(game::kHubRoom);
                     }
                     return f > 120;
                 },
                 {}, 300});
    for (double page : {0.0, 1.0, 3.0})
        s.push_back({"hub theatre, page " + std::to_string(static_cast<int>(page)), theatre_page(page), {}, 180});
    constexpr double kHall = 2;   // the page the theatre opens on
    s.push_back({"hall, welcome over", theatre_page(kHall, true), {}, 300});
    for (double page : {0.0, 1.0, 3.0})
        s.push_back({"page " + std::to_string(static_cast<int>(page)) + ", welcome over", theatre_page(page, true), {}, 180});
    s.push_back({"normal floor", start_run(), keep_alive, 300});
    s.push_back({"boss floor", boss_floor, keep_alive, 300});
    s.push_back({"lord 88 fight",
                 [](int f) {
                     keep_alive();
                     if (f == 0) {
                         eng::world().destroy_all<game::enemy>();
                         game::big_boss_set(*eng::instance_create<game::enemy>(570, 809), 88);
                     }
                     return f > 120;
                 },
                 lord_fight_hold, 600});
    s.push_back({"summons duel",
                 [](int f) {
                     keep_alive();
                     if (f == 0) {
                         eng::world().destroy_all<game::enemy>();
                         eng::instance_create<game::enemy>(570, 920);
                         for (int k = 0; k < 30; ++k) game::s_player_summon(5, 1e6, eng::irand(360), 6, 1);
                     }
                     summons_hold();
                     return f > 60;
                 },
                 summons_hold, 600});
    return s;
}

// The soak's lap: the hub for a while, then a run through a few floors, then back.
std::vector<Screen> soak_lap() {
    std::vector<Screen> s = screens();
    s.erase(s.begin());   // the title only once, before the first lap
    std::erase_if(s, [](const Screen& sc) { return sc.name.ends_with("welcome over"); });   // one hub a lap
    for (Screen& sc : s) sc.frames = 120;
    return s;
}

// Names who draws now in `who`: the object types at the depth being drawn (the world draws
// by depth), the particles drawn between them, or the GUI pass.
void label_draws(eng::World& w, std::string& who) {
    eng::World::DrawHooks& h = w.draw_hooks();
    auto by_depth = std::make_shared<std::map<double, std::string>>();
    h.before_draw = [&w, &who, by_depth, next = h.before_draw] {
        by_depth->clear();
        w.with<eng::Instance>([&](eng::Instance& i) {
            if (!i.visible) return;
            std::string& names = (*by_depth)[i.depth];
            const std::string& n = i.object_type().name;
            if (names.find(n) == std::string::npos) names += names.empty() ? n : "/" + n;
        });
        who = "(particles)";
        if (next) next();
    };
    h.before_instance = [&who, by_depth, next = h.before_instance](double depth) {
        who = "(particles)";
        if (next) next(depth);
        who = (*by_depth)[depth];
    };
    h.before_gui = [&who, next = h.before_gui] {
        who = "(gui pass)";
        if (next) next();
    };
}

// The pixels a frame fills, in full targets' worth, and the draws that fill the most.
void report_fill(const eng::FillMeter& m, int top) {
    const std::vector<eng::FillMeter::Row> rows = m.rows();
    double hidden = 0, unseen = 0;
    for (const auto& r : rows) hidden += r.hidden, unseen += r.unseen;
    const double px = m.pixels_per_frame(), screen = std::max(1.0, m.target_pixels());
    std::fprintf(stderr, "    fill: %.2f Mpx a frame (%.1f screens of %.0f px); hidden later %.2f Mpx, transparent %.2f Mpx\n",
                 px / 1e6, px / screen, screen, hidden / 1e6, unseen / 1e6);
    const eng::FillMeter::Asks a = m.asks_per_frame();
    std::fprintf(stderr, "    asks a frame: %.1f target switches, %.1f clears, %.1f blend changes, %.1f draw calls, %.2f read backs\n",
                 a.switches, a.clears, a.blends, a.draws, a.reads);
    for (int k = 0; k < top && k < static_cast<int>(rows.size()); ++k) {
        const auto& r = rows[static_cast<std::size_t>(k)];
        std::fprintf(stderr, "    %7.3f Mpx %5.1f%% %6.1f calls %6.0f triangles  hidden %5.1f%% clear %5.1f%%  %s: %s\n",
                     r.pixels / 1e6, 100 * r.pixels / std::max(1.0, px), r.calls, r.triangles, 100 * r.hidden / std::max(1.0, r.pixels),
                     100 * r.unseen / std::max(1.0, r.pixels), r.who.c_str(), r.what.c_str());
    }
}

// The longest step and the big frames painted on the way in and meanwhile.
void report_hitches(const Sample& s) {
    const auto longest = std::max_element(s.step.begin(), s.step.end());
    double painted = 0;
    int measured = 0;
    for (const Paint& p : s.paints)
        if (!p.entering) painted += p.what.ms, ++measured;
    // The frame's end (where a renderer makes its textures) counts in the interval, not the step.
    const auto gap = std::max_element(s.interval.begin(), s.interval.end());
    std::fprintf(stderr, "    longest step %.2f ms at frame %d, longest interval %.2f ms at frame %d; %d frames painted meanwhile, %.1f ms\n",
                 *longest, static_cast<int>(longest - s.step.begin()) + 1, gap == s.interval.end() ? 0.0 : *gap,
                 static_cast<int>(gap - s.interval.begin()) + 1, measured, painted);
    constexpr double kBig = 2;   // ms
    for (const Paint& p : s.paints) {
        if (p.what.ms < kBig) continue;
        const eng::Sprite* spr = eng::sprites().peek(p.what.sprite);
        std::fprintf(stderr, "      %s %s frame %d (%d x %d) %.1f ms at frame %d%s\n", p.what.ahead ? "waited for" : "painted",
                     spr ? spr->info.name.c_str() : "?", p.what.frame, p.what.w, p.what.h, p.what.ms, p.at,
                     p.entering ? " on the way in" : "");
    }
}

// A comma-separated list's words.
std::vector<std::string> words_of(const std::string& list) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) out.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return out;
}

// The draws' stretches for --cost: the first frames of each stretch still carry the work of
// the stretch before (the rasteriser finishes a frame after it is handed over), so only the
// rest are counted.
constexpr int kCostStretch = 12, kCostSettle = 2;

void report_cost(const Sample& s, const std::string& words) {
    if (s.cost_frames[0] < 1 || s.cost_frames[1] < 1) return;
    const double with = s.cost_cpu[0] / s.cost_frames[0], without = s.cost_cpu[1] / s.cost_frames[1];
    std::fprintf(stderr, "    cost of %s: %.2f ms a frame (%.2f ms with them, %.2f without); of it on the game thread %.2f ms\n",
                 words.c_str(), with - without, with, without, (s.cost_own[0] / s.cost_frames[0]) - (s.cost_own[1] / s.cost_frames[1]));
}

int usage(const char* me) {
    std::fprintf(stderr, "usage: %s [--software | --sdl] [--shots DIR] [--soak N] [--idle] [--fill N] [--no-still] [--only NAMES] [--cost WORDS]\n",
                 me);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool software = false, sdl = false, idle = false, still = true;
    int soak = 0, fill = 0;
    std::string shots, only, cost;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--software")) software = true;
        else if (!std::strcmp(argv[i], "--sdl")) sdl = true;
        else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) shots = argv[++i];
        else if (!std::strcmp(argv[i], "--idle")) idle = true;
        else if (!std::strcmp(argv[i], "--no-still")) still = false;
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
        else if (!std::strcmp(argv[i], "--cost") && i + 1 < argc) cost = argv[++i];
        else if (!std::strcmp(argv[i], "--soak") && i + 1 < argc) soak = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--fill") && i + 1 < argc) fill = std::max(1, std::atoi(argv[++i]));
        else return usage(argv[0]);
    }
    if (!cost.empty()) fill = std::max(fill, 1);   // the meter labels the draws and leaves them out
    char tmpl[] = "/tmp/stairduel-screens-XXXXXX";
    const char* dir = ::mkdtemp(tmpl);
    if (!dir) return 1;
    game::set_save_dir(dir);

    eng::AppConfig config;
    config.software_renderer = software;
    config.sdl_renderer = sdl;
    config.audio = true;   // as the game runs (SDL_AUDIODRIVER=dummy without a device)

    if (idle) {
        config.max_frames = 600;
        const double c0 = cpu_ms();
        const auto t0 = Clock::now();
        std::vector<double> interval;
        Clock::time_point last{};
        const int rc = eng::run_app(config, [&] {
            const auto t = Clock::now();
            if (last != Clock::time_point{}) interval.push_back(std::chrono::duration<double, std::milli>(t - last).count());
            last = t;
            return true;
        });
        const double wall = ms_since(t0), cpu = cpu_ms() - c0;
        // The intervals are the loop's and the window's own: what no screen can come under.
        std::fprintf(stderr,
                     "idle pacing, 600 frames: %.1f frames a second, %.3f CPU seconds a second, %.2f ms CPU a frame; "
                     "interval median %.2f ms, p99 %.2f ms\n",
                     600 / (wall / 1000), cpu / wall, cpu / 600, percentile(interval, 0.5), percentile(interval, 0.99));
        return rc;
    }

    std::vector<Screen> script = screens();
    if (soak > 0) {
        std::vector<Screen> lap = soak_lap();
        script.resize(1);
        for (int k = 0; k < soak; ++k) {
            script.insert(script.end(), lap.begin(), lap.end());
            script.back().name = "soak lap " + std::to_string(k + 1);
        }
    }
    const std::vector<std::string> names = words_of(only);
    if (!names.empty())
        for (Screen& sc : script) {
            if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return sc.name.find(n) != std::string::npos; }))
                sc.frames = 1, sc.reported = false;
        }
    const std::vector<std::string> costed = words_of(cost);
    bool leaving_out = false;   // this frame's draws of those words

    eng::World w;
    std::size_t at = 0;
    int entering = 0, held = 0;
    bool settled = false;
    Sample sample;
    std::unique_ptr<eng::FillMeter> meter;
    std::string drawing;   // who draws now, for the meter
    // The renderer doing the work, behind the meter when there is one.
    auto backend = [&]() -> eng::Renderer* { return meter ? &meter->inner() : eng::current_renderer(); };
    std::vector<Paint> on_the_way;   // painted while the screen was being reached
    eng::sprites().watch_paints([&](const eng::PaintedFrame& p) {
        if (settled) sample.paints.push_back({p, held});
        else on_the_way.push_back({p, entering, true});
    });
    std::fprintf(stderr, "%-22s %9s %9s %9s %9s %9s %9s %8s %8s\n", "screen", "cpu/frame", "game thr", "median", "p99", "step", "step p99", "VmRSS",
                 "RssAnon");

    eng::AppHooks hooks;
    hooks.start = [&] {
        if (fill > 0) {
            meter = std::make_unique<eng::FillMeter>(*eng::current_renderer());
            meter->set_labeller([&] { return drawing; });
            if (!costed.empty())
                meter->set_leave_out([&](const std::string& who, const std::string& what) {
                    const std::string key = who + ": " + what;
                    return leaving_out && std::any_of(costed.begin(), costed.end(),
                                                      [&](const std::string& c) { return key.find(c) != std::string::npos; });
                });
            eng::set_renderer(meter.get());
        }
        eng::set_fake_time(kStartTime);
        eng::random_set_seed(1);
        eng::draw_still_enable(still);
        eng::link_dialogs_to(w);
        eng::connect_drawing(w);
        if (fill > 0) label_draws(w, drawing);
        game::boot(w);
        w.start();
    };
    hooks.step = [&] {
        eng::advance_fake_time(1.0 / 60);
        eng::feed_keys_to(w);
        const auto t = Clock::now();
        if (at < script.size()) {
            Screen& sc = script[at];
            if (!settled) {
                settled = sc.enter(entering) || entering > 3000;
                if (settled && entering > 3000) std::fprintf(stderr, "%s: not reached, measured as it stands\n", sc.name.c_str());
                ++entering;
                if (settled) {
                    sample = {};
                    sample.paints = std::move(on_the_way);
                    on_the_way.clear();
                    sample.still0 = eng::draw_still_stats();
                    if (meter) meter->reset();
                    sample.cpu0 = sample.cost_at = cpu_ms();
                    sample.own0 = sample.cost_own_at = cpu_ms(RUSAGE_THREAD);
                    sample.last = t;
                }
            } else {
                if (sc.hold) sc.hold();
                if (!costed.empty()) {
                    // What was spent since the last step began goes to the frame that step drew.
                    const double now = cpu_ms(), own = cpu_ms(RUSAGE_THREAD);
                    const int drew = held - 1;
                    if (drew % kCostStretch >= kCostSettle) {
                        const int k = (drew / kCostStretch) % 2;
                        sample.cost_cpu[k] += now - sample.cost_at;
                        sample.cost_own[k] += own - sample.cost_own_at;
                        sample.cost_frames[k] += 1;
                    }
                    sample.cost_at = now;
                    sample.cost_own_at = own;
                }
                if (held > 0) sample.interval.push_back(std::chrono::duration<double, std::milli>(t - sample.last).count());
                sample.last = t;
            }
        }
        leaving_out = settled && !costed.empty() && (held / kCostStretch) % 2 == 1;
        w.step();
        if (at >= script.size()) return false;
        if (settled) {
            if (held > 0) sample.step.push_back(ms_since(t));
            if (++held > script[at].frames) {
                const double cpu = (cpu_ms() - sample.cpu0) / held;
                const double own = (cpu_ms(RUSAGE_THREAD) - sample.own0) / held;
                const bool soaking = soak > 0 && script[at].name.starts_with("soak lap");
                const bool report = script[at].reported;
                if (report && (soak == 0 || soaking || at == 0))
                    std::fprintf(stderr, "%-22s %7.2fms %7.2fms %7.2fms %7.2fms %7.2fms %7.2fms %6.1fMB %6.1fMB\n",
                                 script[at].name.c_str(), cpu, own, percentile(sample.interval, 0.5), percentile(sample.interval, 0.99),
                                 percentile(sample.step, 0.5), percentile(sample.step, 0.99), status_mb("VmRSS:"),
                                 status_mb("RssAnon:"));
                if (report && !sample.step.empty()) report_hitches(sample);
                if (report && !costed.empty()) report_cost(sample, cost);
                if (soaking) {
                    const bench::Stores st = bench::stores_now();
                    const auto* mixer = dynamic_cast<const eng::SdlAudio*>(&eng::current_audio());
                    // What stays once freed memory goes back, as the game gives it back every 600
                    // frames: a lap's own memory without the moment's freed-but-kept pages, which
                    // swing by megabytes from one reading to the next.
                    malloc_trim(0);
                    std::fprintf(stderr,
                                 "    heap %.1f MB, own memory after a trim %.1f MB; %d sprites, pixels held %.1f MB; sounds %.1f MB, "
                                 "mixed copies %.1f MB; %d glyph atlases %.1f MB\n",
                                 bench::heap_mb(), status_mb("RssAnon:"), st.sprites, st.sprite_mb, st.sound_mb,
                                 mixer ? mixer->cached_bytes() / 1048576.0 : 0.0, st.fonts, st.atlas_mb);
                    if (const auto* r = dynamic_cast<const eng::SdlRenderer*>(backend())) {
                        const eng::TextureStats tx = r->texture_stats();
                        std::fprintf(stderr, "    %d textures: sprite frames %.1f MB, glyphs %.1f MB; %lld frames let go so far\n",
                                     tx.textures, tx.sprite_mb, tx.font_mb, tx.dropped);
                    }
                }
                if (auto* gl = dynamic_cast<eng::GlRenderer*>(backend()); gl && (soaking || !shots.empty() || meter)) {
                    const eng::GlStats g = gl->stats();
                    std::fprintf(stderr, "    renderer: %d draws (%d unblended, %d triangles) a frame; %d pages %.1f MB, other textures %.1f MB; %d uploads, %d pages dropped\n",
                                 g.draws, g.unblended, g.triangles, g.pages, g.atlas_bytes / 1048576.0, g.other_bytes / 1048576.0, g.uploads,
                                 g.evictions);
                }
                if (report && still && soak == 0) {
                    const eng::StillStats now = eng::draw_still_stats();
                    std::fprintf(stderr, "    still layer: %lld of %d frames drawn from it (%lld layers copied), drawn anew %lld times\n",
                                 now.frames - sample.still0.frames, held, now.kept - sample.still0.kept,
                                 now.redrawn - sample.still0.redrawn);
                }
                if (meter && report) report_fill(*meter, fill);
                if (!shots.empty()) {
                    std::string file = script[at].name;
                    for (char& c : file)
                        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                    if (!eng::screen_save(shots + "/" + file + ".png")) std::fprintf(stderr, "    could not save the frame\n");
                }
                ++at;
                entering = held = 0;
                settled = false;
            }
        }
        return true;
    };
    hooks.finish = [] { eng::unlink_dialogs(); };
    const int rc = eng::run_app(config, hooks);
    eng::sprites().watch_paints({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return rc;
}
