// The renames and deletions that hardware writers follow where a name of their own is built from another
// object's name, or where they keep lists of names: accessories, banks, physical channels, TEDS channel
// lists, cable device lists, device dependency lists and module port lists.

#include <algorithm>
#include <initializer_list>

#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/modularChassis.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/switchNumbers.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classWriters/classWriters.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::makePortName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::parsePortName;
using tNames = std::vector<tCaseInsensitiveWString>;
using enum tStorageClass;

namespace {

/// An unused port of a module's port list.
const tCaseInsensitiveWString kNoPort(u"None");

/// Whether the renamed or deleted object is of one of the classes.
bool isOneOf(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
             std::initializer_list<tStorageClass> classes, tStatus2& status) {
  if (status.isFatal()) return false;
  const tStorageClass storageClass = writer.getStorageClassForObject(object, status);
  return status.isNotFatal() && std::find(classes.begin(), classes.end(), storageClass) != classes.end();
}

tGUIDList objectsOf(tStorageSessionWriterWithLock& writer, tStorageClass storageClass, tStatus2& status) {
  tGUIDList objects;
  writer.appendObjectsForStorageClass(storageClass, objects, status);
  return objects;
}

/// "owner/rest" with the old owner becomes "new/rest"; false for anything else, also a text without "/".
bool renameOwner(tCaseInsensitiveWString& entry, const tCaseInsensitiveWString& oldName,
                 const tCaseInsensitiveWString& newName, tStatus2& status) {
  tStatus2 own;
  tCaseInsensitiveWString owner, rest;
  splitAtSlashStrict(entry, owner, rest, own);
  if (own.isFatal() || owner != oldName) return false;
  joinWithSlash(newName, rest, entry, status);
  return true;
}

/// The port count of the module's class; a class without one has none.
std::uint32_t portCountOf(tStorageSessionWriterWithLock& writer, const tSSGUID& module, tStatus2& status) {
  tSSGUID classID;
  writer.getClassIDForObject(module, classID, status);
  std::uint32_t ports = 0;
  tStatus2 own = status;
  nReaderSupport::readCapability(writer, classID, kAttrModulePortCount, ports, own);
  if (own.code == kErrorNoSuchCapability) return 0;
  nQWKVRF100::merge(status, own);
  return status.isFatal() ? 0 : ports;
}

/// Rewrites every used port entry of every module whose class has ports, by `change` (which answers
/// whether it changed the entry). The walk stops at the first failure.
template <class Change>
void rewritePorts(tStorageSessionWriterWithLock& writer, tStatus2& status, const Change& change) {
  for (const tSSGUID& module : objectsOf(writer, ZMODModule, status)) {
    if (status.isFatal() || portCountOf(writer, module, status) == 0) continue;
    tNames ports;
    writer.getAttributeStringVtr(module, kAttrModulePortLinks, ports, status);
    bool changed = false;
    for (tCaseInsensitiveWString& port : ports) {
      if (status.isFatal()) return;
      if (port == kNoPort) continue;
      tCaseInsensitiveWString owner, rest;
      std::uint32_t number = 0;
      parsePortName(port, owner, rest, number, status);
      if (status.isNotFatal() && change(owner, number, port)) changed = true;
    }
    if (changed && status.isNotFatal())
      writer.setAttributeStringVtr(module, kAttrModulePortLinks, ports, status);
  }
}

}  // namespace

void tStorageSessionClassWriterAccessory::updateForRenamedObject(
    tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tCaseInsensitiveWString& oldName,
    const tCaseInsensitiveWString& newName, std::uint32_t propagate, tStatus2& status) const {
  if (!isOneOf(writer, object, {Device, LMBRModule, ZMODModule}, status)) return;
  for (const tSSGUID& accessory : objectsOf(writer, Accessory, status)) {
    if (status.isFatal()) return;
    tStatus2 own;
    tCaseInsensitiveWString name, first, device, renamed;
    writer.getAttributeString(accessory, kAttrSecondaryObjectName, name, own);
    if (own.isFatal()) continue;
    std::uint32_t number = 0;
    splitNamesAndNumberAtSlashes(name, first, device, number);
    if (device != oldName) continue;
    joinNamesAndNumberWithSlashes(first, newName, number, renamed);
    writer.setStringAttributeValue(accessory, kAttrSecondaryObjectName, renamed, status);
  }
  tStorageSessionClassWriterHardware::updateForRenamedObject(writer, object, oldName, newName, propagate,
                                                             status);
}

void tStorageSessionClassWriterTerravoxBank::updateForRenamedObject(
    tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tCaseInsensitiveWString& oldName,
    const tCaseInsensitiveWString& newName, std::uint32_t propagate, tStatus2& status) const {
  if (!isOneOf(writer, object, {TerravoxDevice}, status)) return;
  for (const tSSGUID& bank : objectsOf(writer, TerravoxBank, status)) {
    if (status.isFatal()) return;
    tStatus2 own = status;
    tCaseInsensitiveWString device, name;
    writer.getAttributeString(bank, kAttrTerravoxBankDeviceName, device, own);
    const std::uint32_t number = writer.getAttributeU32(bank, kAttrTerravoxBankSlot, own);
    makeBankName(newName, number, name, own);
    if (own.isFatal() || device != oldName) continue;
    writer.setAttributeString(bank, kAttrTerravoxBankDeviceName, newName, status);
    writer.setName(bank, name, propagate, status);
  }
}

