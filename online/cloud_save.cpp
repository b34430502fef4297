#include "online/cloud_save.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "core/save_store.h"
#include "engine/crypto/hash.h"
#include "engine/io/textfile.h"
#include "engine/util/utf8.h"
#include "online/net.h"
#include "online/net_requests.h"

namespace game {

namespace {

// A file's lines without their line ends; an empty last piece after a final break is no line.
std::vector<std::string> file_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string::npos ? text.size() : nl;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

std::string sys_up_save() {
    auto text = eng::read_text_file(save_path(kSaveFile));
    if (!text) return "";
    std::string kept;
    for (const std::string& line : file_lines(*text)) {
        for (char32_t cp : eng::utf8_decode(line))
            if (cp < 255) kept += eng::utf8_encode(cp);
        kept += "\r\n";
    }
    return url_64encode(eng::base64_encode(kept));
}

std::string sys_up_mt() {
    auto text = eng::read_text_file(save_path(kBookFile));
    if (!text) return "";
    std::string joined;
    auto lines = file_lines(*text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) joined += "\r\n";
        joined += lines[i];
    }
    return eng::url_encode(joined);
}

std::string url_64encode(std::string text) {
    for (char& c : text) {
        if (c == '+') c = '!';
        else if (c == '/') c = '-';
    }
    return text;
}

std::string url_64decode(std::string text) {
    for (char& c : text) {
        if (c == '!') c = '+';
        else if (c == '-') c = '/';
    }
    return text;
}

int old_to_new(net& self) {
    if (SC_INI_R(kSaveSection, "isNewUser", 0) == 0 &&
        SC_INI_STR_R(kSaveSection, "d_name", "") != "") {
        SC_INI_W(kSaveSection, "d_continue", 0);
        self.d_name = SC_INI_STR_R(kSaveSection, "d_name", "");
        net_initial(self);
        return 1;
    }
    return 0;
}

void net_getself_do(net& self, const nlohmann::json& reply) {
    // stand-in: writing the downloaded save and entry book, and the restart notice, arrive
    // with the transfer.
    (void)self;
    (void)reply;
}

}  // namespace game
