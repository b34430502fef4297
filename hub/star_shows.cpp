/*
 * Runs the arena shows as a cycle driven by the level's alarms. A paid or free start stores the
 * show in dotype and sets alarm 0; when that fires, show_start empties the arena and builds the
 * chosen one. show_end_test, or a fixed delay for a 10-pull, then sets alarm 2, and show_prize
 * pays what the surviving puppets carry and sets alarm 0 once more for the idle arena. While
 * auto_get is set, alarm 7 lets auto_ten_step repeat the purchase. An alarm below 0 is not
 * running, and the guards against double starts and double prizes rest on that.
 */
#include "hub/star_shows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "achievements/badges.h"
#include "achievements/medal_run.h"
#include "art/art.h"
#include "art/gun_count.h"
#include "core/message_box.h"
#include "core/run_values.h"
#include "core/save_store.h"
#include "core/sound.h"
#include "core/ui_button.h"
#include "core/utility.h"
#include "effects/bbg.h"
#include "effects/bg.h"
#include "effects/floor_strips.h"
#include "effects/gain_fx.h"
#include "core/particle_catalogue.h"
#include "effects/scenery.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/particles.h"
#include "engine/util/clock.h"
#include "engine/util/numtext.h"
#include "engine/util/random.h"
#include "engine/world/world.h"
#include "equipment/goods.h"
#include "hub/obj_nova.h"
#include "hub/star_arena.h"
#include "objects/net.h"
#include "objects/sys_level.h"
#include "online/dm_sys.h"
#include "online/offers.h"

