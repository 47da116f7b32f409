/*
 * Reads and writes text files in several Unicode encodings, lists folders, rewrites line ends and
 * reads registry values. UTF-8 is the form in the middle: reading detects the byte order mark,
 * converts to UTF-8, turns CR LF into LF and then widens, while writing takes the same steps in
 * reverse. Functions that take a status do nothing when it already holds an error, and turn a
 * failed allocation into an error code instead of letting the exception out.
 */
#include "qwmarlet/files/nFilesystem.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include "os/files.h"
#include "os/paths.h"
#include "os/registry.h"
#include "qwkvra/status/files.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/zya/nString.h"

namespace nFilesystem = nQWKVRF100::nQWMARLET_1_0::nFilesystem;
namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;
using nQWKVRF100::nQWAOSK000::tStatusRecord;

namespace {

using tFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
// The length is given because the mark contains NUL bytes, at which a plain literal would be cut
// short.
constexpr std::string_view kUtf32Mark{"\xFF\xFE\x00\x00", 4};
constexpr std::string_view kUtf32BigEndianMark{"\x00\x00\xFE\xFF", 4};
constexpr std::string_view kMakerFolder = "Quorwell";

bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

/// A drive ("C:"), or on this system one leading slash; a network path (two slashes) and a relative path
/// are not absolute.
bool isAbsoluteFolder(std::u16string_view folder) {
  // The folder must not be empty, since its first character is read unchecked; listFiles ensures
  // this.
  if (isLetter(folder.front())) return folder.size() >= 2 && folder[1] == u':';
  return folder.front() == u'/' && (folder.size() == 1 || folder[1] != u'/');
}

// A null file has two causes: a negative status means that the path could not be converted,
// otherwise the file could not be opened. Callers check the status first to tell them apart.
tFile open(std::u16string_view path, const char* mode, tStatusRecord& status) {
  std::string narrow;
  nString::wideToUtf8(path, narrow, status);
  return tFile(status.code < 0 ? nullptr : nOS::openFile(narrow, mode), &std::fclose);
}

// Builds units from bytes with the low byte first, whatever the byte order of the machine. Bytes
// that do not fill a last unit are dropped: 5 bytes give two 16-bit units.
template <typename Unit>
std::basic_string<Unit> littleEndianUnits(std::string_view bytes) {
  std::basic_string<Unit> units(bytes.size() / sizeof(Unit), Unit{});
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::uint32_t unit = 0;
    // The high byte comes last in the file, so the loop runs backwards: bytes AC 20 give 0x20AC.
    for (std::size_t b = sizeof(Unit); b-- > 0;)
      unit = unit << 8 | static_cast<unsigned char>(bytes[i * sizeof(Unit) + b]);
    units[i] = static_cast<Unit>(unit);
  }
  return units;
}

// The reverse of littleEndianUnits: 0x20AC is written as AC 20.
template <typename Units>
std::string littleEndianBytes(const Units& units) {
  constexpr std::size_t width = sizeof(typename Units::value_type);
  std::string bytes(units.size() * width, '\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    for (std::size_t b = 0; b < width; ++b)
      bytes[i * width + b] = static_cast<char>(static_cast<std::uint32_t>(units[i]) >> (8 * b) & 0xFF);
  return bytes;
}

nFilesystem::tTextEncoding detectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return nFilesystem::kTextUtf8WithMark;
  // The UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF FE, so it must be tested first;
  // otherwise every such file would be read as UTF-16.
  if (bytes.starts_with(kUtf32Mark)) return nFilesystem::kTextUtf32LittleEndian;
  if (bytes.starts_with(kUtf32BigEndianMark)) return nFilesystem::kTextUtf32BigEndian;
  if (bytes.starts_with(kUtf16Mark)) return nFilesystem::kTextUtf16LittleEndian;
  if (bytes.starts_with(kUtf16BigEndianMark)) return nFilesystem::kTextUtf16BigEndian;
  // Without a mark the text is taken as UTF-8; the content is not examined.
  return nFilesystem::kTextUtf8;
}

