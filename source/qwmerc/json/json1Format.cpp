/*
 * Writes each entry in three steps: `openEntry` starts the object, the appenders add its members,
 * and `closeEntry` moves the cursor on. The pointer that each step returns is the place where the
 * next one writes, so the calls must stay chained. A null pointer is passed down the chain and is
 * turned into an error only in `closeEntry`.
 */
#include "qwmerc/json/json1Format.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMERC100::nJson1Format {

namespace {

using nQWJLT100::jsonAppendArrayGrowing;
using nQWJLT100::jsonAppendObjectGrowing;
using nQWJLT100::jsonAppendStringGrowing;

/// Opens an entry object of the type at the cursor; the position inside it, or null.
char* openEntry(tJson1EntryCursor& cursor, const char* type) {
  // The key is null because the entry is an element of an array, not a member of an object.
  char* inside = jsonAppendObjectGrowing(cursor.position, nullptr, cursor.grow);
  return jsonAppendStringGrowing(inside, "type", type, cursor.grow);
}

/// Steps the cursor past the entry that ends at `inside`; a text that could not grow leaves it null and
/// records -50352 once.
void closeEntry(tJson1EntryCursor& cursor, char* inside, tStatus2& status, std::source_location where) {
  // `inside` is at the closing brace of the entry, so one step further is the end of the array: in
  // [{"type":"empty"}] the cursor moves from the brace to the bracket.
  cursor.position = inside ? inside + 1 : nullptr;
  if (!cursor.position && status.isNotFatal()) nQWKVRF100::raise(status, kErrorOutOfMemory, where);
}

char* appendList(char* inside, const char* key, const std::vector<std::string>& texts,
                 const nQWJLT100::tJSONGrowContext& grow) {
  char* list = jsonAppendArrayGrowing(inside, key, grow);
  for (const std::string& text : texts) list = jsonAppendStringGrowing(list, nullptr, text.c_str(), grow);
  // Steps over the closing bracket of the list, back into the entry object, where `closeEntry`
  // expects to be. An empty vector gives an empty array.
  return list ? list + 1 : nullptr;
}

}  // namespace

void appendHeaderEntry(tJson1EntryCursor& cursor, const std::string& text, tStatus2& status) {
  char* inside = jsonAppendStringGrowing(openEntry(cursor, "header"), "value", text.c_str(), cursor.grow);
  // The location is taken here, so an out-of-memory error names the writer of the entry and not
  // `closeEntry`.
  closeEntry(cursor, inside, status, std::source_location::current());
}

void appendElaborationEntry(tJson1EntryCursor& cursor, const std::string& text, tStatus2& status) {
  char* inside =
      jsonAppendStringGrowing(openEntry(cursor, "elaboration"), "value", text.c_str(), cursor.grow);
  closeEntry(cursor, inside, status, std::source_location::current());
}

void appendUsageEntry(tJson1EntryCursor& cursor, const std::string& key, const std::string& text,
                      tStatus2& status) {
  char* inside = jsonAppendStringGrowing(openEntry(cursor, "usage"), "key", key.c_str(), cursor.grow);
  inside = jsonAppendStringGrowing(inside, "value", text.c_str(), cursor.grow);
  closeEntry(cursor, inside, status, std::source_location::current());
}

void appendEmptyEntry(tJson1EntryCursor& cursor, tStatus2& status) {
  // The check comes before `openEntry`, since a later one would leave an object in the text with
  // the cursor not moved past it.
  if (status.isFatal()) return;
  closeEntry(cursor, openEntry(cursor, "empty"), status, std::source_location::current());
}

void appendElaborationListEntry(tJson1EntryCursor& cursor, const std::vector<std::string>& texts,
                                tStatus2& status) {
  if (status.isFatal()) return;
  char* inside = appendList(openEntry(cursor, "elaboration"), "value", texts, cursor.grow);
  closeEntry(cursor, inside, status, std::source_location::current());
}

void appendUsageListEntry(tJson1EntryCursor& cursor, const std::string& key,
                          const std::vector<std::string>& texts, tStatus2& status) {
  if (status.isFatal()) return;
  char* inside = jsonAppendStringGrowing(openEntry(cursor, "usage"), "key", key.c_str(), cursor.grow);
  inside = appendList(inside, "value", texts, cursor.grow);
  closeEntry(cursor, inside, status, std::source_location::current());
}

}  // namespace nQWMERC100::nJson1Format