namespace game {

namespace {

// Levels run from 0, which already counts as owned, up to this cap; -1 means not owned.
constexpr double kMaxLevel = 50;
constexpr int kSndFreeDraw = 9;   // the gift chime of a free draw
constexpr int kGuns = kGunCount, kOutfits = 35;

// Grade bands by roll: C 40%, B 30%, A 20%, S 9%, X 1%.
struct Band {
    // Highest roll that still falls in the band, inclusive. The table must stay in ascending
    // order, because star_draw takes the first band whose roll_to is not below the roll.
    int roll_to;
    int gun_lo, gun_hi, out_lo, out_hi;
};
constexpr Band kBands[] = {
    {39, 1, 8, 1, 5}, {69, 9, 16, 6, 10}, {89, 17, 24, 11, 15}, {98, 25, 40, 16, 25}, {99, 41, 56, 26, 35},
};

// Reads a level from db_gun or db_out, indexed by item id. An entry that holds no number counts as
// not owned, so callers can compare the result without checking its type.
double db_level(const eng::GArray& db, int id) {
    const eng::Value& v = db.get(static_cast<std::size_t>(id));
    return v.is_number() ? v.num() : -1;
}

double game_roll(double n) { return irand(n); }

// Writes the level to the array in memory and to the stored collection together. Draws and the
// idle arena read the array, so changing one without the other would let them disagree.
void set_level(sys_level& lv, bool gun, int id, double level) {
    if (gun) {
        lv.db_gun.set(static_cast<std::size_t>(id), level);
        s_set_db_qq(id, level);
    } else {
        lv.db_out.set(static_cast<std::size_t>(id), level);
        s_set_db_outfits(id, level);
    }
}

bool show_pending(const sys_level& lv) { return lv.alarms[0] >= 0; }

// The pointer in room pixels, where a bought show's cost star flies.
void cost_star_at_pointer() {
    const DesignMap m = DesignMap::now();
    ef_create_cost(pointer_room_x(m), pointer_room_y(m));
}

// Collects the puppets still in play; items with pp 9 are left out. The result holds plain
// pointers, so use it before anything destroys items.
std::vector<phy_item*> puppets() {
    std::vector<phy_item*> out;
    eng::with<phy_item>([&](phy_item& p) {
        if (p.type == 1 && p.pp != 9) out.push_back(&p);
    });
    return out;
}

std::vector<phy_item*> balls() {
    std::vector<phy_item*> out;
    eng::with<phy_item>([&](phy_item& p) {
        if (p.type == 0 && p.pp != 9) out.push_back(&p);
    });
    return out;
}

template <class T>
T* pick(const std::vector<T*>& v) {
    // The empty check comes first because irand takes an inclusive bound: with 4 entries it rolls
    // 0 to 3, while an empty list would ask for -1.
    return v.empty() ? nullptr : v[static_cast<std::size_t>(irand(static_cast<double>(v.size()) - 1))];
}

// Makes an item of type 0 that carries a gun id. With graded set it also shows its grade letter
// and colour, as the prize guns of a gun show do.
phy_item* gun_ball(double x, double y, double gun, bool graded) {
    phy_item* b = eng::instance_create<phy_item>(x, y);
    b->type = 0;
    b->gunid = gun;
    const int spr = s_qq(static_cast<int>(gun));
    // The size follows the sprite's width: 170 pixels give 170 * 0.2 / 1.7 = 20, the same size
    // used when the gun has no sprite.
    b->psize = spr >= 0 ? eng::sprite_get_width(spr) * 0.2 / 1.7 : 20;
    b->image_angle = eng::random(180);
    if (graded) {
        b->show_rank = 1;
        b->rank = item_rank(true, gun);
        b->rank_c = item_rank_colour(true, gun);
    }
    return b;
}

// A puppet in no outfit: bodyn 0 is the id the prize code skips, so such a winner brings no
// outfit. The negative x scale mirrors half of them.
phy_item* plain_puppet(double x, double y) {
    phy_item* p = eng::instance_create<phy_item>(x, y);
    p->type = 1;
    p->bodyn = 0;
    p->sprh = sprite_of("s_hero_0");
    p->sprb = sprite_of("s_hero_1");
    p->cc = eng::make_colour_hsv(eng::random(255), 230, 230);
    p->psize = 30;
    p->image_xscale = irand(1) == 0 ? -0.5 : 0.5;
    p->image_yscale = 0.5;
    p->image_angle = eng::random(180);
    return p;
}

// A puppet wearing an outfit, whose id travels in bodyn and becomes the prize if it wins. Ids
// start at 1, as each outfit owns two consecutive sprites: outfit 3 uses s_of_5 for sprh and
// s_of_6 for sprb.
phy_item* outfit_puppet(double x, double y, double outfit, bool graded) {
    phy_item* p = eng::instance_create<phy_item>(x, y);
    p->type = 1;
    p->bodyn = outfit;
    const int n = static_cast<int>(outfit);
    p->sprh = sprite_of("s_of_" + std::to_string(2 * n - 1));
    p->sprb = sprite_of("s_of_" + std::to_string(2 * n));
    p->psize = 30;
    p->image_xscale = irand(1) == 0 ? -0.3 : 0.3;
    p->image_yscale = 0.3;
    if (graded) {
        p->show_rank = 1;
        p->rank = item_rank(false, outfit);
        p->rank_c = item_rank_colour(false, outfit);
    }
    return p;
}

// The scattered spots of the idle arena: three x bands and three y bands.
double band_x() {
    // The band is chosen first and the spot inside it second, so the narrow band from 570 to 670
    // receives as many items on average as the ones twice as wide.
    static constexpr double lo[] = {50, 570, 210}, hi[] = {250, 670, 410};
    const int k = static_cast<int>(irand(2));
    return irand2(lo[k], hi[k]);
}
double band_y() {
    static constexpr double lo[] = {100, 410, 620}, hi[] = {200, 510, 690};
    const int k = static_cast<int>(irand(2));
    return irand2(lo[k], hi[k]);
}

// Being type 1, this box survives the sweeps that remove type 2 platforms and goes only when
// clear_arena destroys everything above type 0.
void ceiling_box(sys_level& lv) {
    phy_obj* c = eng::instance_create<phy_obj>(360, 60);
    c->image_xscale = 15;
    c->image_yscale = 0.1;
    c->type = 1;
    c->groupid = 1;
    c->cca = lv.cca;
    c->depth = 800;
}

// Raises one item after a training show. show_prize must have settled addpoint, ac_point_up and
// combo_10 beforehand. An id of 0, as from a puppet without an outfit, trains nothing.
void train_item(sys_level& lv, bool gun, int id) {
    if (id <= 0) return;
    const double old = db_level(gun ? lv.db_gun : lv.db_out, id);
    double level = old;
    const int rounds = lv.combo_10 == 1 ? 10 : 1;
    // Each round gives at least 1 point even when addpoint is 0, and the time bonus is added per
    // round. With addpoint 6, a roll of 4 and a bonus of 2, one round adds 6; a 10-pull rolls
    // afresh ten times.
    for (int k = 0; k < rounds; ++k) level += std::max(irand2(1, lv.addpoint), 1.0) + lv.ac_point_up;
    level = std::min(kMaxLevel, level);
    set_level(lv, gun, id, level);
    s_star_notice(gun ? 3 : 4, id, old, level);
}

}  // namespace

// ---- draw tables and grades ------------------------------------------------------------------

double star_draw(bool gun, const std::function<double(int)>& level, const std::function<double(double)>& roll) {
    // The tries are bounded because a collection with every item at the cap would otherwise never
    // leave the loop.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const double jt = roll(99);
        for (const Band& b : kBands) {
            if (jt > b.roll_to) continue;
            const int lo = gun ? b.gun_lo : b.out_lo, hi = gun ? b.gun_hi : b.out_hi;
            // The second roll is spread over the band's width. For guns, a first roll of 75 lands
            // in the third band, 17 to 24, and a second roll of 3 out of 0 to 7 gives id 20.
            const int id = lo + static_cast<int>(roll(hi - lo));
            // A full item discards the grade as well: the break leaves the band loop and the next
            // try rolls both numbers again. Full bands therefore pass their share on to the
            // others.
            if (level(id) < kMaxLevel) return id;
            break;
        }
    }
    // Everything drawn was full: take one of the two top grades whatever its level.
    const int lo = gun ? 25 : 16, hi = gun ? kGuns : kOutfits;
    return lo + roll(hi - lo);
}

