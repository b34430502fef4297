#pragma once
// The lord of a map: which lord a map holds, its set-up on the arena's opponent, the skill
// machine every lord shares (ready, casting a slot, skill over, exhausted), the life-loss
// phase and the goals the lord result rates.
//
// A lord's own script plugs into the machine through lord_script(): the casting branch of
// its slots and what it does once its MP is full again after exhaustion.
#include <span>

#include "core/lord_facts.h"
#include "enemies/lord_draw.h"
#include "enemies/lord_events.h"
#include "engine/world/instance.h"
#include "guns/fire_patterns.h"
#include "guns/lord_fire.h"
#include "guns/lord_shots.h"

namespace game {

struct enemy;
struct o_bu;
struct ob_bu2;
struct o_weak;
struct player;

// Turns the opponent the hero has just made on the arena stair into the map's lord.
void big_boss_start(eng::Instance& opponent);
// Turns the opponent into lord `id`.
void big_boss_set(enemy& self, double id);

// Spends n MP, never below 0.
void boss_mp(enemy& self, double n);
// 99 (exhausted) with MP gone, else -1 (ready).
void boss_will_weak(enemy& self);
// Progress 100 -> 0 while a slot clock t runs from -a down to b.
double boss_ctime_set(double t, double a, double b);
// One fight step of the shared machine with the lord's own script plugged in.
void big_boss_skill(enemy& self);
// Clears the debuffs the lord is immune to.
void boss_debuff_re(enemy& self);

// What the lords' scripts share in their slots.
namespace lord_kit {
// The latched step clock (every_latched in core/easing.h) with its latch in the lord's
// `boss_skill_v[latch]`.
bool every_latched(enemy& e, double t, double n, int latch = 3);
// The slot's first step spends its MP cost and marks it spent; false on every later step.
bool first_step(enemy& e, int slot);
// Ends the slot with its cooldown.
void finish(enemy& e, int slot, double again);
// The slot's clock one step on from t.
void tick(enemy& e, int slot, double t);
// A weak point on the lord worth 5 % of its HP: breaking it takes `mp` MP; it shows after
// `delay` for `life` steps, offset (fx, fy) from the lord, at scale `size`.
o_weak* weak_point(enemy& e, double mp, double life, double delay, double fx, double fy, double size);
// The lord takes gun `gun`: its picture and how far the picture's grip sits.
void take_gun(enemy& e, double gun);
// The shared skill-over branch: the skill flag cleared, the shot timer primed (unless the
// lord's record says its shot waits), then ready or exhausted as MP stands.
void skill_over(enemy& e);
// Writes slot `slot`'s timer; `if_running` leaves a timer that is already spent alone.
void trigger(enemy& e, int slot, double value, bool if_running = false);
// The ready pass over slots first..last: running timers count down; a spent one is chosen
// (the highest wins), except `never`, which counts down but another rule starts.
void count_down(enemy& e, int first, int last, int never = 0);
// The aim of a lord that fires from the hand it holds its weapon in: from its grip at the
// hero's chest.
double hand_aim(const enemy& e, double chest_x, double chest_y);
}  // namespace lord_kit

// How the figure of an opponent sits in its mask: what its head, gun and body add to the
// measures its sprites give (bosses/roster.cpp's s_enemy_size).
struct FigureFit {
    double fix_x = 0, fix_y = 0;
    double heady_add = 0;
    enum class Gun { standard, set, keep } gun = Gun::standard;
    double guny = 0;
    enum class Op { none, set, add } digy_op = Op::none;
    double digy = 0;
    double body_add = 0;
};

// What a lord's death takes away and how long it plays.
struct LordDeath {
    int removed[5] = {};   // skill object kinds taken away at its first frame (0 ends)
    double vanish = -1;    // the frame its body hides; -1 none
    double end = 0;        // it is gone after this frame
};

// What the stage plays for a lord (bosses/lord_stage.h): one frame of its entrance, the first
// frame of its death and every frame of its dying. Without an entrance it comes straight in;
// without a dying it flies off like any opponent.
struct LordScenes {
    void (*entrance)(enemy&) = nullptr;
    void (*death_starts)(enemy&, const LordDeath&) = nullptr;
    void (*dying)(enemy&, const LordDeath&, double t) = nullptr;
};

// How a lord drawn from pieces of its own draws (bosses/lord_draw_figures.cpp): behind its
// body, its body and in front of it, each optional.
struct LordFigure {
    void (*back)(enemy&, double X, double Y) = nullptr;
    void (*body)(enemy&, double X, double Y) = nullptr;
    void (*front)(enemy&, double X, double Y) = nullptr;
};
// The puppet figures, named by their lords' scripts.
namespace figures {
extern const LordFigure maiden, dark_maiden, queen, giant, traveller, goblin, king, costume, witch, demon;
// The gunner's ears, with the flame spirits' eyes and breath (bosses/lord_draw.cpp); the sea
// beast's body, mouth and hands, and its bright form's.
extern const LordFigure gunner, blue_flame, black_flame, sea_beast, bright_sea_beast;
// The serpent of the wind temple and its hidden form (bosses/lord_draw_serpent.cpp).
extern const LordFigure serpent, thunder_dragon;
}

// What a lord is, apart from what it does: read as it is made, as its fire is told from
// other opponents' and as its result is rated. Each lord's own file fills it in.
struct LordRecord {
    double stage = -1;                      // stage value it sets in story mode (-1 none)
    double mp_base = 0, mp_per_d = 0;       // MP capacity at difficulty d: base + per_d x d
    double mp_v[7] = {}, times[7] = {};     // slot costs and first slot delays
    int slots = 6;                          // 7 for the lords that carry a seventh slot entry
    double reload_per_d = -1;               // reload rate per difficulty (-1: from the gun)
    bool head_only = false;                 // only head shots hurt it
    int head = 0, body = 0;                 // head and body sprite numbers
    double goal_seconds[5] = {};            // the result's time goal at difficulty 1-5
    // The result's goals of HP kept and of hits, in percent: base + step x (difficulty - 1).
    double hp_base = 30, hp_step = 10, hit_base = 30, hit_step = 10;
    int map_digit = -1, hidden_digit = -1;  // the map_lock and hide_lock digits its defeat opens
    int tier = 0;                           // 0-5
    int shot_pattern = 0;                   // its standard shot's pattern (0: none, or `shot`)
    int colour = -1;                        // its colour (-1: a random one)
    double size = 0.9;                      // figure scale
    FigureFit fit{};
    bool narrow_mask = false;               // the narrow hit mask (spr_mask2)
    double mask_xs = 0, mask_ys = 0;        // a hit mask of its own size (0: from the sprites)
    // A band of its own patterns; one outside the lords' band does not compile.
    struct Range {
        int first = 0, last = -1;
        constexpr Range() = default;
        consteval Range(int f, int l) : first(f), last(l) {
            if (!(kLordPatterns.first <= f && f <= l && l <= kLordPatterns.last))
                throw "a lord's patterns lie inside the lords' band (guns/fire_patterns.h)";
        }
    };
    Range patterns[2] = {};                 // its own fire patterns
    int rid = 0;                            // its encyclopedia record index
    int gun = 1;                            // the gun it takes as it is made
    bool hovers = true;                     // its figure bobs as it floats (fly_ani_flag)
    bool primes_shot = true;                // the end of a skill primes its standard shot
    bool fires_gun = false;                 // fires the gun in its hand at the fire moment
    bool holds_ground = true;               // a knock leaves it where it stands
    // The first map's hidden forms each set a bit of hide_lock's first digit (1 or 2): both
    // beaten make 3.
    int hidden_bit = 0;
    LordDeath death{};
    bool last = false;                      // the last map's lord
    double event_goal_seconds[5] = {};      // its event form's time goals (the final challenge)
    int calling_treasure = -1;              // each copy past the first adds a treasure to its drops
    // What it says as the hero walks in holding one of these guns: its portrait and, per gun,
    // the line among the special remarks (gun 0 ends the list).
    int remark_portrait = -1;
    struct Remark {
        int gun = 0, line = 0;
    };
    Remark remarks[8] = {};
    const char* title_mark = "";            // added to its panel title
    const char* event_title = nullptr;      // its event form's panel title
    // How the enemy's own drawing treats it (enemies/lord_draw.h's LordLook).
    double bob = 0;                         // the anchor's hover bob (0: the flying opponents' own)
    int body_frame = 0;                     // the plain body's frame, and its ears'
    double tint_share = 0.2;                // the status tints' share of its alpha
    // The pictures the tints cover: a sprite number, or kOwn / kNone.
    int tint_body = LordLook::kOwn, tint_head = LordLook::kOwn;
    double spark_w = 30, spark_h = 15;      // the tints' particle box
    bool lock_below = false;                // the gun lock sways below the anchor
    // What the detail card and the lords' page say about it, marked up ("#" breaks the lines).
    const char* info = "??";
    const char* entry_line = "$1";          // its row of the opponents' line table
    int parting_line = -1;                  // its parting line among the special remarks (-1 none)
    // Its name and its skills' names joined by "/" (the name tables' rows).
    const char* name = "";
    const char* skill_names = "";
    // What the folders below bosses/ read by its id: score, badges, drops, element.
    LordFacts facts{};
    // The map that holds it. Where a map holds more than one, those with a condition take its
    // place while it holds (the first in the registry's order wins), and the one without
    // holds the map otherwise.
    int map = -1;
    bool (*takes_map)() = nullptr;
    // Its page in the encyclopedia: 0 its map's own lord, 1 or 2 a hidden form, -1 none.
    int form = 0;
    // Its map's model in the encyclopedia, drawn for the map's lord and its forms: how high it
    // stands and what its pose sets beyond the plain look (a hidden form wears the map lord's
    // head over its own body).
    double model_y = 900;
    void (*model_pose)(enemy&) = nullptr;
    // Its arena's hidden scene (a sys_hide_scene type, with a floor of its own; 0 none).
    int hidden_scene = 0;
};

// What a lord's own script supplies to the machine.
struct LordScript {
    int first_slot = 1, last_slot = 5;          // the range the ready pass counts down
    // One step of the skill of slots 1-5; casting a slot without one goes back to ready.
    void (*skills[5])(enemy&) = {};
    void (*refilled)(enemy&) = nullptr;         // extras once the exhausted pool is full
    double refill_base = 900, refill_per_level = 60;  // D = base - per_level x difficulty
    double ring_offset = -70, ring_growth = 0.2;      // the red weak ring
    double shield = 2;                                // scale of the life-loss shield
    double shield_drop = 0;                           // how far below the centre it sits
    int refill_index = 2;                             // scratch index holding the refill rate
    // Optional: replaces the shared skill-over branch (a lord that walks back to a post).
    void (*over)(enemy&) = nullptr;
    // Optional: the first step of exhaustion, before the shared refill is set up.
    void (*tired)(enemy&) = nullptr;
    // Optional: after the state branch, every fight step.
    void (*every_step)(enemy&) = nullptr;
    // Optional: the lord's phase block when it loses a life, before MP is refilled: most
    // start a stronger skill at once, the last bar with their finisher.
    void (*life_lost)(enemy&) = nullptr;
    // Optional: where it stands as it is made and the extras of its set-up, after it has taken
    // its gun; without one it stands 22 lower, on its stair. Its entrance moves it from here.
    void (*placed)(enemy&) = nullptr;
    // Optional: replaces the shared placing wholly (the tutorial lord starts its lesson).
    void (*made)(enemy&) = nullptr;
    // Optional: clears the debuffs it is immune to, every fight step.
    void (*shrugs_off)(enemy&) = nullptr;
    // Optional: replaces the shared ready pass (a lord whose slot starts with a move of its own).
    void (*ready)(enemy&) = nullptr;
    // Optional: before the state branch, every fight step (a lord that moves whatever it casts).
    void (*before)(enemy&) = nullptr;

