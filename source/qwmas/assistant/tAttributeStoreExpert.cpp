#include "qwmas/assistant/tAttributeStoreExpert.h"

#include <algorithm>
#include <memory>
#include <new>

#include "qwkvra/attributes/simulatedDevices.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmel/attributes/createAttribute.h"
#include "qwmuck/newInstanceOf.h"
#include "zys/interfaces.h"

namespace nQWMAS100 {

QW_DEFINE_CLASS(tAttributeStoreExpert);

using nQWKVRF100::raise;
using nQWMEL200::iAttribute;

namespace {

void raiseUnsupported(tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorUnsupported);
}

void deleteAttributes(tAttributeMap& map) {
  for (auto& [id, attribute] : map) delete attribute;
  map.clear();
}

}  // namespace

tAttributeStoreExpert::tAttributeStoreExpert() {
  // A failed reservation leaves the maps to grow on demand.
  try {
    for (tAttributeMap* map :
         {&_timingAttributes, &_deviceAttributes, &_channelAttributes, &_multiDeviceAttributes})
      map->reserve(100);
  } catch (const std::bad_alloc&) {
  }
}

tAttributeStoreExpert::~tAttributeStoreExpert() {
  tStatus2 throwaway;
  for (tAttributeStoreExpert* child : _children)
    deleteObjectThroughClass(&child->___OBKGetTObject(), throwaway);
  _children.clear();
  for (tAttributeMap* map :
       {&_timingAttributes, &_deviceAttributes, &_channelAttributes, &_multiDeviceAttributes})
    deleteAttributes(*map);
}

tAttributeMap& tAttributeStoreExpert::_map(tAttributeSide side) {
  switch (side) {
    case tAttributeSide::kTiming:
      return _timingAttributes;
    case tAttributeSide::kDevice:
      return _deviceAttributes;
    case tAttributeSide::kChannel:
      return _channelAttributes;
    case tAttributeSide::kMultiDevice:
      break;
  }
  return _multiDeviceAttributes;
}

const tAttributeMap& tAttributeStoreExpert::getAttributeMap(tAttributeSide side) const {
  return const_cast<tAttributeStoreExpert*>(this)->_map(side);
}

