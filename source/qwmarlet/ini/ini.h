#pragma once

/// An INI document in memory: sections of keys with values, read from a file or any line source and
/// written to a file or any line sink. The line at which each section and key was read is kept, so that
/// messages can point into the file. The library works on bytes; the caller decides the character set.
/// A handle is not thread-safe: its owner serialises the calls.

#include <cstdint>
#include <string>
#include <string_view>

namespace nQWKVRF100::nQWMARLET_1_0 {

/// The results of the library: negative for failures, 0 or positive for success.
enum tIniResult : std::int32_t {
  kIniValueCannotBeSplit = -2,  ///< the key name leaves no room for a value within the line length
  kIniWideText = -3,            ///< the input starts with a UTF-16 or UTF-32 byte-order mark
  kIniEmptyName = -6,           ///< a section or key name is empty after trimming
  kIniOutOfMemory = -12,
  kIniTargetNotWritable = -13,
  kIniBadPathOrReplace = -22,  ///< empty path, or the target could not be replaced by the new file
  kIniWriteFailed = -28,
  kIniCannotOpenInput = -5001,
  kIniReadFailed = -5002,
  kIniNoTemporaryName = -5003,
  kIniCannotOpenOutput = -5004,
};

/// Never splits a long key line (the maximum line length of iniSetWriteOptions).
inline constexpr std::uint32_t kIniNoSplitting = 0xFFFFFFFF;

struct tIniHandle;

/// Fills `buffer` (room for `capacity` characters and a terminator) with the next line that is not
/// blank, without its terminator. Sets `ended` when the input has no further line (the buffer then holds
/// none), clears `complete` when the line did not fit (the rest follows with the next calls) and sets
/// `lineNumber`. Returns a negative code on failure.
using tIniLineReader = std::int32_t (*)(void* context, char* buffer, std::uint32_t capacity, bool& ended,
                                        bool& complete, std::int32_t& lineNumber);
/// Takes one line without its terminator. Returns a negative code on failure.
using tIniLineWriter = std::int32_t (*)(void* context, const char* line);

/// Null when memory is short. A sorted handle keeps sections and keys in order of their names.
tIniHandle* iniCreateHandle(bool sorted);
void iniDestroyHandle(tIniHandle* handle);

/// Returns 1. `maximumLineLength` kIniNoSplitting never splits; `breakCharacter` 0 has no preferred split.
std::int32_t iniSetWriteOptions(tIniHandle* handle, std::uint32_t maximumLineLength, char breakCharacter,
                                bool writeByteOrderMark, bool safeSave, bool numberedTemporaryNames);
/// Returns 1. `quoteStripping`: bit 0 strips surrounding double quotes from values read, bit 1 single ones.
std::int32_t iniSetReadOptions(tIniHandle* handle, bool acceptEmptyValues, std::uint32_t quoteStripping);

/// Loading and parsing add to what the handle holds. Paths are UTF-8.
std::int32_t iniLoadFile(tIniHandle* handle, const char* path);
std::int32_t iniParseWithReader(tIniHandle* handle, tIniLineReader reader, void* context);
/// Lines end in CR LF. A safe save leaves the target with its old or its new contents, never a mix.
std::int32_t iniSaveFile(tIniHandle* handle, const char* path);
/// The last writer result (0 without sections), or the first negative one.
std::int32_t iniSaveWithWriter(tIniHandle* handle, tIniLineWriter writer, void* context);

/// Positions are 1-based. Names handed out stay valid until the handle's content changes.
std::int32_t iniSectionCount(const tIniHandle* handle);
std::int32_t iniSectionNameAt(const tIniHandle* handle, std::int32_t position, const char*& name);
std::int32_t iniKeyCount(const tIniHandle* handle, const char* section);
std::int32_t iniKeyNameAt(const tIniHandle* handle, const char* section, std::int32_t position,
                          const char*& name);
/// By position, so that sections of the same name stay apart: the line of the section (-1 beyond the
/// end), its key count (0 beyond the end), and name, raw value and line of one of its keys (1 found, 0 not).
std::int32_t iniSectionLineAt(const tIniHandle* handle, std::int32_t position);
std::int32_t iniKeyCountAt(const tIniHandle* handle, std::int32_t sectionPosition);
std::int32_t iniKeyAt(const tIniHandle* handle, std::int32_t sectionPosition, std::int32_t keyPosition,
                      const char*& name, const char*& value, std::int32_t& line);
/// -1 when not found.
std::int32_t iniSectionLine(const tIniHandle* handle, const char* section);
std::int32_t iniKeyLine(const tIniHandle* handle, const char* section, const char* key);
/// The line of the first line that did not parse, or -1.
std::int32_t iniFirstBadLine(const tIniHandle* handle);
/// The file's last-write time (100 ns since 1601) after the last load or save, or 0.
std::int64_t iniLastWriteTime(const tIniHandle* handle);

/// 1 found, 0 not found, kIniOutOfMemory. The text stays valid until the next get; values are not
/// unescaped.
std::int32_t iniGetRawValue(tIniHandle* handle, const char* section, const char* key, const char*& text);
/// Stores the value (null is empty), in double quotes when `quote` is positive, escaped first when
/// `escape` is set (iniEscapeValue). 1 stored, kIniEmptyName or kIniOutOfMemory.
std::int32_t iniPutValue(tIniHandle* handle, const char* section, const char* key, const char* value,
                         std::int32_t quote, bool escape);
/// Appends an empty section without looking for one of that name, and makes it the one that the next
/// iniPutValue of that name fills. 1, kIniEmptyName or kIniOutOfMemory.
std::int32_t iniAddSection(tIniHandle* handle, const char* section);
std::int32_t iniPutRawValue(tIniHandle* handle, const char* section, const char* key, const char* value,
                            std::int32_t quote);
/// Removes every key of that name from the section. 1 removed, 0 not found.
std::int32_t iniRemoveKey(tIniHandle* handle, const char* section, const char* key);

/// TAB as \t, LF as \n, the double quote as \", the backslash doubled, other control characters as \x
/// and two lower-case hexadecimal digits; all other bytes as they are.
std::string iniEscapeValue(std::string_view value);

/// The name rule: unless case-sensitive, surrounding white space is ignored and letters compare by their
/// upper-case form. Negative, 0 or positive.
std::int32_t iniCompareNames(const char* a, const char* b, bool caseSensitive);

}  // namespace nQWKVRF100::nQWMARLET_1_0
