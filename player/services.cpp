// Small services of the hero that many rules call.
#include <string>

#include "art/art.h"
#include "core/save_store.h"
#include "equipment/items.h"
#include "objects/player.h"
#include "player/player_mask.h"

namespace game {

double s_playerHead(double id) {
    player* p = eng::first<player>();
    return p && p->head_id == id ? 1 : 0;
}

double s_playerBody(double id) {
    player* p = eng::first<player>();
    return p && p->body_id == id ? 1 : 0;
}

double s_is_useqq(double gun) { return gun == 1 || gun == 8 || gun == 44 ? 0 : 1; }

double get_element_num() {
    double n = 0;
    for (int k = 0; k < 4; ++k) n += SC_INI_R(kSaveSection, "el" + std::to_string(k), 0);
    return n;
}

void get_sstik(double n) {
    player* p = eng::first<player>();
    // Needs a sum above 3 over el0 to el3, so exactly 3 drops nothing; n is cut to a whole number,
    // and 0 or less drops nothing.
    if (!p || get_element_num() <= 3) return;
    for (int k = 0; k < static_cast<int>(n); ++k) {
        eng::Instance* t = s_out_item(p->x, p->y, 72, p);
        // Dropped at the feet, so it shows at once instead of fading in.
        t->depth = p->depth - 1;
        t->image_alpha = 1;
    }
}

// Old boxes go first so that one is left; the new one starts with flag 0 and so takes the hero's
// height again on its next step.
void q_cpmask() {
    eng::world().destroy_all<player_mask>();
    if (player* p = eng::first<player>()) eng::instance_create<player_mask>(p->x, p->y);
}

void player_mask::create() {
    depth = -100;
    sprite_index = mask_index = sprite_of("spr_mask");
    visible = false;
    image_xscale = 6;
    image_yscale = 1;
    flag = 0;
}

void player_mask::step() {
    player* p = eng::first<player>();
    if (!p) return;
    x = p->x;
    y = p->y;
    if (flag == 0) {
        flag = 1;
        // Taken once, so a later change of digy needs a new box from q_cpmask: digy -40 gives 5 +
        // 4 = 9, and digy 0 gives 5.
        image_yscale = 5 - p->digy / 10;
    }
}

void player_mask::alarm(int n) {
    if (n == 1) eng::instance_destroy(*this);
}

}  // namespace game
