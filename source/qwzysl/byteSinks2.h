#pragma once

/// Byte sinks and sources through which a stream hands raw bytes to its reader or takes them from its
/// writer, and the sink and source over a caller's array. A sink over a full array, or a source over an
/// empty one, records the warning 88800 and the transfer goes on with what fitted. Every operation
/// returns 0 and does nothing when the status holds an error.

#include <cstdint>
#include <cstring>
#include <source_location>

#include "qwkvra/status/general.h"
#include "qwsdxu/tStatus2.h"

namespace nQWZYSL100 {

using nQWSDX100::tStatus2;

/// Records `code` by the merge rule with the raising line.
inline void raiseByteStreamCode(tStatus2& status, std::int32_t code,
                                std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, "qwkvrfu", where.file_name(), where.line(), nullptr);
}

template <class T>
class iWriteable2 {
 public:
  virtual ~iWriteable2() = default;
  /// Takes up to `count` elements; returns how many it took.
  virtual std::uint64_t write(const T* data, std::uint64_t count, tStatus2& status) = 0;
  /// 1 when it took the element, else 0.
  virtual std::uint64_t writeByte(const T& value, tStatus2& status) = 0;
  /// Ends a write sequence; sinks of this library do nothing.
  virtual void flush(tStatus2&) {}
  virtual std::uint64_t remaining() const = 0;
};

template <class T>
class iReadable2 {
 public:
  virtual ~iReadable2() = default;
  /// Delivers up to `count` elements into `destination`; returns how many it delivered.
  virtual std::uint64_t read(T* destination, std::uint64_t count, tStatus2& status) = 0;
  virtual std::uint64_t readByte(T& destination, tStatus2& status) = 0;
  virtual std::uint64_t remaining() const = 0;
  /// Ends a read sequence; sources of this library do nothing.
  virtual void finish(tStatus2&) {}
};

/// A sink over a caller's array: {pointer, size, position}.
template <class T>
class tArrayWriter2 {
 public:
  tArrayWriter2() = default;
  tArrayWriter2(T* data, std::uint64_t size) : _data(data), _size(size) {}

  /// Nothing when the status holds an error or exactly 88800.
  std::uint64_t write(const T* data, std::uint64_t count, tStatus2& status) {
    if (status.isFatal() || status.code == kWarningEndOfData) return 0;
    std::uint64_t room = _size - _position, taken = count < room ? count : room;
    if (count > room && status.code == 0) raiseByteStreamCode(status, kWarningEndOfData);
    if (taken) std::memcpy(_data + _position, data, taken * sizeof(T));
    _position += taken;
    return taken;
  }
  std::uint64_t writeByte(const T& value, tStatus2& status) {
    if (status.isFatal()) return 0;
    if (_position >= _size) {
      if (status.code == 0) raiseByteStreamCode(status, kWarningEndOfData);
      return 0;
    }
    _data[_position++] = value;
    return 1;
  }
  std::uint64_t remaining() const { return _size - _position; }
  std::uint64_t position() const { return _position; }
  T* data() const { return _data; }
  /// Takes the next `count` elements of the array (at most those left) as written, by whoever wrote them
  /// there.
  void advance(std::uint64_t count) { _position += count < _size - _position ? count : _size - _position; }
  /// Over another array, from its start.
  void reset(T* data, std::uint64_t size) {
    _data = data;
    _size = size;
    _position = 0;
  }

 private:
  T* _data = nullptr;
  std::uint64_t _size = 0;
  std::uint64_t _position = 0;
};

/// A source over a caller's array: the mirror of tArrayWriter2.
template <class T>
class tArrayReader2 {
 public:
  tArrayReader2() = default;
  tArrayReader2(const T* data, std::uint64_t size) : _data(data), _size(size) {}

  std::uint64_t read(T* destination, std::uint64_t count, tStatus2& status) {
    if (status.isFatal() || status.code == kWarningEndOfData) return 0;
    std::uint64_t left = _size - _position, given = count < left ? count : left;
    if (count > left && status.code == 0) raiseByteStreamCode(status, kWarningEndOfData);
    if (given) std::memcpy(destination, _data + _position, given * sizeof(T));
    _position += given;
    return given;
  }
  std::uint64_t readByte(T& destination, tStatus2& status) {
    if (status.isFatal()) return 0;
    if (_position >= _size) {
      if (status.code == 0) raiseByteStreamCode(status, kWarningEndOfData);
      return 0;
    }
    destination = _data[_position++];
    return 1;
  }
  std::uint64_t remaining() const { return _size - _position; }
  std::uint64_t position() const { return _position; }
  void reset(const T* data, std::uint64_t size) {
    _data = data;
    _size = size;
    _position = 0;
  }

