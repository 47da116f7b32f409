#pragma once

/// Whether the bus settings stored for a networked or plug-in device are legal: a device whose class sits
/// on a network carries its network attributes, and its addresses do not collide with those of other
/// devices of the same class in the same storage. The bus-dependent work goes to one of three stateless
/// strategies, chosen from the bus type of the device's class. Callers hold the reader's lock.

#include <cstdint>
#include <vector>

#include "qwms/classReaders/iStorageSessionClassReader.h"

namespace nQWMS100 {

class tStorageSessionReaderWithLock;

using tAttributeList = std::vector<tAttributeID>;

/// One check of an object that its class reader runs before a save.
class iIllegalStateCheck {
 public:
  virtual void appendCheckedAttributes(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tAttributeList& attributes, tStatus2& status) const = 0;
  /// True when the object is illegal, the reason being on the description; failures of the check go to
  /// the status.
  virtual std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                         tStatus2& description, tStatus2& status) const = 0;
  virtual ~iIllegalStateCheck() = default;
};

/// The work that depends on the bus. Strategies live as long as the library and are never deleted.
class iBusStrategy {
 public:
  /// Appends the attributes that isInIllegalState reads.
  virtual void appendCheckedAttributes(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       const tSSGUID& classID, tAttributeList& attributes,
                                       tStatus2& status) const = 0;
  virtual std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                         const tSSGUID& classID, tStatus2& description,
                                         tStatus2& status) const = 0;

 protected:
  ~iBusStrategy() = default;
};

/// Buses whose devices carry no settings of their own.
class tNullBusStrategy final : public iBusStrategy {
 public:
  void appendCheckedAttributes(const tStorageSessionReaderWithLock&, const tSSGUID&, const tSSGUID&,
                               tAttributeList&, tStatus2&) const override {}
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock&, const tSSGUID&, const tSSGUID&,
                                 tStatus2&, tStatus2&) const override {
    return 0;
  }
};

/// PCI devices keep their location; any location is legal.
class tPCIBusStrategy final : public iBusStrategy {
 public:
  void appendCheckedAttributes(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                               const tSSGUID& classID, tAttributeList& attributes,
                               tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock&, const tSSGUID&, const tSSGUID&,
                                 tStatus2&, tStatus2&) const override {
    return 0;
  }
};

/// Networked devices: their network attributes must be there, and a device that is neither simulated
/// nor of a class that allows it may not share its name, addresses or identifier with another device of
/// its class.
class tTCPIPBusStrategy final : public iBusStrategy {
 public:
  void appendCheckedAttributes(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                               const tSSGUID& classID, tAttributeList& attributes,
                               tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 const tSSGUID& classID, tStatus2& description,
                                 tStatus2& status) const override;
};

/// Built on the stack for one device and dropped afterwards.
class tIllegalStateCheckBus : public virtual iIllegalStateCheck {
 public:
  /// The strategy starts as the null strategy.
  explicit tIllegalStateCheckBus(const tSSGUID& classID);
  tIllegalStateCheckBus(const tSSGUID& classID, const iBusStrategy& strategy);

  /// The strategy of the class's bus type; the null strategy when the status holds an error, and -229750
  /// with the null strategy for a bus type that none serves.
  static const iBusStrategy& getBusStrategy(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                                            tStatus2& status);

  void setBusStrategy(const iBusStrategy& strategy) { _strategy = &strategy; }
  const iBusStrategy& busStrategy() const { return *_strategy; }

  void appendCheckedAttributes(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                               tAttributeList& attributes, tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;

 private:
  tSSGUID _classID;
  const iBusStrategy* _strategy;
};

}  // namespace nQWMS100
