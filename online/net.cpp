#include "online/net.h"

#include "core/save_store.h"
#include "engine/io/ini.h"

namespace game {

std::string get_str_playernfo() {
    // stand-in: the two captions come from the catalogue's star_str rows 33 and 44 once the
    // network client reads them there; the rest of the client arrives with it.
    eng::IniStore ini(save_path(kSaveFile));
    return "以下是你的个人信息\n名字:" + ini.read_string(kSaveSection, "d_name", "null") +
           "\n游戏ID:" + ini.read_string(kSaveSection, "d_net_id", "null") +
           "\n(如果没有别的备份建议截图保存)";
}

}  // namespace game
