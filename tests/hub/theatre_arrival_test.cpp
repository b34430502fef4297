// What the theatre checks as it opens (the daily challenge's moons), and the hall page's
// extras: the help tray's orb-gated entries, the tutorial replay, the code prompt and the
// chatter switch.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "achievements/badges.h"
#include "achievements/ui_medal.h"
#include "art/art.h"
#include "core/app_services.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_music.h"
#include "core/ui_notice.h"
#include "engine/app/app.h"
#include "engine/audio/sound.h"
#include "engine/world/async.h"
#include "growth/wallet.h"
#include "guide/obj_dialog.h"
#include "guide/obj_sp_dialog.h"
#include "hub/obj_nova.h"
#include "hub/theatre_arrival.h"
#include "objects/net.h"
#include "tests/hub/theatre_fixture.h"

namespace game::testing {
namespace {

TEST(DailyMoons, EachStepAboveThePaidOnePaysItselfPlusTheMapsTier) {
    struct Case {
        double paid, reached, tier, moons;
    };
    // Each step above paid, up to reached, gives its own number plus the tier. For {1, 3, 2} steps
    // 2 and 3 give (2 + 2) + (3 + 2) = 9; for {0, 4, 1} it is 1 + 2 + 3 + 4 plus four times 1,
    // which is 14. Nothing new reached, or a negative step, pays 0.
    const Case cases[] = {{1, 3, 2, 9}, {0, 1, 0, 1}, {2, 2, 5, 0}, {0, -1, 3, 0}, {0, 4, 1, 14}};
    for (const Case& c : cases) EXPECT_EQ(daily_moons(c.paid, c.reached, c.tier), c.moons) << c.paid << "-" << c.reached;
}

// The cases share one path: write a save, start the game on it, enter the theatre and look at what
// the arrival did. Buttons are then worked through press, or through tap_theatre where the place
// on the screen matters too.
class TheatreOpening : public TheatreTest {
protected:
    // `linked`: a network client stands by, as it does once the title has started it.
    sys_level* open(const std::function<void()>& save, bool linked = false) {
        // The save is written inside the restart, before the theatre opens and reads it. The
        // case's own lines come after g_guide_r and may overwrite it.
        restart([&] {
            SC_INI_W("game_db", "g_guide_r", 1);
            save();
        });
        // Made after the restart and before entering, so the client is already there when the
        // arrival looks for one.
        if (linked) eng::instance_create<net>(0, 0);
        return enter(1000);
    }
    // Finds the first box whose text begins with `start`, or null. rfind from position 0 can match
    // only at the front, so the words further inside a text do not count.
    static ui_info* box_saying(const std::string& start) {
        ui_info* found = nullptr;
        eng::with<ui_info>([&](ui_info& b) {
            if (!found && b.text.rfind(start, 0) == 0) found = &b;
        });
        return found;
    }
    // Hands the button number straight to the theatre's own event, with no finger position
    // involved. What gets tested is the button's rule, such as a shut tray, and not its hit area.
    void press(int b) {
        lv->i = b;
        lv->user_event(1);
        g->step();
    }
    // Plays the platform's answer to the text prompt. The id must be the one kept in msg_tips, so
    // a prompt has to be open. With `step` false the caller sees the state before the next step
    // can change it.
    void reply(double status, const std::string& text, bool step = true) {
        eng::AsyncEvent e;
        e.kind = eng::AsyncKind::dialog;
        e["id"] = lv->msg_tips;
        e["status"] = status;
        e["result"] = text;
        lv->async_dialog(e);
        if (step) g->step();
    }
    // The pitches the sound of list number `number` was played at since the calls were cleared.
    std::vector<double> pitches(int number) {
        std::vector<double> out;
        // A play and its pitch are separate calls joined by the voice number, so each play is
        // matched with the first later pitch call for its voice. One without such a call counts as
        // pitch 1.
        const eng::SoundData* d = eng::sounds().get(sound_of_number(number));
        if (!d) return out;
        const auto& calls = g->audio().calls();
        for (std::size_t k = 0; k < calls.size(); ++k) {
            // Other sounds and other kinds of call are passed over, and so is a play that was
            // given no voice, as nothing could be matched to it.
            if (calls[k].kind != eng::AudioCall::Kind::play || calls[k].name != d->name || calls[k].voice < 0) continue;
            double pitch = 1;
            for (std::size_t j = k + 1; j < calls.size(); ++j)
                if (calls[j].kind == eng::AudioCall::Kind::pitch && calls[j].id == calls[k].voice) {
                    pitch = calls[j].pitch;
                    // Stops at the first match, so a later pitch change on the same voice does not
                    // replace the one the play began with.
                    break;
                }
            out.push_back(pitch);
        }
        return out;
    }
    // True if one of the plays had this pitch, within rounding; with no play at all it is false.
    bool played(int number, double pitch) {
        for (double p : pitches(number))
            if (std::fabs(p - pitch) < 1e-9) return true;
        return false;
    }
    // Whatever a button opened goes, so the next one starts on a bare hall.
    void clear_screens() {
        close_boxes();
        g->world().destroy_all<ui_notice>();
        g->world().destroy_all<ui_music>();
        g->world().destroy_all<ui_medal>();
        // An open prompt is cancelled and not just forgotten, then gets three steps to wind up.
        if (g->prompt()) g->cancel_prompt();
        g->step(3);
        // Cleared after those steps, so that whatever they did to the flag cannot block the next
        // button.
        global.G_TAPING = 0;
        g->step();
    }
};

TEST_F(TheatreOpening, TodaysChallengeStepsArePaidInMoonsOnce) {
    ASSERT_NE(open([] {
                  // creward is the step reached and GETCR the last one paid, so steps 2 and 3 are
                  // due: 10 + 2 + 3 = 15 moons.
                  SC_INI_W("game_db", "creward", 3);
                  SC_INI_W("game_db", "GETCR", 1);
                  SC_INI_W("game_db", "d_moon", 10);
              }),
              nullptr);
    // No challenge map known: tier 0, steps 2 and 3.
    EXPECT_EQ(get_moon(), 15);
    // The paid mark has caught up with the step reached, which is why the second arrival below
    // finds nothing due and shows no box.
    EXPECT_EQ(SC_INI_R("game_db", "GETCR", 0), 3);
    EXPECT_NE(box_saying("【每日挑战奖励】"), nullptr);
    close_boxes();
    relaunch();
    ASSERT_NE(enter(1000), nullptr);
    EXPECT_EQ(get_moon(), 15);
    EXPECT_EQ(box_saying("【每日挑战奖励】"), nullptr);
}

TEST_F(TheatreOpening, TheFreeStarsOfferComesOnAFlipWhileTheSettingAllowsAndPays) {
    ASSERT_NE(open([] {}), nullptr);
    close_boxes();
    sys_ALL* app = g->first<sys_ALL>();
    struct Case {
        double setting, taken_today;
        bool offered;
    };
    // Offered with the setting on and none taken; refused after five taken today, or with the
    // setting off.
    const Case cases[] = {{1, 0, true}, {1, 5, false}, {0, 0, false}};
    for (const Case& c : cases) {
        app->ad_flag = c.setting;
        SC_INI_W("game_db", "free_ad_gift_num", c.taken_today);
        int offers = 0;
        // One call proves little when chance decides. With an even flip, 24 equal results in a row
        // come about once in eight million runs, so both bounds on the count are steady.
        for (int k = 0; k < 24; ++k) {
            theatre_popup(*lv);
            offers += box_saying("\n是否观看广告领取1000星星?") != nullptr;
            // Closed every time, or the box of one call would be counted again at the next.
            close_boxes();
        }
        EXPECT_EQ(offers > 0, c.offered) << c.setting << " " << c.taken_today;
        if (c.offered) {
            EXPECT_LT(offers, 24);   // a coin flip, not every time
        }
    }
    const double before = SC_INI_R("game_db", "d_star", 0);
    // The answer is put in by hand, as the box would leave it: which question, then 1 for yes. The
    // last case left the day's count at 0, so the 1 below stands for this single payment.
    lv->call_id = kAnswerFreeStars;
    lv->call_c_id = 1;
    g->step();
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), before + 1000);
    EXPECT_EQ(SC_INI_R("game_db", "free_ad_gift_num", 0), 1);
}

