#include "qwdcl/nLegacyDeviceAccessor.h"

#include <array>
#include <vector>

#include "qwdcl/sessionStore.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "zys/interfaces.h"

namespace nQWDCL100::nLegacyDeviceAccessor {
namespace {

using nQWKVRF100::raise;

struct tPairedObjects {
  tSSGUID hardwareClass;
  tSSGUID storeType;
  nZYS::tTag link;
};

constexpr std::array kPairs{
    tPairedObjects{{0x86C5131B, 0xC8C1, 0x3D87, {0x1C, 0x51, 0xA5, 0x06, 0xE9, 0x69, 0x85, 0x21}},
                   {0x984A8180, 0x3AB4, 0x3DC1, {0xD6, 0x24, 0xAB, 0xCE, 0x49, 0xD9, 0xA7, 0xDB}},
                   0x20C0001E},
    tPairedObjects{{0x98D45CDF, 0x317F, 0x3DF8, {0x2E, 0x41, 0xA5, 0x4B, 0x5D, 0x0B, 0x72, 0x11}},
                   {0x291A27E9, 0xF917, 0x3E4C, {0x7A, 0x86, 0xE0, 0x06, 0xA9, 0xEB, 0x67, 0xC9}},
                   0x20C0001F},
    tPairedObjects{{0xB56ABE48, 0x4AF4, 0x3CA4, {0x73, 0x95, 0xCA, 0xC7, 0x6B, 0xFD, 0x21, 0x4E}},
                   {0x642EAEB9, 0xAA16, 0x3A36, {0xA6, 0xE3, 0xF7, 0xAB, 0xEE, 0x2F, 0xD5, 0x0D}},
                   0x20C00021},
};

/// The object and the GUID of its type; null when either is missing, with `missing` when the store has
/// no such object.
nZYS::IzysObject* openTyped(nZYS::IzysStorage* storage, const tSSGUID& guid, tSSGUID& type, tStatus2& status,
                            std::int32_t missing = 0) {
  nZYS::IzysObject* object = nullptr;
  if (!nQWMS100::checkZYSResult(storage->getObject(guid, &object), status)) return nullptr;
  if (!object) {
    if (missing != 0) raise(status, missing);
    return nullptr;
  }
  tStoreReference<nZYS::IzysObject> typeObject;
  if (!nQWMS100::checkZYSResult(object->getClass(typeObject.out()), status) || !typeObject.p ||
      !nQWMS100::checkZYSResult(typeObject.p->getID(&type), status)) {
    object->release();
    return nullptr;
  }
  return object;
}

tSSGUID linkedGUID(nZYS::IzysObject* object, nZYS::tTag tag) {
  tStoreReference<nZYS::IzysObject> linked;
  tSSGUID id{};
  if (object->getReference(tag, linked.out()) == nZYS::kOK && linked.p) linked.p->getID(&id);
  return id;
}

template <class Direction>
tSSGUID resolve(nZYS::IzysStorage* storage, const tSSGUID& guid, tStatus2& status, Direction direction) {
  tStoreReference<nZYS::IzysStorage> held(storage);
  if (storage) storage->addRef();
  if (status.isFatal()) return {};
  tStatus2 local = status;
  tSSGUID result{};
  if (!storage)
    raise(local, kErrorMissingObject);
  else
    result = direction(storage, local);
  return result == tSSGUID{} || local.isFatal() ? guid : result;
}

}  // namespace

tSSGUID resolveDeviceGUIDByObjectType(nZYS::IzysStorage* storage, const tSSGUID& guid, tStatus2& status) {
  return resolve(storage, guid, status, [&](nZYS::IzysStorage* store, tStatus2& local) -> tSSGUID {
    tSSGUID type{};
    tStoreReference<nZYS::IzysObject> object(openTyped(store, guid, type, local, kErrorObjectNotInStore));
    if (!object.p) return {};
    for (const tPairedObjects& pair : kPairs) {
      if (!nQWTVC100::isType(type, pair.hardwareClass, local)) continue;
      tStoreReference<nZYS::IzysQuery> query;
      if (!nQWMS100::checkZYSResult(store->createQuery(pair.storeType, 1, 0, query.out()), local)) return {};
      std::vector<nZYS::IzysObject*> referrers;
      getZYSObjectsForQuery(store, query.p, referrers, local);
      tSSGUID found{};
      for (nZYS::IzysObject* referrer : referrers) {
        if (found == tSSGUID{} && linkedGUID(referrer, pair.link) == guid) referrer->getID(&found);
        referrer->release();
      }
      return found;
    }
    return {};
  });
}

tSSGUID resolveDeviceGUIDByObjectProperty(nZYS::IzysStorage* storage, const tSSGUID& guid, tStatus2& status) {
  return resolve(storage, guid, status, [&](nZYS::IzysStorage* store, tStatus2& local) -> tSSGUID {
    tSSGUID type{};
    tStoreReference<nZYS::IzysObject> object(openTyped(store, guid, type, local));
    if (!object.p) {
      raise(local, kErrorInvalidArgument);
      return {};
    }
    for (const tPairedObjects& pair : kPairs)
      if (nQWTVC100::isType(type, pair.storeType, local)) return linkedGUID(object.p, pair.link);
    return {};
  });
}

}  // namespace nQWDCL100::nLegacyDeviceAccessor
