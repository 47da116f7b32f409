/*
 * Copies, compares and serializes the settings of buffered streams, tracking changes field by
 * field. Each operation works through three layers in turn: the fields both directions share,
 * those of one direction, and those of the extension record. The field lists supplied by the
 * classes drive all of it, so reading and writing follow the same order. The supervisors use
 * `requiresModifiedLinks` to decide whether link settings must be read again.
 */
#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"

#include <new>

#include "qwkvra/status/general.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tBufferStreamUserModeSettings);
QW_DEFINE_CLASS(tBufferInputStreamUserModeSettings);
QW_DEFINE_CLASS(tBufferOutputStreamUserModeSettings);

namespace {

/// The extension record on the wire: its values and flags, or zeros when the record is missing. A
/// warning in the long status does not reach the record's part, which runs under a status of its own.
template <class tExtension, class tFields>
void writeExtension(const tExtension* extension, const tFields& fields, nQWOBK100::iObjectWriter& writer,
                    tLongStatus& status) {
  if (status < 0) return;
  tLongStatus local = 0;
  tLongStatus& used = status != 0 ? local : status;
  if (extension) {
    nFlaggedFields::write(*extension, writer, fields, used);
  } else {
    // Keeps the wire form the same length whether or not the record exists. A fresh record is not
    // all zeros (its behavior starts at 2, for example), so its change flags are cleared and its
    // values blanked before writing.
    tExtension zeros;
    nFlaggedFields::accept(zeros, fields);
    std::apply([&](auto... member) { ((void)((zeros.*member).value = {}), ...); }, fields);
    nFlaggedFields::write(zeros, writer, fields, used);
  }
}

template <class tExtension, class tFields>
void readExtension(tExtension* extension, const tFields& fields, nQWOBK100::iObjectReader& reader,
                   tLongStatus& status) {
  if (status < 0) return;
  tLongStatus local = 0;
  tLongStatus& used = status != 0 ? local : status;
  // Takes the fields when there is no record to hold them. They must still be read, or the reader
  // would stop short of the end of this object's data.
  tExtension discarded;
  nFlaggedFields::read(extension ? *extension : discarded, reader, fields, used);
}

}  // namespace

