#include "online/net_neighbours.h"

namespace game::standin {

namespace {
std::vector<std::string> g_urls;
}  // namespace

void url_open(const std::string& url) { g_urls.push_back(url); }
const std::vector<std::string>& urls_opened() { return g_urls; }

void profile_editor_saved() {}

}  // namespace game::standin
