#include "qwmsl/buffers/tBufferAccessor2.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/streams.h"
#include "qwmarlet/raise.h"
#include "qwmsl/buffers/iTimerTimeout.h"
#include "qwmsl/tEmbeddedStatusStatusDescription.h"
#include "qwosku/memBlock.h"

namespace nQWMSL100 {
namespace {

using nQWKVRF100::clearStatus;
using nQWKVRF100::merge;
using nQWKVRF100::raise;

/// The peer's final position is waited for with a target that no stream reaches.
constexpr std::uint64_t kUnreachablePosition = 0xFFFFFFFF00000000;

/// Raises `code` carrying the peer's status.
void raiseCarrying(tStatus2& status, std::int32_t code, const tStatus2& peerStatus) {
  if (!nQWKVRF100::supersedes(code, status.code)) return;
  tStatus2 unused;
  tEmbeddedStatusStatusDescription carried(peerStatus, unused);
  raise(status, code, carried);
}

/// The code that a 223800 carrier carries; 0 when it carries none.
std::int32_t carriedCode(const tStatus2& status) {
  const auto* carried = nQWOBK100::classCast<tEmbeddedStatusStatusDescription>(
      static_cast<const nQWOBK100::tObject*>(status.getDescription()));
  tStatus2 unused;
  return carried ? carried->getStatus(unused).code : 0;
}

/// Copies out of a buffer that another thread may be writing: word by word where the buffer side is
/// aligned, byte by byte at the edges, every load atomic with acquire order, so that a check of the
/// writer's claim made afterwards sees at least the claim under which a loaded byte was written.
void loadShared(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
  auto* shared = const_cast<std::uint8_t*>(from);
  while (bytes && reinterpret_cast<std::uintptr_t>(shared) % alignof(std::uint64_t)) {
    *to++ = std::atomic_ref<std::uint8_t>(*shared++).load(std::memory_order_acquire);
    --bytes;
  }
  for (; bytes >= sizeof(std::uint64_t); bytes -= sizeof(std::uint64_t)) {
    const std::uint64_t word = std::atomic_ref<std::uint64_t>(*reinterpret_cast<std::uint64_t*>(shared))
                                   .load(std::memory_order_acquire);
    std::memcpy(to, &word, sizeof word);
    to += sizeof word;
    shared += sizeof word;
  }
  while (bytes--) *to++ = std::atomic_ref<std::uint8_t>(*shared++).load(std::memory_order_acquire);
}

/// The mirror of loadShared: atomic stores with release order, each after the claim that covers it.
void storeShared(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
  while (bytes && reinterpret_cast<std::uintptr_t>(to) % alignof(std::uint64_t)) {
    std::atomic_ref<std::uint8_t>(*to++).store(*from++, std::memory_order_release);
    --bytes;
  }
  for (; bytes >= sizeof(std::uint64_t); bytes -= sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, from, sizeof word);
    std::atomic_ref<std::uint64_t>(*reinterpret_cast<std::uint64_t*>(to))
        .store(word, std::memory_order_release);
    to += sizeof word;
    from += sizeof word;
  }
  while (bytes--) std::atomic_ref<std::uint8_t>(*to++).store(*from++, std::memory_order_release);
}

}  // namespace

std::uint8_t* tBufferAccessor2::_staging(tStatus2& status) {
  const std::uint64_t size = std::max<std::uint64_t>(kStagingBytes, _configuration.alignmentInBytes);
  if (_stagingSize < size) {
    _stagingBlock.reset(new (std::nothrow) std::uint8_t[size]);
    _stagingSize = _stagingBlock ? size : 0;
  }
  if (!_stagingBlock) raise(status, kErrorOutOfMemory);
  return _stagingBlock.get();
}

std::uint64_t tBufferAccessor2::_stagingStep(std::uint64_t bytes) const {
  return _alignDown(bytes < _stagingSize ? bytes : _stagingSize);
}

bool tBufferAccessor2::_overwrittenSince(std::uint64_t position) const {
  return _peer && _overwrittenSince(position, _peer->readSlot());
}

