/*
 * Builds constant tables that pair C++ types of the stream runtime with the names they are known
 * by, hands them to the broker and takes them back. Classes that can be made by name get a full
 * registration, interfaces and abstract classes an abstract one. Interfaces that are templates
 * over a sample type are expanded by one helper into eight registrations each, pairing type and
 * name by position. startUp enrolls the plain interfaces, then the classes, then the per-type
 * families; shutDown withdraws the same tables in the opposite order.
 */
#include "qwmsrl/classes.h"

#include <array>

#include "qwmsrl/compression/tCompressedTransferStrategy.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/core/streams.h"
#include "qwmsrl/core/supervisors.h"
#include "qwmsrl/core/transferController.h"
#include "qwmsrl/events/schedulerActions.h"
#include "qwmsrl/events/tEveryNSamplesEventSupervisor.h"
#include "qwmsrl/logging/tLoggingPrimitiveSupervisor.h"
#include "qwmsrl/proxies/kernelModeSettings.h"
#include "qwmsrl/proxies/networkStreams.h"
#include "qwmsrl/proxies/streamProxies.h"
#include "qwmsrl/proxies/tNetworkProxyPrimitiveSettings.h"
#include "qwmsrl/simulated/simulatedSettings.h"
#include "qwmsrl/simulated/simulatedStreams.h"
#include "qwmsrl/transfer/tTransferStrategySupervisors.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"
#include "qwmsrl/usermode/tBufferStreamUserModeSupervisor.h"
#include "qwobku/tObject.h"

