// The pet-skill hook away from the exchange of fire: kill rewards, coins and shops, the run
// start and the attribute recompute, healing, evolution and awakening.
#include <algorithm>
#include <cmath>
#include <string>

#include "companions/pet_skills.h"
#include "companions/pet_skills_cases.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/gain_fx.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/goods.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "guns/o_gold.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "core/run_log.h"

namespace game {

namespace {

using namespace pet_cases;

std::string txt(double v) { return eng::num_to_text(v); }

// A heal that stops at `cap`: nothing once HP already stands there or above.
void heal_to(double n, double cap) {
    const double hp = get_v2s(v2s_hp);
    if (hp >= cap) return;
    heal(std::min(n, cap - hp));
}

// Skill 16: the same outfit for every start within one clock minute.
void starting_outfit(double value) {
    player* p = eng::first<player>();
    const double minute = eng::local_now().minute;
    double id;
    if (minute != SC_INI_R("game_db", "cet2", 0)) {
        SC_INI_W("game_db", "cet2", minute);
        // Skill 16's row has no level term, so value is the bare rank, 0 to 4. Levels 40-59 are
        // rank 2 and draw from outfits 1 to 15.
        switch (static_cast<int>(value)) {
            case 0: id = irand2(1, 5); break;
            case 1: id = irand2(1, 10); break;
            case 2: id = irand2(1, 15); break;
            case 3: id = irand2(1, 25); break;
            case 4: id = irand2(1, 35); break;
            default: id = 1; break;
        }
        SC_INI_W("game_db", "ce2", id);
    } else {
        id = SC_INI_R("game_db", "ce2", 0);
    }
    // The id may have come from the saved data, where a missing entry reads as 0, so its range is
    // checked before it is worn.
    if (!p || !(id >= 1 && id <= 35)) return;
    // Worn, not earned: no set reward comes with it.
    p->head_id = p->body_id = fl(id);
    s_set_atr(*p, 0);
}

// Skill 92: every so many treasures gained, one more of a rolled grade.
void collector(const PetSkillValue& v) {
    system* s = eng::first<system>();
    if (!s) return;
    s->elf_collect += 1;
    if (s->elf_collect < v.first) return;
    // Reset before the treasure is given: if that call leads back to this skill, it counts up from
    // -1 instead of paying out again.
    s->elf_collect = -1;
    double grade = 0;
    // Each passed roll raises the grade and the first miss stops it, up to 4. At level 100 the
    // chance is 40, so grade 1 or better comes 40 per cent of the time and grade 4 about 2.6.
    for (int k = 0; k < 4 && v.second > eng::random(100); ++k) grade += 1;
    s_choose_outre(s_choose_item(grade));
}

// Skill 46: one gift of three kinds for an outfit bought.
void outfit_gift(double v) {
    player* p = eng::first<player>();
    const double d = run_difficulty();
    // The second coin is tossed only if the first fails, so ammunition comes half the time and
    // healing or attack a quarter each. Skill 46 worth 90 at difficulty 2 rolls up to 180, 60 or
    // 90 for them.
    if (irand(1) == 0) add_ammo(p, irand(fl(v * d)));
    else if (irand(1) == 0) heal(irand(fl(v / 3 * d)));
    else add_attack(p, irand(fl(v / 2 * d)));
}

// The title of an outfit's awakening, the first text of its row.
std::string awakening_name(double id) {
    const eng::Value& row = str_catalogue().ak_bstr.at(id);
    if (!row.is_array() || row.arr().size() == 0) return "";
    return row.arr().get(0).text();
}

// Skill 62: points toward awakening the worn set now.
void forced_awakening(double v, double id) {
    system* s = eng::first<system>();
    player* p = eng::first<player>();
    // The range test has to come before id becomes an index into ak_ok and force_ak.
    if (!s || !(id >= 1 && id <= 35)) return;
    const auto at = static_cast<std::size_t>(id);
    if (s->ak_ok.num(at) != 0) return;
    const double points = s->force_ak.num(at) + irand(fl(v));
    // Points are kept per outfit, so progress on one set survives a change to another.
    s->force_ak.set(at, points);
    // The target grows by 100 per rank: rank 0 needs 100 and rank 2 needs 300.
    const double need = (s_get_rank(2, id) + 1) * 100;
    if (points >= need) {
        ako_do(id);
        add_glog(-1, "强制觉醒:" + txt(id) + "." + awakening_name(id));
    } else if (p) {
        const std::string line = "强制觉醒\nNO." + txt(id) + ":" + txt(points) + "/" + txt(need);
        if (ef_num* n = c_ef_num(p->x, p->y - 180, eng::Value{line}, 20)) {
            n->image_xscale = n->image_yscale = 0.6;
            n->image_alpha = 3;
        }
    }
}

// Skill 59: four rewards of one evolution, each its own draw.
void evolution_blessing(double v, double d) {
    player* p = eng::first<player>();
    // The four amounts are drawn first so that the log line at the end reports exactly what was
    // given. d is the caller's extra, not the run's difficulty, and 0 when absent, which makes all
    // four draws 0.
    const double a = irand(fl(v * d)), h = irand(fl(v * d)), k = irand(fl(v * d)), g = irand(fl(v * d));
    add_ammo(p, a);
    heal(h);
    add_attack(p, k);
    set_v2s(v2s_coins, get_v2s(v2s_coins) + g);
    if (p) SEF_gold(p, g);
    add_glog(-1, "进化祝福:弹药+[" + txt(a) + "] 生命+[" + txt(h) + "] 攻击+[" + txt(k) + "] 金币+[" + txt(g) + "] ");
}

// Skill 64: a revived boss leaves the hero something.
void revival_gift(double v) {
    player* p = eng::first<player>();
    // One amount of at least 1 is drawn before its kind, so ammunition, healing and attack share
    // the same range.
    const double n = irand2(1, fl(v));
    if (irand(1) == 0) add_ammo(p, n);
    else if (irand(1) == 0) heal(n);
    else add_attack(p, n);
}

void weak_point_gold(const PetSkillValue& v, enemy* e) {
    player* p = eng::first<player>();
    // The limit is tested before the draw, so the last draw can pass it. Skill 27 at level 20 is
    // worth [100, 20]: at difficulty 2 an enemy that has given 199 can still give up to 20 more.
    if (!e || !(e->elf_weak_gold < v.first * run_difficulty())) return;
    const double n = irand(fl(v.second));
    e->elf_weak_gold += n;
    set_v2s(v2s_coins, get_v2s(v2s_coins) + n);
    if (p) SEF_gold(p, n);
}

}  // namespace

// Called once spelf_run has found the skill active and no case of its own. Player, system and
// enemy may each be null, so the cases that touch them test first; most return v whether or not
// anything happened.
PetSkillValue reward_case(eng::Instance* self, double n, const PetSkillValue& v, std::optional<double> extra) {
    const double x = v.first;
    auto num = [](double r) { return PetSkillValue{r, 0, false}; };
    player* p = eng::first<player>();
    system* s = eng::first<system>();
    enemy* e = self && self->is<enemy>() ? static_cast<enemy*>(self) : eng::first<enemy>();
    const double d = run_difficulty();
    switch (static_cast<int>(n)) {
        // ---- kill rewards ----
        case 3:
            // Needs the instance itself, because the coins are dropped by it. A call through
            // spelf_do passes none and drops nothing.
            if (p && p->supertime > 0 && self) {
                s_out_coin(*self, 0, fl(x));
                snd_play(0, SndGroup::coin);
            }
            return v;
        case 94: return v;
        case 60:
            if (s) s->elf_double = fl(x);
            return v;
        case 34: return num(chance(v.second) ? v.first : 0);
        case 83:
            // Capped at php_max, unlike skills 81 and 82, which stop at gphpmax.
            if (s) heal_to(x * d, s->php_max);
            return v;
        case 62:
            if (extra) forced_awakening(x, *extra);
            return v;
        case 90:
            // The second half is a hundredth of the level, so level 100 compares 10 with a roll up
            // to 990, about 1 per cent.
            if (v.second * 10 > eng::random(990)) get_sstik(v.first);
            return v;
        // ---- coins, drops and shops ----
        case 28:
            if (!chance(x)) return num(0);
            SC_Sound_n(208, 2);
            return num(1);
        case 26: return num(chance(x) ? 1 : 0);
        case 29: return num(x * 14 / 100);
        case 55:
            if (s) s->elf_lucky = fl(x);
            return v;
        case 92: collector(v); return v;
        case 46: outfit_gift(x); return v;
        case 53:
            if (s) heal(x * s->outre_num);
            return v;
        case 85:
            // Heals x plus a floored share of it: 30 with a factor of 0.5 gives 45.
            if (p) heal(x + fl(x * s_item_do(*p, 77, 0)));
            return v;
        // ---- run start and attribute recompute ----
        case 16: starting_outfit(x); return v;
        case 30:
            set_v2s(v2s_coins, get_v2s(v2s_coins) + x * d);
            return v;
        case 40:
            // Adds to HP directly and not through heal_to, so no cap is applied here.
            set_v2s(v2s_hp, get_v2s(v2s_hp) + x * d);
            return v;
        case 15:
            if (s) s->elf_block = fl(x);
            return v;
        case 65:
            if (s) s->elf_aktik = x;
            return v;
        // ---- healing ----
        case 81:
            if (s) heal_to(x * d, s->gphpmax);
            return v;
        case 82:
            // The percentage is floored first: 33 per cent of 250 heals 82.
            if (s) heal_to(fl(s->gphpmax * x / 100), s->gphpmax);
            return v;
        case 84: return v;
        // ---- weapon evolution and awakening ----
        case 56:
        case 57:
        case 63: return v;
        case 58:
            // An extra of 3 passes on 0 to 6, and without an extra the roll is 0.
            if (int_chance(x)) get_sstik(irand(2 * (extra ? *extra : 0)));
            return v;
        case 59: evolution_blessing(x, extra ? *extra : 0); return v;
        case 64: revival_gift(x); return v;
        case 27: weak_point_gold(v, e); return v;
        case 95: return v;
        default: return {};
    }
}

}  // namespace game
