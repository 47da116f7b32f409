/*
 * Holds an INI document in memory as a list of sections, each with its list of keys, and reads,
 * edits and writes it. Loading pulls lines through a reader callback, classifies each, adds
 * sections and keys to the handle, and then joins values that had been split over several numbered
 * lines. Saving goes the other way through a writer callback and splits lines that are too long.
 * Lookups and edits share one name comparison, and a sorted handle keeps its lists in that order
 * so that they can be searched by halving. The public functions that load, save, put or fetch
 * values turn a failed allocation into a status code or null.
 */
#include "qwmarlet/ini/ini.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "os/files.h"
#include "os/paths.h"

namespace nQWKVRF100::nQWMARLET_1_0 {

// One entry; the value is kept without its surrounding quotes. line stays -1 for a key that was
// put and not read.
struct tIniKey {
  std::string name;
  std::string value;
  std::int32_t line = -1;
  std::int32_t quote = 0;  ///< 0, or the quote character around the value
};

// Keys are held by pointer, so a key keeps its address while the list around it grows or is
// sorted. Names may repeat.
struct tIniSection {
  std::string name;
  std::vector<std::unique_ptr<tIniKey>> keys;
  // Tells lookups that keys is in name order. Parsing sets it only after sorting, so it must not
  // be set on an unordered list.
  bool sorted = false;
  std::int32_t line = -1;
};

struct tIniHandle {
  std::vector<std::unique_ptr<tIniSection>> sections;
  // Not owned: the section last read or written, tried first by the next put. Null means that the
  // put searches by name.
  tIniSection* currentSection = nullptr;
  // Applies to the section list and is passed on to new sections.
  bool sorted = false;
  // When true, putting a key first removes the keys of that name in the section.
  bool uniqueKeys = true;
  // When false, names are compared without surrounding white space and without regard to the case
  // of ASCII letters. Sorted lists depend on this setting, so it must not change once they are
  // filled.
  bool caseSensitive = false;
  // Line of the key last found by iniGetRawValue, or -1.
  std::int32_t lastKeyLine = -1;
  // Backs the text that iniGetRawValue hands out.
  std::vector<char> valueBuffer = std::vector<char>(256);
  // Counts the name, the assignment and any quotes, but not the line ending.
  std::uint32_t maximumLineLength = 80;
  // Character after which a long value is preferably split; 0 means none.
  char breakCharacter = 0;
  bool writeByteOrderMark = false;
  bool safeSave = true;
  bool numberedTemporaryNames = true;
  // Set once and not reset by a later parse.
  std::int32_t firstBadLine = -1;
  bool acceptEmptyValues = false;
  // Bit mask: 1 strips double quotes, 2 single quotes, 3 both.
  std::uint32_t quoteStripping = 1;
  std::string path;
  // In 100 ns intervals since 1601, or 0 when unknown.
  std::int64_t lastWriteTime = 0;
};

}  // namespace nQWKVRF100::nQWMARLET_1_0

using namespace nQWKVRF100::nQWMARLET_1_0;

