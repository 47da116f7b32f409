/*
 * Gives the attribute templates a fixed set of compiled forms and an ordinary function in front of
 * each. The first half instantiates the templates for chosen value types, serialization strategies
 * and attribute classes; the second half forwards each call to one of those combinations. Callers
 * thus choose the behaviour by function name, and the wrappers neither check the status nor
 * compare the ID with the value type, leaving both to the templates. A new combination needs an
 * instantiation and a wrapper that agree in every template argument.
 */
#include "qwmsai/attributes/attributeTemplates.h"

namespace nQWMSAI100 {

// Reports an object whose class does not fit the requested value type. An error already held is
// kept, and a null object is reported without an attribute because there is no ID to ask for.
void nAttributeAccess::raiseWrongClass(const nQWMEL200::iAttribute* object, tStatus2& status) {
  if (status.isFatal()) return;
  if (!object) return nQWKVRF100::raise(status, kErrorWrongClass);
  // The ID is read under a separate status, so trouble in reading it cannot displace the
  // wrong-class error, which is raised whatever getID reported.
  tStatus2 own;
  const tAttributeID id = object->getID(own);
  nQWKVRF100::raise(status, kErrorWrongClass, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
}

// These explicit instantiations make the compiler emit the code in this translation unit. Each one
// pairs with a wrapper further down: changing a strategy or class in one place but not in the
// other leaves the emitted form and the called form different.
template void setChannelAttribute<std::uint32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain,
                                  true>(iTask& task, const tNameList& channels, tAttributeID id,
                                        const std::uint32_t& value, tStatus2& status);
template void setChannelAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain,
                                  true>(iTask& task, const tNameList& channels, tAttributeID id,
                                        const std::int32_t& value, tStatus2& status);
template void setChannelAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kPlain, true>(
    iTask& task, const tNameList& channels, tAttributeID id, const double& value, tStatus2& status);
// Second form for a signed 32-bit value, differing from the one above only in the attribute class.
// The two have the same parameter types, so the compiler cannot notice when a caller picks the
// wrong one.
template void
setChannelAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kObservableFirst, true>(
    iTask& task, const tNameList& channels, tAttributeID id, const std::int32_t& value, tStatus2& status);
template void setChannelAttribute<std::vector<double>, tAttributeSerializationStrategy,
                                  tAttributeClass::kPlain, true>(iTask& task, const tNameList& channels,
                                                                 tAttributeID id,
                                                                 const std::vector<double>& value,
                                                                 tStatus2& status);
template void setChannelAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy,
                                  tAttributeClass::kPlain, true>(iTask& task, const tNameList& channels,
                                                                 tAttributeID id,
                                                                 const tCaseInsensitiveWString& value,
                                                                 tStatus2& status);
// Takes the same string type as the plain form above, but with the channel-name strategy and
// kObservableFirst. Both differences belong together here and in the timing counterpart.
template void setChannelAttribute<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy,
                                  tAttributeClass::kObservableFirst, true>(
    iTask& task, const tNameList& channels, tAttributeID id, const tCaseInsensitiveWString& value,
    tStatus2& status);
// The only channel form with kObservableOnly and with false as its last argument. Copying the
// arguments of a neighbouring instantiation would change both.
template void
setChannelAttribute<tNameVector, tAttributeSerializationStrategy, tAttributeClass::kObservableOnly, false>(
    iTask& task, const tNameList& channels, tAttributeID id, const tNameVector& value, tStatus2& status);
// Reading takes only the value type and the strategy. There is no attribute class to choose, so
// one signed 32-bit getter stands beside two signed 32-bit setters.
template void getChannelAttribute<std::int32_t, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& channels, tAttributeID id, std::int32_t& value, tStatus2& status);
template void getChannelAttribute<std::uint32_t, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& channels, tAttributeID id, std::uint32_t& value, tStatus2& status);
template void getChannelAttribute<double, tAttributeSerializationStrategy>(iTask& task,
                                                                           const tNameList& channels,
                                                                           tAttributeID id, double& value,
                                                                           tStatus2& status);
