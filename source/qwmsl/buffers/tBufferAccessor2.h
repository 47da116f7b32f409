#pragma once

/// The accessor of one side of a circular buffer: a window over the buffer, its own position block and
/// the peer's. A reader's peer is the writer's block, with peer offset 0; a writer's peer is the reader's
/// block, with the buffer size as peer offset, so that the peer position plus one buffer is how far it
/// may fill. Byte b of the stream lies at buffer offset (b mod buffer size); a chunk never crosses the
/// buffer end. The own position is always (cursor - buffer start) + base.
///
/// The peer's status travels as the warning 223800 (or the error -223800 when the data can no longer
/// come) carrying the peer's status in a tEmbeddedStatusStatusDescription; read and write turn the
/// private codes 223801 (overwrite seen) and 223802 (peer behind) into 50410 and 50411. One thread at a
/// time. Every operation takes the status last and does nothing when it holds an error.
///
/// Sharing the bytes: a reader whose peer may write under it (the overwrite check is on) copies each
/// block out with atomic acquire loads, then checks that the writer's claim has not reached the block; a
/// block that was overwritten during the copy is not handed on, and the read ends with the overwrite
/// warning. A writer that does not wait for its peer fills the buffer with atomic release stores after
/// publishing its claim, so that a reader that loads a new byte also sees the claim that covers it. Once
/// the writer has closed its block (a non-zero slot code), it writes no more until it is reset, so its
/// reader hands the bytes on in place, after the same check that they were not overwritten.
/// Readers and writers that respect each other's positions copy plainly: the positions order them.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "qwmsl/buffers/tBufferPosition.h"
#include "qwsdxu/tStatus2.h"
#include "qwzysl/byteSinks2.h"

namespace nQWMSL100 {

/// Base positions of resolvePosition.
enum tPositionMode : std::uint32_t {
  kRelativeToOwnPosition = 0,
  kRelativeToStart = 1,
  kRelativeToPeerPosition = 2,
  kRelativeToPeerFinalPosition = 3,
};

/// How an accessor behaves, in the order in which it is sent to the kernel component.
struct tBufferAccessorConfiguration {
  std::uint32_t stopAtPeerStatus = 0;        ///< a peer status ends chunk acquisition at once with 223800
  std::uint32_t waitForPeer = 0;             ///< wait (bounded by the timer) until the peer provides the data
  std::uint32_t protectedFromOverwrite = 0;  ///< the peer respects the own position
  std::uint32_t ignoreHighWaterMark = 0;
  std::uint32_t skipUnderflowCheck = 0;     ///< no check that the peer lies behind the own position
  std::uint32_t reserveRegion = 0;          ///< chunks are limited to the request and claimed at once
  std::uint32_t notifyOnPublish = 0;        ///< carried along; no effect
  std::uint32_t stopOnOverwrite = 0;        ///< overwritten data is reported as nothing available
  std::uint32_t keepOverwrittenTarget = 0;  ///< resolved positions are not moved past overwritten data
  std::uint64_t publishChunkInBytes = 0;    ///< publish at every multiple of it; 0: at the end only
  std::uint64_t alignmentInBytes = 1;       ///< positions and chunks are multiples of it (the sample size)
};

class tBufferAccessor2 {
 public:
  tBufferAccessor2() = default;
  tBufferAccessor2(const tBufferAccessor2&) = delete;
  tBufferAccessor2& operator=(const tBufferAccessor2&) = delete;

  void setConfiguration(const tBufferAccessorConfiguration& configuration);
  const tBufferAccessorConfiguration& getConfiguration() const { return _configuration; }

  /// Binds the own block: the buffer is the memory block that the block's buffer identity names (-50004
  /// when none does); the window spans it; then resetCursor.
  void attachBuffer(tBufferPosition* own, tStatus2& status);
  void setPeer(tBufferPosition* peer, std::uint64_t peerOffset);
  /// Forgets both blocks and the window.
  void detach();
  tBufferPosition* getOwnBlock() const { return _own; }
  tBufferPosition* getPeerBlock() const { return _peer; }
  std::uint64_t getBufferSize() const { return _bufferSize; }
  std::uint8_t* getBufferStart() const { return _bufferStart; }

