#include "companions/pet.h"

#include "engine/world/world.h"
#include "guide/obj_dialog.h"
#include "skills/o_jj.h"

namespace game {

double spelf_do(double, std::optional<double>) {
    // stand-in: the pet and its skills arrive with the companions; no pet is in play yet.
    return 0;
}

double pet_skill(double, std::optional<double>) {
    // stand-in: the pet's passives arrive with the companions; no pet is in play yet.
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

void set_spelf(int hero, int set, int level, const std::array<int, 5>& skills) {
    // stand-in: the constellation pet's enchantment records arrive with the pet screens; a
    // mailed enchantment is announced and kept nowhere yet.
    (void)hero;
    (void)set;
    (void)level;
    (void)skills;
}

}  // namespace game
