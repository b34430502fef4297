#pragma once
// The app-wide controller: one instance for the whole process, kept across every room
// change. Its Create is the app's start-up (text tables, particle catalogue, run-value
// holder, settings, save migrations, fonts, window fit); its Step runs the app's per-frame
// services and its alarms the periodic and deferred jobs. Every subsystem reads its fields:
// the settings (named as their save keys), the shared handles and the app timers.
#include <string>

#include "core/str_catalogue.h"
#include "core/particle_catalogue.h"
#include "engine/world/instance.h"

namespace game {

// The particle handles (_p_OBJ, _p_ui, ... every kind) are its fields through ParticleHandles.
struct sys_ALL : eng::Object<sys_ALL>, ParticleHandles {
    FIELDS(sys_ALL,
        // ---- settings, each stored under the save key of its own name ----
        (double, control_mode, 1)     // 1: left half fires, right half jumps; 0 swapped
        (double, control_mode2, 1)    // 1: gun-switch key left, skill key right; 0 swapped
        (double, hit_ef, 1)           // hit particles on / off
        (double, flash_ef, 1)         // head-shot screen flash
        (double, bus_ef, 1)           // bullets carry a dark ghost showing their direction
        (double, show_fps, 0)         // frame-rate text in the corner
        (double, show_rate, 0)        // the lord fight shows its rating numbers
        (double, config_alpha, 0)     // 0-1, transparency of the player's own bullets
        (double, music_gain, 0.5)     // 0-1
        (double, sound_gain, 1)       // 0-1
        (double, ad_flag, 1)          // reward-offer pop-ups
        (double, autoup, 1)           // league score uploaded by itself at settlement
        (double, autoshot, 0)         // holding the fire side fires whenever reloaded
        (double, movetype, 0)         // lord fights: 1 free movement with pads, 0 simple
        (double, movex, 360)          // move pad 1 (turns the walking direction)
        (double, movey, 960)
        (double, movex2, 300)         // move pad 2 (walks left while held)
        (double, movey2, 1000)
        (double, movex3, 420)         // move pad 3 (walks right while held)
        (double, movey3, 1000)
        (double, moveshow, 1)         // visibility of the pads and awakening buttons
        (double, moves, 0)            // size steps of the pads
        (double, moves2, 0)
        (double, moves3, 0)
        (double, aksx, 100)           // awakening button 1: position and size step
        (double, aksy, 600)
        (double, akss, 0)
        (double, aksx2, 620)          // awakening button 2
        (double, aksy2, 600)
        (double, akss2, 0)
        (double, camara, 1)           // lord-fight view: 1 dynamic, 0 fixed
        (double, save_sp, 0)          // the run snapshot keeps every bullet ball
        (double, seed_f, 0)           // runs take their seeds from the profile
        (double, skip_e, 0)           // floor events skipped automatically
        (double, dpi_ratio, 0)        // 0-1, tall-screen extension of the design space
        (double, window_size, 1.6)    // window shrink; 1 off the desktop
        (double, back_mask, 0)        // 0-1, dimming over the run's background
        (double, floor_mask, 0)       // 0-1, dimming of the stairs
        (double, main_cc, 0)          // theme hue 0-1, 0 none
        (double, btn_size1, 1)        // size factor of the gun-switch key (stored value + 1)
        (double, btn_size2, 1)        // size factor of the skill key (stored value + 1)
        (double, G_TILT, 0)           // device-tilt effects
        // ---- derived and app state ----
        (double, main_ccr, 16777215)  // theme colour of main_cc, halfway to white
        (eng::GArray, idcc, {})       // id watermark digits, -1 not drawn
        (eng::GArray, snd_time, {})   // sound cool-downs 0-4, resting at 0
        (double, sttttt, 0)           // stars of the extra-stars notice
        (double, call_die, -1)        // the data-abnormal box, by instance id; -1 none
        (double, gameend, 0)          // above 0: the app ends once `call_die` is gone
        (double, LIVEING, 0)          // streamer flag of the developer keys
        (double, cheat_mode, 0)       // constant; the run's pause takes Back only while 0
        (double, runtime, 0)          // steps since start (or since the daily cloud save)
        (double, noad, 0)             // set by the title once it starts the network client
        (double, show_hud, 0)         // tall-screen panel: 0 none, 1 theatre, 2 run
        (std::string, thx_str, "")    // thanks ticker: name shown and its countdown
        (double, thx_time, 0)
        (std::string, rd_seed_str, "")     // mirrors of the run's seed texts
        (std::string, rd_seed2_str, "")
        (double, coinPitch, 0.8)      // pitch of the next coin sound
        (double, t_font, -1)          // the text font; screens copy it
        (double, Shadow_Font, -1)     // the digit font
        (double, game_score, 0)       // run bookkeeping
        (double, game_time, 0)
        (double, pass_level, 0)
        (double, end_level, 0)
        (double, boss_time, 0)        // 1 while a lord fight is staged
        (double, gift_time, 0)        // cool-down of the hub's code-word prompt
        (double, auto_up_save_time, 1)        // automatic cloud saves done by the hub + 1
        (double, auto_up_save_time_post, 0)
        (eng::GArray, snd_bgm, {})    // music channels 0-3: voice (-1 none), music, level
        (eng::GArray, snd_bgm_i, {})
        (eng::GArray, snd_bgm_l, {})
        (double, play_bgm, 0)         // music radio: track playing
        (double, play_mode, 0)        // 0 list order, 1 repeat, 2 random
        (std::string, bgm_name, "")   // title of the track playing
        (eng::GArray, play_list, {})  // unlocked tracks in list order (the player fills it)
        (double, play_list_max, 0)
        (double, play_list_index, 0)
        (double, get_center_time, 0)  // cool-down counters: each falls to rest at -1
        (double, get_high, 0)
        (double, get_high2, 0)
        (double, get_high3, 0)
        (double, save_time, 0)
        (double, get_quest_time, 0)
        (double, get_high_ad, 0)
        (double, re_view_x, 0)        // view position kept while a shake runs
        (double, re_view_y, 0)
        (double, tilt_x, 0)           // smoothed tilt, -1..1 each
        (double, tilt_y, 0)
        (double, aks_angle, 0)        // awakening buttons: gear angles and ready flashes
        (double, aks_angle2, 0)
        (double, aks_cdef, 0)
        (double, aks_cdef2, 0)
        (double, atime3, 0)           // clock of the now-playing mark
        (double, sxs, 1)              // design-space scales and origin (view_v_set)
        (double, sys, 1)
        (double, sxx, 0)
        (double, syy, 0)
        (double, s_x, 0)
        (double, s_y, 0)
        (eng::GArray, e_dialog, {})   // opponents' speech tables
        (eng::GArray, e_sp_dialog, {})
        (eng::GArray, thx_num, {})    // thanks ticker: each entry's number and the one shown
        (double, thx_id, -1)
        (std::string, dev_object, "")   // developer console: the field inspector's last pick
        (std::string, dev_field, "")
        (double, ratk, 0))

    // The string catalogue the app reads (built at start-up, never changed afterwards).
    const StrCatalogue* strings = nullptr;

    void create() override;
    void step() override;
    void alarm(int n) override;
    void clean_up() override;
    void draw() override;        // now-playing mark, tall-screen panel, move pads (app_overlays)
    void draw_gui() override;    // frame-rate text and id watermark (app_overlays)
    void key_press(int key) override;   // the developer console (dev_console)

    // The app is closing: frees the text font and asks the platform to close.
    void game_end();
    // The hub's two music layers made ahead, off the game thread, as the hub opens: they
    // start playing a second in, and making both there was a 10 ms step.
    void hub_music_ahead();

private:
    void dev_held_keys();   // the console's speed keys, every step on the desktop
    void radio_next();   // the music radio's next track
    void hub_music();    // the hub's two music layers, every 30 steps
};

// The app controller, made first when none exists (the title, or the save store's failure
// path when a read fails before the title has made it).
sys_ALL* sys_all_ensure();

// What the controller asks of the hub's screens, which define them: whether the mode select
// is launching a run (its curtain falls, so the hub's music stays as it is), and a press of
// the encyclopedia's button 0 (nothing without an encyclopedia).
bool launcher_launching();
void dic_press_first();

}  // namespace game
