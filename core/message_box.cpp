#include "core/message_box.h"

#include "engine/world/world.h"

namespace game {

ui_info* s_call_info(double kind, const std::string& text) {
    ui_info* box = eng::instance_create<ui_info>(360, 640);
    box->type = kind;
    box->text = text;
    return box;
}

}  // namespace game