TEST_F(TheatreOpening, TheHelpEntriesOpenWithTheOrbsTheyNeed) {
    // One orb is owned, which is enough for entry 41 but not for 42, which asks for two, or 44,
    // which asks for four.
    ASSERT_NE(open([] { SC_INI_W("game_db", "el2", 1); }), nullptr);
    close_boxes();
    g->world().destroy_all<ui_notice>();
    go_page(2);
    press(41);   // the tray is shut: nothing
    EXPECT_EQ(g->count<ui_info>(), 0);
    press(39);
    ASSERT_EQ(lv->ex_show, 1);
    // The trays shut each other out: 39 and 47 each toggle their own, but only while the other is
    // closed.
    press(47);   // the other tray stays shut while this one is open
    EXPECT_EQ(lv->ex2_show, 0);
    struct Case {
        int button;
        const char* starts;
    };
    const Case cases[] = {{41, "可以看到敌人说的话啦"}, {42, "需要收集任意两个宝珠"}, {44, "需要收集任意四个宝珠"}};
    for (const Case& c : cases) {
        press(c.button);
        EXPECT_NE(box_saying(c.starts), nullptr) << c.button;
        close_boxes();
    }
    press(40);
    ui_info* replay = box_saying("是否想要回到游戏最开始?");
    ASSERT_NE(replay, nullptr);
    // The box carries the id its answer will be sent back under. It is closed unanswered here, so
    // no replay starts.
    EXPECT_EQ(replay->my_back_id, kAnswerTutorial);
    close_boxes();
    press(39);
    EXPECT_EQ(lv->ex_show, 0);
    press(47);
    EXPECT_EQ(lv->ex2_show, 1);
    press(39);   // nor does the help tray open over the extras tray
    EXPECT_EQ(lv->ex_show, 0);
    EXPECT_EQ(lv->ex2_show, 1);
}

