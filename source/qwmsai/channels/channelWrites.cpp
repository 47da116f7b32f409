#include "qwmsai/channels/channelWrites.h"

#include <new>

#include "qwkvra/status/all.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwmarlet/reportItems.h"
#include "qwmas/interfaces/channelInterfaces.h"
#include "qwmel/attributes/tAttributeObservable.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;
using nQWMEL200::tAttributeObservable;

nQWMAS100::iChannelManager* getChannelManager(nQWMAS100::iTask& task, tStatus2& status) {
  return queryTaskInterface<nQWMAS100::iChannelManager>(task, kErrorTaskInterfaceMissing, status);
}

void markTaskNotVerified(nQWMAS100::iTask& task, tStatus2& status) {
  if (status.isFatal()) return;
  auto* state = queryTaskInterface<nQWMAS100::iAttributeStateFacade>(task, kErrorWrongClass, status);
  if (state) state->setNotVerified(status);
}

namespace nChannelWrites {

namespace {

/// Names the channel of the attribute at `index` in the error that the status holds.
void nameFailingChannel(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id, std::size_t index,
                        tStatus2& status) {
  tStatus2 own;
  auto* expander = queryTaskInterface<nQWMAS100::iChannelContextExpander>(task, 0, own);
  if (!expander || !status.editDescription()) return;
  tNameList names;
  try {
    if (channels.empty())
      expander->expandChannelContext(id, names, own);
    else
      expander->expandChannelContext(id, channels, names, own);
  } catch (const std::bad_alloc&) {
    return;
  }
  if (own.isFatal() || index >= names.size()) return;
  auto name = names.begin();
  std::advance(name, static_cast<std::ptrdiff_t>(index));
  nQWKVRF100::addChannelNameReportItem(status.editDescription(), std::u16string(name->view()));
}

template <class T, class S>
bool isUnchanged(const tAttribute<T, S>& attribute, const T& value) {
  return attribute.getValueState() == nQWMEL200::kValueStateUserDesired &&
         attribute.getUserDesiredValue() == value && !attribute.getCommittalStrategy();
}

/// Sets one attribute object; true when the task must be verified again.
template <class T, class S, tClassChoice choice>
bool setOne(iAttribute* object, const T& value, tStatus2& status) {
  if constexpr (choice != tClassChoice::kPlain) {
    if (auto* observable = nQWOBK100::classCast<tAttributeObservable<T, S>>(object))
      return observable->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status) != 0;
  }
  if constexpr (choice != tClassChoice::kObservableOnly) {
    if (auto* plain = nQWOBK100::classCast<tAttribute<T, S>>(object)) {
      if (isUnchanged(*plain, value)) return false;
      return plain->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, value, status) != 0;
    }
  }
  raise(status, kErrorWrongClass);
  return false;
}

}  // namespace

template <class T, class S, tClassChoice choice>
void set(nQWMAS100::iTask& task, const tNameList& channels, tAttributeID id, const T& value,
         tStatus2& status) {
  if (status.isFatal()) return;
  auto* manager = queryTaskInterface<nQWMAS100::iChannelManager>(task, kErrorAttributeNotSupported, status);
  if (!manager) return;
  nQWMEL200::tAttributeList attributes;
  nQWMAS100::tAttributeTransactionList transactions;
  try {
    if (channels.empty())
      manager->getChannelAttributesAndTransactions(id, attributes, transactions, status);
    else
      manager->getChannelAttributesAndTransactions(channels, id, attributes, transactions, status);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  // Begin every transaction; on a failure end those already begun, newest first.
  for (std::size_t begun = 0; begun < transactions.size(); ++begun) {
    transactions[begun]->beginTransaction(id, status);
    if (status.isNotFatal()) continue;
    while (begun-- > 0) {
      tStatus2 discarded;
      transactions[begun]->endTransaction(id, discarded);
    }
    return;
  }
  bool changed = false;
  std::size_t index = 0;
  for (iAttribute* object : attributes) {
    if (status.isFatal()) break;
    changed |= setOne<T, S, choice>(object, value, status);
    if (status.isFatal()) nameFailingChannel(task, channels, id, index, status);
    ++index;
  }
  if (changed) markTaskNotVerified(task, status);
  tStatus2 ending;
  for (nQWMEL200::iAttributeTransaction* transaction : transactions) {
    tStatus2 one;
    transaction->endTransaction(id, one);
    nQWKVRF100::merge(ending, one);
  }
  nQWKVRF100::merge(status, ending);
}

using nQWMEL200::tAttributeSerializationStrategy;
using nQWMEL200::tChannelNameAttributeSerializationStrategy;
using nQWMEL200::tScaleNameAttributeSerializationStrategy;

template void set<std::int32_t>(nQWMAS100::iTask&, const tNameList&, tAttributeID, const std::int32_t&,
                                tStatus2&);
template void set<std::int32_t, tAttributeSerializationStrategy, tClassChoice::kObservableFirst>(
    nQWMAS100::iTask&, const tNameList&, tAttributeID, const std::int32_t&, tStatus2&);
template void set<std::uint32_t>(nQWMAS100::iTask&, const tNameList&, tAttributeID, const std::uint32_t&,
                                 tStatus2&);
template void set<double>(nQWMAS100::iTask&, const tNameList&, tAttributeID, const double&, tStatus2&);
template void set<std::vector<double>>(nQWMAS100::iTask&, const tNameList&, tAttributeID,
                                       const std::vector<double>&, tStatus2&);
template void set<tCaseInsensitiveWString>(nQWMAS100::iTask&, const tNameList&, tAttributeID,
                                           const tCaseInsensitiveWString&, tStatus2&);
template void set<tCaseInsensitiveWString, tChannelNameAttributeSerializationStrategy,
                  tClassChoice::kObservableFirst>(nQWMAS100::iTask&, const tNameList&, tAttributeID,
                                                  const tCaseInsensitiveWString&, tStatus2&);
template void set<tCaseInsensitiveWString, tScaleNameAttributeSerializationStrategy,
                  tClassChoice::kObservableFirst>(nQWMAS100::iTask&, const tNameList&, tAttributeID,
                                                  const tCaseInsensitiveWString&, tStatus2&);

}  // namespace nChannelWrites

}  // namespace nQWMSAI100
