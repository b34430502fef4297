#include "engine/world/motion.h"
#include "run/lord_result.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "achievements/badges.h"
#include "achievements/medal.h"
#include "achievements/medal_run.h"
#include "art/art.h"
#include "bosses/floors.h"
#include "bosses/lord.h"
#include "companions/pet.h"
#include "core/app_services.h"
#include "core/design_space.h"
#include "core/digit_string.h"
#include "core/easing.h"
#include "core/global.h"
#include "core/markup.h"
#include "core/message_box.h"
#include "core/readable.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "growth/quests.h"
#include "objects/enemy.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "player/hp.h"
#include "run/end_of_run.h"
#include "core/run_log.h"
#include "core/seeds.h"
#include "run/ui_pass.h"

namespace game {

namespace {

using eng::kPi;
constexpr double kGearX = 530, kGearY = 340, kRevealX = 353, kRevealY = 640;
constexpr int kMissed = eng::make_colour_rgb(255, 27, 125);
constexpr int kMet = eng::make_colour_rgb(255, 235, 60);
// The counters' discs: the score's scale, the dark face inside a ring (its radius per unit
// of the ring's width), and the largest scale of a short score.
constexpr double kScoreDisc = 0.8, kFaceRadius = 0.42, kScoreMaxScale = 1.4;
// The inner edge of a goal disc's ring, as a share of the disc picture's width.
constexpr double kRingInner = 0.37;
constexpr int kFace = eng::make_colour_rgb(28, 26, 44);
const char* const kLabels[5] = {"", "复活次数", "受伤程度", "命中概率", "战斗耗时"};

std::size_t u(double i) { return static_cast<std::size_t>(i); }

double back_in_out(double t) {
    const double s = 1.70158 * 1.525;
    t *= 2;
    if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

double elastic_in_out(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double p = 0.45, s = p / 4;
    t *= 2;
    if (t < 1) return -0.5 * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p);
    return std::pow(2, -10 * (t - 1)) * std::sin((t - 1 - s) * 2 * kPi / p) * 0.5 + 1;
}

double rnd(double a, double b) { return eng::cosmetic_rng().random_range(a, b); }

void white_flash(double rate) {
    if (ef_flash* f = c_ef_flash(0xFFFFFF, rate)) f->depth = -1001;
}

// Particles of the interface system at a design point: they run while the duel stands still
// and are drawn over every screen.
void ui_parts(double x, double y, int kind, double n) {
    const ParticleHandles& p = parts();
    if (p._p_ui < 0 || kind < 0) return;
    const DesignMap m = DesignMap::now();
    q_ppc(p._p_ui, m.room_x(x), m.room_y(y), kind, n);
}

void reveal_step(ui_result& r) {
    const double idx = r.pp - 2;
    const auto k = u(idx);
    if (r.mtime == 3 && r.se_flag == 0) {
        // A missed goal grows in from nothing; a met one lands from large.
        r.icon_s.set(k, r.icon_suc.num(k) == 1 ? 3 : 0);
    }
    r.mtime += 0.02;
    if (eng::rlt(r.mtime, 4.5)) {
        const double from = 60 * idx + 30, to = 60 * idx + 90;
        r.gear_angle = from + (to - from) * elastic_in_out(std::clamp(r.mtime - 3, 0.0, 1.0));
        // The icons still to come ride the gear; the current one arrives at the reveal point.
        for (double j = idx; j <= 5; ++j) {
            const double a = (240 - (to - r.gear_angle) + 60 * (j - idx)) * kPi / 180;
            r.icon_x.set(u(j), kGearX + 357 * std::cos(a));
            r.icon_y.set(u(j), kGearY - 357 * std::sin(a));
        }
        if (r.icon_suc.num(k) == 1) r.icon_s.set(k, std::max(1.0, r.icon_s.num(k) - 0.1));
        else r.icon_s.set(k, std::min(1.0, r.icon_s.num(k) + 0.05));
        if (eng::rgt(r.mtime, 3.5) && r.icon_a.num(k) < 3) {
            if (r.se_flag == 0) {
                r.se_flag = 1;
                SC_Sound_n(116, 0.7);
            }
            r.icon_a.set(k, r.icon_a.num(k) + 0.05);
            if (r.icon_a.num(k) >= 1) {
                r.icon_a.set(k, 3);
                SC_Sound_n(205, 1.2);
                const DesignMap m = DesignMap::now();
                const double rx = m.room_x(kRevealX), ry = m.room_y(kRevealY);
                if (r.icon_suc.num(k) == 1) {
                    ui_shake(12);
                    if (idx >= 1 && idx <= 4) r.user_event(2);
                    ui_parts(kRevealX, kRevealY, parts()._p_ui_result_gstar, 15);
                    ui_parts(kRevealX, kRevealY, parts()._p_ui_result_circle, 3);
                    c_ef_blured(rx, ry, 1, 0xFFFFFF);
                } else {
                    ui_parts(kRevealX, kRevealY, parts()._p_ui_result_fall, 15);
                    c_ef_blured(rx, ry, 1, 0x808080);
                    SC_Sound_n(7, 0.3);
                }
            }
        }
        return;
    }
    if (idx == 5) {
        SC_Sound_n(207, 0.9);
        if (r.sp_ac_count >= 4) {
            ac_aac(r, 155);
            r.sp_ac_count = 0;
        }
        r.pp = 8;
        return;
    }
    // The revealed icon glides to its place, then the next one comes.
    const double t = std::clamp((r.mtime - 4.5) / 0.5, 0.0, 1.0);
    const double e = back_in_out(t);
    r.icon_x.set(k, kRevealX + (r.icon_tx.num(k) - kRevealX) * e);
    r.icon_y.set(k, kRevealY + (r.icon_ty.num(k) - kRevealY) * e);
    if (eng::rge(r.mtime, 5)) {
        r.icon_x.set(k, r.icon_tx.num(k));
        r.icon_y.set(k, r.icon_ty.num(k));
        r.pp += 1;
        r.mtime = 3;
        r.se_flag = 0;
    }
}

// The panels' band in design units, and the backdrop's tile.
constexpr double kBandW = 1152, kBandH = 260, kTile = 48;

// The backdrop's canvas: tiles scrolling diagonally, faster with each rank (atime runs so).
void backdrop(ui_result& r, const DesignMap& m) {
    const int w = static_cast<int>(std::ceil(kBandW * m.sxs)), h = static_cast<int>(std::ceil(kBandH * m.sys));
    if (eng::surface_exists(r.surf) && (eng::surface_get_width(r.surf) != w || eng::surface_get_height(r.surf) != h)) {
        eng::surface_free(r.surf);
        r.surf = -1;
    }
    if (!eng::surface_exists(r.surf)) r.surf = eng::surface_create(w, h);
    if (r.surf < 0 || !eng::surface_set_target(r.surf)) return;
    eng::draw_clear_alpha(0, 0);
    const double shift = std::fmod(r.atime * 3, kTile) * m.sxs;
    const double ts = kTile / 64 * m.sxs;
    eng::draw_sprite_tiled_ext(sprite_of("s_star"), 0, shift, shift, ts, ts, 0xFFFFFF, 1);
    eng::surface_reset_target();
}

// The canvas laid over one panel: centred on the screen's middle, turned with it.
void band(int surf, const DesignMap& m, double rot, double alpha) {
    if (!eng::surface_exists(surf) || alpha <= 0) return;
    const double w = eng::surface_get_width(surf), h = eng::surface_get_height(surf);
    const double t = rot * kPi / 180, c = std::cos(t), s = std::sin(t);
    // The canvas turns about its top left corner: put that corner where the turned centre lands.
    const double cx = m.room_x(360), cy = m.room_y(640);
    const double x = cx - (w / 2 * c + h / 2 * s), y = cy - (-w / 2 * s + h / 2 * c);
    eng::draw_surface_ext(surf, x, y, 1, 1, rot, 0xFFFFFF, alpha);
}

// The close-time rewards that need the hero: the medal heal, the pet's gift.
void close_gifts(const ui_result& r, int met) {
    player* p = eng::first<player>();
    system* s = eng::first<system>();
    if (const double v = get_cab(67); v > 0 && p) q_pcure(nullptr, v * (1 + met));
    const double v = spelf_do(95);
    if (v <= 0) return;
    const double n = std::max(1.0, get_boss_level(get_big_boss_id()));
    if (met == 4) {
        if (v >= v_random() && p) {
            get_sstik(n);
            add_glog(-1, "领主馈赠:获得[星星卷] X " + eng::num_to_text(n));
        }
        return;
    }
    if (r.icon_suc.num(1) != 1 && p) p->getimmune += std::floor(v * 0.1 * n);
    if (r.icon_suc.num(2) != 1 && p && s) {
        // Up to the run's highest HP, never below what the hero has.
        const double gain = std::min(std::floor(v / 100 * s->php_max), s->php_max - get_v2s(v2s_hp));
        if (gain > 0) set_v2s(v2s_hp, get_v2s(v2s_hp) + gain);
    }
    if (r.icon_suc.num(3) != 1) {
        SEF_gold(p, v * 10 * n);
        set_v2s(v2s_coins, get_v2s(v2s_coins) + v * 10 * n);
    }
    if (r.icon_suc.num(4) != 1 && p) add_ef_atk(*p, v * 10 * n);
}

}  // namespace

int ui_result::goals_met() const {
    int n = 0;
    for (std::size_t k = 1; k <= 4; ++k) n += icon_suc.num(k) == 1 ? 1 : 0;
    return n;
}

void ui_result::create() {
    global.G_UI_ISOPEN = 1;
    BGM_MSG(0, 0, 0);
    ui_basic::create();
    s_ui_btn_set(*this, 0, 570, 1060, 80);
    btn_num = 1;
    back_key_flag = 1;
    block_on<ui_info>();
    image_alpha = 1;
    depth = -1000;
    for (std::size_t k = 0; k <= 5; ++k) {
        icon_x.set(k, -100);
        icon_y.set(k, -100);
        icon_s.set(k, 3);
        icon_a.set(k, 0);
        icon_text.set(k, eng::Value(std::string()));
        icon_suc.set(k, 0);
    }
    for (std::size_t k = 6; k <= 9; ++k) {
        icon_x.set(k, -200);
        icon_y.set(k, -200);
        icon_a.set(k, 0);
        icon_s.set(k, 1);
        icon_suc.set(k, 0);
    }
    r_score = get_v2s(v2s_lord_score);
    r_star = std::floor(r_score / 500);
    icon_suc.set(0, 1);
    icon_suc.set(5, 1);
    const double restores = SC_INI_R(kSaveSection, "boss_reborn", 0);
    const double limit = 6 - get_v2s(v2s_difficulty);
    icon_suc.set(1, restores <= limit ? 1 : 0);
    icon_text.set(1, eng::Value(eng::num_to_text(restores) + "/" + eng::num_to_text(limit)));
    if (restores == limit) sp_ac_count += 1;
    icon_tx.set(0, 155);
    icon_ty.set(0, 1020);
    icon_tx.set(5, 530);
    icon_ty.set(5, 680);
    const double angles[4] = {211, 227, 243, 259};
    for (std::size_t k = 1; k <= 4; ++k) {
        const double a = angles[k - 1] * kPi / 180;
        icon_tx.set(k, kGearX + 540 * std::cos(a));
        icon_ty.set(k, kGearY - 540 * std::sin(a));
    }
    rank = 0;
    if (global.g_mode == 1 || global.g_mode == 9) eng::instance_destroy(*this);
}

void ui_result::alarm(int n) {
    if (n == 4) SC_Sound_n(206, 0.7);
}

void ui_result::step() {
    ui_basic::step();
    if (!alive() || pp == 9) return;
    // On the desktop the Back key skips the whole screen, but only at its sixth press.
    if (platform() == Platform::windows && takes_input() && eng::key_pressed(eng::keys::back)) {
        skip += 1;
        if (skip >= 6) {
            pp = 9;
            SC_Sound_n(kSndClick, 1.1);
            return;
        }
    }
    if (pp == 0) {
        mtime += 0.1;
        if (eng::rge(mtime, 1)) {
            mtime = 1;
            ui_shake(10);
            SC_Sound_n(204, 1);
            SC_Sound_n(208, 1);
            // The result's music comes up from silence.
            const int music = sound_of_number(241);
            BGM_MSG(0, music, 1, 0, 0);
            BGM_MSG(0, music, 1, 2000, 1);
            alarms[4] = 30;
            for (int k = 0; k < 50; ++k) ui_parts(rnd(20, 700), 640, parts()._p_ui_result_star, 1);
            for (int k = 0; k < 50; ++k) ui_parts(rnd(20, 700), 640, parts()._p_ui_result_star2, 1);
            strokes = 1;
            pp = 1;
        }
    } else if (pp == 1) {
        if (mtime < 2) {
            mtime = std::min(2.0, mtime + 0.03);
        } else {
            atime2 += 1;
            mtime = 2 + back_in_out(std::min(atime2 / 20, 1.0));
            if (atime2 >= 20) {
                mtime = 3;
                pp = 2;
                ui_shake(10);
                SC_Sound_n(205, 0.8);
                white_flash(1);
            }
        }
    } else if (pp >= 2 && pp <= 7) {
        reveal_step(*this);
    } else if (pp == 8) {
        atime3 += 0.03;
    }
    pulse += 0.025;
    if (strokes > 0) strokes = std::max(0.0, strokes - 0.05);
    if (pp >= 2) {
        rank_time = std::min(1.0, rank_time + 0.1);
        atime += 0.1 + 0.1 * rank;
        shown_score = SC_VS_TO(shown_score, r_score);
        if (pp >= 7 && icon_a.num(5) > 0) shown_star = SC_VS_TO(shown_star, r_star);
    }
}

void ui_result::user_event(int n) {
    if (n == 1) {
        // The close button answers only once the presentation is over.
        if (i == 0 && pp > 7 && pp != 9) {
            pp = 9;
            SC_Sound_n(kSndClick, 1.1);
        }
        return;
    }
    if (n != 2) return;
    rank += 1;
    rank_time = 0;
    const auto k = u(rank + 5);
    icon_suc.set(k, eng::cosmetic_rng().random_range(0, 1) < 0.5 ? 0 : 2);
    icon_x.set(k, kGearX + rnd(-120, 120));
    icon_y.set(k, 190 + 60 * rank);
    icon_a.set(k, rnd(0, 360));
    icon_s.set(k, rnd(0.5, 1));
    const double score = get_v2s(v2s_lord_score);
    set_v2s(v2s_lord_score, score + std::floor(score * 0.2));
    r_score = get_v2s(v2s_lord_score);
    r_star = std::floor(r_score / 500);
    white_flash(0.3);
    SC_Sound_n(41, 1.1);
    SC_Sound_n(18, 1.2 + 0.2 * rank);
    const ParticleHandles& p = parts();
    for (const int kind : {p._p_ui_result_star, p._p_ui_result_star2, p._p_ui_result_gstar})
        ui_parts(kGearX, kGearY, kind, rank * 10);
}

void ui_result::destroy() {
    // 1-2. The canvas, the score and its stars.
    if (eng::surface_exists(surf)) eng::surface_free(surf);
    surf = -1;
    const double score = get_v2s(v2s_lord_score);
    s_add_score(*this, score);
    // Every score popup on its way to the HUD, this one too, flies on unseen: the screens
    // that follow stay clear of them, and each still lands in the score.
    eng::with<ef_num>([](ef_num& n) {
        if (n.type == 5) n.visible = false;
    });
    set_v2s(v2s_stars_picked, get_v2s(v2s_stars_picked) + std::floor(score / 500));
    set_v2s(v2s_lord_score, 0);
    // 3-5.
    const int met = goals_met();
    close_gifts(*this, met);
    system* s = eng::first<system>();
    // 6.
    if (met == 4) {
        ako_to_suc(29, 1, 1);
        quest_ck(16, 4, global.GAME_MAP);
        if (s) {
            ac_eneny(0, s->boss_ac_id, 0);
            if (medal_show == 1) ac_medal_show(360, 640, s->boss_ac_id, s->boss_ac_lv + 1)->type = 1;
        }
    }
    // 7-8.
    if (s) s->re_rank.set(u(get_game_level(global.g_mode, global.GAME_MAP)), met);
    bool all_five = true;
    for (double t = 67; t <= 71; ++t) all_five = all_five && s_item_num(t) > 0;
    if (all_five) ac_aac(*this, 153);
    // 9. Where the run goes next.
    const double mode = global.g_mode;
    if (mode == 1 || mode == 2 || mode == 3) {
        s_pass_level(2);
    } else if (mode == 9) {
        const double d = get_v2s(v2s_difficulty);
        const double m = global.GAME_MAP;
        if (d < 5 && d + 2 > get_sv("map_lock", m)) set_sv("map_lock", m, d + 2);
        s_pass_level(2);
    } else if (mode == 0) {
        if (met == 4) get_sstik(1);
        choose_map();
    }
    // 10.
    ui_isopen_off(*this);
}

void ui_result::draw() {
    view_v_set(*this);
    const DesignMap m = DesignMap::now();
    auto X = [&](double dx) { return m.room_x(dx); };
    auto Y = [&](double dy) { return m.room_y(dy); };
    const double k = m.sxs;
    const double a = std::max(0.0, image_alpha);
    const int tint = pp >= 2 ? s_get_color(rank + 1) : 0xFFFFFF;

    // The dim and the two panels: sliding in, then turning to a cross.
    eng::draw_set_colour(0);
    eng::draw_set_alpha(0.6 * a);
    eng::draw_rectangle(X(-20), Y(-400), X(740), Y(1700), false);
    const double slide = pp == 0 ? 1 - std::min(1.0, mtime) : 0;
    const double turn = pp == 0 ? 0 : -45 * std::clamp(mtime - 2, 0.0, 1.0);
    const int panel = sprite_of("spr_notice");
    eng::draw_sprite_ext(panel, 0, X(360), Y(640 - 900 * slide), 1.6 * k, 1.3 * k, turn, tint, 0.9 * a);
    eng::draw_sprite_ext(panel, 0, X(360), Y(640 + 900 * slide), 1.6 * k, 1.3 * k, -turn, tint,
                         0.9 * a);
    if (pp >= 2) {
        backdrop(*this, m);
        for (const double rot : {turn, -turn}) band(surf, m, rot, 0.2 * a);
    }
    // The two hit strokes of the opening, across the whole screen.
    if (strokes > 0) {
        eng::gpu_set_blendmode(eng::BlendMode::add);
        const int hit = sprite_of("spr_ef_hit7");
        for (const double rot : {90.0, 270.0})
            eng::draw_sprite_ext(hit, 4 * (1 - strokes), X(360), Y(640), 11 * k, 1.5 * strokes * k, rot, 0xFFFFFF,
                                 strokes * a);
        eng::gpu_set_blendmode(eng::BlendMode::normal);
    }

    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    if (t_font >= 0) eng::draw_set_font(static_cast<int>(t_font));
    if (pp <= 1) {
        const double s = pp == 0 ? 4 - 3 * std::min(1.0, mtime) : 1;
        eng::draw_set_colour(0xFFFFFF);
        eng::draw_set_alpha(std::min(1.0, mtime) * a);
        eng::draw_text_transformed(X(360), Y(640), "COMPLETE", 2 * s * k, 2 * s * k, 0);
    }
    if (pp < 2) {
        eng::draw_set_alpha(1);
        return;
    }
    // The gear, the light at the reveal point, the rank emblem.
    eng::draw_sprite_ext(sprite_of("spr_gear"), 0, X(kGearX), Y(kGearY), 6 * k, 6 * k, gear_angle, 0xFFFFFF,
                         std::max(0.1, 0.7 - 0.2 * atime3) * a);
    if (pp >= 8) {
        // The light and the second gear grow at the reveal point.
        const double g = std::min(1.0, atime3);
        eng::gpu_set_blendmode(eng::BlendMode::add);
        eng::draw_sprite_ext(sprite_of("spr_circle"), 0, X(kRevealX), Y(kRevealY + 15), 5 * g * k, 5 * g * k, 0,
                             0xFFFFFF, 0.4 * a);
        eng::gpu_set_blendmode(eng::BlendMode::normal);
        eng::draw_sprite_ext(sprite_of("spr_gear_small"), 0, X(kRevealX), Y(kRevealY + 15), 3 * g * k, 3 * g * k,
                             -gear_angle, 0xFFFFFF, 0.6 * a);
    }
    const int emblem = sprite_of("spr_rank");
    const double r = std::clamp(rank, 0.0, 4.0);
    eng::draw_sprite_ext(emblem, r, X(kGearX), Y(kGearY), 4 * k, 4 * k, 0, 0xFFFFFF, 0.25 * a);
    eng::draw_sprite_ext(emblem, r, X(kGearX), Y(kGearY), 2.5 * k, 2.5 * k, 0, s_get_color(rank + 1), rank_time * a);
    const double beat = pulse - std::floor(pulse);   // 0 -> 1, again and again
    eng::draw_sprite_ext(emblem, r, X(kGearX), Y(kGearY), 2.5 * (1 + 0.4 * beat) * k, 2.5 * (1 + 0.4 * beat) * k, 0,
                         0xFFFFFF, 0.6 * (1 - beat) * rank_time * a);
    // Shards of each rank-up.
    for (std::size_t s = 6; s <= 9; ++s) {
        if (icon_x.num(s) < 0) continue;
        eng::draw_sprite_ext(sprite_of("spr_ui_res"), icon_suc.num(s), X(icon_x.num(s)), Y(icon_y.num(s)),
                             icon_s.num(s) * k, icon_s.num(s) * k, icon_a.num(s), 0xFFFFFF, a);
    }
    // The icons: score, the four goals, the stars.
    const int disc = sprite_of("spr_ui_circle");
    for (std::size_t s = 0; s <= 5; ++s) {
        const double al = std::min(1.0, icon_a.num(s)) * a;
        if (al <= 0 || icon_x.num(s) < -50) continue;
        const double sc = icon_s.num(s);
        const double ix = X(icon_x.num(s)), iy = Y(icon_y.num(s));
        const int c = icon_suc.num(s) == 1 ? kMet : kMissed;
        const bool counter = s == 0 || s == 5;
        const bool goal = !counter;
        // A goal's name and count read a readable line each; its disc grows as far as needed
        // to hold the two lines.
        const std::string line = goal ? std::string(kLabels[s]) + "\n" + icon_text.get(s).str() : std::string();
        const double ls = readable_scale(0.8);
        double hold = 1;
        if (goal) {
            const double half_w = eng::string_width(line) * ls / 2, half_h = eng::string_height(line) * ls / 2;
            const double room = kRingInner * eng::sprite_get_width(disc) * 0.55;
            if (room > 0) hold = std::max(1.0, std::hypot(half_w, half_h) / room);
        }
        // The score, the screen's result, gets the largest disc.
        const double ds = (s == 0 ? kScoreDisc : 0.55 * hold) * sc;
        eng::draw_sprite_ext(disc, 0, ix, iy, ds * k, ds * k, 0, counter ? 0xFFFFFF : c, al);
        // The counted numbers are pale colours: a dark face inside the ring keeps them legible
        // over the light gear and the stars.
        const double face = kFaceRadius * eng::sprite_get_width(disc) * ds;
        if (counter) {
            eng::draw_set_colour(kFace);
            eng::draw_set_alpha(0.8 * al);
            eng::draw_circle(ix, iy, face * k, false);
            eng::draw_set_alpha(1);
        }
        // A revealed goal pulses white.
        if (s >= 1 && s <= 4 && icon_a.num(s) >= 3) {
            const double ps = 0.55 * hold * sc * (1 + 0.3 * beat) * k;
            eng::draw_sprite_ext(disc, 0, ix, iy, ps, ps, 0, 0xFFFFFF, 0.5 * (1 - beat) * al);
        }
        if (s == 0) {
            // Sized so that at the top rank's growth it fills most of its face, a long score
            // narrowed to stay on it.
            const std::string score = eng::num_to_text(std::floor(shown_score));
            const double wide = eng::string_width(score) * (1 + 0.15 * 4);
            const double base = wide > 0 ? std::min(kScoreMaxScale, 1.7 * face / wide) : 1;
            const double grow = base * (1 + 0.15 * rank);
            const int sc_colour = s_get_color(rank + 1);
            eng::draw_text_transformed_colour(ix, iy, score, grow * k, grow * k, 6 * rank, sc_colour, sc_colour,
                                              sc_colour, sc_colour, al);
            // Its pulsing copy swells and fades.
            const double pg = grow * (1 + 0.3 * beat) * k;
            eng::draw_text_transformed_colour(ix, iy, score, pg, pg, 6 * rank, sc_colour, sc_colour, sc_colour,
                                              sc_colour, 0.5 * (1 - beat) * al);
        } else if (s == 5) {
            eng::draw_text_transformed_colour(ix, iy, "★ " + eng::num_to_text(std::floor(shown_star)), 1.2 * k,
                                              1.2 * k, 0, kMet, kMet, kMet, kMet, al);
        } else {
            eng::draw_text_ext_transformed_colour(ix, iy, line, -1, 400, ls * sc * k, ls * sc * k, 0, c, c, c, c, al);
        }
    }
    // The close button once the presentation is over.
    if (pp >= 8) {
        const double s = btn_s.num(0);
        eng::draw_sprite_ext(sprite_of("spr_ui_btn"), 0, X(570), Y(1060), 1.2 * s * k, 1.2 * s * k, 0, 0xFFFFFF, a);
        // The exit picture, as on the shops' leave button, so the plain disc reads as the way on.
        eng::draw_sprite_ext(sprite_of("spr_shop_icon"), 0, X(570), Y(1060), 1.2 * s * k, 1.2 * s * k, 0, 0xFFFFFF, a);
    }
    eng::draw_set_alpha(1);
    eng::draw_set_colour(0xFFFFFF);
}

ui_result* open_lord_result(const enemy& lord, double hp_kept, double hit_rate, double seconds) {
    ui_result* r = eng::instance_create<ui_result>(360, 640);
    if (!r->alive()) return nullptr;
    const double kept = std::floor(hp_kept);
    const double hp_goal = get_blife(lord.big_boss), hit_goal = get_bmiss(lord.big_boss);
    const double time_goal = get_btime(lord.big_boss);
    struct Goal {
        std::size_t icon;
        double value, goal;
        bool met;
        const char* unit;
    } goals[] = {{2, kept, hp_goal, kept >= hp_goal, "%"},
                 {3, hit_rate, hit_goal, hit_rate >= hit_goal, "%"},
                 {4, seconds, time_goal, seconds <= time_goal, "s"}};
    for (const Goal& g : goals) {
        r->icon_suc.set(g.icon, g.met ? 1 : 0);
        r->icon_text.set(g.icon, eng::Value(eng::num_to_text(g.value) + "/" + eng::num_to_text(g.goal) + g.unit));
        if (g.value == g.goal) r->sp_ac_count += 1;
    }
    // Won with nothing left, or in a blink.
    if (kept == 0) ac_aac(*r, 180);
    if (seconds <= 3) ac_aac(*r, 195);
    return r;
}

}  // namespace game