TEST_F(TheatreOpening, TheCodePromptWaitsItsTurnAndKnowsItsWord) {
    ASSERT_NE(open([] {}, true), nullptr);
    close_boxes();
    go_page(2);
    press(3);
    // The flag is up for as long as the prompt is open, which also blocks the hub's bar; the reply
    // has to lower it.
    EXPECT_EQ(global.G_TAPING, 1);
    EXPECT_GE(lv->msg_tips, 0);
    // The wait between two codes starts when the prompt opens, not when a code is accepted.
    EXPECT_EQ(eng::first<sys_ALL>()->gift_time > 500, true);
    reply(1, "星光主播 ", false);   // a blank added is another code
    EXPECT_EQ(global.G_TAPING, 0);
    EXPECT_EQ(get_ac(198), 0);
    // It goes to the server under a busy box, which the reply closes (an OK box would stay).
    ui_info* wait = box_saying("通信中...");
    ASSERT_NE(wait, nullptr);
    // Type 9 marks the busy box that the reply takes away by itself.
    EXPECT_EQ(wait->type, 9);
    close_boxes();
    press(3);   // within 600 steps of the last
    EXPECT_NE(box_saying("操作过于频繁,请稍后再试"), nullptr);
    close_boxes();
    // The wait is ended by hand in place of 600 steps. The same word without the blank then earns
    // badge 198 and makes the companion talk.
    eng::first<sys_ALL>()->gift_time = 0;
    press(3);
    reply(1, "星光主播");
    EXPECT_GT(get_ac(198), 0);
    obj_nova* nova = g->first<obj_nova>();
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(nova->talk, 1);
}