void tBufferStreamUserModeSettings::setBufferUpdaterDispatcherName(const std::string& name,
                                                                   tStatus2& status) {
  if (status.isFatal()) return;
  // Copying the string may throw; the exception is turned into a status here and does not leave
  // the method.
  try {
    _dispatcherName.set(name);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// Writes the base class part and then the shared fields. `_read` must keep the same order.
void tBufferStreamUserModeSettings::_write(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const {
  if (status < 0) return;
  tPrimitiveSettings::writeExternal(writer, status);
  nFlaggedFields::write(*this, writer, fields(), status);
}

void tBufferStreamUserModeSettings::_read(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  if (status < 0) return;
  tPrimitiveSettings::readExternal(reader, status);
  nFlaggedFields::read(*this, reader, fields(), status);
}

// What both directions add.

template <class tSelf, class tExtension>
std::unique_ptr<tExtension> tBufferStreamDirectionSettings<tSelf, tExtension>::_makeExtension(
    const tExtension* from) {
  // A failed allocation gives a null pointer and no exception, so constructors still succeed and
  // `hasExtension` tells the difference.
  tExtension* made = from ? new (std::nothrow) tExtension(*from) : new (std::nothrow) tExtension();
  return std::unique_ptr<tExtension>(made);
}

// Takes over changed fields only, layer by layer. The extension layer is skipped when either side
// has no record.
template <class tSelf, class tExtension>
void tBufferStreamDirectionSettings<tSelf, tExtension>::assignChanged(const tSelf& other, tStatus2& status) {
  if (status.isFatal()) return;
  auto& self = static_cast<tSelf&>(*this);
  self._assignChanged(other);
  nFlaggedFields::assignChanged(self, other, tSelf::fields());
  if (_extension && other._extension)
    nFlaggedFields::assignChanged(*_extension, *other._extension, tSelf::kExtensionFields);
}

template <class tSelf, class tExtension>
void tBufferStreamDirectionSettings<tSelf, tExtension>::easyAssignChanged(
    const nQWHXT100::iPrimitiveSettings& other, tStatus2& status) {
  // The cast gives null for another class and leaves its error in `status`, so nothing is assigned
  // then.
  if (const tSelf* same = tSelf::easyCast(other, status)) assignChanged(*same, status);
}

// Clears the change flags in all three layers, so that later checks see only changes made after
// this call.
template <class tSelf, class tExtension>
void tBufferStreamDirectionSettings<tSelf, tExtension>::acceptChanges(tStatus2& status) {
  if (status.isFatal()) return;
  auto& self = static_cast<tSelf&>(*this);
  self._accept();
  nFlaggedFields::accept(self, tSelf::fields());
  if (_extension) nFlaggedFields::accept(*_extension, tSelf::kExtensionFields);
}

template <class tSelf, class tExtension>
void tBufferStreamDirectionSettings<tSelf, tExtension>::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                                      tLongStatus& status) const {
  if (status < 0) return;
  const auto& self = static_cast<const tSelf&>(*this);
  self._write(writer, status);
  nFlaggedFields::write(self, writer, tSelf::fields(), status);
  writeExtension(_extension.get(), tSelf::kExtensionFields, writer, status);
}

// Mirrors `writeExternal`: shared part, direction fields, extension. A field added to one of the
// lists changes the wire form for both.
template <class tSelf, class tExtension>
void tBufferStreamDirectionSettings<tSelf, tExtension>::readExternal(nQWOBK100::iObjectReader& reader,
                                                                     tLongStatus& status) {
  if (status < 0) return;
  auto& self = static_cast<tSelf&>(*this);
  self._read(reader, status);
  nFlaggedFields::read(self, reader, tSelf::fields(), status);
  readExtension(_extension.get(), tSelf::kExtensionFields, reader, status);
}

// The member templates are defined in this source and declared `extern` in the header, so these
// two instantiations supply the code that other sources link to.
template class tBufferStreamDirectionSettings<tBufferInputStreamUserModeSettings,
                                              tBufferInputStreamExtension>;
template class tBufferStreamDirectionSettings<tBufferOutputStreamUserModeSettings,
                                              tBufferOutputStreamExtension>;

// Input.

const char* tBufferInputStreamUserModeSettings::getSupervisorClassName(tStatus2&) const {
  return "nQWMSRL100::tBufferInputStreamUserModeSupervisor";
}

// `_anyChanged` covers every shared field. Changes to the mirror size, rate, total, pretrigger or
// continuous setting alone do not ask for a new link.
bool tBufferInputStreamUserModeSettings::requiresModifiedLinks(tStatus2& status) const {
  return _anyChanged() || _overwritingAllowed.isChanged() || _deployment.isChanged() ||
         isBehaviorChanged(status) || isSleepTimeChanged(status) || isSnapshotGetAvailableChanged(status);
}

// Output.

const char* tBufferOutputStreamUserModeSettings::getSupervisorClassName(tStatus2&) const {
  return "nQWMSRL100::tBufferOutputStreamUserModeSupervisor";
}

// The fields left out, such as `_onboardOnly` and `_fifoCondition`, are those that the
// supervisor's `applySettings` reads on each call. A setting newly read in its link branch must be
// added here, or its changes would go unnoticed.
bool tBufferOutputStreamUserModeSettings::requiresModifiedLinks(tStatus2& status) const {
  return _anyChanged() || _regenerationAllowed.isChanged() || _deployment.isChanged() ||
         _producedPrimitiveID.isChanged() || isBehaviorChanged(status) || isSleepTimeChanged(status);
}

}  // namespace nQWMSRL100
