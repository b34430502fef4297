#pragma once
// The tutorial's prompt controller: lives for the whole process and draws the current step's
// prompt (spotlight, caption, tapping finger, and for four steps a continue button).
#include "engine/world/instance.h"

namespace game {

inline constexpr double kGuideButtonRestX = -511, kGuideButtonRestY = -511;

struct sys_guide : eng::Object<sys_guide> {
    FIELDS(sys_guide,
        (double, _guide_show, 0)      // 1 while a prompt is up
        (double, atime, 0)
        (double, atime2, 0)           // ripple phase 0-1
        (eng::GArray, btn_x, {}) (eng::GArray, btn_y, {}) (eng::GArray, btn_area, {})
        (eng::GArray, btn_s, {}) (double, btn_num, 1) (double, btnid, -1) (double, i, 0))

    void create() override;
    void step() override;
    void draw() override;
    void user_event(int n) override;   // 1: the continue button

    void button_to(double x, double y);

private:
    void draw_marker(double px, double py, int step);
    void draw_button();
};

}  // namespace game
