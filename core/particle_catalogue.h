#pragma once
// The particle catalogue: the six systems, the four emitters and every particle kind of the
// game, built once by part_init. The app controller holds the handles (it derives from
// ParticleHandles), so code reads them as app->_p_OBJ, app->_p_gold_t and so on.

namespace game {

#define STAIRDUEL_PARTICLE_SYSTEMS(X) X(_p_OBJ) X(_p_ui) X(_p_act) X(_p_reset) X(_p_high) X(_p_cg)

#define STAIRDUEL_PARTICLE_EMITTERS(X) X(_p_OBJ_em) X(_p_act_em) X(_p_cg_em) X(_p_reset_em)

// Every kind, in catalogue order (grouped by use).
#define STAIRDUEL_PARTICLE_KINDS(X)                                                                   \
    /* map ambience */                                                                               \
    X(_p_map1_1) X(_p_map1_2) X(_p_map2_1) X(_p_map2_2) X(_p_map2_3) X(_p_map3_1) X(_p_map5_1)         \
    X(_p_map6_1) X(_p_map6_2) X(_p_map6_3) X(_p_map7_1) X(_p_map7_2) X(_p_map7_3) X(_p_map8_1)         \
    X(_p_map8_2) X(_p_map8_3) X(_p_map9_1) X(_p_map9_2) X(_p_map9_3) X(_p_bg_star) X(_p_normal_t)      \
    X(_p_challenge_t) X(_p_bs_4_bg)                                                                  \
    /* step puffs */                                                                                 \
    X(_p_step_1) X(_p_step_2) X(_p_step_3) X(_p_step_4) X(_p_bl_t)                                   \
    /* status auras */                                                                               \
    X(_p_freeze_t) X(_p_fire_t) X(_p_poison_t) X(_p_blind_t) X(_p_electric)                          \
    /* states, gains and losses */                                                                   \
    X(_p_gold_t) X(_p_wstar_t) X(_p_cure_t) X(_p_cure2_t) X(_p_atk_t) X(_p_life_t) X(_p_devil_t)      \
    X(_p_devil_t2) X(_p_devil_t3) X(_p_limit_t) X(_p_death_t) X(_p_gravity_t) X(_p_cmax_t)            \
    X(_p_cmax_t2) X(_p_curse) X(p_bonus_plume) X(p_bonus_maoqiu) X(_p_gear)                           \
    /* devils and losses */                                                                          \
    X(part_sindie) X(part_lost_coin) X(part_lazydie) X(part_lazydie2)                                \
    /* shots, trails and bursts */                                                                   \
    X(_p_line_t) X(_p_pixel_out_t) X(_p_pixel_out_black_t) X(_p_bomb_t) X(_p_cir_t) X(_p_shot_out)    \
    X(_p_back) X(_p_fire) X(_p_fire2) X(_p_smoke) X(_p_ppfast) X(_p_firered) X(_p_firepix)            \
    X(_p_fireball) X(_p_fireballup) X(_p_fireballsmoke) X(_p_snake_smoke)                            \
    /* title and hub */                                                                              \
    X(_p_title_t) X(_p_title_t2) X(_p_title_t3) X(_p_circle_t) X(_p_title) X(_p_title2) X(_p_title3)  \
    X(_p_title4)                                                                                     \
    /* interface sparkle */                                                                          \
    X(_p_star_bomb) X(_p_star_stay) X(_p_drag_t) X(_p_lstar) X(_p_bomb_s) X(_p_circle_alpha)          \
    X(_p_gstar) X(_p_lock_star) X(_p_ui_hit_star) X(_p_ui_hit_star2) X(_p_ui_music)                   \
    X(_p_ui_result_star) X(_p_ui_result_star2) X(_p_ui_result_p) X(_p_ui_result_circle)              \
    X(_p_ui_result_gstar) X(_p_ui_result_fall) X(_p_elfad) X(_p_recycle) X(_p_number) X(_p_sflash)    \
    /* map change */                                                                                 \
    X(_p_cg_f) X(p_cg_p) X(p_cg_line)                                                                \
    /* lords */                                                                                      \
    X(_p_bs_1_pix) X(_p_bs_1_bomb) X(_p_bs_1_power) X(_p_bs_1_die)                                   \
    X(_p_bs_2_pollen) X(_p_bs_12_pollen) X(_p_bs_2_water) X(_p_stab) X(_p_stab11) X(_p_stab2)         \
    X(_p_stab12) X(_p_stab3) X(_p_bs_2_die) X(_p_bs_12_die)                                          \
    X(_p_snow) X(_p_snow2) X(_p_bs_3_pika) X(_p_bs_3_die)                                            \
    X(_p_bs_4_up) X(_p_bs_4_die) X(_p_bs_4_pix) X(_p_bs_4_skill)                                     \
    X(_p_bs_6_pix) X(_p_eye_fire) X(_p_sword_line) X(_p_sword_shark) X(_p_sword_flower)               \
    X(_p_bs_6_die) X(_p_bs_6_bomb)                                                                   \
    X(_p_kingpix) X(_p_eye_king) X(_p_eye_king2) X(_p_king_smoke) X(_p_bs_7_die)                      \
    X(_p_skypix) X(_p_succubus_stab) X(_p_succubus_heart) X(_p_succubus_energy)                      \
    X(_p_succubus_heart2) X(_p_bs_9_die)                                                             \
    X(_p_bs_10_pix) X(_p_eye_fire2) X(_p_eye_fire3) X(_p_bs_10_start2) X(_p_bs_10_start)              \
    X(_p_bs_10_skill) X(_p_bs_11_skill)                                                              \
    X(_p_bs_88_pix) X(part_elec) X(part_elec_circle) X(part_elec_up) X(part_elec_line)               \
    X(_p_bs_88_die) X(part_cycle)                                                                    \
    /* elements */                                                                                   \
    X(_p_element0) X(_p_element1) X(_p_element2) X(_p_element3) X(_p_element4)                        \
    /* hero skills */                                                                                \
    X(_p_skill_0_pix) X(_p_skill_0_gear) X(_p_skill_1_fire) X(_p_skill_1_earth) X(_p_skill_1_wind)    \
    X(_p_skill_1_water) X(_p_skill_2) X(_p_skill_3) X(_p_skill_4) X(_p_skill_4_pix)                   \
    X(_p_skill_4_charge) X(_p_skill_4_pp) X(_p_skill_6) X(_p_skill_9_1) X(_p_skill_9_2)               \
    X(_p_skill_9_3) X(_p_skill_9_4) X(_p_skill_10_1) X(_p_skill_11_1) X(_p_skill_12_1)                \
    X(_p_skill_12_2) X(_p_skill_12_3) X(_p_skill_12_4) X(_p_skill_12_5) X(_p_skill_12_6)              \
    X(_p_skill_12_9)                                                                                 \
    /* awakening */                                                                                  \
    X(_p_aks1) X(part_ak_ef2) X(part_ak_ef) X(part_ak_skill) X(part_akp_1) X(part_part_ak_2)          \
    X(part_part_ak_21) X(part_ak_3) X(part_ak_5) X(part_ak_61) X(part_ak_6) X(part_ak_7)              \
    X(part_ak_71) X(part_ak_8) X(part_ak_281) X(part_ak_28)                                          \
    /* companions */                                                                                 \
    X(_p_spelf_6) X(_p_spelf_7) X(_p_spelf_11) X(_p_spelf_36) X(_p_spelf_38) X(_p_elf_disappear_pix)  \
    X(_p_elf_disappear) X(_p_elf_disappear_circle)                                                   \
    /* evolved guns */                                                                               \
    X(_p_evo_19) X(_p_evo_21) X(_p_evo_27) X(_p_evo_28) X(_p_evo_53)

// One handle per system, emitter and kind; -1 until part_init has built it (every particle
// call on -1 does nothing).
struct ParticleHandles {
#define STAIRDUEL_HANDLE_MEMBER(n) int n = -1;
    STAIRDUEL_PARTICLE_SYSTEMS(STAIRDUEL_HANDLE_MEMBER)
    STAIRDUEL_PARTICLE_EMITTERS(STAIRDUEL_HANDLE_MEMBER)
    STAIRDUEL_PARTICLE_KINDS(STAIRDUEL_HANDLE_MEMBER)
#undef STAIRDUEL_HANDLE_MEMBER
};

// Builds a fresh set of systems, emitters and every kind and points the handles at them.
// An earlier set is left to its owner (the developer console rebuilds without freeing).
void part_init(ParticleHandles& into);
// The same into the app controller; nothing when there is none.
void part_init();

// The handles in use: the app controller's, or a set of -1 without one, so an effect made
// before start-up emits nothing rather than failing.
const ParticleHandles& parts();

// Switches the automatic update of the two world systems (_p_OBJ, _p_act): 0 while the pause
// menu is up, so their particles stand still but stay drawn.
void part_update(double on);

// The first alpha stop of the critical-bullet trail follows the transparency setting (0-1).
void part_cir_alpha(const ParticleHandles& h, double config_alpha);

// How many kinds the catalogue holds, and a kind's handle by its name (-1 when unknown):
// for the developer console and the tests.
int part_kind_count();
int part_kind_by_name(const ParticleHandles& h, const char* name);

}  // namespace game
