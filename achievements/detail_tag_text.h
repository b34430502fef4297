#pragma once
// The profile tag words, one per badge 1-211, read as text_get("detail_tag_text", id).

namespace game {

struct StrCatalogue;

// Fills the catalogue's detail_tag_text rows; run once at start-up with the other tables.
void detail_tag_text_ini(StrCatalogue& c);

}  // namespace game
