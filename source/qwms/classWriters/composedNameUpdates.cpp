// The names that are built from another object's name: a bank's from its device's, a physical channel's
// from its device's, module's or bank's.

#include "qwkvra/modularChassis.h"
#include "qwkvra/storageAttributes.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classWriters/classWriters.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using tString = tCaseInsensitiveWString;

void tStorageSessionClassWriterTerravoxBank::updateForRenamedObject(
    tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tString& oldName,
    const tString& newName, std::uint32_t propagate, tStatus2& status) const {
  tStorageSessionClassWriterHardware::updateForRenamedObject(writer, object, oldName, newName, propagate,
                                                             status);
  if (status.isFatal() || writer.getStorageClassForObject(object, status) != tStorageClass::TerravoxDevice)
    return;
  tGUIDList banks;
  writer.appendObjectsForStorageClass(tStorageClass::TerravoxBank, banks, status);
  for (const tSSGUID& bank : banks) {
    if (status.isFatal()) return;
    tStatus2 own;
    tString device, renamed;
    writer.getAttributeString(bank, kAttrTerravoxBankDeviceName, device, own);
    const std::uint32_t number = writer.getAttributeU32(bank, kAttrTerravoxBankSlot, own);
    makeBankName(newName, number, renamed, own);
    if (own.isFatal() || device != oldName) continue;
    writer.setAttributeString(bank, kAttrTerravoxBankDeviceName, newName, status);
    writer.setName(bank, renamed, propagate, status);
  }
}

void tStorageSessionClassWriterPhysicalChannel::updateForRenamedObject(
    tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tString& oldName,
    const tString& newName, std::uint32_t propagate, tStatus2& status) const {
  tStorageSessionClassWriterHardware::updateForRenamedObject(writer, object, oldName, newName, propagate,
                                                             status);
  if (status.isFatal()) return;
  switch (writer.getStorageClassForObject(object, status)) {
    case tStorageClass::Device:
    case tStorageClass::LMBRModule:
    case tStorageClass::KDMModule:
    case tStorageClass::ZMODModule:
    case tStorageClass::TerravoxBank:
      break;
    default:
      return;
  }
  tGUIDList channels;
  writer.appendObjectsForStorageClass(tStorageClass::PhysicalChannel, channels, status);
  for (const tSSGUID& channel : channels) {
    if (status.isFatal()) return;
    tStatus2 own;
    tString name, device, rest, renamed;
    writer.getAttributeString(channel, kAttrPhysicalChannelName, name, own);
    splitAtSlashStrict(name, device, rest, own);
    if (own.isFatal() || device != oldName) continue;
    joinWithSlash(newName, rest, renamed, status);
    writer.setAttributeString(channel, kAttrPhysicalChannelName, renamed, status);
  }
}

}  // namespace nQWMS100
