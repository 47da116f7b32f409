#pragma once

/// The conversions between specifications and property bags, made by the class accessors of channels,
/// tasks and scales, offered to every back end that keeps specifications as bags.

#include "qwms/specifications/specificationServices.h"

namespace nQWMS100 {

class tSpecificationConverterZYS final : public iSpecificationConverter {
 public:
  void taskFromBag(const tPropertyBag& bag, tChannelTaskSpecification& task, tStatus2& status) override;
  void bagFromTask(const tChannelTaskSpecification& task, tPropertyBag& bag, tStatus2& status) override;
  void appendSeparatelyStoredTaskAttributes(const tChannelTaskSpecification& task,
                                            const tNameList& localChannels, tPropertyBag& bag,
                                            tStatus2& status) override;
  void channelFromBag(const tPropertyBag& bag, tChannelSpecification& channel,
                      tChannelTaskSpecification& owner, tStatus2& status) override;
  void bagFromChannel(const tChannelSpecification& channel, const tChannelTaskSpecification& owner,
                      const tNameList& localChannels, tPropertyBag& bag, tStatus2& status) override;
  void scaleFromBag(const tPropertyBag& bag, tScaleSpecification& scale, tStatus2& status) override;
  void bagFromScale(const tScaleSpecification& scale, tPropertyBag& bag, tStatus2& status) override;
};

/// Plugs the converter in; stopClassAccessors withdraws it.
void startClassAccessors();
void stopClassAccessors();

}  // namespace nQWMS100
