#pragma once

/// Folders, whole text files with byte-order marks, line ends, the maker's application-data folder and
/// registry values. The functions with a status do nothing when it already holds an error, and record
/// failures by the merge rule. Paths are wide; a folder may be given with backslashes or slashes.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "qwmarlet/tStatusRecord.h"

namespace nQWKVRF100::nQWMARLET_1_0 {

using nQWAOSK000::tStatusRecord;

namespace nFilesystem {

/// How a text file is encoded: the byte-order mark and the unit.
enum tTextEncoding : std::uint32_t {
  kTextUtf8 = 0,  ///< no mark
  kTextUtf8WithMark = 1,
  kTextUtf16LittleEndian = 2,
  kTextUtf16BigEndian = 3,  ///< neither read nor written
  kTextUtf32LittleEndian = 4,
  kTextUtf32BigEndian = 5,  ///< neither read nor written
};

/// Appends the full path, with slashes, of every entry of `folder` that matches `pattern` ("*.txt"),
/// sub-folders included, in the order of the folder search. The folder must be absolute: a drive letter or
/// a single leading slash. Finding no match is no error.
void listFiles(std::u16string_view folder, std::u16string_view pattern, std::vector<std::u16string>& files,
               tStatusRecord& status);

/// Replaces `text` with the file's contents, its line ends as LF, and sets the encoding found. A text is
/// read up to its first NUL. On failure the text stays as it was.
void readTextFile(std::u16string_view path, std::u16string& text, tTextEncoding& encoding,
                  tStatusRecord& status);

/// Creates or truncates the file and writes the text with CR LF line ends in `encoding`. The big-endian
/// encodings and unknown values are refused before the file is touched.
void writeTextFile(std::u16string_view path, std::u16string_view text, tTextEncoding encoding,
                   tStatusRecord& status);
/// The same into an open stream, which stays open; its buffer is flushed.
void writeText(std::FILE* file, std::u16string_view text, tTextEncoding encoding, tStatusRecord& status);

/// The machine's application-data folder followed by "\Quorwell\" (the folder exists), in the system's
/// code page.
void getCommonAppDataDirectory(std::string& folder, tStatusRecord& status);

}  // namespace nFilesystem

namespace nString {

/// Appends the input to the output with every LF written as CR LF, also one that follows a CR.
void toCrLf(std::string_view input, std::string& output, tStatusRecord& status);
/// Appends the input to the output with every CR LF written as LF; a lone CR stays.
void toLf(std::string_view input, std::string& output, tStatusRecord& status);

}  // namespace nString

/// The registry keys lie under HKEY_LOCAL_MACHINE and are only read.

/// The value's text without trailing NULs, whatever its type. On failure the value stays as it was.
void readRegistryString(std::u16string_view key, std::u16string_view name, std::u16string& value,
                        tStatusRecord& status);
/// The DWORD value, or `fallback` when it is missing, has another type or more than 4 bytes.
std::uint32_t readRegistryDword(std::u16string_view key, std::u16string_view name, std::uint32_t fallback);
/// Whether the DWORD value is not 0, or `fallback` when it is missing or has another type.
bool readRegistryFlag(std::u16string_view key, std::u16string_view name, bool fallback);
/// How long network devices may take to answer a configuration request, in milliseconds: the DWORD
/// "NetworkConfigTimeout" of the driver's key, else 3000.
std::uint32_t readNetworkConfigTimeout();

}  // namespace nQWKVRF100::nQWMARLET_1_0
