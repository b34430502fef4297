/*
 * Handles the hero at 0 HP or less, from rescue to the end of the death fade. CheckPlayerIsDie
 * runs the chain in rescue, where the order of the branches is the priority and the first success
 * returns, so later ones keep their charges. Failing that, and outside the tutorial's reprieve,
 * player_to_die sets die to 1; stage_death then works on that value step by step and sets it to 2
 * when the fade ends.
 */
#include "player/rescue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "achievements/medal_run.h"
#include "companions/pet.h"
#include "core/global.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/utility.h"
#include "effects/ef_num.h"
#include "effects/effects.h"
#include "effects/gain_fx.h"
#include "effects/screen_fx.h"
#include "engine/gfx/draw.h"
#include "engine/util/numtext.h"
#include "engine/util/real.h"
#include "engine/world/world.h"
#include "equipment/items.h"
#include "growth/awakening.h"
#include "guide/guide.h"
#include "objects/enemy.h"
#include "objects/o_jj.h"
#include "objects/player.h"
#include "objects/system.h"
#include "player/abilities.h"
#include "run/end_of_run.h"

namespace game {

namespace {

double fl(double v) { return eng::rfloor(v); }

double bhp_max() {
    system* s = eng::first<system>();
    return s ? std::max(s->bhp_max, 1.0) : 6;
}

void count_revive() {
    if (system* s = eng::first<system>()) s->d_reborn_times += 1;
}

// A floating caption of the caption style above the hero.
void caption(player& self, const std::string& text) {
    if (ef_num* n = c_ef_num(self.x, self.y - 180, eng::Value{text}, 20)) {
        n->image_xscale = n->image_yscale = 0.7;
        n->image_alpha = 3.5;
    }
}

void take_stars(double n) { set_v2s(v2s_stars_picked, std::max(get_v2s(v2s_stars_picked) - n, 0.0)); }

// One rescue of the chain; true when it brought the hero back.
bool rescue(player& self) {
    // Treasure 99 rescues in its own hook.
    if (s_item_do(self, 99) == 1) return true;
    if (get_v2s(v2s_temp_revive) > 0) {
        self.die = 0;
        set_v2s(v2s_hp, irand2(1, fl(bhp_max())));
        set_v2s(v2s_temp_revive, get_v2s(v2s_temp_revive) - 1);
        caption(self, "临时复活:" + eng::num_to_text(get_v2s(v2s_temp_revive)));
        snd_play(5, SndGroup::skill);
        count_revive();
        return true;
    }
    bool elf = false;
    eng::with<o_jj>([&](o_jj& j) {
        if (j.type == 8 && j.spelf_type == -9 && get_v2s(v2s_stars_picked) > 0) {
            // Costs a tenth of the stars plus 10: 105 stars pay 10 + 10 and leave 85, while 4
            // stars are charged 10 and take_stars stops at 0.
            take_stars(fl(get_v2s(v2s_stars_picked) * 0.1) + 10);
            elf = true;
        }
    });
    if (elf) {
        self.die = 0;
        static const char* kLines[] = {"争点气啊", "赶紧爬起来继续", "不会吧不会吧,这还能打不过?",
                                       "星之力!发动!时间逆转!"};
        superelf_talk(kLines[static_cast<int>(irand(3))]);
        set_v2s(v2s_hp, bhp_max());
        snd_play(5, SndGroup::skill);
        count_revive();
        return true;
    }
    if (spelf_do(36) > 0) {
        self.die = 0;
        set_v2s(v2s_hp, 1);
        return true;
    }
    if (get_v2s(v2s_rb_revive) > 0) {
        self.die = 0;
        set_v2s(v2s_rb_revive, get_v2s(v2s_rb_revive) - 1);
        caption(self, "轮回重生:" + eng::num_to_text(get_v2s(v2s_rb_revive)));
        const std::string lv = SC_INI_STR_R("game_db", "RBLVMAX", eng::Value{"1"});
        double hp = 1;
        try {
            // stod reads a leading number and ignores the rest, so "12x" gives 12; text with no
            // number, or one out of range, throws and lands in the catch.
            hp = std::stod(lv);
        } catch (...) {
            hp = 1;   // a damaged key counts as the first level
        }
        set_v2s(v2s_hp, hp);
        snd_play(5, SndGroup::skill);
        count_revive();
        return true;
    }
    if (global.g_hero == 5 && get_ab(7) > 0 && get_v2s(v2s_coins) > 100) {
        self.ac_gold_reborn += 1;
        if (self.ac_gold_reborn == 10) ac_aac(self, 188);
        self.die = 0;
        snd_play(0, SndGroup::coin);
        // HP must be drawn before the coins are cleared: 500 coins with get_ab(7) at 20 give 1 to
        // 100 HP.
        set_v2s(v2s_hp, irand2(1, fl(get_v2s(v2s_coins) * get_ab(7) / 100)));
        set_v2s(v2s_coins, 0);
        count_revive();
        return true;
    }
    if (s_item_num(58) > 0 && self.item_sp.num(10) > 0) {
        self.die = 0;
        set_v2s(v2s_hp, fl(self.item_sp.num(10) / 2));
        // Slot 10 is read for the HP first, then set to -100, which fails the > 0 test above until
        // something refills it.
        self.item_sp.set(10, -100);
        snd_play(5, SndGroup::skill);
        count_revive();
        return true;
    }
    if (s_item_num(88) > 0 && get_v2s(v2s_tail_revive) > 0) {
        self.die = 0;
        if (system* s = eng::first<system>()) {
            // The cut in maximum HP stays and adds up: 100 becomes 88, the next time 77, with 10
            // as the lowest result.
            s->php_max = std::max(fl(s->php_max * 0.88), 10.0);
            set_v2s(v2s_hp, s->php_max);
        } else {
            set_v2s(v2s_hp, 10);
        }
        set_v2s(v2s_tail_revive, get_v2s(v2s_tail_revive) - 1);
        caption(self, "衔尾重生:" + eng::num_to_text(get_v2s(v2s_tail_revive)));
        snd_play(5, SndGroup::skill);
        count_revive();
        return true;
    }
    return false;
}

}  // namespace

void CheckPlayerIsDie(player& self) {
    if (get_v2s(v2s_hp) > 0) return;
    if (rescue(self)) {
        ako_to_suc(30, 1, 1);
        ako_symbol(29);
        return;
    }
    if (global.g_guide > 0) {
        // In the tutorial a fall gives back 5 HP instead of death. Only falls at g_guide 21 raise
        // the counter here, so from 0 the first 21 are forgiven and the 22nd, finding 21, kills.
        if (global.g_guide2 > 20) {
            player_to_die(self);
            guide_do(16);
            return;
        }
        if (global.g_guide == 21) global.g_guide2 += 1;
        set_v2s(v2s_hp, 5);
        SEF_cure(&self, 5);
        return;
    }
    player_to_die(self);
}

void player_to_die(player& self, std::optional<double>) {
    self.rvsp = -28;
    self.die = 1;
    self.item_sp.set(10, -100);
    c_ef_qq(self, self.x, self.y + self.digy, self.shotangle, 0.25, self.sprg);
    if (global.g_mode == 0) {
        eng::with<ef_num>([](ef_num& n) {
            if (n.type == 10) eng::instance_destroy(n);
        });
        const double F = get_v2s(v2s_floor), S = get_v2s(v2s_stars_picked);
        double loss = 0;
        // Below floor 11 the count is replaced by irand(1) and loss stays 0, so no star effects
        // fly.
        if (F < 11) {
            set_v2s(v2s_stars_picked, irand(1));
        } else if (F < 50) {
            // Higher floors lose less here: on floor 30 with 200 stars, loss is 140 and 60 remain.
            loss = fl(S * (1 - F / 100));
            set_v2s(v2s_stars_picked, S - loss);
        } else {
            loss = irand(fl(S * get_v2s(v2s_difficulty) / 10));
            set_v2s(v2s_stars_picked, S - loss);
        }
        for (int i = 0; i < static_cast<int>(std::min(loss, 30.0)); ++i) s_ef_star(0, 0, &self);
    }
    create_photo();
}

bool stage_death(player& self) {
    if (self.die <= 0) return false;
    set_v2s(v2s_hp, 0);
    self.alarms[3] = -1;
    // At 2 the fade is over; HP and alarm 3 are still held down above, but the fade and game_over
    // below do not run again.
    if (self.die >= 2) return true;
    double& speed = global.GAME_SPEED;
    if (self.rvsp > 0) self.depth = -50;
    self.flyp = 0;
    self.rhsp = 0;
    // Slows the global game speed itself, by 0.1 a step down to 0.2, so the motion below that is
    // scaled by it slows too.
    speed = speed - 0.1 <= 0.2 ? 0.2 : speed - 0.1;
    eng::ViewRect v = eng::view_get();
    if (v.h > 360 && v.h > 0) {
        const double aspect = v.w / v.h;
        // Zooms in while keeping the shape: for a 720 by 1280 view at speed 0.5 the width loses
        // 13.5 and the height 48 * 0.5 = 24.
        const double nw = v.w - 27 * speed, nh = v.h - fl(27 / aspect) * speed;
        v.x += (v.w - nw) / 2, v.y += (v.h - nh) / 2;
        v.w = nw, v.h = nh;
    }
    // The view follows the hero.
    v.x = self.x - v.w / 2;
    v.y = self.y + self.digy - v.h / 2;
    eng::view_set(v.x, v.y, v.w, v.h);
    self.areashow = 1;
    self.image_angle += (self.img_dir == 1 ? 10 : -10) * speed;
    self.x -= self.img_dir * 5 * speed;
    self.rvsp += 3 * speed;
    self.image_alpha -= 0.035 * speed;
    if (self.image_alpha <= 0) {
        self.image_alpha = 0;
        if (global.g_guide != 21) game_over();
        eng::with<o_jj>([](o_jj& j) { j.ptime = 0; });
        self.die = 2;
    }
    return true;
}

}  // namespace game
