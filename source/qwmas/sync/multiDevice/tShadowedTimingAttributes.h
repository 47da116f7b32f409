#pragma once

/// The task-level copies of the timing settings that a task with several root devices holds once for the
/// whole task: export-terminal lists, the trigger terminals in use, and the values that the strategy writes
/// to every device during verification. A query for a shadowed ID answers the copy; every other ID is
/// looked up on the root devices, on one named device, or on the master device that the strategy chose.
/// Setting a copy changes nothing on a device until the strategy propagates it. Embedded in its strategy,
/// which initialises, resets and saves it. Used by the task's one caller thread.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/ranges/rangeFlyweights.h"

namespace nQWMEL200 {
class iTaskFacade;
class iTimingExpert;
}  // namespace nQWMEL200

namespace nQWMAS100 {

using tTimingExpertVector = std::vector<nQWMEL200::iTimingExpert*>;
/// The strategy's clock, start-trigger and reference-trigger master indices, in this order.
using tMasterIndices = std::array<std::uint32_t, 3>;

class tShadowedTimingAttributes : public virtual nQWMEL200::iAttributeProvider,
                                  public virtual iBufferAttributeAccessor,
                                  public virtual iMultiDeviceBufferAttributeAccessor,
                                  public virtual iMultiDeviceDeviceAttributeAccessor,
                                  public virtual iMultiDeviceTimingExpert {
  QW_CLASS(tShadowedTimingAttributes, iBufferAttributeAccessor, iMultiDeviceBufferAttributeAccessor,
           iMultiDeviceDeviceAttributeAccessor, iMultiDeviceTimingExpert)
 public:
  tShadowedTimingAttributes() = default;
  ~tShadowedTimingAttributes() override;
  tShadowedTimingAttributes(const tShadowedTimingAttributes&) = delete;
  tShadowedTimingAttributes& operator=(const tShadowedTimingAttributes&) = delete;

  /// Makes a copy of every shadowed ID that a root timing expert has, each starting from the first such
  /// device's default (texts and lists start empty); a number copy checks the limits of that device's.
  /// -200477 without a root device, -50256 with one. Keeps the facade and the master indices (not owned). On
  /// failure no copy stays.
  void initialize(iSyncStrategyTaskFacade* facade, const tMasterIndices* masterIndices,
                  const tTimingExpertVector& timingExperts, tStatus2& status);
  /// Deletes every copy; queries then reach the devices.
  void reset(tStatus2& status);
  /// Whether the copies exist.
  bool hasCopies() const;
  /// The user-set copies as attribute records, in map order and ascending ID.
  void saveState(nQWOBK100::iObjectWriter& writer, tStatus2& status);

  /// The copy of a shadowed ID, or null.
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedAttribute(tAttributeID id, const nQWMEL200::tNameList& qualifiers,
                                           tStatus2& status) override;
  /// The copy as its typed attribute, or null.
  template <class T>
  nQWMEL200::tAttribute<T>* getCopy(tAttributeID id) const;

  /// -200558 naming every root device: a task with several devices has no single buffer attribute.
  nQWMEL200::iAttribute* getBufferAttribute(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                            tStatus2& status) override;
  void getBufferAttributes(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                           tAttributeVector& attributes, tStatus2& status) override;
  nQWMEL200::iAttribute* getMasterBufferAttribute(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                                  tStatus2& status) override;

  void getNamedDeviceAttributes(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                tAttributeVector& attributes, tStatus2& status) override;
  void getDeviceAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2& status) override;
  void getAvailableDeviceAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2& status) override;

  /// -201207 for any device name: timing settings of such a task are set for all its devices at once.
  void getNamedTimingAttributes(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                tAttributeVector& attributes, tStatus2& status) override;
  /// The copy alone for a shadowed ID, else one attribute per root device.
  void getTimingAttributes(tAttributeID id, tAttributeVector& attributes, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedClockMasterTimingAttribute(tAttributeID id,
                                                            const tCaseInsensitiveWString& qualifier,
                                                            tStatus2& status) override;
  nQWMEL200::iAttribute* getClockMasterTimingAttribute(tAttributeID id, tStatus2& status) override;
  nQWMEL200::iAttribute* getNamedTriggerMasterTimingAttribute(tAttributeID id,
                                                              const tCaseInsensitiveWString& qualifier,
                                                              tStatus2& status) override;
  /// From the reference-trigger master for the reference trigger's settings, else the start-trigger master.
  nQWMEL200::iAttribute* getTriggerMasterTimingAttribute(tAttributeID id, tStatus2& status) override;

  /// Whether the ID belongs to the reference trigger, so that the reference-trigger master answers it.
  static bool isReferenceTriggerAttribute(tAttributeID id);

 private:
  template <class T>
  using tCopies = std::map<tAttributeID, std::unique_ptr<nQWMEL200::tAttribute<T>>>;

  template <class T>
  void _addCopy(tCopies<T>& copies, tAttributeID id, nQWMEL200::iTaskFacade* owner,
                const tTimingExpertVector& timingExperts, tStatus2& status);
  template <class T>
  const tCopies<T>& _copies() const {
    if constexpr (std::is_same_v<T, tCaseInsensitiveWString>) return _stringAttributes;
    if constexpr (std::is_same_v<T, std::vector<tCaseInsensitiveWString>>) return _stringListAttributes;
    if constexpr (std::is_same_v<T, std::int32_t>) return _i32Attributes;
    if constexpr (std::is_same_v<T, std::uint32_t>) return _u32Attributes;
    if constexpr (std::is_same_v<T, double>) return _doubleAttributes;
  }

  std::vector<nQWMEL200::iDeviceExpertAccessor*> _rootDevices(tStatus2& status) const;
  tTimingExpertVector _timingExperts(tStatus2& status) const;
  /// The master index of that position (0 clock, 1 start trigger, 2 reference trigger); kNoIndex without.
  std::uint32_t _masterIndex(std::size_t which) const;
  nQWMEL200::iAttribute* getTimingAttributeAt(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                              std::uint32_t index, tStatus2& status) const;
  nQWMEL200::iAttribute* getBufferAttributeAt(tAttributeID id, const tCaseInsensitiveWString& qualifier,
                                              std::uint32_t index, tStatus2& status) const;
  /// Every root device's attribute of the ID; `required` raises -200452 for the first device without.
  void _deviceAttributes(tAttributeID id, const tCaseInsensitiveWString* qualifier, bool required,
                         tAttributeVector& attributes, tStatus2& status) const;

  tCopies<tCaseInsensitiveWString> _stringAttributes;
  tCopies<std::vector<tCaseInsensitiveWString>> _stringListAttributes;
  tCopies<std::int32_t> _i32Attributes;
  tCopies<std::uint32_t> _u32Attributes;
  tCopies<double> _doubleAttributes;
  /// The limits of the devices' number settings that the copies of them check, by ID.
  template <class T>
  using tLimitsByID = std::map<tAttributeID, nQWMEL200::tContinuousRangeFlyweight<T>>;
  std::tuple<tLimitsByID<double>, tLimitsByID<std::uint32_t>> _numberLimits;
  iSyncStrategyTaskFacade* _facade = nullptr;
  const tMasterIndices* _masterIndices = nullptr;
};

template <class T>
nQWMEL200::tAttribute<T>* tShadowedTimingAttributes::getCopy(tAttributeID id) const {
  const tCopies<T>& copies = _copies<T>();
  auto found = copies.find(id);
  return found == copies.end() ? nullptr : found->second.get();
}

}  // namespace nQWMAS100
