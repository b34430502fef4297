#include "companions/pet.h"

#include <algorithm>
#include <cmath>

#include "engine/world/motion.h"

#include "engine/world/world.h"
#include "guide/obj_dialog.h"
#include "art/art.h"
#include "engine/gfx/draw.h"
#include "skills/o_jj.h"

namespace game {

double pet_skill(double, std::optional<double>) {
    // stand-in: the pet's hero passives arrive with the pet skill catalogue.
    return 0;
}

obj_dialog* superelf_talk(const std::string& text) {
    o_jj* pet = nullptr;
    eng::with<o_jj>([&](o_jj& j) {
        if (!pet && j.type == 8) pet = &j;
    });
    if (!pet) return nullptr;
    obj_dialog* b = c_dialog(pet->id(), 0, -50, text);
    if (!b) return nullptr;
    const double digy = pet->has_field("digy") ? pet->get_field("digy").num() : 0;
    b->x = pet->x;
    b->y = pet->y;
    b->depth = pet->depth - 1;
    b->real_location = 2;
    b->text_len = 300;
    b->type = -1;
    b->emoj_y = digy - 60;
    if (pet->has_field("logid")) pet->set_field("logid", b->id());
    return b;
}

}  // namespace game


namespace game {

void draw_spelf(double kind, double x, double y, double scale, double alpha, double angle, double t1, double t2,
                double colour, double) {
    // stand-in: each hero's own pet picture arrives with the elf and pet drawing; until then
    // every pet is its body, a star that turns with its clock and a hand toward the enemy.
    const int k = kind >= 1 && kind <= 12 ? static_cast<int>(kind) : 1;
    const std::string base = "spr_pet_" + std::to_string(k) + "_";
    const int body = sprite_of(base + "1"), star = sprite_of(base + "2"), hand = sprite_of(base + "3");
    const double s = std::fabs(scale), side = scale < 0 ? -1 : 1;
    eng::draw_sprite_ext(body, 0, x, y, scale, s, 0, eng::c_white, alpha);
    eng::draw_sprite_ext(star, 0, x, y - 40 * s, s * 0.5, s * 0.5, t1 * 20, eng::c_white, alpha);
    eng::draw_sprite_ext(hand, 0, x + eng::dcos(angle) * 45 * s, y - eng::dsin(angle) * 45 * s, s * 0.4 * side,
                         s * 0.4, angle, eng::c_white, alpha);
    if (t2 > 0) {
        const int c = colour < 0 || colour > 0xFFFFFF ? eng::c_white : static_cast<int>(colour);
        eng::draw_sprite_ext(body, 1, x, y, scale * (1 + 0.01 * t2), s * (1 + 0.01 * t2), 0, c, std::min(1.0, t2 / 10));
    }
}

}  // namespace game
