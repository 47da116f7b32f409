#pragma once

/// Writes one setting on a task's channels: the attribute objects of an ID on the listed channels (all
/// channels for an empty list) are set, inside the channels' attribute transactions, to a user-desired
/// value; the first failure ends the writes and names its channel; a change marks the task's attributes
/// not verified. Channel creation writes every setting through these. Every function does nothing when
/// the status already holds an error. Used by the task's one caller thread.

#include <cstdint>
#include <vector>

#include "qwkvra/rows.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/attributes/serializationStrategies.h"
#include "qwmel/interfaces/experts.h"

namespace nQWMAS100 {
class iChannelManager;
}

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMEL200::tNameList;
using nQWSDX100::tStatus2;

/// The task's interface of class `T`, or null: `absent` (0 for none) when the task offers none, -89000
/// when what it offers is not a `T`.
template <class T>
T* queryTaskInterface(nQWMAS100::iTask& task, std::int32_t absent, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tObject* found = task.queryInterface(T::staticGetClass(ignored), status);
  if (status.isFatal()) return nullptr;
  if (!found) {
    if (absent) nQWKVRF100::raise(status, absent);
    return nullptr;
  }
  T* cast = nQWOBK100::classCast<T>(found);
  if (!cast) nQWKVRF100::raise(status, kErrorWrongClass);
  return cast;
}

/// The task's channel manager; -200092 when it has none.
nQWMAS100::iChannelManager* getChannelManager(nQWMAS100::iTask& task, tStatus2& status);

/// Marks the task's attributes not verified; -89000 when the task has no attribute state.
void markTaskNotVerified(nQWMAS100::iTask& task, tStatus2& status);

namespace nChannelWrites {

/// Which attribute classes a write accepts: the plain class of the value type and strategy, or the
/// observable class first, or the observable class only.
enum class tClassChoice : std::uint32_t { kPlain, kObservableFirst, kObservableOnly };

template <class T, class S = nQWMEL200::tAttributeSerializationStrategy,
          tClassChoice choice = tClassChoice::kPlain>
void set(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id, const T& value,
         tStatus2& status);

extern template void set<std::int32_t>(nQWMAS100::iTask&, const tNameList&, tAttributeID, const std::int32_t&,
                                       tStatus2&);
extern template void set<std::int32_t, nQWMEL200::tAttributeSerializationStrategy,
                         tClassChoice::kObservableFirst>(nQWMAS100::iTask&, const tNameList&, tAttributeID,
                                                         const std::int32_t&, tStatus2&);
extern template void set<std::uint32_t>(nQWMAS100::iTask&, const tNameList&, tAttributeID,
                                        const std::uint32_t&, tStatus2&);
extern template void set<double>(nQWMAS100::iTask&, const tNameList&, tAttributeID, const double&, tStatus2&);
extern template void set<std::vector<double>>(nQWMAS100::iTask&, const tNameList&, tAttributeID,
                                              const std::vector<double>&, tStatus2&);
extern template void set<tCaseInsensitiveWString>(nQWMAS100::iTask&, const tNameList&, tAttributeID,
                                                  const tCaseInsensitiveWString&, tStatus2&);
extern template void set<tCaseInsensitiveWString, nQWMEL200::tChannelNameAttributeSerializationStrategy,
                         tClassChoice::kObservableFirst>(nQWMAS100::iTask&, const tNameList&, tAttributeID,
                                                         const tCaseInsensitiveWString&, tStatus2&);
extern template void set<tCaseInsensitiveWString, nQWMEL200::tScaleNameAttributeSerializationStrategy,
                         tClassChoice::kObservableFirst>(nQWMAS100::iTask&, const tNameList&, tAttributeID,
                                                         const tCaseInsensitiveWString&, tStatus2&);

}  // namespace nChannelWrites

/// The typed writes that channel creation names.
inline void setChannelI32(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                          std::int32_t value, tStatus2& status) {
  nChannelWrites::set<std::int32_t>(task, channels, id, value, status);
}
inline void setChannelObservableI32(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                                    std::int32_t value, tStatus2& status) {
  nChannelWrites::set<std::int32_t, nQWMEL200::tAttributeSerializationStrategy,
                      nChannelWrites::tClassChoice::kObservableFirst>(task, channels, id, value, status);
}
inline void setChannelU32(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                          std::uint32_t value, tStatus2& status) {
  nChannelWrites::set<std::uint32_t>(task, channels, id, value, status);
}
inline void setChannelF64(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id, double value,
                          tStatus2& status) {
  nChannelWrites::set<double>(task, channels, id, value, status);
}
inline void setChannelF64Vector(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                                const std::vector<double>& value, tStatus2& status) {
  nChannelWrites::set<std::vector<double>>(task, channels, id, value, status);
}
inline void setChannelString(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                             const tCaseInsensitiveWString& value, tStatus2& status) {
  nChannelWrites::set<tCaseInsensitiveWString>(task, channels, id, value, status);
}
/// A text that names channels of the task.
inline void setChannelChannelName(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id,
                                  const tCaseInsensitiveWString& value, tStatus2& status) {
  nChannelWrites::set<tCaseInsensitiveWString, nQWMEL200::tChannelNameAttributeSerializationStrategy,
                      nChannelWrites::tClassChoice::kObservableFirst>(task, channels, id, value, status);
}

}  // namespace nQWMSAI100
