#pragma once

/// What differs between the two kinds of stored channel while the channel converter turns a specification
/// into a property bag and back. A global channel stands alone and keeps its own channel name table; a
/// channel of a task is named "task/channel" in bags and indexes the name tables of its task. The two
/// helpers are constant singletons without state.
///
/// Every operation does nothing when the status holds an error. The bag that the writing operations get is
/// the converter's private copy.

#include "qwms/bags/tPropertyBag.h"
#include "qwms/specifications/tChannelSpecification.h"
#include "qwms/specifications/tChannelTaskSpecification.h"

namespace nQWMS100 {

class tStorageClassAccessorZYSChannelHelper {
 public:
  /// The two tables that the channel's attribute data block indexes.
  virtual void prepareStringTables(const tChannelTaskSpecification& task,
                                   const tChannelSpecification& channel, tNameList& channelNames,
                                   tNameList& scaleNames, tStatus2& status) const = 0;
  /// Keeps the tables after encoding, where the channel's kind keeps them.
  virtual void storeStringTables(tChannelTaskSpecification& task, const tNameList& channelNames,
                                 const tNameList& scaleNames, tChannelSpecification& channel,
                                 tStatus2& status) const = 0;
  virtual void readName(const tChannelSpecification& channel, tPropertyBag& bag, tStatus2& status) const = 0;
  virtual void writeName(tChannelSpecification& channel, tPropertyBag& bag, tStatus2& status) const = 0;
  virtual void readDependencies(const tChannelSpecification& channel, tPropertyBag& bag,
                                tStatus2& status) const = 0;
  virtual void writeDependencies(const tChannelTaskSpecification& task, const tPropertyBag& bag,
                                 tChannelSpecification& channel, tStatus2& status) const = 0;
  /// The author and the lock and deletion flags, which only global channels carry.
  virtual void readExplorerAttributes(const tChannelSpecification& channel, tPropertyBag& bag,
                                      tStatus2& status) const = 0;
  virtual void writeExplorerAttributes(tPropertyBag& bag, tChannelSpecification& channel,
                                       tStatus2& status) const = 0;
  /// A reference to a channel of the same task is stored bare and handed out as "task/channel".
  virtual void qualifyChannelReferences(const tChannelSpecification& channel, const tNameList& taskChannels,
                                        tPropertyBag& bag, tStatus2& status) const = 0;
  virtual void stripChannelReferences(tPropertyBag& bag, tStatus2& status) const = 0;
  constexpr virtual ~tStorageClassAccessorZYSChannelHelper() = default;

  static const tStorageClassAccessorZYSChannelHelper& getHelperForSpecification(
      const tChannelSpecification& channel, tStatus2& status);
  /// By the name 8977: with a "/" the local helper; without 8977 -201266 and the global helper.
  static const tStorageClassAccessorZYSChannelHelper& getHelperForPropertyBag(const tPropertyBag& bag,
                                                                              tStatus2& status);

 protected:
  /// The dependency attributes into the expert-loaded list, and for a channel of a task also the names of
  /// its sibling channels into the dependency list. `qualifiedName` names the channel in reports.
  static void writeDependencyLists(const tChannelTaskSpecification* task, const tPropertyBag& bag,
                                   const tCaseInsensitiveWString& qualifiedName,
                                   tChannelSpecification& channel, tStatus2& status);
};

class tStorageClassAccessorZYSChannelHelperLocal final : public tStorageClassAccessorZYSChannelHelper {
 public:
  constexpr tStorageClassAccessorZYSChannelHelperLocal() = default;
  void prepareStringTables(const tChannelTaskSpecification& task, const tChannelSpecification& channel,
                           tNameList& channelNames, tNameList& scaleNames, tStatus2& status) const override;
  void storeStringTables(tChannelTaskSpecification& task, const tNameList& channelNames,
                         const tNameList& scaleNames, tChannelSpecification& channel,
                         tStatus2& status) const override;
  void readName(const tChannelSpecification& channel, tPropertyBag& bag, tStatus2& status) const override;
  void writeName(tChannelSpecification& channel, tPropertyBag& bag, tStatus2& status) const override;
  void readDependencies(const tChannelSpecification&, tPropertyBag&, tStatus2&) const override {}
  void writeDependencies(const tChannelTaskSpecification& task, const tPropertyBag& bag,
                         tChannelSpecification& channel, tStatus2& status) const override;
  void readExplorerAttributes(const tChannelSpecification&, tPropertyBag&, tStatus2&) const override {}
  void writeExplorerAttributes(tPropertyBag& bag, tChannelSpecification& channel,
                               tStatus2& status) const override;
  void qualifyChannelReferences(const tChannelSpecification& channel, const tNameList& taskChannels,
                                tPropertyBag& bag, tStatus2& status) const override;
  void stripChannelReferences(tPropertyBag& bag, tStatus2& status) const override;
};

class tStorageClassAccessorZYSChannelHelperGlobal final : public tStorageClassAccessorZYSChannelHelper {
 public:
  constexpr tStorageClassAccessorZYSChannelHelperGlobal() = default;
  void prepareStringTables(const tChannelTaskSpecification& task, const tChannelSpecification& channel,
                           tNameList& channelNames, tNameList& scaleNames, tStatus2& status) const override;
  /// -50150 when encoding added a scale name besides the custom scale: a global channel keeps no scale
  /// name table, so such an index could not be read back.
  void storeStringTables(tChannelTaskSpecification& task, const tNameList& channelNames,
                         const tNameList& scaleNames, tChannelSpecification& channel,
                         tStatus2& status) const override;
  void readName(const tChannelSpecification& channel, tPropertyBag& bag, tStatus2& status) const override;
  void writeName(tChannelSpecification& channel, tPropertyBag& bag, tStatus2& status) const override;
  void readDependencies(const tChannelSpecification&, tPropertyBag&, tStatus2&) const override {}
  void writeDependencies(const tChannelTaskSpecification& task, const tPropertyBag& bag,
                         tChannelSpecification& channel, tStatus2& status) const override;
  void readExplorerAttributes(const tChannelSpecification& channel, tPropertyBag& bag,
                              tStatus2& status) const override;
  void writeExplorerAttributes(tPropertyBag& bag, tChannelSpecification& channel,
                               tStatus2& status) const override;
  void qualifyChannelReferences(const tChannelSpecification&, const tNameList&, tPropertyBag&,
                                tStatus2&) const override {}
  void stripChannelReferences(tPropertyBag&, tStatus2&) const override {}
};

/// Whether an author is worth reporting: not empty and not the tool whose authorship goes unsaid
/// (compared without case).
bool isReportedAuthor(const tCaseInsensitiveWString& author);

}  // namespace nQWMS100