namespace {

constexpr char kDoubleQuote = '"';
constexpr char kSingleQuote = '\'';
constexpr std::uint32_t kStripDoubleQuotes = 1;
constexpr std::uint32_t kStripSingleQuotes = 2;
constexpr std::size_t kFirstBufferSize = 256;
constexpr std::size_t kValueBufferSlack = 1024;
constexpr std::size_t kFileBlockSize = 2084;
constexpr std::string_view kChunkMarker = " Line";
constexpr std::string_view kAssignment = " = ";
constexpr int kChunkDigits = 4;
// Characters a chunk line needs besides name and value: 5 + 4 + 3 = 12.
constexpr std::size_t kChunkOverhead = kChunkMarker.size() + kChunkDigits + kAssignment.size();
constexpr int kTemporaryNameCount = 1000;
constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
/// 100 ns intervals between 1601 and 1970.
constexpr std::int64_t kFileTimeOf1970 = 116'444'736'000'000'000;

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The result points into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Only ASCII letters change; the bytes of other UTF-8 characters pass through, so accented letters
// differ by case in either mode.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Returns -1, 0 or 1. Without case sensitivity " Key " equals "KEY"; with it, even the surrounding
// spaces count.
int compareNames(std::string_view a, std::string_view b, bool caseSensitive) {
  if (!caseSensitive) {
    a = trimmed(a);
    b = trimmed(b);
  }
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // Compared as unsigned bytes, so the order does not depend on whether char is signed.
    auto x = static_cast<unsigned char>(caseSensitive ? a[i] : upper(a[i]));
    auto y = static_cast<unsigned char>(caseSensitive ? b[i] : upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name is the beginning of the other, the shorter sorts first: "AB" comes before "ABC".
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

/// The position of the first element named `name`, or end.
template <typename Element>
auto find(std::vector<std::unique_ptr<Element>>& list, std::string_view name, bool sorted,
          bool caseSensitive) {
  auto less = [caseSensitive](const std::unique_ptr<Element>& element, std::string_view wanted) {
    return compareNames(element->name, wanted, caseSensitive) < 0;
  };
  // Halving is right only when the list was ordered with the same case setting. Among equal names
  // it yields the first, as the linear search does.
  if (sorted) {
    auto it = std::lower_bound(list.begin(), list.end(), name, less);
    return it != list.end() && compareNames((*it)->name, name, caseSensitive) == 0 ? it : list.end();
  }
  return std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<Element>& element) {
    return compareNames(element->name, name, caseSensitive) == 0;
  });
}

/// Sorted lists insert before the first element that is not smaller; others append.
template <typename Element>
Element* insert(std::vector<std::unique_ptr<Element>>& list, std::unique_ptr<Element> element, bool sorted,
                bool caseSensitive) {
  auto at = list.end();
  if (sorted)
    at = std::lower_bound(list.begin(), list.end(), element->name,
                          [caseSensitive](const std::unique_ptr<Element>& e, const std::string& name) {
                            return compareNames(e->name, name, caseSensitive) < 0;
                          });
  // The position was found while element still held its name; only now is it moved in. The
  // returned pointer stays good when the list grows, since the list moves only its pointers.
  return list.insert(at, std::move(element))->get();
}

template <typename Element>
void sortByName(std::vector<std::unique_ptr<Element>>& list, bool caseSensitive) {
  // The sort is stable, so keys or sections of the same name keep their file order and a lookup
  // still finds the first one.
  std::stable_sort(list.begin(), list.end(), [caseSensitive](const auto& a, const auto& b) {
    return compareNames(a->name, b->name, caseSensitive) < 0;
  });
}

tIniSection* findSection(const tIniHandle* handle, std::string_view name) {
  // The cast only lets callers get a section they can change from a const handle; the list itself
  // is not altered here.
  auto& sections = const_cast<tIniHandle*>(handle)->sections;
  auto it = find(sections, name, handle->sorted, handle->caseSensitive);
  return it == sections.end() ? nullptr : it->get();
}

tIniKey* findKey(const tIniHandle* handle, tIniSection* section, std::string_view name) {
  // Accepting null lets callers pass the result of findSection on without a check.
  if (!section) return nullptr;
  auto it = find(section->keys, name, section->sorted, handle->caseSensitive);
  return it == section->keys.end() ? nullptr : it->get();
}

// Building a string_view from a null pointer is undefined, so null is turned into empty text here.
std::string_view orEmpty(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// Parsing.

enum class tLineKind { ignored, section, key, bad };

// The views point into the line that was parsed, so they must be copied before the buffer takes
// the next line.
struct tParsedLine {
  tLineKind kind = tLineKind::ignored;
  std::string_view name;
  std::string_view value;
};

tParsedLine iniParseLine(std::string_view line, bool acceptEmptyValues) {
  while (!line.empty() && isWhiteSpace(line.front())) line.remove_prefix(1);
  // A semicolon starts a comment only as the first character; later in a line it belongs to the
  // value.
  if (line.empty() || line.front() == ';') return {};
  if (line.front() == '[') {
    // Text after the first closing bracket is ignored: "[A] x" is section A.
    std::size_t close = line.find(']');
    if (close == std::string_view::npos) return {tLineKind::bad};
    std::string_view name = trimmed(line.substr(1, close - 1));
    if (name.empty()) return {tLineKind::bad};
    return {tLineKind::section, name};
  }
  // The first equals sign divides the line, so "a = b=c" is key a with value "b=c".
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {tLineKind::bad};
  std::string_view key = trimmed(line.substr(0, equals));
  std::string_view value = trimmed(line.substr(equals + 1));
  // An empty key is always bad; an empty value is bad unless the handle accepts it.
  if (key.empty() || (value.empty() && !acceptEmptyValues)) return {tLineKind::bad};
  return {tLineKind::key, key, value};
}

/// The key that a key line makes, its value without the surrounding quotes that the mask strips.
std::unique_ptr<tIniKey> makeReadKey(const tIniHandle* handle, std::string_view name, std::string_view value,
                                     std::int32_t line) {
  auto key = std::make_unique<tIniKey>();
  key->name = trimmed(name);
  value = trimmed(value);
  for (auto [quote, bit] :
       {std::pair{kDoubleQuote, kStripDoubleQuotes}, std::pair{kSingleQuote, kStripSingleQuotes}}) {
    // The size check keeps a lone quote character from counting as both ends of a pair.
    if ((handle->quoteStripping & bit) && value.size() >= 2 && value.front() == quote &&
        value.back() == quote) {
      // Just one pair is removed, and the inside is not trimmed again, so quoted blanks at the
      // ends survive. The quote character is remembered so that saving can put it back.
      value = value.substr(1, value.size() - 2);
      key->quote = quote;
      break;
    }
  }
  key->value = value;
  key->line = line;
  return key;
}

/// The name before the last " Line" and the number after it, when the name has the form of one chunk of a
/// split value. The last, for the writer appends the marker to any name, " Line" within it included.
bool splitChunkName(std::string_view name, std::string_view& base, std::int32_t& number) {
  // "Path Line0002" gives base "Path" and number 2.
  std::size_t marker = name.rfind(kChunkMarker);
  if (marker == std::string_view::npos) return false;
  std::string_view digits = name.substr(marker + kChunkMarker.size());
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // A number too large for 32 bits makes the name an ordinary one.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return false;
  base = name.substr(0, marker);
  return true;
}

/// Joins each run of chunk keys ("K Line0001", "K Line0002", ...) into one key K. A run starts at number 1
/// and ends before a key of another form or base name, or of a number other than the next one.
void iniMergeLongValues(tIniSection& section, bool caseSensitive) {
  auto& keys = section.keys;
  for (std::size_t first = 0; first < keys.size(); ++first) {
    std::string_view base;
    std::int32_t number = 0;
    // A single chunk with number 1 is enough for a run, so a lone "K Line0001" also becomes K.
    if (!splitChunkName(keys[first]->name, base, number) || number != 1) continue;
    std::size_t end = first + 1;
    bool sameQuote = true;
    for (std::int32_t expected = 2; end < keys.size(); ++end, ++expected) {
      std::string_view nextBase;
      if (!splitChunkName(keys[end]->name, nextBase, number) || number != expected ||
          compareNames(nextBase, base, caseSensitive) != 0)
        break;
      // Chunks may be quoted one by one, so the quotes of a run can differ; the joined value then
      // keeps none.
      sameQuote = sameQuote && keys[end]->quote == keys[first]->quote;
    }
    tIniKey& merged = *keys[first];
    // Values are joined with nothing between them: "ab" and "cd" give "abcd".
    for (std::size_t i = first + 1; i < end; ++i) merged.value += keys[i]->value;
    // base points into the very name being replaced, so it is copied to a string of its own first,
    // and nothing may use base after this.
    merged.name = std::string(trimmed(base));
    if (!sameQuote) merged.quote = 0;
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(first) + 1,
               keys.begin() + static_cast<std::ptrdiff_t>(end));
  }
}

// Adds to what the handle already holds; nothing is cleared first.
std::int32_t parse(tIniHandle* handle, tIniLineReader reader, void* context) {
  std::vector<char> buffer(kFirstBufferSize);
  // Starts as null for each parse, so keys are never added to a section left by an earlier one.
  tIniSection* section = nullptr;
  for (;;) {
    bool ended = false, complete = true;
    std::int32_t lineNumber = 0;
    std::size_t length = 0;
    for (;;) {
      // Ends the buffer before the call, so a reader that writes nothing leaves an empty piece.
      buffer[length] = '\0';
      std::int32_t result =
          reader(context, buffer.data() + length, static_cast<std::uint32_t>(buffer.size() - length - 1),
                 ended, complete, lineNumber);
      if (result < 0) return result;
      if (ended) break;
      // The reader reports no length, so the terminator it leaves tells how much was added.
      length += std::char_traits<char>::length(buffer.data() + length);
      if (complete) break;
      // A line that did not fit goes on in a larger buffer: the first call offers 255 characters,
      // the next, after growing to 512, offers 256 more.
      buffer.resize(buffer.size() * 2);
    }
    // When the input ends after some text, that text is still parsed as the last line, and the
    // loop stops afterwards.
    if (ended && length == 0) break;
    tParsedLine parsed = iniParseLine(std::string_view(buffer.data(), length), handle->acceptEmptyValues);
    switch (parsed.kind) {
      case tLineKind::ignored:
        break;
      case tLineKind::bad:
        // Bad lines do not stop the parse; only the number of the first is kept.
        if (handle->firstBadLine < 0) handle->firstBadLine = lineNumber;
        break;
      case tLineKind::section: {
        // A header always makes a new section, even when one of that name exists already.
        auto created = std::make_unique<tIniSection>();
        created->name = parsed.name;
        created->line = lineNumber;
        handle->sections.push_back(std::move(created));
        section = handle->currentSection = handle->sections.back().get();
        break;
      }
      case tLineKind::key:
        // Keys before the first section header have nowhere to go and are dropped.
        if (section) section->keys.push_back(makeReadKey(handle, parsed.name, parsed.value, lineNumber));
        break;
    }
    if (ended) break;
  }
  // Joining comes before sorting, because it needs the chunks in file order and changes the names
  // that the sort compares.
  for (auto& each : handle->sections) {
    iniMergeLongValues(*each, handle->caseSensitive);
    if (handle->sorted) {
      sortByName(each->keys, handle->caseSensitive);
      each->sorted = true;
    }
  }
  if (handle->sorted) sortByName(handle->sections, handle->caseSensitive);
  return 0;
}

/// Reads a file in blocks. CR LF, LF CR, CR, LF and NUL each end one line; blank lines are skipped but
/// counted.
struct tFileLineReader {
  std::FILE* file = nullptr;
  char block[kFileBlockSize];
  std::size_t position = 0, filled = 0;
  bool atEnd = false;
  int lastEnd = -1;  ///< the character that ended the previous line, or -1
  // True while a line that overflowed the caller's buffer is still being delivered.
  bool inLine = false;
  std::int32_t lineNumber = 0;