std::string_view markOf(nFilesystem::tTextEncoding encoding) {
  switch (encoding) {
    case nFilesystem::kTextUtf8WithMark:
      return kUtf8Mark;
    case nFilesystem::kTextUtf16LittleEndian:
      return kUtf16Mark;
    case nFilesystem::kTextUtf16BigEndian:
      return kUtf16BigEndianMark;
    case nFilesystem::kTextUtf32LittleEndian:
      return kUtf32Mark;
    case nFilesystem::kTextUtf32BigEndian:
      return kUtf32BigEndianMark;
    // Plain UTF-8 has an empty mark, so a reader skips nothing and a writer puts nothing in front.
    default:
      return {};
  }
}

/// The bytes of the file after its mark, as UTF-8.
void toUtf8(std::string_view body, nFilesystem::tTextEncoding encoding, std::string& utf8,
            tStatusRecord& status) {
  switch (encoding) {
    case nFilesystem::kTextUtf8:
    case nFilesystem::kTextUtf8WithMark:
      utf8 = body;
      return;
    case nFilesystem::kTextUtf16LittleEndian:
      return nString::wideToUtf8(littleEndianUnits<char16_t>(body), utf8, status);
    case nFilesystem::kTextUtf32LittleEndian: {
      std::u32string units = littleEndianUnits<char32_t>(body);
      return nString::utf32ToUtf8(nString::tUnits32(units.begin(), units.end()), utf8, status);
    }
    default:
      // Big-endian files are recognised by their mark so that they can be refused with an error of
      // their own instead of being decoded wrongly.
      return raise(status, kErrorBigEndianText);
  }
}

// writeText relies on this check: whatever passes it and is not UTF-16 or UTF-32 is written as
// UTF-8.
bool isWritableEncoding(nFilesystem::tTextEncoding encoding) {
  return encoding == nFilesystem::kTextUtf8 || encoding == nFilesystem::kTextUtf8WithMark ||
         encoding == nFilesystem::kTextUtf16LittleEndian || encoding == nFilesystem::kTextUtf32LittleEndian;
}

bool writeAll(std::FILE* file, std::string_view bytes) {
  // An empty mark counts as written, and its null data pointer never reaches fwrite.
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

/// Reads at most `size` bytes; the units are counted from what was read.
bool readAll(std::FILE* file, std::string& bytes) {
  char chunk[4096];
  while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file)) bytes.append(chunk, got);
  // fread returns 0 both at the end of the file and on failure; only the error flag tells them
  // apart.
  return !std::ferror(file);
}

std::string narrowKey(std::u16string_view text) {
  // Conversion errors stay in this local record, so a registry read reports nothing but whether
  // the value was found.
  tStatusRecord ignored;
  std::string narrow;
  nString::wideToUtf8(text, narrow, ignored);
  return narrow;
}

bool readRegistry(std::u16string_view key, std::u16string_view name, nOS::tRegistryValue& value) {
  return nOS::readRegistryValue(narrowKey(key), narrowKey(name), value) == nOS::tRegistryRead::found;
}

}  // namespace