iAttribute* tAttributeStoreExpert::_getOrCreate(tAttributeMap& map, tAttributeSide side, tAttributeID id,
                                                tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (auto found = map.find(id); found != map.end() && found->second) {
    _noteRequested(id);
    return found->second;
  }
  std::unique_ptr<iAttribute> made(createAttribute(id, status));
  _noteRequested(id);
  if (!made) {
    _noteNoObject(side, status);
    return nullptr;
  }
  if (status.isFatal()) return nullptr;
  try {
    map[id] = made.get();
  } catch (const std::bad_alloc&) {
    // Handed out unstored: the next request makes another one.
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  return made.release();
}

iAttribute* tAttributeStoreExpert::getSideAttribute(tAttributeSide side, tAttributeID id, tStatus2& status) {
  return _getOrCreate(_map(side), side, id, status);
}

iAttribute* tAttributeStoreExpert::getScopedAttribute(tAttributeSide side, tAttributeID id,
                                                      const nQWMEL200::tNameList& names, tStatus2& status) {
  if (status.isFatal() || !_isInScope(names)) return nullptr;
  return getSideAttribute(side, id, status);
}

void tAttributeStoreExpert::_exportMap(const tAttributeMap& map, nQWOBK100::iObjectWriter& writer,
                                       tStatus2& status) const {
  for (const auto& [id, attribute] : map) {
    if (status.isFatal()) return;
    if (!attribute) continue;
    auto* base = nQWOBK100::classCast<nQWMEL200::tAttributeBase>(attribute);
    if (!base) return raise(status, kErrorWrongClass);
    base->exportUserDesiredValue(writer, status);
  }
}

void tAttributeStoreExpert::_exportChannelAttributes(nQWOBK100::iObjectWriter& writer, tStatus2& status) {
  _exportMap(_channelAttributes, writer, status);
}

void tAttributeStoreExpert::exportSide(tAttributeSide side, nQWOBK100::iObjectWriter& writer,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  if (side == tAttributeSide::kChannel) return _exportChannelAttributes(writer, status);
  _exportMap(_map(side), writer, status);
}

nQWOBK100::tObject* tAttributeStoreExpert::queryInterface(const nQWOBK100::tClass&, tStatus2& status) {
  return status.isFatal() ? nullptr : &___OBKGetTObject();
}

void tAttributeStoreExpert::configureTiming(nQWOBK100::tObject*, nQWOBK100::tObject*, tStatus2& status) {
  raiseUnsupported(status);
}

void tAttributeStoreExpert::prepareTiming(nQWOBK100::tObject*, tStatus2& status) { raiseUnsupported(status); }

void tAttributeStoreExpert::releaseTiming(nQWOBK100::tObject*, tStatus2& status) { raiseUnsupported(status); }

void tAttributeStoreExpert::configureChannel(nQWOBK100::tObject*, tStatus2& status) {
  raiseUnsupported(status);
}

void tAttributeStoreExpert::releaseChannel(nQWOBK100::tObject*, tStatus2& status) {
  raiseUnsupported(status);
}

void tAttributeStoreExpert::_setOwner(nQWMEL200::iTaskFacade* facade, tStatus2& status) {
  _owner = facade;
  auto* listed = nQWMEL200::createAttribute<nQWMEL200::tAttribute<std::uint32_t>>(kAttrChannelSetting8586,
                                                                                  facade, 0, status);
  if (auto found = _channelAttributes.find(kAttrChannelSetting8586); found != _channelAttributes.end()) {
    delete found->second;
    _channelAttributes.erase(found);
  }
  if (listed) {
    try {
      _channelAttributes.emplace(kAttrChannelSetting8586, listed);
    } catch (const std::bad_alloc&) {
      delete listed;
      raise(status, kErrorOutOfMemory);
    }
  }
  for (tAttributeStoreExpert* child : _children) child->_setOwner(facade, status);
}

void tAttributeStoreExpert::initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject,
                                       tStatus2& status) {
  _setOwner(facade, status);
  if (deviceObject) deviceObject->release();
}

void tAttributeStoreExpert::linkToParent(nQWMEL200::iDeviceExpert*, tStatus2&) {}

void tAttributeStoreExpert::linkChild(nQWMEL200::iDeviceExpert*, tStatus2&) {}

void tAttributeStoreExpert::beginVerification(tStatus2&) {}

void tAttributeStoreExpert::verify(tStatus2&) {}

void tAttributeStoreExpert::endVerification(tStatus2&) {}

nQWMEL200::iChannelExpert* tAttributeStoreExpert::createChannelExpert(
    const tCaseInsensitiveWString& channelName, const nQWMEL200::tPhysicalChannelConfigurationList&,
    tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus code = 0;
  const nQWOBK100::tClass type = getClass(code);
  auto* child = nQWKVRF100::newInstanceOf<tAttributeStoreExpert>(type, status);
  if (code < 0 && status.isNotFatal()) raise(status, code);
  if (!child) return nullptr;
  child->_setOwner(_owner, status);
  try {
    if (status.isNotFatal()) {
      tCaseInsensitiveWString name = channelName;
      _children.reserve(_children.size() + 1);
      _channelNames.push_back(std::move(name));
      _children.push_back(child);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  if (status.isFatal()) {
    tStatus2 throwaway;
    deleteObjectThroughClass(&child->___OBKGetTObject(), throwaway);
    return nullptr;
  }
  return child;
}

void tAttributeStoreExpert::destroyChannelExpert(const tCaseInsensitiveWString& channelName,
                                                 tStatus2& status) {
  if (status.isFatal()) return;
  auto name = std::find(_channelNames.begin(), _channelNames.end(), channelName);
  if (name == _channelNames.end()) return;
  const auto position = name - _channelNames.begin();
  tAttributeStoreExpert* child = _children[position];
  _channelNames.erase(name);
  _children.erase(_children.begin() + position);
  deleteObjectThroughClass(&child->___OBKGetTObject(), status);
}

}  // namespace nQWMAS100
