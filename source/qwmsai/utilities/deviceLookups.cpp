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

void makeGeneratedItemName(tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  const std::uint64_t number = tTaskSyncManager::getInstance()->getNextTaskNumber(status);
  if (status.isFatal()) return;
  const auto upper = static_cast<std::uint32_t>(number >> 32);
  const auto lower = static_cast<std::uint32_t>(number);
  char digits[19];
  if (upper == 0)
    std::snprintf(digits, sizeof digits, "%X", lower);
  else
    std::snprintf(digits, sizeof digits, "%X%08X", upper, lower);
  try {
    std::u16string text(kGeneratedItemName);
    for (const char* digit = digits; *digit; ++digit) text.push_back(static_cast<char16_t>(*digit));
    name = tCaseInsensitiveWString(std::move(text));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMSAI100