// The string getter uses the general strategy; no reading form with the channel-name strategy is
// instantiated here, unlike for writing.
template void getChannelAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& channels, tAttributeID id, tCaseInsensitiveWString& value,
    tStatus2& status);
template void getChannelAttribute<std::vector<double>, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& channels, tAttributeID id, std::vector<double>& value, tStatus2& status);
// The kind of master is not a template argument: clock and trigger masters share these forms, and
// only the ID and the device names go in.
template void getMasterTimingAttribute<double, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, double& value, tStatus2& status);
template void getMasterTimingAttribute<std::uint32_t, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, std::uint32_t& value, tStatus2& status);
// Unsigned 64-bit values are instantiated for timing alone, for reading here and for writing
// below; channels and devices have no such form.
template void getMasterTimingAttribute<std::uint64_t, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, std::uint64_t& value, tStatus2& status);
template void getMasterTimingAttribute<std::int32_t, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, std::int32_t& value, tStatus2& status);
template void getMasterTimingAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, tCaseInsensitiveWString& value, tStatus2& status);
template void getMasterTimingAttribute<tNameVector, tAttributeSerializationStrategy>(
    iTask& task, const tNameList& devices, tAttributeID id, tNameVector& value, tStatus2& status);
// The timing setters take the device list last, after the status, whereas the channel and device
// setters take their names right after the task. They also have no fourth template argument.
template void setTimingAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
    iTask& task, tAttributeID id, const std::int32_t& value, tStatus2& status, const tNameList& devices);
template void setTimingAttribute<std::uint32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
    iTask& task, tAttributeID id, const std::uint32_t& value, tStatus2& status, const tNameList& devices);
template void setTimingAttribute<std::uint64_t, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
    iTask& task, tAttributeID id, const std::uint64_t& value, tStatus2& status, const tNameList& devices);
template void setTimingAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
    iTask& task, tAttributeID id, const double& value, tStatus2& status, const tNameList& devices);
// The observable timing forms exist for signed 32-bit and double values; the unsigned and 64-bit
// ones are plain only.
template void
setTimingAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kObservableFirst>(
    iTask& task, tAttributeID id, const std::int32_t& value, tStatus2& status, const tNameList& devices);
template void setTimingAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kObservableFirst>(
    iTask& task, tAttributeID id, const double& value, tStatus2& status, const tNameList& devices);
template void setTimingAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy,
                                 tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                          const tCaseInsensitiveWString& value,
                                                          tStatus2& status, const tNameList& devices);
// Timing counterpart of the channel-name setter: the same strategy and the same class, so a
// channel name is treated alike whether it is set on a channel or on the timing.
template void setTimingAttribute<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy,
                                 tAttributeClass::kObservableFirst>(iTask& task, tAttributeID id,
                                                                    const tCaseInsensitiveWString& value,
                                                                    tStatus2& status,
                                                                    const tNameList& devices);
template void setTimingAttribute<std::vector<std::int32_t>, tAttributeSerializationStrategy,
                                 tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                          const std::vector<std::int32_t>& value,
                                                          tStatus2& status, const tNameList& devices);
template void setTimingAttribute<std::vector<double>, tAttributeSerializationStrategy,
                                 tAttributeClass::kPlain>(iTask& task, tAttributeID id,
                                                          const std::vector<double>& value, tStatus2& status,
                                                          const tNameList& devices);
// Plain here, although the same value type is kObservableOnly on channels. The class depends on
// where the attribute lives, not on its type.
template void setTimingAttribute<tNameVector, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
    iTask& task, tAttributeID id, const tNameVector& value, tStatus2& status, const tNameList& devices);
// Absolute times have a writing form only; none of the getters instantiated here returns one.
template void setTimingAttribute<tSSTimeAbsolute, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
    iTask& task, tAttributeID id, const tSSTimeAbsolute& value, tStatus2& status, const tNameList& devices);