  /// Cursor to the buffer start, base and high-water mark 0, then publishes position 0 (open).
  void resetCursor(tStatus2& status);
  /// The own position: (cursor - buffer start) + base.
  std::uint64_t getPosition() const { return std::uint64_t(_cursor - _bufferStart) + _base; }

  /// The absolute position `offset` bytes from the base that `mode` names, rounded down to the alignment;
  /// the peer's position, claimed end and status go to the outputs when given. Mode 3 with `wait` returns
  /// only once the peer closed or the timer expired (50400, result 0); a peer that failed gives -223800.
  /// A position before the first byte gives -50007 and 0.
  std::uint64_t resolvePosition(std::int64_t offset, std::uint32_t mode, bool wait, tStatus2& status,
                                std::uint64_t* peerPosition = nullptr, std::uint64_t* peerEnd = nullptr,
                                tStatus2* peerStatus = nullptr);
  /// Moves the own position to the resolved target and publishes it; returns target - old position. With
  /// waitForPeer it waits for the peer to reach the target first.
  std::int64_t seek(std::int64_t offset, std::uint32_t mode, tStatus2& status);
  /// Bytes available from the resolved position, without waiting.
  std::uint64_t getAvailable(std::int64_t offset, std::uint32_t mode, tStatus2& status);
  /// The peer's position; a non-zero peer status gives 223800 carrying it.
  std::uint64_t getPeerPosition(tStatus2& status);

  /// Opens the next chunk at the cursor, waiting for the peer as configured; its length is the bytes in
  /// chunk (0 after any error).
  void acquireChunk(std::uint64_t requested, bool first, tStatus2& status);
  std::uint64_t getBytesInChunk() const { return _bytesInChunk; }
  std::uint8_t* getCursor() const { return _cursor; }
  /// Moves over `consumed` bytes of the chunk, wrapping at the buffer end and publishing at boundaries.
  void advance(std::uint64_t consumed, tStatus2& status);
  /// Publishes the own position, with the open chunk as claim when reserving regions; a writer's claim
  /// also covers what it wrote beyond a position that it moved back from.
  void publish(tStatus2& status);
  /// Whether data under the own position may be overwritten by the peer: reads then check every block.
  bool checksOverwrite() const { return _checkOverwrite; }

  /// For a caller that uses a peer's warning, and the 223800 that carries it, only by their codes: such
  /// statuses are then made without recording where they were raised, so that they cost nothing. A peer's
  /// error, and what carries it, are recorded in full either way.
  void setPeerWarningsByCode(bool byCode) { _peerWarningsByCode = byCode; }

 protected:
  /// The loop of a read or a write: offers chunks to `transfer(cursor, bytes, status, accessorStatus)`
  /// until `count` bytes moved, a step moved nothing, or an error; then publishes and combines the
  /// statuses. A transfer that finds its block overwritten raises 223801 into the accessor status.
  template <class tTransfer>
  std::uint64_t _move(std::uint64_t count, tTransfer&& transfer, std::int32_t overwriteCode,
                      std::int32_t behindCode, tStatus2& transferStatus, tStatus2& status);

  /// Bytes copied through the staging block at most per step, or one sample when that is larger.
  static constexpr std::size_t kStagingBytes = 64 * 1024;
  /// The staging block of the shared copies; null (with -50352) when it cannot be made.
  std::uint8_t* _staging(tStatus2& status);
  /// The most that one staged step moves: a multiple of the alignment.
  std::uint64_t _stagingStep(std::uint64_t bytes) const;
  /// True when the peer's claim has reached the byte at `position` one buffer later.
  bool _overwrittenSince(std::uint64_t position) const;
  /// The same, against a copy of the peer's slot already taken.
  bool _overwrittenSince(std::uint64_t position, const _tPosition& peer) const;
  std::uint64_t _alignDown(std::uint64_t value) const;

