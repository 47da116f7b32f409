#pragma once

/// Turns a storage URL into the accessor of its back end, and destroys accessors again. The session
/// broker is its only regular caller; creation and destruction run under the broker's lock.
///
/// Back ends that live above the factory (the configuration store, the network proxy) plug in at start-up
/// through iStorageBackEnd. A URL whose back end is not plugged in gets -50256.

#include "qwms/accessors/iStorageAccessor.h"

namespace nZYS {
class IzysStorage;
}

namespace nQWMS100 {

/// A back end of the factory.
class iStorageBackEnd {
 public:
  virtual ~iStorageBackEnd() = default;
  /// A new accessor for the URL, owned by the caller; null with the reason in the status. A half-built
  /// accessor is destroyed before an error is returned.
  virtual iStorageAccessor* createAccessor(const tURL& url, tStatus2& status) = 0;
  /// Destroys `accessor` when it is one of this back end's and answers true; false leaves it alone.
  /// Never reports.
  virtual bool destroyAccessor(iStorageAccessor* accessor) = 0;
  /// An accessor over a configuration store that the caller opened in this process; its URL is the empty
  /// text, and destroying it does not release the caller's store. -50256 from a back end that has no such
  /// form.
  virtual iStorageAccessor* createInProcessAccessor(nZYS::IzysStorage& store, tStatus2& status);
};

enum class tStorageBackEndKind {
  /// Configuration stores of this machine and of other hosts, and offline store files (types 1 and 2).
  ConfigurationStore,
  /// Stores of another host reached through its storage listener (remote in-memory stores).
  NetworkProxy,
};

/// The back end stays owned by its caller and must outlive its accessors; null withdraws it.
void setStorageBackEnd(tStorageBackEndKind kind, iStorageBackEnd* backEnd);

/// By backing-store type: files and strings, configuration and offline stores, in-memory stores; a
/// repository-file URL (which only its repository opens) gives none and no error. -50150 without a record.
iStorageAccessor* createStorageAccessorForURL(const tURL& url, tStatus2& status);
iStorageAccessor* createFileStorageAccessorForURL(const tURL& url, tStatus2& status);
iStorageAccessor* createZYSStorageAccessorForURL(const tURL& url, tStatus2& status);
/// A remote host's store through the network proxy; the zero-GUID store of this machine is the
/// process-wide one (none without an error after it was cleared); any other a new in-memory store.
iStorageAccessor* createInMemoryStorageAccessorForURL(const tURL& url, tStatus2& status);
iStorageAccessor* createNetworkProxyStorageAccessor(const tURL& url, tStatus2& status);
/// The configuration-store back end over the caller's store object; -50004 for none.
iStorageAccessor* createZYSInProcessStorageAccessor(nZYS::IzysStorage* store, tStatus2& status);
/// Nothing for null or the null accessor; the process-wide in-memory store only loses a reference.
void destroyStorageAccessor(iStorageAccessor* accessor);

}  // namespace nQWMS100
