#include "qwmsrl/usermode/tBufferStreamUserModeSettings.h"

#include <new>

#include "qwkvra/status/general.h"

namespace nQWMSRL100 {

QW_DEFINE_CLASS(tBufferStreamUserModeSettings);
QW_DEFINE_CLASS(tBufferInputStreamUserModeSettings);
QW_DEFINE_CLASS(tBufferOutputStreamUserModeSettings);

namespace {

template <class tExtension>
std::unique_ptr<tExtension> makeExtension(const tExtension* from = nullptr) {
  tExtension* made = from ? new (std::nothrow) tExtension(*from) : new (std::nothrow) tExtension();
  return std::unique_ptr<tExtension>(made);
}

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
  tExtension discarded;
  nFlaggedFields::read(extension ? *extension : discarded, reader, fields, used);
}

}  // namespace

void tBufferStreamUserModeSettings::setBufferUpdaterDispatcherName(const std::string& name,
                                                                   tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _dispatcherName.set(name);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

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

// Input.

tBufferInputStreamUserModeSettings::tBufferInputStreamUserModeSettings()
    : _extension(makeExtension<tExtension>()) {}

tBufferInputStreamUserModeSettings::tBufferInputStreamUserModeSettings(
    const tBufferInputStreamUserModeSettings& other)
    : nQWOBK100::tObject(other),
      tCloneableSettings(other),
      _extension(makeExtension(other._extension.get())) {
  nFlaggedFields::copy(*this, other, fields());
}

tBufferInputStreamUserModeSettings& tBufferInputStreamUserModeSettings::operator=(
    const tBufferInputStreamUserModeSettings& other) {
  if (this == &other) return *this;
  tBufferStreamUserModeSettings::operator=(other);
  nFlaggedFields::copy(*this, other, fields());
  if (_extension && other._extension) *_extension = *other._extension;
  return *this;
}

const char* tBufferInputStreamUserModeSettings::getSupervisorClassName(tStatus2&) const {
  return "nQWMSRL100::tBufferInputStreamUserModeSupervisor";
}

void tBufferInputStreamUserModeSettings::assignChanged(const tBufferInputStreamUserModeSettings& other,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  _assignChanged(other);
  nFlaggedFields::assignChanged(*this, other, fields());
  if (_extension && other._extension)
    nFlaggedFields::assignChanged(*_extension, *other._extension, kExtensionFields);
}

void tBufferInputStreamUserModeSettings::easyAssignChanged(const nQWHXT100::iPrimitiveSettings& other,
                                                           tStatus2& status) {
  if (const auto* same = easyCast(other, status)) assignChanged(*same, status);
}

void tBufferInputStreamUserModeSettings::acceptChanges(tStatus2& status) {
  if (status.isFatal()) return;
  _accept();
  nFlaggedFields::accept(*this, fields());
  if (_extension) nFlaggedFields::accept(*_extension, kExtensionFields);
}

bool tBufferInputStreamUserModeSettings::requiresModifiedLinks(tStatus2& status) const {
  return _anyChanged() || _overwritingAllowed.isChanged() || _deployment.isChanged() ||
         isBehaviorChanged(status) || isSleepTimeChanged(status) || isSnapshotGetAvailableChanged(status);
}

void tBufferInputStreamUserModeSettings::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                       tLongStatus& status) const {
  if (status < 0) return;
  _write(writer, status);
  nFlaggedFields::write(*this, writer, fields(), status);
  writeExtension(_extension.get(), kExtensionFields, writer, status);
}

void tBufferInputStreamUserModeSettings::readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) {
  if (status < 0) return;
  _read(reader, status);
  nFlaggedFields::read(*this, reader, fields(), status);
  readExtension(_extension.get(), kExtensionFields, reader, status);
}

// Output.

tBufferOutputStreamUserModeSettings::tBufferOutputStreamUserModeSettings()
    : _extension(makeExtension<tExtension>()) {}

tBufferOutputStreamUserModeSettings::tBufferOutputStreamUserModeSettings(
    const tBufferOutputStreamUserModeSettings& other)
    : nQWOBK100::tObject(other),
      tCloneableSettings(other),
      _extension(makeExtension(other._extension.get())) {
  nFlaggedFields::copy(*this, other, fields());
}

tBufferOutputStreamUserModeSettings& tBufferOutputStreamUserModeSettings::operator=(
    const tBufferOutputStreamUserModeSettings& other) {
  if (this == &other) return *this;
  tBufferStreamUserModeSettings::operator=(other);
  nFlaggedFields::copy(*this, other, fields());
  if (_extension && other._extension) *_extension = *other._extension;
  return *this;
}

const char* tBufferOutputStreamUserModeSettings::getSupervisorClassName(tStatus2&) const {
  return "nQWMSRL100::tBufferOutputStreamUserModeSupervisor";
}

void tBufferOutputStreamUserModeSettings::assignChanged(const tBufferOutputStreamUserModeSettings& other,
                                                        tStatus2& status) {
  if (status.isFatal()) return;
  _assignChanged(other);
  nFlaggedFields::assignChanged(*this, other, fields());
  if (_extension && other._extension)
    nFlaggedFields::assignChanged(*_extension, *other._extension, kExtensionFields);
}

void tBufferOutputStreamUserModeSettings::easyAssignChanged(const nQWHXT100::iPrimitiveSettings& other,
                                                            tStatus2& status) {
  if (const auto* same = easyCast(other, status)) assignChanged(*same, status);
}

void tBufferOutputStreamUserModeSettings::acceptChanges(tStatus2& status) {
  if (status.isFatal()) return;
  _accept();
  nFlaggedFields::accept(*this, fields());
  if (_extension) nFlaggedFields::accept(*_extension, kExtensionFields);
}

bool tBufferOutputStreamUserModeSettings::requiresModifiedLinks(tStatus2& status) const {
  return _anyChanged() || _regenerationAllowed.isChanged() || _deployment.isChanged() ||
         _producedPrimitiveID.isChanged() || isBehaviorChanged(status) || isSleepTimeChanged(status);
}

void tBufferOutputStreamUserModeSettings::writeExternal(nQWOBK100::iObjectWriter& writer,
                                                        tLongStatus& status) const {
  if (status < 0) return;
  _write(writer, status);
  nFlaggedFields::write(*this, writer, fields(), status);
  writeExtension(_extension.get(), kExtensionFields, writer, status);
}

void tBufferOutputStreamUserModeSettings::readExternal(nQWOBK100::iObjectReader& reader,
                                                       tLongStatus& status) {
  if (status < 0) return;
  _read(reader, status);
  nFlaggedFields::read(*this, reader, fields(), status);
  readExtension(_extension.get(), kExtensionFields, reader, status);
}

}  // namespace nQWMSRL100