  /// Set by the writing side: a seek back over written bytes (a rewrite) takes none of them back, so the
  /// claim keeps reaching the furthest position written since the last reset or take-back.
  bool _claimsWrittenEnd = false;
  /// A start on another thread reads it while a write publishes.
  std::atomic<std::uint64_t> _writtenEnd{0};

 private:
  void _peerRead(std::uint64_t& position, std::uint64_t& end, tStatus2& peerStatus, tStatus2& status,
                 std::uint64_t target, std::uint32_t mode);
  /// Raises `code` carrying the peer's status.
  void _carry(tStatus2& status, std::int32_t code, const tStatus2& peerStatus);
  void _trackHighWater(std::uint64_t position);

  tBufferAccessorConfiguration _configuration;
  /// Rounds down to the alignment by a mask when it is a power of two; 0 when it is not.
  std::uint64_t _alignmentMask = ~0ull;
  tBufferPosition* _own = nullptr;
  tBufferPosition* _peer = nullptr;
  std::uint64_t _peerOffset = 0;
  std::uint8_t* _bufferStart = nullptr;
  std::uint8_t* _cursor = nullptr;
  std::uint8_t* _bufferEnd = nullptr;
  std::uint64_t _bufferSize = 0;
  std::uint64_t _bytesInChunk = 0;
  std::uint64_t _base = 0;
  std::uint64_t _nextPublish = 0;
  /// The position that the last advance of the current move published; none yet when kNothingPublished.
  static constexpr std::uint64_t kNothingPublished = ~0ull;
  std::uint64_t _publishedByAdvance = kNothingPublished;
  /// The peer's block as the current move's steps last read it, once it showed that the peer finished
  /// (positions with the peer offset); code 0 while the move has not seen that.
  _tPosition _closedPeer;
  bool _trackingHighWater = false;
  std::uint64_t _highWaterMark = 0;
  bool _checkOverwrite = true;
  std::uint64_t _cachedPeerPosition = 0;
  bool _peerCached = false;
  std::unique_ptr<std::uint8_t[]> _stagingBlock;
  std::uint64_t _stagingSize = 0;
  bool _peerWarningsByCode = false;
  /// The carriers of a peer's warning by code, made once: 223800 and -223800.
  tStatus2 _warningCarrier, _errorCarrier;
  /// The codes that the carriers carry, so that a carrier that still fits is known without opening it.
  std::int32_t _warningCarried = 0, _errorCarried = 0;
};

/// The reading side: hands chunks to a byte sink.
class tBufferReader2 : public tBufferAccessor2 {
 public:
  /// Moves up to `count` bytes into `sink`; returns the count moved. The first pass stores (own position
  /// + count) as the peer block's updater cookie.
  std::uint64_t read(nQWZYSL100::iWriteable2<unsigned char>& sink, std::uint64_t count, tStatus2& status);
};

/// The writing side: fills chunks from a byte source.
class tBufferWriter2 : public tBufferAccessor2 {
 public:
  tBufferWriter2() { _claimsWrittenEnd = true; }
  /// The furthest position written since the last reset or take-back: what the peer may take, even after
  /// a seek back to rewrite earlier bytes.
  std::uint64_t getWrittenEnd() const { return _writtenEnd; }
  /// Forgets what was written from `position` on (a run that starts over, or a write taken back); the
  /// next publication says so.
  void takeBackTo(std::uint64_t position) {
    if (position < _writtenEnd) _writtenEnd = position;
  }
  /// Bytes that the source refuses (a value beyond its channel's limits) leave the buffer as it was: a
  /// device that generates the buffer again would otherwise take them.
  std::uint64_t write(nQWZYSL100::iReadable2<unsigned char>& source, std::uint64_t count, tStatus2& status);

 private:
  /// What a direct write went over, until the source has given it whole.
  std::vector<std::uint8_t> _overwritten;
};

}  // namespace nQWMSL100
