#include "qwdpai/objects/typedProperties.h"

#include <vector>

#include "qwdpai/handles.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/storage.h"
#include "qwmarlet/reportItems.h"

namespace nQWDPAI100 {

using nHandles::isMissing;
using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using tString = nQWKVRS100::tCaseInsensitiveWString;

namespace {

/// Runs the access of one attribute of a stored object. The store refuses a value of another type than
/// the one it holds with a bare -89000, which says nothing of what was asked: that refusal is raised again
/// naming the object and the attribute, as is an object that the store lacks. An error held before the
/// call is left as it was.
template <class Handle, class Access>
void accessNamingMistype(Handle* handle, const tSSRawGUID& object, tAttributeID attribute, tStatus2& status,
                         Access access) {
  if (isMissing(handle, status) || status.isFatal()) return;
  {
    nHandles::tNamingMissingObject named(object, status, attribute);
    access(*handle);
  }
  if (status.code != kErrorWrongClass) return;
  tString name;
  tStatus2 naming;
  handle->getName(object, name, naming);
  if (status.getDescription()) {
    if (!name.empty()) nQWKVRF100::addObjectNameReportItem(status, name.str());
    return;
  }
  status.clear();
  if (name.empty()) return raise(status, kErrorWrongClass, {{kUsageAttribute, tPropertyID{attribute}}});
  raise(status, kErrorWrongClass, {{kUsageObjectName, name}, {kUsageAttribute, tPropertyID{attribute}}});
}

/// A scalar read: 0 for a null reader, while the status holds an error and after a failed read.
template <auto Read,
          class T = std::invoke_result_t<decltype(Read), tReader&, const tSSGUID&, tAttributeID, tStatus2&>>
T readScalar(tReader* reader, const tSSRawGUID& object, tAttributeID attribute, tStatus2& status) {
  T value{};
  accessNamingMistype(reader, object, attribute, status,
                      [&](tReader& view) { value = (view.*Read)(object, attribute, status); });
  return status.isFatal() ? T{} : value;
}

/// A write of one value, or of one vector.
template <auto Write, class T>
void writeScalar(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute, const T& value,
                 tStatus2& status) {
  accessNamingMistype(writer, object, attribute, status,
                      [&](tWriter& edit) { (edit.*Write)(object, attribute, value, status); });
}

/// A vector read whose elements all go to the adder.
template <class T, auto Read>
void readVector(tReader* reader, const tSSRawGUID& object, tAttributeID attribute, iItemAdder<T>& adder,
                tStatus2& status) {
  std::vector<T> values;
  accessNamingMistype(reader, object, attribute, status,
                      [&](tReader& view) { (view.*Read)(object, attribute, values, status); });
  if (status.isFatal()) return;
  for (const T& value : values) adder.add(value, status);
}

template <class T, auto Write>
void writeVector(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute, std::uint64_t count,
                 const T* values, tStatus2& status) {
  if (isMissing(writer, status) || isMissing(values, status)) return;
  writeScalar<Write>(writer, object, attribute, std::vector<T>(values, values + count), status);
}

}  // namespace

std::uint32_t getObjectBoolProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                    tStatus2& status) {
  return readScalar<&tReader::getAttributeBool>(reader, object, attribute, status);
}
std::uint32_t getObjectU32Property(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                   tStatus2& status) {
  return readScalar<&tReader::getAttributeU32>(reader, object, attribute, status);
}
std::int32_t getObjectI32Property(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                  tStatus2& status) {
  return readScalar<&tReader::getAttributeI32>(reader, object, attribute, status);
}
std::uint64_t getObjectU64Property(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                   tStatus2& status) {
  return readScalar<&tReader::getAttributeU64>(reader, object, attribute, status);
}
std::int64_t getObjectI64Property(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                  tStatus2& status) {
  return readScalar<&tReader::getAttributeI64>(reader, object, attribute, status);
}
double getObjectF64Property(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                            tStatus2& status) {
  return readScalar<&tReader::getAttributeF64>(reader, object, attribute, status);
}

void getObjectStringProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             tWideTextAdder& adder, tStatus2& status) {
  if (isMissing(reader, status)) return;
  tString value;
  {
    nHandles::tNamingMissingObject named(object, status, attribute);
    reader->getAttributeString(object, attribute, value, status);
  }
  if (status.isFatal()) value = tString();
  adder.add(value.c_str(), status);
}

void getObjectGUIDProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                           tSSRawGUID& value, tStatus2& status) {
  if (isMissing(reader, status)) return;
  value = {};
  {
    nHandles::tNamingMissingObject named(object, status, attribute);
    reader->getAttributeGUID(object, attribute, value, status);
  }
  if (status.isFatal()) value = {};
}