template void setDeviceMultiAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
    iTask& task, const tNameList& devices, tAttributeID id, const std::int32_t& value, tStatus2& status);
template void setDeviceMultiAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
    iTask& task, const tNameList& devices, tAttributeID id, const double& value, tStatus2& status);

// The template arguments are spelled out rather than deduced, so the function name fixes the value
// type. An argument of another arithmetic type is converted at the call without an error: -1
// arrives as 4294967295, and the 64-bit value 5000000000 arrives as 705032704.
void setChannelAttributeU32(iTask& task, const tNameList& channels, tAttributeID id, std::uint32_t value,
                            tStatus2& status) {
  setChannelAttribute<std::uint32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain, true>(
      task, channels, id, value, status);
}

// For attributes held as signed 32-bit objects. tAttribute<std::int32_t> and its unsigned
// counterpart are different classes, so the choice follows the attribute's own type and not just
// the range of the value.
void setChannelAttributeI32(iTask& task, const tNameList& channels, tAttributeID id, std::int32_t value,
                            tStatus2& status) {
  setChannelAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain, true>(
      task, channels, id, value, status);
}

// An integer argument becomes a double on entry, exactly so for any 32-bit integer, but the
// attribute must still be a double one.
void setChannelAttributeF64(iTask& task, const tNameList& channels, tAttributeID id, double value,
                            tStatus2& status) {
  setChannelAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kPlain, true>(
      task, channels, id, value, status);
}

// Must be chosen by the caller for attributes that need kObservableFirst. setChannelAttributeI32
// would accept the same arguments and take the plain path instead.
void setChannelAttributeObservableI32(iTask& task, const tNameList& channels, tAttributeID id,
                                      std::int32_t value, tStatus2& status) {
  setChannelAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kObservableFirst, true>(
      task, channels, id, value, status);
}

// The vector is a single attribute value and is handed on whole by reference; its elements are not
// shared out among the listed channels here.
void setChannelAttributeF64Vector(iTask& task, const tNameList& channels, tAttributeID id,
                                  const std::vector<double>& value, tStatus2& status) {
  setChannelAttribute<std::vector<double>, tAttributeSerializationStrategy, tAttributeClass::kPlain, true>(
      task, channels, id, value, status);
}

// For ordinary text. A value that names channels goes through setChannelAttributeChannelName,
// which has the same parameters but another strategy and class.
void setChannelAttributeString(iTask& task, const tNameList& channels, tAttributeID id,
                               const tCaseInsensitiveWString& value, tStatus2& status) {
  setChannelAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy, tAttributeClass::kPlain,
                      true>(task, channels, id, value, status);
}

void setChannelAttributeChannelName(iTask& task, const tNameList& channels, tAttributeID id,
                                    const tCaseInsensitiveWString& value, tStatus2& status) {
  setChannelAttribute<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy,
                      tAttributeClass::kObservableFirst, true>(task, channels, id, value, status);
}

// Takes a list of names as one value, under the combination that no other wrapper uses.
void setChannelAttributeStringVector(iTask& task, const tNameList& channels, tAttributeID id,
                                     const tNameVector& value, tStatus2& status) {
  setChannelAttribute<tNameVector, tAttributeSerializationStrategy, tAttributeClass::kObservableOnly, false>(
      task, channels, id, value, status);
}

// The result comes back through `value`, which the wrapper does not preset. A caller that reads it
// without checking the status should initialise it first.
void getChannelAttributeI32(iTask& task, const tNameList& channels, tAttributeID id, std::int32_t& value,
                            tStatus2& status) {
  getChannelAttribute<std::int32_t, tAttributeSerializationStrategy>(task, channels, id, value, status);
}