TEST_F(TheatreOpening, TheChatterSwitchSaysSoAndIsKeptForTheNextVisit) {
    ASSERT_NE(open([] {}), nullptr);
    close_boxes();
    obj_nova* nova = g->first<obj_nova>();
    ASSERT_NE(nova, nullptr);
    press(kBtnChatter);
    EXPECT_EQ(nova->shutup, 1);
    EXPECT_EQ(nova->talk_str, "好吧\n那我先关闭话痨模式了");
    relaunch();
    ASSERT_NE(enter(1000), nullptr);
    // Both the companion and the theatre keep a copy of the switch, and both must take it from the
    // save on arrival.
    EXPECT_EQ(g->first<obj_nova>()->shutup, 1);
    EXPECT_EQ(lv->shutup, 1);
    press(kBtnChatter);
    EXPECT_EQ(g->first<obj_nova>()->talk_str, "嘿\n嗨起来！");
}

TEST_F(TheatreOpening, EachHallButtonOpensItsOwnScreenWithItsSound) {
    // 6003 marks this build's notes as already seen, so they do not open by themselves and a
    // ui_notice below can only be the button's doing.
    ASSERT_NE(open([] { SC_INI_W("game_db", "nGUNCODE", 6003); }), nullptr);
    clear_screens();
    obj_nova* nova = g->first<obj_nova>();
    ASSERT_NE(nova, nullptr);
    struct Case {
        int button;
        const char* what;
        std::function<bool()> opened;
        int sound;   // -1: the screen makes its own
        double pitch;
    };
    // Each check looks for the one thing its button brings about. The check runs right after the
    // tap, before clear_screens takes it away.
    const Case cases[] = {
        {1, "sign-in", [&] { return nova->talk_str == "每天都可以收获大量星星哦！" && lv->canDR == 1; }, -1, 0},
        {2, "patch notes", [&] { return g->exists<ui_notice>() && g->first<ui_notice>()->type == 0; }, -1, 0},
        {3, "code prompt", [&] { return global.G_TAPING == 1 && g->prompt() != nullptr; }, kSndClick, 1.1},
        {4, "music player", [&] { return g->count<ui_music>() == 1; }, kSndClick, 1.1},
        {kBtnChatter, "chatter switch", [&] { return nova->shutup == 1; }, kSndClick, 0.7},
        {46, "star medal", [&] { return g->count<ui_medal>() == 1; }, 4, 0.5},
    };
    for (const Case& c : cases) {
        // Cleared for every button: the prompt and the music player share a sound and a pitch, so
        // an old click could otherwise pass for the new one.
        g->audio().clear_calls();
        tap_theatre(c.button);
        EXPECT_TRUE(c.opened()) << c.what;
        if (c.sound >= 0) {
            EXPECT_TRUE(played(c.sound, c.pitch)) << c.what;
        }
        clear_screens();
    }
    // The sign-in is claimed once a day: a second press says so and pays nothing.
    const double stars = SC_INI_R("game_db", "d_star", 0);
    // The first case of the table already claimed today's sign-in, so this press is the second
    // one.
    tap_theatre(1);
    EXPECT_NE(box_saying("今天的奖励已经领取过了"), nullptr);
    EXPECT_EQ(SC_INI_R("game_db", "d_star", 0), stars);
}

TEST_F(TheatreOpening, TheHiddenBadgeHintIsAHelpTrayEntryWithItsSound) {
    ASSERT_NE(open([] {}), nullptr);
    clear_screens();
    go_page(2);
    obj_nova* nova = g->first<obj_nova>();
    ASSERT_NE(nova, nullptr);
    const std::string before = nova->talk_str;
    g->audio().clear_calls();
    // A shut tray must swallow the press whole: neither the companion's line nor the sound may
    // change.
    press(kBtnBadgeHint);   // the tray is shut
    EXPECT_EQ(nova->talk_str, before);
    EXPECT_FALSE(played(kSndClick, 2));
    press(39);
    SC_INI_STR_W("game_db", "ac0", "0");
    g->audio().clear_calls();
    press(kBtnBadgeHint);
    // A save that has never earned a badge has nothing to hint at.
    EXPECT_EQ(nova->talk_str, "目前尚未感知到还未获得的隐藏徽章哦！");
    EXPECT_TRUE(played(kSndClick, 2));
    // The medal button waits while a tray covers it.
    press(46);
    // The same button is pressed twice with only the tray closed in between, so the tray alone
    // explains 0 and then 1.
    EXPECT_EQ(g->count<ui_medal>(), 0);
    press(39);
    press(46);
    EXPECT_EQ(g->count<ui_medal>(), 1);
}

