#pragma once

/// The family of primitive-supervisor interfaces. Supervisors find one another by runtime primitive ID
/// through the lookup that link receives and cast what they find to the interface they need
/// (nQWOBK100::classCast). Each interface adds its operations after the eleven of iPrimitiveSupervisor.
///
/// The buffer-level interfaces are implemented and called by the kernel component; the templated ones
/// exist for eight element types (u8, i8, u16, i16, u32, i32, f32, f64) and no others, registered as
/// for example "nQWMSRL100::iBufferReadablePrimitiveSupervisor<u16>". Every interface of this file is
/// registered by name and refuses creation and deletion through the broker with -88306.

#include <cstdint>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwmsl/buffers/tBufferAccessor2.h"
#include "qwmsl/buffers/tBufferPosition.h"
#include "qwmsrl/core/streams.h"
#include "qwzysl/byteSinks2.h"

namespace nQWMSL100 {
class tCompositeMemBlockReference;
}

namespace nQWMSRL100 {

using nQWHXT100::iPrimitiveSupervisor;

/// A circular buffer of `T` and the two position blocks of its sides, as the kernel component lays them
/// out; what a buffer supervisor hands its producer or consumer.
template <class T>
struct tBufferRegion {
  T* buffer = nullptr;
  std::uint64_t elementCount = 0;
  nQWMSL100::tBufferPosition* readPosition = nullptr;
  nQWMSL100::tBufferPosition* writePosition = nullptr;
  /// How the side that this region is handed to must run its accessor.
  nQWMSL100::tBufferAccessorConfiguration configuration;
};

class iBufferPositionPrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iBufferPositionPrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  virtual nQWMSL100::tBufferPosition* getBufferPosition(tStatus2& status) = 0;
};

/// The buffer of an output stream, for the side that drains it.
template <class T>
class iBufferReadablePrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iBufferReadablePrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  /// Null buffer until attached.
  virtual tBufferRegion<T> getReadableRegion(tStatus2& status) = 0;
};

/// The buffer of an input stream, for the side that fills it.
template <class T>
class iBufferWriteablePrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iBufferWriteablePrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  /// Null buffer until attached.
  virtual tBufferRegion<T> getWriteableRegion(tStatus2& status) = 0;
  /// Closes the write side: `code` becomes the status of the write block's last publication.
  virtual void closeWriteable(std::int32_t code, tStatus2& status) = 0;
};

class iBufferUpdaterDispatcherPrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iBufferUpdaterDispatcherPrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  virtual nQWMSL100::iBufferUpdater* getBufferUpdater(tStatus2& status) = 0;
};

class iCompositeMemBlockReferencePrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iCompositeMemBlockReferencePrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  virtual nQWMSL100::tCompositeMemBlockReference* getCompositeMemBlockReference(tStatus2& status) = 0;
};

class iCloseObserverInvoker : public virtual iPrimitiveSupervisor {
  QW_CLASS(iCloseObserverInvoker, iPrimitiveSupervisor)
 public:
  /// `observer` (may be null) hears when the supervisor's block closes.
  virtual void setCloseObserver(nQWMSL100::iCloseObserver* observer, tStatus2& status) = 0;
};

/// A buffer that a device fills or drains directly.
class iDMABufferSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iDMABufferSupervisor, iPrimitiveSupervisor)
 public:
  virtual void* getDMABuffer(tStatus2& status) = 0;
  virtual std::uint64_t getDMABufferSize(tStatus2& status) = 0;
  virtual void startTransfer(tStatus2& status) = 0;
  virtual void stopTransfer(tStatus2& status) = 0;
};

template <class T>
class iReadablePrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iReadablePrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  virtual nQWZYSL100::iReadable2<T>* getReadable(tStatus2& status) = 0;
};

template <class T>
class iWriteablePrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iWriteablePrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  virtual nQWZYSL100::iWriteable2<T>* getWriteable(tStatus2& status) = 0;
};

/// The supervisor of an unbuffered input stream; null when it has none.
class iInputStreamPrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iInputStreamPrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  virtual iInputStream* getInputStream(tStatus2& status) = 0;
};

class iOutputStreamPrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iOutputStreamPrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  virtual iOutputStream* getOutputStream(tStatus2& status) = 0;
};

class iBufferInputStreamPrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iBufferInputStreamPrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  virtual iBufferInputStream* getBufferInputStream() = 0;
};

class iBufferOutputStreamPrimitiveSupervisor : public virtual iPrimitiveSupervisor {
  QW_CLASS(iBufferOutputStreamPrimitiveSupervisor, iPrimitiveSupervisor)
 public:
  virtual iBufferOutputStream* getBufferOutputStream() = 0;
};

/// A plain interface (its casts answer only its own class ID): arms every-N-samples events on a
/// buffered stream. `action` is the address of an nQWWZTL100::iSchedulerAction; none with interval 0
/// removes the registration.
class iEveryNSamplesEventGeneratorLinker {
  QW_PLAIN_INTERFACE(iEveryNSamplesEventGeneratorLinker)

 public:
  virtual ~iEveryNSamplesEventGeneratorLinker() = default;
  virtual void linkEveryNSamplesEvent(std::uintptr_t action, std::uint64_t intervalInSamples,
                                      tStatus2& status) = 0;
  virtual void unlinkEveryNSamplesEvent(tStatus2& status) = 0;
};

/// The same with the action's address passed by reference as a 64-bit value.
class iEveryNSamplesEventGeneratorLinkerEx {
  QW_PLAIN_INTERFACE(iEveryNSamplesEventGeneratorLinkerEx)

 public:
  virtual ~iEveryNSamplesEventGeneratorLinkerEx() = default;
  virtual void linkEveryNSamplesEvent(const std::uint64_t& action, std::uint64_t intervalInSamples,
                                      tStatus2& status) = 0;
};

QW_DEFINE_CLASS_TEMPLATE(template <class T>, iBufferReadablePrimitiveSupervisor<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, iBufferWriteablePrimitiveSupervisor<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, iReadablePrimitiveSupervisor<T>);
QW_DEFINE_CLASS_TEMPLATE(template <class T>, iWriteablePrimitiveSupervisor<T>);

#define QW_EXTERN_ELEMENT_TEMPLATES(tInterface)    \
  extern template class tInterface<std::uint8_t>;  \
  extern template class tInterface<std::int8_t>;   \
  extern template class tInterface<std::uint16_t>; \
  extern template class tInterface<std::int16_t>;  \
  extern template class tInterface<std::uint32_t>; \
  extern template class tInterface<std::int32_t>;  \
  extern template class tInterface<float>;         \
  extern template class tInterface<double>;
QW_EXTERN_ELEMENT_TEMPLATES(iBufferReadablePrimitiveSupervisor)
QW_EXTERN_ELEMENT_TEMPLATES(iBufferWriteablePrimitiveSupervisor)
QW_EXTERN_ELEMENT_TEMPLATES(iReadablePrimitiveSupervisor)
QW_EXTERN_ELEMENT_TEMPLATES(iWriteablePrimitiveSupervisor)
#undef QW_EXTERN_ELEMENT_TEMPLATES

}  // namespace nQWMSRL100
