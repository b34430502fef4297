// The real-name form against the local game server: what is refused on the device, what the
// server answers, and that the name and number are kept nowhere.
#include "engine/app/app.h"
#include "engine/gfx/image.h"
#include "engine/io/textfile.h"
#include "hub/ui_logo.h"
#include "online/ui_18.h"
#include "core/utility.h"
#include "tests/hub/hub_fixture.h"
#include "tests/online/live_server_fixture.h"
#include "tests/support/shots.h"

namespace game::testing {
namespace {

// Adult numbers and a minor's on the server's date (its real clock): the check digits fit.
constexpr const char* kAdult = "11010519491231002X";
constexpr const char* kMinor = "110105202001010015";
constexpr const char* kBadCheck = "110105194912310021";

class RealNameTest : public LiveServerTest {
protected:
    void SetUp() override {
        LiveServerTest::SetUp();
        lines.clear();
        set_diagnostic_sink([this](const std::string& l) { lines.push_back(l); });
        n = registered();
        // The form over a still screen: the title's own camera is not what these tests look at.
        eng::with<ui_logo>([](ui_logo& t) { eng::instance_destroy(t); });
        g->step();
        eng::view_set(0, 0, 720, 1280);
        global.IDCARD_CK = 0;
        form = g->world().create<ui_18>(0, 0);
        ASSERT_TRUE(g->step_until([&] { return form->image_alpha >= 1; }, 60));
    }
    void TearDown() override {
        set_diagnostic_sink({});
        LiveServerTest::TearDown();
    }
    // Taps a field and answers its prompt (nullopt: cancels it).
    void type(double y, const std::optional<std::string>& text, const char* caption) {
        g->tap(460, y);
        ASSERT_NE(g->prompt(), nullptr);
        EXPECT_EQ(g->prompt()->caption, caption);
        EXPECT_EQ(global.G_TAPING, 1);
        if (text) g->answer_prompt(*text);
        else g->cancel_prompt();
        g->step(2);
        EXPECT_EQ(global.G_TAPING, 0);
    }
    void name(const std::optional<std::string>& t) { type(560, t, "姓名"); }
    void number(const std::optional<std::string>& t) { type(680, t, "身份证号码"); }
    void submit() {
        net_close_boxes();
        g->step();
        g->tap(360, 920);
    }
    // The player reads the box and closes it.
    void dismiss() {
        net_close_boxes();
        g->step();
    }
    // The answer the server gave, shown in a box.
    ui_info* answer_box() {
        EXPECT_GE(n->idcard, 0);
        EXPECT_TRUE(answered(n, n->idcard));
        ui_info* found = nullptr;
        eng::with<ui_info>([&](ui_info& b) {
            if (!found && b.type == 0) found = &b;
        });
        return found;
    }
    net* n = nullptr;
    ui_18* form = nullptr;
    std::vector<std::string> lines;
};

TEST_F(RealNameTest, ALengthOtherThanEighteenOrAnEmptyNameIsRefusedBeforeAnythingIsSent) {
    number("11010519491231002");   // 17
    name("张三");
    submit();
    EXPECT_NE(box_with("请输入正确的身份证号码"), nullptr);
    dismiss();
    number("11010519491231002XX");   // 19
    submit();
    EXPECT_NE(box_with("请输入正确的身份证号码"), nullptr);
    dismiss();
    // A cancelled prompt and an empty answer keep what was typed.
    number(kAdult);
    number(std::nullopt);
    number("");
    EXPECT_EQ(form->str_id, kAdult);
    form->str_name.clear();
    submit();
    EXPECT_NE(box_with("请输入正确的姓名"), nullptr);
    EXPECT_EQ(n->idcard, -1) << "nothing was sent";
}

TEST_F(RealNameTest, TheServersAnswerDecidesAndOnlyAPassClosesTheForm) {
    struct Case {
        const char* number;
        const char* text;
        bool passes;
    } cases[] = {
        {kMinor, "抱歉未满18岁\n无法进入游戏", false},
        {kBadCheck, "身份证验证失败\n请填写正确的信息", false},
        {kAdult, "实名认证完成", true},
    };
    name("张三");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        number(c.number);
        submit();
        ui_info* box = answer_box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(busy_open(), 0);
        EXPECT_EQ(global.IDCARD_CK, c.passes ? 1 : 0);
        EXPECT_EQ(SC_INI_R(kSaveSection, "ICK", 0), c.passes ? 1 : 0);
        EXPECT_EQ(form->pp, c.passes ? 9 : 0);
        dismiss();
    }
    net_close_boxes();
    ASSERT_TRUE(g->step_until([&] { return !g->exists<ui_18>(); }, 60));
    // The name and the number went to the server and nowhere else on the device.
    for (std::string_view file : {kSaveFile, kBookFile, std::string_view("mes.ini")}) {
        const std::string text = eng::read_text_file(save_path(file)).value_or("");
        EXPECT_EQ(text.find("11010519491231002"), std::string::npos) << file;
        EXPECT_EQ(text.find("张三"), std::string::npos) << file;
    }
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("1101052"), std::string::npos) << l;
        EXPECT_EQ(l.find("张三"), std::string::npos) << l;
    }
}

TEST_F(RealNameTest, WithoutTheServerTheFormSaysSoAndStays) {
    name("张三");
    number(kAdult);
    server->stop();
    submit();
    ui_info* box = answer_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "请检查网络,保证网络畅通\n尝试再次认证");
    EXPECT_EQ(form->pp, 0);
}

TEST_F(RealNameTest, ThePrivacyBarOpensThePageAndTheFormLooksFilledIn) {
    const std::size_t before = eng::urls_asked().size();
    g->tap(360, 800);
    ASSERT_EQ(eng::urls_asked().size(), before + 1);
    EXPECT_EQ(eng::urls_asked().back(), STAIRDUEL_PRIVACY_URL);
    EXPECT_TRUE(g->drew_text("点此输入真实的姓名"));
    name("李四");
    g->step();
    EXPECT_TRUE(g->drew_text("李四"));
    EXPECT_TRUE(g->drew_text("点此输入真实的身份证号码"));
    EXPECT_TRUE(g->drew_text("实名认证"));
    EXPECT_TRUE(eng::image_save_png(g->shot_frame(), shot_path("real_name.png")));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class RealNameAtTheTitle : public HubTest {};

TEST_F(RealNameAtTheTitle, TheStartButtonOpensTheFormUntilTheCheckPassedAndTheTitleWaitsForIt) {
    restart([] { SC_INI_W("game_db", "privacy", 1); });
    g->tap(360, 640);
    g->tap(360, 640);
    ui_logo* t = g->first<ui_logo>();
    ASSERT_NE(t, nullptr);
    t->pp = kLogoMenu;
    g->step(2);
    global.IDCARD_CK = 0;
    g->tap(kLogoStartX, kLogoButtonY);
    ASSERT_EQ(g->count<ui_18>(), 1);
    EXPECT_EQ(g->world().room(), 0) << "the title stays";
    // While the form is up the title takes no taps; a second start opens no second form.
    g->tap(kLogoTransferX, kLogoButtonY);
    EXPECT_EQ(g->prompt(), nullptr);
    g->tap(kLogoStartX, kLogoButtonY);
    EXPECT_EQ(g->count<ui_18>(), 1);
}

}  // namespace
}  // namespace game::testing
