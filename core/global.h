#pragma once
// The game's globals, read like the rules name them: global.SSN, global.GAME_SPEED.
// Each subsystem adds the members it owns here, with their start values.
#include "engine/util/value.h"

namespace game {

struct Globals {
    // Save write freeze: 0 while writes are allowed, 64 after a failed seal test.
    double SSN = 0;
    // Scales every movement and timer of a run: 1 normal, 0 paused.
    double GAME_SPEED = 1;
    // Mode of the run: 0 normal, 1 speed, 2 challenge, 3 arcade, 9 practice.
    double g_mode = 0;
    // Map of the run, 0-10.
    double GAME_MAP = 0;
    // Lord-fight state: 0 ordinary floor, 1 lord armed, 2 lord running, 3 lord beaten.
    double GAME_PP = 0;
    // 1 while the pause menu is up.
    double GAME_STOP = 0;
    // 1 while pausing is not allowed: an opponent arriving, a full-screen freeze.
    double g_save_pause = 0;
    // The floor shop's saved goods, 0-25: -1 none; 18 and 19 are the purchase tiers.
    eng::GArray g_shop_save{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                            -1, -1, -1, -1, -1, 0,  0,  -1, -1, -1, -1, -1, -1};
    // Hero in play, 0-12.
    double g_hero = 0;
    // Gun in hand, 1-56 (1 at run start).
    double g_gunid = 1;
    // Trigger pulls of the run; every player bullet copies it.
    double g_turn = 0;
    // Scroll height of the stair stack; world objects move by its change.
    double gy = 0;
    // Tutorial step (-1 off) and its sub-state.
    double g_guide = -1;
    double g_guide2 = 0;
    // 1 while the run snapshot is being restored.
    double g_load_status = 0;
    // Design height (1280 + 304 x dpi_ratio), design width and their ratio GWV / GHV.
    double GHV = 1280;
    double GWV = 720;
    double GHS = 720.0 / 1280.0;
    // Tall-screen offset of the design space.
    double dpi_fix_y = 0;
    // 1 while a run overlay (floor shop, event wheel, next-map choice, result screen,
    // network shop) is open: the run's objects skip their input, firing and clock.
    double G_UI_ISOPEN = 0;
    // 1 while the music player plays a chosen track; the game's own music channels are silent.
    double G_MP3 = 0;
    // Banners stack in front of each other: each new one lies one depth step above the last
    // (the floor shop resets it when it opens).
    double act_ui_level = 0;
    // 1 once the app is ending: online requests are refused and the title takes no taps.
    double OFF_GAME = 0;
    // The version query's answer on iOS; -1 until known, 0 elsewhere once the client exists.
    double IOS_CHECK = -1;
    // Above 0 once the platform login answered success.
    double SDK_LOGIN = 0;
    // 1 once the player passed the real-name check.
    double IDCARD_CK = 0;
    // 1 after a star revive reloaded the run.
    double USE_REBORN = 0;
    // ---- set by the app controller's start-up ----
    // 1 once the id watermark is prepared.
    double SHOW_IDC = 0;
    // 1 while a difficulty step waits for the next opponent's set-up.
    double g_delay = 0;
    // The lord chosen for a practice run, 0 none.
    double g_boss = 0;
    // How many heroes there are.
    double hero_max = 13;
    // League tab shown (1 regular, 2 arcade, 3 speed), routing league answers; 0 none.
    double g_battle_type = 0;
    // Treasure whose icon is held in the bag screen, -1 none.
    double g_item_show = -1;
    // Stacking level of the message boxes.
    double g_ui_level = 0;
    // 1 while an asynchronous text prompt is open: hub, title and settings ignore taps.
    double G_TAPING = 0;
    // Active tab of the hub's tab bar: 0 mode select, 1 theatre, 2 encyclopedia, 3 league.
    double G_MAIN_UI = 1;
    // Cleared by a successful league upload.
    double G_UP_SCORE = 0;
    // The encyclopedia's practice choice: map, difficulty and mode.
    double dic_map_id = 0;
    double dic_map_hard = 1;
    double dic_map_mode = 0;
};

extern Globals global;

}  // namespace game
