#pragma once

/// The class writers: one stateless object per storage class that names objects of its class and keeps
/// the names that objects of its class hold of others up to date. registerClassReadersAndWriters puts them
/// and the class readers in the registries at start-up.

#include "qwms/classWriters/iStorageSessionClassWriter.h"

namespace nQWMS100 {

/// Writes the new name into the class's name attribute, with the session writer's name check; does
/// nothing else.
class tStorageSessionClassWriterNameAttribute : public virtual iStorageSessionClassWriter {
 public:
  virtual tAttributeID nameAttribute() const = 0;
  void setName(tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tCaseInsensitiveWString& name,
               tStatus2& status) const override;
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
  void setName(tStorageSessionWriterWithLock& writer, const tSSGUID& object, const tCaseInsensitiveWString& name,
               tStatus2& status) const override;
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
