#pragma once

/// The store of one item of a configuration repository: the objects live in memory, as in the in-memory
/// accessor; they are read from the item's INI text when the accessor is made and written back into the
/// item, as INI text with CR LF line ends, at every commit. A repository that does not hold the item yet
/// gives the objects of its configuration store instead. The repository is not owned; it must outlive the
/// accessor. Commits of one accessor are serialised.

#include <mutex>
#include <string>

#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "zys/interfaces.h"

namespace nQWMS100 {

class tStorageAccessorRepositoryFile final : public tStorageAccessorInMemory {
 public:
  /// The item that a repository session uses.
  static constexpr tSSGUID kSessionItem{
      0x05E5B418, 0x0D25, 0x46AF, {0xB9, 0x5A, 0x1A, 0xF0, 0xAB, 0x2A, 0x94, 0x4A}};

  /// -50207 for an item that cannot be read whole or is empty; the caller destroys an accessor whose
  /// construction failed.
  tStorageAccessorRepositoryFile(nZYS::IzypcRepository* repository, const tSSGUID& item, tStatus2& status);
  ~tStorageAccessorRepositoryFile() override;

  /// Commits the objects and writes them into the item; -50208 when the item cannot be written whole.
  void commit(tStatus2& status) override;

 private:
  /// The URL of the repository's configuration store.
  static tURL makeURL(nZYS::IzypcRepository* repository, tStatus2& status);
  /// The item's text up to its first NUL; empty for an item that the repository does not hold.
  static std::string readItemText(nZYS::IzypcRepository* repository, const tSSGUID& item, tStatus2& status);
  static void writeItemText(nZYS::IzypcRepository* repository, const std::string& text, const tSSGUID& item,
                            tStatus2& status);
  /// Adds every object of the source, of every class it supports, to the destination.
  static void copyObjectsFrom(iStorageAccessor& source, iStorageAccessor& destination, tStatus2& status);
  void _fillFromConfigurationStore(tStatus2& status);
  void _loadText(const std::string& text, tStatus2& status);

  std::mutex _commitMutex;
  nZYS::IzypcRepository* _repository;
  tSSGUID _item;
};

}  // namespace nQWMS100