    // What the lord adds to the shared rules of fire and hits, each optional.
    // The angle it aims at the hero's chest from a point of its own, with no spread.
    double (*aim)(const enemy&, double chest_x, double chest_y) = nullptr;
    // Where its shot along `angle` leaves, instead of a quarter of its gun out.
    MuzzlePoint (*muzzle)(const enemy&, double angle) = nullptr;
    // A hero bullet still in play touches it, before the hit lands: true when it blocks.
    bool (*touched)(enemy&, o_bu&) = nullptr;
    // A hero bullet's hit has landed on it.
    void (*hit)(enemy&) = nullptr;
    // Every enemy bullet as it is made, and as it is armed a step later.
    void (*bullet_made)(const enemy&, ob_bu2&) = nullptr;
    void (*bullet_armed)(const enemy&, ob_bu2&) = nullptr;
    // A final bomb's blast, instead of the shared rule (the ammunition first, then the HP);
    // `cri` is the bomb's critical mark.
    void (*bombed)(enemy&, double cri) = nullptr;
    // An enemy bullet hurts the hero while this lord is on the floor.
    void (*hurts_hero)(enemy&, player&, ob_bu2&) = nullptr;
    // The game speed the hero's bullet time runs at, given the one it would.
    double (*bullet_time)(const enemy&, double speed) = nullptr;
    // The hero's finisher is turned aside: no bomb, and the lord's answer instead.
    bool turns_finishers_aside = false;
    // Optional: its standard shot, where it is more than one pattern.
    void (*shot)(enemy&) = nullptr;
    const LordScenes* scenes = nullptr;   // its entrance and death
    const LordFigure* figure = nullptr;   // the pieces it is drawn from, if its own
    LordRecord record{};
};
// The script of a lord; null for an id that is no lord's.
const LordScript* lord_script(double id);

// Every lord, listed once in bosses/lord_registry.cpp: adding a lord is its file and a line
// there. Shared code asks a lord's script rather than testing its id.
struct LordEntry {
    int id;
    const LordScript& (*script)();
};
std::span<const LordEntry> lords();

// Lord 58, the gunner with a real gun.
const LordScript& lord_script_58();
// Lord 70's script, the tutorial lord.
const LordScript& lord_script_70();
// The flame spirits of the first map's hidden forms.
const LordScript& lord_script_59();
const LordScript& lord_script_60();
// The thorn maiden and her dark hidden form; the snow maiden of the frost map.
const LordScript& lord_script_62();
const LordScript& lord_script_82();
const LordScript& lord_script_63();
const LordScript& lord_script_67();
const LordScript& lord_script_69();
// The chaos demon of the last map.
const LordScript& lord_script_71();

// The encyclopedia record index.
double get_boss_rid(double id);
// Result goals at the run's difficulty: seconds, percent of HP kept, percent of hits.
double get_btime(double id);
double get_blife(double id);
double get_bmiss(double id);

}  // namespace game
