#include "bosses/e_model.h"

#include <cmath>

#include "art/art.h"
#include "bosses/roster.h"
#include "core/sys_all.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "objects/enemy.h"

namespace game {

e_model::e_model() : look_(std::make_unique<enemy>()) {}
e_model::~e_model() = default;

void e_model::create() {
    enemy& e = look();
    e.x = x;
    e.y = y;
    // No debuffs, the plain opponent's look until the creator names the lord.
    e.ice = e.ffire = e.freeze = e.blind = e.debuff_elec = e.lock_all = 0;
    e.poison = -2;
    e.is_sin = e.big_boss = e.heady = e.shotangle = e.dev_overlay = 0;
    e.img_dir = 1;
    e.img_xscale = e.img_yscale = 1;
    e.sprb = sprite_of_number(382);
    e.sprh = sprite_of_number(384);
    e.digy = -59 * e.img_yscale;
    e.body = 59 * e.img_yscale;
    e.ex_y = e.guny = 0;
    e.nx = x;
    e.ny = y;
    e.ntime = e.pp = e.atime = e.atime2 = e.atime3 = e.anitime = 0;
    e.big_boss_life = e.fire_ani = e.fire_anix = e.fire_aniy = e.gun_x = e.gun_y = 0;
    e.drop_up = e.fly_ani_flag = e.boss_pp = e.boss_hard = e.lock_item_flag = 0;
    e.type = eng::irand(1);
    // Tracking points not placed yet.
    e.k_draw_x = e.k_draw_x2 = -1000;
    e.k_draw_y = e.k_draw_y2 = -1;
    e.boss_skill_time = eng::GArray{};
    e.boss_skill_v = eng::GArray{};
    e.boss_mp_v = eng::GArray{};
    e.succubus_c = eng::GArray{};
    for (int k = 0; k < 8; ++k) e.boss_skill_time.set(k, 0);
    for (int k = 0; k < 11; ++k) e.boss_skill_v.set(k, 0);
    for (int k = 0; k < 8; ++k) e.boss_mp_v.set(k, 10);
    for (int k = 0; k < 11; ++k) e.succubus_c.set(k, -4);
    // Its particles show over the encyclopedia and a paused run does not stop them.
    const ParticleHandles& ph = parts();
    e.part_sid = ph._p_reset;
    e.part_sid_em = ph._p_reset_em;
    e.model = 1;
}

void e_model::step() {
    enemy& e = look();
    e.anitime += 0.05;
    e.anitime2 = e.anitime3 = e.anitime;
}

namespace {

// The record lives outside the world, so it is freed by its typed fields rather than by name.
void free_costume(enemy& e) {
    for (std::size_t k = 0; k < 8; ++k) {
        const double spr = e.succubus_c.num(k);
        if (spr >= 0 && spr == std::floor(spr) && eng::sprite_exists(static_cast<int>(spr)))
            eng::sprite_delete(static_cast<int>(spr));
        e.succubus_c.set(k, -4);
    }
}

}  // namespace

void e_model::destroy() { free_costume(look()); }
void e_model::clean_up() { free_costume(look()); }

void e_model::draw() {
    enemy& e = look();
    e.depth = depth;
    e.visible = visible;
    e.draw();
}

namespace {

struct ModelRow {
    int map;
    double x, y;
    int lord;
    int head, body;
    double hovers;
};

constexpr ModelRow kModels[] = {
    {0, 360, 900, 58, 599, 119, 1},  {1, 360, 830, 61, 383, 600, 1},  {2, 360, 550, 62, 619, 620, 0},
    {3, 360, 900, 63, 630, 634, 1},  {4, 360, 1000, 64, 643, 642, 1}, {5, 360, 900, 65, 653, 657, 1},
    {6, 360, 900, 66, 661, 660, 1},  {7, 360, 900, 67, 666, 669, 0},  {8, 360, 700, 68, 675, 383, 1},
    {9, 360, 1000, 69, 728, 729, 0}, {10, 360, 1000, 71, 741, 743, 1},
};

}  // namespace

e_model* e_model_show(double map, double lord) {
    const ModelRow* row = nullptr;
    for (const ModelRow& r : kModels)
        if (r.map == map) row = &r;
    if (!row) return nullptr;   // a map without a lord, or a damaged page value
    e_model* m = eng::instance_create<e_model>(360, 900);
    enemy& e = m->look();
    const int id = lord > 0 ? eng::to_int(lord) : row->lord;
    m->lord = id;
    m->x = e.x = row->x;
    m->y = e.y = row->y;
    e.pp = 1;
    e.image_alpha = 1;
    e.die = 1;
    e.buble_flag = 0;
    e.boss = e.big_boss = id;
    e.sprh = sprite_of_number(row->head);
    e.sprb = sprite_of_number((id == 59 || id == 60) ? 595 : row->body);
    e.fly_ani_flag = row->hovers;
    eng::GArray& v = e.boss_skill_v;
    switch (row->map) {
        case 1: e.nx = e.ny = 0; break;
        case 2: e.nx = 1; e.ex_y = 0; break;
        case 3: e.k_draw_x = e.k_draw_y = 0; break;
        case 6: v.set(0, 270); v.set(4, 1); v.set(5, 1); v.set(7, 1); break;
        case 8: e.k_draw_x2 = 360; v.set(0, 360); break;
        case 9: v.set(7, 5); break;
        case 10: e.sprite_index = sprite_of_number(743); break;
        default: break;
    }
    s_enemy_size(e, id);
    e.cc = s_getBossColor(id);
    return m;
}

}  // namespace game
