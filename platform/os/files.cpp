#include "os/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "os/paths.h"

namespace {

/// The length of the UTF-8 sequence that starts with `lead`; a stray byte counts as one.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool matchFrom(std::string_view name, std::string_view pattern) {
  while (!pattern.empty()) {
    if (pattern.front() == '*') {
      pattern.remove_prefix(1);
      for (std::size_t start = 0;; start += sequenceLength(static_cast<unsigned char>(name[start]))) {
        if (matchFrom(name.substr(std::min(start, name.size())), pattern)) return true;
        if (start >= name.size()) return false;
      }
    }
    if (name.empty()) return false;
    if (pattern.front() == '?') {
      name.remove_prefix(std::min(name.size(), sequenceLength(static_cast<unsigned char>(name.front()))));
      pattern.remove_prefix(1);
      continue;
    }
    if (nOS::foldCase(name.substr(0, 1)) != nOS::foldCase(pattern.substr(0, 1))) return false;
    name.remove_prefix(1);
    pattern.remove_prefix(1);
  }
  return name.empty();
}

}  // namespace

bool nOS::matchesPattern(std::string_view name, std::string_view pattern) { return matchFrom(name, pattern); }

std::FILE* nOS::openFile(std::string_view path, const char* mode) {
  return std::fopen(translatePath(path).c_str(), mode);
}

int nOS::replaceFile(std::string_view source, std::string_view target) {
  return std::rename(translatePath(source).c_str(), translatePath(target).c_str()) == 0 ? 0 : errno;
}

std::optional<std::int64_t> nOS::lastWriteTime(std::string_view path) {
  struct stat facts {};
  if (::stat(translatePath(path).c_str(), &facts) != 0) return std::nullopt;
  return static_cast<std::int64_t>(facts.st_mtim.tv_sec) * 1'000'000'000 + facts.st_mtim.tv_nsec;
}

std::optional<std::string> nOS::readFile(std::string_view path, bool textMode) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openFile(path, "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::string content;
  char chunk[4096];
  while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) content.append(chunk, got);
  if (std::ferror(file.get())) {
    errno = EIO;
    return std::nullopt;
  }
  if (textMode) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < content.size(); ++i)
      if (!(content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n'))
        content[kept++] = content[i];
    content.resize(kept);
  }
  return content;
}

nOS::tFolderSearch nOS::searchFolder(std::string_view folder, std::string_view pattern,
                                     std::vector<tFolderEntry>& entries) {
  entries.clear();
  std::error_code error;
  std::filesystem::path where = translatePath(folder);
  std::filesystem::directory_iterator it(where, error);
  if (error) return tFolderSearch::noFolder;
  for (std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!matchesPattern(name, pattern)) continue;
    std::error_code ignored;
    std::filesystem::file_status status = it->status(ignored);
    entries.push_back(
        {std::move(name), std::filesystem::is_directory(status), std::filesystem::is_regular_file(status)});
  }
  if (error) return tFolderSearch::noFolder;
  std::sort(entries.begin(), entries.end(), [](const tFolderEntry& a, const tFolderEntry& b) {
    std::string foldedA = foldCase(a.name), foldedB = foldCase(b.name);
    return foldedA != foldedB ? foldedA < foldedB : a.name < b.name;
  });
  return entries.empty() ? tFolderSearch::noMatch : tFolderSearch::found;
}

bool nOS::tFileLock::tryLock() {
  if (_descriptor >= 0) return true;
  // An open file description of its own, so that a second holder in this process is refused too.
  int descriptor = ::open(translatePath(_path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) return false;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(descriptor);
    errno = error;
    return false;
  }
  _descriptor = descriptor;
  return true;
}

void nOS::tFileLock::unlock() {
  if (_descriptor < 0) return;
  ::flock(_descriptor, LOCK_UN);
  ::close(_descriptor);
  _descriptor = -1;
}
