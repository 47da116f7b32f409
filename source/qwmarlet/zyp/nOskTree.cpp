#include "qwmarlet/zyp/nOskTree.h"

#include <vector>

#include "qwkvra/deviceTree.h"
#include "qwkvra/status/devices.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwosku/memory.h"

namespace nQWKVRF100::nQWMARLET_1_0::nOskTree {
namespace {

constexpr std::uint32_t kGUIDSize = sizeof(tSSGUID);
static_assert(kGUIDSize == 16);

bool isAcceptedKind(std::uint32_t kind) {
  return kind == kDeviceKindSpaceOlv || kind == kDeviceKindMovx || kind == kDeviceKindUser;
}

}  // namespace

void getDeviceGUID(const iDevice* device, std::uint32_t selector, tSSGUID& guid, tStatus2& status) {
  if (!device) return raise(status, kErrorMissingObject);
  if (status.isFatal()) return;
  nQWOSK100::tAttributeBlock* block = device->getAttribute(selector, &status.code);
  if (!block) {
    if (status.isNotFatal()) raise(status, kErrorDeviceAttributeMissing);
    return;
  }
  // A block too short for a GUID would be read past its end.
  if (block->size < kGUIDSize)
    raise(status, kErrorDeviceAttributeMissing);
  else
    nQWOSK100::pimmCopyMemory(block->data(), &guid, kGUIDSize);
  nQWOSK100::pimmFreeMemory(block);
}

void setDeviceGUID(iDevice* device, std::uint32_t selector, const tSSGUID& guid, std::uint32_t flags,
                   tStatus2& status) {
  if (!device) return raise(status, kErrorMissingObject);
  if (status.isFatal()) return;
  nQWOSK100::tAttributeBlock* block = nQWOSK100::tAttributeBlock::allocate(flags, kGUIDSize, &status.code);
  if (!block) return;
  nQWOSK100::pimmCopyMemory(&guid, block->data(), kGUIDSize);
  device->setAttribute(selector, block, &status.code);
  nQWOSK100::pimmFreeMemory(block);
}

void findDeviceByGUID(const tSSGUID& guid, std::uint32_t selector, iDevice*& device, tStatus2& status) {
  device = nullptr;
  if (status.isFatal()) return;
  nQWOSK100::tDeviceList list;
  nQWOSK100::iDeviceTree::getDeviceTree()->getDevices(list, kDeviceListAll, 0, 0, &status.code);
  std::vector<iDevice*> devices(list.devices, list.devices + (list.devices ? list.count : 0));
  nQWOSK100::pimmFreeMemory(list.devices);
  if (status.isFatal()) return;

  for (iDevice* candidate : devices) {
    tStatus2 local;
    if (status.code != 0) local = status;
    if (!isAcceptedKind(candidate->getKind(0, &local.code))) continue;
    tSSGUID found;
    getDeviceGUID(candidate, selector, found, local);
    if (local.isNotFatal() && found == guid) {
      device = candidate;
      return;
    }
  }
  if (status.code == 0) raise(status, kWarningDeviceNotFound);
}

}  // namespace nQWKVRF100::nQWMARLET_1_0::nOskTree
