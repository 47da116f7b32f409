#pragma once

/// The device experts of a task, one per (expert class, device) key, linked from each root device down
/// the paths that channels and devices name; an expert that several paths name is shared. The tree owns
/// the experts (created by class name, deleted through their class by `clear`) and keeps its roots in
/// creation order, which is the root order of the synchronisation strategies. Used by the task's one
/// caller thread, except the one-time wait for the device loader, which is process-wide and
/// thread-safe.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qwmas/experts/tExpertConfiguration.h"
#include "qwmas/interfaces/syncInterfaces.h"
#include "qwobku/tGUID.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100::nQWMARLET_1_0 {
class tGenericStatusDescription;
}

namespace nQWMEL200 {
class iDeviceExpert;
class iDeviceExpertAccessor;
class iResourceController;
}  // namespace nQWMEL200

namespace nQWMAS100 {

class iDeviceExpertInitializer;

/// The identity of an expert: its class name (case significant) and its device's GUID.
struct tDeviceExpertKey {
  std::string expertClassName;
  nQWOBK100::tGUID deviceGUID;

  friend bool operator==(const tDeviceExpertKey& left, const tDeviceExpertKey& right);
};

struct tDeviceExpertKeyHash {
  std::size_t operator()(const tDeviceExpertKey& key) const;
};

struct tDeviceExpertNode {
  tDeviceExpertNode* parent = nullptr;
  std::list<tDeviceExpertNode*> children;
  nQWMEL200::iDeviceExpert* expert = nullptr;
  /// The configuration it was created from carried a capabilities GUID.
  std::uint32_t hasCapabilities = 0;
};

class tDeviceExpertTree {
 public:
  explicit tDeviceExpertTree(tStatus2& status);
  /// Frees the containers only; the owner calls clear first.
  ~tDeviceExpertTree();

  /// Creates the experts of the path that are not in the tree yet, links them and returns the expert
  /// of the path's last entry. After a strategy was chosen a new root gives -200855.
  nQWMEL200::iDeviceExpert* addExpertPath(const tExpertPath& path, iDeviceExpertInitializer& initializer,
                                          tStatus2& status);
  /// Removes the root and its subtree; appends the device GUIDs of the removed experts. An unknown key
  /// changes nothing.
  void removeRootDevice(const tDeviceExpertKey& root, tGUIDVector& removed, tStatus2& status);
  /// Destroys every expert and node.
  void clear(tStatus2& status);

  /// The two verification passes: children before parents, then parents first.
  void preVerifyExperts(tStatus2& status);
  void postVerifyExperts(tStatus2& status);

  /// The root device's part for a device-level interface, or null.
  nQWOBK100::tObject* getRootDeviceInterface(const nQWOBK100::tClass& type, tStatus2& status);
  void getDeviceExperts(std::vector<nQWMEL200::iDeviceExpert*>& experts, tStatus2& status);
  void getDeviceExpertInterfaces(std::vector<nQWMEL200::iDeviceExpertAccessor*>& accessors, tStatus2& status);
  /// The device GUIDs of the experts made with a capabilities GUID (the list is emptied first).
  void getCapabilityDeviceGUIDs(tGUIDVector& guids, tStatus2& status);

  /// The runtime was aborted, or fell back: `abort`, or `fallBack`, on every resource controller, each with a
  /// throwaway status.
  void callResourceControllerOperation7();
  void callResourceControllerOperation8();
  /// Rebuilds the breadth-first order of the experts and the list of their resource controllers.
  void rebuildOrder(tStatus2& status);
  /// The resource controllers in breadth-first order, rebuilt first when stale.
  const std::vector<nQWMEL200::iResourceController*>& getResourceControllers(tStatus2& status);

  /// Whether any of `experts` lies in the subtree of the root.
  bool subtreeHoldsAnyOf(const tDeviceExpertKey& root,
                         const std::vector<nQWMEL200::iDeviceExpert*>& experts) const;
  bool hasRootDevices() const { return !_rootNodes.empty(); }
  std::uint32_t getNumberOfRootDevices() const { return static_cast<std::uint32_t>(_rootNodes.size()); }
  const tGUIDVector& getRootDeviceGUIDs() const { return _rootDeviceGUIDs; }
  /// Cleared once a synchronisation strategy was chosen; set again by clear.
  void setRootsMayBeAdded(bool allowed) { _rootsMayBeAdded = allowed; }

 private:
  /// The expert of one configuration with its node; null, with nothing left behind, on failure.
  std::unique_ptr<tDeviceExpertNode> createExpertNode(const tExpertConfiguration& configuration,
                                                      iDeviceExpertInitializer& initializer,
                                                      tStatus2& status);
  /// Deletes the node's expert through its class, under a throwaway status, and frees the node.
  void destroyExpertNode(std::unique_ptr<tDeviceExpertNode> node);
  /// Enters the node under the key and answers it; on failure (-50352) the node and its expert go.
  tDeviceExpertNode* _insertNode(const tDeviceExpertKey& key, std::unique_ptr<tDeviceExpertNode> node,
                                 tStatus2& status);
  /// The root of the configuration's key, created when new; -201234 for an expert below another device,
  /// -200855 for a new root once roots are closed.
  tDeviceExpertNode* findOrAddRoot(const tExpertConfiguration& configuration,
                                   iDeviceExpertInitializer& initializer, tStatus2& status);

  std::vector<tDeviceExpertNode*> _rootNodes;
  tGUIDVector _rootDeviceGUIDs;
  std::unordered_map<tDeviceExpertKey, std::unique_ptr<tDeviceExpertNode>, tDeviceExpertKeyHash> _nodesByKey;
  std::vector<tDeviceExpertNode*> _nodesInOrder;
  std::vector<nQWMEL200::iResourceController*> _resourceControllers;
  bool _orderIsStale = true;
  bool _rootsMayBeAdded = true;
};

/// Adds the GUID of a device as a report item (usage 1).
void addDeviceGUIDReportItem(nQWKVRF100::nQWMARLET_1_0::tGenericStatusDescription& description,
                             const nQWOBK100::tGUID& device);

/// The one wait of the process for the device loader's start-up (at most 90000 ms). Its failure is not
/// reported. Thread-safe.
class tDeviceInitializationMgr {
 public:
  /// 0 before the first wait skips it; 1 at load.
  static void enable(std::uint32_t enabled);
  static void waitForDeviceSystemInitialization(tStatus2& status);
};

}  // namespace nQWMAS100
