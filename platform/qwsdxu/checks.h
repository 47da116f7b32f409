#pragma once

/// Internal consistency checks and the trace they write to. Checks are on by default; a failed check
/// writes one trace line and then carries on, unless the continuation action says to stop the process.
/// The trace goes to standard error unless a sink captures it. Thread-safe.

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>

namespace nQWSDX100 {

/// What happens after a failed check has been reported.
enum class tContinuation : std::uint8_t { kContinue, kAbort };

/// Returns `condition`. When it is false and checks are on, `notificationAction` reports it and
/// `continuationAction` decides what follows.
bool evalCheck(bool condition, const char* expression,
               std::source_location where = std::source_location::current());
void setChecksEnabled(bool enabled);
bool checksEnabled();

/// Writes the trace line of a failed check.
void notificationAction(const char* expression, const char* file, std::uint32_t line);
/// Acts on a failed check by the continuation set; the default carries on.
void continuationAction();
void setContinuation(tContinuation continuation);

class tTrace {
 public:
  using tSink = std::function<void(std::string_view line)>;

  static tTrace& getInstance();

  /// Starts a line of the calling thread with "file(line): ".
  tTrace& putPrefix(const char* file, std::uint32_t line);
  tTrace& putf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  /// Ends the calling thread's line and hands it to the sink.
  tTrace& endl();

  /// Lines go to `sink` from now on; an empty sink restores standard error.
  void capture(tSink sink);

 private:
  tTrace() = default;
  std::mutex _mutex;
  tSink _sink;
};

}  // namespace nQWSDX100
