#pragma once

/// The json1 error document: one compact JSON object with the arrays "dynamic" (the report items and the
/// secondary text of a status) and "debug" (items meant for debugging, the source location and, on
/// request, the call stack). Each element is an entry:
///   {"type":"header","value":text}            {"type":"empty"}
///   {"type":"elaboration","value":text or [texts]}
///   {"type":"usage","key":label,"value":text or [texts]}
/// An empty entry closes a group. All texts are UTF-8. The writers below append one entry at the end of
/// the array that the cursor is in and move the cursor behind it.

#include <string>
#include <vector>

#include "qwjlt/json.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMERC100 {

using nQWSDX100::tStatus2;

/// Where the next entry goes: the closing bracket of the array being filled (null once the text could no
/// longer grow), and how the text grows.
class tJson1EntryCursor {
 public:
  char* position = nullptr;
  nQWJLT100::tJSONGrowContext grow;
};

namespace nJson1Format {

/// Single-value entries: written whatever the status holds.
void appendHeaderEntry(tJson1EntryCursor& cursor, const std::string& text, tStatus2& status);
void appendElaborationEntry(tJson1EntryCursor& cursor, const std::string& text, tStatus2& status);
void appendUsageEntry(tJson1EntryCursor& cursor, const std::string& key, const std::string& text,
                      tStatus2& status);
/// Nothing while the status holds an error.
void appendEmptyEntry(tJson1EntryCursor& cursor, tStatus2& status);
void appendElaborationListEntry(tJson1EntryCursor& cursor, const std::vector<std::string>& texts,
                                tStatus2& status);
void appendUsageListEntry(tJson1EntryCursor& cursor, const std::string& key,
                          const std::vector<std::string>& texts, tStatus2& status);

}  // namespace nJson1Format

}  // namespace nQWMERC100
