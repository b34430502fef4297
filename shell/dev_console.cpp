// The developer console of the desktop build: function keys that open blocking prompts and
// change the run, the hero, the opponent, the map, the window or any field of any object,
// and held keys for the game speed. It writes the save only through the sealed accessors,
// so nothing it does leaves a save that fails its seal.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "achievements/badges.h"
#include "art/gun_count.h"
#include "bosses/roster.h"
#include "bosses/scaling.h"
#include "core/app_services.h"
#include "core/design_space.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/settings.h"
#include "core/str_catalogue.h"
#include "core/sys_all.h"
#include "core/ui_basic.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/casings.h"
#include "effects/effects.h"
#include "core/particle_catalogue.h"
#include "effects/scenery.h"
#include "enemies/enemy_name.h"
#include "engine/app/app.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/input/prompt.h"
#include "engine/io/textfile.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/attributes.h"
#include "equipment/gun_table.h"
#include "equipment/items.h"
#include "equipment/sys_event.h"
#include "growth/awakening.h"
#include "growth/sins.h"
#include "hub/streamer.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/energy.h"
#include "run/map_entry.h"
#include "skills/summon.h"

namespace game {

namespace {

// Section name that the window size is saved under.
constexpr std::string_view kDb = "game_db";
// Slot of alarms that dev_held_keys sets back to 1 on each call while C is held down.
constexpr int kRepeatAlarm = 6;

// A prompt answered with a number; nothing when the answer is not one.
std::optional<double> ask(std::string_view caption, std::string_view def = "") {
    // The whole answer has to read as one finite number: "12" gives 12, while an empty answer,
    // "12a", "nan" or "1e999" gives nothing, so callers can tell a refused prompt from a typed 0.
    const std::string text = eng::get_string_blocking(caption, def);
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A negative index from sprite_find means there is no such sprite. The menus use this to refuse an
// id without art before they store it.
bool sprite_named(const std::string& name) { return eng::sprite_find(name) >= 0; }

// The gun in hand thrown away as in an ordinary change, then `gun` taken.
void take_gun(player& hero, double gun) {
    // The old gun and its ammo have to be passed on before g_gunid is overwritten below, or the
    // new gun would be the one thrown away.
    s_player_summon(global.g_gunid, get_v2s(v2s_ammo), eng::irand2(0, 360), eng::irand2(5, 9));
    global.g_gunid = gun;
    change_qq_spr(hero, gun);
    // The call may give back no object, so the pointer is tested before local_y is set.
    if (o_qq* thrown = c_ef_qq(hero, hero.x, hero.y, 90, 1, eng::sprite_find("s_qq_" + eng::num_to_text(gun))))
        thrown->local_y = 1280;
    s_set_atr(hero, 1);
}

// The typed number picks one branch, with any fraction cut off (2.7 acts as 2). A branch that
// needs the hero, the run or the opponent carries that pointer in its condition, so without one
// the choice does nothing.
void run_menu(sys_ALL& app) {
    const std::optional<double> choice =
        ask("1敌人层数2血量3金币4攻击5子弹6全宝物7全枪灵8地图9分辨率10难度11星星卷12星辉13成就测试99血量导出");
    if (!choice) return;
    system* run = eng::first<system>();
    player* hero = eng::first<player>();
    enemy* foe = eng::first<enemy>();
    const int c = static_cast<int>(*choice);
    if (c == 1) {
        if (auto v = ask("enemynum")) {
            // The floor is kept in three places, the two run values and the run object's gn, and
            // all three are set so that they agree.
            set_v2s(v2s_floor, *v);
            set_v2s(v2s_stage_base, *v);
            if (run) run->gn = *v;
        }
    } else if (c == 2) {
        if (auto v = ask("php")) set_v2s(v2s_hp, *v);
    } else if (c == 3) {
        if (auto v = ask("gold")) set_v2s(v2s_coins, *v);
    } else if (c == 4) {
        if (auto v = ask("patk")) {
            // The answer is added to the attack and does not replace it: with an attack of 50,
            // typing 20 makes it 70, and typing 20 again makes it 90. Slot 4 of the hero's p_patk
            // grows by the same amount, while ratk keeps just the last amount typed.
            app.ratk = *v;
            set_v2s(v2s_attack, get_v2s(v2s_attack) + app.ratk);
            if (hero) hero->p_patk.set(4, hero->p_patk.num(4) + app.ratk);
        }
    } else if (c == 5) {
        if (auto v = ask("pnum")) set_v2s(v2s_ammo, *v);
    } else if (c == 6 && hero) {
        // Gives ids 1 to 82 and 91 to 100, 92 items in all; 83 to 90 are skipped. The attributes
        // are worked out once, after the last item is in.
        for (int t = 1; t <= 100; ++t)
            if (t <= 82 || t >= 91) s_get_item(t);
        s_set_atr(*hero, 1);
        s_db_initial();
    } else if (c == 7 && hero) {
        // Each pass throws away the gun in hand before taking the next, so guns 2 up to kGunCount
        // all go through the hero's hand and the last one stays there.
        for (int gun = 2; gun <= kGunCount; ++gun) take_gun(*hero, gun);
    } else if (c == 8 && run) {
        if (auto v = ask("地图ID")) {
            // The old background goes before create_bg builds the new one, or the two would stand
            // in the room together. The match is on an instance's own type name, so a type derived
            // from one of these four is not removed.
            for (const char* kind : {"bbg", "bg", "bg_part", "bgs"})
                eng::with<eng::Instance>([&](eng::Instance& inst) {
                    if (inst.object_type().name == kind) eng::instance_destroy(inst);
                });
            global.GAME_MAP = *v;
            run->VTI -= 1;
            create_bg(*run);
            // Brings the run's level_gn up to the current floor after the map has been swapped by
            // hand.
            run->level_gn = get_v2s(v2s_floor);
            map_sp_do();
        }
    } else if (c == 9) {
        // Zero and negative answers stop here. The value that comes back from
        // window_shrink_in_range, not the typed one, is both applied and saved, so the save holds
        // what the window really uses.
        if (auto v = ask("1280,540,360", "2"); v && *v > 0) {
            app.window_size = window_shrink_in_range(*v);
            set_dpi(kDesignWidth, design_height(app.dpi_ratio), app.window_size);
            SC_INI_W(kDb, "window_size", app.window_size);
        }
    } else if (c == 10) {
        if (auto v = ask("hard", "3")) {
            // The opponent holds its own copy of the difficulty in boss_hard, so one already in
            // the room has to be changed as well as the run value.
            set_v2s(v2s_difficulty, *v);
            if (foe) foe->boss_hard = *v;
            q_show("hard", *v);
        }
    } else if (c == 11) {
        if (auto v = ask("卷数量", "10")) get_sstik(*v);
    } else if (c == 12 && hero) {
        // Two separate cases: hero 10 holding item 61 gets both the 35 and the 50, and a different
        // hero without the item gets neither.
        if (s_item_num(61) > 0) {
            set_v2s(v2s_empty_star, get_v2s(v2s_empty_star) + 35);
            c_ef_num(hero->x, hero->y - 100, 35, 22);
        }
        if (global.g_hero == 10) {
            set_v2s(v2s_star_glow, get_v2s(v2s_star_glow) + 50);
            c_ef_num(hero->x, hero->y - 100, 50, 21);
        }
    } else if (c == 13) {
        if (foe) ac_title_set(foe->boss);
    } else if (c == 99 && foe) {
        // Builds a table with a row for each n from 0 to 500 and a column for each difficulty from
        // 1 to 5. A cell reads plain/boss/sin, where the last two figures are multiplied by 5.
        std::string out;
        for (int n = 0; n <= 500; ++n) {
            out += std::to_string(n) + ":\t";
            for (int d = 1; d <= 5; ++d) {
                // s_boss_set_hp takes no difficulty or kind as arguments, so the run value and the
                // opponent's boss and is_sin are set ahead of each call.
                set_v2s(v2s_difficulty, d);
                foe->boss = 0;
                foe->is_sin = 0;
                const double plain = s_boss_set_hp(*foe, n);
                foe->boss = 1;
                const double boss = s_boss_set_hp(*foe, n) * 5;
                foe->is_sin = 1;
                const double sin = s_boss_set_hp(*foe, n) * 5;
                out += eng::num_to_text(plain) + "/" + eng::num_to_text(boss) + "/" + eng::num_to_text(sin) + "\t | ";
            }
            out += "\n";
        }
        eng::write_text_file("HP.txt", out);
    }
}

void player_menu() {
    const std::optional<double> choice = ask("1枪支2衣服3宝物4能量");
    player* hero = eng::first<player>();
    system* run = eng::first<system>();
    // The prompt comes up before the hero is checked, so without a hero the answer is simply
    // dropped.
    if (!choice || !hero) return;
    const int c = static_cast<int>(*choice);
    if (c == 1) {
        std::optional<double> gun = ask("gunid");
        if (!gun) return;
        double id = *gun;
        // An id above 100 asks for the same gun with its gunevo entry set: 105 takes gun 5 and
        // sets entry 5 to 1. 100 itself is still read as a plain id.
        if (id > 100) {
            id -= 100;
            if (run) run->gunevo.set(static_cast<std::size_t>(id), 1);
        }
        if (!sprite_named("s_qq_" + eng::num_to_text(id))) {
            eng::show_message_async("没这个道具");
            return;
        }
        take_gun(*hero, id);
    } else if (c == 2) {
        // Outfit art is looked up under odd numbers, so outfit 3 needs the sprite s_of_5. Body and
        // head always get the same id here.
        if (auto id = ask("equip_id"); id && sprite_named("s_of_" + eng::num_to_text(2 * *id - 1))) {
            hero->body_id = *id;
            hero->head_id = *id;
            s_set_atr(*hero, 0);
        }
    } else if (c == 3) {
        if (auto id = ask("equip_id"); id && *id <= 100) {
            s_get_item(*id);
            s_set_atr(*hero, 1);
        }
    } else if (c == 4 && run) {
        // Hero 11 has energy slot 0 filled up to the value in slot 1.
        if (global.g_hero == 11) run->hero_energy.set(0, run->hero_energy.num(1));
        // Five rounds over skills 0 to 6, so each skill is added five times, 35 calls in all.
        for (int n = 0; n < 5; ++n)
            for (int k = 0; k <= 6; ++k) playerskill_add(k);
    }
}

void opponent_menu() {
    const std::optional<double> choice =
        ask("-1真死亡0死亡1枪支2BOSS3BOSS2 4子弹5调试6领主技能7任意变量");
    enemy* foe = eng::first<enemy>();
    if (!choice || !foe) return;
    const int c = static_cast<int>(*choice);
    // For -1 the spare life count is cleared first, so that boss_event already finds it at 0 when
    // it runs with the emptied hp.
    if (c == -1 || c == 0) {
        if (c == -1) foe->big_boss_life = 0;
        foe->hp = 0;
        boss_event(foe->hp, foe->cc);
    } else if (c == 1) {
        if (auto gun = ask("gunid"); gun && sprite_named("s_qq_" + eng::num_to_text(*gun))) {
            foe->gunid = *gun;
            // The gun's length is read from its sprite's y offset, so it has to follow each change
            // of gunid. The attributes and timing are then worked out from the new gun.
            foe->gunlen = eng::sprite_get_yoffset(eng::sprite_find("s_qq_" + eng::num_to_text(*gun)));
            s_set_qq_atr(*foe, *gun);
            s_boss_set_qqtimesp(*foe);
            q_show("esp", foe->guntimesp);
        }
    } else if (c == 2) {
        // Boss art is looked up under even numbers: boss 4 needs s_boss_8. Size, timing and name
        // all follow the new id and are redone after it is stored.
        if (auto id = ask("boss"); id && sprite_named("s_boss_" + eng::num_to_text(2 * *id))) {
            foe->boss = *id;
            s_enemy_size(*foe, *id);
            s_boss_set_qqtimesp(*foe);
            enemy_set_name(*foe);
        }
    } else if (c == 3) {
        if (auto id = ask("boss2")) {
            foe->boss2 = *id;
            s_boss_set_qqtimesp(*foe);
            enemy_set_name(*foe);
        }
    } else if (c == 4) {
        if (auto v = ask("gunnum")) foe->gunnum = *v;
    } else if (c == 5) {
        // Flips the overlay on each enemy by itself, so enemies in different states swap and do
        // not fall into line.
        eng::with<enemy>([](enemy& e) { e.dev_overlay = e.dev_overlay == 1 ? 0 : 1; });
    } else if (c == 6) {
        // The answer becomes an unsigned slot index, and a negative number has no valid conversion
        // to one, so just 0 to 63 gets through.
        if (auto v = ask("gunnum"); v && *v >= 0 && *v < 64) foe->boss_skill_time.set(static_cast<std::size_t>(*v), 1);
    } else if (c == 7) {
        const std::string name = eng::get_string_blocking("name", "");
        if (name.empty()) return;
        if (auto v = ask("value")) foe->set_field(name, *v);
    }
}

// F10: one line per instance of an object, or one field written on all of them.
void field_inspector(sys_ALL& app) {
    const std::optional<double> choice = ask("1读2写3读上次4写上次");
    if (!choice) return;
    const int c = static_cast<int>(*choice);
    if (c < 1 || c > 4) return;
    if (c == 1 || c == 2) {
        // Both names are kept on the app object, which is how choices 3 and 4 can repeat the last
        // target without asking again.
        app.dev_object = eng::get_string_blocking("instance", "");
        app.dev_field = eng::get_string_blocking("name", "");
    }
    // Covers a cancelled prompt as well as choice 3 or 4 used before any target has been named.
    if (app.dev_object.empty() || app.dev_field.empty()) return;
    const auto each = [&](auto fn) {
        eng::with<eng::Instance>([&](eng::Instance& inst) {
            // The whole type chain is searched, so naming a parent type also reaches instances of
            // the types derived from it. The break keeps fn to one call per instance.
            for (const eng::TypeInfo* t : inst.object_type().chain)
                if (t->name == app.dev_object) {
                    fn(inst);
                    break;
                }
        });
    };
    if (c == 1 || c == 3) {
        each([&](eng::Instance& inst) {
            diagnostic_line(app.dev_field + " x-" + eng::num_to_text(inst.x) + " y-" + eng::num_to_text(inst.y) + " :" +
                            inst.get_field(app.dev_field).text());
        });
        return;
    }
    const std::string text = eng::get_string_blocking("value", "");
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Text that reads wholly as a number is stored as a number, and anything else as text: "12"
    // becomes 12, "12a" stays a string. The empty check is needed because an empty answer also
    // leaves end at the terminator and would be taken for 0.
    const eng::Value value = !text.empty() && *end == '\0' ? eng::Value(v) : eng::Value(text);
    each([&](eng::Instance& inst) { inst.set_field(app.dev_field, value); });
}

}  // namespace

void sys_ALL::key_press(int key) {
    namespace k = eng::keys;
    const bool desktop = is_test_mode() == 0;
    // The streamer battle's keys work wherever there are keys.
    if (key == k::f(8)) {
        streamer_signup_key();
        return;
    }
    if (key == k::f(9)) {
        streamer_fight_key();
        return;
    }
    if (!desktop) return;
    // Either pointer is null when no such object is in the room, as on the title, so the branches
    // below test them before use.
    system* run = eng::first<system>();
    player* hero = eng::first<player>();
    if (key == k::f(1)) {
        run_menu(*this);
    } else if (key == k::f(2)) {
        if (ui_isopen() == 1) return;
        if (hero) hero->getimmune = 60;
        set_v2s(v2s_stars_picked, 500);
        if (hero) {
            if (ef_num* n = c_ef_num(hero->x, hero->y - 200, text_get("evo_name", 10), 20)) {
                n->image_xscale = n->image_yscale = 0.5;
                n->image_alpha = 1.5;
            }
        }
        part_init(*this);
        if (run) {
            q_show("d_reborn_times", run->d_reborn_times);
            run->BCok = 1;
            run->BCMAX = 7;
            run->BCLV = 1;
        }
    } else if (key == k::f(3)) {
        player_menu();
    } else if (key == k::f(4)) {
        opponent_menu();
    } else if (key == k::f(5)) {
        // The reverse of F2, which sets getimmune to 60: here it is cleared.
        if (hero) hero->getimmune = 0;
        set_v2s(v2s_stars_picked, 500);
        if (hero) ako_do(hero->body_id);
        // Zeroed after ako_do, so both cooldowns read 0 whatever that call left in them.
        if (run) run->aks_cd = run->aks_cd2 = 0;
    } else if (key == k::f(6)) {
        if (!run) return;
        sys_event* wheel = eng::instance_create<sys_event>(360, 640);
        // sin_index is a place in the run's sin list. From 7 on there is no devil left to read,
        // and the wheel opens without one.
        if (run->sin_index < 7) {
            const double devil = run->sin_list.num(static_cast<std::size_t>(run->sin_index));
            wheel->sin_flag = devil;
            wheel->sin_str = "[" + get_sin_data(1, devil).text() + "]";
            wheel->sin_cc = get_sin_data(0, devil).num();
        }
    } else if (key == k::f(7)) {
        LIVEING = LIVEING == 1 ? 0 : 1;
    } else if (key == k::f(10)) {
        field_inspector(*this);
    } else if (key == k::letter('R') && eng::key_held(k::control)) {
        // Only with Ctrl: a player typing a code where no prompt took it (a refused or covered
        // prompt) must not throw the whole app back to its splash on the letter R.
        eng::app_restart();
    }
}

void sys_ALL::dev_held_keys() {
    // The pause holds the clock at 0: the speed keys leave a paused run alone.
    if (!on_windows() || global.GAME_STOP == 1) return;
    // The clamp matters because steps of 0.1 need not land on the limit: 0.25 would go to 0.15 and
    // is held at 0.2. A speed already at or below 0.2 is left as it is, not raised.
    if (eng::key_held(eng::keys::letter('A')) && global.GAME_SPEED > 0.2)
        global.GAME_SPEED = std::max(0.2, global.GAME_SPEED - 0.1);
    if (eng::key_held(eng::keys::letter('S')) && global.GAME_SPEED < 1)
        global.GAME_SPEED = std::min(1.0, global.GAME_SPEED + 0.1);
    if (eng::key_held(eng::keys::letter('C'))) alarms[kRepeatAlarm] = 1;
}

}  // namespace game