// Unlike the setters, the getters do not convert silently: a non-const reference binds only to a
// variable of the exact type, so passing a std::int32_t variable here does not compile.
void getChannelAttributeU32(iTask& task, const tNameList& channels, tAttributeID id, std::uint32_t& value,
                            tStatus2& status) {
  getChannelAttribute<std::uint32_t, tAttributeSerializationStrategy>(task, channels, id, value, status);
}

void getChannelAttributeF64(iTask& task, const tNameList& channels, tAttributeID id, double& value,
                            tStatus2& status) {
  getChannelAttribute<double, tAttributeSerializationStrategy>(task, channels, id, value, status);
}

// Also the way to read a string that was written through setChannelAttributeChannelName, since
// reading has no separate function for channel names.
void getChannelAttributeString(iTask& task, const tNameList& channels, tAttributeID id,
                               tCaseInsensitiveWString& value, tStatus2& status) {
  getChannelAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy>(task, channels, id, value,
                                                                                status);
}

// Fills the caller's vector by reference. The wrapper does not clear it beforehand, so what
// happens to old contents is up to the template.
void getChannelAttributeF64Vector(iTask& task, const tNameList& channels, tAttributeID id,
                                  std::vector<double>& value, tStatus2& status) {
  getChannelAttribute<std::vector<double>, tAttributeSerializationStrategy>(task, channels, id, value,
                                                                            status);
}

// The master getters take the devices before the ID, as the channel getters do with their
// channels, while the timing setters put the devices at the end.
void getMasterTimingAttributeF64(iTask& task, const tNameList& devices, tAttributeID id, double& value,
                                 tStatus2& status) {
  getMasterTimingAttribute<double, tAttributeSerializationStrategy>(task, devices, id, value, status);
}

void getMasterTimingAttributeU32(iTask& task, const tNameList& devices, tAttributeID id, std::uint32_t& value,
                                 tStatus2& status) {
  getMasterTimingAttribute<std::uint32_t, tAttributeSerializationStrategy>(task, devices, id, value, status);
}

// Needs a std::uint64_t variable; the 32-bit getter above is for another attribute class and not a
// shorter way to read the same one.
void getMasterTimingAttributeU64(iTask& task, const tNameList& devices, tAttributeID id, std::uint64_t& value,
                                 tStatus2& status) {
  getMasterTimingAttribute<std::uint64_t, tAttributeSerializationStrategy>(task, devices, id, value, status);
}

void getMasterTimingAttributeI32(iTask& task, const tNameList& devices, tAttributeID id, std::int32_t& value,
                                 tStatus2& status) {
  getMasterTimingAttribute<std::int32_t, tAttributeSerializationStrategy>(task, devices, id, value, status);
}

void getMasterTimingAttributeString(iTask& task, const tNameList& devices, tAttributeID id,
                                    tCaseInsensitiveWString& value, tStatus2& status) {
  getMasterTimingAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy>(task, devices, id, value,
                                                                                     status);
}

// Returns the names as one vector value, matching setTimingAttributeStringVector on the writing
// side.
void getMasterTimingAttributeStringVector(iTask& task, const tNameList& devices, tAttributeID id,
                                          tNameVector& value, tStatus2& status) {
  getMasterTimingAttribute<tNameVector, tAttributeSerializationStrategy>(task, devices, id, value, status);
}

// An empty `devices` is passed on like any other list; the wrapper gives it no meaning of its own.
void setTimingAttributeI32(iTask& task, tAttributeID id, std::int32_t value, tStatus2& status,
                           const tNameList& devices) {
  setTimingAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain>(task, id, value,
                                                                                             status, devices);
}

void setTimingAttributeU32(iTask& task, tAttributeID id, std::uint32_t value, tStatus2& status,
                           const tNameList& devices) {
  setTimingAttribute<std::uint32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
      task, id, value, status, devices);
}

// Keeps the full 64-bit range. Sending a large count through the 32-bit setter would cut it modulo
// 4294967296 before the template ever saw it.
void setTimingAttributeU64(iTask& task, tAttributeID id, std::uint64_t value, tStatus2& status,
                           const tNameList& devices) {
  setTimingAttribute<std::uint64_t, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
      task, id, value, status, devices);
}