bool tBufferAccessor2::_overwrittenSince(std::uint64_t position, const _tPosition& peer) const {
  return peer.auxiliary + _peerOffset > position + _bufferSize;
}

std::uint64_t tBufferAccessor2::_alignDown(std::uint64_t value) const {
  if (_alignmentMask) return value & _alignmentMask;
  std::uint64_t alignment = _configuration.alignmentInBytes ? _configuration.alignmentInBytes : 1;
  return value - value % alignment;
}

void tBufferAccessor2::setConfiguration(const tBufferAccessorConfiguration& configuration) {
  _configuration = configuration;
  _trackingHighWater = configuration.protectedFromOverwrite && !configuration.ignoreHighWaterMark;
  _checkOverwrite = !configuration.protectedFromOverwrite;
  _nextPublish = configuration.publishChunkInBytes;
  const std::uint64_t alignment = configuration.alignmentInBytes ? configuration.alignmentInBytes : 1;
  _alignmentMask = (alignment & (alignment - 1)) == 0 ? ~(alignment - 1) : 0;
}

void tBufferAccessor2::attachBuffer(tBufferPosition* own, tStatus2& status) {
  if (status.isFatal()) return;
  void* buffer = nullptr;
  std::size_t size = 0;
  if (!own || !nQWOSK100::tMemBlockReferenceBase::findByIdentity(own->getBufferIdentity(), buffer, size) ||
      size == 0)
    return raise(status, kErrorMissingObject);
  _own = own;
  _bufferStart = static_cast<std::uint8_t*>(buffer);
  _bufferSize = size;
  _bufferEnd = _bufferStart + size;
  resetCursor(status);
}

void tBufferAccessor2::setPeer(tBufferPosition* peer, std::uint64_t peerOffset) {
  _peer = peer;
  _peerOffset = peerOffset;
  _peerCached = false;
}

void tBufferAccessor2::detach() {
  _own = _peer = nullptr;
  _bufferStart = _cursor = _bufferEnd = nullptr;
  _bufferSize = _bytesInChunk = _base = 0;
  _peerCached = false;
}

void tBufferAccessor2::resetCursor(tStatus2& status) {
  if (status.isFatal()) return;
  _cursor = _bufferStart;
  _nextPublish = _configuration.publishChunkInBytes;
  _bytesInChunk = _base = _highWaterMark = _writtenEnd = 0;
  _checkOverwrite = !_configuration.protectedFromOverwrite;
  _peerCached = false;
  if (_own) _own->setPosition(0, 0, 0, status);
}

void tBufferAccessor2::_peerRead(std::uint64_t& position, std::uint64_t& end, tStatus2& peerStatus,
                                 tStatus2& status, std::uint64_t target, std::uint32_t mode) {
  position = end = 0;
  if (!_peer) return raise(status, kErrorMissingObject);
  _peer->getPosition(position, end, peerStatus, status, target, mode,
                     _peerWarningsByCode ? tSlotCodeRecord::kWarningsAsCodes : tSlotCodeRecord::kRaise);
  position += _peerOffset;
  end += _peerOffset;
}

void tBufferAccessor2::_carry(tStatus2& status, std::int32_t code, const tStatus2& peerStatus) {
  if (!_peerWarningsByCode || peerStatus.isFatal()) return raiseCarrying(status, code, peerStatus);
  if (!nQWKVRF100::supersedes(code, status.code)) return;
  tStatus2& carrier = code < 0 ? _errorCarrier : _warningCarrier;
  std::int32_t& carried = code < 0 ? _errorCarried : _warningCarried;
  if (carrier.code != code || carried != peerStatus.code) {
    carrier.clear();
    tStatus2 bare;
    bare.code = peerStatus.code;
    raiseCarrying(carrier, code, bare);
    carried = carriedCode(carrier);
  }
  merge(status, carrier);
}

void tBufferAccessor2::_trackHighWater(std::uint64_t position) {
  if (!_trackingHighWater) return;
  if (position >= _highWaterMark) {
    _highWaterMark = position;
    _checkOverwrite = false;
  } else {
    _checkOverwrite = true;
  }
}

