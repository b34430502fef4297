/*
 * Moves an instance's alpha a tenth per call: up to 1 normally, down to destruction while pp is 9.
 */
#include "hub/hub_standins.h"

#include "engine/world/world.h"

namespace game::hub_standin {

void hub_screen_base::fade(eng::Instance& self, double& pp) {
    if (pp == 9) {
        self.image_alpha -= 0.1;
        if (self.image_alpha <= 0) eng::instance_destroy(self);
    } else if (self.image_alpha < 1) {
        self.image_alpha = std::min(1.0, self.image_alpha + 0.1);
    }
}

}  // namespace game::hub_standin
