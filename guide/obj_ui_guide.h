#pragma once
// The newcomer's handbook: a full-screen picture book. Its buttons, title and hint fade
// away after a while so the page reads undisturbed; any touch brings them back.
#include "engine/world/instance.h"

namespace game {

inline constexpr int kHandbookPages = 4;

struct obj_ui_guide : eng::Object<obj_ui_guide> {
    FIELDS(obj_ui_guide,
        (double, pp, 0)              // 0 open, 9 closing
        (double, dtime, 2)           // controls drawn at min(dtime, 1)
        (double, dtime2, 0)          // wake-up: 0 idle, else rising toward 110
        (double, atime, 0)
        (eng::GArray, btn_x, {}) (eng::GArray, btn_y, {}) (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {}) (double, btn_num, 3) (double, btnid, -1) (double, i, 0))

    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;   // 1: button i released
    void key_press(int key) override;
};

// The page texts drawn over each handbook picture: a heading and its lines.
struct HandbookPage {
    const char* heading;
    const char* body;
};
const HandbookPage& handbook_page(int page);

}  // namespace game
