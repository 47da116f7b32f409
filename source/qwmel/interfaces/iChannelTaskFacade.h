#pragma once

/// What an expert of a channel task sees beyond the task facade: its channels, secondary channels and the
/// task's name tables, through which channel-name and scale-name attributes save their values as indices.

#include <cstdint>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/interfaces/iTaskFacade.h"

namespace nQWMEL200 {

using nQWKVRS100::tCaseInsensitiveWString;

class iChannelExpert;
class tLocalChannelSpecification;

class iChannelTaskFacade : public virtual iTaskFacade {
  QW_CLASS(iChannelTaskFacade, iTaskFacade)
 public:
  /// The name tables that the task keeps with its specification.
  enum tTable : std::uint32_t { kChannelNameTable = 0, kScaleNameTable = 1 };

  virtual iChannelExpert* getChannelExpertPtr(const tCaseInsensitiveWString& channelName,
                                              tStatus2& status) = 0;
  virtual void createLocalSecondaryChannel(const tLocalChannelSpecification& specification,
                                           const tCaseInsensitiveWString& secondaryChannelName,
                                           tStatus2& status) = 0;
  virtual void loadGlobalSecondaryChannel(const tCaseInsensitiveWString& globalChannelName,
                                          const tCaseInsensitiveWString& secondaryChannelName,
                                          tStatus2& status) = 0;
  virtual std::uint32_t isChannelInTask(const tCaseInsensitiveWString& channelName, tStatus2& status) = 0;
  virtual void addSecondaryChannelDependency(const tCaseInsensitiveWString& channelName,
                                             const tCaseInsensitiveWString& secondaryChannelName,
                                             tStatus2& status) = 0;
  virtual void releaseSecondaryChannelDependency(const tCaseInsensitiveWString& channelName,
                                                 const tCaseInsensitiveWString& secondaryChannelName,
                                                 tStatus2& status) = 0;
  virtual void reclassifyChannelIfLocal(const tCaseInsensitiveWString& channelName,
                                        std::uint32_t classification, tStatus2& status) = 0;
  /// The index of `name` in the table; a name not there yet is appended.
  virtual std::uint32_t translateFromNameToTableIndex(const tCaseInsensitiveWString& name, tTable table,
                                                      tStatus2& status) = 0;
  /// The name at `index`; -50150 past the end of the table.
  virtual const tCaseInsensitiveWString& translateFromTableIndexToName(std::uint32_t index, tTable table,
                                                                       tStatus2& status) = 0;
};

}  // namespace nQWMEL200