void getObjectU32VtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             iItemAdder<std::uint32_t>& adder, tStatus2& status) {
  readVector<std::uint32_t, &tReader::getAttributeU32Vtr>(reader, object, attribute, adder, status);
}
void getObjectI32VtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             iItemAdder<std::int32_t>& adder, tStatus2& status) {
  readVector<std::int32_t, &tReader::getAttributeI32Vtr>(reader, object, attribute, adder, status);
}
void getObjectU64VtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             iItemAdder<std::uint64_t>& adder, tStatus2& status) {
  readVector<std::uint64_t, &tReader::getAttributeU64Vtr>(reader, object, attribute, adder, status);
}
void getObjectI64VtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             iItemAdder<std::int64_t>& adder, tStatus2& status) {
  readVector<std::int64_t, &tReader::getAttributeI64Vtr>(reader, object, attribute, adder, status);
}
void getObjectF64VtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                             iItemAdder<double>& adder, tStatus2& status) {
  readVector<double, &tReader::getAttributeF64Vtr>(reader, object, attribute, adder, status);
}

void getObjectStringVtrProperty(tReader* reader, const tSSRawGUID& object, tAttributeID attribute,
                                tWideTextAdder& adder, tStatus2& status) {
  if (isMissing(reader, status) || status.isFatal()) return;
  std::vector<tString> values;
  {
    nHandles::tNamingMissingObject named(object, status, attribute);
    reader->getAttributeStringVtr(object, attribute, values, status);
  }
  if (status.isFatal()) return;
  for (const tString& value : values) adder.add(value.c_str(), status);
}

void setObjectU32Property(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                          std::uint32_t value, tStatus2& status) {
  writeScalar<&tWriter::setAttributeU32>(writer, object, attribute, value, status);
}
void setObjectI32Property(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                          std::int32_t value, tStatus2& status) {
  writeScalar<&tWriter::setAttributeI32>(writer, object, attribute, value, status);
}
void setObjectU64Property(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                          std::uint64_t value, tStatus2& status) {
  writeScalar<&tWriter::setAttributeU64>(writer, object, attribute, value, status);
}
void setObjectI64Property(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                          std::int64_t value, tStatus2& status) {
  writeScalar<&tWriter::setAttributeI64>(writer, object, attribute, value, status);
}
void setObjectF64Property(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute, double value,
                          tStatus2& status) {
  writeScalar<&tWriter::setAttributeF64>(writer, object, attribute, value, status);
}
void setObjectStringProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             const char16_t* value, tStatus2& status) {
  writeScalar<&tWriter::setAttributeString>(writer, object, attribute, nHandles::copyName(value), status);
}
void setObjectGUIDProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                           const tSSRawGUID& value, tStatus2& status) {
  writeScalar<&tWriter::setAttributeGUID>(writer, object, attribute, tSSGUID(value), status);
}

void setObjectU32VtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             std::uint64_t count, const std::uint32_t* values, tStatus2& status) {
  writeVector<std::uint32_t, &tWriter::setAttributeU32Vtr>(writer, object, attribute, count, values, status);
}
void setObjectI32VtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             std::uint64_t count, const std::int32_t* values, tStatus2& status) {
  writeVector<std::int32_t, &tWriter::setAttributeI32Vtr>(writer, object, attribute, count, values, status);
}
void setObjectU64VtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             std::uint64_t count, const std::uint64_t* values, tStatus2& status) {
  writeVector<std::uint64_t, &tWriter::setAttributeU64Vtr>(writer, object, attribute, count, values, status);
}
void setObjectI64VtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             std::uint64_t count, const std::int64_t* values, tStatus2& status) {
  writeVector<std::int64_t, &tWriter::setAttributeI64Vtr>(writer, object, attribute, count, values, status);
}
void setObjectF64VtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                             std::uint64_t count, const double* values, tStatus2& status) {
  writeVector<double, &tWriter::setAttributeF64Vtr>(writer, object, attribute, count, values, status);
}

void setObjectStringVtrProperty(tWriter* writer, const tSSRawGUID& object, tAttributeID attribute,
                                std::uint64_t count, const char16_t* const* values, tStatus2& status) {
  if (isMissing(writer, status) || isMissing(values, status)) return;
  std::vector<tString> copied;
  copied.reserve(count);
  for (std::uint64_t index = 0; index < count; ++index) copied.push_back(nHandles::copyName(values[index]));
  writeScalar<&tWriter::setAttributeStringVtr>(writer, object, attribute, copied, status);
}

}  // namespace nQWDPAI100
