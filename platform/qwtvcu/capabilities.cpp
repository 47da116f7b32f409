#include "qwtvcu/capabilities.h"

#include <mutex>

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/raise.h"
#include "zyscatalogue/tCatalogue.h"

namespace nQWTVC100 {

namespace {

using nZYSCatalogue::tType;
using nZYSCatalogue::tValue;

const tValue* find(const nZYSCatalogue::tCatalogue& catalogue, const tSSGUID& classID, tAttributeID attribute,
                   tStatus2& status) {
  const tValue* value = catalogue.capability(classID, attribute);
  if (!value) raise(status, kErrorNoSuchCapability);
  return value;
}

bool isNumber(tType type) { return type == tType::boolean || type == tType::u32 || type == tType::i32; }

std::uint32_t numberOf(const tValue& value) {
  if (auto u = std::get_if<std::uint32_t>(&value.data)) return *u;
  return static_cast<std::uint32_t>(std::get<std::int32_t>(value.data));
}

template <class T>
void readNumber(const nZYSCatalogue::tCatalogue& catalogue, const tSSGUID& classID, tAttributeID attribute,
                T& out, tStatus2& status) {
  if (status.isFatal()) return;
  const tValue* value = find(catalogue, classID, attribute, status);
  if (!value) return;
  if (!isNumber(value->type)) return raise(status, kErrorInvalidArgument);
  out = static_cast<T>(numberOf(*value));
}

template <class T>
void readExact(const nZYSCatalogue::tCatalogue& catalogue, const tSSGUID& classID, tAttributeID attribute,
               tType type, T& out, tStatus2& status) {
  if (status.isFatal()) return;
  const tValue* value = find(catalogue, classID, attribute, status);
  if (!value) return;
  if (value->type != type) return raise(status, kErrorInvalidArgument);
  out = std::get<T>(value->data);
}

template <class T>
void readNumberList(const nZYSCatalogue::tCatalogue& catalogue, const tSSGUID& classID,
                    tAttributeID attribute, std::vector<T>& out, tStatus2& status) {
  if (status.isFatal()) return;
  const tValue* value = find(catalogue, classID, attribute, status);
  if (!value) return;
  if (auto u = std::get_if<std::vector<std::uint32_t>>(&value->data))
    out.assign(u->begin(), u->end());
  else if (auto i = std::get_if<std::vector<std::int32_t>>(&value->data))
    out.assign(i->begin(), i->end());
  else
    raise(status, kErrorInvalidArgument);
}

}  // namespace

bool isType(const tSSGUID& classID, const tSSGUID& baseID, tStatus2& status) {
  const tStatDevCapHierarchyTable* table = getStatDevCapHierarchyTableInstance(status);
  return table && table->catalogue().isType(classID, baseID);
}

tStatDevCapHierarchyTable::tStatDevCapHierarchyTable()
    : _catalogue(std::make_unique<nZYSCatalogue::tCatalogue>()) {}
tStatDevCapHierarchyTable::~tStatDevCapHierarchyTable() = default;

std::unique_ptr<tStatDevCapHierarchyTable> tStatDevCapHierarchyTable::load(const std::filesystem::path& file,
                                                                           tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::unique_ptr<tStatDevCapHierarchyTable> table(new tStatDevCapHierarchyTable);
  std::string entry, error;
  if (table->_catalogue->load(file, entry, error)) return table;
  // The description names the entry at fault and says what is wrong with it.
  nQWSDX100::tStatus2Description description;
  tStatus2 building;
  if (!entry.empty())
    description.addReportItem(
        kUsageClassName,
        nQWSDX100::tIntrinsicTypeReportable<std::u16string>(nZYSCatalogue::widen(entry), building), building);
  description.addReportItem(
      kUsageAttributeValue,
      nQWSDX100::tIntrinsicTypeReportable<std::u16string>(nZYSCatalogue::widen(error), building), building);
  raise(status, kErrorCatalogueEntryInvalid, &description);
  return nullptr;
}

const tStatDevCapHierarchyTable* getStatDevCapHierarchyTableInstance(tStatus2& status) {
  static std::once_flag once;
  static std::unique_ptr<tStatDevCapHierarchyTable> table;
  static tStatus2 loading;
  std::call_once(
      once, [] { table = tStatDevCapHierarchyTable::load(nZYSCatalogue::installedCatalogue(), loading); });
  if (!table) nQWTVC100::merge(status, loading);
  return table.get();
}

void tStatDevCapHierarchyTable::getClassBoolAttribute(const tSSGUID& c, tAttributeID a, std::uint32_t& v,
                                                      tStatus2& s) const {
  std::uint32_t value = 0;
  readNumber(*_catalogue, c, a, value, s);
  if (s.isNotFatal() && _catalogue->capability(c, a)) v = value != 0 ? 1 : 0;
}
void tStatDevCapHierarchyTable::getClassU32Attribute(const tSSGUID& c, tAttributeID a, std::uint32_t& v,
                                                     tStatus2& s) const {
  readNumber(*_catalogue, c, a, v, s);
}
void tStatDevCapHierarchyTable::getClassI32Attribute(const tSSGUID& c, tAttributeID a, std::int32_t& v,
                                                     tStatus2& s) const {
  readNumber(*_catalogue, c, a, v, s);
}
void tStatDevCapHierarchyTable::getClassF64Attribute(const tSSGUID& c, tAttributeID a, double& v,
                                                     tStatus2& s) const {
  readExact(*_catalogue, c, a, tType::f64, v, s);
}
void tStatDevCapHierarchyTable::getClassStringAttribute(const tSSGUID& c, tAttributeID a,
                                                        tCaseInsensitiveWString& v, tStatus2& s) const {
  std::u16string text;
  readExact(*_catalogue, c, a, tType::text, text, s);
  if (s.isNotFatal() && _catalogue->capability(c, a)) v = tCaseInsensitiveWString(text);
}
void tStatDevCapHierarchyTable::getClassGUIDAttribute(const tSSGUID& c, tAttributeID a, tSSGUID& v,
                                                      tStatus2& s) const {
  readExact(*_catalogue, c, a, tType::guid, v, s);
}
void tStatDevCapHierarchyTable::getClassBoolVtrAttribute(const tSSGUID& c, tAttributeID a,
                                                         std::vector<std::uint32_t>& v, tStatus2& s) const {
  std::vector<std::uint32_t> read;
  readNumberList(*_catalogue, c, a, read, s);
  if (s.isFatal() || !_catalogue->capability(c, a)) return;
  for (std::uint32_t& each : read) each = each != 0 ? 1 : 0;
  v = std::move(read);
}
void tStatDevCapHierarchyTable::getClassU32VtrAttribute(const tSSGUID& c, tAttributeID a,
                                                        std::vector<std::uint32_t>& v, tStatus2& s) const {
  readNumberList(*_catalogue, c, a, v, s);
}
void tStatDevCapHierarchyTable::getClassI32VtrAttribute(const tSSGUID& c, tAttributeID a,
                                                        std::vector<std::int32_t>& v, tStatus2& s) const {
  readNumberList(*_catalogue, c, a, v, s);
}
void tStatDevCapHierarchyTable::getClassF64VtrAttribute(const tSSGUID& c, tAttributeID a,
                                                        std::vector<double>& v, tStatus2& s) const {
  readExact(*_catalogue, c, a, tType::f64List, v, s);
}
void tStatDevCapHierarchyTable::getClassStringVtrAttribute(const tSSGUID& c, tAttributeID a,
                                                           std::vector<tCaseInsensitiveWString>& v,
                                                           tStatus2& s) const {
  std::vector<std::u16string> texts;
  readExact(*_catalogue, c, a, tType::textList, texts, s);
  if (s.isFatal() || !_catalogue->capability(c, a)) return;
  v.assign(texts.begin(), texts.end());
}
void tStatDevCapHierarchyTable::getClassGUIDVtrAttribute(const tSSGUID& c, tAttributeID a,
                                                         std::vector<tSSGUID>& v, tStatus2& s) const {
  std::vector<tSSGUID> guids;
  readExact(*_catalogue, c, a, tType::guidList, guids, s);
  if (s.isNotFatal()) v.insert(v.end(), guids.begin(), guids.end());
}

void tStatDevCapHierarchyTable::getSDCIsCompatibilityFromClass(const tSSGUID& classID, std::uint32_t& flag,
                                                               tStatus2& status) const {
  if (status.isFatal()) return;
  const nZYSCatalogue::tClass* type = _catalogue->find(classID);
  if (!type) return raise(status, kErrorInvalidArgument);
  flag = type->sdcCompatible ? 1 : 0;
}

void tStatDevCapHierarchyTable::getSubClassGUIDsFromBaseClass(const tSSGUID& baseID,
                                                              std::vector<tSSGUID>& classIDs,
                                                              tStatus2& status) const {
  if (status.isFatal()) return;
  for (const nZYSCatalogue::tClass& each : _catalogue->classes())
    if (each.id != baseID && (baseID.isNull() || _catalogue->isType(each.id, baseID)))
      classIDs.push_back(each.id);
}

void tStatDevCapHierarchyTable::getClassGUIDsForU32Attribute(const tSSGUID& baseID, tAttributeID attribute,
                                                             std::uint32_t value,
                                                             std::vector<tSSGUID>& classIDs,
                                                             std::uint32_t& count, tStatus2& status) const {
  if (status.isFatal()) return;
  for (const nZYSCatalogue::tClass& each : _catalogue->classes()) {
    if (!baseID.isNull() && !_catalogue->isType(each.id, baseID)) continue;
    const tValue* own = _catalogue->capability(each.id, attribute);
    if (own && isNumber(own->type) && numberOf(*own) == value) classIDs.push_back(each.id), ++count;
  }
}

void tStatDevCapHierarchyTable::getClassGUIDsForStringAttribute(const tSSGUID& baseID, tAttributeID attribute,
                                                                const tCaseInsensitiveWString& value,
                                                                std::vector<tSSGUID>& classIDs,
                                                                std::uint32_t& count,
                                                                tStatus2& status) const {
  if (status.isFatal()) return;
  for (const nZYSCatalogue::tClass& each : _catalogue->classes()) {
    if (!baseID.isNull() && !_catalogue->isType(each.id, baseID)) continue;
    const tValue* own = _catalogue->capability(each.id, attribute);
    if (own && own->type == tType::text &&
        tCaseInsensitiveWString(std::get<std::u16string>(own->data)) == value)
      classIDs.push_back(each.id), ++count;
  }
}

bool tStatDevCapHierarchyTable::doesClassExist(const tSSGUID& classID) const {
  return _catalogue->find(classID);
}

}  // namespace nQWTVC100
