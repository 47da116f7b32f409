/*
 * Turns each position-block update into one call of a dispatcher entry, with a fixed 16-byte
 * request and a 4-byte status code as the reply. setLibraryAndDispatcher has to supply a library
 * first; until then update does nothing.
 */
#include "qwmsl/buffers/tBufferUpdaterProxy.h"

#include <cstring>

#include "qwmarlet/raise.h"

namespace nQWMSL100 {
namespace {

void putLittleEndian(std::uint8_t* at, std::uint64_t value, unsigned bytes) {
  for (unsigned i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

tBufferUpdaterProxy::tBufferUpdaterProxy(tStatus2&) {}

tBufferUpdaterProxy::~tBufferUpdaterProxy() { _release(); }

// Clearing the entry makes a second call harmless. The release code is dropped, as the destructor
// has nowhere to report it.
void tBufferUpdaterProxy::_release() {
  if (_library && _entry) {
    std::int32_t ignored = 0;
    _library->releaseEntry(_entry, &ignored);
  }
  _entry = nullptr;
}

void tBufferUpdaterProxy::setLibraryAndDispatcher(nQWOSK100::iLib* library, const std::string& dispatcherName,
                                                  tStatus2& status) {
  if (status.isFatal()) return;
  // Must come before `_library` changes, because the old entry goes back to the library that
  // resolved it.
  _release();
  _library = library;
  if (!library) return;
  std::int32_t code = 0;
  _entry = library->resolveEntry(dispatcherName.c_str(), 0, 0, &code);
  if (code != 0) nQWKVRF100::raise(status, code);
}

void tBufferUpdaterProxy::update(std::uint32_t kind, tStatus2& status, std::uint64_t context) {
  if (status.isFatal() || !_library) return;
  std::uint8_t request[16];
  putLittleEndian(request, kind, 4);
  putLittleEndian(request + 4, static_cast<std::uint32_t>(status.code), 4);
  putLittleEndian(request + 8, context, 8);
  std::uint8_t reply[4] = {};
  std::int32_t code = 0;
  _library->callEntry(_entry, request, sizeof request, reply, sizeof reply, &code);
  // The reply counts only when the call itself left no code. Bytes FE FF FF FF give -2; the top
  // byte is shifted as unsigned to keep it out of a signed sign bit.
  if (code == 0)
    code =
        static_cast<std::int32_t>(reply[0] | reply[1] << 8 | reply[2] << 16 | std::uint32_t(reply[3]) << 24);
  if (code != 0) nQWKVRF100::raise(status, code);
}

}  // namespace nQWMSL100