 private:
  const T* _data = nullptr;
  std::uint64_t _size = 0;
  std::uint64_t _position = 0;
};

/// Puts a class with the sink operations (write, writeByte, remaining) behind iWriteable2, without
/// owning it.
template <class tSink, class T = unsigned char>
class tVirtualWriter2 final : public iWriteable2<T> {
 public:
  explicit tVirtualWriter2(tSink& sink) : _sink(&sink) {}
  std::uint64_t write(const T* data, std::uint64_t count, tStatus2& status) override {
    return status.isFatal() ? 0 : _sink->write(data, count, status);
  }
  std::uint64_t writeByte(const T& value, tStatus2& status) override {
    return status.isFatal() ? 0 : _sink->writeByte(value, status);
  }
  std::uint64_t remaining() const override { return _sink->remaining(); }
  tSink& sink() { return *_sink; }

 private:
  tSink* _sink;
};

/// Puts a class with the source operations (read, readByte, remaining) behind iReadable2.
template <class tSource, class T = unsigned char>
class tVirtualReader2 final : public iReadable2<T> {
 public:
  explicit tVirtualReader2(tSource& source) : _source(&source) {}
  std::uint64_t read(T* destination, std::uint64_t count, tStatus2& status) override {
    return status.isFatal() ? 0 : _source->read(destination, count, status);
  }
  std::uint64_t readByte(T& destination, tStatus2& status) override {
    return status.isFatal() ? 0 : _source->readByte(destination, status);
  }
  std::uint64_t remaining() const override { return _source->remaining(); }
  tSource& source() { return *_source; }

 private:
  tSource* _source;
};

/// The sink and source over a caller's byte array, as the streams take them.
using tByteArraySink = tVirtualWriter2<tArrayWriter2<unsigned char>>;
using tByteArraySource = tVirtualReader2<tArrayReader2<unsigned char>>;

/// A sink whose room is one array in memory, which a producer may fill itself instead of handing it
/// bytes to copy: it offers the room, and is then told how much of it was written.
template <class T>
class iWriteableInPlace2 {
 public:
  virtual ~iWriteableInPlace2() = default;
  /// Where the next elements go; `count` says how many fit there.
  virtual T* room(std::uint64_t& count) = 0;
  /// Takes the first `count` elements of the room (at most those that fit) as written.
  virtual void wrote(std::uint64_t count) = 0;
  /// Takes the `count` elements at `data` as written without copying them, when the sink can hand them on
  /// from where they lie: the caller then leaves them as they are until the sink's owner has done with
  /// the transfer. Returns `count`, or 0 when the sink takes none of them so (they do not all fit, or it
  /// keeps no bytes of others), and the caller writes them instead.
  virtual std::uint64_t lend(const T* /*data*/, std::uint64_t /*count*/) { return 0; }
};

/// The sink over a caller's byte array that a producer may also fill in place: a buffer's reader that
/// would copy the bytes aside to check them before handing them on copies them once, straight there. It
/// takes no bytes lent; a sink that can derives from it.
class tByteArraySinkInPlace : public iWriteable2<unsigned char>, public iWriteableInPlace2<unsigned char> {
 public:
  explicit tByteArraySinkInPlace(tArrayWriter2<unsigned char>& array) : _array(&array) {}
  std::uint64_t write(const unsigned char* data, std::uint64_t count, tStatus2& status) override {
    return status.isFatal() ? 0 : _array->write(data, count, status);
  }
  std::uint64_t writeByte(const unsigned char& value, tStatus2& status) override {
    return status.isFatal() ? 0 : _array->writeByte(value, status);
  }
  std::uint64_t remaining() const override { return _array->remaining(); }
  unsigned char* room(std::uint64_t& count) override {
    count = _array->remaining();
    return _array->data() + _array->position();
  }
  void wrote(std::uint64_t count) override { _array->advance(count); }

 private:
  tArrayWriter2<unsigned char>* _array;
};

}  // namespace nQWZYSL100