// Matches are appended, so a caller can gather several folders and patterns in one list. Each path
// is the folder with forward slashes followed by the entry's name.
void nFilesystem::listFiles(std::u16string_view folder, std::u16string_view pattern,
                            std::vector<std::u16string>& files, tStatusRecord& status) {
  if (status.code < 0) return;
  if (folder.empty()) return raise(status, kErrorFileOrValueUnavailable);
  try {
    std::u16string normalised(folder);
    std::replace(normalised.begin(), normalised.end(), u'\\', u'/');
    if (normalised.back() != u'/') normalised += u'/';
    // This must follow the replacement, since the check knows only forward slashes.
    // "\\\\host\\share" has become "//host/share/" by now and is refused as a network path.
    if (!isAbsoluteFolder(normalised)) return raise(status, kErrorPathOrPositionNotAccepted);
    std::string narrowFolder, narrowPattern;
    nString::wideToUtf8(normalised, narrowFolder, status);
    nString::wideToUtf8(pattern, narrowPattern, status);
    if (status.code < 0) return;
    std::vector<nOS::tFolderEntry> entries;
    switch (nOS::searchFolder(narrowFolder, narrowPattern, entries)) {
      // No match leaves the list and the status alone, while a missing folder is an error.
      case nOS::tFolderSearch::noMatch:
        return;
      case nOS::tFolderSearch::noFolder:
        return raise(status, kErrorFileOrValueUnavailable);
      case nOS::tFolderSearch::found:
        break;
    }
    for (const nOS::tFolderEntry& entry : entries) {
      std::u16string name;
      nString::utf8ToWide(entry.name, name, status);
      // Names added before a failed conversion remain in the list.
      if (status.code < 0) return;
      files.push_back(normalised + name);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void nFilesystem::readTextFile(std::u16string_view path, std::u16string& text, tTextEncoding& encoding,
                               tStatusRecord& status) {
  if (status.code < 0) return;
  try {
    tFile file = open(path, "rb", status);
    if (status.code < 0) return;
    if (!file) return raise(status, kErrorFileOrValueUnavailable);
    // A folder opens too, but holds no text: its size would be taken for the length of one.
    std::string narrow;
    nString::wideToUtf8(path, narrow, status);
    std::error_code error;
    if (std::filesystem::is_directory(narrow, error)) return raise(status, kErrorFileOrValueUnavailable);
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return raise(status, kErrorFileOrValueUnavailable);
    long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0)
      return raise(status, kErrorFileOrValueUnavailable);
    std::string bytes;
    // The size only saves reallocations; the text's length comes from what is really read.
    bytes.reserve(static_cast<std::size_t>(size));
    if (!readAll(file.get(), bytes)) return raise(status, kErrorFileOrValueUnavailable);
    file.reset();
    // The caller receives the encoding even when the decoding below fails, and can pass it to
    // writeTextFile to keep the file's form.
    encoding = detectEncoding(bytes);
    std::string utf8, lf;
    // The mark must go first, or it would become a character of the text.
    toUtf8(std::string_view(bytes).substr(markOf(encoding).size()), encoding, utf8, status);
    nString::toLf(utf8, lf, status);
    nString::utf8ToWide(lf, text, status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void nFilesystem::writeTextFile(std::u16string_view path, std::u16string_view text, tTextEncoding encoding,
                                tStatusRecord& status) {
  if (status.code < 0) return;
  // This comes before the file is opened, because mode "wb" empties an existing file at once.
  if (!isWritableEncoding(encoding)) return raise(status, kErrorBigEndianText);
  try {
    tFile file = open(path, "wb", status);
    if (status.code < 0) return;
    if (!file) return raise(status, kErrorFileOrValueUnavailable);
    writeText(file.get(), text, encoding, status);
    // Closing may still fail to write buffered data, so its result counts. The release keeps the
    // smart pointer from closing the file a second time, and an earlier error is not replaced.
    if (std::fclose(file.release()) != 0 && status.code >= 0) raise(status, kErrorFileWrittenShort);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// The file stays open and belongs to the caller.
void nFilesystem::writeText(std::FILE* file, std::u16string_view text, tTextEncoding encoding,
                            tStatusRecord& status) {
  if (status.code < 0) return;
  if (!isWritableEncoding(encoding)) return raise(status, kErrorBigEndianText);
  try {
    std::string utf8, crlf, body;
    nString::wideToUtf8(text, utf8, status);
    // Line ends are rewritten while the text is still UTF-8, so one rewriter serves all encodings.
    nString::toCrLf(utf8, crlf, status);
    if (encoding == kTextUtf16LittleEndian) {
      std::u16string units;
      nString::utf8ToWide(crlf, units, status);
      body = littleEndianBytes(units);
    } else if (encoding == kTextUtf32LittleEndian) {
      nString::tUnits32 units;
      nString::utf8ToUtf32(crlf, units, status);
      body = littleEndianBytes(units);
    } else {
      body = std::move(crlf);
    }
    // The whole body is built before the first byte goes out, so a conversion error adds nothing
    // to the file, not even the mark.
    if (status.code < 0) return;
    // Without the flush, a write that fails in the buffer would go unnoticed here.
    if (!writeAll(file, markOf(encoding)) || !writeAll(file, body) || std::fflush(file) != 0)
      raise(status, kErrorFileWrittenShort);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void nFilesystem::getCommonAppDataDirectory(std::string& folder, tStatusRecord& status) {
  if (status.code < 0) return;
  try {
    std::error_code error;
    std::filesystem::path home = nOS::homeFolder();
    // The error code overload reports failure without throwing; a folder that already exists is no
    // error.
    std::filesystem::create_directories(home / kMakerFolder, error);
    if (error) return raise(status, kErrorInvalidArgument);
    folder = home.string() + "\\" + std::string(kMakerFolder) + "\\";
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void nString::toCrLf(std::string_view input, std::string& output, tStatusRecord& status) {
  if (status.code < 0) return;
  try {
    // Each round copies the text before a line feed, adds CR LF and drops both from the input:
    // "a\nb" gives "a\r\n" and leaves "b" for the final append.
    for (std::size_t at; (at = input.find('\n')) != std::string_view::npos; input.remove_prefix(at + 1))
      output.append(input.substr(0, at)).append("\r\n");
    output.append(input);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void nString::toLf(std::string_view input, std::string& output, tStatusRecord& status) {
  if (status.code < 0) return;
  try {
    // The input is passed over once and lone CR or LF characters stay: "a\r\r\nb" becomes
    // "a\r\nb", whose new CR LF is not rewritten again.
    for (std::size_t at; (at = input.find("\r\n")) != std::string_view::npos; input.remove_prefix(at + 2))
      output.append(input.substr(0, at)).append("\n");
    output.append(input);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void nQWKVRF100::nQWMARLET_1_0::readRegistryString(std::u16string_view key, std::u16string_view name,
                                                   std::u16string& value, tStatusRecord& status) {
  if (status.code < 0) return;
  try {
    nOS::tRegistryValue stored;
    if (!readRegistry(key, name, stored)) return raise(status, kErrorFileOrValueUnavailable);
    // Registry strings may be stored with terminating NULs. They are stripped here, since they
    // would otherwise count as characters and spoil text appended later.
    std::u16string text = littleEndianUnits<char16_t>(
        std::string_view(reinterpret_cast<const char*>(stored.bytes.data()), stored.bytes.size()));
    while (!text.empty() && text.back() == u'\0') text.pop_back();
    // The caller's value is replaced only on success.
    value = std::move(text);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

std::uint32_t nQWKVRF100::nQWMARLET_1_0::readRegistryDword(std::u16string_view key, std::u16string_view name,
                                                           std::uint32_t fallback) {
  nOS::tRegistryValue stored;
  // A missing value, one of another type and one longer than four bytes all give the fallback,
  // without any error.
  if (!readRegistry(key, name, stored) || stored.type != nOS::tRegistryType::dword || stored.bytes.size() > 4)
    return fallback;
  return stored.dword;
}

std::uint32_t nQWKVRF100::nQWMARLET_1_0::readNetworkConfigTimeout() {
  // Three seconds apply unless the registry holds a usable number.
  constexpr std::uint32_t kDefaultMilliseconds = 3000;
  return readRegistryDword(u"Software\\Quorwell\\QW-Movra\\CurrentVersion", u"NetworkConfigTimeout",
                           kDefaultMilliseconds);
}

bool nQWKVRF100::nQWMARLET_1_0::readRegistryFlag(std::u16string_view key, std::u16string_view name,
                                                 bool fallback) {
  nOS::tRegistryValue stored;
  if (!readRegistry(key, name, stored) || stored.type != nOS::tRegistryType::dword) return fallback;
  // Any number but 0 means true, so a stored 2 counts as set.
  return stored.dword != 0;
}