void setTimingAttributeF64(iTask& task, tAttributeID id, double value, tStatus2& status,
                           const tNameList& devices) {
  setTimingAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kPlain>(task, id, value,
                                                                                       status, devices);
}

// Same parameters as setTimingAttributeI32 but kObservableFirst, so swapping the two compiles and
// changes only how the write is carried out.
void setTimingAttributeObservableI32(iTask& task, tAttributeID id, std::int32_t value, tStatus2& status,
                                     const tNameList& devices) {
  setTimingAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kObservableFirst>(
      task, id, value, status, devices);
}

// Double counterpart of the function above. An integer value passed here is converted, so the name
// and not the argument decides which form runs.
void setTimingAttributeObservableF64(iTask& task, tAttributeID id, double value, tStatus2& status,
                                     const tNameList& devices) {
  setTimingAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kObservableFirst>(
      task, id, value, status, devices);
}

void setTimingAttributeString(iTask& task, tAttributeID id, const tCaseInsensitiveWString& value,
                              tStatus2& status, const tNameList& devices) {
  setTimingAttribute<tCaseInsensitiveWString, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
      task, id, value, status, devices);
}

// Changes two things against setTimingAttributeString at once, the strategy and the attribute
// class; replacing just one would give a combination that is not instantiated above.
void setTimingAttributeChannelName(iTask& task, tAttributeID id, const tCaseInsensitiveWString& value,
                                   tStatus2& status, const tNameList& devices) {
  setTimingAttribute<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy,
                     tAttributeClass::kObservableFirst>(task, id, value, status, devices);
}

// Signed 32-bit lists can be written to timing attributes only; neither the channel nor the device
// wrappers have a counterpart.
void setTimingAttributeI32Vector(iTask& task, tAttributeID id, const std::vector<std::int32_t>& value,
                                 tStatus2& status, const tNameList& devices) {
  setTimingAttribute<std::vector<std::int32_t>, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
      task, id, value, status, devices);
}

void setTimingAttributeF64Vector(iTask& task, tAttributeID id, const std::vector<double>& value,
                                 tStatus2& status, const tNameList& devices) {
  setTimingAttribute<std::vector<double>, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
      task, id, value, status, devices);
}

// Uses the plain class, so it is not a model for setChannelAttributeStringVector, which takes the
// same value type.
void setTimingAttributeStringVector(iTask& task, tAttributeID id, const tNameVector& value, tStatus2& status,
                                    const tNameList& devices) {
  setTimingAttribute<tNameVector, tAttributeSerializationStrategy, tAttributeClass::kPlain>(task, id, value,
                                                                                            status, devices);
}

// The time is passed through unchanged by reference; no conversion or time-zone handling happens
// at this level.
void setTimingAttributeTime(iTask& task, tAttributeID id, const tSSTimeAbsolute& value, tStatus2& status,
                            const tNameList& devices) {
  setTimingAttribute<tSSTimeAbsolute, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
      task, id, value, status, devices);
}

// Device attributes have wrappers for signed 32-bit and double values only, and only for writing.
// Another type needs its own instantiation as well as its own function.
void setDeviceMultiAttributeI32(iTask& task, const tNameList& devices, tAttributeID id, std::int32_t value,
                                tStatus2& status) {
  setDeviceMultiAttribute<std::int32_t, tAttributeSerializationStrategy, tAttributeClass::kPlain>(
      task, devices, id, value, status);
}

void setDeviceMultiAttributeF64(iTask& task, const tNameList& devices, tAttributeID id, double value,
                                tStatus2& status) {
  setDeviceMultiAttribute<double, tAttributeSerializationStrategy, tAttributeClass::kPlain>(task, devices, id,
                                                                                            value, status);
}

}  // namespace nQWMSAI100
