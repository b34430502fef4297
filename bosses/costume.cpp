/*
 * Rolls the lord's costume and turns the roll into recoloured sprites. A saved string of 20 digits
 * serves as a weight table: get_cc_id deals out tickets by the digits at positions 1 to 19 and
 * draws one. scc_succubus writes that outfit, with eyes and hair, into boss_skill_v, and
 * cc_succubus reads the slots back, so the choice has to come first. The finished sprites sit in
 * succubus_c slots 0 to 7, where -4 means no piece.
 */
#include "bosses/costume.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/art.h"
#include "core/save_store.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "effects/screen_fx.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/net.h"

namespace game {

namespace {

constexpr std::string_view kPoolKey = "ccclo";
const std::string kEmptyPool(20, '0');

std::string pool_text() {
    std::string p = SC_INI_STR_R(kSaveSection, kPoolKey, eng::Value(kEmptyPool));
    // A shorter save is padded with zeros, so callers can index all 20 positions without a length
    // check.
    if (p.size() < 20) p.append(20 - p.size(), '0');
    return p;
}

// h or 0 at even odds, each time it is named.
double h_or_0(double h) { return eng::irand(1) == 1 ? h : 0; }

struct Made {
    int slot, source;
};

void make(enemy& self, std::initializer_list<Made> pieces, double hue) {
    for (const Made& m : pieces) {
        const int spr = create_sprite_hue(sprite_of_number(m.source), hue);
        self.succubus_c.set(static_cast<std::size_t>(m.slot), spr >= 0 ? spr : -4);
    }
}

}  // namespace

void set_cc_id(int digit, int position) {
    if (position < 1 || position > 20 || digit < 0) return;
    std::string pool = pool_text();
    const std::string text = std::to_string(digit);
    // A longer text spills into the next positions: 12 written at position 3 sets digit 3 to 1 and
    // digit 4 to 2.
    for (std::size_t k = 0; k < text.size() && position - 1 + k < pool.size(); ++k)
        pool[static_cast<std::size_t>(position) - 1 + k] = text[k];
    SC_INI_STR_W(kSaveSection, kPoolKey, eng::Value(pool));
}

double get_cc_id() {
    std::vector<double> pool = {0};
    const std::string p = pool_text();
    for (int pos = 1; pos <= 19; ++pos) {
        const char c = p[static_cast<std::size_t>(pos) - 1];
        const int n = c >= '0' && c <= '9' ? c - '0' : 0;
        // A digit 3 at position 2 with zeros elsewhere gives 0, 2, 2, 2, 5 when no daily map adds
        // its ticket, so outfit 2 has three chances in five.
        for (int k = 0; k < n; ++k) pool.push_back(pos);
    }
    const net* n = net_find();
    if (n && n->c_map >= 1 && n->c_map <= 4) pool.push_back(n->c_map);
    pool.push_back(5);
    return pool[static_cast<std::size_t>(eng::irand(static_cast<double>(pool.size() - 1)))];
}

double q_ccc(double v, std::initializer_list<double> thresholds) {
    double out = v;
    bool reached = false;
    for (double t : thresholds)
        if (t > 0 && eng::rge(v, t)) {
            out = t;
            reached = true;
        }
    return reached ? out : v;
}

void scc_succubus(enemy& self) {
    const bool match = eng::irand(1) == 1;
    const double outfit = get_cc_id();
    eng::GArray& v = self.boss_skill_v;
    v.set(0, outfit);
    v.set(8, eng::irand(2));
    // On a match outfits 0 to 3 bring the hair of the same number; otherwise, and for higher
    // outfits, hair is rolled from 0 to 4.
    v.set(9, match && outfit >= 0 && outfit <= 3 ? outfit : eng::irand(4));
}

void cc_succubus(enemy& self) {
    const sys_ALL* app = eng::first<sys_ALL>();
    const double h = app ? app->main_cc : 0;
    const bool plain = eng::irand(1) == 1;
    // Must precede the reset below: once the slots read -4, the old sprites' numbers are lost and
    // nothing could free them.
    cc_delete(self.succubus_c);
    for (std::size_t k = 0; k < 8; ++k) self.succubus_c.set(k, -4);
    const eng::GArray& v = self.boss_skill_v;
    const int outfit = eng::to_int(v.num(0)), eyes = eng::to_int(v.num(8)), hair = eng::to_int(v.num(9));
    // Half the costumes are plain and h_or_0 halves the rest, so these pieces get the main hue one
    // time in four.
    const double tinted = plain ? 0 : h_or_0(h);
    switch (outfit) {
        case 2: make(self, {{2, 702}, {3, 703}, {5, 705}}, tinted); break;
        case 3: make(self, {{1, 708}, {2, 709}, {3, 710}, {4, 711}, {5, 712}}, tinted); break;
        case 4: make(self, {{4, 718}}, tinted); break;
        case 5: make(self, {{1, 722}, {2, 723}, {3, 724}, {4, 725}, {5, 727}}, tinted); break;
        default:
            // Outfits 0 and 1 and ids above 5 land here. The hue ignores plain and drops to a
            // listed step: 0.2 becomes 0.17, while 0.05 reaches none and stays.
            make(self, {{1, 689}, {3, 691}, {4, 692}, {5, 693}}, q_ccc(h_or_0(h), {0.1, 0.17, 0.4, 0.5, 0.94, 0.96}));
            break;
    }
    make(self, {{0, 732 + std::clamp(eyes, 0, 2)}}, plain ? 0 : h_or_0(h));
    switch (hair) {
        case 0: make(self, {{6, 687}, {7, 688}}, q_ccc(h_or_0(h), {0.1, 0.3, 0.48, 0.95})); break;
        case 2: make(self, {{6, 706}, {7, 707}}, plain ? 0 : h_or_0(h)); break;
        case 3: make(self, {{6, 713}, {7, 714}}, plain ? 0 : h_or_0(h)); break;
        case 4: make(self, {{6, 720}, {7, 721}}, plain ? 0 : h_or_0(h)); break;
        default: break;   // style 1 wears the plain hair pieces
    }
}

}  // namespace game
