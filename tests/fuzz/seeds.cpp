// Writes the seed inputs of every fuzz target into DIR/<target>/: files as the game and the
// server write them (a sealed save, an entry book, a run snapshot from a played duel, lists,
// quoted texts, replies, forms), so the mutations start from real shapes.
//   fuzz_seeds DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/digit_string.h"
#include "core/save_store.h"
#include "core/snapshot.h"
#include "engine/crypto/hash.h"
#include "engine/io/ini.h"
#include "engine/io/listcode.h"
#include "engine/io/quote.h"
#include "engine/io/textfile.h"
#include "server/game_server.h"
#include "tests/fuzz/game_setup.h"

namespace {

std::filesystem::path g_out;

// Writes one seed, making the target's folder on demand. A name used twice within a target
// overwrites the earlier seed, hence the counters in the names below. Binary mode keeps the bytes
// exact.
void put(const std::string& target, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(g_out / target);
    std::ofstream(g_out / target / name, std::ios::binary) << bytes;
}

// A missing file reads as empty, so its seed comes out empty and the run goes on.
std::string file(const std::string& path) { return eng::read_text_file(path).value_or(""); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    g_out = argv[1];
    // Must come before the first save call: its constructor points the save area at a temporary
    // folder, and its destructor removes that folder when main returns.
    fuzz::Game game;

    // The save and the entry book as the game leaves them.
    game::SC_INI_STR_W(game::kSaveSection, "d_name", "玩家\"名\"#;=");
    game::SC_INI_W(game::kSaveSection, "d_gold", 12345.5);
    game::set_sv("sv_guide", 3, 7);
    game::s_set_db_qq(3, 2);
    // Read only after the four writes above, so the seed holds them all; the upload form further
    // down reuses it.
    const std::string save = file(game::save_path(game::kSaveFile));
    put("sealed_save", "save", save);
    put("ini_store", "save", save);
    for (const char* e : {"s1=1&s2=2", "甲乙丙", "x"}) game::write_mt(e);
    const std::string book = file(game::save_path(game::kBookFile));
    put("entry_book", "book", "s9=9\n" + book);
    put("entry_book", "empty", "first\n");
    // The first line is the id and the rest the medal, so the second seed, opening with a newline,
    // has an empty id.
    put("medal_code", "personal", "1234567\n12|5|99|50|");
    put("medal_code", "plain", "\n21|65|2|");
    put("digit_string", "template", "map_lock\n3\n2\n");
    put("digit_string", "plain", "sv_guide\n9\n7\n");
    put("ini_store", "book", book);

    // The run snapshot of a duel played up to its first settled opponent.
    if (game.settle_duel()) {
        // The wait in settle_duel ended on this very file existing, so it is there to read.
        const std::string snap = file(game::save_path(game::kSnapshotFile));
        put("snapshot", "game_now", snap);
        put("continue_run", "game_now", snap);
        put("ini_store", "game_now", snap);
        eng::IniStore ini;
        ini.open_text(snap);
        // Caps the list seeds at 24, snap0 to snap23; later keys are walked but not written.
        int n = 0;
        for (const std::string& s : ini.sections())
            for (const std::string& k : ini.keys(s))
                if (n < 24) put("list_code", "snap" + std::to_string(n++), ini.read_string(s, k, ""));
    } else {
        // Not fatal: the remaining seeds are still written and the exit code stays 0.
        std::fprintf(stderr, "fuzz_seeds: the duel never settled; no snapshot seed\n");
    }
    put("continue_run", "empty", "");
    put("continue_edits", "none", "");
    // The length 12 is given because the bytes begin with a zero; without it the string would end
    // there and be empty.
    put("continue_edits", "counts", std::string("\x00\x00\x05\x01\x01\x01\x03\x04\x02\x01\x07\x09", 12));

    // Lists, quoted texts and numbers.
    eng::GArray inner;
    inner.set(0, 2.0);
    inner.set(1, std::string("子"));
    eng::GArray list;
    list.set(0, 1.0);
    list.set(1, 0.1);
    list.set(2, std::string("a \"b\"\n\\"));
    list.set(3, inner);
    // Negative zero checks that the sign survives the encoding.
    list.set(4, -0.0);
    put("list_code", "nested", eng::list_encode(list));
    put("list_code", "value", eng::value_encode(eng::Value(std::string("text"))));
    put("quoted_text", "quoted", eng::quote_text("a\"b\\c\n\x01\xe5\xad\x90"));
    put("quoted_text", "real", eng::real_to_exact_text(0.1));
    put("quoted_text", "big", eng::real_to_exact_text(1e300));

    // Marked-up texts in the forms the game draws.
    put("markup", "tags", "[$=cc(2)][设置-系统-动态UI][$=/]开启后,倾斜手机变换角度#[$=scale(2,2)]大[$=/]");
    put("markup", "commands",
        "[$=rgb(255,0,0)]r[$=hsv(10,200,200)]h[$=merge_color(255,65280,0.5)]m[$=a(0.5)]a[$=font(big)]f"
        "[$=angle(30)]t[$=pos(3,4)]p[$=mark(255,0.5)]k[$=u(2,1,255,1)]u[$=secret(*#)]s[$=img(spr_x,0)]i"
        "[$=img_ext(spr_x,0,1,2,1,1,0,1)]e\n[$=16711680]name");

    // The server's replies and the client's forms.
    server::Options o;
    // Inside the game's temporary folder, so the server's files are removed along with it.
    o.data_dir = (game.dir() / "server").string();
    server::GameServer srv{o};
    // The signature is the MD5 of the random value followed by the key, so r has to match the
    // random=7 in the requests that carry it.
    const std::string r = "7", sign = eng::md5_utf8(r + STAIRDUEL_SIGN_KEY);
    const std::vector<server::Request> asks = {
        {"GET", "/timestamp/", "random=7&sign=" + sign, "", "127.0.0.1"},
        {"GET", "/register/", "name=keeper&mac=&random=1", "", "127.0.0.1"},
        {"GET", "/config/", "random=7&sign=" + sign, "", "127.0.0.1"},
        {"POST", "/user/", "", "cmd=token&uuid=1&random=7&sign=x", "127.0.0.1"},
        {"GET", "/nowhere/", "", "", "127.0.0.1"},
    };
    int n = 0;
    for (const server::Request& q : asks) {
        const std::string body = srv.handle(q).body;
        // The leading byte is what the net_reply target picks the request kind by: 0, 5 and 10
        // select Time, token and getitem. Five requests with three kinds each give reply0 to
        // reply14.
        for (char kind = 0; kind < 14; kind += 5) put("net_reply", "reply" + std::to_string(n++), std::string(1, kind) + body);
        // The counter has already moved on by three, so the forms are named form3, form6 and so on
        // to form15. The last request has neither query nor body, which makes form15 an empty
        // seed.
        put("server_form", "form" + std::to_string(n), q.query.empty() ? q.body : q.query);
    }
    // The save is URL-encoded because a raw & or = in it would split the form field.
    put("server_form", "upload", "cmd=upload&uuid=10001&save=" + eng::url_encode(save) + "&random=3&sign=abc");
    put("server_form", "target", "/item/?a=1&b=%E5%AD%90&c");
    // Leading bytes 5 and 6 pick token and postsave, here given a bare text and an array where a
    // map might be expected.
    put("net_reply", "plain", std::string(1, '\5') + "sign err");
    put("net_reply", "array", std::string(1, '\6') + "[1,2,{\"a\":null}]");
    std::printf("fuzz_seeds: seeds in %s\n", g_out.c_str());
    return 0;
}
