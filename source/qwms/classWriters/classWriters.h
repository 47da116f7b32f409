#pragma once

/// The class writers: one stateless object per storage class that names objects of its class and keeps
/// the names that objects of its class hold of others up to date. registerClassReadersAndWriters puts them
/// and the class readers in the registries at start-up.

#include <initializer_list>

#include "qwms/bags/tPropertyBag.h"
#include "qwms/classWriters/iStorageSessionClassWriter.h"

namespace nQWMS100 {

/// Writes the new name into the class's name attribute, with the session writer's name check; does
/// nothing else.
class tStorageSessionClassWriterNameAttribute : public virtual iStorageSessionClassWriter {
 public:
  virtual tAttributeID nameAttribute() const = 0;
  void setName(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
               const tCaseInsensitiveWString& name, tStatus2& status) const override;
  void updateForRenamedObject(tStorageSessionWriterWithLock&, const tSSGUID&, const tCaseInsensitiveWString&,
                              const tCaseInsensitiveWString&, std::uint32_t, tStatus2&) const override {}
  void autoSelectSimulationFlag(tStorageSessionWriterWithLock&, const tSSGUID&, tStatus2&) const override {}
  void updateForDeletedObject(tStorageSessionWriterWithLock&, const tSSGUID&, tStatus2&) const override {}
};

/// Follows renames of other channels (4148), of tasks (its own name), of scales (its custom scale name)
/// and of devices and modules (its physical channels).
class tStorageSessionClassWriterChannel final : public tStorageSessionClassWriterNameAttribute {
 public:
  tAttributeID nameAttribute() const override;
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
};

/// Follows renames of the channel that a local scale is named after.
class tStorageSessionClassWriterScale final : public tStorageSessionClassWriterNameAttribute {
 public:
  tAttributeID nameAttribute() const override;
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
};

/// Renames the task with its own entries of the channel list; follows renames of channels in its lists
/// and settings; drops a deleted own channel from its lists.
class tStorageSessionClassWriterTask final : public virtual iStorageSessionClassWriter {
 public:
  void setName(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
               const tCaseInsensitiveWString& name, tStatus2& status) const override;
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
  void autoSelectSimulationFlag(tStorageSessionWriterWithLock&, const tSSGUID&, tStatus2&) const override {}
  void updateForDeletedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              tStatus2& status) const override;
};

/// Puts every class reader and writer of the storage in the registries.
void registerClassReadersAndWriters();
/// Takes them out again.
void unregisterClassReadersAndWriters();

}  // namespace nQWMS100

namespace nQWMS100 {

/// How a hardware object's simulated flag follows the object it hangs on.
enum class tSimulationRule {
  kNone,
  /// Follows its parent.
  kParent,
  /// Follows the first object it depends on.
  kDependency,
  /// Follows the device that attribute 9548 names.
  kDevice,
  /// Physical channels of the system store are marked with 10871.
  kSystemStorage,
};

/// When an object of one of the classes is renamed, the attributes (in this order) that hold its old
/// name take the new one.
struct tReferenceRule {
  std::initializer_list<tStorageClass> renamedClasses;
  std::initializer_list<tAttributeID> attributes;
};

/// What a hardware writer does: the attribute its renames write (0: renames change nothing; a negative
/// value refuses them with that code), the references it keeps and its simulation rule.
struct tHardwareWriterRules {
  tStorageClass storageClass;
  std::int32_t nameAttribute;
  std::initializer_list<tReferenceRule> references;
  tSimulationRule simulation;
};

/// The one body of the hardware writers, driven by their rules.
class tStorageSessionClassWriterHardware : public virtual iStorageSessionClassWriter {
 public:
  explicit tStorageSessionClassWriterHardware(const tHardwareWriterRules& rules) : _rules(rules) {}
  void setName(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
               const tCaseInsensitiveWString& name, tStatus2& status) const override;
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
  void autoSelectSimulationFlag(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                                tStatus2& status) const override;
  void updateForDeletedObject(tStorageSessionWriterWithLock&, const tSSGUID&, tStatus2&) const override {}

 private:
  const tHardwareWriterRules& _rules;
};

/// The writers of the hardware classes: each is the one body with its class's rules.
class tStorageSessionClassWriterQLNKCable final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterQLNKCable();
  /// The cable's list of joined devices follows a device's rename (the first entry of the old name).
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
};
class tStorageSessionClassWriterLMBRChassis final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterLMBRChassis();
};
class tStorageSessionClassWriterLMBRModule final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterLMBRModule();
};
class tStorageSessionClassWriterDevice final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterDevice();
  /// The dependency lists of devices whose class keeps one follow a device's rename.
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
};
class tStorageSessionClassWriterAccessory final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterAccessory();
  /// The name "first/device/number" follows a rename of the device or module it is connected to.
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
  /// 9551 := 9537 "/" 9539 "/" 9540 (empty texts and 65535 for absent parts); -50004 for an empty value.
  static void prepareBagForTextExport(tPropertyBag& properties, tStatus2& status);
};
class tStorageSessionClassWriterBootLoader final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterBootLoader();
};
class tStorageSessionClassWriterKDMCarrier final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterKDMCarrier();
};
class tStorageSessionClassWriterKDMModule final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterKDMModule();
};
class tStorageSessionClassWriterTEDSInterface final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterTEDSInterface();
  /// The channel list follows a rename of the device or module that a channel names.
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
};
class tStorageSessionClassWriterPhysicalChannel final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterPhysicalChannel();
  /// A channel named after a renamed device, module or bank ("Dev1/ai0") takes the new name.
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
};
class tStorageSessionClassWriterZMODChassis final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterZMODChassis();
};
class tStorageSessionClassWriterKSeriesModule final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterKSeriesModule();
  /// The port list "module/portN" follows a rename of the module it names; a deleted module's ports
  /// become "None".
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
  void updateForDeletedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              tStatus2& status) const override;
};
class tStorageSessionClassWriterTrellixCarrier final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterTrellixCarrier();
};
class tStorageSessionClassWriterTrellixCard final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterTrellixCard();
};
class tStorageSessionClassWriterTrellixDevice final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterTrellixDevice();
};
class tStorageSessionClassWriterTerravox final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterTerravox();
};
class tStorageSessionClassWriterTerravoxBank final : public tStorageSessionClassWriterHardware {
 public:
  tStorageSessionClassWriterTerravoxBank();
  /// The banks of a renamed device name it anew and are renamed after it, with the propagation given.
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t propagate, tStatus2& status) const override;
  /// 9553 := 12657 "-Bank" 12656 (an empty text and 1 for absent parts); -50004 for an empty value.
  static void prepareBagForTextExport(tPropertyBag& properties, tStatus2& status);
};

}  // namespace nQWMS100
