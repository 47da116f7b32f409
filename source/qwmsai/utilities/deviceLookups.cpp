#include "qwmsai/utilities/deviceLookups.h"

#include <cstdio>
#include <new>

#include "qwkvra/physicalChannelUsages.h"
#include "qwkvra/status/general.h"
#include "qwkvra/storageClasses.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

constexpr std::u16string_view kGeneratedItemName = u"MovraGeneratedItemName";

}  // namespace

void queryDeviceGUIDByDeviceName(const nQWMS100::tURL& url, const tCaseInsensitiveWString& device,
                                 tSSGUID& guid, tStatus2& status) {
  if (status.isFatal()) return;
  guid = tSSGUID{};
  nQWMS100::tStorageSessionPtr session(url, status);
  if (status.isFatal()) return;
  nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
  nQWMS100::nStorageSessionMultiClass::getObjectGUIDFromNameInNamespace(
      reader, nQWKVRA100::tStorageClass::Device, device, guid, status);
}

bool getPhysicalChannelUsageMask(std::uint32_t query, const nQWTVC100::tPhysicalChannelInfo& channel,
                                 std::uint32_t& mask, tStatus2& status) {
  if (status.isFatal()) return false;
  bool terminalMatch = true;
  if (query & kTerminalKindBitsAny) {
    const std::uint32_t kind = channel.getTerminalKind();
    const std::uint32_t bit = kind < std::size(kTerminalKindBits) ? kTerminalKindBits[kind] : 0;
    mask |= bit;
    terminalMatch = (query & bit) != 0;
  }
  if (!(query & kUsageBitsAny)) return terminalMatch;
  std::uint32_t found = 0;
  try {
    const std::vector<std::uint32_t> usages = channel.getUsageTypes();
    for (std::uint32_t usage : usages)
      for (const tUsageTypeRow& row : kUsageTypeRows)
        if (usage >= row.first && usage <= row.last)
          found |= row.portBit && channel.isPort() ? row.portBit : row.bit;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return false;
  }
  mask |= found;
  return (query & found) != 0 && terminalMatch;
}

void appendItemNumber(std::u16string& text, std::uint64_t number) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%llX", static_cast<unsigned long long>(number));
  text.append(digits, digits + std::char_traits<char>::length(digits));
}

void appendNextItemNumber(std::u16string& text, tStatus2& status) {
  if (status.isFatal()) return;
  const std::uint64_t number = tTaskSyncManager::getInstance()->getNextTaskNumber(status);
  if (status.isFatal()) return;
  try {
    appendItemNumber(text, number);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void makeGeneratedItemName(tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    std::u16string text(kGeneratedItemName);
    appendNextItemNumber(text, status);
    if (status.isNotFatal()) name = tCaseInsensitiveWString(std::move(text));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMSAI100
