#pragma once

/// The stored record of one saved channel task: its name, its channels in task order, the name tables that
/// its attribute records refer to, and the device, timing, read and write attribute data blocks, kept as
/// bytes. The task's own channels are stored apart, as channel specifications under the task's name. The
/// author, the description and the three explorer flags are not part of the stored form.
///
/// The stored form ends with the read and write blocks, which readExternal does not read: a reader of a
/// stored task reads them itself (tReaderHelper::readByteVector) when bytes remain. Unlike the other
/// specifications, assignment and readExternal first reset the own status. Not thread-safe.

#include "qwms/specifications/specificationRecord.h"

namespace nQWMS100 {

class tChannelTaskSpecification;

struct tChannelTaskSpecificationRecord;

class tChannelTaskSpecification : public virtual nQWOBK100::iExternalizable,
                                  public virtual nQWOBK100::iCloneable {
  QW_CLASS(tChannelTaskSpecification, nQWOBK100::iExternalizable, nQWOBK100::iCloneable)

 public:
  /// One channel of the task. Only the low byte of the flag is stored.
  struct tChannelData {
    tCaseInsensitiveWString channelName;
    std::uint32_t flag = 0;
  };
  using tChannelDataList = std::vector<tChannelData>;

  tChannelTaskSpecification();
  explicit tChannelTaskSpecification(tStatus2& status);
  tChannelTaskSpecification(const tChannelTaskSpecification& other);
  tChannelTaskSpecification& operator=(const tChannelTaskSpecification& other);
  ~tChannelTaskSpecification() override;

  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  const tStatus2& getStatus() const;
  void clearStatus(tStatus2& status);

  const tCaseInsensitiveWString& getNameRef(tStatus2& status) const;
  std::uint32_t wasVerified(tStatus2& status) const;
  tChannelDataList& getChannelDataListRef(tStatus2& status);
  const tChannelDataList& getChannelDataListRef(tStatus2& status) const;
  tNameList& getChannelNameTableRef(tStatus2& status);
  const tNameList& getChannelNameTableRef(tStatus2& status) const;
  tNameList& getScaleNameTableRef(tStatus2& status);
  const tNameList& getScaleNameTableRef(tStatus2& status) const;
  tByteBlock& getDeviceAttributeDataBlockRef(tStatus2& status);
  const tByteBlock& getDeviceAttributeDataBlockRef(tStatus2& status) const;
  tByteBlock& getTimingAttributeDataBlockRef(tStatus2& status);
  const tByteBlock& getTimingAttributeDataBlockRef(tStatus2& status) const;
  tByteBlock& getReadAttributeDataBlockRef(tStatus2& status);
  const tByteBlock& getReadAttributeDataBlockRef(tStatus2& status) const;
  tByteBlock& getWriteAttributeDataBlockRef(tStatus2& status);
  const tByteBlock& getWriteAttributeDataBlockRef(tStatus2& status) const;
  const tCaseInsensitiveWString& getAuthorRef(tStatus2& status) const;
  std::uint32_t isLockedInPrx(tStatus2& status) const;
  std::uint32_t isDeletionFromPrxProhibited(tStatus2& status) const;
  const tCaseInsensitiveWString& getTaskDescriptionRef(tStatus2& status) const;
  std::uint32_t wasSavedFromAPI(tStatus2& status) const;

  void setName(const tCaseInsensitiveWString& name, tStatus2& status);
  void setVerified(std::uint32_t verified, tStatus2& status);
  void setAuthor(const tCaseInsensitiveWString& author, tStatus2& status);
  void setPrxLockStatus(std::uint32_t locked, tStatus2& status);
  void setPrxDeleteStatus(std::uint32_t prohibited, tStatus2& status);
  void setTaskDescription(const tCaseInsensitiveWString& description, tStatus2& status);
  void setSavedFromAPI(std::uint32_t saved, tStatus2& status);

  /// 1 when an entry changed; nothing changes when the names are equal without case. The scale name table.
  std::uint32_t replaceCustomScaleName(const tCaseInsensitiveWString& oldName,
                                       const tCaseInsensitiveWString& newName, tStatus2& status);
  /// The channel name table and the channel list's names; the task's own name stays.
  std::uint32_t replaceChannelName(const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                                   tStatus2& status);

  /// Unequal when either has no record; the verified flag takes no part.
  friend std::uint32_t operator==(const tChannelTaskSpecification& a, const tChannelTaskSpecification& b);
  friend std::uint32_t operator!=(const tChannelTaskSpecification& a, const tChannelTaskSpecification& b) {
    return (a == b) ? 0 : 1;
  }

 private:
  /// Resets the own status when `status` holds no error, then empties what the stored form carries except
  /// the verified flag and the read and write blocks, and the author and description.
  void _makeEmpty(const tStatus2& status);

  tSpecificationCore<tChannelTaskSpecificationRecord> _core;
};

/// Same name (without case) and the same 32-bit flag.
std::uint32_t operator==(const tChannelTaskSpecification::tChannelData& a,
                         const tChannelTaskSpecification::tChannelData& b);

struct tChannelTaskSpecificationRecord {
  tCaseInsensitiveWString name;
  std::uint32_t verified = 0;
  tChannelTaskSpecification::tChannelDataList channels;
  tNameList channelNameTable;
  tNameList scaleNameTable;
  tByteBlock deviceAttributes;
  tByteBlock timingAttributes;
  tByteBlock readAttributes;
  tByteBlock writeAttributes;
  tCaseInsensitiveWString author;
  std::uint32_t lockedInPrx = 0;
  std::uint32_t deletionFromPrxProhibited = 0;
  tCaseInsensitiveWString description;
  std::uint32_t savedFromAPI = 0;
};

}  // namespace nQWMS100