TEST_F(TheatreOpening, TheChatterSwitchFlipsTheCompanionsOwnFlag) {
    ASSERT_NE(open([] {}), nullptr);
    clear_screens();
    obj_nova* nova = g->first<obj_nova>();
    ASSERT_NE(nova, nullptr);
    // The companion was silenced while the save still says it chatters: the switch wakes it.
    nova->shutup = 1;
    press(kBtnChatter);
    // The new value comes from the companion's own flag, 1 to 0, and is then copied to the theatre
    // and the save. Flipping the saved value instead would have left it silent.
    EXPECT_EQ(nova->shutup, 0);
    EXPECT_EQ(lv->shutup, 0);
    EXPECT_EQ(nova->talk_str, "嘿\n嗨起来！");
    // Read with an empty default, so a key that was never written would fail here too.
    EXPECT_EQ(SC_INI_STR_R("game_db", "shutup", ""), "0");
}

TEST_F(TheatreOpening, TheWindowsAreReadAtArrivalAndTheNoticesWaitForTheFirstReread) {
    restart([] {
        SC_INI_W("game_db", "g_guide_r", 1);
        SC_INI_W("game_db", "nGUNCODE", 6002);
    });
    net* client = eng::instance_create<net>(0, 0);
    // The base is a whole number of days, so 21 * 3600 sets the clock to hour 21, inside the
    // window from 20 to 22.
    client->nettime = 1781481600 + 21 * 3600;   // 21:00
    client->upTimeS = 20;
    client->upTimeE = 22;
    client->GunUP = 7;
    client->OutfitsUP = 4;
    to_hub();
    lv = g->first<sys_level>();
    ASSERT_NE(lv, nullptr);
    // The rate-up lines show from the first frame...
    EXPECT_EQ(lv->ac_gunup, 7);
    EXPECT_EQ(lv->ac_outup, 4);
    // ...but the notes wait for the windows' first re-read, 100 steps in.
    EXPECT_EQ(lv->notice_ok, 0);
    // Ninety steps stay short of the first re-read at 100, so neither the notes nor the new mark
    // may be there yet.
    g->step(90);
    EXPECT_FALSE(g->exists<ui_notice>());
    EXPECT_EQ(SC_INI_R("game_db", "nGUNCODE", 0), 6002);
    // Set back to 21:00, as the clock may have run on during the steps. The 30 steps allowed next
    // reach past step 100.
    client->nettime = 1781481600 + 21 * 3600;
    ASSERT_TRUE(g->step_until([&] { return g->exists<ui_notice>(); }, 30));
    EXPECT_EQ(SC_INI_R("game_db", "nGUNCODE", 0), 6003);
}

TEST_F(TheatreOpening, ASaveFromANewerBuildIsRefusedAndKeepsItsMark) {
    // 6004 is one above the 6003 this build writes. The client is needed because the refusal is
    // recorded on it.
    ASSERT_NE(open([] { SC_INI_W("game_db", "nGUNCODE", 6004); }, true), nullptr);
    ui_info* box = box_saying("游戏版本过低,无法使用来自高版本的存档#请更换到最新版本的游戏");
    ASSERT_NE(box, nullptr);
    net* client = g->first<net>();
    ASSERT_NE(client, nullptr);
    // The client keeps the id of the refusing box, which ties the end of the game to that box.
    EXPECT_EQ(client->call_die, box->id());
    EXPECT_EQ(client->gameend, 4);
    // Even if the notices come due while the app winds down, this build's mark is not written
    // over the newer one.
    client->gameend = 0;
    close_boxes();
    // Makes the notices due at once. With gameend cleared as well, only the newer mark is left to
    // hold them back.
    lv->notice_ok = 1;
    g->step(2);
    EXPECT_FALSE(g->exists<ui_notice>());
    EXPECT_EQ(SC_INI_R("game_db", "nGUNCODE", 0), 6004);
}

