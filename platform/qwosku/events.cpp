#include "qwosku/events.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace nQWOSK100 {
namespace {

struct tLogs {
  std::mutex mutex;
  std::vector<tPackageEventRecord> packageEvents;
  std::vector<tEventLogEntry> entries;
};

tLogs& logs() {
  static tLogs instance;
  return instance;
}

std::string text(const char* value) { return value ? value : ""; }

}  // namespace

std::vector<tPackageEventRecord> packageEventLog() {
  std::lock_guard lock(logs().mutex);
  return logs().packageEvents;
}

std::vector<tEventLogEntry> eventLog() {
  std::lock_guard lock(logs().mutex);
  return logs().entries;
}

void clearEventLogs() {
  std::lock_guard lock(logs().mutex);
  logs().packageEvents.clear();
  logs().entries.clear();
}

}  // namespace nQWOSK100

void pkgModulePackageEventLog(std::int32_t event, const char* module, const char* buildStamp,
                              const char* entryName, nQWOSK100::tPackageEventHandler handler) {
  using namespace nQWOSK100;
  try {
    tPackageEventRecord record{event, text(module), text(buildStamp), text(entryName), handler};
    std::lock_guard lock(logs().mutex);
    logs().packageEvents.push_back(std::move(record));
  } catch (const std::bad_alloc&) {
    // A log that cannot grow loses the entry; logging never fails its caller.
  }
}

void _oskLogEvent(const char* source, const char* location, std::int32_t severity, const char* text,
                  const char* format, ...) {
  using namespace nQWOSK100;
  std::string message;
  if (format) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (length > 0) {
      message.resize(static_cast<std::size_t>(length) + 1);
      std::vsnprintf(message.data(), message.size(), format, again);
      message.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
  }
  try {
    tEventLogEntry entry{nQWOSK100::text(source), nQWOSK100::text(location), severity, nQWOSK100::text(text),
                         std::move(message)};
    std::lock_guard lock(logs().mutex);
    logs().entries.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
  }
}
