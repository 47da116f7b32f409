#include "qwmas/experts/tDeviceExpertTree.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <new>

#include "qwdcl/nDeviceAccessor.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/reportValue.h"
#include "qwmarlet/tGenericStatusDescription.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmuck/newInstanceOf.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;
using nQWMEL200::iDeviceExpert;
using nQWMEL200::iDeviceExpertAccessor;
using nQWMEL200::iResourceController;

namespace {

/// A path or removal names as its root an expert that sits below another device.
constexpr tStatusCode kErrorExpertBelowAnotherDevice = kErrorConfigurationStoreMissing;

constexpr std::uint32_t kDeviceLoaderWaitMilliseconds = 90000;

void mergeBrokerCode(tStatus2& status, nQWOBK100::tLongStatus code) {
  if (code != 0) raise(status, code);
}

tDeviceExpertKey keyOf(const tExpertConfiguration& configuration) {
  tStatus2 ignored;
  return {configuration.getExpertNameRef(ignored),
          configuration.getPhysicalChannelConfigurationRef(ignored).getComponentGUIDRef(ignored)};
}

nQWOBK100::tObject* brokerObjectOf(iDeviceExpert* expert) {
  return expert ? &expert->___OBKGetTObject() : nullptr;
}

}  // namespace

bool operator==(const tDeviceExpertKey& left, const tDeviceExpertKey& right) {
  return left.expertClassName == right.expertClassName && left.deviceGUID == right.deviceGUID;
}

std::size_t tDeviceExpertKeyHash::operator()(const tDeviceExpertKey& key) const {
  std::uint32_t hash = 0;
  for (char byte : key.expertClassName)
    hash = hash * 5 + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(byte)));
  const tSSGUID& guid = key.deviceGUID.value;
  const std::uint32_t second = guid.data2 | static_cast<std::uint32_t>(guid.data3) << 16;
  const std::uint32_t third = guid.data4[0] | guid.data4[1] << 8 | guid.data4[2] << 16 |
                              static_cast<std::uint32_t>(guid.data4[3]) << 24;
  const std::uint32_t fourth = guid.data4[4] | guid.data4[5] << 8 | guid.data4[6] << 16 |
                               static_cast<std::uint32_t>(guid.data4[7]) << 24;
  return hash ^ guid.data1 ^ second ^ third ^ fourth;
}

namespace {

/// Deletes the expert through its class under a throwaway status.
void destroyExpert(iDeviceExpert* expert) {
  tStatus2 throwaway;
  deleteObjectThroughClass(brokerObjectOf(expert), throwaway);
}

}  // namespace

void addDeviceGUIDReportItem(nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription& description,
                             const nQWOBK100::tGUID& device) {
  nQWKVRF100::tReportValue(device.value).addTo(description, kUsageDevice, description.buildStatus());
}

