// The profile flag and its editor: the nine-digit id edited one field at a time, the layers
// drawn from their sheets, and the editor opened from the settings screen in the theatre,
// composing through the badge picker and uploading to the local server.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "achievements/badges.h"
#include "achievements/profile_flag.h"
#include "achievements/ui_flag.h"
#include "core/data_dir.h"
#include "core/str_catalogue.h"
#include "engine/gfx/image.h"
#include "hub/ui_setting.h"
#include "online/ui_pinfo.h"
#include "tests/online/live_server_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

TEST(ProfileFlag, OneFieldChangesAndTheOthersStay) {
    struct Case {
        double part, flag, value, want;
    };
    const Case cases[] = {
        {1, 100999999, 5, 100005999},     // an icon on the default flag
        {2, 212005999, 0, 212005000},     // no decoration is stored as 000
        {0, 100999999, 107, 107999999},   // base frame 7
        {0, 107005999, 212, 212005999},   // the frame of badge 12 keeps the icon
        {1, 100000999, 999, 100999999},
        {1, 7, 5, 107005999},             // a legacy id is its base frame with nothing on it
        {3, 100999999, 5, 100999999},     // no such part
        {1, 100999999, -1, 100999999},    // values outside three digits change nothing
        {1, 100999999, 1000, 100999999},
        {1, 100999999, 2.5, 100999999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set_pinfo(c.part, c.flag, c.value), c.want) << c.part << " " << c.flag << " " << c.value;
}

class ProfileEditor : public LiveServerTest {
protected:
    void SetUp() override {
        LiveServerTest::SetUp();
        n = registered();
        ASSERT_NE(enter_theatre(), nullptr);
        // Registration and the new day's reset in the theatre upload the save; an answer
        // arriving while the settings screen is open opens a notice over it, which would hold
        // the editor's taps. The reset waits for the theatre's refreshes to be answered.
        EXPECT_TRUE(run_until(*g, [&] { return n->alarms[5] < 0 && n->saveup_now != 1; }, 10));
        g->step(2);
        net_close_boxes();
    }
    // The settings screen's profile button, and the editor once its buttons have arrived.
    ui_pinfo* open() {
        ui_setting* s = g->first<ui_setting>();
        if (!s) s = eng::instance_create<ui_setting>(0, 0);
        EXPECT_TRUE(run_until(*g, [&] { return s->image_alpha >= 1; }));
        // A reply still on its way (a slow machine answers late) opens a notice that would
        // take the tap; let it arrive and close it first.
        run_until(*g, [] { return eng::http_in_flight() == 0; }, 5);
        net_close_boxes();
        g->step();
        g->tap(s->btn_x.num(3), s->btn_y.num(3));
        ui_pinfo* e = g->first<ui_pinfo>();
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        EXPECT_TRUE(run_until(*g, [&] { return e->btn_time.num(4) >= 2; }));
        // The theatre's own notices of arrival (the cloud save's) would hold the editor's input.
        net_close_boxes();
        g->step();
        return e;
    }
    void tap_button(const ui_pinfo& e, int b) {
        g->tap(e.btn_x.num(static_cast<std::size_t>(b)), e.btn_y.num(static_cast<std::size_t>(b)));
    }
    // Opens picker `b` of the editor, taps a slot (or the clear button) and waits for the answer.
    void pick(ui_pinfo& e, int b, int slot, const char* shot = nullptr) {
        tap_button(e, b);
        ui_flag* f = g->first<ui_flag>();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(run_until(*g, [&] { return f->image_alpha >= 1; }));
        g->step(12);
        if (shot) {
            EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path(shot)));
        }
        const double id = f->id();
        if (slot >= 0) {
            g->tap(ui_flag::slot_x(slot), ui_flag::slot_y(slot));
        } else {
            const auto c = static_cast<std::size_t>(slot == -1 ? ui_flag::kClear : ui_flag::kConfirm);
            g->tap(f->btn_x.num(c), f->btn_y.num(c));
        }
        ASSERT_TRUE(run_until(*g, [&] { return eng::find(id) == nullptr; }));
        g->step(2);
    }
    // The signature picker: its first word taken and confirmed.
    void sign_with_first_word(ui_pinfo& e) {
        tap_button(e, 4);
        ui_flag* words = g->first<ui_flag>();
        ASSERT_NE(words, nullptr);
        ASSERT_TRUE(run_until(*g, [&] { return words->image_alpha >= 1; }));
        g->step(12);
        g->tap(ui_flag::slot_x(0), ui_flag::slot_y(0));
        const double wid = words->id();
        g->tap(words->btn_x.num(ui_flag::kConfirm), words->btn_y.num(ui_flag::kConfirm));
        ASSERT_TRUE(run_until(*g, [&] { return eng::find(wid) == nullptr; }));
        g->step(2);
    }
    ui_info* prompt() { return box_with("个人信息有所改动#是否保存并上传改动后的个人信息"); }
    bool gone() {
        return run_until(*g, [&] { return !g->exists<ui_pinfo>(); });
    }
    // Sprites drawn in the last frame: name and frame of each flag layer.
    bool drew(const std::string& sheet, int frame) {
        for (const eng::DrawCall& c : g->drawn())
            if (c.kind == eng::DrawKind::sprite && c.sprite_name == sheet && c.frame == frame) return true;
        return false;
    }
    net* n = nullptr;
};

