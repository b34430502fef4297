// The encyclopedia's scene page: one of the eleven scenes with its lord as a live model,
// its skill card at the chosen difficulty, the form switch and the practice run.
#include "core/rooms.h"
#include "hub/dic_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bosses/e_model.h"
#include "bosses/lord.h"
#include "bosses/lord_cards.h"
#include "core/digit_string.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "hub/dic_scene_rules.h"
#include "hub/hero_backdrop.h"
#include "hub/p_model.h"
#include "hub/sys_dic.h"
#include "hub/ui_draw_high_solo.h"
#include "objects/enemy.h"
#include "objects/net.h"
#include "objects/sys_level.h"
#include "objects/system.h"
#include "run/map_entry.h"

namespace game {

namespace {

constexpr int kSndTurn = 12, kSndSwitch = 16, kSndPanel = 17;

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// The lord is looked up by id at each use, so one destroyed elsewhere comes back as null; callers
// must test for it.
e_model* model(const sys_dic& d) { return d.model_id >= 0 ? eng::find<e_model>(d.model_id) : nullptr; }

// The id becomes -1 whether or not the instance still existed, so dropping the same field twice
// does nothing the second time.
void drop(double& id) {
    if (id >= 0)
        if (eng::Instance* i = eng::find(id)) eng::instance_destroy(*i);
    id = -1;
}

// Empties the particle system but keeps the system itself for the next scene.
void clear_ambience() {
    const int sys = parts()._p_reset;
    if (sys >= 0 && eng::part_system_exists(sys)) eng::part_particles_clear(sys);
}

// The scene the page values name, whatever a console or an old global left there.
double valid_scene(double m) {
    // Only whole numbers from 0 up to the last scene pass. Something like 3.5 or -1 falls back to
    // scene 0.
    const double r = eng::rround(m);
    return eng::req(m, r) && r >= 0 && r < kSceneCount ? r : 0;
}

void skill_lines(sys_dic& d, double lord) {
    // Each lord owns five consecutive strings: a rid of 3 reads entries 15 to 19. The text depends
    // on the difficulty, so d.hard must be set before this runs.
    const double rid = get_boss_rid(lord);
    for (int i = 0; i < 5; ++i) d.skill_str.set(at(i), lord_card_shown(s_get_str(25, rid * 5 + i), d.hard));
}

// Rebuilds the whole page from map_type, hide_mode and hard, so callers set those three first. It
// runs on opening, on turning the page and on switching the form.
void setup(sys_dic& d) {
    // 1.
    d.map_type = valid_scene(d.map_type);
    const double map = d.map_type;
    global.dic_map_id = map;
    // The lock decides what follows: at 0 both detail panels close, at 1 the map's may stay open,
    // and from 2 the lord's panel and model are allowed as well.
    d.map_lock = get_sv("map_lock", map);
    d.hide_lock = get_sv("hide_lock", map);
    // 2.
    if (d.map_lock < 2) d.show_boss_detail = 0;
    if (d.map_lock == 0) d.show_map_detail = 0;
    // 3.
    d.flash_alpha = 1;
    d.atime8 = d.atime9 = 0;
    d.atime7 = -0.3;
    d.ccbg = getMapBgColor(map);
    clear_ambience();
    d.map_name = s_get_str(21, map);
    d.map_tips = s_get_str(22, 90 + map);
    d.map_ss.set(0, map);
    d.map_ss.set(1, map == 10 ? 1.0 : 5.0);
    d.map_ss.set(2, get_map_cc(map));
    // 4.
    drop(d.model_id);
    // The old models go before new ones are made, or each page turn would leave another pair
    // behind.
    drop(d.p_model_id);
    // 5.-7.
    const double lord = dic_scene_lord(map, d.hide_mode);
    // A form counts as hidden only if it gives a different lord from form 0. Where both give the
    // same lord, 0 is passed on instead.
    const bool hidden = lord != dic_scene_lord(map, 0);
    e_model* m = d.map_lock > 1 ? e_model_show(map, hidden ? lord : 0) : nullptr;
    if (m) {
        m->depth = d.depth - 1;
        d.model_id = m->id();
        // With gaming set the global is left alone, so browsing the pages does not change it.
        if (d.gaming == 0 && dic_scene_has_forms(map)) global.g_boss = hidden ? lord : 0;
        skill_lines(d, lord);
        d.skill_str.set(5, s_get_str(16, lord));
        d.skill_str.set(6, s_get_str(5, lord));
        d.skill_str.set(7, std::string());
        // For example, lord 7 gives 1. The value -1 in the other branch marks a page with no lord.
        d.boss_res = std::fmod(lord, 3);
    } else {
        for (int i = 0; i < 8; ++i) d.skill_str.set(at(i), std::string());
        d.boss_res = -1;
    }
    // 8.
    if (d.gaming == 0) {
        p_model* hero = eng::instance_create<p_model>(360, 1000);
        hero->depth = d.depth - 1;
        d.p_model_id = hero->id();
    }
    // The model shows at once only where it rises with the backdrop.
    if (m && d.pp < 2 && d.map_type != 0) m->visible = false;
}

void notice(const std::string& text) { s_call_info(0, text); }

// Form and difficulty return to 0 and 1 before setup, because setup picks the lord and the card
// text from them. The globals follow so that reopening the page finds the same state.
void turn(sys_dic& d, double dir) {
    d.map_type = dic_scene_turn(d.map_type, dir);
    d.hide_mode = 0;
    d.hard = 1;
    global.dic_map_mode = 0;
    global.dic_map_hard = 1;
    if (d.gaming == 0) global.g_boss = 0;
    d.gear_index = eng::irand(14);
    SC_Sound_n(kSndTurn, 0.8);
    setup(d);
}

void practice(sys_dic& d) {
    const std::string no = dic_practice_refusal(d.gaming, eng::exists<sys_level>(), d.map_lock);
    if (!no.empty()) {
        notice(no);
        return;
    }
    // Both early exits come before the first change of mode, room or difficulty, so a refused
    // press leaves the game state as it was.
    net* client = net_find();
    if (!client) return;   // the run is started by the network client; without it nothing can
    game_mode_set(9);
    set_v2s(v2s_difficulty, d.hard);
    rm_to(kRunRoom);
    client->alarms[4] = 2;
    if (ef_flash* f = c_ef_flash(eng::c_white, 0.1)) {
        f->depth = -50000;
        f->type = 0;
        f->sp_flag = 1;
        f->true_time = 1;
    }
    global.GAME_MAP = d.map_type;
}

void change_hard(sys_dic& d) {
    const std::string no = dic_hard_refusal(d.map_lock);
    if (!no.empty()) {
        notice(no);
        return;
    }
    d.hard = dic_next_hard(d.hard, d.map_lock);
    global.dic_map_hard = d.hard;
    d.atime6 = 5;
    // Only the five card lines depend on the difficulty, so the model stays and no setup is
    // needed. Taking the lord from the model keeps a hidden form on its own card. Without a model
    // the lines stay blank.
    if (e_model* m = model(d)) skill_lines(d, m->lord);
    SC_Sound_n(kSndSwitch, 1.2);
}

void switch_form(sys_dic& d) {
    SC_Sound_n(kSndSwitch, 1.2);
    const std::string no = dic_form_refusal(d.hide_lock);
    if (!no.empty()) {
        notice(no);
        return;
    }
    // Another form can mean another lord, so the page is rebuilt; the difficulty is kept.
    d.hide_mode = dic_next_form(d.map_type, d.hide_mode, d.hide_lock);
    global.dic_map_mode = d.hide_mode;
    setup(d);
}

}  // namespace

// Made once and not in setup, so this instance lasts through page turns until dic_scene_destroy.
void dic_scene_create(sys_dic& d) {
    ui_draw_high_solo* solo = eng::instance_create<ui_draw_high_solo>(0, 0);
    solo->depth = d.depth - 5;
    d.solo_id = solo->id();
}

void dic_scene_open(sys_dic& d) {
    d.map_type = valid_scene(global.dic_map_id);
    // The remembered page, kept to values the page knows whatever left them there.
    const double hard = eng::rround(global.dic_map_hard), form = eng::rround(global.dic_map_mode);
    // A remembered difficulty outside 1 to 5 becomes 1, and a form outside 0 to 2 becomes 0. Both
    // must be settled before setup reads them.
    d.hard = hard >= 1 && hard <= 5 ? hard : 1;
    d.hide_mode = form >= 0 && form <= 2 ? form : 0;
    // The indices here are the cases of dic_scene_button, so a renumbering must change both.
    s_ui_btn_set(d, 0, 80, 1100, 80);
    s_ui_btn_set(d, 1, 640, 1100, 80);
    s_ui_btn_set(d, 2, 80, 930, 80);
    s_ui_btn_set(d, 3, 640, 930, 80);
    s_ui_btn_set(d, 4, 360, 1100, 80);
    s_ui_btn_set(d, 5, 210, 1100, 50);
    s_ui_btn_set(d, 6, 510, 1100, 50);
    setup(d);
}

void dic_scene_step(sys_dic& d) {
    e_model* m = model(d);
    if (!m) return;
    // Other scenes keep their lord hidden until pp reaches 2. Scene 0 moves its lord by opacity
    // instead: y is 2000 at 0, 1450 at 0.5 and 900 at 1, set on both the instance and its look.
    if (d.map_type != 0) {
        if (d.pp < 2) m->visible = false;
    } else {
        // Scene 0's lord rises with the backdrop, to its post once the page is in.
        m->y = m->look().y = 2000 - 1100 * std::clamp(d.image_alpha, 0.0, 1.0);
    }
}

void dic_scene_shown(sys_dic& d) {
    // Scene 0 never hides its lord, so there is nothing to reveal.
    if (d.map_type == 0) return;
    d.flash_alpha = 1;
    if (e_model* m = model(d)) m->visible = true;
}

void dic_scene_button(sys_dic& d, int j) {
    switch (j) {
        case 0: turn(d, -1); break;
        case 1: turn(d, 1); break;
        case 2: {
            const std::string no = dic_map_detail_refusal(d.map_lock);
            if (!no.empty()) {
                notice(no);
                break;
            }
            // Each detail button closes the other panel before toggling its own, so the two are
            // not open together.
            d.show_boss_detail = 0;
            d.show_map_detail = d.show_map_detail == 1 ? 0 : 1;
            SC_Sound_n(kSndPanel, d.show_map_detail == 1 ? 1.2 : 0.8);
            break;
        }
        case 3: {
            const std::string no = dic_boss_detail_refusal(d.map_lock);
            if (!no.empty()) {
                notice(no);
                break;
            }
            d.show_map_detail = 0;
            d.show_boss_detail = d.show_boss_detail == 1 ? 0 : 1;
            SC_Sound_n(kSndPanel, 0.8);
            break;
        }
        case 4: practice(d); break;
        case 5: change_hard(d); break;
        case 6: switch_form(d); break;
        default: break;
    }
}

// Rearms itself with the delay the ambience call returns, reading the current scene each time, so
// a page turn takes effect at the next alarm.
void dic_scene_alarm(sys_dic& d) {
    d.alarms[static_cast<std::size_t>(sys_dic::kSceneAlarm)] = dic_scene_ambience(d.map_type);
}

void dic_scene_draw(sys_dic& d) {
    const eng::ViewRect v = eng::view_get();
    eng::draw_set_colour(static_cast<int>(d.ccbg));
    // Clamped for the fill only; the backdrop below gets the raw opacity, and its offset runs from
    // -300 at 0 to -1300 at 1.
    eng::draw_set_alpha(std::clamp(d.image_alpha, 0.0, 1.0));
    eng::draw_rectangle(v.x, v.y, v.x + v.w, v.y + v.h, false);
    eng::draw_set_alpha(1);
    if (d.pp != 9) draw_hero_bg(d.map_type, -300 - 1000 * d.image_alpha, d.image_alpha, d.atime, d.bg_c);
}

// Only the lord and the particles go at this point; the hero and the solo instance stay until
// dic_scene_destroy. Its second drop of the lord finds -1 and does nothing.
void dic_scene_closing(sys_dic& d) {
    drop(d.model_id);
    clear_ambience();
}

void dic_scene_destroy(sys_dic& d) {
    drop(d.solo_id);
    drop(d.model_id);
    drop(d.p_model_id);
}

}  // namespace game