  /// The next character, or -1 at the end; -2 on a read error.
  int peek() {
    // Refills the block only when it is used up, and does not read again once the end was seen.
    // Nothing is consumed here; callers advance position themselves.
    if (position == filled && !atEnd) {
      filled = std::fread(block, 1, sizeof block, file);
      position = 0;
      if (filled == 0) {
        if (std::ferror(file)) return -2;
        atEnd = true;
      }
    }
    // The cast keeps byte 0xFF apart from the -1 that marks the end.
    return position < filled ? static_cast<unsigned char>(block[position]) : -1;
  }

  static bool isLineEnd(int c) { return c == '\n' || c == '\r' || c == '\0'; }

  // Line reader for parse, with the tFileLineReader as its context. Hands out one line, or a piece
  // of at most capacity characters; buffer must have room for one more, the terminator.
  static std::int32_t read(void* context, char* buffer, std::uint32_t capacity, bool& ended, bool& complete,
                           std::int32_t& lineNumber) {
    auto& self = *static_cast<tFileLineReader*>(context);
    for (;;) {
      int c = self.peek();
      if (c == -2) return kIniReadFailed;
      if (!self.inLine) {
        if (c == -1) {
          ended = true;
          buffer[0] = '\0';
          return 0;
        }
        if (isLineEnd(c) && self.lastEnd != -1 && c != self.lastEnd) {
          ++self.position;  // the second half of a CR LF or LF CR pair
          self.lastEnd = -1;
          continue;
        }
        // Counted when a line begins, so further pieces of a long line keep its number.
        ++self.lineNumber;
        self.inLine = true;
      }
      std::uint32_t length = 0;
      bool blank = true;
      for (;;) {
        c = self.peek();
        if (c == -2) return kIniReadFailed;
        // The end of the file ends a line too, so the last line needs no line end. The line end is
        // tested before the capacity, so a line that fits exactly is complete at once.
        if (c == -1 || isLineEnd(c)) {
          if (c != -1) ++self.position;
          self.lastEnd = c;
          self.inLine = false;
          break;
        }
        // inLine stays true here, and the next call goes on in the same line.
        if (length == capacity) break;
        buffer[length++] = static_cast<char>(c);
        blank = blank && isWhiteSpace(static_cast<char>(c));
        ++self.position;
      }
      buffer[length] = '\0';
      lineNumber = self.lineNumber;
      complete = !self.inLine;
      if (complete && blank) continue;
      ended = false;
      return 0;
    }
  }
};

// Writing.

std::string chunkLine(std::string_view name, int number, std::string_view chunk, bool quoted) {
  char digits[16];
  // Pads to four digits, and larger numbers simply take more: number 7 of Path starts "Path
  // Line0007 = ".
  std::snprintf(digits, sizeof digits, "%0*d", kChunkDigits, number);
  std::string line;
  line.append(name).append(kChunkMarker).append(digits).append(kAssignment);
  if (quoted) line += kDoubleQuote;
  line.append(chunk);
  if (quoted) line += kDoubleQuote;
  return line;
}

/// The length of the next chunk of `rest` within `width` characters, ending after the last break
/// character when there is one.
std::size_t chunkLength(std::string_view rest, std::size_t width, char breakCharacter) {
  // What fits is taken whole, even when it contains the break character.
  if (rest.size() <= width) return rest.size();
  if (breakCharacter != 0) {
    // The break character stays at the end of the chunk: "a,b,cd" with width 5 and a comma gives
    // "a,b,". Without one in reach the cut falls at the full width.
    std::size_t last = rest.substr(0, width).rfind(breakCharacter);
    if (last != std::string_view::npos) return last + 1;
  }
  return width;
}

/// Reading trims values and strips quotes, so a chunk that begins or ends with either goes in quotes.
bool needsQuotes(std::string_view chunk) {
  // The chunk must not be empty, as its first and last characters are read.
  for (char c : {chunk.front(), chunk.back()})
    if (isWhiteSpace(c) || c == kDoubleQuote || c == kSingleQuote) return true;
  return false;
}

/// The lines of one key: one line when it fits, else numbered chunks. Nothing when the name leaves no room.
std::int32_t keyLines(const tIniHandle* handle, const tIniKey& key, std::vector<std::string>& lines) {
  // A whole value goes in quotes by the same rule as a chunk, or it would not read back as it is.
  char quote = static_cast<char>(key.quote);
  if (!quote && !key.value.empty() && needsQuotes(key.value)) quote = kDoubleQuote;
  std::string whole = key.name + std::string(kAssignment);
  if (quote) whole += quote;
  whole += key.value;
  if (quote) whole += quote;
  std::uint32_t limit = handle->maximumLineLength;
  // The length is taken with the quotes included, so adding them can be what makes a line split.
  if (limit == kIniNoSplitting || whole.size() <= limit) {
    lines.push_back(std::move(whole));
    return 0;
  }
  // Signed 64-bit arithmetic, so a name longer than the limit gives a negative width and not a
  // huge one. With limit 80 and name Path, 80 - 4 - 12 leaves 64 characters, or 62 between quotes.
  auto width = static_cast<std::int64_t>(limit) - static_cast<std::int64_t>(key.name.size()) -
               static_cast<std::int64_t>(kChunkOverhead);
  if (key.quote) width -= 2;
  if (width <= 0) return kIniValueCannotBeSplit;
  std::string_view rest = key.value;
  for (int number = 1; !rest.empty(); ++number) {
    auto quotedWidth = static_cast<std::size_t>(width);
    std::size_t length = chunkLength(rest, quotedWidth, handle->breakCharacter);
    bool quoted = key.quote != 0;
    // Whether a chunk needs quotes shows only after the cut, and they take two characters, so the
    // cut is made again two narrower. The chunk stays quoted even if its new end would not need
    // it.
    if (!quoted && needsQuotes(rest.substr(0, length))) {
      if (width <= 2) return kIniValueCannotBeSplit;
      quoted = true;
      length = chunkLength(rest, quotedWidth - 2, handle->breakCharacter);
    }
    lines.push_back(chunkLine(key.name, number, rest.substr(0, length), quoted));
    // The width is at least 1 here, so each round takes something and the loop ends.
    rest.remove_prefix(length);
  }
  return 0;
}

/// Writes one key as its line or its chunk lines; a key that cannot be split writes nothing. The last
/// writer result, or the first negative one.
std::int32_t iniWriteKey(const tIniHandle* handle, const tIniKey& key, tIniLineWriter writer, void* context) {
  std::vector<std::string> lines;
  // All lines are built before the first is written, so a split that fails halfway leaves no
  // partial key in the output.
  if (std::int32_t split = keyLines(handle, key, lines); split < 0) return split;
  std::int32_t result = 0;
  for (const std::string& line : lines)
    if ((result = writer(context, line.c_str())) < 0) return result;
  return result;
}

// Writes each section as its header, its keys and a blank line, in list order. The first negative
// result stops the save; otherwise the last writer result is returned, or 0 for a document without
// sections.
std::int32_t save(const tIniHandle* handle, tIniLineWriter writer, void* context) {
  std::int32_t result = 0;
  for (const auto& section : handle->sections) {
    if ((result = writer(context, ("[" + section->name + "]").c_str())) < 0) return result;
    for (const auto& key : section->keys)
      if ((result = iniWriteKey(handle, *key, writer, context)) < 0) return result;
    if ((result = writer(context, "")) < 0) return result;
  }
  return result;
}

/// Writes each line with CR LF after it, and every LF within it as CR LF.
std::int32_t writeFileLine(void* context, const char* line) {
  auto* file = static_cast<std::FILE*>(context);
  std::string text;
  for (const char* c = line; *c; ++c) {
    // Line feeds come from values put by the caller, as a line read from a file holds none.
    if (*c == '\n') text += '\r';
    text += *c;
  }
  text += "\r\n";
  return std::fwrite(text.data(), 1, text.size(), file) == text.size() ? 0 : kIniWriteFailed;
}

std::int64_t fileTime(std::string_view path) {
  if (path.empty()) return 0;
  std::optional<std::int64_t> written = nOS::lastWriteTime(path);
  // From nanoseconds since 1970: one second after it is 10,000,000 intervals plus the offset,
  // 116,444,736,010,000,000. A time that cannot be read gives 0.
  return written ? *written / 100 + kFileTimeOf1970 : 0;
}

bool exists(std::string_view path) {
  std::error_code ignored;
  // symlink_status does not follow links, so a link whose target is missing still counts as
  // existing.
  return std::filesystem::exists(std::filesystem::symlink_status(nOS::translatePath(path), ignored));
}

// Tests by opening. An existing file is opened with "r+b", which keeps its contents where "wb"
// would empty it; a file that was missing is created for the test and removed again.
bool canWrite(std::string_view path) {
  bool existed = exists(path);
  std::FILE* file = nOS::openFile(path, existed ? "r+b" : "wb");
  if (!file) return false;
  std::fclose(file);
  if (!existed) std::remove(nOS::translatePath(path).c_str());
  return true;
}

/// The temporary name with the number `number` in the target's folder.
std::string temporaryName(const tIniHandle* handle, std::string_view target, int number) {
  // Staying in the target's folder keeps the later rename within one file system. For
  // "conf/app.ini" and number 3 the name is "conf/ini$$3.TMP"; without numbering it is
  // "conf/ini$$.TMP".
  std::size_t slash = target.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? std::string_view() : target.substr(0, slash + 1));
  name += "ini$$";
  if (handle->numberedTemporaryNames) name += std::to_string(number);
  return name + ".TMP";
}

