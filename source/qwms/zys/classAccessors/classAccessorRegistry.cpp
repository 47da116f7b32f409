/*
 * Maps storage classes and stored objects to the constant accessors that handle them. One fixed
 * table serves the listing of classes, the look-up by storage class and the search by object. The
 * search by object first reads the object's class GUID from the store, then offers it to the
 * accessors row by row until one claims it. Where no row fits, or an error stands in the way, the
 * answer is the null accessor, so callers always get a usable reference.
 */
#include <array>

#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSAccessory.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSBootLoader.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSChannel.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSDevice.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSKSeriesModule.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSLMBRChassis.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSLMBRModule.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSPhysicalChannel.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSQLNKCable.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSScale.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTEDSInterface.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTask.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTrellixCard.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTrellixCarrier.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTrellixDevice.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTerravox.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTerravoxBank.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSZMODChassis.h"
#include "qwms/zys/zysStore.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

// constinit makes the compiler refuse an accessor that would need code to run at start-up. The
// accessors therefore exist before any dynamic initialisation, and the constant registry can hold
// their addresses.
constinit const tStorageClassAccessorZYSNull kNullAccessor;
constinit const tStorageClassAccessorZYSChannel kChannelAccessor;
constinit const tStorageClassAccessorZYSScale kScaleAccessor;
constinit const tStorageClassAccessorZYSTask kTaskAccessor;
constinit const tStorageClassAccessorZYSDevice kDeviceAccessor;
constinit const tStorageClassAccessorZYSTrellixDevice kTrellixDeviceAccessor;
constinit const tStorageClassAccessorZYSTrellixCarrier kTrellixCarrierAccessor;
constinit const tStorageClassAccessorZYSTrellixCard kTrellixCardAccessor;
constinit const tStorageClassAccessorZYSQLNKCable kQLNKCableAccessor;
constinit const tStorageClassAccessorZYSZMODChassis kZMODChassisAccessor;
constinit const tStorageClassAccessorZYSKSeriesModule kKSeriesModuleAccessor;
constinit const tStorageClassAccessorZYSLMBRChassis kLMBRChassisAccessor;
constinit const tStorageClassAccessorZYSLMBRModule kLMBRModuleAccessor;
constinit const tStorageClassAccessorZYSPhysicalChannel kPhysicalChannelAccessor;
constinit const tStorageClassAccessorZYSAccessory kAccessoryAccessor;
constinit const tStorageClassAccessorZYSBootLoader kBootLoaderAccessor;
constinit const tStorageClassAccessorZYSTEDSInterface kTEDSInterfaceAccessor;
constinit const tStorageClassAccessorZYSTerravox kTerravoxAccessor;
constinit const tStorageClassAccessorZYSTerravoxBank kTerravoxBankAccessor;

// The pointer owns nothing and must not be null, as the look-ups dereference it untested. A class
// without an accessor of its own points to the null accessor instead.
struct tRegistryRow {
  tStorageClass storageClass;
  const iStorageClassAccessorZYS* accessor;
};

// The order is that of the isType search: classes that derive from the device class come before it. The
// classes whose accessors are not part of this library yet are answered by the null accessor.
// clang-format off
constexpr std::array<tRegistryRow, 20> kRegistry{{
    {tStorageClass::TrellixDevice, &kTrellixDeviceAccessor},
    {tStorageClass::TrellixCarrier, &kTrellixCarrierAccessor},
    {tStorageClass::TrellixCard, &kTrellixCardAccessor},
    {tStorageClass::Channel, &kChannelAccessor},
    {tStorageClass::Scale, &kScaleAccessor},
    {tStorageClass::Task, &kTaskAccessor},
    {tStorageClass::QLNKCable, &kQLNKCableAccessor},
    {tStorageClass::LMBRChassis, &kLMBRChassisAccessor},
    {tStorageClass::LMBRModule, &kLMBRModuleAccessor},
    {tStorageClass::Device, &kDeviceAccessor},
    {tStorageClass::Accessory, &kAccessoryAccessor},
    {tStorageClass::BootLoader, &kBootLoaderAccessor},
    {tStorageClass::KDMCarrier, &kNullAccessor},
    {tStorageClass::KDMModule, &kNullAccessor},
    {tStorageClass::TEDSInterface, &kTEDSInterfaceAccessor},
    {tStorageClass::PhysicalChannel, &kPhysicalChannelAccessor},
    {tStorageClass::ZMODChassis, &kZMODChassisAccessor},
    {tStorageClass::ZMODModule, &kKSeriesModuleAccessor},
    {tStorageClass::TerravoxDevice, &kTerravoxAccessor},
    {tStorageClass::TerravoxBank, &kTerravoxBankAccessor},
}};
// clang-format on

