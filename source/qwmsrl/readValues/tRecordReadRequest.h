#pragma once

/// One read from a multi-record input stream: which record, where in it to start, how many samples,
/// the byte sink that takes them, and where the stream reports what is available and the timing.

#include <cstdint>

#include "qwmsrl/core/streams.h"
#include "qwzysl/byteSinks.h"

namespace nQWZYSL100 {

/// A sink that drops whatever it is given and never runs full.
template <class T>
class tNullWriter {
 public:
  std::uint64_t write(const T*, std::uint64_t count, tStatus2& status) {
    return status.isFatal() ? 0 : count;
  }
  std::uint64_t writeByte(const T&, tStatus2& status) { return status.isFatal() ? 0 : 1; }
  std::uint64_t remaining() const { return 0xFFFFFFFF; }
};

}  // namespace nQWZYSL100

namespace nQWMSRL100 {

namespace tReadLocation {
/// The origin of a record read position; the multi-record streams give the values their meaning.
enum tReference : std::uint32_t { kDefaultReference = 1 };
}  // namespace tReadLocation

class tRecordReadRequest {
 public:
  using tDestination = nQWZYSL100::iWriteable<unsigned char>;

  tRecordReadRequest() = default;
  tRecordReadRequest(const tRecordReadRequest&) = default;
  tRecordReadRequest& operator=(const tRecordReadRequest&) = default;
  /// Puts every field back to its default.
  ~tRecordReadRequest();

  /// Each setter stores unless the status holds an error.
  void setRecordNumber(std::uint32_t record, tStatus2& status) { _store(_recordNumber, record, status); }
  void setReadLocation(tReadLocation::tReference location, tStatus2& status) {
    _store(_readLocation, location, status);
  }
  void setReadLocationOffset(std::int32_t offset, tStatus2& status) {
    _store(_readLocationOffset, offset, status);
  }
  void setNumberOfSamples(std::uint32_t samples, tStatus2& status) {
    _store(_numberOfSamples, samples, status);
  }
  void setDestination(tDestination& destination, tStatus2& status) {
    _store(_destination, &destination, status);
  }
  void setAttributes(iStreamAttributes* attributes, tStatus2& status) {
    _store(_attributes, attributes, status);
  }
  void setAvailable(std::uint32_t available, tStatus2& status) { _store(_available, available, status); }

  std::uint32_t getRecordNumber() const { return _recordNumber; }
  tReadLocation::tReference getReadLocation() const { return _readLocation; }
  std::int32_t getReadLocationOffset() const { return _readLocationOffset; }
  std::uint32_t getNumberOfSamples() const { return _numberOfSamples; }
  iStreamAttributes* getAttributes() const { return _attributes; }
  std::uint32_t getAvailable() const { return _available; }
  /// The destination; the shared null writer when the status holds an error or none was set.
  tDestination& getDestination(tStatus2& status) const;

  /// The sink that stands in for a destination: it drops everything.
  static tDestination& getNullWriter();

 private:
  template <class T, class V>
  static void _store(T& field, V value, tStatus2& status) {
    if (!status.isFatal()) field = value;
  }

  std::uint32_t _recordNumber = 0;
  tReadLocation::tReference _readLocation = tReadLocation::kDefaultReference;
  std::int32_t _readLocationOffset = 0;
  iStreamAttributes* _attributes = nullptr;
  std::uint32_t _available = 0;
  std::uint32_t _numberOfSamples = 0;
  tDestination* _destination = nullptr;
};

}  // namespace nQWMSRL100
