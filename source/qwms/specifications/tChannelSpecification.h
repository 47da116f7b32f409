#pragma once

/// The stored record of one channel: a global channel, saved under its own name, or a channel of a saved
/// task (global flag 0), saved under the task's name, "/" and its own name. It keeps the channel's physical
/// channels, custom scale, dependencies on other channels, type and two attribute data blocks of saved
/// settings, which it treats as bytes. The author and the three explorer flags are not part of the stored
/// form; the store keeps them apart.
///
/// A value object with an own status (see specificationRecord.h): getters merge the own status into the
/// caller's, setters store nothing while the merged status holds an error. Not thread-safe.

#include "qwkvra/specificationTypes.h"
#include "qwms/specifications/specificationRecord.h"

namespace nQWMS100 {

struct tChannelSpecificationRecord {
  tCaseInsensitiveWString name;
  tNameList scaleNames;
  tCaseInsensitiveWString customScaleName;
  tCaseInsensitiveWString endpointDeviceIdentifier;
  tNameList physicalChannelNames;
  std::vector<std::uint32_t> productIDs;
  std::uint32_t global = 0;
  std::uint32_t verified = 0;
  tCaseInsensitiveWString parentTaskName;
  tChannelType channelType = kChannelTypeUnset;
  tByteBlock channelAttributes;
  tByteBlock bufferAttributes;
  tNameList dependencies;
  tNameList expertLoadedDependencies;
  tNameList channelNameTable;
  tCaseInsensitiveWString author;
  std::uint32_t lockedInPrx = 0;
  std::uint32_t deletionFromPrxProhibited = 0;
  std::uint32_t savedFromAPI = 0;
};

class tChannelSpecification : public virtual nQWOBK100::iExternalizable, public virtual nQWOBK100::iCloneable {
  QW_CLASS(tChannelSpecification, nQWOBK100::iExternalizable, nQWOBK100::iCloneable)

 public:
  /// Allocation failures go into the own status.
  tChannelSpecification() = default;
  /// Allocation failures go into `status`.
  explicit tChannelSpecification(tStatus2& status) : _core(status) {}
  tChannelSpecification(const tChannelSpecification& other);
  tChannelSpecification& operator=(const tChannelSpecification& other);
  ~tChannelSpecification() override = default;

  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  const tStatus2& getStatus() const { return _core.own; }
  /// Resets the own status when `status` holds no error.
  void clearStatus(tStatus2& status);

  const tCaseInsensitiveWString& getNameRef(tStatus2& status) const;
  tNameList& getScaleNameListRef(tStatus2& status);
  const tNameList& getScaleNameListRef(tStatus2& status) const;
  const tCaseInsensitiveWString& getCustomScaleName(tStatus2& status) const;
  const tCaseInsensitiveWString& getEndpointDeviceIdentifierRef(tStatus2& status) const;
  tNameList& getPhysicalChannelNameVtrRef(tStatus2& status);
  const tNameList& getPhysicalChannelNameVtrRef(tStatus2& status) const;
  std::vector<std::uint32_t>& getProductIDVtrRef(tStatus2& status);
  const std::vector<std::uint32_t>& getProductIDVtrRef(tStatus2& status) const;
  std::uint32_t isGlobal(tStatus2& status) const;
  std::uint32_t wasVerified(tStatus2& status) const;
  const tCaseInsensitiveWString& getParentTaskName(tStatus2& status) const;
  tChannelType getChannelType(tStatus2& status) const;
  tByteBlock& getChannelAttributeDataBlockRef(tStatus2& status);
  const tByteBlock& getChannelAttributeDataBlockRef(tStatus2& status) const;
  tByteBlock& getBufferAttributeDataBlockRef(tStatus2& status);
  const tByteBlock& getBufferAttributeDataBlockRef(tStatus2& status) const;
  tNameList& getChannelDependencyListRef(tStatus2& status);
  const tNameList& getChannelDependencyListRef(tStatus2& status) const;
  tNameList& getExpertLoadedChannelDependencyListRef(tStatus2& status);
  const tNameList& getExpertLoadedChannelDependencyList(tStatus2& status) const;
  tNameList& getChannelNameTableRef(tStatus2& status);
  const tNameList& getChannelNameTable(tStatus2& status) const;
  const tCaseInsensitiveWString& getAuthorRef(tStatus2& status) const;
  std::uint32_t isLockedInPrx(tStatus2& status) const;
  std::uint32_t isDeletionFromPrxProhibited(tStatus2& status) const;
  std::uint32_t wasSavedFromAPI(tStatus2& status) const;

  void setName(const tCaseInsensitiveWString& name, tStatus2& status);
  void setCustomScaleName(const tCaseInsensitiveWString& name, tStatus2& status);
  void setEndpointDeviceIdentifier(const tCaseInsensitiveWString& identifier, tStatus2& status);
  /// Stored as given; the stored form keeps only whether it is 0.
  void setGlobal(std::uint32_t global, tStatus2& status);
  void setVerified(std::uint32_t verified, tStatus2& status);
  void setParentTaskName(const tCaseInsensitiveWString& name, tStatus2& status);
  void setChannelType(tChannelType type, tStatus2& status);
  void setAuthor(const tCaseInsensitiveWString& author, tStatus2& status);
  void setPrxLockStatus(std::uint32_t locked, tStatus2& status);
  void setPrxDeleteStatus(std::uint32_t prohibited, tStatus2& status);
  void setSavedFromAPI(std::uint32_t saved, tStatus2& status);

  /// Each answers 1 when it changed something. Names compare without case; nothing changes when the old
  /// and new names are equal. The parent task's new name, when it had the old one.
  std::uint32_t replaceParentTaskName(const tCaseInsensitiveWString& oldName,
                                      const tCaseInsensitiveWString& newName, tStatus2& status);
  /// The custom scale name only; the scale name list stays.
  std::uint32_t replaceCustomScaleName(const tCaseInsensitiveWString& oldName,
                                       const tCaseInsensitiveWString& newName, tStatus2& status);
  /// The channel's own name, both dependency lists and the channel name table.
  std::uint32_t replaceChannelName(const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                                   tStatus2& status);

  /// Unequal when either has no record. The verified flag takes no part.
  friend std::uint32_t operator==(const tChannelSpecification& a, const tChannelSpecification& b);
  friend std::uint32_t operator!=(const tChannelSpecification& a, const tChannelSpecification& b) {
    return (a == b) ? 0 : 1;
  }

 private:
  /// Empties every string, list and block; keeps the flags and the type.
  void _makeEmpty();

  tSpecificationCore<tChannelSpecificationRecord> _core;
};

}  // namespace nQWMS100