double star_draw_gun(const sys_level& lv) {
    return star_draw(true, [&](int id) { return db_level(lv.db_gun, id); }, game_roll);
}

double star_draw_outfit(const sys_level& lv) {
    return star_draw(false, [&](int id) { return db_level(lv.db_out, id); }, game_roll);
}

void pay_drawn(sys_level& lv, bool gun, const std::vector<int>& drawn) {
    // Repeats are merged first, so an id drawn three times in a 10-pull is stored once and
    // announced once with its whole gain. Ids of 0 or less are dropped, which covers a winner
    // without an outfit.
    std::map<int, int> times;
    for (int id : drawn)
        if (id > 0) times[id] += 1;
    for (const auto& [id, n] : times) {
        const double old = db_level(gun ? lv.db_gun : lv.db_out, id);
        // An item not owned stands at -1, so its first copy brings it to 0 and is announced as
        // new. Two copies in one pull bring it to 1, which takes the upgrade notice instead.
        const double now = std::min(kMaxLevel, old + n);
        set_level(lv, gun, id, now);
        if (now == 0) s_star_notice(gun ? 1 : 2, id, -1, 0);
        else s_star_notice(gun ? 3 : 4, id, old, now);
    }
}

std::string item_rank(bool gun, double id) {
    // A negative grade means the id has none; it must be caught here because the grade is used as
    // an index into the letters.
    const double g = s_get_rank(gun ? 1 : 2, id);
    return g < 0 ? "" : kGradeLetters[static_cast<int>(g)];
}

int item_rank_colour(bool gun, double id) { return static_cast<int>(s_get_cc(gun ? 1 : 2, id)); }

double collection_badge_level(const std::function<double(int)>& gun, const std::function<double(int)>& out) {
    // The levels are gathered in ascending order, so the last one is the highest.
    const std::vector<int> met = collection_badge_levels(gun, out);
    return met.empty() ? -1 : met.back();
}

std::vector<int> collection_badge_levels(const std::function<double(int)>& gun, const std::function<double(int)>& out) {
    // True when every id from lo to hi, both included, is owned at any level. The ranges below
    // match the grade bands in kBands and have to change with them.
    auto owned = [](const std::function<double(int)>& f, int lo, int hi) {
        for (int k = lo; k <= hi; ++k)
            if (f(k) < 0) return false;
        return true;
    };
    std::vector<int> met;
    if (owned(out, 6, 10) && owned(gun, 9, 16)) met.push_back(0);
    if (owned(out, 11, 15)) met.push_back(1);
    if (owned(gun, 17, 24)) met.push_back(2);
    if (owned(out, 16, 25)) met.push_back(3);
    if (owned(gun, 25, 40)) met.push_back(4);
    if (owned(out, 26, 35)) met.push_back(6);
    if (owned(gun, 41, 56)) met.push_back(7);
    int full = 0;
    // Counts items at the cap over both collections. The 91 below is 56 guns plus 35 outfits, so a
    // single item at level 49 withholds this level.
    for (int k = 1; k <= kGuns; ++k) full += gun(k) >= kMaxLevel;
    for (int k = 1; k <= kOutfits; ++k) full += out(k) >= kMaxLevel;
    if (full >= 91) met.push_back(8);
    return met;
}

