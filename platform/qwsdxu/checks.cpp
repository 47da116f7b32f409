/*
 * Reports failed consistency checks and builds the trace lines they write. A failed check passes
 * through notificationAction, which composes a line with putPrefix, putf and endl, and then
 * through continuationAction, which may abort. The text under construction belongs to the calling
 * thread and needs no lock; the mutex guards only the sink and the output.
 */
#include "qwsdxu/checks.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace nQWSDX100 {
namespace {

std::atomic<bool> enabled{true};
std::atomic<tContinuation> continuation{tContinuation::kContinue};

std::string& threadLine() {
  thread_local std::string line;
  return line;
}

}  // namespace

bool evalCheck(bool condition, const char* expression, std::source_location where) {
  if (condition || !enabled.load(std::memory_order_relaxed)) return condition;
  notificationAction(expression, where.file_name(), where.line());
  continuationAction();
  return condition;
}

void setChecksEnabled(bool on) { enabled.store(on, std::memory_order_relaxed); }
bool checksEnabled() { return enabled.load(std::memory_order_relaxed); }

void notificationAction(const char* expression, const char* file, std::uint32_t line) {
  tTrace::getInstance().putPrefix(file, line).putf("check failed: %s", expression ? expression : "").endl();
}

void continuationAction() {
  if (continuation.load(std::memory_order_relaxed) == tContinuation::kAbort) std::abort();
}

void setContinuation(tContinuation value) { continuation.store(value, std::memory_order_relaxed); }

tTrace& tTrace::getInstance() {
  static tTrace trace;
  return trace;
}

tTrace& tTrace::putPrefix(const char* file, std::uint32_t line) {
  std::string& text = threadLine();
  text.clear();
  text += file ? file : "";
  text += '(';
  text += std::to_string(line);
  text += "): ";
  return *this;
}

tTrace& tTrace::putf(const char* format, ...) {
  char buffer[512];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  // vsnprintf returns the length before truncation, so a 600-character text is cut to the 511 that
  // the buffer holds; an empty text or a failure appends nothing.
  if (length > 0)
    threadLine().append(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
  return *this;
}

tTrace& tTrace::endl() {
  std::string line = std::move(threadLine());
  threadLine().clear();
  std::lock_guard lock(_mutex);
  // The sink runs with the mutex held, so lines come out one at a time; it must not call endl or
  // capture itself.
  if (_sink) {
    _sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  return *this;
}

void tTrace::capture(tSink sink) {
  std::lock_guard lock(_mutex);
  _sink = std::move(sink);
}

}  // namespace nQWSDX100
