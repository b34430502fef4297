#include "online/net_neighbours.h"

#include "hub/sys_level.h"
#include "hub/ui_logo.h"

#include "engine/world/world.h"
#include "run/ui_pass.h"

namespace game::standin {

namespace {
std::vector<std::string> g_urls;
}  // namespace

void url_open(const std::string& url) { g_urls.push_back(url); }
const std::vector<std::string>& urls_opened() { return g_urls; }

void title_wait(double steps) { ui_logo_wait(steps); }
void title_login_failed() { ui_logo_login_failed(); }

bool hub_exists() { return eng::first<sys_level>() != nullptr; }
void hub_training_bonus_off() {
    if (sys_level* lv = eng::first<sys_level>()) lv->ac_point_up = 0;
}

void setting_name_line(const std::string& line) { (void)line; }
void setting_flag(double flag_id) { (void)flag_id; }
bool setting_savetime(double savetime) {
    (void)savetime;
    return false;
}
void profile_editor_saved() {}
void idcard_form_close() {}

void ac_aac(double id) { (void)id; }
void next_map_settle() {
    eng::with<ui_pass>([](ui_pass& d) { d.pp = 10; });
}

}  // namespace game::standin
