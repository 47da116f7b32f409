// The trigger-bus objects of the hardware configuration: one store object per bus, of the cable class,
// which relates the devices on the bus.

#include "qwtvcu/raise.h"
#include "qwtvcu/storeAccess.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWTVC100 {

using nZYS::IzysObject;

namespace {

// Class of the store object that createQLNKBus makes for one bus.
constexpr tSSGUID kQLNKBusClass{0x84972AE2, 0x2F19, 0x3A7E, {0xD2, 0x3B, 0x87, 0x92, 0x35, 0x26, 0xE5, 0x1C}};

/// The related objects of the bus, each with one reference for the caller.
std::vector<IzysObject*> relatedDevices(IzysObject* bus, tStatus2& status) {
  // The first call passes no buffer and learns the count; the second fills the list. The final
  // resize follows the count of the second call, so a list that shrank in between leaves no null
  // tail, and a failed second call gives an empty list.
  std::vector<IzysObject*> devices;
  std::uint32_t count = 0;
  if (!check(bus->getReferenceList(kTagQLNKDevices, &count, nullptr), status) || count == 0) return devices;
  devices.resize(count, nullptr);
  if (!check(bus->getReferenceList(kTagQLNKDevices, &count, devices.data()), status)) count = 0;
  devices.resize(count);
  return devices;
}

// Gives back the references that relatedDevices handed out, then empties the list so that no
// released pointer stays in it.
void releaseAll(std::vector<IzysObject*>& objects) {
  for (IzysObject* object : objects)
    if (object) object->release();
  objects.clear();
}

}  // namespace

// The new object is held just long enough to read its ID. getPrimaryStorage gives null on a fatal
// status, hence the test of the storage before its use.
tSSGUID tDeviceConfiguration::createQLNKBus(tStatus2& status) {
  nZYS::IzysStorage* storage = _owner.getPrimaryStorage(status);
  tHeld<IzysObject> bus;
  tSSGUID id{};
  if (storage && status.isNotFatal() && check(storage->createObject(kQLNKBusClass, 1, bus.out()), status))
    check(bus.p->getID(&id), status);
  return status.isFatal() ? tSSGUID{} : id;
}

void tDeviceConfiguration::getDevicesOnQLNKBus(const tSSGUID& bus, std::vector<tSSGUID>& devices,
                                               tStatus2& status) {
  if (status.isFatal()) return;
  // Cleared before the bus is opened: a bus that cannot be opened leaves an empty list, while a
  // status that was fatal on entry leaves the caller's list as it was.
  devices.clear();
  tHeld<IzysObject> object;
  object.p = _owner.openObject(bus, status);
  if (!object.p) return;
  std::vector<IzysObject*> related = relatedDevices(object.p, status);
  for (IzysObject* device : related) {
    tSSGUID id{};
    // A device whose ID cannot be read sets the status but does not end the loop, so the list can
    // hold the other devices when an error is reported.
    if (device && check(device->getID(&id), status)) devices.push_back(id);
  }
  releaseAll(related);
}

void tDeviceConfiguration::removeDeviceFromQLNKBus(const tSSGUID& bus, const tSSGUID& device,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  tHeld<IzysObject> object;
  object.p = _owner.openObject(bus, status);
  if (!object.p) return;
  std::vector<IzysObject*> related = relatedDevices(object.p, status);
  std::vector<IzysObject*> kept;
  for (IzysObject* each : related) {
    tSSGUID id{};
    // The kept pointers are borrowed from the related list and carry no references of their own,
    // so that list may be released only after the write below.
    if (each && check(each->getID(&id), status) && id != device) kept.push_back(each);
  }
  // Three related devices with one match leave two kept, and the shorter list is written. A device
  // that is not on the bus leaves both sizes equal: nothing is written and no error is raised. An
  // unreadable ID also shortens the kept list, which is why the status is tested too.
  if (kept.size() != related.size() && status.isNotFatal())
    check(object.p->setReferenceList(kTagQLNKDevices, static_cast<std::uint32_t>(kept.size()), kept.data()),
          status);
  releaseAll(related);
}

void tDeviceConfiguration::setQLNKBusLineReservationState(const tSSGUID& bus, std::uint32_t state,
                                                          tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(bus, status);
  // The state is stored as given; openObject gives null on a fatal status, so nothing is written
  // then.
  if (object.p) check(object.p->setU32(kTagQLNKLineReservation, state), status);
}

std::uint32_t tDeviceConfiguration::getQLNKBusLineReservationState(const tSSGUID& bus, tStatus2& status) {
  tHeld<IzysObject> object;
  object.p = _owner.openObject(bus, status);
  std::uint32_t state = 0;
  if (object.p) check(object.p->getU32(kTagQLNKLineReservation, &state), status);
  // 0 stands for a failure as well as for a stored 0; the status tells them apart.
  return status.isFatal() ? 0 : state;
}

}  // namespace nQWTVC100