std::uint64_t tBufferAccessor2::resolvePosition(std::int64_t offset, std::uint32_t mode, bool wait,
                                                tStatus2& status, std::uint64_t* peerPosition,
                                                std::uint64_t* peerEnd, tStatus2* peerStatus) {
  if (status.isFatal()) return 0;
  std::uint64_t position = 0, end = 0, base = 0;
  tStatus2 peer;
  bool peerRead = false;
  switch (mode) {
    case kRelativeToOwnPosition:
      base = getPosition();
      break;
    case kRelativeToStart:
      break;
    case kRelativeToPeerPosition:
      _peerRead(position, end, peer, status, 0, kPositionRefreshOnce);
      peerRead = true;
      base = _alignDown(position);
      break;
    default: {
      // The final position: the peer must have closed. The wait's own warnings are decided on here.
      tStatus2 waitStatus;
      _peerRead(position, end, peer, waitStatus, wait ? kUnreachablePosition : 0, kPositionRefreshAndWait);
      peerRead = true;
      if (waitStatus.isFatal()) {
        merge(status, waitStatus);
        return 0;
      }
      if (peer.code == 0) {
        raise(status, kWarningWaitTimedOut);
        return 0;
      }
      if (peer.isFatal()) {
        _carry(status, kErrorPeerStatus, peer);
        return 0;
      }
      base = _alignDown(position);
    }
  }
  if (status.isFatal()) return 0;
  std::int64_t signedBase = static_cast<std::int64_t>(base);
  if (offset < 0 && signedBase < -offset) {
    raise(status, kErrorPositionBeforeStart);
    return 0;
  }
  std::uint64_t target = base + static_cast<std::uint64_t>(offset);
  bool movesOverwritten = !_configuration.keepOverwrittenTarget && _bufferSize;
  if (!peerRead && (movesOverwritten || peerPosition || peerEnd || peerStatus))
    _peerRead(position, end, peer, status, 0, kPositionRefreshOnce);
  if (movesOverwritten) {
    if (end > target + _bufferSize) {
      std::uint64_t behind = end - _bufferSize - target;
      target += (behind + _bufferSize - 1) / _bufferSize * _bufferSize;
    }
  }
  target = _alignDown(target);
  if (peerPosition) *peerPosition = _alignDown(position);
  if (peerEnd) *peerEnd = end;
  if (peerStatus) *peerStatus = peer;
  return target;
}

std::int64_t tBufferAccessor2::seek(std::int64_t offset, std::uint32_t mode, tStatus2& status) {
  if (status.isFatal()) return 0;
  tStatus2 resolveStatus = status, peer;
  std::uint64_t peerPosition = 0, peerEnd = 0;
  std::uint64_t target = resolvePosition(offset, mode, true, resolveStatus, &peerPosition, &peerEnd, &peer);
  if (resolveStatus.isFatal() || resolveStatus.code == kWarningWaitTimedOut) {
    merge(status, resolveStatus);
    return 0;
  }
  if (_configuration.waitForPeer) {
    tStatus2 waitStatus;
    std::uint64_t wanted = target > _peerOffset ? target - _peerOffset : 0;
    _peerRead(peerPosition, peerEnd, peer, waitStatus, wanted, kPositionRefreshAndWait);
    if (waitStatus.isFatal()) {
      merge(status, waitStatus);
      return 0;
    }
    if (peerPosition < target) {
      if (peer.code != 0) {
        _carry(status, kErrorPeerStatus, peer);
      } else {
        merge(status, waitStatus);
      }
      return 0;
    }
  }
  if (peer.code != 0 && status.code == 0) _carry(status, kWarningPeerStatus, peer);
  std::uint64_t old = getPosition();
  std::uint64_t inBuffer = _bufferSize ? target % _bufferSize : 0;
  _cursor = _bufferStart + inBuffer;
  _base = target - inBuffer;
  _bytesInChunk = 0;
  _peerCached = false;
  // The publish boundary follows the cursor, also backwards: a boundary left behind from before a
  // rewind would hold back every publication up to it, and a peer would read bytes never published.
  if (const std::uint64_t chunk = _configuration.publishChunkInBytes)
    _nextPublish = (target / chunk + 1) * chunk;
  publish(status);
  return static_cast<std::int64_t>(target - old);
}