TEST_F(TheatreOpening, MoreThanTenMapBadgesAboveLevelThreeAwardTheSecretOneOnArrival) {
    struct Case {
        int maps;
        double level;   // of the map badges
        bool awarded;
    };
    // Both limits are strict: eleven maps at level 4 pass, while ten maps at 4 or eleven at 3 do
    // not.
    const Case cases[] = {{11, 4, true}, {10, 4, false}, {11, 3, false}};
    for (const Case& c : cases) {
        // Every case needs a new save, since badge 152 from the first would otherwise still be
        // there in the second.
        ASSERT_NE(open([&] {
                      for (int b = 81; b < 81 + c.maps; ++b) set_ac(b, c.level);
                  }),
                  nullptr);
        EXPECT_EQ(get_ac(152) >= 1, c.awarded) << c.maps << " at " << c.level;
    }
}

TEST_F(TheatreOpening, TheExtrasTrayPagesClearTheirRedDotsUntilTheServerHasANewerOne) {
    restart([] {
        SC_INI_W("game_db", "g_guide_r", 1);
        SC_INI_STR_W("game_db", "mitiV", "2");
        SC_INI_STR_W("game_db", "glogV", "5");
    });
    net* client = eng::instance_create<net>(0, 0);
    // The red dot shows when the server's number is above the saved one: 3 against 2 lights the
    // puzzle, 5 against 5 leaves the log dark.
    client->reward.set(18, 3.0);   // a newer puzzle than the one last opened
    client->reward.set(19, 5.0);   // the log already read
    ASSERT_NE(enter(1000), nullptr);
    EXPECT_EQ(lv->miti_tips, 1);
    EXPECT_EQ(lv->glog_tips, 0);
    clear_screens();
    go_page(2);
    struct Case {
        int button;
        const char* key;
        double version;
        const char* page;
    };
    const Case cases[] = {{49, "mitiV", 3, "/puzzle"}, {48, "glogV", 5, "/devlog"}};
    for (const Case& c : cases) {
        // Counted before the press on the shut tray, so that press must add no address and the one
        // on the open tray exactly one.
        const std::size_t asked = eng::urls_asked().size();
        press(c.button);   // the tray is shut: nothing
        EXPECT_EQ(eng::urls_asked().size(), asked) << c.button;
        press(47);
        g->audio().clear_calls();
        press(c.button);
        ASSERT_EQ(eng::urls_asked().size(), asked + 1) << c.button;
        EXPECT_NE(eng::urls_asked().back().find(c.page), std::string::npos) << c.button;
        // Opening a page stores the server's number as read: mitiV goes from 2 to 3 and glogV
        // stays at 5.
        EXPECT_EQ(SC_INI_R("game_db", c.key, 0), c.version) << c.button;
        EXPECT_TRUE(played(kSndClick, 2)) << c.button;
        // Shuts the tray again, because the next round begins by trying its button on a shut one.
        press(47);
        EXPECT_EQ(lv->ex2_show, 0);
    }
    EXPECT_EQ(lv->miti_tips, 0);
    // The next visit finds nothing newer.
    relaunch();
    // The relaunched game needs a client of its own with the same numbers. Now 3 meets a saved 3,
    // so no dot is lit.
    client = eng::instance_create<net>(0, 0);
    client->reward.set(18, 3.0);
    client->reward.set(19, 5.0);
    ASSERT_NE(enter(1000), nullptr);
    EXPECT_EQ(lv->miti_tips, 0);
    EXPECT_EQ(lv->glog_tips, 0);
}

