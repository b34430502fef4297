#include "core/message_box.h"

#include "engine/world/world.h"

namespace game {

ui_info* s_call_info(double kind, const std::string& text) {
    ui_info* box = eng::instance_create<ui_info>(360, 640);
    box->type = kind;
    box->text = text;
    return box;
}

namespace {
std::vector<std::string>& messages() {
    static std::vector<std::string> m;
    return m;
}
}  // namespace

void platform_message_async(const std::string& text) { messages().push_back(text); }

const std::vector<std::string>& platform_messages() { return messages(); }

void clear_platform_messages() { messages().clear(); }

}  // namespace game
