// A reply body of any bytes handed to the network client, as each kind of request it makes
// (the first byte picks the kind): JSON maps, arrays, bare values and plain texts.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/http.h"
#include "objects/net.h"
#include "online/net_dispatch.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/game_setup.h"

namespace {
fuzz::Game* g_game = nullptr;
game::net* g_net = nullptr;
const char* const kKinds[] = {"Time",    "initial", "initial_hide", "getCenter", "getCenter_hide",
                              "token",   "postsave", "getself",     "putname",   "putflag",
                              "getitem", "getitem_hide", "get_gift", "idcard",
                              "battle_join", "battle_get", "battle_query", "battle_rank",
                              "battle_post_score", "battle_get_info", "get_vercode"};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing listens there: whatever the handlers send next fails at once.
    game::net_set_servers("http://127.0.0.1:9/", "http://127.0.0.1:9/");
    g_game = new fuzz::Game;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string body(fuzz::as_text(data + 1, size - 1));
    if (auto map = game::decode_reply(body)) {
        FUZZ_CHECK(map->is_object());
        (void)game::json_text(*map, "sign");
        (void)game::plain_body(*map);
    }
    if (!g_net || !eng::exists<game::net>()) g_net = eng::instance_create<game::net>(0, 0);
    for (const char* k : kKinds) g_net->set_field(k, -1.0);
    g_net->set_field(kKinds[data[0] % std::size(kKinds)], 5.0);
    g_net->set_field("h_id", 5.0);
    game::net_reply_do(*g_net, body);
    g_game->harness().step();
    eng::http_cancel_all();
    game::global.SSN = 0;
    return 0;
}