std::uint64_t tBufferAccessor2::getAvailable(std::int64_t offset, std::uint32_t mode, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint64_t peerPosition = 0, peerEnd = 0;
  tStatus2 peer;
  std::uint64_t resolved = resolvePosition(offset, mode, false, status, &peerPosition, &peerEnd, &peer);
  if (status.isFatal()) return 0;
  if (!_configuration.waitForPeer && !_checkOverwrite)
    return _alignDown(std::numeric_limits<std::uint64_t>::max());
  if (peer.code != 0 && _configuration.stopAtPeerStatus) {
    _carry(status, kWarningPeerStatus, peer);
    return 0;
  }
  bool checked = !_configuration.protectedFromOverwrite || (_trackingHighWater && resolved < _highWaterMark);
  if (checked && peerEnd > resolved + _bufferSize) {
    raise(status, kWarningOverwriteSeen);
    if (_configuration.stopOnOverwrite) return 0;
  }
  if (peer.code != 0) _carry(status, kWarningPeerStatus, peer);
  if (peerPosition < resolved) {
    if (!_configuration.skipUnderflowCheck) raise(status, kWarningPeerBehind);
    return 0;
  }
  return peerPosition - resolved;
}

std::uint64_t tBufferAccessor2::getPeerPosition(tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint64_t position = 0, end = 0;
  tStatus2 peer;
  _peerRead(position, end, peer, status, 0, kPositionRefreshOnce);
  if (peer.code != 0) _carry(status, kWarningPeerStatus, peer);
  return position;
}

void tBufferAccessor2::acquireChunk(std::uint64_t requested, bool first, tStatus2& status) {
  _bytesInChunk = 0;
  if (status.isFatal()) return;
  std::uint64_t own = getPosition();
  std::uint64_t limit = std::uint64_t(_bufferEnd - _cursor);
  if (_configuration.publishChunkInBytes && _nextPublish > own && _nextPublish - own < limit)
    limit = _nextPublish - own;
  if (_configuration.reserveRegion && requested < limit) limit = requested;

  if (_configuration.waitForPeer) {
    std::uint64_t need = own + (_configuration.alignmentInBytes ? _configuration.alignmentInBytes : 1);
    std::uint64_t peerPosition = 0;
    if (!first && _peerCached && _cachedPeerPosition >= need) {
      peerPosition = _cachedPeerPosition;
    } else {
      iTimerTimeout* timer = _peer ? _peer->getTimer() : nullptr;
      if (timer && timer->hasExpired(nullptr)) return raise(status, kWarningWaitTimedOut);
      std::uint64_t end = 0;
      tStatus2 peer, waitStatus;
      _peerRead(peerPosition, end, peer, waitStatus, need > _peerOffset ? need - _peerOffset : 0,
                kPositionRefreshAndWait);
      if (first) {
        _cachedPeerPosition = peerPosition;
        _peerCached = true;
      }
      if (waitStatus.isFatal()) return merge(status, waitStatus);
      if (peer.code != 0 && _configuration.stopAtPeerStatus) return _carry(status, kWarningPeerStatus, peer);
      if (peerPosition < need) {
        if (peer.code != 0) return _carry(status, kWarningPeerStatus, peer);
        return raise(status, kWarningWaitTimedOut);
      }
    }
    if (peerPosition - own < limit) limit = peerPosition - own;
  }
  _bytesInChunk = _alignDown(limit);
  if (_configuration.reserveRegion) publish(status);
}

