#pragma once

/// Directory iteration and files with UTF-8 paths. Failures give -1 or null with errno.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace nOS {
struct tFolderEntry;
}

namespace nQWKVRF100::nQWAOSK000 {

inline constexpr std::size_t kPathCapacity = 4096;
inline constexpr std::size_t kNameCapacity = 256;

/// An open listing: the entries as they were when the directory was opened, in a fixed order.
struct tDirectoryIterator {
  char path[kPathCapacity] = {};
  std::int32_t hasEntry = 0;                         ///< a current entry exists
  char* name = nullptr;                              ///< the cached name of the current entry
  std::vector<nOS::tFolderEntry>* search = nullptr;  ///< null when closed
  std::size_t current = 0;
};

struct tDirectoryEntry {
  char path[kPathCapacity];  ///< directory, "/", name
  char name[kNameCapacity];
  const char* extension;  ///< after the last "." of the name, or its end
  std::int32_t isDirectory;
  std::int32_t isPlainFile;
};

/// 0 with the first entry current (hasEntry is 0 for an empty directory), or -1: errno 22 for no path,
/// 38 for one too long, 2 when the directory does not exist.
int openDirectory(tDirectoryIterator* iterator, const char* path);
/// 0, also at the end of the listing, which clears hasEntry; -1 with errno 2 when there was no entry.
int nextDirectoryEntry(tDirectoryIterator* iterator);
/// Fills `entry` from the current entry; errno 38 when path or name would not fit.
int readDirectoryEntry(tDirectoryIterator* iterator, tDirectoryEntry* entry);
void closeDirectory(tDirectoryIterator* iterator);

/// Decodes UTF-8 leniently into `output`: a lead byte gives the length, continuation bytes give their low
/// six bits whatever their high bits, a byte that leads nothing stands for itself, and a sequence cut short
/// by the end uses the bytes there are.
void appendUtf8AsUtf16(std::string_view text, std::u16string& output);

/// A new zero-terminated text that the caller frees with std::free; null with errno 12.
char16_t* utf8ToWide(const char* text);
char* wideToUtf8(const char16_t* text);

/// A file stream for reading that others may read and write meanwhile, or null.
std::FILE* openFileForReading(const char* path);

}  // namespace nQWKVRF100::nQWAOSK000
