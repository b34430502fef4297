#include "core/word_filter.h"

#include <filesystem>
#include <fstream>

#include "core/data_dir.h"

namespace game {

namespace {

void replace_all(std::string& text, const std::string& word) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(word, from)) != std::string::npos; from = at + word.size()) {
        out.append(text, from, at - from);
        out += '*';
    }
    if (from == 0) return;
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

}  // namespace

std::string str_mgc(const std::string& text) {
    std::error_code ec;
    if (std::filesystem::is_regular_file("mgc.txt", ec)) return str_mgc(text, "mgc.txt");
    return str_mgc(text, data_dir() + "/mgc.txt");
}

std::string str_mgc(const std::string& text, const std::string& list_path) {
    std::string result = text;
    std::ifstream in(list_path, std::ios::binary);
    if (!in) return result;
    std::string word;
    // Words act in file order, each on what the earlier ones left: an asterisk already put
    // in splits the text, so no later word matches across it.
    for (int line = 0; line < kWordListLines && std::getline(in, word); ++line) {
        if (!word.empty() && word.back() == '\r') word.pop_back();
        if (line == 0 && word.starts_with("\xEF\xBB\xBF")) word.erase(0, 3);
        if (!word.empty()) replace_all(result, word);
    }
    return result;
}

}  // namespace game
