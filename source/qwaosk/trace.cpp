#include "qwaosk/trace.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "os/loader.h"
#include "qwaosk/tStatusRecord.h"

namespace nQWKVRF100::nQWAOSK000 {

namespace {

constexpr std::size_t kDebugBufferSize = 512;
constexpr const char* kDestinationDescription = " --destination aosk";

/// Appends to a terminated text in a buffer of `size` bytes, as far as it fits.
void append(char* buffer, std::size_t size, std::string_view text) {
  if (size == 0) return;
  std::size_t used = std::strlen(buffer);
  std::size_t room = size - 1 - std::min(used, size - 1);
  std::size_t taken = std::min(room, text.size());
  std::memcpy(buffer + used, text.data(), taken);
  buffer[used + taken] = '\0';
}

/// `text` right-aligned in `width` columns; a longer text keeps its last `width` characters.
void appendAligned(char* buffer, std::size_t size, std::string_view text, std::size_t width, char fill) {
  if (text.size() > width) text.remove_prefix(text.size() - width);
  for (std::size_t i = text.size(); i < width; ++i) append(buffer, size, std::string_view(&fill, 1));
  append(buffer, size, text);
}

struct tIndentation {
  std::uint32_t thread;
  std::int32_t level;
  bool inUse;
};

std::mutex indentationLock;
std::array<tIndentation, 64> indentations{};

tConsoleTraceDestination consoleDestination;

}  // namespace

void debugPrintf(const char* format, ...) {
  char buffer[kDebugBufferSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  buffer[kDebugBufferSize - 1] = '\0';
  nOS::debugOutput(buffer);
}

void tConsoleTraceDestination::write(const char* text, std::size_t length) {
  debugPrintf("%.*s", static_cast<int>(length), text);
}

void tConsoleTraceDestination::write(const char* text) { debugPrintf("%s", text); }

std::size_t tConsoleTraceDestination::describe(char* buffer, std::size_t size) const {
  std::size_t needed = std::strlen(kDestinationDescription) + 1;
  if (size > 0) {
    buffer[0] = '\0';
    append(buffer, size, kDestinationDescription);
  }
  return needed;
}

tTrace& tTrace::instance() {
  static tTrace trace;
  return trace;
}

void tTrace::setEnabled(bool enabled) {
  std::lock_guard hold(_lock);
  _enabled = enabled;
  _destination = &consoleDestination;
}

bool tTrace::isEnabled() const {
  std::lock_guard hold(_lock);
  return _enabled;
}

void tTrace::write(const char* file, std::uint32_t line, const char* text) {
  std::lock_guard hold(_lock);
  if (!_enabled || !_destination) return;
  char prefix[128] = {};
  writeTracePrefix(prefix, sizeof prefix, file, line);
  std::string whole = std::string(prefix) + text;
  _destination->write(whole.c_str(), whole.size());
}

void writeTracePrefix(char* buffer, std::size_t size, const char* file, std::uint32_t line) {
  if (size == 0) return;
  buffer[0] = '\0';
  char digits[16];
  std::snprintf(digits, sizeof digits, "%u", line);
  append(buffer, size, "[");
  appendAligned(buffer, size, kComponentName, 10, ' ');
  append(buffer, size, "|");
  appendAligned(buffer, size, file ? file : "", 32, ' ');
  append(buffer, size, "|");
  appendAligned(buffer, size, digits, 4, '0');
  append(buffer, size, "] ");
  std::size_t used = std::strlen(buffer);
  writeTraceIndentation(buffer + used, size - used);
}

void writeTraceIndentation(char* buffer, std::size_t size) {
  if (size == 0) return;
  buffer[0] = '\0';
  std::uint32_t self = nOS::currentThreadId();
  std::lock_guard hold(indentationLock);
  for (const tIndentation& entry : indentations)
    if (entry.inUse && entry.thread == self)
      for (std::int32_t i = 0; i < entry.level; ++i) append(buffer, size, " ");
}

void changeTraceIndentation(std::int32_t delta) {
  std::uint32_t self = nOS::currentThreadId();
  std::lock_guard hold(indentationLock);
  tIndentation* free = nullptr;
  for (tIndentation& entry : indentations) {
    if (entry.inUse && entry.thread == self) {
      entry.level = std::max(0, entry.level + delta);
      if (entry.level == 0) entry.inUse = false;
      return;
    }
    if (!entry.inUse && !free) free = &entry;
  }
  if (free && delta > 0) *free = {self, delta, true};
}

}  // namespace nQWKVRF100::nQWAOSK000
