// Store layout: the tables are checked by what SQLite says of their structure (columns, their
// types and collations, the primary key and its index), never by the text they were made with,
// so a store made by hand, with other spacing or quoting, or by another tool keeps its players.
#include "host/store_layout.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace orvik::host {

const char* const kCreateTables[2] = {
    "CREATE TABLE IF NOT EXISTS keys (path TEXT PRIMARY KEY COLLATE NOCASE)",
    "CREATE TABLE IF NOT EXISTS vals (path TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL COLLATE NOCASE, "
    "value TEXT NOT NULL, PRIMARY KEY (path, name))",
};

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool contains(const std::string& haystack, const char* needle) { return haystack.find(needle) != std::string::npos; }

// SQLite's rule for the affinity of a declared type: only TEXT keeps every value as the text the
// game wrote ("007" stays "007", "100" is not turned into a number).
bool text_affinity(const std::string& declared) {
  const std::string t = lower(declared);
  if (contains(t, "int")) return false;
  return contains(t, "char") || contains(t, "clob") || contains(t, "text");
}

std::string column_text(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return text ? text : "";
}

// Runs a query with one text parameter and hands each row to `row`.
template <class Row>
int each_row(sqlite3* db, const char* sql, const std::string& param, Row row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_bind_text(stmt, 1, param.c_str(), -1, SQLITE_TRANSIENT);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Column {
  std::string name;  // lower case
  std::string type;
  bool not_null = false;
  bool has_default = false;
  int pk = 0;       // position in the primary key, 1-based; 0 when not part of it
  bool generated = false;
};

struct Index {
  std::string name;
  bool unique = false;
  std::string origin;
  std::vector<std::string> columns;  // key columns, lower case ("" for an expression)
  std::vector<std::string> collations;
};

struct Wanted {
  const char* table;
  std::vector<const char*> columns;  // all TEXT
  std::vector<const char*> nocase;   // compared without regard to case
  std::vector<const char*> key;      // the primary key, as a set
};

const Wanted kWanted[] = {
    {"keys", {"path"}, {"path"}, {"path"}},
    {"vals", {"path", "name", "value"}, {"path", "name"}, {"path", "name"}},
};

int check_table(sqlite3* db, const Wanted& wanted, std::string* why) {
  std::string kind;
  int rc = each_row(db, "SELECT type FROM pragma_table_list WHERE schema = 'main' AND name = ?1 COLLATE NOCASE",
                    wanted.table, [&](sqlite3_stmt* s) { kind = column_text(s, 0); });
  if (rc != SQLITE_OK) return rc;
  if (kind.empty()) return SQLITE_OK;  // not there yet: it gets made
  auto refuse = [&](const std::string& reason) {
    *why = std::string("table ") + wanted.table + " " + reason;
    return SQLITE_FORMAT;
  };
  if (kind != "table") return refuse("is a " + kind);

  std::vector<Column> columns;
  rc = each_row(db, "SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk, hidden FROM pragma_table_xinfo(?1)",
                wanted.table, [&](sqlite3_stmt* s) {
                  const int hidden = sqlite3_column_int(s, 5);
                  columns.push_back({lower(column_text(s, 0)), column_text(s, 1), sqlite3_column_int(s, 2) != 0,
                                     sqlite3_column_int(s, 3) != 0, sqlite3_column_int(s, 4), hidden == 2 || hidden == 3});
                });
  if (rc != SQLITE_OK) return rc;

  std::set<std::string> key;
  for (const Column& c : columns) {
    if (c.pk > 0) key.insert(c.name);
    const bool ours = std::find_if(wanted.columns.begin(), wanted.columns.end(),
                                   [&](const char* n) { return c.name == n; }) != wanted.columns.end();
    // A column of someone else's is harmless as long as our rows may leave it empty.
    if (!ours && c.not_null && !c.has_default && !c.generated) return refuse("has a required column " + c.name);
  }
  for (const char* name : wanted.columns) {
    const auto found = std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.name == name; });
    if (found == columns.end()) return refuse(std::string("has no column ") + name);
    if (found->generated) return refuse(std::string("computes its column ") + name);
    if (!text_affinity(found->type)) return refuse(std::string("keeps ") + name + " as " + (found->type.empty() ? "any type" : found->type));
  }
  for (const char* name : wanted.nocase) {
    const char* collation = nullptr;
    rc = sqlite3_table_column_metadata(db, "main", wanted.table, name, nullptr, &collation, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    if (!collation || lower(collation) != "nocase") {
      return refuse(std::string("compares ") + name + " with " + (collation ? collation : "no collation"));
    }
  }
  if (key != std::set<std::string>(wanted.key.begin(), wanted.key.end())) return refuse("has another primary key");

  // The primary key's index decides which rows count as the same key: it must fold case too. Any
  // other unique index must not forbid rows the primary key allows.
  std::vector<Index> indexes;
  rc = each_row(db, "SELECT name, \"unique\", origin FROM pragma_index_list(?1)", wanted.table, [&](sqlite3_stmt* s) {
    indexes.push_back({column_text(s, 0), sqlite3_column_int(s, 1) != 0, column_text(s, 2), {}, {}});
  });
  if (rc != SQLITE_OK) return rc;
  bool key_index = false;
  for (Index& index : indexes) {
    rc = each_row(db, "SELECT name, coll FROM pragma_index_xinfo(?1) WHERE key = 1", index.name, [&](sqlite3_stmt* s) {
      index.columns.push_back(lower(column_text(s, 0)));
      index.collations.push_back(lower(column_text(s, 1)));
    });
    if (rc != SQLITE_OK) return rc;
    if (index.origin == "pk") {
      key_index = true;
      for (const std::string& collation : index.collations) {
        if (collation != "nocase") return refuse("has a primary key that compares with " + collation);
      }
    } else if (index.unique) {
      const std::set<std::string> covered(index.columns.begin(), index.columns.end());
      if (!std::includes(covered.begin(), covered.end(), key.begin(), key.end())) {
        return refuse("has a unique index " + index.name + " narrower than its key");
      }
    }
  }
  if (!key_index) return refuse("has no index on its primary key");
  return SQLITE_OK;
}

}  // namespace

int check_layout(sqlite3* db, std::string* why) {
  for (const Wanted& wanted : kWanted) {
    if (const int rc = check_table(db, wanted, why); rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

}  // namespace orvik::host
