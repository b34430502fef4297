#include "player/pending.h"

#include "art/art.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/sys_all.h"
#include "engine/gfx/draw.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "player/player.h"
#include "run/system.h"

namespace game::pending {

double setting(std::string_view name, double fallback) {
    sys_ALL* app = eng::first<sys_ALL>();
    if (!app || !app->has_field(name)) return fallback;
    return app->get_field(name).num();
}

eng::Value sys_get(std::string_view name) {
    system* s = eng::first<system>();
    return s ? s->get_field(name) : eng::Value{};
}

double sys_num(std::string_view name) { return sys_get(name).num(); }

void sys_set(std::string_view name, const eng::Value& v) {
    if (system* s = eng::first<system>()) s->set_field(name, v);
}

double get_map_cc(double) { return 0xFFFFFF; }
void quest_ck(double, double) {}
void fire_e(eng::Instance&, double) {}
bool ui_panel_open() { return false; }
bool ui_isopen() { return global.G_UI_ISOPEN == 1; }
bool boss_arena_reached(const player&) { return false; }
void c_ef_blured(double, double, double, double) {}
void c_ef_qq(double, double, double, double, double) {}
void ef_cancel(double, double) {}
void ef_text(double, double, std::string_view) {}
void step_ef(eng::Instance&, double) {}
void star_burst(double, double, double) {}
void akss_ef(double) {}
void overlay_view_ok() {}
bool on_desktop() { return true; }
double get_gfl(double) { return 4; }
double s_get_bg_color() { return eng::irand(255); }
void RD_SEED_SET(double) {}
void map_sp_do(player& self) { s_set_atr(self, 1); }

namespace {
struct GunRow {
    double atk, asp, len, angle, num;
};
GunRow row_of(double gun) {
    if (gun == 1) return {10, 0.3, 130, 0.02, 0};
    return {15, 0.35, 150, 0.02, 20};
}
double sum(const eng::GArray& a) {
    double s = 0;
    for (std::size_t i = 0; i < 7; ++i) s += a.num(i);
    return s;
}
}  // namespace

void s_set_atr(player& self, double) {
    double gun = global.g_gunid;
    GunRow r = row_of(gun);
    self.p_patk.set(1, r.atk);
    self.p_asp.set(1, r.asp);
    self.p_gunlen.set(1, r.len);
    self.p_angle.set(1, r.angle);
    self.p_num.set(1, r.num);
    if (gun == 8 && self.base_gunid < 8) self.base_gunid = 8;
    if (gun == 44) self.base_gunid = 44;
    self.r_patk = sum(self.p_patk) - self.p_patk.num(2);
    self.r_gunlen = sum(self.p_gunlen) * self.s_map_v.num(5);
    self.r_angle = sum(self.p_angle);
    double mult = 1;
    for (std::size_t i = 0; i < 7; ++i)
        if (i != 1) mult += self.p_asp.num(i);
    self.r_asp = self.p_asp.num(1) * mult;
    set_v2s(3, self.r_patk);
    self.jumpv = sum(self.p_pjump);
    self.jumpnum = std::max(0.0, sum(self.p_jumpnum));
    self.sprg = s_qq(static_cast<int>(gun));
    self.sprg_yoffset = self.gunlen2 = eng::sprite_get_yoffset(static_cast<int>(self.sprg));
}

void s_set_gnum(player& self) {
    GunRow r = row_of(global.g_gunid);
    self.p_num.set(1, r.num);
    self.r_num = sum(self.p_num);
    set_v2s(4, s_is_useqq(global.g_gunid) ? self.r_num : 0);
}

double s_item_do(double, double) { return 0; }
void s_get_item(double) {}
double s_out_isex(double) { return 0; }

}  // namespace game::pending