std::int32_t writeDocument(tIniHandle* handle, std::FILE* file) {
  std::int32_t result = 0;
  // The mark has to be the first bytes of the file; when it cannot be written, the document is not
  // tried.
  if (handle->writeByteOrderMark && std::fwrite(kUtf8Mark, 1, sizeof kUtf8Mark, file) != sizeof kUtf8Mark)
    result = kIniWriteFailed;
  if (result >= 0) result = save(handle, &writeFileLine, file);
  return result;
}

/// Writes the document beside the target and lets it take the target's place whole. The file has a
/// temporary name only for the rename, so a save killed before then leaves none; the first name that no
/// live save holds is taken.
std::int32_t saveSafely(tIniHandle* handle, std::string_view target) {
  // Checked first because on POSIX a rename needs rights on the folder only, and would replace a
  // target that is itself write-protected.
  if (!canWrite(target)) return kIniTargetNotWritable;
  nOS::tReplacementFile file(
      target, [&](int number) { return temporaryName(handle, target, number); },
      handle->numberedTemporaryNames ? kTemporaryNameCount : 1, "ini$$*.TMP");
  if (const int error = file.open(); error != 0)
    return error == EEXIST ? kIniNoTemporaryName : kIniCannotOpenOutput;
  // Returning here means replaceTarget is never called, so the target keeps its old contents.
  if (std::int32_t result = writeDocument(handle, file.stream()); result < 0) return result;
  switch (file.replaceTarget()) {
    case nOS::tReplacementFile::tResult::replaced:
      return 0;
    case nOS::tReplacementFile::tResult::writeFailed:
      return kIniWriteFailed;
    case nOS::tReplacementFile::tResult::noFreeName:
      return kIniNoTemporaryName;
    case nOS::tReplacementFile::tResult::cannotName:
      return kIniCannotOpenOutput;
    case nOS::tReplacementFile::tResult::renameFailed:
      break;
  }
  return kIniBadPathOrReplace;
}

