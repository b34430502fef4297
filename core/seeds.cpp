/*
 * Draws or loads the run's two seeds, derives their other forms and reseeds the random stream from
 * them. choose_run_seeds stores its results on the controller, where RD_SEED_SET later picks them
 * up, so it has to run first. The virtual random list lives on the same controller: v_random_reset
 * fills it and v_random steps through it.
 */
#include "core/seeds.h"

#include <cmath>
#include <cstdio>

#include "achievements/badge_names.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "engine/crypto/hash.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/system.h"

namespace game {

namespace {

constexpr int kPhraseMax = 15;
// More than enough to find the filled rows of a table with a few gaps.
constexpr int kPhraseDraws = 2000;

// Padding keeps the avatar code in fixed columns: frame 205, icon 7 and decoration 30 join as
// 205007030.
std::string three_digits(double n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", static_cast<int>(n));
    return buf;
}

}  // namespace

std::string seed_phrase(const std::function<std::string(int)>& entry) {
    std::string phrase;
    int len = 0;
    for (int draws = 0; len < kPhraseMax && draws < kPhraseDraws; ++draws) {
        const std::string e = entry(static_cast<int>(eng::irand2(1, 208)));
        if (e.empty()) continue;
        const int n = eng::string_length(e);
        // An entry that does not fit ends the phrase instead of being redrawn: at 13 characters, a
        // 3-character entry stops it there.
        if (len + n > kPhraseMax) break;
        phrase += e;
        len += n;
    }
    return phrase;
}

std::string get_RDseed(double kind) {
    if (kind == 1)
        return seed_phrase([](int k) { return text_get("detail_tag_text", k); });
    // Three frames in ten come from the first band.
    const double frame = eng::irand(9) < 3 ? eng::irand2(101, 149) : eng::irand2(201, 349);
    const double icon = eng::irand2(1, 149);
    const double deco = eng::irand2(1, 149);
    return eng::num_to_text(frame) + three_digits(icon) + three_digits(deco);
}

double pde2code(std::string_view text) {
    // Nine digits stay below 1e9, so the double holds the number exactly. Leading zeros drop out
    // of the value.
    const std::string digits = eng::string_digits(eng::md5_utf8(text)).substr(0, 9);
    double n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

std::string avatar_seed_text(double code) {
    const auto [frame, icon, deco] = get_headicon(code);
    std::string s = "底框:" + eng::num_to_text(frame);
    s += (icon == -1 || icon == 0) ? std::string(" 图标:无") : " 图标:" + eng::num_to_text(icon);
    // A missing decoration still shows its number after 无.
    s += (deco == -1 || deco == 0) ? " 装饰:无" + eng::num_to_text(deco)
                                   : " 装饰:" + eng::num_to_text(deco);
    return s;
}

void choose_run_seeds(system& s) {
    s.rd_seed_str = SC_INI_STR_R("game_db", "pdetail", "");
    if (s.rd_seed_str.empty()) s.rd_seed_str = get_RDseed(1);
    s.rd_seed2 = SC_INI_R("game_db", "flag_id", 100999999);
    // 100999999 doubles as the fallback of the read above, so a missing key and that stored number
    // both lead to a draw.
    if (s.rd_seed2 == 100999999 || s.rd_seed2 < 10000) s.rd_seed2 = eng::Value(get_RDseed(0)).num();
    sys_ALL* app = eng::first<sys_ALL>();
    // With seed_f at 0 or no app controller, whatever was loaded above is replaced.
    if (!app || app->seed_f == 0) {
        s.rd_seed_str = get_RDseed(1);
        s.rd_seed2 = eng::Value(get_RDseed(0)).num();
    }
    // Derived last, so the number and the avatar text match whichever seeds were kept.
    s.rd_seed = pde2code(s.rd_seed_str);
    s.rd_seed2_str = avatar_seed_text(s.rd_seed2);
}

void RD_SEED_SET(double kind, std::optional<double> extra) {
    system* s = eng::first<system>();
    if (!s) return;
    const double base = kind == 1 ? s->rd_seed2 : s->rd_seed;
    const double floor_count = get_v2s(v2s_floor);
    // The factor 50 keeps floors apart for whole extras 0-49: floor 3 with extra 49 adds 199,
    // floor 4 with extra 0 adds 200.
    eng::random_set_seed(extra ? base + floor_count * 50 + *extra : base + floor_count);
}

// Takes one draw for the length and one for each value from the shared stream, so moving this call
// relative to a reseed changes later draws.
void v_random_reset(system& s) {
    s.virtual_random_index = 0;
    s.virtual_random_max = eng::irand2(20, 40);
    s.virtual_random_list.clear();
    for (std::size_t k = 0; k < static_cast<std::size_t>(s.virtual_random_max); ++k)
        s.virtual_random_list.set(k, eng::random(100));
}

void v_random_reset() {
    if (system* s = eng::first<system>()) v_random_reset(*s);
}

double v_random() {
    system* s = eng::first<system>();
    if (!s) return 100;
    s->virtual_random_index += 1;
    // With a maximum of 20, index 18 is followed by 0. The negated test also catches NaN, which
    // fails every comparison.
    if (s->virtual_random_index > s->virtual_random_max - 2 || !(s->virtual_random_index >= 0))
        s->virtual_random_index = 0;
    return s->virtual_random_list.num(field_index(s->virtual_random_index));
}

}  // namespace game
