#pragma once

/// The byte sink that record reads deliver to: counts of 32 bits, and a class with the sink operations
/// (write, writeByte, remaining) behind it. Every operation returns 0 and does nothing when the status
/// holds an error.

#include <algorithm>
#include <cstdint>

#include "qwsdxu/tStatus2.h"

namespace nQWZYSL100 {

using nQWSDX100::tStatus2;

template <class T>
class iWriteable {
 public:
  virtual ~iWriteable() = default;
  /// Takes up to `count` elements; returns how many it took.
  virtual std::uint32_t write(const T* data, std::uint32_t count, tStatus2& status) = 0;
  /// True when it took the element.
  virtual bool writeByte(const T& value, tStatus2& status) = 0;
  /// Ends a write sequence.
  virtual void flush(tStatus2& status) = 0;
  /// Room for further elements; 0xFFFFFFFF for a sink without limit.
  virtual std::uint32_t remaining() const = 0;
  /// Starts the sink over.
  virtual void reset(tStatus2& status) = 0;
};

/// Puts `tSink` behind iWriteable, without owning it. The sinks of this library hold nothing to flush or
/// to start over.
template <class tSink, class T = unsigned char>
class tVirtualWriter final : public iWriteable<T> {
 public:
  explicit tVirtualWriter(tSink& sink) : _sink(&sink) {}
  std::uint32_t write(const T* data, std::uint32_t count, tStatus2& status) override {
    return status.isFatal() ? 0 : static_cast<std::uint32_t>(_sink->write(data, count, status));
  }
  bool writeByte(const T& value, tStatus2& status) override {
    return status.isNotFatal() && _sink->writeByte(value, status) != 0;
  }
  void flush(tStatus2&) override {}
  std::uint32_t remaining() const override {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(_sink->remaining(), 0xFFFFFFFF));
  }
  void reset(tStatus2&) override {}

 private:
  tSink* _sink;
};

}  // namespace nQWZYSL100
