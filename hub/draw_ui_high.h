#pragma once
// The hub's tab bar: four tabs along the bottom, settings and inbox at the top corners,
// the theatre's page arrows, and the Back key's quit question.
#include "engine/world/instance.h"

namespace game {

// Tabs (global.G_MAIN_UI) and the corner buttons, by button index.
inline constexpr int kTabSortie = 0, kTabTheatre = 1, kTabDictionary = 2, kTabLeague = 3;
inline constexpr int kBtnSettings = 4, kBtnInbox = 5;
inline constexpr double kTabRadius = 68, kCornerRadius = 50;

struct draw_ui_high : eng::Object<draw_ui_high> {
    FIELDS(draw_ui_high,
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {})
        (double, btn_num, 6)
        (double, btnid, -1)
        (double, i, 0)
        (eng::GArray, cc, {})
        (eng::GArray, text, {})
        (double, atime, 0)
        (double, getitme_time, -1)
        (double, obj_dis_num, 9))

    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;
    void key_press(int key) override;

    // 1 while something on the blocking list exists or a text prompt is open.
    bool blocked() const;

private:
    void place();
    void arrows();
};

}  // namespace game
