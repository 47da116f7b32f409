/*
 * Translates between names and table indices, so that saved attributes can refer to a channel or
 * scale by number. Both directions choose a table in the same order: the channel specification at
 * hand, then the task specification, then the task's own tables. An index is therefore meaningful
 * only with the table it was made from.
 */
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwms/specifications/tChannelSpecification.h"
#include "qwms/specifications/tChannelTaskSpecification.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;
using tTable = nQWMEL200::iChannelTaskFacade::tTable;

namespace {

// Lives as long as the program, so the error paths can return a reference to it.
const tCaseInsensitiveWString kNoName;

}  // namespace

// The tables of the specification being saved or restored; outside a save or a restore the task's own
// tables, so that channel-name and scale-name attributes can be exported and imported at any time.
std::uint32_t tChannelTaskExpertData::translateFromNameToTableIndex(const tCaseInsensitiveWString& name,
                                                                    tTable table, tStatus2& status) {
  if (status.isFatal()) return 0;
  const bool scales = table == tTable::kScaleNameTable;
  // A global channel keeps its custom scale name in a field of its own.
  if (scales && _channelSpecificationBeingSaved) return 0;
  std::vector<tCaseInsensitiveWString>* names = nullptr;
  if (!scales && _channelSpecificationBeingSaved)
    names = &_channelSpecificationBeingSaved->getChannelNameTableRef(status);
  else if (_taskSpecificationBeingSaved)
    names = scales ? &_taskSpecificationBeingSaved->getScaleNameTableRef(status)
                   : &_taskSpecificationBeingSaved->getChannelNameTableRef(status);
  else
    names = scales ? &_ownScaleNameTable : &_ownChannelNameTable;
  if (status.isFatal()) return 0;
  // Linear search, then append. With a table of "a" and "b", the name "b" gives 1 and "c" is added
  // and gives 2. Entries are never moved here, so indices handed out earlier stay valid. A result
  // of 0 can also mean failure, which only the status tells apart.
  std::uint32_t index = 0;
  for (const tCaseInsensitiveWString& each : *names) {
    if (each == name) return index;
    ++index;
  }
  try {
    names->push_back(name);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return 0;
  }
  return index;
}

const tCaseInsensitiveWString& tChannelTaskExpertData::translateFromTableIndexToName(std::uint32_t index,
                                                                                     tTable table,
                                                                                     tStatus2& status) {
  if (status.isFatal()) return kNoName;
  const bool scales = table == tTable::kScaleNameTable;
  // Counterpart of the fixed 0 on saving: the index is ignored, because the channel specification
  // holds a single custom scale name.
  if (scales && _channelSpecificationBeingRestored)
    return _channelSpecificationBeingRestored->getCustomScaleName(status);
  const std::vector<tCaseInsensitiveWString>* names = nullptr;
  if (!scales && _channelSpecificationBeingRestored)
    names = &_channelSpecificationBeingRestored->getChannelNameTable(status);
  else if (_taskSpecificationBeingRestored)
    names = scales ? &_taskSpecificationBeingRestored->getScaleNameTableRef(status)
                   : &_taskSpecificationBeingRestored->getChannelNameTableRef(status);
  else
    names = scales ? &_ownScaleNameTable : &_ownChannelNameTable;
  if (status.isFatal()) return kNoName;
  // The index may come from stored data, so it is checked before use. An empty table rejects every
  // index, including 0.
  if (index >= names->size()) {
    raise(status, kErrorInvalidArgument);
    return kNoName;
  }
  return (*names)[index];
}

}  // namespace nQWMAS100
