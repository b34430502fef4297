// The world joined to the drawing layer: default sprite drawing, particles between
// instances by depth, and the GUI pass.
#include "engine/gfx/draw.h"
#include "engine/gfx/headless.h"
#include "engine/gfx/particles.h"
#include "engine/world/draw_glue.h"
#include "world_fixture.h"

using namespace eng;

namespace {

// Has no draw of its own, so whatever appears for it comes from the default sprite drawing.
struct plain : Object<plain> {};
// Draws one rectangle in each pass; the gui flag on the recorded call tells which pass it came
// from.
struct hud : Object<hud> {
    void draw() override { draw_rectangle(0, 0, 10, 10, false); }
    void draw_gui() override { draw_rectangle(1, 1, 5, 5, false); }
};

class DrawGlue : public worldtest::WorldTest {
protected:
    void SetUp() override {
        set_renderer(&r);
        // Particle state lives outside the fixture, so it is cleared before and after each test.
        particles_reset();
        connect_drawing(w);
    }
    void TearDown() override {
        particles_reset();
        // The drawing layer holds a pointer to this fixture's r, so it has to be let go before r
        // is destroyed.
        set_renderer(nullptr);
    }
    void frame() {
        draw_frame_begin();
        // The step also runs the draw events, so it has to sit between the frame's begin and end.
        w.step();
        draw_frame_end();
    }
    HeadlessRenderer r;
};

TEST_F(DrawGlue, AnInstanceWithoutADrawEventDrawsItsSpriteAsItStands) {
    int spr = worldtest::shape_sprite("glue_look", 16, 16, 8, 8, MaskShape::box, 3);
    auto* p = w.create<plain>(100, 200);
    p->sprite_index = spr;
    p->image_index = 2;
    // Stops the animation, so the step cannot move image_index off 2 before the sprite is drawn.
    p->image_speed = 0;
    p->image_xscale = 2;
    p->image_angle = 30;
    p->image_blend = 0x0000FF;
    p->image_alpha = 0.5;
    w.create<plain>(0, 0);  // no sprite: draws nothing
    frame();
    ASSERT_EQ(r.count(DrawKind::sprite), 1);
    const DrawCall& c = r.calls().back();
    EXPECT_EQ(c.sprite_name, "glue_look");
    EXPECT_EQ(c.frame, 2);
    EXPECT_DOUBLE_EQ(c.x, 100);
    EXPECT_DOUBLE_EQ(c.y, 200);
    EXPECT_DOUBLE_EQ(c.xscale, 2);
    EXPECT_DOUBLE_EQ(c.rotation, 30);
    EXPECT_EQ(c.colour, 0x0000FF);
    EXPECT_DOUBLE_EQ(c.alpha, 0.5);
    EXPECT_FALSE(c.gui);
}

TEST_F(DrawGlue, DrawGuiRunsInGuiSpaceAfterEveryDrawEvent) {
    w.create<hud>(0, 0);
    w.create<hud>(0, 0)->depth = -10;
    frame();
    std::vector<bool> gui;
    for (const DrawCall& c : r.calls())
        if (c.kind == DrawKind::rectangle) gui.push_back(c.gui);
    // Both draw events come before either GUI event. If each instance ran its two events together,
    // the flags would alternate.
    EXPECT_EQ(gui, (std::vector<bool>{false, false, true, true}));
}

TEST_F(DrawGlue, ParticleSystemsDrawBetweenInstancesByDepthAndStepOncePerStep) {
    int spr = worldtest::shape_sprite("glue_layer", 4, 4, 2, 2, MaskShape::box);
    auto* back = w.create<plain>(0, 0);
    back->sprite_index = spr;
    back->depth = 10;
    auto* front = w.create<plain>(0, 0);
    front->sprite_index = spr;
    front->depth = 0;
    int sys = part_system_create();
    // Larger depths are drawn first: the instance at 10, the particles at 5, then the instance at
    // 0.
    part_system_depth(sys, 5);
    int type = part_type_create();
    // Both ends of the lifetime are 100, so the particle is sure to outlive the single step taken
    // here.
    part_type_life(type, 100, 100);
    part_particles_create(sys, 50, 50, type, 1);
    frame();
    std::vector<std::string> order;
    for (const DrawCall& c : r.calls()) {
        if (c.kind == DrawKind::clear) continue;
        // Calls are told apart by sprite name alone, so anything else but a clear counts as
        // particles.
        order.push_back(c.sprite_name == "glue_layer" ? "instance" : "particles");
    }
    // Stops the test before order[1] is read if too little was drawn. One particle may take more
    // than one call, so only the least number is fixed.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order.front(), "instance");
    EXPECT_EQ(order.back(), "instance");
    EXPECT_EQ(order[1], "particles");
    // An age of 1 after one frame shows that drawing the system did not advance it a second time.
    EXPECT_EQ(part_particles_view(sys).front().age, 1);
}

}  // namespace
