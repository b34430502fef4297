/*
 * Packs the local save and entry book into text for an upload, and replaces them from a download
 * reply. The upload side filters the save, encodes it as base64 and swaps two characters; the
 * download side undoes the swap and the base64 in reverse order, then checks the result before
 * net_getself_do writes to disk. The legacy check stands apart from both paths and only touches
 * the save's keys and the net object.
 */
#include "online/cloud_save.h"

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/message_box.h"
#include "core/save_store.h"
#include "core/utility.h"
#include "engine/crypto/hash.h"
#include "engine/io/ini.h"
#include "engine/io/textfile.h"
#include "engine/util/utf8.h"
#include "objects/net.h"
#include "online/net_dispatch.h"
#include "online/net_requests.h"

namespace game {

namespace {

// A file's lines without their line ends; an empty last piece after a final break is no line.
std::vector<std::string> file_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Accepts LF and CR LF breaks alike, and keeps blank lines in the middle: "a\r\n\r\nb" gives
    // "a", "" and "b".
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
        // Filters by code point, not by byte: é (233) stays and is encoded again as UTF-8, while 场
        // (0x573A) is dropped.
        for (char32_t cp : eng::utf8_decode(line))
            if (cp < 255) kept += eng::utf8_encode(cp);
        // The last line gets a break too, which is why downloaded_save_text strips trailing breaks
        // before it tests the trailer.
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
        // The break goes between lines only, so the joined text has none at its end.
        if (i) joined += "\r\n";
        joined += lines[i];
    }
    return eng::url_encode(joined);
}

std::string url_64encode(std::string text) {
    // Standard base64 uses neither '!' nor '-', so the swap can be undone exactly: "ab+/" becomes
    // "ab!-". Padding '=' is left as it is.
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
    // A missing isNewUser reads as 0, so the stored name decides for such a save.
    if (SC_INI_R(kSaveSection, "isNewUser", 0) == 0 &&
        SC_INI_STR_R(kSaveSection, "d_name", "") != "") {
        SC_INI_W(kSaveSection, "d_continue", 0);
        self.d_name = SC_INI_STR_R(kSaveSection, "d_name", "");
        net_initial(self);
        return 1;
    }
    return 0;
}

std::optional<std::string> downloaded_save_text(const std::string& save, const std::string& uuid) {
    // The swap must be undone first, because '!' and '-' are not in the base64 alphabet.
    std::optional<std::string> text = eng::base64_decode(url_64decode(save));
    if (!text) return std::nullopt;
    for (char32_t cp : eng::code_points(*text))
        if (cp == eng::kBadChar || cp == 0) return std::nullopt;
    // An upload ends with the save's trailer line: without it the text was cut short.
    std::string_view last = *text;
    while (!last.empty() && (last.back() == '\n' || last.back() == '\r')) last.remove_suffix(1);
    if (!eng::ends_with_trailer(last)) return std::nullopt;
    eng::IniStore ini;
    ini.open_text(*text);
    if (!ini.section_exists(kSaveSection)) return std::nullopt;
    // A save without an id is refused even when uuid is empty; an empty uuid only waives the
    // comparison.
    const std::string id = ini.read_string(kSaveSection, "d_net_id", "");
    if (id.empty() || (!uuid.empty() && id != uuid)) return std::nullopt;
    return text;
}

void net_getself_do(net& self, const nlohmann::json& reply) {
    const std::string uuid = json_text(reply, "uuid"), name = json_text(reply, "name"),
                      detail = json_text(reply, "detail"), book = json_text(reply, "s1data"),
                      save = json_text(reply, "save"), token = json_text(reply, "token");
    // Up to 500 characters the reply is ignored silently, with no notice and no write; 501 is the
    // first length handled.
    if (eng::utf8_length(save) <= 500) return;
    // Nothing is written until the whole save has been read back as this account's save, and
    // then in one step: a damaged download leaves this device's own save as it was.
    std::optional<std::string> text = downloaded_save_text(save, uuid);
    if (!text) {
        SDM("继承存档损坏");
        s_call_info(0, "继承的存档已损坏\n本机存档没有改动\n请加群联系群主");
        return;
    }
    // These edits stay in memory until write_sealed, so a failure before it leaves the file alone.
    eng::IniStore ini;
    ini.open_text(*text);
    // The upload's character filter dropped the name and signature's Chinese letters.
    ini.write_string(kSaveSection, "d_name", name);
    ini.write_string(kSaveSection, "token", token);
    ini.write_string(kSaveSection, "pdetail", detail);
    if (!write_sealed(save_path(kSaveFile), ini.text())) {
        SDM("继承存档写入失败");
        s_call_info(0, "存档写入失败\n本机存档没有改动\n请稍后再试");
        return;
    }
    // The save is already replaced here, so a bad book only raises a message and the restart
    // notice still follows.
    if (book.find("[mt]") != std::string::npos) {
        if (!eng::write_text_file(save_path(kBookFile), book)) SDM("词条本写入失败");
    } else {
        SDM("词条本损坏");
    }
    ui_info* box = s_call_info(0, "继承成功,重启游戏即可");
    self.call_die = box ? box->id() : -1;
    self.gameend = 1;
}

}  // namespace game
