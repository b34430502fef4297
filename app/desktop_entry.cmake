# Run by `cmake --install`: writes the desktop entry with the game's path under the prefix
# the install goes to, which the configure step cannot know.
set(_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${STAIRDUEL_APPS_DIR}")
file(READ "${STAIRDUEL_DESKTOP_IN}" _entry)
string(REPLACE "@STAIRDUEL_EXEC@" "${CMAKE_INSTALL_PREFIX}/${STAIRDUEL_BIN_DIR}/stairduel" _entry "${_entry}")
file(MAKE_DIRECTORY "${_dir}")
message(STATUS "Installing: ${_dir}/stairduel.desktop")
file(WRITE "${_dir}/stairduel.desktop" "${_entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_dir}/stairduel.desktop")
