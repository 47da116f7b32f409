#include "qwmsts/deviceGUIDs.h"

#include <cstring>

#include "qwkvra/deviceTree.h"
#include "qwmarlet/zyp/nOskTree.h"
#include "qwmarlet/zyp/tOskDeviceTreeLockHelper.h"
#include "qwosku/memory.h"

namespace nQWMSTS100 {
namespace {

namespace nOskTree = nQWKVRF100::nQWMARLET_1_0::nOskTree;

static_assert(sizeof(_GUID) == 16 && sizeof(tSSGUID) == 16);

void setU32Attribute(iDevice& device, std::uint32_t selector, std::uint32_t value, tStatus2& status) {
  nQWOSK100::tAttributeBlock* block = nQWOSK100::tAttributeBlock::allocate(0, sizeof value, &status.code);
  if (!block) return;
  std::memcpy(block->data(), &value, sizeof value);
  device.setAttribute(selector, block, &status.code);
  nQWOSK100::pimmFreeMemory(block);
}

}  // namespace

void convertGUIDToSSGUID(const _GUID& guid, tSSGUID& converted, tStatus2& status) {
  if (status.isNotFatal()) nQWOSK100::pimmCopyMemory(&guid, &converted, sizeof converted);
}

void convertSSGUIDToGUID(const tSSGUID& guid, _GUID& converted, tStatus2& status) {
  if (status.isNotFatal()) nQWOSK100::pimmCopyMemory(&guid, &converted, sizeof converted);
}

void getOskDeviceFromGuid(const tSSGUID& guid, tGuidSelector selector, iDevice*& device, tStatus2& status) {
  nOskTree::findDeviceByGUID(guid, selector, device, status);
}

void getOskDeviceFromGuid(const nQWOBK100::tGUID& guid, tGuidSelector selector, iDevice*& device,
                          tStatus2& status) {
  nOskTree::findDeviceByGUID(guid.value, selector, device, status);
}

void getGuidFromOskDevice(const iDevice* device, tGuidSelector selector, tSSGUID& guid, tStatus2& status) {
  if (status.isFatal()) return;
  tSSGUID read;
  nOskTree::getDeviceGUID(device, selector, read, status);
  if (status.isNotFatal()) guid = read;
}

void getGuidFromOskDevice(const iDevice* device, tGuidSelector selector, nQWOBK100::tGUID& guid,
                          tStatus2& status) {
  getGuidFromOskDevice(device, selector, guid.value, status);
}

void setGuidForDevice(iDevice* device, tGuidSelector selector, const tSSGUID& guid, std::uint32_t flags,
                      tStatus2& status) {
  if (status.isFatal()) return;
  nOskTree::setDeviceGUID(device, selector, guid, flags, status);
}

void setGuidForDevice(iDevice* device, tGuidSelector selector, const nQWOBK100::tGUID& guid,
                      std::uint32_t flags, tStatus2& status) {
  setGuidForDevice(device, selector, guid.value, flags, status);
}

void setSerialsForDeviceWithGUID(const _GUID& guid, std::uint32_t firstSerial, std::uint32_t secondSerial,
                                 tStatus2& status) {
  nQWKVRF100::nQWMARLET_1_0::tOskDeviceTreeLockHelper helper;
  nQWOSK100::iDeviceTree* tree = nQWOSK100::iDeviceTree::getDeviceTree();
  std::int32_t registration = 0;
  tree->registerDeviceRemovedObserver(&helper, &registration);

  helper.enter();
  if (status.isNotFatal()) {
    tSSGUID wanted;
    convertGUIDToSSGUID(guid, wanted, status);
    iDevice* device = nullptr;
    nOskTree::findDeviceByGUID(wanted, kDeviceAttributeGUID, device, status);
    if (device && status.isNotFatal()) {
      setU32Attribute(*device, kDeviceAttributeFirstSerial, firstSerial, status);
      setU32Attribute(*device, kDeviceAttributeSecondSerial, secondSerial, status);
    }
  }
  helper.leave();

  if (registration >= 0) {
    std::int32_t ignored = 0;
    tree->unregisterDeviceRemovedObserver(&helper, &ignored);
  }
}

}  // namespace nQWMSTS100
