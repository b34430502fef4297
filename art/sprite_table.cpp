#include "art/sprite_table.h"

#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "art/companion_art.h"
#include "art/gun_count.h"
#include "art/gun_look.h"
#include "art/lord_figures.h"
#include "art/lord_sprites.h"
#include "art/map_art.h"
#include "art/pet_art.h"
#include "art/hero_page_art.h"
#include "art/theatre_art.h"
#include "art/sea_beast_art.h"
#include "art/serpent_art.h"
#include "art/thorn_art.h"
#include "art/costume_hazard_art.h"

namespace game {

using eng::MaskShape;
using F = ArtFamily;

GunLook gun_look(int id) {
    using K = GunKind;
    static constexpr K kinds[] = {
        K::pistol,
        K::pistol,  K::revolver, K::smg,     K::shotgun, K::rifle,   K::smg,     K::sniper,  K::heavy,     // 1-8
        K::pistol,  K::smg,      K::rifle,   K::rifle,   K::shotgun, K::energy,  K::sniper,  K::heavy,     // 9-16
        K::revolver, K::energy,  K::smg,     K::cannon,  K::rifle,   K::shotgun, K::smg,     K::heavy,     // 17-24
        K::pistol,  K::energy,   K::rifle,   K::energy,  K::shotgun, K::sniper,  K::smg,     K::heavy,     // 25-32
        K::bow,     K::revolver, K::cannon,  K::sniper,  K::energy,  K::rifle,   K::heavy,   K::smg,       // 33-40
        K::energy,  K::sniper,   K::rifle,   K::cannon,  K::pistol,  K::heavy,   K::energy,  K::shotgun,   // 41-48
        K::bow,     K::cannon,   K::rifle,   K::special, K::energy,  K::sniper,  K::heavy,   K::cannon,    // 49-56
    };
    static_assert(std::size(kinds) == kGunCount + 1, "every gun has its kind of look");
    if (id < 1 || id > kGunCount) id = 1;
    GunLook g;
    g.kind = kinds[id];
    switch (g.kind) {
        case K::pistol: g.w = 64; g.h = 150; break;
        case K::revolver: g.w = 72; g.h = 176; break;
        case K::smg: g.w = 84; g.h = 214; break;
        case K::rifle: g.w = 84; g.h = 290; break;
        case K::shotgun: g.w = 92; g.h = 276; break;
        case K::sniper: g.w = 80; g.h = 360; break;
        case K::heavy: g.w = 132; g.h = 300; break;
        case K::energy: g.w = 104; g.h = 240; break;
        case K::cannon: g.w = 140; g.h = 264; break;
        case K::bow: g.w = 132; g.h = 250; break;
        case K::special: g.w = 110; g.h = 260; break;
    }
    g.pivot = static_cast<int>(g.h * 0.62);
    g.grade = id <= 8 ? 0 : id <= 16 ? 1 : id <= 24 ? 2 : id <= 40 ? 3 : 4;
    return g;
}

namespace {

struct Builder {
    std::vector<SpriteDef> out;

