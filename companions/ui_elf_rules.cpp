// The pet screen's enchanting: loading the shown pet, paying and rolling a re-enchant or an
// enhancement, the dice and the level-by-level count-up, the refund of a heavily enhanced set.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "companions/pet_skills.h"
#include "companions/ui_elf.h"
#include "core/app_services.h"
#include "core/design_space.h"
#include "core/digit_string.h"
#include "core/heroes.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/particle_catalogue.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/utility.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "effects/obj_part.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "growth/wallet.h"
#include "objects/system.h"

namespace game {

namespace {

const char* const kSuperNames[5] = {"真正的看心情炸裂攻击", "死了花点星星让你原地复活", "没事儿给你加亿丢丢属性",
                                     "这开官方挂的感觉它不香吗", "做好准备开始嗨皮了吗"};
// Levels are saved as two digits, which is why a slot ends at 99.
constexpr double kFullSet = 495;   // five slots at 99

// A type outside 0 to 12 is pulled to the nearer end, so the offsets worked out from it stay
// within the thirteen heroes' blocks.
int hero_of(const ui_elf& e) { return static_cast<int>(std::clamp(e.type, 0.0, 12.0)); }
// The saved strings give each hero ten characters, two per slot, counted from 1. Hero 3, slot 2 is
// 30 + 4 + 1 = 35, so characters 35 and 36.
double slot_at(int hero, std::size_t slot) { return hero * 10 + static_cast<double>(slot) * 2 + 1; }

// The enhancement count has two digits per hero, so hero 3 starts at 7. spelfad_str must already
// name the right set, which refresh() sees to in modes 0 and 3.
double saved_count(const ui_elf& e) {
    return get_str_i(sv_text(e.spelfad_str), hero_of(e) * 2 + 1, 2);
}

double level_sum(const eng::GArray& lv) {
    double s = 0;
    for (std::size_t i = 0; i < 5; ++i) s += lv.num(i);
    return s;
}

bool in_theatre() { return first_named("sys_level") != nullptr; }

int snd(const char* name) { return sound_of(name); }

constexpr int kRevealSound = 211;
// show_slot() picks its cue by comparing a slot's colour with these exactly, so they must equal
// what get_elf_spskillcc returns or the cue stays silent.
const int kOwnSkill = eng::make_colour_rgb(235, 235, 2), kRareSkill = eng::make_colour_rgb(247, 115, 255);

// The colour of a slot's texts: the shown hero's own skills yellow, other heroes' pink.
int slot_colour(const ui_elf& e, double id) {
    if (e.super()) return eng::make_colour_rgb(106, 206, 255);
    const double c = get_elf_spskillcc(id, hero_of(e));
    // A negative colour means the skill has none of its own.
    return c < 0 ? eng::c_white : static_cast<int>(c);
}

// One rolled slot shows itself with sprite particles that wait for their frame: a flash at the
// name that sounds the skill's cue and trails stars, sparks of the rank's colour out of the
// badge for a level of 20 or more, and the reveal sound pitched by the level.
void show_slot(const ui_elf& e, std::size_t slot, double lv, int colour) {
    const DesignMap m = DesignMap::now();
    eng::Rng& looks = eng::cosmetic_rng();
    // Uses the row positions of draw_rows(), so the effects land on the row they belong to.
    const double i = static_cast<double>(slot), y = m.room_y(300 + 100 * i), front = e.depth - 1;

    obj_part* flash = part_obj_c(m.room_x(250), y - 14 * m.sys, 36, front, PartIncrements{0.02, 0, 0, -0.05},
                                 sprite_of("spr_glow"));
    flash->image_xscale = flash->image_yscale = 0.5;
    flash->image_blend = colour;
    // Starting at 2 and losing 0.05 a frame, the flash stays at full strength for 20 frames before
    // it begins to fade.
    flash->image_alpha = 2;
    flash->type = 1;
    flash->view_flag = 1;
    if (colour == kOwnSkill) flash->se_id = sound_of("snd_elf_own");
    else if (colour == kRareSkill) flash->se_id = sound_of("snd_elf_rare");
    flash->se_pitch = 2;
    // The waits keep the rows' 10-frame stagger. Row 3 flashes at 31, throws its sparks at 35 and
    // sounds at 45, just after draw_rows() begins to show it at 30.
    flash->alarms[1] = static_cast<int>(10 * i + 1);

    if (lv >= 20) {
        const int rank = eng::merge_colour(s_get_color(std::floor(lv / 20) + 1), eng::c_white, 0.2);
        // Higher levels throw more sparks: 12 at level 21, 18 at level 81.
        for (int k = 0; k < 10 + static_cast<int>(std::floor(lv / 10)); ++k) {
            // The step of -1 / life adds up to -1 over the spark's life, which uses up its
            // starting alpha of 1 just as it ends.
            const double life = 20 + looks.irand(10);
            obj_part* s = part_obj_c(m.room_x(70), y, life, front,
                                     PartIncrements{-0.01, -0.15, looks.random(4) - 2, -1 / life}, sprite_of("spr_spark"));
            s->image_xscale = s->image_yscale = 0.3 + looks.random(0.2);
            s->image_blend = rank;
            s->image_alpha = 1;
            s->rsp = 5 + looks.random(4);
            s->direction = s->image_angle = looks.random(360);
            s->rand = 0.5 + looks.random(0.5);
            s->view_flag = 1;
            s->alarms[1] = static_cast<int>(10 * i + 5);
        }
    }

    // This particle has no sprite and exists to carry a delayed sound. Level 1 plays at pitch
    // 1.02, level 81 at 2.62.
    obj_part* cue = part_obj_c(0, 0, 1, front);
    cue->se_id = sound_of_number(kRevealSound);
    cue->se_pitch = 1 + 0.02 * lv;
    cue->alarms[1] = static_cast<int>(10 * i + 15);
}

}  // namespace

// Adds up what the first count enhancements cost in mode 0, where the k-th costs
// get_elf_spcost(k). A count of 3 gives the costs of 1, 2 and 3; 0 gives 0.
double elf_refund(double count) {
    double sum = 0;
    for (int k = 1; k <= static_cast<int>(count); ++k) sum += get_elf_spcost(k);
    return sum;
}

void ui_elf::tap_point(double& px, double& py) const {
    const DesignMap m = DesignMap::now();
    px = pointer_room_x(m);
    py = pointer_room_y(m);
}

// ---- refresh (user event 0) -------------------------------------------------------------------

void ui_elf::refresh() {
    // Rebuilds the displayed values from where they are kept: the save in modes 0 and 3, the
    // system object in the others. Changes to either show up in the names, texts and colours after
    // the next call.
    pet_name = get_spelf_name(type);
    hero_name = super() ? "-" : get_hero_name(type);
    system* s = eng::first<system>();
    // The super pet has fixed rows and no saved set, so it leaves before any save text is read.
    if (super()) {
        spelfad_now = s ? s->spelfad_now : 0;
        re_cost = add_cost = 999;
        spelf_num = get_v2s(v2s_empty_star);
        for (std::size_t i = 0; i < 5; ++i) {
            elfid.set(i, 0);
            elflv.set(i, 1);
            btn_cc.set(i, eng::make_colour_rgb(106, 206, 255));
            elfname.set(i, std::string(kSuperNames[i]));
            elfinfo.set(i, std::string("？？？"));
        }
        return;
    }
    const int h = hero_of(*this);
    if (mtype == 0 || mtype == 3) {
        // Each hero has two stored sets and change selects one. The three key names chosen here
        // are what mode 0 later reads and writes, so this has to run before a re-enchant or
        // enhancement.
        change = get_sv("spelfc", h);
        spelf_str = change == 0 ? "spelf" : "spelf2";
        spelflv_str = change == 0 ? "spelflv" : "spelflv2";
        spelfad_str = change == 0 ? "spelfad" : "spelfad2";
        spelfad_now = saved_count(*this);
        add_cost = get_elf_spcost(spelfad_now + 1);
        const std::string ids = SC_INI_STR_R(kSaveSection, spelf_str, "0");
        const std::string lvs = SC_INI_STR_R(kSaveSection, spelflv_str, "0");
        for (std::size_t i = 0; i < 5; ++i) {
            // A text of just "0" is the default for a missing entry and holds no slots to cut out,
            // so the rows become 0.
            elfid.set(i, ids == "0" ? 0 : get_str_i(ids, slot_at(h, i), 2));
            elflv.set(i, ids == "0" || lvs == "0" ? 0 : get_str_i(lvs, slot_at(h, i), 2));
        }
    } else {
        spelfad_now = s ? s->spelfad_now : 0;
        // In these modes a re-enchant costs one empty star, and enhancements cost 1, then 2, then
        // 3.
        re_cost = 1;
        add_cost = spelfad_now + 1;
        spelf_num = get_v2s(v2s_empty_star);
        // Mode 4 keeps its rolled rows in elfid and elflv alone; reading the system object here
        // would wipe them.
        if (mtype != 4 && s)
            for (std::size_t i = 0; i < 5; ++i) {
                elfid.set(i, s->spelf_id.num(i));
                elflv.set(i, std::max(0.0, s->spelf_lv.num(i)));
            }
    }
    for (std::size_t i = 0; i < 5; ++i) {
        const double id = elfid.num(i);
        elfname.set(i, s_get_str(29, id));
        std::string info = s_get_str(30, id);
        // The limit counts characters, not bytes, as each Chinese character takes several bytes in
        // UTF-8.
        if (eng::utf8_length(info) > 11) info = eng::utf8_substr(info, 0, 11) + "...";
        elfinfo.set(i, info);
        btn_cc.set(i, slot_colour(*this, id));
    }
}

// ---- the re-enchant ---------------------------------------------------------------------------

double ui_elf::_spelf_re() {
    // Returns 0 when the player cannot pay, 1 in mode 2, and otherwise the enhancement count the
    // old set had. That count can be 0 as well, so 0 does not prove a refusal.
    double px, py;
    tap_point(px, py);
    if (mtype == 2) {
        const double stars = get_v2s(v2s_empty_star);
        if (stars < 1) {
            not_enough();
            return 0;
        }
        set_v2s(v2s_empty_star, stars - 1);
        spelf_num = get_v2s(v2s_empty_star);
        spelfad_p = 0;
        roll_re();
        // Has to follow roll_re(), which puts the new skills into the system object that refresh()
        // reads in this mode.
        refresh();
        SC_Sound(snd("snd_elf_re"), 1);
        return 1;
    }
    spelfre = SC_INI_R(kSaveSection, "spelfre", 1);
    // Each re-enchant raises spelfre by one, so the price climbs 20, 40, 60.
    const double price = 20 * spelfre;
    if (get_v2s(v2s_star_wallet) < price) {
        not_enough();
        return 0;
    }
    set_star(-price);
    // Must be read before roll_re(), which overwrites the saved count with "00".
    const double count = saved_count(*this);
    if (in_theatre()) ef_create_cost(px, py);
    spelfad_p = 0;
    roll_re();
    refresh();
    SC_Sound(snd("snd_elf_re"), 1);
    return count;
}

void ui_elf::roll_re() {
    const int h = hero_of(*this);
    system* s = eng::first<system>();
    if (mtype == 0) {
        // In mode 0 the old levels and enhancement count are cleared first, and the next price is
        // stored along with them.
        spelfre += 1;
        SC_INI_W(kSaveSection, "spelfre", spelfre);
        re_cost = 20 * spelfre;
        std::string lv = sv_text(spelflv_str);
        for (std::size_t i = 0; i < 5; ++i) lv = set_str_i(lv, "00", slot_at(h, i));
        SC_INI_STR_W(kSaveSection, spelflv_str, lv);
        SC_INI_STR_W(kSaveSection, spelfad_str, set_str_i(sv_text(spelfad_str), "00", h * 2 + 1));
    }
    // Five different skills: below 10 another hero's, 10-29 the hero's own, else generic.
    double ids[5] = {0, 0, 0, 0, 0}, lvs[5] = {1, 1, 1, 1, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        for (;;) {
            // r runs from 0 to 99, so the three kinds come up 10, 20 and 70 times in a hundred.
            const double r = eng::irand(99);
            const double id = get_elf_spskill(r < 10 ? 2 : r < 30 ? 1 : 0, h);
            // Looks at the slots already filled and rolls again on a duplicate. The loop has no
            // other exit, so the skill pools must be able to supply five different ids.
            if (std::find(ids, ids + i, id) == ids + i) {
                ids[i] = id;
                break;
            }
        }
        // Up to four steps of 20, ending at the first miss, so a slot starts at 1, 21, 41, 61 or
        // 81. A step succeeds 1 time in 5 in mode 0, 9 in 10 in mode 2 and 1 in 2 otherwise;
        // reaching 81 in mode 0 is thus 1 in 625.
        for (int k = 0; k < 4; ++k) {
            const bool up = mtype == 0 ? eng::irand(4) == 3 : mtype == 2 ? eng::irand(9) > 0 : eng::irand(1) == 1;
            if (!up) break;
            lvs[i] += 20;
        }
    }
    if (mtype == 0) {
        std::string id_text = sv_text(spelf_str), lv_text = sv_text(spelflv_str);
        for (std::size_t i = 0; i < 5; ++i) {
            id_text = set_str_i(id_text, digits_of(ids[i], 2), slot_at(h, i));
            lv_text = set_str_i(lv_text, digits_of(lvs[i], 2), slot_at(h, i));
        }
        SC_INI_STR_W(kSaveSection, spelf_str, id_text);
        SC_INI_STR_W(kSaveSection, spelflv_str, lv_text);
        refresh();   // the slots as the save now holds them
    } else if (mtype == 2 || mtype == 4) {
        // Mode 4 changes just what is displayed. Mode 2 also stores the roll in the system object
        // and switches all five slots on again, since the old choices belonged to other skills.
        for (std::size_t i = 0; i < 5; ++i) {
            elfid.set(i, ids[i]);
            elflv.set(i, lvs[i]);
            if (mtype == 2 && s) {
                s->spelf_id.set(i, ids[i]);
                s->spelf_lv.set(i, lvs[i]);
                s->spelf_off.set(i, 0);
                elf_off.set(i, 0);
            }
        }
    }
    // The rows reveal again, each with its flash, its sparks and its sound.
    name_time = 0;
    // The colour comes from the new id and not from btn_cc, which in mode 2 is still the old one
    // until the caller runs refresh().
    for (std::size_t i = 0; i < 5; ++i) show_slot(*this, i, lvs[i], slot_colour(*this, ids[i]));
}

void ui_elf::refund(double count) {
    // A set without enhancements gives nothing back, and neither does the 0 of a refused
    // re-enchant.
    if (!(count > 0)) return;
    const double back = elf_refund(count);
    set_star(back);
    // b_star drops by the amount the wallet gains, so the two move together.
    SC_INI_W(kSaveSection, "b_star", SC_INI_R(kSaveSection, "b_star", 0) - back);
}

// ---- the enhancement --------------------------------------------------------------------------

void ui_elf::_spelf_ad() {
    // Tested before any payment, so a full set costs nothing.
    if (level_sum(elflv) >= kFullSet) {
        s_call_info(0, "哇哦,已经强化到最强啦!");
        return;
    }
    double px, py;
    tap_point(px, py);
    if (mtype == 2) {
        const system* s = eng::first<system>();
        // The same sum refresh() shows as add_cost, taken afresh from the system object.
        const double price = (s ? s->spelfad_now : 0) + 1, stars = get_v2s(v2s_empty_star);
        if (stars < price) {
            not_enough();
            return;
        }
        set_v2s(v2s_empty_star, stars - price);
        spelf_num = get_v2s(v2s_empty_star);
        SC_Sound(snd("snd_elf_ad"), 1);
        roll_ad();
        return;
    }
    // Kept in a local because roll_ad() raises the saved count before the stars are taken; working
    // it out afterwards would charge for the next enhancement.
    const double price = get_elf_spcost(saved_count(*this) + 1);
    if (get_v2s(v2s_star_wallet) < price) {
        not_enough();
        return;
    }
    SC_Sound(snd("snd_elf_ad"), 1);
    roll_ad();
    set_star(-price);
    if (in_theatre()) ef_create_cost(px, py);
}

// Decides and stores the whole result at once. The dice and the count-up then merely play it back,
// so a screen closed halfway loses no levels.
void ui_elf::roll_ad() {
    const int h = hero_of(*this);
    system* s = eng::first<system>();
    const bool run = mtype != 0;
    double dice;
    if (run) {
        const double n = (s ? s->spelfad_now : spelfad_now) + 1;
        if (s) s->spelfad_now = n;
        spelfad_now = n;
        add_cost = n + 1;
        // Dice grow by two each time: 3, 5, 7, then 9, which the cap below cuts to 8.
        dice = 2 * n + 1;
        // During a count-up elflv lags behind the stored levels. Reading them again makes the new
        // pips add to the real values and not to a half-counted row.
        if (s)
            for (std::size_t i = 0; i < 5; ++i) {
                elfid.set(i, s->spelf_id.num(i));
                elflv.set(i, std::max(0.0, s->spelf_lv.num(i)));
            }
    } else {
        const double n = saved_count(*this) + 1;
        SC_INI_STR_W(kSaveSection, spelfad_str, set_str_i(sv_text(spelfad_str), digits_of(n, 2), h * 2 + 1));
        spelfad_now = n;
        add_cost = get_elf_spcost(n + 1);
        // One more die every three enhancements: 1 to 3 roll one, 4 to 6 roll two, and from 22 on
        // there are eight.
        dice = std::floor((n - 1) / 3) + 1;
        const std::string ids = sv_text(spelf_str), lvs = sv_text(spelflv_str);
        for (std::size_t i = 0; i < 5; ++i) {
            elfid.set(i, get_str_i(ids, slot_at(h, i), 2));
            elflv.set(i, get_str_i(lvs, slot_at(h, i), 2));
        }
    }
    // A slot of the skill that feeds enhancements adds dice and lifts low faces.
    double raise = 0;
    // The skill's second value is the upper limit of a random number of extra pips, rolled once
    // for the whole throw.
    for (std::size_t i = 0; i < 5; ++i)
        if (elfid.num(i) == 51 && elflv.num(i) > 0) {
            const PetSkillValue v = get_elf_spskill_v(51, elflv.num(i));
            dice += v.first;
            raise = eng::irand(std::floor(v.second));
        }
    // The dice arrays are filled and read for eight entries, so more must not get through.
    dice = std::min(dice, 8.0);

    const ParticleHandles& p = parts();
    const DesignMap m = DesignMap::now();
    double pips = 0;
    // Runs over all eight entries, not just the dice thrown, so that leftovers of a larger earlier
    // throw are cleared.
    for (int d = 0; d < 8; ++d) {
        const auto k = static_cast<std::size_t>(d);
        add_show.set(k, 0);
        add_show_ani.set(k, 0);
        add_landed.set(k, 0);
        if (d >= dice) continue;
        double face = eng::irand2(1, 6);
        // raise is one pool used up from the first die on. With 5 in it, faces 4 and 2 become 6
        // and 5.
        while (raise > 0 && face < 6) {
            face += 1;
            raise -= 1;
        }
        add_show.set(k, face);
        add_show_ani.set(k, 10);
        pips += face;
        const double dx = m.room_x(395 + 80 * d - 40 * dice), dy = m.room_y(800);
        q_ppc(p._p_ui, dx, dy, p._p_star_bomb, 4, eng::make_colour_rgb(255, 236, 150));
        c_ef_circle(dx, dy, 0.6, eng::c_white);
    }
    spelfad_sp = dice;
    spelfad_p = pips;

    // Spread the pips: a slot at 99 passes its pip on, unless the whole set is full.
    double target[5];
    for (std::size_t i = 0; i < 5; ++i) target[i] = elflv.num(i);
    // Hands out one pip at a time to a random slot. A slot at 99 causes another try, and the
    // full-set test is reached just then, which keeps the loop from running forever.
    for (double left = pips; left > 0; --left) {
        bool dropped = false;
        for (;;) {
            const auto k = static_cast<std::size_t>(eng::irand(4));
            if (target[k] < 99) {
                target[k] += 1;
                break;
            }
            double sum = 0;
            for (double t : target) sum += t;
            if (sum >= kFullSet) {
                dropped = true;
                break;
            }
        }
        if (dropped) break;
    }
    // elflv keeps the old levels and elflv2 the new ones; the gap between them is what the
    // count-up closes.
    for (std::size_t i = 0; i < 5; ++i) elflv2.set(i, target[i]);
    if (run) {
        if (s)
            for (std::size_t i = 0; i < 5; ++i) s->spelf_lv.set(i, target[i]);
    } else {
        std::string lv = sv_text(spelflv_str);
        for (std::size_t i = 0; i < 5; ++i) lv = set_str_i(lv, digits_of(target[i], 2), slot_at(h, i));
        SC_INI_STR_W(kSaveSection, spelflv_str, lv);
    }
    // Gives the dice time to land before counting starts: 65 frames for one die, 170 for eight.
    alarms[3] = 50 + 15 * dice;
}

// ---- the count-up (alarm 3) -------------------------------------------------------------------

void ui_elf::alarm(int n) {
    if (n == 1) {
        first_step();
        return;
    }
    if (n != 3) return;
    // Each firing uses up one pip, in three places: this total, one level and one die.
    spelfad_p -= 1;
    const ParticleHandles& p = parts();
    const DesignMap m = DesignMap::now();
    // Raises the first row still below its target and stops, so the upper rows finish before the
    // lower ones begin.
    for (std::size_t i = 0; i < 5; ++i) {
        if (!(elflv.num(i) < elflv2.num(i))) continue;
        const double lv = elflv.num(i) + 1;
        elflv.set(i, lv);
        lvani.set(i, 10);
        const double y = m.room_y(300 + 100 * static_cast<double>(i));
        const int rank_c = eng::merge_colour(s_get_color(std::floor(lv / 20) + 1), eng::c_white, 0.2);
        // At a multiple of 10 the nine stars go dark together, so all of them burst while the
        // badge takes over the ten.
        if (std::fmod(lv, 10) == 0) {
            SC_Sound(snd("snd_elf_chime"), 1.2);
            c_ef_circle(m.room_x(70), y, 1, rank_c);
            for (int k = 0; k < 9; ++k) q_ppc(p._p_ui, m.room_x(185 + 24 * k), y + 20 * m.sys, p._p_lstar, 1, rank_c);
        } else {
            // The tick climbs within a rank, from pitch 1.05 at level 21 to 1.95 at level 39, and
            // then starts low again.
            SC_Sound(snd("snd_elf_tick"), 1 + std::fmod(lv, 20) / 20);
            // Index of the star just lit: level 47 gives 6, the seventh star.
            const double star = std::fmod(lv, 10) - 1;
            q_ppc(p._p_ui, m.room_x(185 + 24 * star), y + 20 * m.sys, p._p_star_bomb, 2, rank_c);
        }
        break;
    }
    // Takes the pip from the first die that has any left, so draw_dice() shows its face counting
    // down until the die disappears.
    for (std::size_t d = 0; d < 8; ++d)
        if (add_show.num(d) > 0) {
            add_show.set(d, add_show.num(d) - 1);
            break;
        }
    // When the set fills up, some pips may have had no place. From a sum of 494 a roll of 6 places
    // one, and the other five are cleared here along with their dice.
    if (level_sum(elflv) >= kFullSet) {
        for (std::size_t d = 0; d < 8; ++d) add_show.set(d, 0);
        spelfad_p = 0;
    }
    // Steps follow every 6 frames until the pips run out; a roll of 12 takes twelve firings.
    if (spelfad_p > 0) alarms[3] = 6;
}

void ui_elf::not_enough() {
    double px, py;
    tap_point(px, py);
    ef_cancel(px, py);
    // Mode 0 pays from the star wallet, the others in empty stars, so the message names the one
    // that ran short.
    s_call_info(0, mtype == 0 ? "星星不足" : "空星不足");
}

}  // namespace game
