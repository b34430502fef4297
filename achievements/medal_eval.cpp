/*
 * Works out what a medal is worth. medal_eval walks the slots to build the texts, hashes the
 * joined entry names, and takes from that digest both a rate and a seed for the dice that pick the
 * mysterious entry. The result repeats only while the seeding and the number and order of the
 * draws stay as they are, so an added draw would change existing medals. It uses the shared random
 * stream and randomizes it before returning. The get_exsm functions repack the result as an array.
 */
#include "achievements/medal_eval.h"

#include <cmath>
#include <vector>

#include "achievements/medal_tags.h"
#include "core/markup.h"
#include "core/save_store.h"
#include "engine/crypto/hash.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/net.h"

namespace game {
namespace {

constexpr int kGrey = 8421504;
constexpr double kSeedMax = 4294967293.0;
const char* const kNotOpen = "暂未开放的能力,请等待更新";

// A slot holds an entry only when it is a whole id of the catalogue; anything else read from
// a save or a typed code counts as empty.
int entry_at(const eng::GArray& slots, std::size_t k) {
    const double e = slots.num(k);
    return e >= 1 && e <= kMedalEntryCount && e == std::floor(e) ? static_cast<int>(e) : 0;
}

// Sum of products of neighbours, each character scored by `score`.
template <class F>
double pair_score(const std::string& s, F score) {
    // Values 1, 2, 3 give 1*2 + 2*3 = 8. A text of fewer than two characters scores 0.
    double total = 0;
    for (std::size_t k = 1; k < s.size(); ++k) total += score(s[k - 1]) * score(s[k]);
    return total;
}

double leading_number(const std::string& digits, std::size_t n) {
    double v = 0;
    for (std::size_t k = 0; k < digits.size() && k < n; ++k) v = v * 10 + (digits[k] - '0');
    return v;
}

// An infinite or NaN id would spoil the seed, so it counts as 0.
double net_id_number(std::string_view id) {
    const double v = eng::text_to_num(std::string(id), 0);
    return std::isfinite(v) ? v : 0;
}

eng::GArray medal_eval_array(const MedalEval& r) {
    eng::GArray lines;
    // The up-rate, the digest and the seed are not passed on in the array.
    for (std::size_t k = 0; k < r.lines.size(); ++k) lines.set(k, r.lines[k]);
    return eng::GArray{r.id,         r.value, r.text,  r.colour, r.count, r.names,
                       r.medal_text, r.code,  lines,   r.rate,   r.stars};
}

// The leading zero keeps each id two characters wide, which mt_code_ids needs to split a code into
// pairs.
std::string two_digits(int id) { return id < 10 ? "0" + std::to_string(id) : std::to_string(id); }

}  // namespace

double medal_md5_16(std::string_view ch) {
    if (ch.size() != 1 || ch[0] < 'a' || ch[0] > 'f') return 0;
    return ch[0] - 'a' + 1;
}

int medal_rate_colour(double rate) {
    if (rate >= 20) return s_get_color(10);
    if (rate > 1) return s_get_color(std::floor(rate / 2));   // 0 is white
    return kGrey;
}

std::string medal_own_net_id() {
    if (const net* n = eng::first<net>()) return n->d_net_id;
    return SC_INI_STR_R("game_db", "d_net_id", "");
}

MedalEval medal_eval(const eng::GArray& slots, std::optional<std::string_view> net_id) {
    MedalEval r;
    // The walk over the slots.
    double step = 0.5;
    int line = 0;
    std::vector<int> candidates;
    int before = 0;   // the slot just before; an empty one differs from every entry
    for (std::size_t k = 0; k < kMedalSlots; ++k) {
        const int e = entry_at(slots, k);
        if (e > 0) {
            const std::string& name = medal_tag_name_of(e);
            r.medal_text += name;
            if (!r.names.empty()) r.names += "|";
            r.names += name;
            r.code += two_digits(e);
            ++r.count;
            if (e == kMedalEntryStar) {
                ++r.stars;
                r.up_rate += 0.02;
            } else {
                ++line;
                r.lines[static_cast<std::size_t>(line - 1)] =
                    std::to_string(line) + "." + medal_tag_fill(e, medal_tag_value(e));
                if (e == kMedalEntryCustom) {
                    // Each further one adds half as much as the last: three give 0.5 + 0.25 +
                    // 0.125 = 0.875, so this part stays below 1.
                    r.up_rate += step;
                    step /= 2;
                }
            }
            // Only direct repeats fold together: 3, 3, 5, 3 leaves 3, 5, 3, which makes 3 twice as
            // likely as 5 in the draw below.
            if (e != before) candidates.push_back(e);
        }
        before = e;
    }

    // The digest and its scores.
    r.digest = eng::md5_utf8(r.medal_text);
    // Letters and digits are separated first, so neighbours in the scores need not be neighbours
    // in the digest: "a1b" scores the pair a, b.
    std::string letters, digits;
    for (char c : r.digest) (c >= '0' && c <= '9' ? digits : letters) += c;
    const double letter_score = pair_score(letters, [](char c) { return medal_md5_16(std::string_view(&c, 1)); });
    const double digit_score = pair_score(digits, [](char c) { return static_cast<double>(c - '0'); });

    // The seed; 50 and "★" make it personal.
    const bool personal = r.up_rate > 0;
    // The network id is looked up only for a personal medal. The seed of any other depends on its
    // text alone, so it rolls the same for every player.
    const double id_part = personal ? net_id_number(net_id ? *net_id : medal_own_net_id()) : 0;
    double seed = leading_number(digits, 10) + id_part;
    // Ten digits can exceed the limit: 9876543210 does, so the seed falls back to 987654321 plus
    // the id part.
    if (seed > kSeedMax) seed = leading_number(digits, 9) + id_part;
    r.seed = seed;

    // The dice.
    eng::random_set_seed(seed);
    // Of the 100 outcomes, 30 pick an entry of the medal itself, 10 draw from 1 to 99, 20 from 1
    // to 49 and 40 from 1 to 20. With no candidates the first case keeps id 1 and makes no further
    // draw.
    const double p = eng::irand(99);
    double id = 1;
    if (p >= 70) {
        if (!candidates.empty())
            id = candidates[static_cast<std::size_t>(eng::irand(static_cast<double>(candidates.size()) - 1))];
    } else if (p < 10) {
        id = eng::irand2(1, 99);
    } else if (p < 30) {
        id = eng::irand2(1, 49);
    } else {
        id = eng::irand2(1, 20);
    }
    // One redraw is enough, because neither range contains the custom entry or the star.
    if (id == kMedalEntryCustom) id = eng::irand2(1, 49);
    else if (id == kMedalEntryStar) id = eng::irand2(51, 98);
    // Nothing later in the game may follow from the medal.
    eng::randomize();
    r.id = static_cast<int>(id);

    // An entry not open yet.
    const int n = medal_tag_len(r.id);
    // Returning here also keeps the zero length out of the division below.
    if (n == 0) {
        r.text = kNotOpen;
        r.colour = kWhite;
        return r;
    }
    // Value, colour, cap, text.
    r.rate = digit_score / std::max(letter_score, 50.0);
    const double m = eng::string_length(r.medal_text);
    // An entry value of 10 with length 2, rate 3, a medal text of 40 characters and up-rate 0.5
    // gives 10 * 1 * 3 * 40 / 20 * 1.5 = 90.
    r.value = eng::rfloor(medal_tag_value(r.id) * (2.0 / n) * r.rate * m / 20 * (1 + r.up_rate));
    r.colour = medal_rate_colour(r.rate);
    const double cap = medal_tag_max(r.id);
    // A cap of 0 or less means no cap. A capped value takes palette 11 whatever its rate.
    if (cap > 0 && r.value > cap) {
        r.value = cap;
        r.colour = s_get_color(11);
    }
    r.text = (personal ? "*" : "") + medal_tag_fill(r.id, r.value);
    return r;
}

eng::GArray get_exsm(const eng::GArray& slots) { return medal_eval_array(medal_eval(slots)); }

eng::GArray get_exsm(const eng::GArray& slots, std::string_view net_id) {
    return medal_eval_array(medal_eval(slots, net_id));
}

}  // namespace game