// ---- buying ---------------------------------------------------------------------------------

void show_button(sys_level& lv, int button) {
    // The checks run in a fixed order: a pending start first, so a second press cannot charge
    // twice, then the balance, then the question about a running show. Nothing is paid until all
    // three have passed.
    if (button >= kBtnGunShow && button <= kBtnTrainingShow) {
        // 1. A start is already on its way.
        if (show_pending(lv)) return;
        // 2-3.
        const double price = lv.cost.num(static_cast<std::size_t>(button)) * (lv.auto_get > 0 ? 10 : 1);
        // The price is ten times the single one while auto_get is set, so a cost of 100 needs 1000
        // here. Falling short also switches the automatic pull off, otherwise it would keep
        // trying.
        if (get_v2s(v2s_star_wallet) < price) {
            lv.i = button;
            lv.user_event(6);
            if (lv.auto_get > 0) {
                s_call_info(1, "当前星星不足以10连抽\n自动10连抽已经关闭");
                lv.auto_get = 0;
            }
            return;
        }
        // 4. A running show asks first.
        if (lv.starting != kIdle) {
            ui_info* box = s_call_info(1, "正在进行演出\n如果打断无法获得奖励\n是否打断演出？");
            // The box carries this level's id and the button, so that the answer can be matched to
            // the show that was asked for.
            box->myid = lv.id();
            box->my_back_id = button;
            return;
        }
        // 5.
        SC_Sound_n(77, 1);
        lv.pay(price);
        cost_star_at_pointer();
        lv.pp2 = 0;
        // The arena is rebuilt 40 steps later by show_start, which reads dotype. Until then
        // show_pending turns further show buttons away.
        lv.alarms[0] = 40;
        lv.dotype = button;
        if (lv.auto_get > 0) {
            lv.combo_10 = 1;
            // auto_get changes from 1, merely armed, to the number of the show, which
            // auto_ten_step later presses again.
            lv.auto_get = button;
            // A 10-pull does not wait for a last survivor. The build comes at step 40 and the
            // prize at step 120, leaving 80 steps of show, and show_end_test stays out because
            // alarm 2 is already running.
            lv.alarms[2] = 120;
        }
        if (button == kBtnTrainingShow)
            nova_talk(400, "训练开始啦~\n最后获胜的人能获得大量加强呐!\n[加成=1~(击杀数+顶部加成)+训练点数提升]");
        else
            nova_talk(300, "刺激的演出开始了！\n看看是谁能获得最后的胜利呢");
        return;
    }
    if (button == kBtnAutoTen) {
        // While armed, the release on this button is taken before the handler runs.
        if (lv.auto_get == 0) {
            // This only arms the mode; the next show button pays for ten and starts the chain.
            lv.auto_get = 1;
            s_call_info(0, "已开启辅助自动10连抽\n再点一次抽武器/衣服或是训练\n会自动连续操作\n需要取消请再次点击此按钮");
        }
        return;
    }
    if (button == kBtnSkip) {
        // Skipping brings the prize forward to within 1 to 21 steps. show_prize then picks at
        // random among the puppets still standing. It does nothing while a start or a prize is
        // already due.
        if (lv.starting > 0 && lv.alarms[2] < 0 && lv.alarms[0] < 0) lv.alarms[2] = 1 + irand(20);
        return;
    }
    if (button == kBtnFreeDraw) {
        if (lv.starting > 0 && lv.alarms[2] < 0 && lv.alarms[0] < 0) return;
        // Nor while a start or a prize is on its way: the free show would take the place of
        // a show already paid for, or the prize's return to idle would take the free show's.
        if (show_pending(lv) || lv.alarms[2] >= 0) return;
        if (ad_isopen() != 1) return;
        // free_draw_reward raises this count, so the limit of five is on rewards given, not on
        // offers shown.
        if (SC_INI_R(kSaveSection, "free_ad_gift_num_1", 0) >= 5) {
            s_call_info(0, "今日次数已满");
            return;
        }
        // The waiting time runs from ad_time1, which free_draw_accept sets once an ad has been
        // shown.
        if (eng::seconds_between(lv.ad_time1, eng::now_seconds()) < lv.ad_time_max) return;
        ui_info* box = s_call_info(4, "是否观看广告免费抽取1次物品？");
        box->text_title = "免费礼包？";
        box->myid = lv.id();
        box->my_back_id = 31;
    }
}