namespace nQWMSRL100 {
namespace {

using nQWOBK100::abstractRegistration;
using nQWOBK100::registration;

/// The interfaces that other libraries implement: registered so that casts across the runtime work by
/// class ID, and refusing to make or delete objects.
template <template <class> class tInterface>
constexpr std::array<nQWOBK100::tRegistration, 8> elementRegistrations(const char* const (&names)[8]) {
  // Type and name meet by index alone, so this order must match the suffix order in
  // QW_ELEMENT_NAMES. If the float and double lines swapped their types, the code would still
  // compile, and the float interface would be known by the name ending in <f64>. The parameter
  // refers to an array of exactly eight, so the compiler rejects an array of another length.
  return {abstractRegistration<tInterface<std::uint8_t>>(names[0]),
          abstractRegistration<tInterface<std::int8_t>>(names[1]),
          abstractRegistration<tInterface<std::uint16_t>>(names[2]),
          abstractRegistration<tInterface<std::int16_t>>(names[3]),
          abstractRegistration<tInterface<std::uint32_t>>(names[4]),
          abstractRegistration<tInterface<std::int32_t>>(names[5]),
          abstractRegistration<tInterface<float>>(names[6]),
          abstractRegistration<tInterface<double>>(names[7])};
}

// Expands to a braced list, so it can stand just as an initialiser. The suffixes are joined on as
// adjacent string literals, so the argument must be a literal too:
// "nQWMSRL100::iReadablePrimitiveSupervisor" gives "nQWMSRL100::iReadablePrimitiveSupervisor<u8>"
// first and the <f64> form last. With one suffix fewer, the last element of the arrays below would
// be a null pointer; with one more, they would not compile.
#define QW_ELEMENT_NAMES(name)                                                                      \
  {                                                                                                 \
    name "<u8>", name "<i8>", name "<u16>", name "<i16>", name "<u32>", name "<i32>", name "<f32>", \
        name "<f64>"                                                                                \
  }

// The names are spelled out because a template argument carries no text: renaming an interface in
// C++ leaves its string here as it was. The strings have static storage, so pointers to them stay
// valid for as long as the library is loaded.
constexpr const char* kBufferReadableNames[8] =
    QW_ELEMENT_NAMES("nQWMSRL100::iBufferReadablePrimitiveSupervisor");
constexpr const char* kBufferWriteableNames[8] =
    QW_ELEMENT_NAMES("nQWMSRL100::iBufferWriteablePrimitiveSupervisor");
// This family and the next differ from the two above by the missing word Buffer, in the strings
// and in the array names alike. They belong to separate interfaces.
constexpr const char* kReadableNames[8] = QW_ELEMENT_NAMES("nQWMSRL100::iReadablePrimitiveSupervisor");
constexpr const char* kWriteableNames[8] = QW_ELEMENT_NAMES("nQWMSRL100::iWriteablePrimitiveSupervisor");
#undef QW_ELEMENT_NAMES

// Worked out by the compiler, so startUp has nothing to build; abstractRegistration must therefore
// stay usable in constant expressions. Each family has the same type, a std::array of eight
// registrations, and the loops in startUp and shutDown depend on that.
constexpr auto kBufferReadable =
    elementRegistrations<iBufferReadablePrimitiveSupervisor>(kBufferReadableNames);
// The template argument and the name array must be changed together. The name arrays share one
// type, so kBufferReadableNames would be accepted here as well and would register the writeable
// interfaces under the readable names.
constexpr auto kBufferWriteable =
    elementRegistrations<iBufferWriteablePrimitiveSupervisor>(kBufferWriteableNames);
// The four families come to 4 × 8 = 32 registrations. A new family needs a name array, a table
// like this one and an entry in the lists of both startUp and shutDown.
constexpr auto kReadable = elementRegistrations<iReadablePrimitiveSupervisor>(kReadableNames);
constexpr auto kWriteable = elementRegistrations<iWriteablePrimitiveSupervisor>(kWriteableNames);

// Interfaces without a sample type as parameter are listed by hand, and nothing compares the type
// of an entry with its string. The array takes its length from the list and is passed on as a
// whole, so an entry added here is enrolled and withdrawn with no further change.
constexpr nQWOBK100::tRegistration kInterfaces[] = {
    abstractRegistration<iBufferPositionPrimitiveSupervisor>(
        "nQWMSRL100::iBufferPositionPrimitiveSupervisor"),
    abstractRegistration<iBufferUpdaterDispatcherPrimitiveSupervisor>(
        "nQWMSRL100::iBufferUpdaterDispatcherPrimitiveSupervisor"),
    abstractRegistration<iCompositeMemBlockReferencePrimitiveSupervisor>(
        "nQWMSRL100::iCompositeMemBlockReferencePrimitiveSupervisor"),
    abstractRegistration<iCloseObserverInvoker>("nQWMSRL100::iCloseObserverInvoker"),
    abstractRegistration<iDMABufferSupervisor>("nQWMSRL100::iDMABufferSupervisor"),
    abstractRegistration<iInputStreamPrimitiveSupervisor>("nQWMSRL100::iInputStreamPrimitiveSupervisor"),
    abstractRegistration<iOutputStreamPrimitiveSupervisor>("nQWMSRL100::iOutputStreamPrimitiveSupervisor"),
    abstractRegistration<iBufferInputStreamPrimitiveSupervisor>(
        "nQWMSRL100::iBufferInputStreamPrimitiveSupervisor"),
    abstractRegistration<iBufferOutputStreamPrimitiveSupervisor>(
        "nQWMSRL100::iBufferOutputStreamPrimitiveSupervisor"),
    abstractRegistration<iInputStream>("nQWMSRL100::iInputStream"),
    abstractRegistration<iOutputStream>("nQWMSRL100::iOutputStream"),
    abstractRegistration<iMultiRecordInputStream>("nQWMSRL100::iMultiRecordInputStream"),
    abstractRegistration<iBufferInputStream>("nQWMSRL100::iBufferInputStream"),
    abstractRegistration<iBufferOutputStream>("nQWMSRL100::iBufferOutputStream"),
    abstractRegistration<iTransferController>("nQWMSRL100::iTransferController"),
    abstractRegistration<iInputStreamTransferController>("nQWMSRL100::iInputStreamTransferController"),
    abstractRegistration<iOutputStreamTransferController>("nQWMSRL100::iOutputStreamTransferController"),
    abstractRegistration<iBufferInputStreamTransferController>(
        "nQWMSRL100::iBufferInputStreamTransferController"),
    abstractRegistration<iBufferOutputStreamTransferController>(
        "nQWMSRL100::iBufferOutputStreamTransferController"),
    abstractRegistration<iMultiRecordInputStreamTransferController>(
        "nQWMSRL100::iMultiRecordInputStreamTransferController"),
    abstractRegistration<iInputTransferStrategy>("nQWMSRL100::iInputTransferStrategy"),
    abstractRegistration<iOutputTransferStrategy>("nQWMSRL100::iOutputTransferStrategy"),
};

/// Settings, supervisors and streams that the runtime and the experts make by name.
constexpr nQWOBK100::tRegistration kPrimitives[] = {
    registration<tTransferStrategyPrimitiveSettings>("nQWMSRL100::tTransferStrategyPrimitiveSettings"),
    registration<tLoggingPrimitiveSettings>("nQWMSRL100::tLoggingPrimitiveSettings"),
    registration<tCompressedTransferStrategyPrimitiveSettings>(
        "nQWMSRL100::tCompressedTransferStrategyPrimitiveSettings"),
    registration<tCompressedTransferStrategy<std::uint8_t>>("nQWMSRL100::tCompressedTransferStrategy<u8>"),
    registration<tCompressedTransferStrategy<std::uint16_t>>("nQWMSRL100::tCompressedTransferStrategy<u16>"),
    registration<tCompressedTransferStrategy<std::uint32_t>>("nQWMSRL100::tCompressedTransferStrategy<u32>"),
    registration<tBufferInputStreamKernelModeSettings>("nQWMSRL100::tBufferInputStreamKernelModeSettings"),
    registration<tBufferOutputStreamKernelModeSettings>("nQWMSRL100::tBufferOutputStreamKernelModeSettings"),
    registration<tUserKernelProxyPrimitiveSettings>("nQWMSRL100::tUserKernelProxyPrimitiveSettings"),
    registration<tNetworkProxyPrimitiveSettings>("nQWMSRL100::tNetworkProxyPrimitiveSettings"),
    registration<tInputStreamProxy>("nQWMSRL100::tInputStreamProxy"),
    registration<tInputStreamProxyPrimitiveSupervisor>("nQWMSRL100::tInputStreamProxyPrimitiveSupervisor"),
    registration<tOutputStreamProxy>("nQWMSRL100::tOutputStreamProxy"),
    registration<tOutputStreamProxyPrimitiveSupervisor>("nQWMSRL100::tOutputStreamProxyPrimitiveSupervisor"),
    registration<tSchedulerActionPrimitiveSettings>("nQWMSRL100::tSchedulerActionPrimitiveSettings"),
    registration<tSchedulerActionPrimitiveSettings2>("nQWMSRL100::tSchedulerActionPrimitiveSettings2"),
    registration<tSchedulerActionSupervisor>("nQWMSRL100::tSchedulerActionSupervisor"),
    abstractRegistration<nQWMAS100::iSchedulerActionSupervisor>("nQWMAS100::iSchedulerActionSupervisor"),
    registration<tEveryNSamplesEventSupervisorSettings>("nQWMSRL100::tEveryNSamplesEventSupervisorSettings"),
    registration<tEveryNSamplesEventSupervisor>("nQWMSRL100::tEveryNSamplesEventSupervisor"),
    registration<tSimulatedStreamPrimitiveSettings>("nQWMSRL100::tSimulatedStreamPrimitiveSettings"),
    abstractRegistration<tSimulatedEnginePrimitiveSettings>("nQWMSRL100::tSimulatedEnginePrimitiveSettings"),
    registration<tSimulatedSampleConsumerPrimitiveSettings>(
        "nQWMSRL100::tSimulatedSampleConsumerPrimitiveSettings"),
    registration<tSimulatedSampleProducerPrimitiveSettings>(
        "nQWMSRL100::tSimulatedSampleProducerPrimitiveSettings"),
    registration<tSimulatedInputStream>("nQWMSRL100::tSimulatedInputStream"),
    registration<tSimulatedInputStreamPrimitiveSupervisor>(
        "nQWMSRL100::tSimulatedInputStreamPrimitiveSupervisor"),
    registration<tSimulatedOutputStream>("nQWMSRL100::tSimulatedOutputStream"),
    registration<tSimulatedOutputStreamPrimitiveSupervisor>(
        "nQWMSRL100::tSimulatedOutputStreamPrimitiveSupervisor"),
    registration<tBufferInputStreamUserModeSettings>("nQWMSRL100::tBufferInputStreamUserModeSettings"),
    registration<tBufferOutputStreamUserModeSettings>("nQWMSRL100::tBufferOutputStreamUserModeSettings"),
    registration<tBufferInputStreamUserModeSupervisor>("nQWMSRL100::tBufferInputStreamUserModeSupervisor"),
    registration<tBufferOutputStreamUserModeSupervisor>("nQWMSRL100::tBufferOutputStreamUserModeSupervisor"),
    registration<tBufferInputStreamTransferStrategyPrimitiveSupervisor>(
        "nQWMSRL100::tBufferInputStreamTransferStrategyPrimitiveSupervisor"),
    registration<tBufferOutputStreamTransferStrategyPrimitiveSupervisor>(
        "nQWMSRL100::tBufferOutputStreamTransferStrategyPrimitiveSupervisor"),
    registration<tInputStreamTransferStrategyPrimitiveSupervisor>(
        "nQWMSRL100::tInputStreamTransferStrategyPrimitiveSupervisor"),
    registration<tOutputStreamTransferStrategyPrimitiveSupervisor>(
        "nQWMSRL100::tOutputStreamTransferStrategyPrimitiveSupervisor"),
    registration<tLoggingPrimitiveSupervisor>("nQWMSRL100::tLoggingPrimitiveSupervisor"),
    registration<tBufferInputStreamNetworkProxy>("nQWMSRL100::tBufferInputStreamNetworkProxy"),
    registration<tBufferOutputStreamNetworkProxy>("nQWMSRL100::tBufferOutputStreamNetworkProxy"),
    registration<tInputStreamNetworkProxy>("nQWMSRL100::tInputStreamNetworkProxy"),
    registration<tOutputStreamNetworkProxy>("nQWMSRL100::tOutputStreamNetworkProxy"),
    registration<tBufferInputStreamNetworkProxyPrimitiveSupervisor>(
        "nQWMSRL100::tBufferInputStreamNetworkProxyPrimitiveSupervisor"),
    registration<tBufferOutputStreamNetworkProxyPrimitiveSupervisor>(
        "nQWMSRL100::tBufferOutputStreamNetworkProxyPrimitiveSupervisor"),
    registration<tInputStreamNetworkProxyPrimitiveSupervisor>(
        "nQWMSRL100::tInputStreamNetworkProxyPrimitiveSupervisor"),
    registration<tOutputStreamNetworkProxyPrimitiveSupervisor>(
        "nQWMSRL100::tOutputStreamNetworkProxyPrimitiveSupervisor"),
    registration<tBufferInputStreamNetworkDispatcherPrimitiveSupervisor>(
        "nQWMSRL100::tBufferInputStreamNetworkDispatcherPrimitiveSupervisor"),
    registration<tBufferOutputStreamNetworkDispatcherPrimitiveSupervisor>(
        "nQWMSRL100::tBufferOutputStreamNetworkDispatcherPrimitiveSupervisor"),
    registration<tInputStreamNetworkDispatcherPrimitiveSupervisor>(
        "nQWMSRL100::tInputStreamNetworkDispatcherPrimitiveSupervisor"),
    registration<tOutputStreamNetworkDispatcherPrimitiveSupervisor>(
        "nQWMSRL100::tOutputStreamNetworkDispatcherPrimitiveSupervisor"),
};

}  // namespace

// The attribute sets just the section in which the code is placed; it does not make the function
// run by itself. The function keeps no record of having run, so calling it once is up to the
// caller.
[[gnu::section(".text.startup")]] void startUp() {
  nQWOBK100::enroll(kInterfaces);
  // Two entries of this table are abstract as well, nQWMAS100::iSchedulerActionSupervisor and
  // tSimulatedEnginePrimitiveSettings: they are enrolled with the classes but cannot be made by
  // name.
  nQWOBK100::enroll(kPrimitives);
  // The braced list becomes an initializer_list, which needs one pointer type for its elements, so
  // a family of another length could not join it. Pointers let the static tables themselves be
  // enrolled, not copies that would end with the loop.
  for (const auto* family : {&kBufferReadable, &kBufferWriteable, &kReadable, &kWriteable})
    nQWOBK100::enroll(*family);
}

// Undoes startUp from the end. It works from the constant tables and not from a saved result of
// the enrolment, so both functions must name the same tables.
void shutDown() {
  // The list of startUp read backwards: kWriteable was enrolled last and leaves first. A family
  // added there belongs at the mirrored place here.
  for (const auto* family : {&kWriteable, &kReadable, &kBufferWriteable, &kBufferReadable})
    nQWOBK100::withdraw(*family);
  // The classes leave before the plain interfaces, so those interfaces are still registered while
  // the classes are being withdrawn.
  nQWOBK100::withdraw(kPrimitives);
  nQWOBK100::withdraw(kInterfaces);
}

}  // namespace nQWMSRL100
