// The hall page's smaller services: sign-in, the code prompt, the chatter switch, the help
// tray with the tutorial replay and the orb-gated help entries, and the extras tray's pages.
#include <string>

#include "achievements/badge_names.h"
#include "achievements/medal_run.h"
#include "achievements/ui_medal.h"
#include "core/global.h"
#include "core/message_box.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/sys_all.h"
#include "core/ui_music.h"
#include "core/ui_notice.h"
#include "engine/app/app.h"
#include "engine/input/prompt.h"
#include "engine/util/numtext.h"
#include "engine/world/async.h"
#include "engine/world/world.h"
#include "hub/obj_nova.h"
#include "hub/theatre_arrival.h"
#include "objects/net.h"
#include "objects/player.h"
#include "objects/sys_level.h"
#include "objects/system.h"
#include "online/daily.h"
#include "online/net_requests.h"
#include "online/offers.h"

#ifndef STAIRDUEL_LIVE_PAGE_URL
// Each of these three addresses can be defined by the build beforehand, in which case the fallback
// here is skipped.
#define STAIRDUEL_LIVE_PAGE_URL ""
#endif
#ifndef STAIRDUEL_DEVLOG_URL
#define STAIRDUEL_DEVLOG_URL ""
#endif
#ifndef STAIRDUEL_PUZZLE_URL
#define STAIRDUEL_PUZZLE_URL ""
#endif