void show_interrupt(sys_level& lv, int button) {
    // The single price, without a second look at the balance: the question already asked.
    SC_Sound_n(77, 1);
    lv.pay(lv.cost.num(static_cast<std::size_t>(button)));
    lv.pp2 = 0;
    // The old show keeps running for these 40 steps, but show_end_test cannot end it while alarm 0
    // is set, so it pays nothing before it is cleared away.
    lv.alarms[0] = 40;
    lv.alarms[2] = -1;   // the pending prize is lost
    lv.dotype = button;
    // Paid at the single price, so it pays as a single show even when it cut a 10-pull short.
    lv.combo_10 = 0;
}

void free_draw_accept(sys_level& lv) {
    // The waiting time starts here and is saved, and only if show_ad reports 1. The show itself
    // comes separately, through free_draw_reward.
    if (show_ad("免费抽奖", 6) == 1) {
        lv.ad_time1 = eng::now_seconds();
        SC_INI_W(kSaveSection, "ad_time1", lv.ad_time1);
    }
}

void free_draw_reward(sys_level& lv) {
    SC_Sound_n(kSndFreeDraw, 1.3);
    lv.pp2 = 0;
    lv.alarms[0] = 40;
    // Picks one of the gun, outfit and training shows with equal chance. From here it runs like a
    // paid one, except that lv.pay is never called.
    lv.dotype = irand2(5, 7);
    SC_INI_W(kSaveSection, "free_ad_gift_num_1", SC_INI_R(kSaveSection, "free_ad_gift_num_1", 0) + 1);
    s_call_info(0, "成功领取广告奖励");
}

// ---- starting and ending ----------------------------------------------------------------------

void show_start(sys_level& lv) {
    // Marks every item in the arena for the show, and must therefore run after the builder; an
    // item created later would not be marked. Training also turns on the kill count display.
    auto arm = [](bool kills) {
        eng::with<phy_item>([&](phy_item& p) {
            p.ok = 2;
            if (kills) p.show_kill = 1;
        });
    };
    // Every known case clears the arena before building, since the builders only add items and
    // would otherwise stack a new set on the old one.
    switch (static_cast<int>(lv.dotype)) {
        case kBtnGunShow:
            clear_arena(lv);
            build_gun_show(lv);
            lv.pp2 = 0;
            lv.starting = kGunShow;
            arm(false);
            break;
        case kBtnOutfitShow:
            clear_arena(lv);
            build_outfit_show(lv);
            lv.pp2 = 0;
            lv.starting = kOutfitShow;
            arm(false);
            break;
        case kBtnTrainingShow:
            // With allin 0 the arena leaves out items at level 50, which training could not raise
            // any further. The idle case sets it back to 1 to show the whole collection.
            lv.allin = 0;
            clear_arena(lv);
            build_idle_arena(lv);
            lv.pp2 = 0;
            lv.starting = kTrainingShow;
            arm(true);
            break;
        case kBuildIdle:
            lv.allin = 1;
            clear_arena(lv);
            build_idle_arena(lv);
            lv.pp2 = 0;
            // Five steps after the idle arena stands, auto_ten_step takes over; this is what
            // closes the loop of automatic pulls.
            if (lv.auto_get > 0) lv.alarms[7] = 5;
            break;
        case kBuildSignUp:
            lv.allin = 0;
            clear_arena(lv);
            lv.pp2 = 0;
            lv.starting = kSignUp;
            rebuild_scenery(lv);
            lv.bunum = -1;
            // The link lives out the hub visit, keeping its mark across sign-ups.
            if (!eng::exists<dm_sys>()) eng::instance_create<dm_sys>(-1000, -1000);
            break;
        default: break;
    }
}

void show_end_test(sys_level& lv) {
    if (lv.starting <= 0 || lv.alarms[2] >= 0) return;
    // Sign-up may have no puppets at all, so it is given a count above 1 that keeps it from
    // ending. The other shows end when one puppet or none is left.
    const std::size_t n = lv.starting == kSignUp ? 9 : puppets().size();
    if (n > 1 || lv.alarms[0] >= 0) return;
    eng::with<phy_item>([](phy_item& p) {
        if (p.pp != 9) p.pp = 1;
    });
    // The prize follows 60 steps later. Setting the alarm also stops this test from firing again
    // on the next step.
    lv.alarms[2] = 60;
}

