#pragma once
// The detail card: one collectible up close (treasure, boss, outfit, hero, element elf, a
// hero's pet or a pet skill), two text faces and a figure on a floor block, all leaning with
// the phone. Openers create it and set `type` plus at most one kind flag in the same step;
// the faces are built one step later. Besides looking it recycles, buys souls and awakens.
#include <string>
#include <vector>

#include "core/ui_basic.h"
#include "engine/util/value.h"

namespace game {

struct ui_3dinfo : eng::Object<ui_3dinfo, par_info> {
    FIELDS(ui_3dinfo,
        // ---- set by the opener --------------------------------------------------------
        (double, type, 0)             // outfit, boss, treasure, elf, hero or pet-skill id
        (double, isboss, 0)
        (double, isitem, 0)
        (double, iself, 0)            // an element elf
        (double, ishero, 0)           // 1 a hero; the faces raise it to 2 with the talent panel
        (double, istype, 0)           // 1 a pet skill, 2 a pet; 9 and 10 the twins' secret pair
        (double, level, 0)            // the pet skill's shown level
        (double, pre_cc, -1)          // the pet skill's list colour
        (double, _delete, 0)          // above 0: offers recycling (8 destroys treasure 80)
        (double, sp_type, 0)          // 1 soul purchase, 2 awaken an outfit, 3 imprint treasure
        // ---- filled by the faces --------------------------------------------------------
        (double, surf_spr1, -1)       // front and back face pictures, 453 x 220
        (double, surf_spr2, -1)
        (eng::GArray, cc, {})         // 0: the card colour
        (double, sprh, -1)            // the figure's head and body pictures
        (double, sprb, -1)
        (double, spr_w, 1)            // their widths, for the tilt squeeze
        (double, spr_w2, 1)
        (double, sprh2, -1)           // the twin sister's pictures (the twins' hero card)
        (double, sprb2, -1)
        (double, add_s, 1)            // figure scale
        (double, add_y, 0)            // figure lift
        (double, bs_breath, 1)        // breathing amplitude
        (double, show_type, 0)        // 0 side layout, 1 pet-skill layout, 2 stacked layout
        (double, show_floor, 1)
        (double, show_obj, 1)
        (std::string, hero_ability_text, "")   // the top panel: talents or awakening condition
        (std::string, spak_text, "")           // forced-awakening progress line
        (double, built, 0)            // 1 once the faces exist
        // ---- state ----------------------------------------------------------------------
        (double, pp, 0)               // 0 open, 9 closing
        (double, infost, 0)           // the saved layout choice
        (double, info_y, 0)           // -80 on hero cards
        (double, fix_y2, 0)           // hero cards in the stacked layout: 350
        (double, tilt_x, 0)
        (double, tilt_y, 0)
        (double, ui_ani, 0)           // the tilt setting when the card opened
        (double, info_filter, 0)      // 1 in the theatre
        (double, ui_call, -1)         // the box the card opened last
        (double, secret, 0)           // twins' cards: tilt crossings / the pet's turn
        (double, buy_soul_now, 0)
        (double, buy_soul_max, 0)
        (double, buy_soul_cost, 0)
        (eng::GArray, btn_text, {})   // buttons 0 recycle, 1-2 souls, 3 switch view, 4 awaken
        (eng::GArray, btn_type, {})   // icon frames
        (eng::GArray, btn_s, {})
        (eng::GArray, btn_x, {})
        (eng::GArray, btn_y, {})
        (eng::GArray, btn_area, {})
        (double, btn_num, 5)
        (double, btnid, -1)
        (double, i, 0)
        (double, myid, -1)
        (double, call_id, -1)
        (double, call_c_id, 1)
        // ---- drawing --------------------------------------------------------------------
        (double, movx, 360)           // smoothed tilt
        (double, movy, 640)
        (double, vx, 1)               // the lean, -1 to 1; the stars read it
        (double, vy, 1)
        (double, anitime, 0)
        (double, spr_angle, 0)
        (double, spr_cc, -1)
        (double, fix_y, 0)
        (double, tip_w, 0))           // measured width of the tilt tip

    // One text of a face: a title or plain text broken at `brk` (0 as is), or marked-up text
    // fitted into the face. Faces keep their blocks so lost pictures can be painted again.
    struct FaceBlock {
        enum Align { centred, left, markup };
        std::string text;
        int align = centred;
        double scale = 1;
        int colour = 0xFFFFFF;
        double brk = 0;
        double fit_w = 0;          // above 0: a centred marked-up line shrunk to this width
        bool is_markup = false;
    };
    // How wide a marked-up text stands on its face, from x 30.
    static constexpr double kMarkupWidth = 390;
    struct Face : std::vector<FaceBlock> {
        using std::vector<FaceBlock>::vector;
        int colour = -1;           // the tint of the face's background; -1 the card colour
    };
    Face face[2];
    // The visible text of a face, tags removed, one block a line: what a player can read.
    std::string face_text(int k) const;

    void create() override;
    void step() override;
    void alarm(int n) override;
    void user_event(int n) override;
    void draw() override;
    void destroy() override;

    // Runs the face builder of the card's kind (again after a soul purchase).
    void build_faces();
    bool faces_ready() const;
    static void free_face(double& spr);

    // Drawing state that is never saved.
    const void* painted_by = nullptr;   // the backend the face pictures were painted in
    double face2_x = 450, face2_y = 500;   // the figure's anchor without a floor
    double floor_y = 960;

    // The tip shown while the tilt setting is off.
    static constexpr const char* kTiltTip = "[$=cc(4)][设置-系统-动态UI][$=/]开启后,倾斜手机变换角度";

private:
    bool input_open() const;
    void open_awakening(double outfit);
    void paint_faces();
    void place_buttons();
    void soul_stage();
    void twins_secret();
    void take_input();
    void handle_answer();
    void start_closing(double pitch);
    void recycle_ask();
    void recycle_do();
    void buy_souls();
    void switch_view();
    void awaken();
    void draw_stars(bool behind);
    void draw_figure_at(double px, double py, int body, int head, double f, double s, double b, double dbob);
    void draw_faces();
    void draw_floor_and_figure();
    void draw_top_panels();
    void draw_tip_and_buttons();
};

// The face builders, run as the card.
void ui_3dinfo_item_ini(ui_3dinfo& self);
void ui_3dinfo_boss_ini(ui_3dinfo& self);
void ui_3dinfo_out_ini(ui_3dinfo& self);
void ui_3dinfo_hero_ini(ui_3dinfo& self);
void ui_3dinfo_elf_ini(ui_3dinfo& self);
void ui_3dinfo_pet_ini(ui_3dinfo& self);
void ui_3dinfo_spelf_ini(ui_3dinfo& self);

}  // namespace game