namespace game {

namespace {

// The word a streamer hands out on air: it opens the live room instead of going to the server.
constexpr const char* kCodeWord = "星光主播";

// One help entry in two wordings: `text` once enough orbs are held, `locked` before that.
struct HelpEntry {
    const char* text;
    const char* locked;
};
// Entry 41 + m needs m + 1 element orbs.
constexpr HelpEntry kHelp[4] = {
    {"可以看到敌人说的话啦~#或许是吐槽,或许是调侃#或许是隐藏的信息",
     "需要收集任意一个宝珠#才可以开启该功能##(常规模式通过神殿可以带回宝珠)"},
    {"领主战开始后可以看到生命闪烁的特效#如果受到了攻击会停止闪烁,无伤失败#如果无伤战胜领主可以获得#<强者证明>和双份儿宝物#(之后版本会出更详细的帮助系统)",
     "需要收集任意两个宝珠#才可以开启该功能##(常规模式通过神殿可以带回宝珠)"},
    {"有概率触发<祝福>和<诅咒>事件#<祝福>随机三选一有利的效果#<诅咒>先选不利的效果后选双倍有利的效果#一局内选择该事件越多,奖励也会越多#另外选了诅咒后,敌人可能会变强,掉落也更多#(之后版本会出更详细的帮助系统)",
     "需要收集任意三个宝珠#才可以开启该功能##(常规模式通过神殿可以带回宝珠)"},
    {"网络事件里可以选择购买任意武器/套装#已经购买过的可以用金币购买#未购买过的可以用<星星卷>购买#常规里领主战评价达成X可以获得星星卷#更多的获取方式请查看星星卷的详情#(之后版本会出更详细的帮助系统)",
     "需要收集任意四个宝珠#才可以开启该功能##(常规模式通过神殿可以带回宝珠)"},
};

// The returned box is tested before use, so a call that yields none is simply passed over.
void notice(const std::string& text) {
    if (ui_info* box = s_call_info(0, text)) box->strbreak_flag = 1;
}

// Starts the prompt and leaves its request id in `msg_tips`, which `theatre_code_reply` compares
// with incoming events. While `gift_time` is above 0 a new prompt is refused. Without a `sys_ALL`
// object there is no such wait.
void code_prompt(sys_level& s) {
    sys_ALL* app = eng::first<sys_ALL>();
    if (app && app->gift_time > 0) {
        s_call_info(0, "操作过于频繁,请稍后再试");
        return;
    }
    if (app) app->gift_time = 600;
    // Stays 1 until `theatre_code_reply` handles the matching reply, whatever its status.
    global.G_TAPING = 1;
    s.msg_tips = eng::get_string_async("请输入暗号", "");
    SC_Sound_n(kSndClick, 1.1);
}

// The toggle runs before the test, so the spoken line and the click's pitch follow the value
// `shutup` has after it.
void chatter_switch(sys_level& s) {
    nova_mute_toggle(s.shutup);
    if (s.shutup == 1) {
        nova_talk(200, "好吧\n那我先关闭话痨模式了");
        SC_Sound_n(kSndClick, 0.7);
    } else {
        nova_talk(200, "嘿\n嗨起来！");
        SC_Sound_n(kSndClick, 1.3);
    }
}

// Both arguments are the theatre's own flags, passed by reference. Opening clears the other tray's
// flag so that the two are not left open together; closing leaves the other flag alone.
void tray(double& open, double& other) {
    if (open == 0) {
        open = 1;
        other = 0;
        SC_Sound_n(kSndClick, 1.1);
    } else {
        open = 0;
        SC_Sound_n(kSndClick, 0.5);
    }
}

// Besides opening the page, it stores `version` as text under `key` and clears the caller's dot
// through the reference.
void web_entry(const char* url, const char* key, double version, double& dot) {
    SC_Sound_n(kSndClick, 2);
    eng::open_url(url);
    SC_INI_STR_W(kSaveSection, key, eng::num_to_text(version));
    dot = 0;
}

}  // namespace

// True means the button number belongs here, even if a closed tray or another condition made the
// press do nothing. False is kept for numbers with no case.
bool theatre_extras_button(sys_level& s, int b) {
    net* client = net_find();
    switch (b) {
        case kBtnSignIn:
            nova_talk(200, "每天都可以收获大量星星哦！");
            net_dayReward(s);
            // Read back after the claim call, so the theatre holds the value that is in the save
            // by then.
            s.canDR = SC_INI_R(kSaveSection, "canDR", 0);
            return true;
        case 2: s_call_notice(0, client ? client->News : std::string()); return true;
        case 3: code_prompt(s); return true;
        case 4:
            if (!eng::exists<ui_music>()) eng::instance_create<ui_music>(0, 0);
            SC_Sound_n(kSndClick, 1.1);
            return true;
        case kBtnChatter: chatter_switch(s); return true;
        case 39:
            // A press while the other tray is open is ignored rather than swapping the trays;
            // button 47 mirrors this rule.
            if (s.vt == 2 && s.ex2_show == 0) tray(s.ex_show, s.ex2_show);
            return true;
        case 40:
            if (s.ex_show != 1) return true;
            SC_Sound_n(kSndClick, 2);
            if (ui_info* box = s_call_info(1, "是否想要回到游戏最开始?#再体验一遍基础教程##中途可以点击暂停-返回剧场")) {
                // These two ids send the player's answer back to this theatre, where
                // `theatre_extras_answer` recognises `kAnswerTutorial`.
                box->myid = s.id();
                box->my_back_id = kAnswerTutorial;
            }
            return true;
        case 41: case 42: case 43: case 44: {
            if (s.ex_show != 1) return true;
            SC_Sound_n(kSndClick, 2);
            const int m = b - 41;
            // The comparison is strict because m starts at 0. With two orbs, button 42 (m = 1)
            // shows its help, while button 43 (m = 2) still shows the locked text.
            notice(get_element_num() > m ? kHelp[m].text : kHelp[m].locked);
            return true;
        }
        case kBtnBadgeHint:
            if (s.ex_show != 1) return true;
            SC_Sound_n(kSndClick, 2);
            nova_talk(300, ac_hidden_hint());
            return true;
        case 46:
            // The medal screen opens only while neither tray covers its button.
            if (s.ex_show == 0 && s.ex2_show == 0) {
                eng::instance_create<ui_medal>(0, 0)->type = 0;
                SC_Sound_n(4, 0.5);
            }
            return true;
        case 47:
            if (s.vt == 2 && s.ex_show == 0) tray(s.ex2_show, s.ex_show);
            return true;
        case 48:
            if (s.ex2_show == 1)
                web_entry(STAIRDUEL_DEVLOG_URL, "glogV", client ? client->reward.num(19) : 0, s.glog_tips);
            return true;
        case 49:
            if (s.ex2_show == 1)
                web_entry(STAIRDUEL_PUZZLE_URL, "mitiV", client ? client->reward.num(18) : 0, s.miti_tips);
            return true;
        default: return false;
    }
}

// Claims an answer by its question id alone, so a refusal also returns true but starts nothing.
bool theatre_extras_answer(double id, double answer) {
    if (id == kAnswerFreeStars) {
        if (answer == 1) show_ad("免费星星", 5);
        return true;
    }
    if (id == kAnswerTutorial) {
        if (answer == 1) {
            game_mode_set(-1);
            rm_to(2);
            if (net* client = net_find()) client->alarms[4] = 2;
        }
        return true;
    }
    return false;
}

void theatre_code_reply(sys_level& s, const eng::AsyncEvent& e) {
    // A negative `msg_tips` means no prompt is waiting; replies to other requests fail the id
    // test.
    if (s.msg_tips < 0 || e.num("id") != s.msg_tips) return;
    // Cleared before the text is handled, so a repeat of this reply would be ignored.
    s.msg_tips = -1;
    const std::string text = e.text("result");
    if (e.num("status") == 1 && !text.empty()) {
        if (text == kCodeWord) {
            eng::open_url(STAIRDUEL_LIVE_PAGE_URL);
            nova_talk(300, "谢谢你来看直播~\n星光照亮舞台\n也照亮屏幕前的你\n下次直播见哦!");
            ac_aac(s, 198);
        } else if (net* client = net_find()) {
            net_get_gift(*client, text);
            net_busy(*client);
        }
    }
    // Reached for cancelled and empty replies too; otherwise the typing flag would stay set after
    // the prompt closes.
    global.G_TAPING = 0;
}

}  // namespace game
