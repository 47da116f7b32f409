// The entry points through which the kernel link starts and stops this component.

#include "qwkvrfk/bufferSupervisors.h"
#include "qwkvrfk/dispatchers.h"
#include "qwkvrfk/pacedStreams.h"
#include "qwobku/tObject.h"

namespace nQWKVRFK {
namespace {

using nQWOBK100::registration;

// The strings spell the namespace nQWMSRL100 although the classes live in nQWKVRFK, so moving or
// renaming a class here leaves its registered name as it is.
constexpr nQWOBK100::tRegistration kClasses[] = {
    registration<tBufferInputStreamKernelModeSupervisor>(
        "nQWMSRL100::tBufferInputStreamKernelModeSupervisor"),
    registration<tBufferOutputStreamKernelModeSupervisor>(
        "nQWMSRL100::tBufferOutputStreamKernelModeSupervisor"),
    registration<tSimulatedSampleProducerPrimitiveSupervisor>(
        "nQWMSRL100::tSimulatedSampleProducerPrimitiveSupervisor"),
    registration<tSimulatedSampleConsumerPrimitiveSupervisor>(
        "nQWMSRL100::tSimulatedSampleConsumerPrimitiveSupervisor"),
    registration<tInputStreamDispatcherPrimitiveSupervisor>(
        "nQWMSRL100::tInputStreamDispatcherPrimitiveSupervisor"),
    registration<tOutputStreamDispatcherPrimitiveSupervisor>(
        "nQWMSRL100::tOutputStreamDispatcherPrimitiveSupervisor"),
};

}  // namespace
}  // namespace nQWKVRFK

extern "C" {

// C linkage and default visibility keep this symbol exported under its plain name. The status
// pointer is left unnamed and is not written, so a caller must set its value beforehand.
__attribute__((visibility("default"))) void qwkvrfkStart(std::int32_t*) {
  nQWOBK100::enroll(nQWKVRFK::kClasses);
}

// Passes the same table as the start, so an entry added there is covered by both calls.
__attribute__((visibility("default"))) void qwkvrfkStop() { nQWOBK100::withdraw(nQWKVRFK::kClasses); }
}