void show_prize(sys_level& lv) {
    // 1.
    SC_Sound_n(kSndClick, 1.1);
    // The survivors are collected before anything else changes, as the prize is read from their
    // gun, outfit and kills.
    const std::vector<phy_item*> left = puppets();
    // Shared by both ways out. It leaves alarm 0 and dotype ready for the idle arena, so callers
    // must have finished reading starting, which it resets.
    auto to_idle = [&] {
        lv.pp2 = 0;
        lv.allin = 1;
        lv.alarms[0] = 40;
        lv.dotype = kBuildIdle;
        lv.starting = kIdle;
    };
    // 2. The streamer fight names its winners and pays nothing.
    if (lv.starting == kContest) {
        for (phy_item* p : left)
            if (p->stype > 0)
                s_call_info(0, "枪神争霸结束！\n恭喜[" + p->name + "]取得胜利\n本次获得分数：" + eng::num_to_text(p->kill));
        to_idle();
        return;
    }
    if (left.empty()) {
        // 3. A 10-pull that leaves nobody ends here too: the next show is a single one again.
        s_call_info(0, "真是精彩的演出~\n可惜你什么都得不到~");
        ac_aac(lv, 170);
        lv.combo_10 = 0;
    } else {
        // 4. The server's training window, by the local hour.
        const int h = eng::local_now().hour;
        const net* client = eng::first<net>();
        // The start hour counts and the end hour does not: a window of 18 to 20 covers 18:00 up to
        // 19:59. Without a client object the bonus is 0, which also clears one left from an
        // earlier show.
        lv.ac_point_up = client && lv.upPointTimeS <= h && h < lv.upPointTimeE ? client->actimeline.num(2) : 0;
        // 5. The winner.
        double prize_gun = 0, prize_out = 0;
        // More than one puppet is left after a skip or a 10-pull, and then the winner is random.
        if (left.size() > 1) {
            phy_item* w = pick(left);
            prize_gun = w->gunid;
            // A winner without a gun takes one from a random ball on the floor, failing that from
            // a random armed puppet, and failing that gun 1, so a gun show always has something to
            // pay.
            if (prize_gun <= 0) {
                if (phy_item* b = pick(balls())) {
                    prize_gun = b->gunid;
                } else {
                    std::vector<phy_item*> armed;
                    for (phy_item* p : left)
                        if (p->gunid > 0) armed.push_back(p);
                    prize_gun = armed.empty() ? 1 : pick(armed)->gunid;
                }
            }
            prize_out = w->bodyn;
            // Replaces addpoint with a fresh base: a roll of 4 and 3 kills give 7. A sole survivor
            // instead adds its kills to what addpoint already holds.
            lv.addpoint = irand2(2, 5) + w->kill;
        } else {
            phy_item* w = left.front();
            prize_gun = w->gunid > 0 ? w->gunid : 1;
            prize_out = w->bodyn;
            lv.addpoint += w->kill;
        }
        // 6. Pay by the show that ran.
        const bool ten = lv.combo_10 == 1;
        if (lv.starting == kGunShow) {
            // The survivor's item is the first of the ten; nine more come from the draw table.
            // They are drawn before any is paid, so the test for full items sees the levels from
            // before this prize.
            std::vector<int> drawn{static_cast<int>(prize_gun)};
            if (ten)
                for (int k = 0; k < 9; ++k) drawn.push_back(static_cast<int>(star_draw_gun(lv)));
            pay_drawn(lv, true, drawn);
        } else if (lv.starting == kOutfitShow) {
            std::vector<int> drawn{static_cast<int>(prize_out)};
            if (ten)
                for (int k = 0; k < 9; ++k) drawn.push_back(static_cast<int>(star_draw_outfit(lv)));
            pay_drawn(lv, false, drawn);
        } else if (lv.starting == kTrainingShow) {
            train_item(lv, true, static_cast<int>(prize_gun));
            train_item(lv, false, static_cast<int>(prize_out));
        }
        // Cleared only now because train_item reads it too.
        lv.combo_10 = 0;
    }
    // 7.
    // Every level whose collection is complete, lowest first: each call raises the badge
    // only from the level it names, so one pass can climb several levels.
    for (int level : collection_badge_levels([&](int g) { return db_level(lv.db_gun, g); },
                                             [&](int o) { return db_level(lv.db_out, o); }))
        ac_player(lv, 0, 93, level);
    // 8.
    to_idle();
}

