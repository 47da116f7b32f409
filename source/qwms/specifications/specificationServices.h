#pragma once

/// What the specification cache needs of the layers that store specifications: the conversions between
/// specifications and property bags (made by the configuration-store class accessors, which plug them in
/// at start-up), and the native specification reads and writes of a configuration-store accessor (which
/// implements iSpecificationStore beside iStorageAccessor).

#include "qwms/specifications/tChannelSpecification.h"
#include "qwms/specifications/tChannelTaskSpecification.h"
#include "qwms/specifications/tScaleSpecification.h"
#include "qwosku/types.h"

namespace nQWMS100 {

class tPropertyBag;

/// Every operation does nothing when the status holds an error.
class iSpecificationConverter {
 public:
  virtual ~iSpecificationConverter() = default;
  virtual void taskFromBag(const tPropertyBag& bag, tChannelTaskSpecification& task, tStatus2& status) = 0;
  virtual void bagFromTask(const tChannelTaskSpecification& task, tPropertyBag& bag, tStatus2& status) = 0;
  /// Adds the task attributes that the specification keeps outside its blocks, the channel list among them.
  virtual void appendSeparatelyStoredTaskAttributes(const tChannelTaskSpecification& task,
                                                    const tNameList& localChannels, tPropertyBag& bag,
                                                    tStatus2& status) = 0;
  /// A global channel has an empty owner. A channel of a task indexes its owner's name tables, which grow
  /// by the channel's new strings.
  virtual void channelFromBag(const tPropertyBag& bag, tChannelSpecification& channel,
                              tChannelTaskSpecification& owner, tStatus2& status) = 0;
  virtual void bagFromChannel(const tChannelSpecification& channel, const tChannelTaskSpecification& owner,
                              const tNameList& localChannels, tPropertyBag& bag, tStatus2& status) = 0;
  virtual void scaleFromBag(const tPropertyBag& bag, tScaleSpecification& scale, tStatus2& status) = 0;
  virtual void bagFromScale(const tScaleSpecification& scale, tPropertyBag& bag, tStatus2& status) = 0;
};

/// The converter stays owned by its caller; null withdraws it. Without one, bag back ends cannot hold
/// specifications (-50256).
void setSpecificationConverter(iSpecificationConverter* converter);
iSpecificationConverter* getSpecificationConverter(tStatus2& status);

/// A store that keeps specifications in their own form. Each operation takes the store's own lock inside
/// and answers -201233 when the store does not hold the object.
class iSpecificationStore {
 public:
  virtual ~iSpecificationStore() = default;
  virtual tSSGUID getTaskSpecificationForName(const tCaseInsensitiveWString& name,
                                              tChannelTaskSpecification& task, tStatus2& status) = 0;
  virtual tSSGUID getChannelSpecificationForName(const tCaseInsensitiveWString& name,
                                                 tChannelSpecification& channel, tStatus2& status) = 0;
  virtual tSSGUID getScaleSpecificationForName(const tCaseInsensitiveWString& name,
                                               tScaleSpecification& scale, tStatus2& status) = 0;
  virtual void getChannelSpecification(const tSSGUID& id, tChannelSpecification& channel,
                                       tStatus2& status) = 0;
  /// The names, without the task prefix, of the task's own channels; -201233 when the store has no task so
  /// named.
  virtual void lookUpObjectName(const tCaseInsensitiveWString& task, tNameList& channels,
                                tStatus2& status) = 0;
  /// The new object's GUID; the store refuses a name it already holds (-201028).
  virtual tSSGUID addTask(const tChannelTaskSpecification& task, tStatus2& status) = 0;
  virtual tSSGUID addChannel(const tChannelSpecification& channel, tStatus2& status) = 0;
  virtual tSSGUID addScale(const tScaleSpecification& scale, tStatus2& status) = 0;
  /// The object's GUID after the write.
  virtual tSSGUID setTaskSpecification(const tSSGUID& id, const tChannelTaskSpecification& task,
                                       tStatus2& status) = 0;
  virtual tSSGUID setChannelSpecification(const tSSGUID& id, const tChannelSpecification& channel,
                                          tStatus2& status) = 0;
  virtual tSSGUID setScaleSpecification(const tSSGUID& id, const tScaleSpecification& scale,
                                        tStatus2& status) = 0;
};

}  // namespace nQWMS100
