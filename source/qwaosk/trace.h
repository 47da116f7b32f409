#pragma once

/// The support layer's trace output to the debugging output, and the prefix of its trace lines.

#include <cstddef>
#include <cstdint>

#include "os/threads.h"

namespace nQWKVRF100::nQWAOSK000 {

/// Formats with printf rules into 512 bytes, cut to fit, and writes the text to the debugging output.
void debugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

class iTraceDestination {
 public:
  virtual ~iTraceDestination() = default;
  virtual void write(const char* text, std::size_t length) = 0;
  virtual void write(const char* text) = 0;
  /// Copies the description into `buffer`, cut to fit and terminated when `size` is not 0; returns the
  /// size that it needs.
  virtual std::size_t describe(char* buffer, std::size_t size) const = 0;
  virtual bool isAvailable() const = 0;
  virtual const char* name() const = 0;
};

/// Writes through debugPrintf.
class tConsoleTraceDestination final : public iTraceDestination {
 public:
  void write(const char* text, std::size_t length) override;
  void write(const char* text) override;
  std::size_t describe(char* buffer, std::size_t size) const override;
  bool isAvailable() const override { return true; }
  const char* name() const override { return "qwsdbg_printf"; }
};

/// The trace object of the process: writes lines to its destination while enabled.
class tTrace {
 public:
  static tTrace& instance();
  void setEnabled(bool enabled);
  bool isEnabled() const;
  /// Writes one line: the prefix for `file` and `line`, then the text.
  void write(const char* file, std::uint32_t line, const char* text);

 private:
  tTrace() = default;
  iTraceDestination* _destination = nullptr;
  bool _enabled = false;
  mutable nOS::tCriticalSection _lock;
};

/// Writes "[", the component right-aligned in 10 columns, "|", the file in 32, "|", the line in 4 digits,
/// "] " and the calling thread's indentation. Stops at the end of the buffer and keeps it terminated.
void writeTracePrefix(char* buffer, std::size_t size, const char* file, std::uint32_t line);

/// Writes as many blanks as the calling thread's indentation level, keeping the text terminated.
void writeTraceIndentation(char* buffer, std::size_t size);
/// Changes the calling thread's indentation level by `delta`; the table keeps 64 threads.
void changeTraceIndentation(std::int32_t delta);

}  // namespace nQWKVRF100::nQWAOSK000
