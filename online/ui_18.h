#pragma once
// The real-name form: a legal name and an 18-character identity number, sent to the game
// server's check. What the player types stays in this screen's memory only: it is never
// saved, never written to the console and forgotten when the form goes.
#include <string>

#include "engine/world/instance.h"

namespace game {

struct ui_18 : eng::Object<ui_18> {
    FIELDS(ui_18,
        (double, kb_name, -1)    // the open prompts, -1 none
        (double, kb_id, -1)
        (double, pp, 0)          // 0 shown, 9 closing
        (double, btnid, -1)      // the pressed button
        (double, field_down, -1) // the field pressed: 0 name, 1 number, -1 none
        (eng::GArray, btn_s, {}))

    void create() override;
    void step() override;
    void user_event(int n) override;
    void async_dialog(const eng::AsyncEvent& e) override;
    void draw() override;
    void destroy() override;

    // Deliberately outside the registered fields: nothing that lists or saves fields by
    // name ever sees them.
    std::string str_name;
    std::string str_id;
};

// Closes every open form (a passed check).
void ui_18_close();

}  // namespace game