TEST_F(TheatreOpening, TheTutorialReplayLeavesForTheRunRoomOnlyOnOk) {
    ASSERT_NE(open([] {}, true), nullptr);
    clear_screens();
    go_page(2);
    press(39);
    struct Case {
        int slot;   // 0 OK, 1 Cancel
        bool leaves;
    };
    // Cancel goes first because OK leaves the hub, after which there would be no theatre left to
    // press in. The tray opened above stays open for both rounds.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        press(40);
        ui_info* box = box_saying("是否想要回到游戏最开始?");
        ASSERT_NE(box, nullptr);
        answer(box, c.slot);
        if (!c.leaves) {
            EXPECT_EQ(g->world().room(), kHubRoom);
            EXPECT_NE(g->first<sys_level>(), nullptr);
            continue;
        }
        ASSERT_TRUE(g->step_until([&] { return g->world().room() == kRunRoom; }, 10));
        EXPECT_EQ(global.g_guide, 0);   // the tutorial's run
        EXPECT_EQ(g->first<sys_level>(), nullptr);
    }
}

TEST_F(TheatreOpening, TheArrivalsQuietRequestsAndTheCloudSaveKeepToTheirThrottles) {
    struct Case {
        const char* what;
        double mail_alarm, center_time, hours_played;
        bool mail, center, save;
    };
    const Case cases[] = {
        {"every throttle run out", -1, -1, 31, true, true, true},
        {"every throttle still running", 500, 100, 29, false, false, false},
    };
    for (const Case& c : cases) {
        restart([] { SC_INI_W("game_db", "g_guide_r", 1); });
        net* client = eng::instance_create<net>(0, 0);
        sys_ALL* app = g->first<sys_ALL>();
        ASSERT_NE(app, nullptr);
        // A negative alarm is one that is not running, so the mail may be asked for at once; 500
        // means the wait is still on.
        app->alarms[4] = c.mail_alarm;
        app->get_center_time = c.center_time;
        // Play time is counted in steps, 60 a second. The first save falls due at 30 hours, or
        // 6480000 steps: 31 hours make 6696000 and pass, 29 make 6264000 and do not.
        app->runtime = c.hours_played * 3600 * 60;
        // A request shows only as a changed handle, so both are noted before the arrival that may
        // send them.
        const double mail_before = client->getitem_hide, center_before = client->getCenter_hide;
        to_hub();
        EXPECT_EQ(client->getitem_hide != mail_before, c.mail) << c.what;
        EXPECT_EQ(client->getCenter_hide != center_before, c.center) << c.what;
        if (c.mail) {
            // The mailbox is looked at again no sooner than 1000 to 4600 steps later.
            EXPECT_GE(app->alarms[4], 1000 - 3) << c.what;
            EXPECT_LE(app->alarms[4], 4600) << c.what;
        }
        // Thirty hours of play per cloud save.
        EXPECT_EQ(app->auto_up_save_time, c.save ? 2 : 1) << c.what;
    }
}

TEST_F(TheatreOpening, AWantedReviewIsAskedOnceAndOnlyAPhoneStoreAnswersIt) {
    // The platform outlives the test, so a destructor puts it back; that also covers a failed
    // ASSERT, which returns early.
    struct PlatformKept {
        ~PlatformKept() { set_platform(Platform::windows); }
    } kept;
    struct Case {
        Platform platform;
        bool thanked;
    };
    // The thanked platform comes last on purpose: the relaunch after the loop goes on with that
    // platform and that save.
    for (const Case c : {Case{Platform::android, false}, Case{Platform::windows, false}, Case{Platform::ios, true}}) {
        set_platform(c.platform);
        ASSERT_NE(open([] {
                      SC_INI_W("game_db", "g_guide_ios", 1);
                      SC_INI_W("game_db", "Review", 1);
                      SC_INI_W("game_db", "d_star", 0);
                  }),
                  nullptr);
        // The wish is marked as dealt with, 1 to 2, on every platform, including those where no
        // thank-you appears.
        EXPECT_EQ(SC_INI_R("game_db", "Review", 0), 2) << static_cast<int>(c.platform);
        EXPECT_EQ(box_saying("感谢您的游玩~") != nullptr, c.thanked) << static_cast<int>(c.platform);
    }
    // Asked once: the next visit on the phone brings no second thank-you.
    close_boxes();
    relaunch();
    ASSERT_NE(enter(1000), nullptr);
    EXPECT_EQ(box_saying("感谢您的游玩~"), nullptr);
}

}  // namespace
}  // namespace game::testing
