/*
 * Lets a status description that carries a device GUID be cloned, written out and read back
 * through the object system. startUp enrolls the class table under the name given there and
 * shutDown withdraws it. A negative incoming status stops a clone, write or read before it touches
 * anything.
 */
#include "qwkpwu/tStatus2DescriptionDeviceGUID.h"

#include <new>

#include "qwkvra/status/general.h"

namespace nQWHXT110 {

QW_DEFINE_CLASS(tStatus2DescriptionDeviceGUID);

namespace {

const nQWOBK100::tRegistration kClasses[] = {
    nQWOBK100::registration<tStatus2DescriptionDeviceGUID>("nQWHXT110::tStatus2DescriptionDeviceGUID"),
};

}  // namespace

nQWOBK100::tGUID tStatus2DescriptionDeviceGUID::getGUID(nQWSDX100::tStatus2&) const { return _guid; }

nQWOBK100::iCloneable* tStatus2DescriptionDeviceGUID::clone(nQWOBK100::tLongStatus& status) const {
  if (status < 0) return nullptr;
  try {
    return new tStatus2DescriptionDeviceGUID(*this);
  } catch (const std::bad_alloc&) {
    nQWOSK100::mergeCode(status, kErrorOutOfMemory);
    return nullptr;
  }
}

void tStatus2DescriptionDeviceGUID::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                  nQWOBK100::tLongStatus& status) const {
  if (status < 0) return;
  _guid.writeExternal(writer, status);
}

void tStatus2DescriptionDeviceGUID::readExternal(nQWOBK100::iObjectReader& reader,
                                                 nQWOBK100::tLongStatus& status) {
  if (status < 0) return;
  // Reading goes into a local GUID with a status of its own, so an earlier warning in `status` is
  // not taken for this read's result. Only a result of exactly 0 commits; a positive code keeps
  // the old GUID too.
  nQWOBK100::tLongStatus reading = 0;
  nQWOBK100::tGUID read;
  read.readExternal(reader, reading);
  if (reading == 0) _guid = read;
  nQWOSK100::mergeCode(status, reading);
}

void startUp() { nQWOBK100::enroll(kClasses); }
void shutDown() { nQWOBK100::withdraw(kClasses); }

}  // namespace nQWHXT110