void auto_ten_step(sys_level& lv) {
    if (lv.auto_get <= 0) return;
    ui_info* top = nullptr;
    // Finds the front box, the one with the smallest depth, among those of type 2 or 3 that are
    // not already closing.
    eng::with<ui_info>([&](ui_info& b) {
        if ((b.type == 2 || b.type == 3) && b.pp != 9 && (!top || b.depth < top->depth)) top = &b;
    });
    if (top) {
        top->pp = 9;
        top->call_c_id = 1;
        // One box is closed per call, then the step comes back 30 steps later. The next purchase
        // waits until none is left.
        lv.alarms[7] = 30;
        return;
    }
    // A value of 1 means armed without a show chosen, so there is nothing to repeat yet.
    if (lv.auto_get >= 5 && lv.auto_get <= 7) {
        lv.i = lv.auto_get;
        lv.user_event(1);
    }
}

// ---- building the arena -------------------------------------------------------------------------

namespace {

// A show starts on a bare arena: fresh scenery, no puppets left, the ceiling box in place.
void bare_arena(sys_level& lv) {
    rebuild_scenery(lv);
    lv.bunum = -1;
    // rebuild_scenery has just made the two platforms, of type 2. They are taken out again here,
    // while the stairs drawn behind them stay.
    eng::with<phy_obj>([](phy_obj& o) {
        if (o.type == 2) eng::instance_destroy(o);
    });
    ceiling_box(lv);
}

}  // namespace

void build_gun_show(sys_level& lv) {
    // 1-2.
    bare_arena(lv);
    // 3.
    std::vector<double> ids;
    for (int k = 0; k < 10; ++k) ids.push_back(star_draw_gun(lv));
    // The featured gun replaces one of the ten at random, which guarantees it a place in the arena
    // but not the win.
    if (lv.ac_gunup > 0) ids[static_cast<std::size_t>(irand(9))] = lv.ac_gunup;
    // 4.
    for (double g : ids) gun_ball(irand2(100, 620), 250 + irand2(-50, 50), g, true);
    // 5.
    for (int k = 0; k < 10; ++k) plain_puppet(irand2(100, 620), 550 + irand2(-50, 50));
}

// The mirror of the gun show: here the puppets wear the ten drawn outfits with their grades, and
// the balls are simply guns 1 to 10 for them to fight with.
void build_outfit_show(sys_level& lv) {
    bare_arena(lv);
    std::vector<double> ids;
    for (int k = 0; k < 10; ++k) ids.push_back(star_draw_outfit(lv));
    if (lv.ac_outup > 0) ids[static_cast<std::size_t>(irand(9))] = lv.ac_outup;
    for (int k = 0; k < 10; ++k) gun_ball(irand2(100, 620), 650 + irand2(-50, 50), k + 1, false);
    for (double o : ids) outfit_puppet(irand2(100, 620), 350 + irand2(-50, 50), o, true);
}

void build_idle_arena(sys_level& lv) {
    // 1.
    rebuild_scenery(lv);
    lv.bunummax = 10;
    lv.bunum = 0;
    // Training points start from zero with each new arena; a sole survivor's kills are added on
    // top of this in show_prize.
    lv.addpoint = 0;
    // Owned items take part, those at level 50 only when allin is 1. If that leaves nothing, as
    // with an empty collection, five copies of gun 1 and five plain puppets fill in.
    auto shows = [&](double level) { return level >= 0 && (level < kMaxLevel || lv.allin == 1); };
    // 2.
    int made = 0;
    for (int g = 1; g <= kGuns; ++g)
        if (shows(db_level(lv.db_gun, g))) {
            gun_ball(band_x(), band_y(), g, false);
            ++made;
        }
    if (made == 0)
        for (int k = 0; k < 5; ++k) gun_ball(band_x(), band_y(), 1, false);
    // 3.
    made = 0;
    for (int o = 1; o <= kOutfits; ++o)
        if (shows(db_level(lv.db_out, o))) {
            outfit_puppet(band_x(), band_y(), o, false);
            ++made;
        }
    if (made == 0)
        for (int k = 0; k < 5; ++k) plain_puppet(irand2(100, 620), 550 + irand2(-50, 50));
}

