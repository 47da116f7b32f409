#pragma once

/// An expert that knows no device: it answers as timing, channel and device expert and hands out attribute
/// objects that it creates from a table on the first request of their ID, one map per interface, so that
/// tasks can be configured, saved and restored without hardware. As device expert it creates channel
/// experts of its own class, which it owns. The assistant task expert and the simulated expert are its
/// two tables. Owns every attribute it made; used by the thread of the task's current operation.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "qwmel/channels/tPhysicalChannelConfiguration.h"
#include "qwmel/interfaces/experts.h"

namespace nQWMAS100 {

using nQWKVRA100::tAttributeID;
using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

using tAttributeMap = std::unordered_map<tAttributeID, nQWMEL200::iAttribute*>;

/// Which of the expert's interfaces a request came through.
enum class tAttributeSide : std::uint32_t { kTiming, kDevice, kChannel, kMultiDevice };

namespace nAttributeStoreSides {

/// The interfaces whose like-named operations serve different maps: each side forwards the operations
/// of its interface to the store with the side's own map.
template <class tInterface, tAttributeSide kSide>
class tSide : public virtual tInterface {
 public:
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& names,
                                           tStatus2& status) final {
    return getScopedAttribute(kSide, id, names, status);
  }
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) final {
    return getSideAttribute(kSide, id, status);
  }
  void exportUserDesiredValues(nQWOBK100::iObjectWriter& writer, tStatus2& status) final {
    exportSide(kSide, writer, status);
  }

  virtual nQWMEL200::iAttribute* getScopedAttribute(tAttributeSide side, tAttributeID id,
                                                    const nQWMEL200::tNameList& names, tStatus2& status) = 0;
  virtual nQWMEL200::iAttribute* getSideAttribute(tAttributeSide side, tAttributeID id, tStatus2& status) = 0;
  virtual void exportSide(tAttributeSide side, nQWOBK100::iObjectWriter& writer, tStatus2& status) = 0;
};

using tTimingSide = tSide<nQWMEL200::iTimingExpert, tAttributeSide::kTiming>;
using tChannelSide = tSide<nQWMEL200::iChannelExpert, tAttributeSide::kChannel>;
using tDeviceSide = tSide<nQWMEL200::iDeviceExpert, tAttributeSide::kDevice>;

}  // namespace nAttributeStoreSides

class tAttributeStoreExpert : public nAttributeStoreSides::tTimingSide,
                              public nAttributeStoreSides::tChannelSide,
                              public nAttributeStoreSides::tDeviceSide,
                              public virtual nQWMEL200::iDeviceExpertMultiAttributeAccessor {
  QW_CLASS(tAttributeStoreExpert, nQWMEL200::iTimingExpert, nQWMEL200::iChannelExpert,
           nQWMEL200::iDeviceExpert, nQWMEL200::iDeviceExpertMultiAttributeAccessor)
 public:
  tAttributeStoreExpert();
  /// Deletes the channel experts through their class, then every attribute.
  ~tAttributeStoreExpert() override;
  tAttributeStoreExpert(const tAttributeStoreExpert&) = delete;
  tAttributeStoreExpert& operator=(const tAttributeStoreExpert&) = delete;

  /// A new attribute of the ID with the table's default, owned by the caller; null for an ID that the
  /// table gives no object.
  virtual nQWMEL200::iAttribute* createAttribute(tAttributeID id, tStatus2& status) = 0;

  nQWMEL200::iTaskFacade* getOwner() const { return _owner; }
  const tAttributeMap& getAttributeMap(tAttributeSide side) const;
  std::size_t getNumberOfChannelExperts() const { return _children.size(); }

  // Both interfaces that offer it answer with the expert itself, whatever the class asked for.
  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  // What only a device does: -50256.
  void configureTiming(nQWOBK100::tObject* first, nQWOBK100::tObject* second, tStatus2& status) override;
  void prepareTiming(nQWOBK100::tObject* argument, tStatus2& status) override;
  void releaseTiming(nQWOBK100::tObject* argument, tStatus2& status) override;
  void configureChannel(nQWOBK100::tObject* argument, tStatus2& status) override;
  void releaseChannel(nQWOBK100::tObject* argument, tStatus2& status) override;

  /// Binds the expert and its channel experts to the task: the facade owns the attributes made from now
  /// on, and a new listed flag (0x218A, value 0) replaces the channel side's. Releases the device object.
  void initialize(nQWMEL200::iTaskFacade* facade, nZYS::IzysUnknown* deviceObject, tStatus2& status) override;
  void linkToParent(nQWMEL200::iDeviceExpert* parent, tStatus2& status) override;
  void linkChild(nQWMEL200::iDeviceExpert* child, tStatus2& status) override;
  /// A new expert of this class, bound to the same facade and owned by this one.
  nQWMEL200::iChannelExpert* createChannelExpert(
      const tCaseInsensitiveWString& channelName,
      const nQWMEL200::tPhysicalChannelConfigurationList& configurations, tStatus2& status) override;
  /// Deletes the first channel expert of the name (ignoring case).
  void destroyChannelExpert(const tCaseInsensitiveWString& channelName, tStatus2& status) override;
  void beginVerification(tStatus2& status) override;
  void verify(tStatus2& status) override;
  void endVerification(tStatus2& status) override;

  nQWMEL200::iAttribute* getScopedAttribute(tAttributeSide side, tAttributeID id,
                                            const nQWMEL200::tNameList& names, tStatus2& status) override;
  nQWMEL200::iAttribute* getSideAttribute(tAttributeSide side, tAttributeID id, tStatus2& status) override;
  void exportSide(tAttributeSide side, nQWOBK100::iObjectWriter& writer, tStatus2& status) override;

 protected:
  /// The attribute of the map, made on its first request.
  nQWMEL200::iAttribute* _getOrCreate(tAttributeMap& map, tAttributeSide side, tAttributeID id,
                                      tStatus2& status);
  /// Whether a scoped request with these names reaches the expert's attributes.
  virtual bool _isInScope(const nQWMEL200::tNameList& names) const = 0;
  /// What an ID whose table row gives no object means on that side.
  virtual void _noteNoObject(tAttributeSide side, tStatus2& status) const = 0;
  /// Every request of an ID through a get operation ends here, found or not.
  virtual void _noteRequested(tAttributeID) {}
  /// Exports the user-desired values of the map's attributes, in the map's order.
  void _exportMap(const tAttributeMap& map, nQWOBK100::iObjectWriter& writer, tStatus2& status) const;
  virtual void _exportChannelAttributes(nQWOBK100::iObjectWriter& writer, tStatus2& status);
  tAttributeMap& _map(tAttributeSide side);

  nQWMEL200::iTaskFacade* _owner = nullptr;
  std::vector<tCaseInsensitiveWString> _channelNames;
  /// Parallel to the names; owned, deleted through their class.
  std::vector<tAttributeStoreExpert*> _children;
  tAttributeMap _timingAttributes;
  tAttributeMap _deviceAttributes;
  tAttributeMap _channelAttributes;
  tAttributeMap _multiDeviceAttributes;

 private:
  void _setOwner(nQWMEL200::iTaskFacade* facade, tStatus2& status);
};

}  // namespace nQWMAS100
