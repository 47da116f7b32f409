#pragma once

/// The faces of a stream: unbuffered streams read or written a block at a time, buffered streams over a
/// circular buffer, and the attributes object through which a stream reports the timing of a read.
/// Positions, counts and offsets are in samples; time-outs in milliseconds, kNoTimeLimit for none.
/// Every operation takes the status last, returns 0 and does nothing when it holds an error.

#include <cstdint>

#include "qwobku/tObject.h"
#include "qwosku/timeValue.h"
#include "qwsdxu/tStatus2.h"
#include "qwzysl/byteSinks2.h"

namespace nQWMSRL100 {

using nQWSDX100::tStatus2;

inline constexpr std::uint32_t kNoTimeLimit = 0xFFFFFFFF;

class tRecordReadRequest;

/// The glue of a plain interface, which has no broker base: its own class identity and casts that answer
/// only it. A brokered class that implements one lists it among its QW_CLASS bases, so that
/// nQWOBK100::classCast finds it.
#define QW_PLAIN_INTERFACE(Self)                                                                           \
 public:                                                                                                   \
  static const void* ___classID;                                                                           \
  static void* ___CPPKRLCast(Self* object, ::nQWOBK100::tClassID wanted) {                                 \
    return object && wanted == &___classID ? object : nullptr;                                             \
  }                                                                                                        \
  static bool ___CPPKRLIsKindOf(::nQWOBK100::tClassID wanted) { return wanted == &___classID; }            \
  virtual void* ___CPPKRLDynamicCast(::nQWOBK100::tClassID wanted) { return ___CPPKRLCast(this, wanted); } \
  const void* ___CPPKRLDynamicCast(::nQWOBK100::tClassID wanted) const {                                   \
    return const_cast<Self*>(this)->___CPPKRLDynamicCast(wanted);                                          \
  }

/// Takes the timing of a read: t0 of the first sample delivered and the sample period. A plain interface:
/// its casts answer only its own class ID.
class iStreamAttributes {
  QW_PLAIN_INTERFACE(iStreamAttributes)

 public:
  virtual ~iStreamAttributes() = default;
  virtual void setT0(const tSSTimeAbsolute& t0, tStatus2& status) = 0;
  virtual void setDT(const tSSTimeValue& dT, tStatus2& status) = 0;
};

class iInputStream : public virtual nQWOBK100::tObject {
  QW_CLASS(iInputStream, nQWOBK100::tObject)
 public:
  /// Delivers up to `samples` samples to `destination` within the time-out; `mask`, when given, is one
  /// sample's worth of bytes; `attributes`, when given, hears t0 and dT of the samples delivered.
  virtual std::uint32_t read(std::uint32_t samples, std::uint32_t timeoutMilliseconds, void* destination,
                             const void* mask, iStreamAttributes* attributes, tStatus2& status) = 0;
  virtual std::uint32_t getAvailableSamples(tStatus2& status) = 0;
  /// The bytes of one sample that a read writes to its destination; 0 when the stream does not say.
  virtual std::uint32_t getSampleWidth(tStatus2&) { return 0; }
};

class iOutputStream : public virtual nQWOBK100::tObject {
  QW_CLASS(iOutputStream, nQWOBK100::tObject)
 public:
  /// Takes up to `samples` samples from `source` within the time-out.
  virtual std::uint32_t write(std::uint32_t samples, std::uint32_t timeoutMilliseconds, const void* source,
                              const void* mask, tStatus2& status) = 0;
  /// The samples that can be written now.
  virtual std::uint32_t getAvailableSamples(tStatus2& status) = 0;
  /// The bytes of one sample that a write takes from its source; 0 when the stream does not say.
  virtual std::uint32_t getSampleWidth(tStatus2&) { return 0; }
};

/// Declared for the libraries that read records; nothing here implements or calls it.
class iMultiRecordInputStream : public virtual nQWOBK100::tObject {
  QW_CLASS(iMultiRecordInputStream, nQWOBK100::tObject)
 public:
  virtual std::uint32_t readRecords(tRecordReadRequest* requests, std::uint32_t count,
                                    std::uint32_t timeoutMilliseconds, tStatus2& status) = 0;
  virtual std::uint32_t getAvailableRecords(tStatus2& status) = 0;
};

/// A buffered input stream. The lead argument of each operation is 0 for every caller of this library.
/// `mode` is a relative-to code that the stream interprets (its origin of `offset`).
class iBufferInputStream : public virtual nQWOBK100::tObject {
  QW_CLASS(iBufferInputStream, nQWOBK100::tObject)
 public:
  virtual std::uint64_t read(std::uint32_t lead, std::uint64_t samples, std::uint32_t mode,
                             std::int64_t offset, std::uint32_t timeoutMilliseconds,
                             nQWZYSL100::iWriteable2<unsigned char>& sink, iStreamAttributes* attributes,
                             tStatus2& status) = 0;
  /// The resolved position, without waiting.
  virtual std::uint64_t getSamplePosition(std::uint32_t lead, std::uint32_t mode, std::int64_t offset,
                                          tStatus2& status) = 0;
  virtual std::uint64_t getAvailableSamples(void* lead, std::uint32_t mode, std::int64_t offset,
                                            tStatus2& status) = 0;
  /// The samples acquired so far.
  virtual std::uint64_t getCurrentPosition(std::uint32_t lead, tStatus2& status) = 0;
};

class iBufferOutputStream : public virtual nQWOBK100::tObject {
  QW_CLASS(iBufferOutputStream, nQWOBK100::tObject)
 public:
  virtual std::uint64_t write(std::uint32_t lead, std::uint64_t samples, std::uint32_t mode,
                              std::int64_t offset, std::uint32_t timeoutMilliseconds,
                              nQWZYSL100::iReadable2<unsigned char>& source, tStatus2& status) = 0;
  virtual std::uint64_t getSamplePosition(std::uint32_t lead, std::uint32_t mode, std::int64_t offset,
                                          tStatus2& status) = 0;
  /// The samples that can be written from that position.
  virtual std::uint64_t getAvailableSamples(void* lead, std::uint32_t mode, std::int64_t offset,
                                            tStatus2& status) = 0;
  /// The samples generated so far.
  virtual std::uint64_t getCurrentPosition(std::uint32_t lead, tStatus2& status) = 0;
};

}  // namespace nQWMSRL100
