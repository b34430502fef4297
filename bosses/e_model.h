#pragma once
// The encyclopedia's display copy of a lord: it stands and breathes, drawn by the very same
// enemy and lord drawing, with none of the fight. Its look is a detached opponent record
// that lives outside the world, so no count, search or step of the opponents ever sees it.
#include <memory>

#include "engine/world/instance.h"

namespace game {

struct enemy;

struct e_model : eng::Object<e_model> {
    FIELDS(e_model,
        (double, lord, 0))      // the lord shown, 0 none

    e_model();
    ~e_model() override;
    void create() override;
    void step() override;
    void draw() override;
    // The costume lord's copy wears sprites its drawing made: they go with the copy.
    void destroy() override;
    void clean_up() override;

    // The record the drawing reads; the creator sets the lord's place, sprites and flags on it.
    enemy& look() { return *look_; }

private:
    std::unique_ptr<enemy> look_;
};

// The copy of map m's lord (or the hidden form `lord`, 0 for the map's own), set up as the
// encyclopedia shows it: placed, posed and coloured.
e_model* e_model_show(double map, double lord = 0);

}  // namespace game
