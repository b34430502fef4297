#include "hub/obj_nova.h"

#include <cmath>

#include "core/save_store.h"
#include "engine/gfx/draw.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "guide/obj_dialog.h"
#include "hub/sys_level.h"

namespace game {

namespace {

// Where the companion stands on each page.
constexpr double kSpotY[4] = {900, 2300, 2300, 2880};

}  // namespace

void obj_nova::create() {
    depth = -100;
    shutup = SC_INI_R(kSaveSection, "shutup", 0);
}

void obj_nova::step() {
    atime += 0.05;
    if (const sys_level* lv = eng::first<sys_level>()) {
        const int p = std::clamp(static_cast<int>(lv->vt), 0, 3);
        y += (kSpotY[p] - y) * 0.1;
    }
    if (talk != 1) return;
    if (talk_wait > 0) {
        talk_wait -= 1;
        return;
    }
    const auto have = eng::utf8_length(talk_now_str), want = eng::utf8_length(talk_str);
    if (have < want) {
        talk_now_str = eng::utf8_substr(talk_str, 0, have + 1);
        talk_wait = talk_speed;
    }
    if (eng::utf8_length(talk_now_str) >= want) {
        talk = 0;
        alarms[0] = 60;
    }
}

void obj_nova::alarm(int n) {
    if (n == 0) {
        talk = 0;
        alarms[1] = 180;
    }
    // stand-in: alarm 1's idle lines (server lines and the companion's own) arrive with the
    // companion; it stays quiet until told to speak.
}

void obj_nova::draw() {
    const double bob = 6 * std::sin(atime * 2);
    eng::draw_set_colour(0xF0C060);
    eng::draw_circle(x, y + bob, 26, false);
    eng::draw_set_colour(0x402010);
    eng::draw_circle(x - 8, y + bob - 4, 4, false);
    eng::draw_circle(x + 8, y + bob - 4, 4, false);
    eng::draw_set_colour(0xFFFFFF);
}

void nova_talk(double len, const std::string& text) {
    eng::with<obj_nova>([&](obj_nova& nova) {
        // 1.
        nova.alarms[0] = -1;
        nova.alarms[1] = -1;
        nova.talk = 1;
        nova.talk_now_str = "";
        nova.talk_str = text;
        // 2. One line at a time beside the companion.
        eng::with<obj_dialog>([](obj_dialog& d) {
            if (d.real_location == 1) eng::instance_destroy(d);
        });
        // 3.
        obj_dialog* d = c_dialog(nova.id(), 0, -100, text);
        d->depth = nova.depth - 1;
        d->x = nova.x;
        d->y = nova.y;
        d->real_location = 1;
        d->text_len = len;
        d->ptime += 6 * static_cast<double>(eng::utf8_length(text));
        nova.logid = d->id();
    });
}

}  // namespace game
