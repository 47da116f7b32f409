#include "qwaosk/directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "os/files.h"
#include "os/text.h"

namespace nQWKVRF100::nQWAOSK000 {

namespace {

void reset(tDirectoryIterator& iterator) {
  delete iterator.search;
  iterator.search = nullptr;
  std::free(iterator.name);
  iterator.name = nullptr;
  iterator.hasEntry = 0;
  iterator.current = 0;
  iterator.path[0] = '\0';
}

int fail(int error) {
  errno = error;
  return -1;
}

}  // namespace

int openDirectory(tDirectoryIterator* iterator, const char* path) {
  if (!iterator || !path || !*path) return fail(EINVAL);
  std::size_t length = std::strlen(path);
  if (length >= kPathCapacity - 2) return fail(ENOSYS);  // "\*" and the terminator would not fit
  reset(*iterator);
  std::memcpy(iterator->path, path, length + 1);
  iterator->search = new (std::nothrow) std::vector<nOS::tFolderEntry>;
  if (!iterator->search) return reset(*iterator), fail(ENOMEM);
  if (nOS::searchFolder(path, "*", *iterator->search) == nOS::tFolderSearch::noFolder)
    return reset(*iterator), fail(ENOENT);
  iterator->hasEntry = !iterator->search->empty();
  return 0;
}

int nextDirectoryEntry(tDirectoryIterator* iterator) {
  if (!iterator) return fail(EINVAL);
  if (!iterator->hasEntry || !iterator->search) return fail(ENOENT);
  if (++iterator->current >= iterator->search->size()) iterator->hasEntry = 0;
  return 0;
}

int readDirectoryEntry(tDirectoryIterator* iterator, tDirectoryEntry* entry) {
  if (!iterator || !entry) return fail(EINVAL);
  if (!iterator->search || !iterator->hasEntry) return fail(ENOENT);
  const nOS::tFolderEntry& found = (*iterator->search)[iterator->current];
  std::size_t pathLength = std::strlen(iterator->path), nameLength = found.name.size();
  if (pathLength + nameLength + 3 >= kPathCapacity || nameLength + 1 > kNameCapacity || nameLength == 0)
    return fail(ENOSYS);
  bool separated = iterator->path[pathLength - 1] == '/' || iterator->path[pathLength - 1] == '\\';
  std::memcpy(entry->path, iterator->path, pathLength);
  std::size_t at = pathLength;
  if (!separated) entry->path[at++] = '/';
  std::memcpy(entry->path + at, found.name.c_str(), nameLength + 1);
  std::memcpy(entry->name, found.name.c_str(), nameLength + 1);
  const char* dot = std::strrchr(entry->name, '.');
  entry->extension = dot ? dot + 1 : entry->name + nameLength;
  entry->isDirectory = found.isFolder;
  entry->isPlainFile = found.isPlainFile;
  return 0;
}

void closeDirectory(tDirectoryIterator* iterator) {
  if (iterator) reset(*iterator);
}

void appendUtf8AsUtf16(std::string_view text, std::u16string& output) {
  for (std::size_t at = 0; at < text.size();) {
    auto lead = static_cast<unsigned char>(text[at++]);
    std::size_t more = lead < 0x80             ? 0
                       : (lead & 0xE0) == 0xC0 ? 1
                       : (lead & 0xF0) == 0xE0 ? 2
                       : (lead & 0xF8) == 0xF0 ? 3
                                               : 0;
    std::uint32_t point = more == 0 ? lead : lead & (0x3F >> more);
    for (; more > 0 && at < text.size(); --more)
      point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    if (point < 0x10000) {
      output += static_cast<char16_t>(point);
    } else {
      point -= 0x10000;
      output += static_cast<char16_t>(0xD800 + ((point >> 10) & 0x3FF));
      output += static_cast<char16_t>(0xDC00 + (point & 0x3FF));
    }
  }
}

char16_t* utf8ToWide(const char* text) {
  try {
    std::u16string wide;
    if (text) appendUtf8AsUtf16(text, wide);
    auto* copy = static_cast<char16_t*>(std::malloc((wide.size() + 1) * sizeof(char16_t)));
    if (!copy) return errno = ENOMEM, nullptr;
    std::memcpy(copy, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    return copy;
  } catch (const std::bad_alloc&) {
    return errno = ENOMEM, nullptr;
  }
}

char* wideToUtf8(const char16_t* text) {
  try {
    std::string narrow = text ? nOS::encode(text, nOS::kCodePageUtf8).value_or("") : "";
    char* copy = static_cast<char*>(std::malloc(narrow.size() + 1));
    if (!copy) return errno = ENOMEM, nullptr;
    std::memcpy(copy, narrow.c_str(), narrow.size() + 1);
    return copy;
  } catch (const std::bad_alloc&) {
    return errno = ENOMEM, nullptr;
  }
}

std::FILE* openFileForReading(const char* path) { return path ? nOS::openFile(path, "r") : nullptr; }

}  // namespace nQWKVRF100::nQWAOSK000
