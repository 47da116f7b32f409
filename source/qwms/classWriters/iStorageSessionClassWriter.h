#pragma once

/// When a session writer renames or deletes an object or settles the simulated flags of changed objects,
/// the work that depends on the kind of object goes to the class writer of a storage class: one stateless
/// object per class, found with getClassWriterForStorageClass. Writers read and write only through the
/// session writer they are given, on its thread, under its lock; renames may nest.
///
/// Every operation does nothing when the status already holds an error.

#include <cstdint>

#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tStorageSessionWriterWithLock;

class iStorageSessionClassWriter {
 public:
  /// Gives the object (of the writer's class) its new name; called last in a rename.
  virtual void setName(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                       const tCaseInsensitiveWString& name, tStatus2& status) const = 0;
  /// Brings up to date the objects of the writer's class that refer to the renamed object (of any class)
  /// by name; the renamed object still carries its old name. A writer that renames further objects passes
  /// `propagate` on unchanged. An empty old name matches nothing.
  virtual void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                                      const tCaseInsensitiveWString& oldName,
                                      const tCaseInsensitiveWString& newName, std::uint32_t propagate,
                                      tStatus2& status) const = 0;
  /// Sets the simulated flag of the object (of the writer's class) from the object it hangs on.
  virtual void autoSelectSimulationFlag(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                                        tStatus2& status) const = 0;
  /// Removes references to the deleted object (of any class, still readable during the call).
  virtual void updateForDeletedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                                      tStatus2& status) const = 0;
  virtual ~iStorageSessionClassWriter() = default;
};

/// The answer for classes without a writer: -201233 from the first three operations, nothing from
/// updateForDeletedObject.
class tStorageSessionClassWriterNULLImplementation final : public virtual iStorageSessionClassWriter {
 public:
  void setName(tStorageSessionWriterWithLock&, const tSSGUID&, const tCaseInsensitiveWString&,
               tStatus2& status) const override;
  void updateForRenamedObject(tStorageSessionWriterWithLock&, const tSSGUID&, const tCaseInsensitiveWString&,
                              const tCaseInsensitiveWString&, std::uint32_t, tStatus2& status) const override;
  void autoSelectSimulationFlag(tStorageSessionWriterWithLock&, const tSSGUID&,
                                tStatus2& status) const override;
  void updateForDeletedObject(tStorageSessionWriterWithLock&, const tSSGUID&, tStatus2&) const override {}
};

/// The writer registered for the class; the NULL writer for a class without one or when the status
/// already holds an error. Never raises.
const iStorageSessionClassWriter& getClassWriterForStorageClass(tStorageClass storageClass,
                                                                const tStatus2& status);

/// Registers the writer of a storage class (start-up); a class keeps its first writer. The writer stays
/// owned by its caller. Null withdraws it.
void registerClassWriter(tStorageClass storageClass, const iStorageSessionClassWriter* writer);

}  // namespace nQWMS100
