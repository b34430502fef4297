#include "bosses/e_model.h"

#include <cmath>

#include "art/art.h"
#include "bosses/lord.h"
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

// The lord a map holds of its own (a hidden form takes its place only at times).
const LordEntry* map_lord(double map) {
    for (const LordEntry& l : lords())
        if (l.script().record.map == map && l.script().record.form == 0) return &l;
    return nullptr;
}

}  // namespace

e_model* e_model_show(double map, double lord) {
    const LordEntry* own = map_lord(map);
    if (!own) return nullptr;   // a map without a lord, or a damaged page value
    const LordRecord& r = own->script().record;
    e_model* m = eng::instance_create<e_model>(360, 900);
    enemy& e = m->look();
    const int id = lord > 0 ? eng::to_int(lord) : own->id;
    const LordScript* shown = lord_script(id);
    m->lord = id;
    m->x = e.x = 360;
    m->y = e.y = r.model_y;
    e.pp = 1;
    e.image_alpha = 1;
    e.die = 1;
    e.buble_flag = 0;
    e.boss = e.big_boss = id;
    // A hidden form wears its map lord's head over its own body.
    e.sprh = sprite_of_number(r.head);
    e.sprb = sprite_of_number(shown ? shown->record.body : r.body);
    e.fly_ani_flag = r.hovers ? 1 : 0;
    if (r.model_pose) r.model_pose(e);
    s_enemy_size(e, id);
    e.cc = s_getBossColor(id);
    return m;
}

}  // namespace game
