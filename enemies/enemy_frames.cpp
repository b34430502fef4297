// The opponent's first frames (floor bookkeeping, then visible), its arrival events, the gun
// refresh, the boss frame's common part and the clean-up of its generated sprites.
#include <cmath>

#include "achievements/o_ac.h"
#include "art/art.h"
#include "bosses/scaling.h"
#include "bosses/scene_skill.h"
#include "companions/elves.h"
#include "core/boss_traits.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/snapshot.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/utility.h"
#include "core/particle_catalogue.h"
#include "enemies/boss_frame.h"
#include "enemies/enemy_speech.h"
#include "engine/world/world.h"
#include "equipment/gun_table.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "growth/quests.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/hero_records.h"
#include "run/map_entry.h"
#include "core/seeds.h"

namespace game {

namespace {

// Alarm 6: the floor's bookkeeping and the run snapshot.
void floor_bookkeeping(enemy& e) {
    system* s = eng::first<system>();
    elf_ini();
    // The peak is raised before quest 8 reads it below, so the current hp already counts.
    if (s && get_v2s(v2s_hp) > s->php_max) s->php_max = get_v2s(v2s_hp);
    quest_ck(6, get_v2s(v2s_coins));
    quest_ck(7, get_v2s(v2s_attack));
    ako_to_suc(31, 2, get_v2s(v2s_attack));
    quest_ck(8, s ? s->php_max : 0);
    quest_ck(9, get_v2s(v2s_ammo));
    ako_to_suc(27, 2, get_v2s(v2s_ammo));
    quest_ck(10, get_v2s(v2s_floor));
    if (s) {
        // The seeds are copied to the app controller before the save at the end of this function.
        if (sys_ALL* app = eng::first<sys_ALL>()) {
            app->rd_seed_str = s->rd_seed_str;
            app->rd_seed2_str = s->rd_seed2_str;
        }
    }
    if (global.g_delay == 1) {
        map_sp_do();
        global.g_delay = 0;
    }
    // A lord keeps both, so retries through the snapshot count up across revives.
    if (e.big_boss == 0) {
        // Any floor without a lord clears the count that lord_arrived later shows in slot 1 of
        // rate_text.
        SC_INI_W(kSaveSection, "boss_reborn", 0);
        global.GAME_PP = 0;
    }
    ac_confirm_all();
    // The save comes last, after the quest checks, the one-time map step and the counter resets
    // have run.
    save_now();
}

void becomes_visible(enemy& e) {
    if (global.g_hero == 8 && e.boss > 0) {
        e.soul_gunid = e.gunid;
        // The flag is 1 while this soul is still missing from the hero's records and 0 once it is
        // held; mode 3 forces it to 0.
        e.soul_collection = hero_get_soul(e.boss, e.gunid) == 1 ? 0 : 1;
        if (global.g_mode == 3) e.soul_collection = 0;
    }
    // The hp at this moment becomes the bar's full value, so changes to the starting hp must be
    // made before alarm 7.
    if (system* s = eng::first<system>()) s->bosshpmax = e.hp;
    global.g_save_pause = 0;
    e.visible = true;
}

// User event 4: a soldier, trait boss or devil reached its post.
void arrived(enemy& e) {
    // pp = 1 ends the walk-in: from the next frame enemy::step calls fight instead of arrive.
    e.pp = 1;
    scene_skill(e);
    if (e.boss > 0) {
        boss_talk(e);
    } else if (ako_symbol(28) > 0) {
        // The imprint kills the soldier before it can shoot.
        SC_Sound_n(294, 0.8);
        SC_Sound_n(29, 1.3);
        q_ppc(parts()._p_OBJ, e.x, e.y + e.digy, parts().part_ak_28, 66);
        // Only hp is emptied here; die stays untouched, and the zero-hp check in enemy::step picks
        // it up. The calls below still run for this soldier.
        e.hp = 0;
        sp_enemy_hp_reduce(e);
    }
    awake_boss(2);
    s_item_do(e, 74);
    // The item's value is the chance, compared with a random roll. The test for a devil comes
    // first, so a devil skips both the item call and the roll.
    if (e.is_sin == 0 && s_item_do(e, 76, 0) > v_random()) {
        e.sleep = 1;
        e.lock_all = 999999;
    }
}

// User event 5: a lord's entrance ended.
void lord_arrived(enemy& e) {
    e.pp = 1;
    if (system* s = eng::first<system>()) {
        s->pp = 1;
        if (get_element_num() >= 2) s->perfect = 1;
        s->rate_text.set(1, SC_INI_R(kSaveSection, "boss_reborn", 0));
    }
    sys_ALL* app = eng::first<sys_ALL>();
    if (app && app->camara == 1) {
        if (player* p = eng::first<player>()) p->camara_type = 5;
    }
    if (global.GAME_PP == 1) global.GAME_PP = 2;
    // Moving the flag from 1 to 2 makes the lord speak once, even if this event runs again.
    if (e.talk_flag == 1) {
        e.talk_flag = 2;
        boss_talk(e);
    }
    // Music is started only when no track is playing, so a theme that is already running is not
    // restarted.
    const bool silent = !app || app->snd_bgm.num(0) < 0 || app->snd_bgm.size() == 0;
    if (silent) {
        BGM_MSG(0, sound_of_number(254), 1);
        show_bgm(20);
    }
}

}  // namespace

void enemy::alarm(int n) {
    // With load_flag at 1 the bookkeeping is skipped, so neither the quest checks nor the save are
    // repeated; alarm 7 still makes the opponent visible.
    if (n == 6 && load_flag != 1) floor_bookkeeping(*this);
    if (n == 7) becomes_visible(*this);
}

// In the code here, fight sends 2 each frame, arrive sends 4 and enemy_drop_gun sends 1. Numbers
// without a case do nothing.
void enemy::user_event(int n) {
    switch (n) {
        case 0: pay_out(); break;
        case 1:
            s_set_qq_atr(*this, gunid);
            s_boss_set_qqtimesp(*this);
            break;
        case 2: boss_frame(*this); break;
        case 4: arrived(*this); break;
        case 5: lord_arrived(*this); break;
        default: break;
    }
}

void enemy::destroy() { cc_delete(succubus_c); }
void enemy::clean_up() { cc_delete(succubus_c); }

}  // namespace game