void tStorageSessionClassWriterPhysicalChannel::updateForRenamedObject(
    tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tCaseInsensitiveWString& oldName,
    const tCaseInsensitiveWString& newName, std::uint32_t propagate, tStatus2& status) const {
  if (!isOneOf(writer, object, {Device, LMBRModule, KDMModule, ZMODModule, TerravoxBank}, status)) return;
  for (const tSSGUID& channel : objectsOf(writer, PhysicalChannel, status)) {
    if (status.isFatal()) return;
    tStatus2 own;
    tCaseInsensitiveWString name;
    writer.getAttributeString(channel, kAttrPhysicalChannelName, name, own);
    if (own.isNotFatal() && renameOwner(name, oldName, newName, status))
      writer.setAttributeString(channel, kAttrPhysicalChannelName, name, status);
  }
  tStorageSessionClassWriterHardware::updateForRenamedObject(writer, object, oldName, newName, propagate,
                                                             status);
}

void tStorageSessionClassWriterTEDSInterface::updateForRenamedObject(
    tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tCaseInsensitiveWString& oldName,
    const tCaseInsensitiveWString& newName, std::uint32_t propagate, tStatus2& status) const {
  tStorageSessionClassWriterHardware::updateForRenamedObject(writer, object, oldName, newName, propagate,
                                                             status);
  if (!isOneOf(writer, object, {Device, LMBRModule, KDMModule, ZMODModule}, status)) return;
  for (const tSSGUID& interface : objectsOf(writer, TEDSInterface, status)) {
    if (status.isFatal()) return;
    tStatus2 own;
    tNames channels;
    writer.getAttributeStringVtr(interface, kAttrTEDSInterfaceChannels, channels, own);
    if (own.isFatal()) continue;
    bool changed = false;
    for (tCaseInsensitiveWString& channel : channels)
      changed |= renameOwner(channel, oldName, newName, status);
    if (changed && status.isNotFatal())
      writer.setAttributeStringVtr(interface, kAttrTEDSInterfaceChannels, channels, status);
  }
}

void tStorageSessionClassWriterQLNKCable::updateForRenamedObject(
    tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tCaseInsensitiveWString& oldName,
    const tCaseInsensitiveWString& newName, std::uint32_t propagate, tStatus2& status) const {
  tStorageSessionClassWriterHardware::updateForRenamedObject(writer, object, oldName, newName, propagate,
                                                             status);
  if (!isOneOf(writer, object, {Device}, status)) return;
  for (const tSSGUID& cable : objectsOf(writer, QLNKCable, status)) {
    if (status.isFatal()) return;
    tStatus2 own;
    tNames devices;
    writer.getAttributeStringVtr(cable, kAttrQLNKCableDevices, devices, own);
    if (own.isFatal()) continue;
    const auto found = std::find(devices.begin(), devices.end(), oldName);
    if (found == devices.end()) continue;
    *found = newName;
    writer.setAttributeStringVtr(cable, kAttrQLNKCableDevices, devices, status);
  }
}

void tStorageSessionClassWriterDevice::updateForRenamedObject(
    tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tCaseInsensitiveWString& oldName,
    const tCaseInsensitiveWString& newName, std::uint32_t propagate, tStatus2& status) const {
  tStorageSessionClassWriterHardware::updateForRenamedObject(writer, object, oldName, newName, propagate,
                                                             status);
  if (!isOneOf(writer, object, {Device}, status)) return;
  tURL host;
  writer.getHostURL(host, status);
  std::vector<tSSGUID> dependents;
  nStorageSessionMultiClass::appendDependentObjects(writer, object, Device, dependents, status);
  for (const tSSGUID& device : dependents) {
    if (status.isFatal()) return;
    tSSGUID classID;
    writer.getClassIDForObject(device, classID, status);
    std::int32_t scheme = kCapabilityValue15981;
    tStatus2 schemeStatus;
    nReaderSupport::readCapability(writer, classID, kAttrCapability12300, scheme, schemeStatus);
    if (scheme == kCapabilityValue15981) continue;
    tStatus2 own;
    tNames names;
    writer.getAttributeStringVtr(device, kAttrDeviceDependencies, names, own);
    if (own.isFatal()) continue;
    std::replace(names.begin(), names.end(), oldName, newName);
    writer.setAttributeStringVtr(device, kAttrDeviceDependencies, names, status);
  }
}

void tStorageSessionClassWriterKSeriesModule::updateForRenamedObject(
    tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tCaseInsensitiveWString& oldName,
    const tCaseInsensitiveWString& newName, std::uint32_t propagate, tStatus2& status) const {
  tStorageSessionClassWriterHardware::updateForRenamedObject(writer, object, oldName, newName, propagate,
                                                             status);
  if (!isOneOf(writer, object, {ZMODModule}, status)) return;
  rewritePorts(
      writer, status,
      [&](const tCaseInsensitiveWString& owner, std::uint32_t number, tCaseInsensitiveWString& port) {
        if (owner != oldName) return false;
        makePortName(newName, number, port, status);
        return true;
      });
}

void tStorageSessionClassWriterKSeriesModule::updateForDeletedObject(tStorageSessionWriterWithLock& writer,
                                                                     const tSSGUID& object,
                                                                     tStatus2& status) const {
  if (!isOneOf(writer, object, {ZMODModule}, status)) return;
  rewritePorts(writer, status,
               [&](const tCaseInsensitiveWString& owner, std::uint32_t, tCaseInsensitiveWString& port) {
                 tSSGUID module;
                 writer.getObjectGUIDFromName(ZMODModule, owner, module, status);
                 if (status.isFatal() || module != object) return false;
                 port = kNoPort;
                 return true;
               });
}

}  // namespace nQWMS100