TEST_F(ProfileEditor, ANewSaveOpensOnTheDefaultFlagAndClosesAtOnceWithoutChanges) {
    ui_pinfo* e = open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flag_id, kDefaultFlag);
    EXPECT_EQ(e->pdetail, "");
    g->step();
    EXPECT_TRUE(g->drew_text("玩家信息定义"));
    EXPECT_TRUE(drew("spr_flag", 0));
    EXPECT_FALSE(drew("spr_icon", 0));
    // The placeholder types itself out, three steps a character.
    EXPECT_TRUE(run_until(*g, [&] { return e->pdetail_show == "目前还未定义个性签名呐"; }));
    const double requests = n->putflag;
    tap_button(*e, 0);
    g->step();
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(gone());
    EXPECT_EQ(n->putflag, requests);
}

TEST_F(ProfileEditor, ComposedLayersUploadAndSaveOnlyWhenTheServerAnswers) {
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    set_ac(12, 8);   // frame, icon, decoration and words of badge 12
    ui_pinfo* e = open();
    ASSERT_NE(e, nullptr);
    set_ac(40, 8);
    set_ac(77, 8);
    pick(*e, 3, 7, "profile_frames.png");    // base frame 7
    EXPECT_EQ(e->flag_id, 107999999);
    pick(*e, 2, 0, "profile_icons.png");    // the icon of badge 12
    EXPECT_EQ(e->flag_id, 107012999);
    pick(*e, 1, 0, "profile_tops.png");    // its decoration
    EXPECT_EQ(e->flag_id, 107012012);
    pick(*e, 1, -1);   // and none again
    EXPECT_EQ(e->flag_id, 107012000);
    pick(*e, 1, 0);
    // The signature: the picker's words, typed out in the editor.
    sign_with_first_word(*e);
    const std::string word = text_get("detail_tag_text", 12);
    EXPECT_EQ(e->pdetail, word);
    EXPECT_TRUE(run_until(*g, [&] { return e->pdetail_show == word; }));
    g->step();
    EXPECT_TRUE(drew("spr_flag", 7));
    EXPECT_TRUE(drew("spr_icon", 11));
    EXPECT_TRUE(drew("spr_top", 11));
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("profile_editor.png")));

    // Closing asks; nothing is saved before the server has answered the upload.
    tap_button(*e, 0);
    g->step();
    ui_info* box = prompt();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(SC_INI_R(kSaveSection, "flag_id", kDefaultFlag), kDefaultFlag);
    ASSERT_TRUE(run_until(*g, [&] { return box->image_alpha >= 0.9; }));
    const double before = n->putflag;
    g->tap(box->btn_x.num(0), box->btn_y.num(0));
    ASSERT_TRUE(run_until(*g, [&] { return n->putflag != before; }));
    ASSERT_TRUE(answered(n, n->putflag));
    EXPECT_TRUE(gone());
    EXPECT_EQ(SC_INI_R(kSaveSection, "flag_id", 0), 107012012);
    EXPECT_EQ(SC_INI_STR_R(kSaveSection, "pdetail", ""), word);
    ui_setting* s = g->first<ui_setting>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flag_id, 107012012);
    g->step();
    EXPECT_TRUE(drew("spr_flag", 7));
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("profile_in_settings.png")));

    // Reopened, the editor starts from what was saved; a layer changed back counts as no change.
    e = open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flag_id, 107012012);
    EXPECT_EQ(e->pdetail, word);
    pick(*e, 1, -1);
    pick(*e, 1, 0);
    tap_button(*e, 0);
    g->step();
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(gone());
}