void rebuild_scenery(sys_level& lv) {
    // Tint and map are rolled here, apart from build_scenery, so that the same scenery can be
    // built again from the values the level holds.
    lv.cca = irand(255);
    lv.map_type = irand(5);
    build_scenery(lv);
}

void build_scenery(sys_level& lv) {
    lv.flash_alpha = 1;
    flush_scenery();
    // The old platforms, strips and stairs go first, so building twice in a row does not double
    // them.
    eng::with<phy_obj>([&](phy_obj& o) {
        if (o.type == 2) eng::instance_destroy(o);
    });
    eng::world().destroy_all<bgs>();
    eng::world().destroy_all<bbg>();
    eng::with<bg>([](bg& b) {
        if (b.type == 1) eng::instance_destroy(b);
    });
    const double map = lv.map_type;
    const bool street = map == 0;
    double y = 750;
    for (int k = 1; k <= 2; ++k) {
        // The first stair stands on the left with dir 0, the second on the right with dir 1. Each
        // has 7 or 8 steps.
        const double fl = irand2(7, 8), dir = (k + 1) % 2;
        // The stair, moving with the tilt.
        bg* stair = eng::instance_create<bg>(0, y);
        stair->type = 1;
        stair->fl = fl;
        stair->dir = dir;
        stair->ccr = stair->cca = lv.cca;
        stair->depth = 900;
        stair->mdepth = 900 - y;
        stair->part_show = 1;
        stair->part = set_map_part(map);
        stair->part_x = irand2(30, 130);
        stair->partscale = street ? 0.4 + eng::random(0.1) : 0.8 + eng::random(0.2);
        stair->part_high = street ? 2 : 0;
        if (street && k == 1) stair->isfirst = 1;
        // The breakable props have no place in the hub.
        if (stair->part == 419 || stair->part == 436) stair->part = -1;
        // The next stair begins where this one ends: with 7 steps y goes from 750 to 610, and a
        // second stair of 8 steps ends at 450.
        y -= fl * 20;
        // Over it an invisible one-way platform.
        const double w = (520 - 30 * (fl - 1)) / 50;
        // The platform's centre is offset by half its width of 50 * w. With 7 steps w is 6.8, so
        // the left one is centred at 170 and spans 0 to 340, and the right one at 550 spans 380 to
        // 720, the room's edge.
        phy_obj* p = eng::instance_create<phy_obj>(dir * (200 + 30 * (fl - 1)) + 25 * w, y);
        p->type = 2;
        p->groupid = -1;
        p->image_xscale = w;
        p->image_yscale = 0.1;
    }
    bgc_set(map);
    set_bg(map, -400);
    set_map_floor(740, map);
    const int act = parts()._p_act;
    if (act >= 0 && eng::part_system_exists(act)) eng::part_system_depth(act, -1316);
    if (street) {
        eng::with<bgs>([&](bgs& strip) {
            strip.sp_type = -1;
            strip.ccr = lv.cca;
            strip.sp_v = -100;
            if (strip.depth < 0) eng::instance_destroy(strip);
        });
        eng::with<bbg>([&](bbg& piece) {
            piece.change_color_flag = 1;
            piece.ccr = lv.cca;
        });
    }
    const int spr = sprite_of("spr_bg_" + std::to_string(static_cast<int>(map)));
    // Runs after the loop above so that both new stairs receive the map's picture.
    eng::with<bg>([&](bg& b) {
        if (b.type != 1) return;
        b.spr_bg = spr;
        b._alpha = 1;
    });
}

void clear_arena(sys_level& lv) {
    flush_scenery();
    eng::with<phy_item>([](phy_item& p) { eng::instance_destroy(p); });
    eng::with<phy_bu>([](phy_bu& b) { eng::instance_destroy(b); });
    // Takes out platforms and the ceiling alike; objects of type 0 stay.
    eng::with<phy_obj>([](phy_obj& o) {
        if (o.type > 0) eng::instance_destroy(o);
    });
    eng::world().destroy_all<bgs>();
    eng::world().destroy_all<bbg>();
    eng::with<bg>([](bg& b) {
        if (b.type == 1) eng::instance_destroy(b);
    });
    lv.bunum = 0;
}

}  // namespace game