// Saves beside the target or straight over it, as safeSave says.
std::int32_t saveFile(tIniHandle* handle, std::string_view target) {
  if (target.empty()) return kIniBadPathOrReplace;
  std::int32_t result = 0;
  if (handle->safeSave) {
    result = saveSafely(handle, target);
  } else {
    // Opening empties the target at once, so in this mode a failure further down costs the old
    // contents.
    std::FILE* file = nOS::openFile(target, "wb");
    if (!file) return kIniCannotOpenOutput;
    result = writeDocument(handle, file);
    // Buffered data may fail to reach the file only now, so both the flush and the close are
    // checked. The close runs in any case, and an earlier error is kept.
    if (result >= 0 && std::fflush(file) != 0) result = kIniWriteFailed;
    if (std::fclose(file) != 0 && result >= 0) result = kIniWriteFailed;
    // A partly written file is removed so that it is not taken for a whole document.
    if (result < 0) std::remove(nOS::translatePath(target).c_str());
  }
  if (result < 0) return result;
  // Path and time change only after success, so a failed save leaves the handle tied to its former
  // file.
  handle->path = target;
  handle->lastWriteTime = fileTime(target);
  return result;
}

std::int32_t loadFile(tIniHandle* handle, std::string_view path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nOS::openFile(path, "rb"), &std::fclose);
  if (!file) return kIniCannotOpenInput;
  // Taken before reading, so that a change made while the file is being read leaves it with a
  // later time than the one recorded.
  std::int64_t written = fileTime(path);
  unsigned char mark[4] = {};
  std::size_t got = std::fread(mark, 1, sizeof mark, file.get());
  auto startsWith = [&](std::initializer_list<unsigned char> bytes) {
    // Comparing with got first keeps files shorter than a mark from matching on the zero bytes
    // that fill the array.
    return got >= bytes.size() && std::equal(bytes.begin(), bytes.end(), mark);
  };
  // Wide text is refused, in either byte order. A UTF-8 mark is merely skipped.
  if (startsWith({0xFF, 0xFE, 0x00, 0x00}) || startsWith({0x00, 0x00, 0xFE, 0xFF})) return kIniWideText;
  long start = startsWith({0xEF, 0xBB, 0xBF}) ? 3 : 0;
  if (startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF})) return kIniWideText;
  // Up to four bytes were taken for the test, so the position goes back to 0, or to 3 behind a
  // UTF-8 mark.
  if (std::fseek(file.get(), start, SEEK_SET) != 0) return kIniReadFailed;
  auto reader = std::make_unique<tFileLineReader>();
  reader->file = file.get();
  std::int32_t result = parse(handle, &tFileLineReader::read, reader.get());
  if (result >= 0) {
    handle->path = path;
    handle->lastWriteTime = written;
  }
  return result;
}

