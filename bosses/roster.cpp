/*
 * Decides which boss id stands in which slot and how that id looks. s_get_boss_id_ini fills the
 * lines held by the run's system object, s_get_boss_id reads them by mode, and the preview panel
 * walks ten slots through that lookup to draw number, name, element and head. Element, colour,
 * scale and geometry are looked up by boss id; for size, colour and geometry a lord's script
 * record comes before the tables here. s_enemy_size turns the result into the opponent's scale and
 * hit box.
 */
#include "bosses/roster.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "art/art.h"
#include "bosses/lord.h"
#include "core/readable.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/str_catalogue.h"
#include "core/ui_button.h"
#include "core/fonts.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/system.h"
#include "run/map_route.h"

namespace game {

namespace {

// Plain truncation with no checks: a slot from outside has to pass in_line first, as a negative or
// non-finite double has no valid index.
std::size_t at(double slot) { return static_cast<std::size_t>(slot); }

// Rejects NaN, infinities, negatives, fractions and anything past the end. The finite test comes
// first so that at() never converts a bad value.
bool in_line(const eng::GArray& line, double slot) {
    return std::isfinite(slot) && slot >= 0 && slot == std::floor(slot) && at(slot) < line.size();
}

// The first value is taken out before either slot is written. Equal slots leave the line
// unchanged.
void swap_slots(eng::GArray& line, double a, double b) {
    const eng::Value va = line.get(at(a));
    line.set(at(a), line.get(at(b)));
    line.set(at(b), va);
}

using Geometry = FigureFit;

// The lords' fits are their own.
Geometry geometry_of(double id) {
    if (const LordScript* lord = lord_script(id)) return lord->record.fit;
    const int i = static_cast<int>(id);
    // Ids without a case get the default FigureFit, so a boss needs an entry here only when its
    // sprites call for an adjustment.
    switch (i) {
        case 2: case 12: case 22: return {40, 0};
        case 17: return {0, 20};
        case 18: case 43: return {0, 10};
        case 23: return {50, 0};
        case 34: return {30, 30};
        case 51: case 53: case 54: case 55: case 56: return {10, 10};
        case 52: return {20, 10};
        default: return {};
    }
}

}  // namespace

// ---- boss lines ------------------------------------------------------------------------------

double s_get_boss_id(double slot) {
    system* s = eng::first<system>();
    if (!s) return 0;
    const eng::GArray* line = nullptr;
    const double mode = global.g_mode;
    if (mode == 0 || mode == 3) {
        // Arcade fills its line beyond slot 100, but the lookup ends there. A NaN slot passes this
        // comparison and is turned away by in_line below.
        if (slot > 100) return 0;
        line = &s->bossline;
    } else if (mode == 1) {
        line = &s->timebossline;
    } else if (mode == 2) {
        line = &s->cbossline;
    }
    if (!line || !in_line(*line, slot)) return 0;
    return line->num(at(slot));
}

void s_get_boss_id_ini(system& s) {
    if (global.g_mode == 3) {
        // Starts from slot k holding boss k, then makes 8 random swaps inside each block of ten.
        // Bosses 1 to 50 therefore each appear once, and within their own block: slots 21 to 30
        // hold 21 to 30 in some order.
        for (int k = 1; k <= 50; ++k) s.bossline.set(at(k), k);
        for (int j = 0; j < 5; ++j)
            for (int k = 0; k < 8; ++k)
                swap_slots(s.bossline, 10 * j + eng::irand2(1, 10), 10 * j + eng::irand2(1, 10));
        for (int k = 51; k <= 59; ++k)
            s.bossline.set(at(k), eng::choose<double>(9, 10, 20, 21, 22, 23, 24, 26, 28, 30, 32, 33, 34,
                                                      36, 37, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
                                                      50));
        // The list is a weighting as well: 38 stands in it twice, so it comes up twice as often as
        // the others. The range covers slot 100, which is why that slot is set after this loop.
        for (int k = 60; k <= 199; ++k)
            s.bossline.set(at(k), eng::choose<double>(9, 22, 26, 29, 30, 33, 38, 40, 37, 38, 41, 42, 43,
                                                      44, 45, 47, 48, 49, 50));
        // The last boss before the arcade lord is always the hardest trait.
        s.bossline.set(100, 50);
        // Indexed by boss id, not by slot, as s_get_boss_res reads it. A boss met twice in a run
        // shows the same element both times.
        for (int k = 0; k <= 100; ++k) s.bossResLine.set(at(k), eng::irand(2));
        return;
    }
    // Clears the line before set_map_boss_id runs, so nothing that call writes is wiped again.
    for (int k = 1; k <= 121; ++k) s.bossline.set(at(k), 0);
    for (int k = 0; k <= 100; ++k) s.bossResLine.set(at(k), eng::irand(2));
    set_map_boss_id(s, 0);
}

// ---- looks ---------------------------------------------------------------------------------------

double s_get_boss_res(double id) {
    // Guide step 6 fixes the element at 1 ahead of any mode rule.
    if (global.g_guide == 6) return 1;
    const double mode = global.g_mode;
    if (mode == 0 || mode == 3) {
        system* s = eng::first<system>();
        if (!s || !in_line(s->bossResLine, id)) return 0;
        return s->bossResLine.num(at(id));
    }
    // These modes need no stored line: the element follows from the id, so id 7 gives 1 and id 9
    // gives 0.
    if (mode == 1 || mode == 2) return std::isfinite(id) ? std::fmod(std::fabs(std::floor(id)), 3) : 0;
    return 0;
}

double s_getBossColor(double id) {
    // A negative colour in a lord's record means none is set, and the id falls through to the
    // table.
    if (const LordScript* lord = lord_script(id); lord && lord->record.colour >= 0) return lord->record.colour;
    auto rgb = [](int r, int g, int b) { return static_cast<double>(eng::make_colour_rgb(r, g, b)); };
    switch (static_cast<int>(std::isfinite(id) ? id : 0)) {
        case 1: return rgb(200, 200, 200);
        case 2: return rgb(153, 57, 255);
        case 3: return rgb(198, 46, 16);
        case 4: return rgb(148, 220, 237);
        case 5: return rgb(200, 200, 2);
        case 6: return rgb(20, 200, 200);
        case 7: return rgb(216, 14, 47);
        case 8: return rgb(220, 142, 8);
        case 9: return rgb(217, 138, 0);
        case 10: return rgb(226, 79, 2);
        case 51: return rgb(217, 104, 238);
        case 52: return rgb(59, 72, 198);
        case 53: return rgb(81, 146, 217);
        case 54: return rgb(125, 224, 117);
        case 55: return rgb(240, 230, 99);
        case 56: return rgb(231, 146, 93);
        case 57: return rgb(243, 151, 196);
        // Rolled on each call, with saturation and value fixed. A caller that wants one steady
        // colour has to keep the result.
        default: return eng::make_colour_hsv(eng::random(230), 230, 250);
    }
}

double s_get_boss_size(double id) {
    if (const LordScript* lord = lord_script(id)) return lord->record.size;
    const int i = static_cast<int>(std::isfinite(id) ? id : 0);
    switch (i) {
        case 34: return 0.7;
        case 35: case 36: case 37: case 41: case 42: case 43: case 45: return 0.8;
        case 50: return 0.6;
        default: break;
    }
    // Tested before the general rule, which would give these ids 0.9. Without a case or a lord
    // record, id 20 draws at 0.7 and id 30 at 0.9.
    if (i >= 51 && i <= 57) return 0.6;
    return id > 25 ? 0.9 : 0.7;
}

// Needs sprh and sprb set beforehand, because all sizes come from those sprites. For id 0 the img
// scales already on the opponent are used as they are.
void s_enemy_size(enemy& self, double id) {
    const Geometry g = geometry_of(id);
    const LordScript* lord = lord_script(id);
    self.mask_index = sprite_of(lord && lord->record.narrow_mask ? "spr_mask2" : "spr_mask");
    const double head_w = eng::sprite_get_width(static_cast<int>(self.sprh));
    const double head_h = eng::sprite_get_height(static_cast<int>(self.sprh));
    const double body_h = eng::sprite_get_height(static_cast<int>(self.sprb));
    if (id > 0) {
        self.img_xscale = self.img_yscale = s_get_boss_size(id);
        // With a body sprite 101 high at scale 0.7, body is 70, digy -70 and the standard guny 70
        // - 28 = 42.
        self.body = (body_h - 1) * self.img_yscale;
        self.digy = -self.body;
        if (g.digy_op == Geometry::Op::set) self.digy = g.digy;
        else if (g.digy_op == Geometry::Op::add) self.digy += g.digy;
        // Added after digy is derived, so it does not move digy, but before guny, which does
        // follow the enlarged body.
        self.body += g.body_add;
        if (g.gun == Geometry::Gun::set) self.guny = g.guny;
        else if (g.gun == Geometry::Gun::standard) self.guny = self.body - self.body / 2.5;
    }
    self.heady += g.heady_add;
    // Measured in unscaled sprite pixels; img_yscale is applied below. Head 40, body 100 and fix_y
    // 10 give 13.
    self.mask_ys = (head_h + body_h - g.fix_y) / 10;
    self.mask_xs = (head_w - g.fix_x) / 10;
    self.heady += head_h;
    if (id == 0) {
        // Here the scales are already inside the sum, so image_yscale takes mask_ys directly;
        // multiplying again as in the other branch would scale the soldier twice.
        self.mask_ys = (body_h * self.img_yscale + head_h * self.img_xscale) / 10;
        self.image_yscale = self.mask_ys;
    } else {
        self.image_yscale = self.mask_ys * self.img_yscale;
    }
    self.image_xscale = self.mask_xs * self.img_xscale;
    // Comes last because a lord's own mask replaces the one measured from the sprites, and both
    // image scales have to be derived again from it.
    if (lord && lord->record.mask_xs > 0) {
        self.mask_xs = lord->record.mask_xs;
        self.mask_ys = lord->record.mask_ys;
        self.image_xscale = self.mask_xs * self.img_xscale;
        self.image_yscale = self.mask_ys * self.img_xscale;
    }
}

// ---- the preview panel -------------------------------------------------------------------------

void s_draw_bossline(double y, double alpha, double ox, double oy, double type) {
    if (alpha <= 0) return;
    system* s = eng::first<system>();
    // Design pixels through the view as it stands: the pause menu resets it to the design view,
    // but a floor shop opens under the run's camera, which has climbed and zoomed by then.
    const DesignMap m = DesignMap::now();
    auto X = [&](double x) { return m.room_x(x + ox); };
    auto Y = [&](double yy) { return m.room_y(yy + oy); };
    const double k = m.sxs;
    if (type == 0) {
        const int tint = s && s->main_ccr >= 0 ? static_cast<int>(s->main_ccr) : 0xFFFFFF;
        // The backdrop hangs from 404 above the panel's line down past its second row's names:
        // the notice plate placed as a 550-row strip hanging from that point (ours is 200 rows
        // about its middle).
        eng::draw_sprite_ext(sprite_of("spr_notice"), 0, X(360), Y(y - 404 + 275), 0.98 * k, -2.75 * k, 0, tint, alpha);
    }
    eng::draw_sprite_ext(sprite_of("spr_ui_res_help"), 0, X(80), Y(y), 0.8 * k, 0.8 * k, 0, 0xFFFFFF, alpha);
    // Three modes count one boss per five floors: floor 23 gives fifth = 4. Normal and arcade then
    // read slots 5 to 14, while mode 1 counts slots from 0 and reads 4 to 13 but prints 5 to 14.
    // The remaining branch has a boss on each floor.
    const double n = get_v2s(v2s_floor), fifth = std::floor(n / 5);
    const double mode = s ? s->n_mode : global.g_mode;
    eng::draw_set_font(fx_text_font());
    eng::draw_set_halign(eng::HAlign::centre);
    eng::draw_set_valign(eng::VAlign::middle);
    eng::draw_set_colour(0xFFFFFF);
    for (int i = 0; i < 10; ++i) {
        // Two rows of five, with centres at 205, 315, 425, 535 and 645.
        const double x = 205 + 110 * (i % 5);
        const double ey = i < 5 ? y - 50 : y + 50;
        double slot = 0, number = 0;
        if (mode == 0) {
            slot = fifth + i + 1;
            number = (s ? s->kill_boss : 0) + 1 + i;
        } else if (mode == 3) {
            slot = number = fifth + i + 1;
        } else if (mode == 1) {
            slot = fifth + i;
            number = fifth + i + 1;
        } else {
            slot = n + i;
            number = n + i + 1;
        }
        const double id = s_get_boss_id(slot);
        // An empty slot leaves a gap in the grid; the others do not close up. Without a system
        // object all ten are skipped.
        if (id <= 0) continue;
        eng::draw_set_alpha(alpha);
        // Number and name as large as a player reads, the name kept within its 110-wide slot.
        const double number_s = readable_scale(0.4);
        eng::draw_text_transformed(X(x), Y(ey + 7), eng::num_to_text(number), number_s * k, number_s * k, 0);
        const std::string name = s_get_str(5, id);
        // Measured with the font set above, so the font has to be chosen before this call. An
        // empty name has width 0, which the next line keeps out of the division.
        const double wide = eng::string_width(name);
        const double name_s = wide > 0 ? std::max(0.5, std::min(readable_scale(0.5), 106 / wide)) : 0.5;
        eng::draw_text_transformed(X(x), Y(ey + 40), name, name_s * k, name_s * k, 0);
        eng::draw_sprite_ext(sprite_of("spr_ui_res"), s_get_boss_res(id), X(x - 26), Y(ey - 20), 0.3 * k, 0.3 * k, 0,
                             0xFFFFFF, alpha);
        // Ids 51 to 57 use s_sin_head1 to s_sin_head7. The others use odd numbers, so id 3 reads
        // s_boss_5.
        const std::string head = id >= 51 && id <= 57 ? "s_sin_head" + eng::num_to_text(id - 50)
                                                      : "s_boss_" + eng::num_to_text(2 * id - 1);
        // Scaled so that a boss of size 0.7 has its head drawn at 0.6; size 0.9 gives about 0.77.
        const double sc = 0.6 * s_get_boss_size(id) / 0.7;
        eng::draw_sprite_ext(sprite_of(head), 0, X(x + 26), Y(ey), sc * k, sc * k, 0, 0xFFFFFF, 2 * alpha);
    }
    // The text alpha is drawing state shared with later draws, so it is put back to 1.
    eng::draw_set_alpha(1);
}

}  // namespace game