/// The class GUID of a stored object; the store's code for an object it does not hold.
tSSGUID readClassOfObject(nZYS::IzysStorage* storage, const tSSGUID& object, tStatus2& status) {
  // Stays the null GUID on each path that fails before the class object has given its ID.
  tSSGUID classID{};
  if (!storage) {
    raise(status, kErrorMissingObject);
    return classID;
  }
  nZYS::IzysObject* stored = nullptr;
  if (!checkZYSResult(storage->getObject(object, &stored), status)) return classID;
  nZYS::IzysObject* classObject = nullptr;
  // A call that succeeds but hands back a null pointer counts as a missing object too, both for
  // the object and for its class.
  if (!stored)
    raise(status, kErrorMissingObject);
  else if (checkZYSResult(stored->getClass(&classObject), status) && !classObject)
    raise(status, kErrorMissingObject);
  // Both references are given back here, outside the error branches, so that a failed getClass
  // still releases the stored object.
  if (classObject) {
    checkZYSResult(classObject->getID(&classID), status);
    classObject->release();
  }
  if (stored) stored->release();
  return classID;
}

}  // namespace

void iStorageClassAccessorZYS::getSupportedStorageClasses(std::vector<tStorageClass>& classes,
                                                          tStatus2& status) {
  if (status.isFatal()) return;
  // Emptied only after the status check: with an error on entry the caller's list keeps its
  // contents.
  classes.clear();
  // Room for all 20 rows at once, so the loop below does not allocate again.
  classes.reserve(kRegistry.size());
  for (const tRegistryRow& row : kRegistry) classes.push_back(row.storageClass);
}

const iStorageClassAccessorZYS& iStorageClassAccessorZYS::getAccessorForStorageClass(
    tStorageClass storageClass, tStatus2& status) {
  // An unregistered class gives the null accessor without an error; the caller learns of it only
  // from the operation it then calls. The same goes for the KDM rows: asking for KDMCarrier
  // returns an accessor whose getStorageClass answers None.
  if (status.isFatal()) return kNullAccessor;
  for (const tRegistryRow& row : kRegistry)
    if (row.storageClass == storageClass) return *row.accessor;
  return kNullAccessor;
}

const iStorageClassAccessorZYS& iStorageClassAccessorZYS::getAccessorForObject(
    const tZYSAccessorContext& context, const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return kNullAccessor;
  // A status of its own keeps the store's code for an unknown object apart, so that it can be
  // replaced by the library's own code before anything reaches the caller.
  tStatus2 opening;
  const tSSGUID classID = readClassOfObject(context.storage, object, opening);
  if (opening.code == nZYS::kUnknownObject) {
    raise(status, kErrorStoreObjectMissing);
    return kNullAccessor;
  }
  // Other failures, such as a null storage pointer, pass on under the code they were raised with.
  merge(status, opening);
  if (status.isFatal()) return kNullAccessor;
  // The first claim wins, so a row's place matters: a Trellix device has to be met before the
  // general device row. The KDM rows claim nothing, since the null accessor's isType returns 0. By
  // the interface's rule isType also does nothing once the status holds an error, so after a
  // failing row no later one claims the object.
  for (const tRegistryRow& row : kRegistry)
    if (row.accessor->isType(context, classID, status)) return *row.accessor;
  return kNullAccessor;
}

const iStorageClassAccessorZYS& iStorageClassAccessorZYS::getNullAccessor() { return kNullAccessor; }

}  // namespace nQWMS100