void tBufferAccessor2::advance(std::uint64_t consumed, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint64_t own = getPosition();
  if (_peer) {
    std::uint64_t peerPosition = 0, peerEnd = 0;
    tStatus2 peer;
    if (_closedPeer.code != 0) {
      peerPosition = _closedPeer.position;
      peerEnd = _closedPeer.auxiliary;
      peer.code = _closedPeer.code;
    } else {
      _peerRead(peerPosition, peerEnd, peer, status, 0, kPositionRefreshOnce);
      // A peer that finished writes no more until it is reset: the rest of this move needs no fresh copy
      // of its block. Only a status held by its code alone is kept so.
      if (_peerWarningsByCode && peer.code > 0 && !peer.getDescription() && status.isNotFatal())
        _closedPeer = {peerPosition, peerEnd, peer.code};
    }
    if (_checkOverwrite && peerEnd > own + _bufferSize &&
        !(_configuration.stopAtPeerStatus && peer.code != 0))
      raise(status, kWarningOverwriteSeen);
    if (!_configuration.skipUnderflowCheck && peerPosition < own) raise(status, kWarningPeerBehind);
    // A warning is replaced only by an error, so a status that holds one takes no carrier.
    if (peer.code != 0 && status.code == 0) _carry(status, kWarningPeerStatus, peer);
    if (status.isFatal()) return;
  }
  if (consumed > _bytesInChunk) consumed = _bytesInChunk;
  _bytesInChunk -= consumed;
  _cursor += consumed;
  if (_cursor == _bufferEnd && _bufferSize) {
    _cursor = _bufferStart;
    _base += _bufferSize;
  }
  std::uint64_t chunk = _configuration.publishChunkInBytes;
  if (chunk && getPosition() >= _nextPublish) {
    publish(status);
    // The boundaries are multiples of the chunk, and a step reaches the next one at most: the one after
    // it needs no division.
    const std::uint64_t position = getPosition();
    _nextPublish += chunk;
    if (_nextPublish <= position) _nextPublish = (position / chunk + 1) * chunk;
    _publishedByAdvance = position;
  }
}

void tBufferAccessor2::publish(tStatus2& status) {
  if (status.isFatal() || !_own) return;
  std::uint64_t position = getPosition();
  std::uint64_t end = position + (_configuration.reserveRegion ? _bytesInChunk : 0);
  if (_claimsWrittenEnd) {
    if (position > _writtenEnd) _writtenEnd = position;
    if (_writtenEnd > end) end = _writtenEnd;
  }
  _own->setPosition(position, end, 0, status);
  _trackHighWater(position);
}

template <class tTransfer>
std::uint64_t tBufferAccessor2::_move(std::uint64_t count, tTransfer&& transfer, std::int32_t overwriteCode,
                                      std::int32_t behindCode, tStatus2& transferStatus, tStatus2& status) {
  tStatus2 accessor;
  if (_peer) _peer->setUpdaterCookie(getPosition() + count);
  _publishedByAdvance = kNothingPublished;
  _closedPeer = {};
  std::uint64_t moved = 0;
  if (count == 0) advance(0, accessor);
  bool first = true, progressed = true;
  while (moved < count && progressed && !accessor.isFatal() && !transferStatus.isFatal()) {
    if (_bytesInChunk == 0) {
      acquireChunk(count - moved, first, accessor);
      first = false;
      if (_bytesInChunk == 0) break;
    }
    std::uint64_t offered = count - moved < _bytesInChunk ? count - moved : _bytesInChunk;
    std::uint64_t taken = transfer(_cursor, offered, transferStatus, accessor);
    if (accessor.isFatal()) break;
    advance(taken, accessor);
    moved += taken;
    progressed = taken > 0;
  }
  // A move that ended on a publication boundary was published there already: the peer hears it once.
  if (_configuration.reserveRegion || getPosition() != _publishedByAdvance) publish(accessor);

  if (accessor.code == kWarningOverwriteSeen || accessor.code == kWarningPeerBehind) {
    std::int32_t code = accessor.code == kWarningOverwriteSeen ? overwriteCode : behindCode;
    clearStatus(accessor);
    raise(accessor, code);
  }
  if (transferStatus.isFatal()) {
    merge(status, transferStatus);
  } else if (transferStatus.isWarning()) {
    bool keepTransfer = !accessor.isFatal();
    if (accessor.code == kWarningPeerStatus)
      keepTransfer = carriedCode(accessor) == kWarningPeerStatus || moved == count;
    merge(status, keepTransfer ? transferStatus : accessor);
  } else {
    merge(status, accessor);
  }
  return moved;
}

