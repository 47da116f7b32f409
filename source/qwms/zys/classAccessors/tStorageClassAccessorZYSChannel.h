#pragma once

/// The class accessor of channels in the configuration store, global and task-local alike, and the
/// conversion between a channel specification and its property bag that the storage core also uses for
/// channels of other back ends. A channel of a task indexes its task's name tables, so converting it reads
/// and may grow the task's specification too.

#include "qwms/bags/tPropertyBag.h"
#include "qwms/specifications/tChannelSpecification.h"
#include "qwms/specifications/tChannelTaskSpecification.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSChannel final : public iStorageClassAccessorZYS {
 public:
  constexpr tStorageClassAccessorZYSChannel() = default;
  void appendObjects(const tZYSAccessorContext& context, tObjectIDNamePairAdder& adder,
                     tStatus2& status) const override;
  std::uint32_t isType(const tZYSAccessorContext& context, const tSSGUID& classID,
                       tStatus2& status) const override;
  void getProperties(const tZYSAccessorContext& context, const tSSGUID& object, tPropertyBag& bag,
                     tStatus2& status) const override;
  tStorageClass getStorageClass(tStatus2& status) const override;
  tSSGUID setProperties(const tZYSAccessorContext& context, const tSSGUID& object, const tPropertyBag& bag,
                        tStatus2& status) const override;
  tSSGUID addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                    tStatus2& status) const override;
  void deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                    tStatus2& status) const override;

  /// Fills the channel from the bag; the caller's bag stays as it is. A channel of a task encodes its
  /// block against the task's tables, which grow by its new strings; a global channel gets an empty task.
  static void writeChannelSpecification(const tPropertyBag& bag, tChannelSpecification& channel,
                                        tChannelTaskSpecification& task, tStatus2& status);
  /// Adds the channel's attributes to the bag. `taskChannels` are the names of the task's own channels,
  /// by which references to siblings are qualified.
  static void readChannelSpecification(const tChannelSpecification& channel,
                                       const tChannelTaskSpecification& task, const tNameList& taskChannels,
                                       tPropertyBag& bag, tStatus2& status);
  /// writeChannelSpecification with the parent task read from the store and written back to it.
  static void writeChannelSpecificationAndParentTask(const tZYSAccessorContext& context,
                                                     const tPropertyBag& bag, tChannelSpecification& channel,
                                                     tStatus2& status);

 private:
  /// The steps after the name: fields, dependencies and the attribute data block, on the private copy.
  static void encodeChannelAttributes(tPropertyBag& copy, tChannelSpecification& channel,
                                      tChannelTaskSpecification& task, tStatus2& status);
};

}  // namespace nQWMS100