std::unique_ptr<tDeviceExpertNode> tDeviceExpertTree::createExpertNode(
    const tExpertConfiguration& configuration, iDeviceExpertInitializer& initializer, tStatus2& status) {
  tStatus2 ignored;
  const nQWOBK100::tGUID& capabilities = configuration.getExpertCapabilitiesGUID();
  nQWOBK100::tLongStatus code = 0;
  const nQWOBK100::tClass type = nQWOBK100::tClass::forName(configuration.getExpertNameRef(ignored), code);
  nQWOBK100::tObject* instance = code < 0 ? nullptr : type.newInstance(code);
  mergeBrokerCode(status, code);
  if (status.isFatal()) return nullptr;
  auto* expert = nQWOBK100::classCast<iDeviceExpert>(instance);
  if (!expert) {
    raise(status, kErrorWrongClass);
    tStatus2 throwaway;
    deleteObjectThroughClass(instance, throwaway);
    return nullptr;
  }
  initializer.initializeDeviceExpert(capabilities, expert, status);
  std::unique_ptr<tDeviceExpertNode> node;
  if (status.isNotFatal()) {
    try {
      node = std::make_unique<tDeviceExpertNode>();
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
  if (status.isFatal()) {
    destroyExpert(expert);
    return nullptr;
  }
  node->expert = expert;
  node->hasCapabilities = capabilities.value.isNull() ? 0 : 1;
  return node;
}

void tDeviceExpertTree::destroyExpertNode(std::unique_ptr<tDeviceExpertNode> node) {
  if (node) destroyExpert(node->expert);
}

tDeviceExpertNode* tDeviceExpertTree::_insertNode(const tDeviceExpertKey& key,
                                                  std::unique_ptr<tDeviceExpertNode> node, tStatus2& status) {
  if (!node) return nullptr;
  tDeviceExpertNode* inserted = node.get();
  iDeviceExpert* expert = node->expert;
  try {
    _nodesByKey.emplace(key, std::move(node));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    // The table may have taken the node and freed it again; the expert is still ours to delete.
    if (node)
      destroyExpertNode(std::move(node));
    else
      destroyExpert(expert);
    return nullptr;
  }
  return inserted;
}

tDeviceExpertTree::tDeviceExpertTree(tStatus2& status) {
  try {
    _nodesByKey.reserve(100);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

tDeviceExpertTree::~tDeviceExpertTree() {
  // The owner cleared the tree; the nodes only are freed here, never the experts.
  for (auto& [key, node] : _nodesByKey) node->expert = nullptr;
}

iDeviceExpert* tDeviceExpertTree::addExpertPath(const tExpertPath& path,
                                                iDeviceExpertInitializer& initializer, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (path.empty()) {
    raise(status, kErrorInvalidArgument);
    return nullptr;
  }
  tDeviceExpertNode* current = findOrAddRoot(path.front(), initializer, status);
  if (!current) return nullptr;

  for (auto entry = std::next(path.begin()); entry != path.end(); ++entry) {
    tDeviceExpertKey key = keyOf(*entry);
    if (auto found = _nodesByKey.find(key); found != _nodesByKey.end()) {
      current = found->second.get();
      continue;
    }
    tDeviceExpertNode* child = _insertNode(key, createExpertNode(*entry, initializer, status), status);
    if (!child) return current->expert;
    _orderIsStale = true;
    try {
      current->children.push_back(child);
    } catch (const std::bad_alloc&) {
      // A node that its parent does not list would be left out of every walk of the tree.
      raise(status, kErrorOutOfMemory);
      destroyExpert(child->expert);
      _nodesByKey.erase(key);
      return current->expert;
    }
    child->parent = current;
    child->expert->linkToParent(current->expert, status);
    current->expert->linkChild(child->expert, status);
    if (status.isFatal()) return current->expert;
    current = child;
  }
  return current->expert;
}

tDeviceExpertNode* tDeviceExpertTree::findOrAddRoot(const tExpertConfiguration& configuration,
                                                    iDeviceExpertInitializer& initializer, tStatus2& status) {
  const tDeviceExpertKey key = keyOf(configuration);
  if (auto found = _nodesByKey.find(key); found != _nodesByKey.end()) {
    if (found->second->parent) {
      raise(status, kErrorExpertBelowAnotherDevice);
      return nullptr;
    }
    return found->second.get();
  }
  if (!_rootsMayBeAdded) {
    raise(status, kErrorDeviceAddedAfterStrategyChosen);
    return nullptr;
  }
  try {
    _rootNodes.reserve(_rootNodes.size() + 1);
    _rootDeviceGUIDs.reserve(_rootDeviceGUIDs.size() + 1);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  tDeviceExpertNode* node = _insertNode(key, createExpertNode(configuration, initializer, status), status);
  if (!node) return nullptr;
  _rootNodes.push_back(node);
  _rootDeviceGUIDs.push_back(key.deviceGUID);
  _orderIsStale = true;
  return node;
}

bool tDeviceExpertTree::subtreeHoldsAnyOf(const tDeviceExpertKey& root,
                                          const std::vector<nQWMEL200::iDeviceExpert*>& experts) const {
  auto found = _nodesByKey.find(root);
  if (found == _nodesByKey.end()) return false;
  std::vector<const tDeviceExpertNode*> work{found->second.get()};
  for (std::size_t index = 0; index < work.size(); ++index) {
    if (std::find(experts.begin(), experts.end(), work[index]->expert) != experts.end()) return true;
    work.insert(work.end(), work[index]->children.begin(), work[index]->children.end());
  }
  return false;
}

void tDeviceExpertTree::removeRootDevice(const tDeviceExpertKey& root, tGUIDVector& removed,
                                         tStatus2& status) {
  if (status.isFatal()) return;
  auto found = _nodesByKey.find(root);
  if (found == _nodesByKey.end()) return;
  tDeviceExpertNode* rootNode = found->second.get();
  if (rootNode->parent) return raise(status, kErrorExpertBelowAnotherDevice);

  std::vector<tDeviceExpertNode*> subtree;
  try {
    subtree.push_back(rootNode);
    for (std::size_t index = 0; index < subtree.size(); ++index)
      subtree.insert(subtree.end(), subtree[index]->children.begin(), subtree[index]->children.end());
    removed.reserve(removed.size() + subtree.size());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  for (auto entry = _nodesByKey.begin(); entry != _nodesByKey.end();) {
    if (std::find(subtree.begin(), subtree.end(), entry->second.get()) == subtree.end()) {
      ++entry;
      continue;
    }
    const nQWOBK100::tGUID device = entry->first.deviceGUID;
    deleteObjectThroughClass(brokerObjectOf(entry->second->expert), status);
    entry = _nodesByKey.erase(entry);
    removed.push_back(device);
  }
  if (auto guid = std::find(_rootDeviceGUIDs.begin(), _rootDeviceGUIDs.end(), root.deviceGUID);
      guid != _rootDeviceGUIDs.end())
    _rootDeviceGUIDs.erase(guid);
  std::erase(_rootNodes, rootNode);
  _nodesInOrder.clear();
  _resourceControllers.clear();
  _orderIsStale = true;
  _rootsMayBeAdded = true;
}

void tDeviceExpertTree::clear(tStatus2& status) {
  // Parents before their children while the order is complete, else in the table's order.
  if (_nodesInOrder.size() == _nodesByKey.size()) {
    for (tDeviceExpertNode* node : _nodesInOrder)
      deleteObjectThroughClass(brokerObjectOf(node->expert), status);
  } else {
    for (auto& [key, node] : _nodesByKey) deleteObjectThroughClass(brokerObjectOf(node->expert), status);
  }
  _rootNodes.clear();
  _rootDeviceGUIDs.clear();
  _nodesByKey.clear();
  _nodesInOrder.clear();
  _resourceControllers.clear();
  _orderIsStale = false;
  _rootsMayBeAdded = true;
}

void tDeviceExpertTree::rebuildOrder(tStatus2& status) {
  if (status.isFatal()) return;
  _nodesInOrder.clear();
  _resourceControllers.clear();
  try {
    std::deque<tDeviceExpertNode*> work(_rootNodes.begin(), _rootNodes.end());
    nQWOBK100::tLongStatus ignored = 0;
    const nQWOBK100::tClass controllerClass = iResourceController::staticGetClass(ignored);
    while (!work.empty() && status.isNotFatal()) {
      tDeviceExpertNode* node = work.front();
      work.insert(work.end(), node->children.begin(), node->children.end());
      _nodesInOrder.push_back(node);
      nQWOBK100::tObject* answer = node->expert->queryInterface(controllerClass, status);
      if (auto* controller = nQWOBK100::classCast<iResourceController>(answer))
        _resourceControllers.push_back(controller);
      work.pop_front();
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  if (status.isNotFatal()) _orderIsStale = false;
}

void tDeviceExpertTree::preVerifyExperts(tStatus2& status) {
  if (status.isFatal()) return;
  if (_orderIsStale) rebuildOrder(status);
  for (auto node = _nodesInOrder.rbegin(); node != _nodesInOrder.rend(); ++node)
    (*node)->expert->beginVerification(status);
}

void tDeviceExpertTree::postVerifyExperts(tStatus2& status) {
  if (status.isFatal()) return;
  if (_orderIsStale) rebuildOrder(status);
  for (tDeviceExpertNode* node : _nodesInOrder) node->expert->endVerification(status);
}

nQWOBK100::tObject* tDeviceExpertTree::getRootDeviceInterface(const nQWOBK100::tClass& type,
                                                              tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (_rootNodes.empty()) {
    raise(status, kErrorTaskHasNoDevice);
    return nullptr;
  }
  if (_rootNodes.size() > 1) {
    nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription description;
    for (const nQWOBK100::tGUID& guid : _rootDeviceGUIDs) addDeviceGUIDReportItem(description, guid);
    raise(status, kErrorTaskHasSeveralDevices, description);
    return nullptr;
  }
  iDeviceExpert* root = _rootNodes.front()->expert;
  nQWOBK100::tLongStatus ignored = 0;
  nQWOBK100::tObject* result = type == iDeviceExpertAccessor::staticGetClass(ignored)
                                   ? brokerObjectOf(root)
                                   : root->queryInterface(type, status);
  if (result && status.isNotFatal()) _rootsMayBeAdded = false;
  return result;
}

void tDeviceExpertTree::getDeviceExperts(std::vector<iDeviceExpert*>& experts, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    experts.reserve(experts.size() + _rootNodes.size());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  for (tDeviceExpertNode* root : _rootNodes) experts.push_back(root->expert);
}

void tDeviceExpertTree::getDeviceExpertInterfaces(std::vector<iDeviceExpertAccessor*>& accessors,
                                                  tStatus2& status) {
  if (status.isFatal()) return;
  try {
    accessors.reserve(accessors.size() + _rootNodes.size());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  for (tDeviceExpertNode* root : _rootNodes) accessors.push_back(root->expert);
}

void tDeviceExpertTree::getCapabilityDeviceGUIDs(tGUIDVector& guids, tStatus2& status) {
  guids.clear();
  try {
    for (const auto& [key, node] : _nodesByKey)
      if (node->hasCapabilities) guids.push_back(key.deviceGUID);
  } catch (const std::bad_alloc&) {
    if (status.isNotFatal()) raise(status, kErrorOutOfMemory);
  }
}

const std::vector<iResourceController*>& tDeviceExpertTree::getResourceControllers(tStatus2& status) {
  if (_orderIsStale) rebuildOrder(status);
  return _resourceControllers;
}

void tDeviceExpertTree::callResourceControllerOperation7() {
  tStatus2 status;
  for (iResourceController* controller : getResourceControllers(status)) {
    tStatus2 own;
    controller->abort(own);
  }
}

void tDeviceExpertTree::callResourceControllerOperation8() {
  tStatus2 status;
  for (iResourceController* controller : getResourceControllers(status)) {
    tStatus2 own;
    controller->fallBack(own);
  }
}

namespace {

std::atomic<std::uint32_t> waitEnabled{1};
std::atomic<bool> waitDone{false};

}  // namespace

void tDeviceInitializationMgr::enable(std::uint32_t enabled) { waitEnabled = enabled; }

void tDeviceInitializationMgr::waitForDeviceSystemInitialization(tStatus2& status) {
  if (waitDone || waitEnabled == 0 || status.isFatal()) return;
  tStatus2 discarded;
  nQWDCL100::nDeviceAccessor::waitForSystemInitializationComplete(discarded, kDeviceLoaderWaitMilliseconds);
  waitDone = true;
}

}  // namespace nQWMAS100