std::uint64_t tBufferReader2::read(nQWZYSL100::iWriteable2<unsigned char>& sink, std::uint64_t count,
                                   tStatus2& status) {
  if (status.isFatal()) return 0;
  tStatus2 sinkStatus;
  auto* inPlace = dynamic_cast<nQWZYSL100::iWriteableInPlace2<unsigned char>*>(&sink);
  auto transfer = [&](std::uint8_t* at, std::uint64_t bytes, tStatus2& own, tStatus2& accessor) {
    if (!checksOverwrite()) return sink.write(at, bytes, own);
    // A writer that has closed writes nothing more until its next run, and every byte it wrote comes
    // before the close that this copy of its slot shows: what it left is handed on in place, and a sink
    // that can send it on from the buffer takes it there without a copy.
    if (const tBufferPosition* writer = getPeerBlock()) {
      const _tPosition last = writer->readSlot();
      if (last.code != 0) {
        if (_overwrittenSince(getPosition(), last)) {
          raise(accessor, kWarningOverwriteSeen);
          return std::uint64_t(0);
        }
        if (inPlace && own.code == 0)
          if (const std::uint64_t lent = inPlace->lend(at, bytes)) return lent;
        return sink.write(at, bytes, own);
      }
    }
    // The writer may be filling this very block: copy it out first, then make sure that it was not
    // reached meanwhile, so that no torn or lapped sample goes on. A sink that has room for the whole
    // block in place gets it there, and takes it only once it has been checked.
    if (std::uint64_t room = 0; inPlace && own.code == 0) {
      std::uint8_t* to = inPlace->room(room);
      const std::uint64_t whole = _alignDown(bytes);
      if (whole > 0 && whole <= room) {
        loadShared(to, at, whole);
        if (_overwrittenSince(getPosition())) {
          raise(accessor, kWarningOverwriteSeen);
          return std::uint64_t(0);
        }
        inPlace->wrote(whole);
        return whole;
      }
    }
    std::uint8_t* staged = _staging(accessor);
    if (!staged) return std::uint64_t(0);
    const std::uint64_t step = _stagingStep(bytes);
    loadShared(staged, at, step);
    if (_overwrittenSince(getPosition())) {
      raise(accessor, kWarningOverwriteSeen);
      return std::uint64_t(0);
    }
    return sink.write(staged, step, own);
  };
  return _move(count, transfer, kWarningDataOverwritten, kWarningPositionBehindPeer, sinkStatus, status);
}

std::uint64_t tBufferWriter2::write(nQWZYSL100::iReadable2<unsigned char>& source, std::uint64_t count,
                                    tStatus2& status) {
  if (status.isFatal()) return 0;
  tStatus2 sourceStatus;
  auto transfer = [&](std::uint8_t* at, std::uint64_t bytes, tStatus2& own, tStatus2& accessor) {
    if (getConfiguration().waitForPeer) {
      try {
        _overwritten.assign(at, at + bytes);
      } catch (const std::bad_alloc&) {
        raise(accessor, kErrorOutOfMemory);
        return std::uint64_t(0);
      }
      const std::uint64_t given = source.read(at, bytes, own);
      if (own.isFatal() && given < bytes) std::memcpy(at + given, _overwritten.data() + given, bytes - given);
      return given;
    }
    // The reader may be copying this block: fill it with atomic stores ordered after the published claim.
    std::uint8_t* staged = _staging(accessor);
    if (!staged) return std::uint64_t(0);
    const std::uint64_t given = source.read(staged, _stagingStep(bytes), own);
    storeShared(at, staged, given);
    return given;
  };
  return _move(count, transfer, kWarningPositionBehindPeer, kWarningDataOverwritten, sourceStatus, status);
}

}  // namespace nQWMSL100
