// Store layout: the two tables the store keeps its tree in, how they are made, and the check that
// a file's tables of those names are laid out so that every command reads and writes them right.
#pragma once

#include <string>

struct sqlite3;

namespace orvik::host {

// The statements that make the tables in a new file.
extern const char* const kCreateTables[2];

// SQLITE_OK when every table of ours that the file holds is laid out as the store needs it
// (missing tables are fine: they get made); SQLITE_FORMAT with the reason in `why` when one is
// not; another SQLite code when the file could not be read.
int check_layout(sqlite3* db, std::string* why);

}  // namespace orvik::host