std::int32_t putValue(tIniHandle* handle, std::string_view sectionName, std::string_view keyName,
                      std::string_view value, std::int32_t quote) {
  // Both names are stored trimmed whatever the case setting, as parsing does.
  sectionName = trimmed(sectionName);
  keyName = trimmed(keyName);
  if (sectionName.empty() || keyName.empty()) return kIniEmptyName;
  auto key = std::make_unique<tIniKey>();
  key->name = keyName;
  key->value = trimmed(value);
  // Any positive quote means double quotes; single quotes are kept only for keys read with them.
  key->quote = quote > 0 ? kDoubleQuote : 0;
  tIniSection* section = handle->currentSection;
  // The current section goes first. This saves a search, and among sections of the same name the
  // one last used gets the key and not the first in the list.
  if (!section || compareNames(section->name, sectionName, handle->caseSensitive) != 0)
    section = findSection(handle, sectionName);
  if (section) {
    // Removes every key of that name before adding the new one. In an unsorted section the changed
    // key therefore moves to the end.
    if (handle->uniqueKeys)
      std::erase_if(section->keys, [&](const std::unique_ptr<tIniKey>& each) {
        return compareNames(each->name, keyName, handle->caseSensitive) == 0;
      });
    insert(section->keys, std::move(key), section->sorted, handle->caseSensitive);
    handle->currentSection = section;
    return 1;
  }
  auto created = std::make_unique<tIniSection>();
  created->name = sectionName;
  // An empty list is in order already, so the flag can be set before the first key goes in.
  created->sorted = handle->sorted;
  insert(created->keys, std::move(key), created->sorted, handle->caseSensitive);
  handle->currentSection =
      insert(handle->sections, std::move(created), handle->sorted, handle->caseSensitive);
  return 1;
}

}  // namespace