TEST_F(ProfileEditor, ASignatureWithAListedWordIsNeitherTakenNorUploaded) {
    // The first word of the shipped list, so no word needs writing down here.
    std::ifstream list(data_dir() + "/mgc.txt");
    std::string word;
    std::getline(list, word);
    ASSERT_FALSE(word.empty());
    // A signature that came with the save, and a badge whose words the picker adds to it.
    const std::string brought = "我是" + word;
    SC_INI_STR_W(kSaveSection, "pdetail", brought);
    SC_INI_STR_W(kSaveSection, "ac0", "0");
    set_ac(12, 8);
    ui_pinfo* e = open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->pdetail, brought);

    // Composed onto it, the new signature still holds the word: refused, the old one stays.
    sign_with_first_word(*e);
    ASSERT_NE(g->prompt(), nullptr);
    EXPECT_EQ(g->prompt()->caption, "当前描述包含敏感词");
    EXPECT_EQ(e->pdetail, brought);
    g->answer_prompt("");
    g->step();

    // With a new frame the editor asks to save; OK sends nothing while the signature is refused.
    pick(*e, 3, 7);
    const double requests = n->putflag;
    tap_button(*e, 0);
    g->step();
    ui_info* box = prompt();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(run_until(*g, [&] { return box->image_alpha >= 0.9; }));
    g->tap(box->btn_x.num(0), box->btn_y.num(0));
    ASSERT_TRUE(run_until(*g, [&] { return g->prompt() != nullptr; }));
    EXPECT_EQ(g->prompt()->caption, "当前描述包含敏感词");
    run_for(*g, 30);
    EXPECT_EQ(n->putflag, requests);
    EXPECT_TRUE(g->exists<ui_pinfo>());
    EXPECT_EQ(SC_INI_R(kSaveSection, "flag_id", kDefaultFlag), kDefaultFlag);
}

TEST_F(ProfileEditor, CancelKeepsTheSaveAndAFailedUploadKeepsTheEdits) {
    ui_pinfo* e = open();
    ASSERT_NE(e, nullptr);
    pick(*e, 3, 3);
    EXPECT_EQ(e->flag_id, 103999999);
    // Cancel in the prompt: closed, nothing sent, nothing saved.
    const double requests = n->putflag;
    tap_button(*e, 0);
    g->step();
    ui_info* box = prompt();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(run_until(*g, [&] { return box->image_alpha >= 0.9; }));
    g->tap(box->btn_x.num(1), box->btn_y.num(1));
    EXPECT_TRUE(gone());
    EXPECT_EQ(n->putflag, requests);
    EXPECT_EQ(SC_INI_R(kSaveSection, "flag_id", kDefaultFlag), kDefaultFlag);

    // With the server gone the upload fails: the editor stays with its edits and asks again.
    e = open();
    ASSERT_NE(e, nullptr);
    pick(*e, 3, 3);
    server.reset();
    tap_button(*e, 0);
    g->step();
    box = prompt();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(run_until(*g, [&] { return box->image_alpha >= 0.9; }));
    g->tap(box->btn_x.num(0), box->btn_y.num(0));
    EXPECT_TRUE(run_until(*g, [&] { return g->drew_text("更换失败，请检查网络"); }));
    ASSERT_TRUE(g->exists<ui_pinfo>());
    EXPECT_EQ(e->flag_id, 103999999);
    EXPECT_EQ(SC_INI_R(kSaveSection, "flag_id", kDefaultFlag), kDefaultFlag);
    net_close_boxes();
    g->step(2);
    tap_button(*e, 0);
    g->step();
    EXPECT_NE(prompt(), nullptr);
}

}  // namespace
}  // namespace game::testing
