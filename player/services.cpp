// Small services of the hero that many rules call.
#include "art/art.h"
#include "player/player.h"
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

void get_sstik(double) {
    // stand-in: the element orbs arrive with the element rules; nobody holds all four yet,
    // so no star ticket drops.
}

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
        image_yscale = 5 - p->digy / 10;
    }
}

void player_mask::alarm(int n) {
    if (n == 1) eng::instance_destroy(*this);
}

}  // namespace game
