/*
 * Copies, writes and reads the settings of both stream directions through one template body. The
 * field-wise methods walk the same `kFields` tuple, so a field added there takes part in all of
 * them, and its place in the tuple is its place on the wire. A string that cannot be allocated
 * ends in the status, not in an exception.
 */
#include "qwmsrl/proxies/kernelModeSettings.h"

#include <new>

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tBufferInputStreamKernelModeSettings);
QW_DEFINE_CLASS(tBufferOutputStreamKernelModeSettings);

template <class tSelf>
void tBufferStreamKernelModeSettings<tSelf>::setBufferUpdaterDispatcherName(const std::string& name,
                                                                            tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _bufferUpdaterDispatcherName.value = name;
    _bufferUpdaterDispatcherName.makeChanged();
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

template <class tSelf>
void tBufferStreamKernelModeSettings<tSelf>::assignChanged(const tSelf& other, tStatus2& status) {
  std::apply(
      [&](auto... member) {
        auto take = [&](auto field) {
          auto& mine = this->*field;
          const auto& theirs = other.*field;
          // A flagged value is taken even when equal: 1 flagged over 1 sets the flag here, while 1
          // unflagged over 1 is skipped. After a failure the remaining fields are skipped, but
          // those already taken stay.
          if (status.isFatal() || (!theirs.isChanged() && mine.value == theirs.value)) return;
          try {
            mine.value = theirs.value;
            mine.makeChanged();
          } catch (const std::bad_alloc&) {
            raise(status, kErrorOutOfMemory);
          }
        };
        (take(member), ...);
      },
      kFields);
}

template <class tSelf>
void tBufferStreamKernelModeSettings<tSelf>::easyAssignChanged(const nQWHXT100::iPrimitiveSettings& other,
                                                               tStatus2& status) {
  if (const tSelf* same = tSelf::easyCast(other, status)) assignChanged(*same, status);
}

template <class tSelf>
void tBufferStreamKernelModeSettings<tSelf>::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                           tLongStatus& status) const {
  nQWHXT100::tPrimitiveSettings::writeExternal(writer, status);
  nFlaggedFields::write(*this, writer, kFields, status);
}

template <class tSelf>
void tBufferStreamKernelModeSettings<tSelf>::readExternal(nQWOBK100::iObjectReader& reader,
                                                          tLongStatus& status) {
  // The base part is read before the fields because `writeExternal` writes it first.
  if (status < 0) return;
  nQWHXT100::tPrimitiveSettings::readExternal(reader, status);
  nFlaggedFields::read(*this, reader, kFields, status);
}

// The header declares these two instances `extern`, so their members must be instantiated here.
template class tBufferStreamKernelModeSettings<tBufferInputStreamKernelModeSettings>;
template class tBufferStreamKernelModeSettings<tBufferOutputStreamKernelModeSettings>;

}  // namespace nQWMSRL100
