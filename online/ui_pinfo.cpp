/*
 * Keeps working copies of the saved flag and signature, lets pickers change them, and sends them
 * to the network client when the player accepts the save prompt. A press goes through user_event,
 * which opens a picker or the prompt tagged with this panel's id and an answer id; a later step
 * collects the reply with take_answer and applies it by that answer id. The btn_time timers link
 * step and draw: step moves them, draw derives the lines, labels, icons and preview layers from
 * them. The signature is stored in profile_editor_saved, so declining the prompt leaves the stored
 * one alone.
 */
#include "online/ui_pinfo.h"

#include <algorithm>
#include <cmath>

#include "achievements/profile_flag.h"
#include "achievements/ui_flag.h"
#include "core/message_box.h"
#include "core/panel_icons.h"
#include "core/panel_kit.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/utility.h"
#include "core/word_filter.h"
#include "core/particle_catalogue.h"
#include "engine/gfx/draw.h"
#include "engine/input/prompt.h"
#include "engine/util/real.h"
#include "engine/util/utf8.h"
#include "engine/world/world.h"
#include "objects/net.h"
#include "online/net_requests.h"

namespace game {

namespace kit = panel_kit;

namespace {

// The preview's centre is also where the four connecting lines start, so moving it moves both.
constexpr double kPreviewX = 360, kPreviewY = 600, kPreviewScale = 1.9;
// Typed out in place of an empty signature. pdetail itself stays empty, so this text is neither
// compared nor uploaded.
constexpr const char* kNoSignature = "目前还未定义个性签名呐";

// Positions are panel units, mapped to the view by kit::Map. The picker type differs from the
// button number: button 1 opens type 2 and button 3 type 0, so answers are matched by type, timers
// and layers by button.
struct PickerButton {
    double x, y;
    const char* label;
    double picker;   // the picker's type, which is also its answer id
};
// Buttons 1-4 (button 0 is the close button).
constexpr PickerButton kPickers[5] = {
    {0, 0, "", -1}, {70, 485, "装饰", 2}, {70, 625, "图标", 1}, {650, 485, "底框", 0}, {650, 620, "签名", 3}};

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Other players read the signature beside the name, so it passes the word filter as a typed
// description does; a refused one says why.
bool signature_refused(const std::string& text) {
    if (str_mgc(text).find('*') == std::string::npos) return false;
    eng::show_message_async("当前描述包含敏感词");
    return true;
}

}  // namespace

void ui_pinfo::create() {
    ui_basic::create();
    depth = -5000;
    flag_id = SC_INI_R(kSaveSection, "flag_id", kDefaultFlag);
    // The opening values are the baseline user_event compares against to decide whether closing
    // needs the prompt.
    flag_id2 = flag_id;
    pdetail = SC_INI_STR_R(kSaveSection, "pdetail", "");
    pdetail2 = pdetail;
    pdetail_show.clear();
    s_ui_btn_set(*this, 0, 360, 830, 60);
    for (int b = 1; b <= 4; ++b) s_ui_btn_set(*this, b, kPickers[b].x, kPickers[b].y, 70);
    btn_num = 5;
    for (std::size_t b = 0; b < 5; ++b) btn_s.set(b, 1);
    btn_time = eng::GArray{};
    // Staggered starts give the arrival order 3, 1, 2, 4. At 0.05 a step, button 3 climbs from
    // -0.5 to 1.1 in about 32 steps and button 4 from -2 in about 62.
    for (double t : {0.0, -1.0, -1.5, -0.5, -2.0}) btn_time.push(t);
    type_wait = -1;
    type_clock = 0;
    close_y = 0;
    call_id = -1;
    call_c_id = -1;
    block_on<ui_flag>();
    block_on<ui_info>();
}

void ui_pinfo::arrive(int b) {
    SC_Sound_n(4, 1.4 + 0.1 * b);
    const ParticleHandles& p = parts();
    const kit::Map m = kit::map_now();
    const double x = m.X(kPickers[b].x), y = m.Y(kPickers[b].y);
    q_ppc(p._p_ui, x, y, p._p_lstar, 1);
    q_ppc(p._p_ui, x, y, p._p_drag_t, 1);
    q_ppc(p._p_ui, x, y, p._p_bomb_s, 5);
    q_ppc(p._p_ui, x, y, p._p_circle_alpha, 1);
    // The frame button's arrival releases the typing, which create holds back with type_wait -1.
    if (b == 3) type_wait = 1;
}

void ui_pinfo::step() {
    ui_basic::step();
    // The base step can end this panel, so its fields are left alone afterwards.
    if (!alive()) return;
    // While closing, the timers run back eight times faster than they came in, and the return
    // keeps late answers from being applied. From 2, the icons are gone after three steps, the
    // lines after about five.
    if (pp == 9) {
        for (std::size_t b = 1; b <= 4; ++b) btn_time.set(b, btn_time.num(b) - 0.4);
        return;
    }
    close_y = clamp01(image_alpha);
    if (image_alpha > 0.8) {
        for (int b = 1; b <= 4; ++b) {
            const auto bb = static_cast<std::size_t>(b);
            const double before = btn_time.num(bb), now = std::min(2.0, before + 0.05);
            btn_time.set(bb, now);
            // Comparing the timer before and after the increment makes the arrival fire once, on
            // the step that crosses 1.1; the cap at 2 keeps it above that afterwards.
            if (eng::rge(now, 1.1) && !eng::rge(before, 1.1)) arrive(b);
        }
    }

    // The signature types itself out, three steps a character.
    if (type_wait >= 0) {
        if (type_wait > 0) {
            type_wait -= 1;
        } else {
            // The conditional yields a temporary string in both cases; binding it to the reference
            // keeps it alive to the end of the block.
            const std::string& full = pdetail.empty() ? std::string(kNoSignature) : pdetail;
            const std::size_t shown = eng::utf8_length(pdetail_show), total = eng::utf8_length(full);
            // The length test comes first, so the clock stops once all is shown. The 11-character
            // placeholder takes 33 steps. Lengths count characters, not bytes, so no UTF-8
            // sequence is split.
            if (shown < total && ++type_clock >= 3) {
                type_clock = 0;
                pdetail_show = eng::utf8_substr(full, 0, shown + 1);
            }
        }
    }

    // What a picker or the save prompt answered.
    if (const auto taken = take_answer(*this)) {
        const int answer = static_cast<int>(taken->box);
        if (answer >= 0 && answer <= 2) {
            flag_id = set_pinfo(answer, flag_id, taken->choice);
        } else if (answer == 3) {
            // A refused text leaves pdetail as it was, but the typing restarts either way, after a
            // pause of three steps, and then replays the old signature.
            if (!signature_refused(call_c_text)) pdetail = call_c_text;
            pdetail_show.clear();
            type_clock = 0;
            type_wait = 3;
        } else if (answer == kSavePrompt) {
            // A signature that came in with the save itself is checked before it leaves too.
            if (taken->choice == 1 && !signature_refused(pdetail)) {
                // Sending doesn't close the panel: it stays open until profile_editor_saved runs.
                // Without a client, or after a refusal, it also stays, so the edits are kept for
                // another try.
                if (net* client = net_find()) net_change_flag(*client, flag_id, pdetail);
                else s_call_info(0, "更换失败，请检查网络");
            } else if (taken->choice == 2) {
                pp = 9;
            }
        }
    }
}

// The type doubles as the answer id, so a reply from picker 2 reaches step as answer 2. All fields
// are filled before event 2 runs, so the event can read them.
void ui_pinfo::open_picker(double picker_type) {
    ui_flag* picker = eng::instance_create<ui_flag>(0, 0);
    picker->myid = id();
    picker->my_back_id = picker_type;
    picker->type = picker_type;
    if (picker_type == 3) picker->text = pdetail;
    picker->user_event(2);
}

void ui_pinfo::user_event(int n) {
    if (n != 1) return;
    const int b = static_cast<int>(i);
    if (b == 0) {
        // Unchanged values close at once. Otherwise closing waits for the prompt's answer in step:
        // choice 1 uploads, choice 2 closes without saving.
        if (pdetail != pdetail2 || flag_id != flag_id2) {
            if (ui_info* box = s_call_info(1, "个人信息有所改动#是否保存并上传改动后的个人信息")) {
                box->myid = id();
                box->my_back_id = kSavePrompt;
            }
        } else {
            pp = 9;
        }
    } else if (b >= 1 && b <= 4) {
        open_picker(kPickers[b].picker);
    }
}

void ui_pinfo::draw() {
    const double a = clamp01(image_alpha);
    if (!(a > 0)) return;
    const kit::Map m = kit::map_now();
    const int theme = static_cast<int>(main_ccr);
    eng::draw_set_colour(0);
    eng::draw_set_alpha(0.7 * a);
    eng::draw_rectangle(m.X(-400), m.Y(-400), m.X(1120), m.Y(1700), false);
    eng::draw_set_alpha(1);

    // Two notice plates, the title and the ornaments of the theme.
    kit::box(m, 40, 330, 680, 900, 0x1a1520, 0.97 * a);
    kit::box(m, 40, 330, 680, 900, theme, 0.85 * a, true);
    kit::box(m, 140, 250, 580, 320, 0x1a1520, 0.97 * a);
    kit::box(m, 140, 250, 580, 320, theme, 0.85 * a, true);
    kit::text(m, 360, 285, "玩家信息定义", 2.0, theme, a);
    eng::draw_set_colour(theme);
    for (int side : {-1, 1}) {
        eng::draw_set_alpha(0.6 * a);
        eng::draw_line_width(m.X(360 + side * 230), m.Y(285), m.X(360 + side * 300), m.Y(285), 3 * m.d.sxs);
        eng::draw_circle(m.X(360 + side * 310), m.Y(285), 6 * m.d.sxs, false);
    }
    eng::draw_set_alpha(1);

    // Lines from the preview to the picker buttons, labels, and the buttons themselves.
    for (int b = 1; b <= 4; ++b) {
        const auto bb = static_cast<std::size_t>(b);
        // One timer drives three phases: the line grows over 0 to 1, the label fades in over 0.5
        // to 1, the icon over 1 to 2. At 0.75 the line is three quarters long, the label half
        // visible and the icon not yet drawn.
        const double t = btn_time.num(bb), bx = kPickers[b].x, by = kPickers[b].y;
        const double k = clamp01(t);
        if (k > 0) {
            eng::draw_set_colour(theme);
            eng::draw_set_alpha(0.5 * a);
            eng::draw_line_width(m.X(kPreviewX), m.Y(kPreviewY), m.X(kPreviewX + (bx - kPreviewX) * k),
                                 m.Y(kPreviewY + (by - kPreviewY) * k), 3 * m.d.sxs);
            eng::draw_set_alpha(1);
        }
        const double la = clamp01((t - 0.5) * 2) * a;
        if (la > 0) {
            // Labels sit on the side facing the preview and slide the last 20 units outward-in,
            // from 115 to 95 units off the button.
            const double side = bx < kPreviewX ? 1 : -1;
            kit::text(m, bx + side * (95 + 20 * (1 - la)), by + 50, kPickers[b].label, 1.4, 0xFFFFFF, la);
        }
        const double ia = clamp01(t - 1) * a;
        if (ia <= 0) continue;
        const double s = btn_s.num(bb);
        panel_icons::disc(m, bx, by, 56 * s, 0x2a2230, 0.95, theme, ia);
        // This is the horizontal scale; multiplying by sys / sxs in the draw call swaps in the
        // vertical one, so the flag follows the view's stretch.
        const double room_s = 0.9 * s * m.d.sxs;
        if (b == 4) {
            panel_icons::pencil(m, bx, by, 0.9 * s, theme, ia);
        } else {
            // Each button wears the layer it changes, as the flag has it now.
            FlagLook only;
            only.frame_a = b == 3 ? 1 : 0;
            only.icon_a = b == 2 ? 1 : 0;
            only.top_a = b == 1 ? 1 : 0;
            only.top_raise = 0;
            draw_profile_flag(m.X(bx), m.Y(by), room_s, room_s * m.d.sys / m.d.sxs, flag_id, ia, only);
        }
    }

    // The preview, each layer brought in by its button's timer.
    FlagLook look;
    // The layers are complete when their timer reaches 1, just before the burst of arrive at 1.1.
    // Halfway, at 0.5, icon_k is 1.5, icon_a 0.5 and top_raise 39.
    look.frame_k = clamp01(btn_time.num(3));
    look.icon_k = 2 - clamp01(btn_time.num(2));
    look.icon_a = clamp01(btn_time.num(2));
    look.top_raise = 49 - 20 * clamp01(btn_time.num(1));
    look.top_a = clamp01(btn_time.num(1));
    draw_profile_flag(m.X(kPreviewX), m.Y(kPreviewY), kPreviewScale * m.d.sxs, kPreviewScale * m.d.sys, flag_id, a, look);

    // The signature as typed so far.
    kit::text(m, 360, 700, pdetail_show, 1.5, pdetail.empty() ? 0x9a9a9a : 0xFFE9A0, a);

    // The close button slides up into place.
    panel_icons::close(m, 360, 830 + 120 * (1 - close_y), btn_s.num(0), theme, a);
}

void profile_editor_saved() {
    // The upload's answer may come when no editor exists; then nothing is written.
    ui_pinfo* editor = eng::first<ui_pinfo>();
    if (!editor) return;
    SC_INI_STR_W(kSaveSection, "pdetail", editor->pdetail);
    editor->pp = 9;
}

}  // namespace game
