/*
 * Runs a companion that goes to a place set by the open page, can be dragged and shaken, and
 * speaks lines. In each step place() picks the target, hold() handles the pointer, and walk()
 * moves the companion only if it is not held. Speech is a loop of two alarms: alarm 1 picks a
 * line, type_step() spells it out and sets alarm 0, and alarm 0 sets alarm 1 again. Shakes break
 * into that loop through nova_talk().
 */
#include "engine/world/motion.h"
#include "hub/obj_nova.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "achievements/medal_run.h"
#include "art/art.h"
#include "core/easing.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/str_catalogue.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "effects/gain_fx.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite.h"
#include "engine/input/input.h"
#include "engine/util/clock.h"
#include "engine/util/random.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "growth/wallet.h"
#include "guide/obj_dialog.h"
#include "objects/net.h"
#include "objects/sys_level.h"
#include "online/offers.h"

namespace game {

namespace {

using eng::kPi;
constexpr double kGrabRadius = 60;
constexpr double kDailyGifts = 50;
constexpr double kOfferMade = 100;

const std::array<const char*, 7> kShakeLines = {
    "晕了，晕了头晕了！\n别摇了可以吗",
    "你随便摇ok?我就这么多",
    "你每天都摇,我已经嗨到不行了",
    "再摇下去星星都要\n从我耳朵里掉出来了",
    "面具人说摇我会长高\n我信了",
    "别摇啦!\n小星都看笑了",
    "摇一摇,星星到~\n摇两摇,我吐了~",
};
const std::array<const char*, 6> kFirst = {"我", "我真的", "我特么", "我我我", "我就", "我可能"};
const std::array<const char*, 6> kSecond = {"不会", "会", "只会", "学会", "学不会", "一定会"};
const std::array<const char*, 21> kThird = {"打篮球", "打羽毛球", "踢足球", "打爆你的..", "摸你脑袋", "拎起来甩",
                                            "阿鲁吧",   "打枪",     "打飞机", "肝星星",     "偷时间",   "原地爆炸",
                                            "吃大碗面", "来段rap",  "做人了", "瞎吹",       "自闭",     "呕吐",
                                            "吃饭",     "去厕所",   "说话"};

template <std::size_t N>
const char* pick(const std::array<const char*, N>& list) {
    return list[static_cast<std::size_t>(irand(static_cast<double>(N) - 1))];
}

// At 05:17 by the device's clock a line of its own replaces the chatter.
std::string special_line() {
    // The clock is read only when a line is due, and chatter() takes an empty result to mean that
    // its ordinary line stands.
    const eng::DateTime t = eng::local_now();
    if (t.hour != 5 || t.minute != 17) return "";
    if (t.month == 5 && t.day == 17)
        return "$3祝她生日快乐~\n祝她生日快乐~\n祝她 生 日 快 乐eee~\n祝她生日快乐~\n感谢您的游玩~";
    return "$4在这个特殊的时间\n希望她能天天开心\n也希望看到这条的你\n也能每天好心情\n感谢您的游玩~";
}

void open_bubble(obj_nova& nova, double len, const std::string& text) {
    // One line at a time beside the companion.
    eng::with<obj_dialog>([](obj_dialog& d) {
        // real_location 1 marks the companion's own bubble, so other dialogs stay open.
        if (d.real_location == 1) eng::instance_destroy(d);
    });
    obj_dialog* d = c_dialog(nova.id(), 0, -100, text);
    if (!d) return;
    d->depth = nova.depth - 1;
    d->x = nova.x;
    d->y = nova.y;
    d->real_location = 1;
    d->text_len = len;
    // Counts characters, not bytes: 20 Chinese characters add 120 to ptime, though they take 60
    // bytes.
    d->ptime += 6 * static_cast<double>(eng::utf8_length(text));
    nova.logid = d->id();
}

bool pointer_down() { return eng::touch_held(0); }

}  // namespace

bool bubble_above_companion(const eng::Instance& owner) {
    const obj_nova* nova = owner.as<obj_nova>();
    // place() sets pp to 1 on pages other than 0 and 1. An owner of another type gives false.
    return nova && nova->pp == 1;
}

std::string nova_shake_line() {
    if (irand(1) == 0) return pick(kShakeLines);
    return std::string(pick(kFirst)) + pick(kSecond) + pick(kThird);
}

void nova_mute_toggle(double& hub_flag) {
    // The companion's own flag decides; without one the hub's copy does.
    const obj_nova* nova = eng::first<obj_nova>();
    // The flipped value goes to the save, the hub's copy and every companion, so they agree; a
    // companion created later reads it from the save.
    const double now = (nova ? nova->shutup : hub_flag) == 0 ? 1 : 0;
    SC_INI_STR_W(kSaveSection, "shutup", now == 1 ? "1" : "0");
    hub_flag = now;
    eng::with<obj_nova>([&](obj_nova& n) { n.shutup = now; });
}

void obj_nova::create() {
    depth = -100;
    sss = SC_INI_R(kSaveSection, "sss", 0);
    shutup = SC_INI_R(kSaveSection, "shutup", 0) == 1 ? 1 : 0;
    tx = x;
    ty = y;
    net_nova = eng::GArray{};
    // Filled first, so a slot that the net object does not supply still holds text.
    for (std::size_t k = 0; k < 100; ++k) net_nova.set(k, std::string(".."));
    if (const net* n = eng::first<net>()) {
        net_nova_max = std::max(0.0, n->net_nova_max);
        for (std::size_t k = 0; k < static_cast<std::size_t>(net_nova_max) && k < 100; ++k)
            net_nova.set(k, n->net_nova.get(k));
    }
    alarms[1] = 120;
    ear_time = eng::cosmetic_rng().irand2(60, 120);
    blink_time = eng::cosmetic_rng().irand2(20, 160);
}

void obj_nova::start_line(const std::string& text) {
    // Both alarms must be cleared: a leftover alarm 0 would hold up type_step() and then end the
    // new line early, and a leftover alarm 1 would replace it with chatter.
    alarms[0] = -1;
    alarms[1] = -1;
    talk = 1;
    talk_time = 0;
    talk_now_str = "";
    talk_str = text;
}

void obj_nova::place() {
    const sys_level* lv = eng::first<sys_level>();
    const double page = lv ? lv->vt : 1;
    // Home lies on the half where the companion is now, so a drag across the middle changes it:
    // dropped at x 400, it goes to 620.
    const double side = x > 360 ? 620 : 100;
    if (page == 0) {
        pp = 2;
        tx = side;
        ty = 765;
    } else if (page == 1) {
        pp = 0;
        tx = side;
        ty = 2430;
    } else {
        pp = 1;
        tx = 360;
        ty = 2825;
        // A drag in progress ends on this page, and hold() starts no new one here.
        press = 0;
        ssk = 0;
    }
}

void obj_nova::walk() {
    if (pp == 1) {
        image_angle = 0;
        x = SC_VS_TO(x, tx);
        y = SC_VS_TO(y, ty);
        ally = std::min(0.0, ally + 1);
        return;
    }
    image_angle = 0;
    const double was = x;
    x = SC_V_TO(x, tx, 5);
    if (x != was) ally = -std::fabs(15 * std::sin(2 * atime));
    else ally = std::min(0.0, ally + 1);
    // A fall gains 1 unit of speed a step. From rest at y 765 to a target of 2430 it takes 59
    // steps and covers 1711, 46 too far; the other branch then eases it back up.
    if (y < ty) {
        y += vsp;
        vsp += 1;
    } else {
        y = SC_VS_TO(y, ty);
        vsp = 0;
    }
}

void obj_nova::hold() {
    const DesignMap m = DesignMap::now();
    const double px = pointer_room_x(m), py = pointer_room_y(m);
    if (press == 0) {
        if (pp != 1 && pointer_pressed() && std::hypot(px - x, py - y) < kGrabRadius) {
            press = 1;
            ssy = y;
            ssk = 0;
        }
        if (press == 0) return;
    }
    // Testing the held state as well ends the drag even when no release is reported in this step.
    if (pointer_released() || !pointer_down()) {
        press = 0;
        ssk = 0;
        return;
    }
    image_angle = 5 * std::sin(7 * atime);
    if (sys_level* lv = eng::first<sys_level>()) lv->tomove = 0;
    x = SC_VS_TO(x, px);
    y = SC_VS_TO(y, py);
    // Cleared during the drag so that the fall after letting go starts from rest.
    vsp = 0;
    // Strokes alternate: up first, then down, then up again.
    const bool even = std::fmod(ssk, 2) == 0;
    // Only a change of direction counts, not each step of movement. With y going 500, 490, 480,
    // 495 from ssk 0, the count becomes 1 at 490, stays there at 480 and becomes 2 at 495.
    if ((even && y < ssy) || (!even && y > ssy)) ssk += 1;
    ssy = y;
    shake_gifts();
}

void obj_nova::shake_gifts() {
    // A gift takes 3 or 4 strokes off the count, so at 6 it drops to 3 or 2 and shaking must go on
    // for the next. Once sss reaches 50 nothing is taken off, ssk can pass 10, and the offer is
    // made. That puts sss at 100, which closes both branches, and the save keeps it so.
    if (ssk > 5 && sss < kDailyGifts) {
        nova_talk(200, nova_shake_line());
        sss += 1;
        SC_INI_W(kSaveSection, "sss", sss);
        ssk -= irand(1) + 3;
        ef_cost* star = eng::instance_create<ef_cost>(x, y);
        star->pp = 1;
        star->tx = 360;
        star->ty = eng::view_get().y;
        SC_Sound_n(23, 2);
        set_star(irand2(1, 100));
    } else if (ssk > 10 && ad_flag == 0 && sss < 90) {
        sss = kOfferMade;
        SC_INI_W(kSaveSection, "sss", sss);
        ad_flag = 1;
        show_ad("免费星星", 5);
        diagnostic_line("广告");
    }
}

void obj_nova::chatter() {
    std::string line;
    // About one line in three comes from the server list, and every line does while pp is 1. If
    // that list is empty, the string table serves instead.
    const bool server = irand(2) > 1 || pp == 1;
    if (server && net_nova_max > 0)
        line = net_nova.get(static_cast<std::size_t>(irand(net_nova_max - 1))).text();
    else
        line = s_get_str(8, 100 + irand(35));
    const std::string special = special_line();
    if (!special.empty()) {
        // The special line is spoken even when shutup is set.
        nova_talk(360, special);
        ac_aac(*this, 169);
        return;
    }
    if (shutup == 0) nova_talk(360, line);
    else start_line(line);   // silent, but at the same pace
}

void obj_nova::type_step() {
    // A running alarm 0 means the line is complete and in its closing pause, so nothing more is
    // typed.
    if (talk != 1 || alarms[0] > 0) return;
    talk_time += 1;
    if (talk_time <= talk_speed) return;
    talk_time = 0;
    // Lengths are in characters, so a multi-byte one is never cut in half. One is added every
    // talk_speed + 1 steps, and an empty line goes straight to the pause.
    const auto have = eng::utf8_length(talk_now_str), want = eng::utf8_length(talk_str);
    if (have < want) talk_now_str = eng::utf8_substr(talk_str, 0, have + 1);
    if (eng::utf8_length(talk_now_str) >= want) alarms[0] = 60;
}

void obj_nova::step() {
    atime += 0.1;
    place();
    hold();
    if (press == 0) walk();
    type_step();
    // The gaze follows the pointer by at most 10 degrees a frame.
    const DesignMap m = DesignMap::now();
    const double want = std::atan2(-(pointer_room_y(m) - y), pointer_room_x(m) - x) * 180 / kPi;
    // The remainder picks the shorter way round: from 170 to -170 the difference of -340 becomes
    // 20, so the gaze goes through 180 in two steps instead of swinging back through 0.
    double turn = std::remainder(want - _a, 360.0);
    turn = std::clamp(turn, -10.0, 10.0);
    _a = std::remainder(_a + turn, 360.0);
    // The ear snaps to 0.6 of its height and recovers in about five steps; the blink below works
    // alike, from 0.1 in about six.
    if (--ear_time <= 0) {
        ear_s = 0.6;
        ear_time = eng::cosmetic_rng().irand2(60, 120);
    }
    ear_s = std::min(1.0, ear_s + 0.08);
    if (--blink_time <= 0) {
        blink_s = 0.1;
        blink_time = eng::cosmetic_rng().irand2(20, 160);
    }
    blink_s = std::min(1.0, blink_s + 0.15);
}

void obj_nova::alarm(int n) {
    if (n == 0) {
        talk = 0;
        alarms[1] = 180;
    } else if (n == 1) {
        chatter();
    }
}

void obj_nova::draw() {
    const int body = sprite_of("spr_nova_body"), ear = sprite_of("spr_nova_ear"), eye = sprite_of("spr_nova_eye"),
              hand = sprite_of("spr_nova_hand");
    const double s = image_size;
    // Breathing keeps the feet in place: the body grows upward from them.
    const double breath = 1 + 0.035 * std::sin(atime);
    const double feet = y + 46 * s, cy = feet - 46 * s * breath + ally;
    const double rot = image_angle, g = _a * kPi / 180;
    // Turns an offset from the body's centre into room coordinates, following the body's rotation.
    // Room y grows downward, hence the signs. Ear, eyes and hand go through it to stay attached
    // when the body tilts.
    auto at = [&](double dx, double dy, double& ox, double& oy) {
        const double r = rot * kPi / 180;
        ox = x + dx * std::cos(r) + dy * std::sin(r);
        oy = cy - dx * std::sin(r) + dy * std::cos(r);
    };
    double ex = 0, ey = 0;
    at(-26 * s, -40 * s * breath, ex, ey);
    if (eng::sprite_exists(ear)) eng::draw_sprite_ext(ear, 0, ex, ey, s, s * ear_s, rot + 18, 0xFFFFFF, image_alpha);
    if (eng::sprite_exists(body)) eng::draw_sprite_ext(body, 0, x, cy, s, s * breath, rot, 0xFFFFFF, image_alpha);
    for (double side : {-1.0, 1.0}) {
        double ox = 0, oy = 0;
        // The eyes shift up to 4 units toward the gaze.
        at(side * 17 * s + 4 * s * std::cos(g), -12 * s - 4 * s * std::sin(g), ox, oy);
        if (eng::sprite_exists(eye)) eng::draw_sprite_ext(eye, 0, ox, oy, s, s * blink_s, rot, 0xFFFFFF, image_alpha);
    }
    double hx = 0, hy = 0;
    // The hand reaches out from the body's edge toward the pointer, never across the eyes.
    double reach = 58 * std::cos(g);
    // At a gaze of 60 degrees, 58 * 0.5 gives 29, which is raised to 44 on the same side.
    if (std::fabs(reach) < 44) reach = std::cos(g) >= 0 ? 44 : -44;
    at(reach * s, 16 * s - 32 * s * std::sin(g), hx, hy);
    if (eng::sprite_exists(hand)) eng::draw_sprite_ext(hand, 0, hx, hy, s, s, rot, 0xFFFFFF, image_alpha);
}

void nova_talk(double len, const std::string& text) {
    eng::with<obj_nova>([&](obj_nova& nova) {
        // Restarts the typing and the alarms as well as the bubble, so the next chatter is timed
        // from this line. Without a companion the call does nothing.
        nova.start_line(text);
        open_bubble(nova, len, text);
    });
}

}  // namespace game
