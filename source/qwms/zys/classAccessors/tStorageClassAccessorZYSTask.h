#pragma once

/// The class accessor of tasks in the configuration store, and the conversion between a task
/// specification and its property bag that the storage core also uses for tasks of other back ends. The
/// task's settings are spread over four attribute data blocks (device, timing, read, write) that share the
/// task's two name tables with the blocks of its own channels. In a bag, a setting that names one of the
/// task's own channels names it "task/channel"; inside the specification it is bare.

#include "qwms/bags/tPropertyBag.h"
#include "qwms/specifications/tChannelTaskSpecification.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSTask final : public iStorageClassAccessorZYS {
 public:
  constexpr tStorageClassAccessorZYSTask() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  /// Keeps the stored task's name tables, so that the blocks of its channels keep their meaning.
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;

  /// Fills the task from the bag, encoding its blocks against the tables that it already holds; the
  /// caller's bag stays as it is.
  static void writeTaskSpecification(const tPropertyBag& bag, tChannelTaskSpecification& task,
                                     tStatus2& status);
  /// Adds the task's attributes to the bag, its channels in creation order among them.
  static void readTaskSpecification(const tChannelTaskSpecification& task, tPropertyBag& bag,
                                    tStatus2& status);
  /// Qualifies every channel-name setting of the bag that names one of `taskChannels`.
  static void qualifyTaskChannelReferences(const tChannelTaskSpecification& task,
                                           const tNameList& taskChannels, tPropertyBag& bag,
                                           tStatus2& status);

  /// The block that keeps a task setting.
  enum class tBlock { device, timing, read, write };
  static bool isTimingAttribute(tAttributeID attribute);
  static bool isReadAttribute(tAttributeID attribute);
  static tBlock getBlockForAttribute(tAttributeID attribute);
};

}  // namespace nQWMS100