    SpriteDef& add(const std::string& name, int w, int h, double xo, double yo, int frames, F fam, int id = 0,
                   double scale = 1) {
        SpriteDef d = family_entry(fam, name.c_str(), w, h, xo, yo, frames, id);
        d.scale = scale;
        out.push_back(std::move(d));
        return out.back();
    }
    // Centred origin, the usual case for effects, icons and bullets.
    SpriteDef& mid(const std::string& name, int w, int h, int frames, F fam, int id = 0, double scale = 1) {
        return add(name, w, h, w / 2.0, h / 2.0, frames, fam, id, scale);
    }
};

SpriteDef& shape(SpriteDef& d, MaskShape s, double l, double t, double r, double b) {
    d.shape = s;
    d.bl = l;
    d.bt = t;
    d.br = r;
    d.bb = b;
    return d;
}
SpriteDef& num(SpriteDef& d, int n) {
    d.number = n;
    return d;
}

std::string four(int n) {
    std::string s = std::to_string(n);
    while (s.size() < 4) s.insert(s.begin(), '0');
    return s;
}

void add_figures(Builder& b) {
    // Heroes and outfits share one frame so any head sits on any body: the body hangs down
    // from the neck line (origin at its top), the head stands on it (origin near its bottom).
    // They are drawn at about 0.35, so 190 px of body reads as a 66 px hero on screen.
    auto head = [&](std::string name, int id, int variant) -> SpriteDef& {
        SpriteDef& d = b.add(std::move(name), 200, 180, 100, 172, 1, F::hero_head, id, 0.35);
        d.variant = variant;
        // The head is round: a circle keeps head hits fair whichever way it faces.
        return shape(d, MaskShape::circle, 22, 8, 178, 172);
    };
    auto body = [&](std::string name, int id, int variant) -> SpriteDef& {
        SpriteDef& d = b.add(std::move(name), 190, 170, 95, 0, 1, F::hero_body, id, 0.35);
        d.variant = variant;
        // Torso and legs fill a box; the hands do not count as body.
        return shape(d, MaskShape::box, 35, 0, 155, 170);
    };
    // Heroes 0-12: head s_hero_(2h), body s_hero_(2h+1); hero ids are 100 + h for the painter.
    for (int h = 0; h <= 12; ++h) {
        head("s_hero_" + std::to_string(2 * h), 100 + h, 0);
        SpriteDef& bd = body("s_hero_" + std::to_string(2 * h + 1), 100 + h, 0);
        // Hero 0's body is the light one that takes the theme tint.
        if (h == 0) num(bd, 547);
    }
    head("s_hero_181", 109, 2);
    body("s_hero_191", 109, 2);
    num(head("spr_hero9_head_a", 109, 3), 564);
    num(body("spr_hero9_body_a", 109, 3), 565);
    num(head("spr_hero9_head_b", 109, 4), 566);
    num(body("spr_hero9_body_b", 109, 4), 567);
    // Outfits 1-35: head s_of_(2n-1), body s_of_(2n); awakened looks aheadNNNN / abodyNNNN.
    for (int n = 1; n <= 35; ++n) {
        head("s_of_" + std::to_string(2 * n - 1), n, 0);
        body("s_of_" + std::to_string(2 * n), n, 0);
    }
    for (int n = 1; n <= 35; ++n) {
        head("ahead" + four(n), n, 1);
        body("abody" + four(n), n, 1);
    }

    // The plain soldier. Its body is drawn at half width, so it is painted twice as wide.
    // The body box is what a shot must overlap; the hit is a head hit above the neck line.
    shape(num(b.add("spr_enemy_body", 120, 60, 60, 0, 1, F::enemy_body, 0, 1), 382), MaskShape::box, 0, 0, 120, 60);
    // An ellipse matches the round helmet, so shots that graze its corners miss. The origin
    // is the neck's foot: the gun is held on that line, so the chin sits above it.
    shape(num(b.add("spr_enemy_head", 60, 68, 30, 66, 1, F::enemy_head, 0, 1), 384), MaskShape::ellipse, 2, 6, 58, 52);
    // Placeholder pieces: nothing drawn, for lords without a head or a body of their own.
    num(b.mid("spr_none", 4, 4, 1, F::blank), 383);
    num(b.mid("spr_blank", 4, 4, 1, F::blank), 18);

    // Trait bosses 1-50: head s_boss_(2i-1), body s_boss_(2i); drawn at 0.7-0.9.
    for (int i = 1; i <= 50; ++i) {
        shape(b.add("s_boss_" + std::to_string(2 * i - 1), 110, 100, 55, 92, 1, F::boss_head, i, 0.8),
              MaskShape::ellipse, 8, 4, 102, 96);
        shape(b.add("s_boss_" + std::to_string(2 * i), 130, 110, 65, 0, 1, F::boss_body, i, 0.8),
              MaskShape::box, 15, 0, 115, 110);
    }
    // Devils 1-7, drawn at 0.6, so a little larger.
    for (int i = 1; i <= 7; ++i) {
        shape(b.add("s_sin_head" + std::to_string(i), 140, 128, 70, 118, 1, F::boss_head, 50 + i, 0.6),
              MaskShape::ellipse, 10, 6, 130, 124);
        shape(b.add("s_sin_body" + std::to_string(i), 160, 150, 80, 0, 1, F::boss_body, 50 + i, 0.6),
              MaskShape::box, 20, 0, 140, 150);
    }
    // Lords' heads and bodies, named by number in the lord set-up. A number an earlier lord
    // already named, or spr_none, is no picture of this lord's own; the puppets and the sea
    // beast carry their own cut pieces.
    std::unordered_set<int> named{383};   // spr_none
    auto is_sea_beast_piece = [](const std::string& name) {
        for (const art_detail::SeaBeastDef& p : art_detail::sea_beast_defs())
            if (name == p.name) return true;
        return false;
    };
    for (const LordSprites& l : lord_sprite_numbers()) {
        const std::string lord = "spr_lord" + std::to_string(l.lord);
        const bool pieces = art_detail::is_lord_figure(lord + "_body") || art_detail::is_lord_figure(lord + "_head");
        const bool head = l.head > 0 && named.insert(l.head).second;
        const bool body = l.body > 0 && named.insert(l.body).second;
        if (pieces) continue;
        if (head)
            shape(num(b.add(lord + "_head", 200, 180, 100, 168, 1, F::lord_head, l.lord, 0.9), l.head),
                  MaskShape::ellipse, 14, 8, 186, 176);
        if (body && !is_sea_beast_piece(lord + "_body"))
            shape(num(b.add(lord + "_body", 240, 250, 120, 0, 2, F::lord_body, l.lord, 0.9), l.body),
                  MaskShape::box, 30, 0, 210, 250);
    }
    // The deep-sea beast's own pieces.
    for (const art_detail::SeaBeastDef& p : art_detail::sea_beast_defs()) {
        SpriteDef& d = b.add(p.name, p.w, p.h, p.xo, p.yo, p.frames, F::lord_piece, 61, 0.9);
        if (p.number >= 0) num(d, p.number);
        d.shape = MaskShape::circle;
    }
    // The wind temple's serpent and dragon.
    for (const art_detail::SerpentDef& p : art_detail::serpent_defs())
        b.add(p.name, p.w, p.h, p.xo, p.yo, p.frames, F::lord_piece, 68, 0.9).shape = MaskShape::circle;
    // The thorn hills' stems stand on their foot; a bullet hits a stalk anywhere along it.
    for (const art_detail::SeaBeastDef& p : art_detail::thorn_stem_defs())
        shape(b.add(p.name, p.w, p.h, p.xo, p.yo, p.frames, F::lord_piece, 62, 0.9), MaskShape::box, p.w * 0.25, 0,
              p.w * 0.75, p.h);
    for (const art_detail::SeaBeastDef& p : art_detail::costume_hazard_defs())
        b.add(p.name, p.w, p.h, p.xo, p.yo, p.frames, F::lord_piece, 69, 0.9);
    // Lord pieces drawn by the lords' own layers.
    static const char* pieces[] = {
        "bbs_0_ear", "bbs_0_eye", "bbs_0_mouth", "bbs_10_body", "bbs_10_eye", "bbs_10_head", "bbs_10_mask",
        "bbs_21_eye", "bbs_21_flower1", "bbs_21_flower2",
        "bbs_21_flower3", "bbs_21_flower4", "bbs_2_eye", "bbs_2_flower", "bbs_2_flower1", "bbs_2_flower2",
        "bbs_2_hair1", "bbs_2_hair2", "bbs_2_hair3", "bbs_3_backhair",
        "bbs_3_eye", "bbs_3_hair", "bbs_3_headwear", "bbs_3_wind", "bbs_4_eye", "bbs_4_eye2",
        "bbs_4_firering", "bbs_4_hair", "bbs_4_hair2", "bbs_4_head2", "bbs_4_mouth",
        "bbs_5_body", "bbs_5_change", "bbs_5_eye", "bbs_5_flag", "bbs_5_hair", "bbs_5_hat", "bbs_6_atk",
        "bbs_6_cloak", "bbs_6_head", "bbs_6_mask", "bbs_6_weapon", "bbs_6_weapon2", "bbs_7_block", "bbs_7_body",
        "bbs_7_cloak", "bbs_7_cloak2", "bbs_7_cloak3", "bbs_7_eye", "bbs_7_hair", "bbs_7_head", "bbs_7_throne",
        "bbs_81_1", "bbs_81_2", "bbs_81_3", "bbs_81_4", "bbs_81_5", "bbs_81_6", "bbs_81_body", "bbs_81_body2",
        "bbs_81_head", "bbs_8_body", "bbs_8_body2", "bbs_8_head", "bbs_9_bhair1", "bbs_9_body", "bbs_9_cc02",
        "bbs_9_cc11", "bbs_9_cc12", "bbs_9_cc13", "bbs_9_cc14", "bbs_9_cc15", "bbs_9_cc21", "bbs_9_cc24",
        "bbs_9_cc41", "bbs_9_cc42", "bbs_9_cc43", "bbs_9_cc45", "bbs_9_cc52", "bbs_9_cc55", "bbs_9_cg1",
        "bbs_9_cg2", "bbs_9_cg3", "bbs_9_hair1", "bbs_9_head", "bbs_9_tail", "bbs_9_wing", "bbs_ds_eye",
        "bbs_ds_hat", "bbs_vi"};
    int k = 0;
    for (const char* p : pieces) {
        if (art_detail::is_lord_figure(p) || art_detail::is_serpent_piece(p)) continue;
        std::string n = p;
        int w = 160, h = 160, frames = n == "bbs_6_cloak" ? 3 : 2;
        bool bottom = false;
        if (n.find("eye") != std::string::npos) { w = 64; h = 40; }
        else if (n.find("mouth") != std::string::npos) { w = 72; h = 40; }
        else if (n.find("ear") != std::string::npos) { w = 80; h = 100; }
        else if (n.find("hand") != std::string::npos) { w = 90; h = 90; }
        else if (n.find("body") != std::string::npos || n.find("cloak") != std::string::npos) { w = 240; h = 260; }
        else if (n.find("head") != std::string::npos || n.find("hair") != std::string::npos) { w = 200; h = 180; }
        else if (n.find("throne") != std::string::npos) { w = 320; h = 360; bottom = true; }
        else if (n.find("skill_3") != std::string::npos) { w = 76; h = 700; bottom = true; }
        else if (n.find("skill_4") != std::string::npos) { w = 50; h = 416; bottom = true; }
        else if (n.find("weapon") != std::string::npos || n.find("tail") != std::string::npos) { w = 120; h = 300; }
        else if (n.find("wing") != std::string::npos) { w = 260; h = 200; }
        SpriteDef& d = bottom ? b.add(n, w, h, w / 2.0, h, frames, F::lord_piece, k, 0.9)
                              : b.mid(n, w, h, frames, F::lord_piece, k, 0.9);
        d.shape = MaskShape::circle;
        ++k;
    }
    art_detail::add_lord_figures(b.out);
    // The thorns of lords 62 and 82 stand on the ground and grow up from it.
    b.add("bbs_2_skill_3", 76, 700, 38, 700, 2, F::lord_piece, k++, 0.9);
    b.add("bbs_2_skill_4", 50, 416, 25, 416, 2, F::lord_piece, k++, 0.9);
    // The lords' cut-in portraits: the same figures at half size, drawn scaled up inside the
    // cut-in window (65 -> 5, 66 -> 6, 67 -> 7, 68 -> 8, the final lord -> 10).
    struct Portrait {
        const char* name;
        int w, h, frames;
    };
    static const Portrait portraits[] = {
        {"bbs_5_sp_cloak", 78, 84, 1}, {"bbs_5_sp_body", 66, 72, 1}, {"bbs_5_sp_head", 60, 54, 1},
        {"bbs_5_sp_hair", 66, 48, 1}, {"bbs_5_sp_eye", 24, 14, 1}, {"bbs_5_sp_hat", 54, 48, 1},
        {"bbs_6_sp_cloak", 84, 90, 2}, {"bbs_6_sp_head", 60, 54, 1}, {"bbs_6_sp_eye", 29, 18, 1},
        {"bbs_6_sp_mask", 66, 54, 1}, {"bbs_7_sp_body", 72, 78, 1}, {"bbs_7_sp_head", 60, 54, 1},
        {"bbs_7_sp_eye", 24, 14, 1}, {"bbs_7_sp_hair", 66, 54, 1}, {"bbs_8_sp_head", 90, 78, 1},
        {"bbs_10_sp_cloak", 72, 78, 2}, {"bbs_10_sp_head", 60, 54, 1}, {"bbs_10_sp_eye", 29, 18, 2},
        {"bbs_10_sp_mask", 66, 54, 1},
    };
    for (const Portrait& p : portraits) {
        // The serpent's head hangs from its top edge: the portrait raises it by a fixed height.
        const bool hangs = std::string(p.name) == "bbs_8_sp_head";
        b.add(p.name, p.w, p.h, p.w / 2.0, hangs ? 0 : p.h / 2.0, p.frames, F::lord_piece, k++, 0.9);
    }

    // Companion pets: 12 pets of up to 7 pieces, two frames each (plain, lit).
    for (SpriteDef& d : art_detail::pet_sprite_defs()) b.out.push_back(std::move(d));
    static const char* nova[] = {"spr_nova_body", "spr_nova_ear", "spr_nova_eye", "spr_nova_hand"};
    for (int i = 0; i < 4; ++i) b.mid(nova[i], i == 0 ? 120 : 56, i == 0 ? 120 : 56, 1, F::pet_piece, 200 + i, 0.8);
}

void add_guns(Builder& b) {
    for (int id = 1; id <= kGunCount; ++id) {
        GunLook g = gun_look(id);
        // Frame 0 is the gun; frame 1 a flat light silhouette that the gun boxes tint.
        b.add("s_qq_" + std::to_string(id), g.w, g.h, g.w / 2.0, g.pivot, 2, F::gun, id, 0.25);
    }
    for (int id = 1; id <= kGunCount; ++id) {
        GunLook g = gun_look(id);
        SpriteDef& d = b.add("gun00" + std::to_string(id), g.w, g.h, g.w / 2.0, g.pivot, 2, F::gun, id, 0.25);
        d.variant = 1;
    }
}

void add_bullets(Builder& b) {
    // Bullets point along +x (their direction). Round bullets hit with a circle; long ones
    // with a capsule along their length so a needle does not hit sideways.
    auto round = [&](std::string name, int n, int size, double r, int id, int frames = 1) -> SpriteDef& {
        SpriteDef& d = b.mid(std::move(name), size, size, frames, F::bullet, id, 0.4);
        double c = size / 2.0;
        shape(d, MaskShape::circle, c - r, c - r, c + r, c + r);
        if (n >= 0) num(d, n);
        return d;
    };
    auto longb = [&](std::string name, int n, int w, int h, int id) -> SpriteDef& {
        SpriteDef& d = b.mid(std::move(name), w, h, 1, F::bullet, id, 0.4);
        shape(d, MaskShape::capsule, w * 0.08, h * 0.2, w * 0.92, h * 0.8);
        if (n >= 0) num(d, n);
        return d;
    };
    // The plain bullet: every erasing rule tests for this one.
    round("spr_bullet_plain", 331, 60, 20, 0, 4);
    longb("spr_bullet_tracer", 340, 84, 36, 1);
    round("spr_bullet_ember", 342, 64, 20, 2, 4);
    round("spr_bullet_star", 341, 72, 24, 3);
    longb("spr_bullet_bolt", 343, 96, 44, 4);
    round("spr_bullet_ringorb", 344, 80, 26, 5);
    longb("spr_bullet_needle", 346, 100, 28, 6);
    longb("spr_bullet_arrow", 348, 96, 40, 7);
    round("spr_bullet_orb", 349, 64, 22, 8);
    // The summons' own picture (orbs, hostile orbs); turrets hit with it too.
    shape(b.mid("spr_jj", 96, 96, 1, F::summon, 0, 0.5), MaskShape::circle, 12, 12, 84, 84);
    b.mid("spr_jj_shield", 64, 64, 1, F::summon, 1, 1.6);
    round("spr_bullet_petal", 369, 80, 26, 9);
    longb("spr_bullet_lance", 370, 112, 40, 10);
    round("spr_bullet_wisp", 336, 80, 26, 11);
    // The sun of the flame lord: a big slow orb, hit area smaller than its glow.
    round("spr_bullet_sun", 334, 256, 80, 12);
    // The first lords' big orbs: fired at 1.5 to 3.5, so the picture itself stays small.
    round("spr_bullet_void", 582, 64, 18, 13);
    round("spr_bullet_bubble", 584, 64, 24, 14, 4);
    longb("spr_bullet_shard", 590, 96, 44, 15);
    round("spr_projectile", -1, 64, 20, 16);
    round("spr_ball", -1, 96, 34, 17);
    round("spr_buble", -1, 96, 36, 14);
    round("spr_qq_bomb", -1, 48, 18, 18);
    longb("spr_qq_knife", -1, 96, 32, 19);
    longb("spr_qq_stab2", -1, 100, 30, 20);
    round("spr_qq_star", -1, 48, 16, 21);
    round("spr_qq_star2", -1, 48, 16, 21);
    round("spr_p_ice", -1, 64, 22, 22, 5);
    round("spr_ef_snow2", -1, 96, 32, 23);
    round("spr_ef_snow3", -1, 80, 28, 22);
    round("spr_circle", -1, 64, 24, 24);
    round("spr_circle_small", -1, 32, 12, 24);
    round("spr_blured_c", -1, 64, 22, 25);
    round("spr_ice_orb_a", 392, 72, 24, 22);
    round("spr_ice_orb_b", 393, 72, 24, 22);
    round("spr_ice_orb_c", 394, 72, 24, 22);
    round("bbs_4_bu", -1, 80, 26, 26);
    round("bbs_4_fireball", -1, 128, 40, 26);
    // The snake lord's spit: a small pale bubble tinted by its maker. It swells to about eight
    // times this size as it flies, so the picture and its circle start small.
    round("p_pp", -1, 16, 6, 27);
}

void add_effects(Builder& b) {
    // Effects are centred; they animate over their frames.
    static const char* hits[] = {"spr_ef_hit", "spr_ef_hit2", "spr_ef_hit3", "spr_ef_hit4", "spr_ef_hit5",
                                 "spr_ef_hit6", "spr_ef_hit7", "spr_ef_hit8", "spr_ef_hit9", "spr_ef_hit10",
                                 "spr_ef_hit11", "spr_ef_splash", "spr_ef_basorb", "spr_ef_claw",
                                 "spr_ef_flash", "spr_ef_light", "spr_ef_xuli", "spr_ef_snow1", "spr_ef_lfire"};
    int k = 0;
    for (const char* h : hits) {
        // The flash washes the whole screen: drawn at twice its size on the screen's centre.
        const bool wash = std::string_view(h) == "spr_ef_flash";
        SpriteDef& d = wash ? b.mid(h, 360, 640, 6, F::effect, k++, 1) : b.mid(h, 128, 128, 6, F::effect, k++, 1);
        d.shape = MaskShape::circle;   // some bullets wear an effect picture
        if (wash) d.variant = 2;
    }
    b.mid("spr_ef_cullet", 64, 64, 2, F::effect, k++);
    // The hole swallows what its disc covers: a circle of the whole picture's width.
    b.mid("spr_ef_blackhole", 192, 192, 4, F::ring, 1).shape = MaskShape::circle;
    b.mid("spr_ef_safe", 128, 128, 4, F::ring, 2);
    b.mid("spr_weak", 48, 48, 1, F::ring, 3);   // a lord's weak point; hit within 0.4 of its width
    b.mid("spr_r_lock", 128, 128, 1, F::ring, 3);
    b.mid("spr_shut", 128, 128, 1, F::ring, 4);
    b.mid("spr_bar_res", 128, 128, 1, F::ring, 6);
    b.mid("spr_ss", 128, 128, 1, F::ring, 7);
    b.mid("spr_te", 128, 128, 2, F::ring, 8);
    b.mid("spr_ui_circle", 196, 196, 2, F::ring, 9);   // the event wheel's button: hit radius 97
    b.mid("spr_ss_icon", 128, 128, 1, F::ring, 10);
    b.mid("spr_bigmoon", 256, 256, 1, F::ring, 11);
    num(b.mid("spr_circle_fx", 64, 64, 4, F::ring, 12), 337);
    b.mid("spr_glow", 128, 128, 1, F::glow, 0);
    num(b.mid("spr_flare", 64, 64, 4, F::glow, 1), 585);
    num(b.mid("spr_fireball", 64, 64, 4, F::glow, 2), 586);
    num(b.mid("spr_pixel", 16, 16, 4, F::glow, 3), 587);
    num(b.mid("spr_awake_mote", 64, 64, 1, F::glow, 4), 808);
    b.add("spr_lamp", 256, 512, 128, 0, 1, F::glow, 5);
    num(b.mid("spr_star", 64, 64, 6, F::spark, 0), 4);
    b.mid("spr_spark", 64, 64, 1, F::spark, 1);
    num(b.mid("spr_twinkle", 32, 32, 4, F::spark, 2), 579);
    num(b.mid("spr_diamond", 32, 32, 1, F::spark, 3), 594);
    num(b.mid("spr_shock", 64, 64, 1, F::spark, 4), 338);
    // Lightning strips are stretched along their length (120 px a unit), origin at one end.
    num(b.add("spr_lightning", 120, 32, 0, 16, 4, F::streak, 0), 375);
    b.add("spr_ef_thunder1", 120, 32, 0, 16, 4, F::streak, 1);
    b.add("spr_ef_thunder2", 64, 512, 32, 512, 4, F::streak, 2);
    b.mid("spr_ef_thunder11", 128, 128, 4, F::glow, 6);
    b.mid("spr_ui_hit", 256, 64, 1, F::streak, 3);
    // Particle looks the catalogue names by number, and the marks of the floating numbers.
    num(b.mid("spr_leaf", 32, 32, 1, F::spark, 3), 588);
    num(b.mid("spr_note", 32, 32, 1, F::spark, 1), 580);
    num(b.mid("spr_plume", 48, 48, 1, F::glow, 3), 591);
    num(b.mid("spr_tuft", 48, 48, 1, F::glow, 4), 592);
    b.mid("s_star", 64, 64, 1, F::spark, 0);
    b.mid("p_lstar", 128, 128, 1, F::spark, 1);
    b.mid("spr_ef_heart", 192, 192, 2, F::heart, 1);
    b.mid("spr_ef_energy", 64, 64, 16, F::spark, 2);
    // The gleam covers the boss HP bar (y 97-141 for a sheen drawn at y 100).
    b.add("spr_bar_ef", 48, 44, 24, 3, 1, F::streak, 4);
}

void add_scenery(Builder& b) {
    // Map 0's stair is one wide frame the stair cuts a 635 px strip from (rows 240 - h down).
    b.add("spr_bg_0", 640, 330, 0, 0, 1, F::stair0, 0, 1);
    // Maps 1-10: frame 0 the front face, frame 1 the tread; drawn as a mirrored pair about
    // the left edge, so one frame is half a stair.
    for (int m = 1; m <= 10; ++m) num(b.add("spr_bg_" + std::to_string(m), 300, 340, 0, 0, 2, F::stair, m, 1), 397 + m);
    static const char* bbg[] = {
        "bbg_0_1", "bbg_10_5", "bbg_10_6", "bbg_10_7", "bbg_10_8", "bbg_1_1", "bbg_1_2", "bbg_1_3", "bbg_1_4",
        "bbg_1_5", "bbg_1_6", "bbg_2_1", "bbg_2_10", "bbg_2_11", "bbg_2_15", "bbg_2_2", "bbg_2_3", "bbg_2_4",
        "bbg_2_5", "bbg_2_6", "bbg_2_7", "bbg_2_8", "bbg_2_9", "bbg_3_1", "bbg_3_2", "bbg_3_3", "bbg_3_4",
        "bbg_3_5", "bbg_4_1", "bbg_4_13", "bbg_4_2", "bbg_4_4", "bbg_4_5", "bbg_4_6", "bbg_4_7", "bbg_4_9",
        "bbg_5_0", "bbg_5_1", "bbg_5_2", "bbg_5_3", "bbg_5_4", "bbg_5_5", "bbg_5_6", "bbg_5_7", "bbg_5_8",
        "bbg_5_9", "bbg_6_0", "bbg_6_1", "bbg_6_10", "bbg_6_2", "bbg_6_3", "bbg_6_4", "bbg_6_5", "bbg_7_1",
        "bbg_7_10", "bbg_7_5", "bbg_8_1", "bbg_8_10", "bbg_8_5", "bbg_8_6", "bbg_8_7", "bbg_9_1", "bbg_9_10",
        "bbg_9_5", "bbg_part_1_1", "bbg_part_1_4", "bbg_part_1_5", "bbg_part_1_6", "bbg_part_1_7",
        "bbg_part_1_8", "bbg_part_1_9"};
    // The maps' own art first; the names it paints leave the plain look below.
    std::unordered_set<std::string> painted;
    for (const art_detail::MapArtDef& m : art_detail::map_art_defs()) {
        SpriteDef& d = b.add(m.name, m.w, m.h, m.xo, m.yo, m.frames, F::map_art);
        if (m.number >= 0) num(d, m.number);
        painted.insert(m.name);
    }
    int k = 0;
    for (const char* n : bbg) {
        std::string s = n;
        if (painted.count(s)) continue;
        int map = 0;
        if (s.rfind("bbg_part_", 0) == 0) map = 1;
        else map = std::stoi(s.substr(4));
        // Scenery stands on its foot line.
        // Only a few pieces have a second look (the rules pick frame 1 of them).
        int frames = (s == "bbg_4_2" || s == "bbg_part_1_9") ? 2 : 1;
        SpriteDef& d = b.add(s, 256, 256, 128, 256, frames, F::scenery, k++, 1);
        d.variant = map;
    }
    // The storm sky is a tile.
    b.add("bbg_4_8", 256, 256, 0, 0, 1, F::sky, 4);
    SpriteDef& far = b.add("spr_bbg_5", 720, 300, 360, 300, 1, F::scenery, 104);
    far.variant = 0;
    b.add("spr_bg_sky", 64, 256, 0, 0, 1, F::gradient, 0);
    // Props: swaying ones stand on their foot so the sway pivots there.
    auto prop = [&](std::string n, int number, int id) {
        SpriteDef& d = b.add(std::move(n), 128, 128, 64, 128, 1, F::prop, id, 1);
        if (number >= 0) num(d, number);
    };
    prop("spr_prop_lamp", 416, 0);
    prop("spr_prop_jar", 419, 1);
    prop("spr_jar_a", 420, 2);
    prop("spr_jar_b", 421, 3);
    prop("spr_jar_c", 422, 4);
    for (int i = 0; i < 5; ++i) prop("spr_prop_flower_" + std::to_string(i + 1), 449 + i, 20 + i);
    // The other maps' stair props: shrubs and stones in the painter's default look.
    for (int n : {414, 415, 418}) prop("spr_prop_" + std::to_string(n), n, 40 + n % 40);
    prop("spr_p_1", -1, 1);
    prop("spr_p_h", -1, 5);
}

void add_pickups_and_ui(Builder& b) {
    // Pickups and small icons.
    num(b.mid("spr_coin", 48, 48, 1, F::coin, 0), 7);
    b.mid("spr_ui_coin3", 64, 64, 1, F::coin, 1);
    b.mid("s_qqnum", 48, 48, 1, F::icon_set, 900);
    num(b.mid("spr_pick_heart", 48, 48, 1, F::heart, 0), 378);
    b.mid("full_heart", 64, 64, 1, F::heart, 1);
    b.mid("spr_heart_white", 64, 64, 1, F::heart, 2);   // a pale heart for tinted pickups
    num(b.mid("spr_pick_attack", 48, 48, 1, F::icon_set, 901), 9);
    num(b.mid("spr_pick_ammo", 48, 48, 1, F::icon_set, 902), 10);
    num(b.mid("spr_pick_treasure", 48, 48, 1, F::icon_set, 903), 396);
    b.mid("spr_ui_hp", 48, 48, 1, F::icon_set, 904);   // the run panel's HP gain
    num(b.mid("spr_pick_elf", 48, 48, 1, F::gem, 0), 335);
    b.mid("spr_elf", 64, 64, 2, F::gem, 1);
    b.mid("spr_element", 64, 64, 8, F::gem, 2);
    b.mid("spr_element2", 64, 64, 8, F::gem, 3);

    // Icon sheets: one icon per frame.
    struct Sheet {
        const char* name;
        int size, frames, id;
    };
    static const Sheet sheets[] = {
        {"spr_item", 64, 100, 1},          // treasures 1-100, frame = id - 1
        {"spr_box_icon", 96, 24, 2},       {"spr_box_icon3", 96, 12, 3},  {"spr_ui_event_icon", 128, 12, 4},
        {"spr_rune", 64, 11, 5},           {"spr_ui_res", 64, 3, 6},      {"spr_ui_res_w", 64, 4, 7},
        {"spr_rank", 64, 7, 8},            {"spr_flag", 96, 50, 9},       {"spr_border", 96, 150, 10},
        {"spr_icon", 64, 150, 11},          {"spr_pet_icon", 64, 12, 12},  {"spr_sin_icon", 64, 7, 13},
        {"spr_mode_skill", 64, 8, 14},     {"spr_sp_icon12", 64, 8, 15},  {"spr_acher_skill", 64, 8, 16},
        {"spr_music_icon", 64, 1, 17},     {"spr_icon_ak", 64, 1, 18},    {"spr_skull", 64, 1, 19},
        {"spr_boss_icon", 64, 1, 20},      {"spr_headshot2", 64, 1, 21},
    };
    for (const Sheet& s : sheets) b.mid(s.name, s.size, s.size, s.frames, F::icon_set, s.id);
    // A rune is set off by the bullets that overlap it: a round token, a little inside its picture.
    for (SpriteDef& d : b.out)
        if (d.name == "spr_rune") shape(d, MaskShape::circle, 6, 6, 58, 58);
    b.mid("spr_top", 96, 48, 150, F::icon_set, 22);
    b.mid("spr_shop_icon", 96, 96, 6, F::icon_set, 960);   // floor shop: leave, refresh, enemies, bag, save, lock
    b.mid("spr_headshot", 160, 64, 1, F::banner, 5);
    for (int i = 0; i <= 10; ++i) {
        b.mid("spr_qq_rank_" + std::to_string(i), 64, 64, 1, F::icon_set, 30 + i);
        b.mid("spr_out_rank_" + std::to_string(i), 64, 64, 1, F::icon_set, 50 + i);
    }
    for (int i = 0; i <= 9; ++i) b.mid("spr_m_" + std::to_string(i), 64, 64, 6, F::emoji, i);
    b.mid("spr_m_z", 64, 64, 1, F::emoji, 10);

    // Speech bubbles (frame 0 the body, 1 and 2 decorations), the cut-in panel (face,
    // shadow, window; its origin is the bottom left), its backdrop and the tutorial markers.
    b.mid("spr_dialog", 50, 50, 3, F::dialogue, 0);
    b.mid("spr_dialog2", 60, 40, 3, F::dialogue, 1);
    b.add("spr_sp_dialog", 900, 526, 0, 526, 3, F::dialogue, 2);
    b.add("spr_sp_back", 128, 128, 0, 0, 2, F::dialogue, 3);
    b.add("spr_sp_mask", 220, 300, 110, 300, 1, F::dialogue, 4);
    b.add("spr_guide_finger", 64, 96, 32, 6, 1, F::dialogue, 5);
    b.mid("spr_guide_ripple", 128, 128, 1, F::dialogue, 6);
    b.mid("spr_guide_chart", 300, 200, 1, F::dialogue, 7);
    b.add("spr_ui_guide", 360, 640, 0, 0, 4, F::dialogue, 8);   // handbook pages, shown doubled
    b.mid("spr_ui_guide_btn", 128, 128, 2, F::dialogue, 9);   // handbook close, arrow (pointing down)

    // Gears.
    b.mid("spr_gear", 64, 64, 3, F::gear, 0);
    num(b.mid("spr_gear_small", 64, 64, 3, F::gear, 1), 744);
    b.mid("spr_big_gear", 256, 256, 1, F::gear, 2);
    b.mid("spr_big_gear2", 256, 256, 1, F::gear, 3);

    // Buttons: round ones carry an icon per frame; rectangular and long ones are plain and
    // tinted by the screens.
    SpriteDef& btn = b.mid("spr_ui_btn", 128, 128, 16, F::button_round, 0);
    btn.shape = MaskShape::circle;
    b.mid("spr_ui_longbtn", 400, 100, 1, F::button_long, 0);
    b.mid("spr_box_btn", 240, 96, 1, F::button_rect, 0);
    b.mid("spr_btn_rec", 240, 240, 1, F::button_rect, 1);

    // Plates, banners and dividers (light, so the theme colour tints them).
    b.mid("spr_notice", 720, 200, 1, F::plate, 0);
    b.mid("spr_up_box", 640, 700, 1, F::plate, 1);
    b.mid("spr_ui_3dbg", 600, 800, 1, F::plate, 2);
    b.mid("spr_qqinfo", 400, 400, 1, F::plate, 3);
    b.mid("spr_box_info_1", 160, 120, 1, F::plate, 4);
    b.mid("spr_box_info_2", 160, 120, 1, F::plate, 5);
    b.mid("spr_ui_res_help", 180, 80, 1, F::plate, 6);
    // The top bar leaves the corners to the toggles and the pause key; about as wide as the
    // badge banner's text measure (312 at scale 1).
    b.mid("spr_rec_info_1", 320, 64, 1, F::banner, 0);
    b.mid("spr_rec_info_2", 320, 64, 1, F::banner, 1);
    b.mid("spr_tip", 256, 80, 1, F::banner, 2);
    b.mid("spr_upup2", 200, 60, 1, F::banner, 3);
    b.mid("spr_bar_de", 128, 32, 1, F::banner, 4);
    b.add("spr_name_plate", 294, 28, 0, 0, 1, F::banner, 6);   // the boss panel's name ribbon, drawn from its top left
    for (int i = 1; i <= 4; ++i) b.mid("spr_ui_de" + std::to_string(i), 400, 48, 1, F::divider, i);

    // Digits for the sprite font: "0123456789+-*/." one glyph a frame, origin top left.
    b.add("spr_digits", 44, 64, 0, 0, 15, F::digits, 0);

    // Plain blocks and gradients that screens stretch.
    b.add("spr_wb", 10, 10, 0, 0, 1, F::block, 0);
    b.add("spr_whitebg", 64, 64, 0, 0, 1, F::block, 1);
    b.add("spr_r_line", 10, 3, 0, 1.5, 1, F::block, 2);
    b.add("spr_3d_floor", 256, 128, 0, 0, 3, F::block, 3);   // the detail card's floor block
    b.mid("spr_3d_halo", 128, 128, 1, F::block, 4);
    b.add("spr_pause_bar", 647, 33, 0, 16.5, 2, F::block, 5);   // frame and strip, drawn from the left
    b.add("spr_pause_row", 500, 50, 10, 25, 1, F::block, 6);
    b.mid("spr_pause_quest", 64, 64, 4, F::block, 7);
    b.mid("spr_pause_icons", 128, 128, 10, F::block, 8);
    b.mid("spr_pause_icons2", 64, 64, 2, F::block, 9);
    // A dark strip one pixel wide, darkest on its foot row (the origin) and clear at its top:
    // callers stretch it across the screen by the width they want and flip it as they need.
    b.add("spr_blackbg", 1, 72, 0, 72, 1, F::gradient, 1);
    b.mid("spr_r_null", 4, 4, 1, F::blank);
    b.mid("s_ui_null", 4, 4, 1, F::blank);

    // Collision shapes of the opponent. A 10 × 10 box resting on its foot point, scaled by
    // the size rule to the head width and the head-plus-body height.
    shape(b.add("spr_mask", 10, 10, 5, 10, 1, F::mask, 0), MaskShape::box, 0, 0, 10, 10);
    shape(b.add("spr_mask2", 10, 10, 5, 10, 1, F::mask, 1), MaskShape::box, 0, 0, 10, 10);
    // The untouchable phases of a lord: nothing can overlap it.
    shape(b.add("spr_mask3", 10, 10, 5, 10, 1, F::mask, 2), MaskShape::none, 0, 0, 10, 10);
}

std::vector<SpriteDef> build() {
    Builder b;
    add_figures(b);
    add_guns(b);
    add_bullets(b);
    add_effects(b);
    add_scenery(b);
    add_pickups_and_ui(b);
    for (SpriteDef& d : art_detail::companion_sprite_defs()) b.out.push_back(std::move(d));
    for (SpriteDef& d : art_detail::hero_page_sprite_defs()) b.out.push_back(std::move(d));
    for (SpriteDef& d : art_detail::theatre_sprite_defs()) b.out.push_back(std::move(d));
    return std::move(b.out);
}

}  // namespace

const std::vector<SpriteDef>& sprite_table() {
    static const std::vector<SpriteDef> table = build();
    return table;
}

const SpriteDef* sprite_def(std::string_view name) {
    static const std::unordered_map<std::string, const SpriteDef*> by_name = [] {
        std::unordered_map<std::string, const SpriteDef*> m;
        for (const SpriteDef& d : sprite_table()) m[d.name] = &d;
        return m;
    }();
    auto it = by_name.find(std::string(name));
    return it == by_name.end() ? nullptr : it->second;
}

const SpriteDef* sprite_def_by_number(int number) {
    static const std::unordered_map<int, const SpriteDef*> by_number = [] {
        std::unordered_map<int, const SpriteDef*> m;
        for (const SpriteDef& d : sprite_table())
            if (d.number >= 0) m[d.number] = &d;
        return m;
    }();
    auto it = by_number.find(number);
    return it == by_number.end() ? nullptr : it->second;
}

double painted_factor(int spr, double rule_scale) {
    const eng::Sprite* sp = eng::sprites().peek(spr);
    const SpriteDef* d = sp ? sprite_def(sp->info.name) : nullptr;
    return d && rule_scale > 0 ? d->scale / rule_scale : 1;
}

}  // namespace game