namespace nQWKVRF100::nQWMARLET_1_0 {

tIniHandle* iniCreateHandle(bool sorted) {
  try {
    auto handle = std::make_unique<tIniHandle>();
    handle->sorted = sorted;
    // Ownership passes to the caller, who gives the handle back through iniDestroyHandle. Null is
    // returned when memory runs out.
    return handle.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void iniDestroyHandle(tIniHandle* handle) { delete handle; }

// The options are only stored and take effect at the next save.
std::int32_t iniSetWriteOptions(tIniHandle* handle, std::uint32_t maximumLineLength, char breakCharacter,
                                bool writeByteOrderMark, bool safeSave, bool numberedTemporaryNames) {
  handle->maximumLineLength = maximumLineLength;
  handle->breakCharacter = breakCharacter;
  handle->writeByteOrderMark = writeByteOrderMark;
  handle->safeSave = safeSave;
  handle->numberedTemporaryNames = numberedTemporaryNames;
  return 1;
}

// Affects later parsing only; keys already read keep the values they have.
std::int32_t iniSetReadOptions(tIniHandle* handle, bool acceptEmptyValues, std::uint32_t quoteStripping) {
  handle->acceptEmptyValues = acceptEmptyValues;
  handle->quoteStripping = quoteStripping;
  return 1;
}

std::int32_t iniLoadFile(tIniHandle* handle, const char* path) {
  try {
    return loadFile(handle, orEmpty(path));
  } catch (const std::bad_alloc&) {
    return kIniOutOfMemory;
  }
}

// Leaves the path and the write time of the handle as they are, since no file is involved.
std::int32_t iniParseWithReader(tIniHandle* handle, tIniLineReader reader, void* context) {
  try {
    return parse(handle, reader, context);
  } catch (const std::bad_alloc&) {
    return kIniOutOfMemory;
  }
}

std::int32_t iniSaveFile(tIniHandle* handle, const char* path) {
  try {
    return saveFile(handle, orEmpty(path));
  } catch (const std::bad_alloc&) {
    return kIniOutOfMemory;
  }
}

// Uses the same lines as a save to a file, but with no byte order mark, and leaves path and write
// time unchanged.
std::int32_t iniSaveWithWriter(tIniHandle* handle, tIniLineWriter writer, void* context) {
  try {
    return save(handle, writer, context);
  } catch (const std::bad_alloc&) {
    return kIniOutOfMemory;
  }
}

std::int32_t iniSectionCount(const tIniHandle* handle) {
  return static_cast<std::int32_t>(handle->sections.size());
}

// Positions count from 1, in file order or, for a sorted handle, in name order. The pointer refers
// to the handle's own text and is lost with the handle; name is untouched when 0 is returned.
std::int32_t iniSectionNameAt(const tIniHandle* handle, std::int32_t position, const char*& name) {
  if (position < 1 || static_cast<std::size_t>(position) > handle->sections.size()) return 0;
  name = handle->sections[static_cast<std::size_t>(position) - 1]->name.c_str();
  return 1;
}

// Gives -1 both for a position out of range and for a section that was added and not read.
std::int32_t iniSectionLineAt(const tIniHandle* handle, std::int32_t position) {
  if (position < 1 || static_cast<std::size_t>(position) > handle->sections.size()) return -1;
  return handle->sections[static_cast<std::size_t>(position) - 1]->line;
}

std::int32_t iniKeyCountAt(const tIniHandle* handle, std::int32_t sectionPosition) {
  if (sectionPosition < 1 || static_cast<std::size_t>(sectionPosition) > handle->sections.size()) return 0;
  return static_cast<std::int32_t>(
      handle->sections[static_cast<std::size_t>(sectionPosition) - 1]->keys.size());
}

std::int32_t iniKeyAt(const tIniHandle* handle, std::int32_t sectionPosition, std::int32_t keyPosition,
                      const char*& name, const char*& value, std::int32_t& line) {
  // A bad section position has a key count of 0, so this one test covers both positions and the
  // indexing below stays in range.
  if (keyPosition < 1 || keyPosition > iniKeyCountAt(handle, sectionPosition)) return 0;
  const tIniKey& key = *handle->sections[static_cast<std::size_t>(sectionPosition) - 1]
                            ->keys[static_cast<std::size_t>(keyPosition) - 1];
  // These point into the key itself and become invalid when it is removed or replaced by a put.
  name = key.name.c_str();
  value = key.value.c_str();
  line = key.line;
  return 1;
}

std::int32_t iniKeyCount(const tIniHandle* handle, const char* section) {
  tIniSection* found = findSection(handle, orEmpty(section));
  // Counts the section that a lookup finds, so further sections of the same name are left out; a
  // missing section gives 0 like an empty one.
  return found ? static_cast<std::int32_t>(found->keys.size()) : 0;
}

std::int32_t iniKeyNameAt(const tIniHandle* handle, const char* section, std::int32_t position,
                          const char*& name) {
  tIniSection* found = findSection(handle, orEmpty(section));
  if (!found || position < 1 || static_cast<std::size_t>(position) > found->keys.size()) return 0;
  name = found->keys[static_cast<std::size_t>(position) - 1]->name.c_str();
  return 1;
}

std::int32_t iniSectionLine(const tIniHandle* handle, const char* section) {
  tIniSection* found = findSection(handle, orEmpty(section));
  return found ? found->line : -1;
}

std::int32_t iniKeyLine(const tIniHandle* handle, const char* section, const char* key) {
  tIniKey* found = findKey(handle, findSection(handle, orEmpty(section)), orEmpty(key));
  return found ? found->line : -1;
}

std::int32_t iniFirstBadLine(const tIniHandle* handle) { return handle->firstBadLine; }

std::int64_t iniLastWriteTime(const tIniHandle* handle) { return handle->lastWriteTime; }

std::int32_t iniGetRawValue(tIniHandle* handle, const char* section, const char* key, const char*& text) {
  tIniKey* found = findKey(handle, findSection(handle, orEmpty(section)), orEmpty(key));
  if (!found) return 0;
  handle->lastKeyLine = found->line;
  try {
    // At least 256 characters, with one for the terminator. A value of 300 needs 301, so the
    // buffer grows to 301. A short value then keeps it, as 301 is below 256 + 1024, but after a
    // value of 5000 it shrinks back to 256.
    std::size_t needed = std::max(found->value.size() + 1, kFirstBufferSize);
    std::vector<char>& buffer = handle->valueBuffer;
    if (buffer.size() < needed || buffer.size() > needed + kValueBufferSlack)
      std::vector<char>(needed).swap(buffer);
    // Copied, so the text survives a change or removal of the key, but only until the next call on
    // this handle.
    std::copy(found->value.begin(), found->value.end(), buffer.begin());
    buffer[found->value.size()] = '\0';
    text = buffer.data();
    return 1;
  } catch (const std::bad_alloc&) {
    return kIniOutOfMemory;
  }
}

std::int32_t iniPutValue(tIniHandle* handle, const char* section, const char* key, const char* value,
                         std::int32_t quote, bool escape) {
  try {
    // Escaping comes before the trimming in putValue, so a tab or line feed at either end survives
    // as its escape, while plain spaces there are still cut off.
    std::string escaped = escape ? iniEscapeValue(orEmpty(value)) : std::string(orEmpty(value));
    return putValue(handle, orEmpty(section), orEmpty(key), escaped, quote);
  } catch (const std::bad_alloc&) {
    // The pointer only shortens the search, so clearing it is harmless: the next put looks the
    // section up by name.
    handle->currentSection = nullptr;
    return kIniOutOfMemory;
  }
}

std::int32_t iniAddSection(tIniHandle* handle, const char* section) {
  const std::string_view name = trimmed(orEmpty(section));
  if (name.empty()) return kIniEmptyName;
  try {
    auto created = std::make_unique<tIniSection>();
    created->name = name;
    created->sorted = handle->sorted;
    // No search for an existing section of that name is made, so a second one may arise. It
    // becomes current, and the next puts under that name go into it.
    handle->currentSection =
        insert(handle->sections, std::move(created), handle->sorted, handle->caseSensitive);
    return 1;
  } catch (const std::bad_alloc&) {
    handle->currentSection = nullptr;
    return kIniOutOfMemory;
  }
}

std::int32_t iniPutRawValue(tIniHandle* handle, const char* section, const char* key, const char* value,
                            std::int32_t quote) {
  return iniPutValue(handle, section, key, value, quote, false);
}

std::int32_t iniRemoveKey(tIniHandle* handle, const char* section, const char* key) {
  tIniSection* found = findSection(handle, orEmpty(section));
  if (!found) return 0;
  // Removes all keys of that name from the section found, so duplicates do not show up again
  // behind the first. Returns 1 if there was one, else 0.
  std::size_t removed = std::erase_if(found->keys, [&](const std::unique_ptr<tIniKey>& each) {
    return compareNames(each->name, orEmpty(key), handle->caseSensitive) == 0;
  });
  return removed ? 1 : 0;
}

std::string iniEscapeValue(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\t':
        escaped += "\\t";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '"':
        escaped += "\\\"";
        break;
      case '\\':
        escaped += "\\\\";
        break;
      default:
        // Other control characters become a hex escape, a carriage return for example \x0d. Bytes
        // from 0x80 up match neither range, whether char is signed or not, so UTF-8 text passes
        // unchanged.
        if ((c >= 0x01 && c <= 0x1F) || c == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
          escaped += hex;
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

// Gives callers the same order that lookups and sorting use; null counts as an empty name.
std::int32_t iniCompareNames(const char* a, const char* b, bool caseSensitive) {
  return compareNames(orEmpty(a), orEmpty(b), caseSensitive);
}

}  // namespace nQWKVRF100::nQWMARLET_1_0
