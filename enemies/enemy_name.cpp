#include "enemies/enemy_name.h"

#include <cmath>

#include "achievements/badges.h"
#include "bosses/roster.h"
#include "core/str_catalogue.h"
#include "engine/world/world.h"
#include "objects/enemy.h"
#include "objects/system.h"

namespace game {

void enemy_set_name(enemy& self) {
    system* s = eng::first<system>();
    if (s) s->bosstxt = "";
    ac_title_set(self.boss);
    if (!s) return;
    if (self.big_boss > 0) {
        // A lord's element follows its id; its description came with the lord set-up.
        self.boss_res = std::fmod(self.big_boss, 3);
        s->bossres = self.boss_res;
        s->bosstxt = lord_title(self, *s);
        return;
    }
    s->bosstxt = s_get_str(5, self.boss);
    if (self.boss2 > 0) s->bosstxt += "|" + s_get_str(5, self.boss2);
    // Only the first trait is described, also for a boss with two.
    s->bosstxt2 = "[" + s_get_str(6, self.boss) + "]";
    s->bossres = s_get_boss_res(self.boss);
}

}  // namespace game
