#include "qwms/zys/zysRelations.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"

namespace nQWMS100 {

namespace {

/// The store-call rule on a plain code: a held error stays, 0x80040309 becomes -50401.
void mergeResult(nZYS::tResult result, std::int32_t* code) {
  if (!nZYS::failed(result) || *code < 0) return;
  *code = result == nZYS::kNotFound ? kErrorStoreObjectNotFound : result;
}

}  // namespace

void getAssociatedZYSObjects(nZYS::IzysObject* object, nZYS::tTag relation,
                             std::vector<IzysObjectEZPtr>& objects, std::int32_t* code) {
  if (!object && *code >= 0) *code = kErrorMissingObject;
  if (*code < 0) return;
  objects.clear();
  std::uint32_t count = 0;
  const nZYS::tResult sized = object->getReferenceList(relation, &count, nullptr);
  mergeResult(sized, code);
  if (nZYS::failed(sized) || count == 0) return;
  try {
    std::vector<nZYS::IzysObject*> raw(count, nullptr);
    const nZYS::tResult filled = object->getReferenceList(relation, &count, raw.data());
    mergeResult(filled, code);
    if (nZYS::failed(filled)) return;
    objects.reserve(count);
    for (std::uint32_t i = 0; i < count && i < raw.size(); ++i) objects.emplace_back(raw[i]);
  } catch (const std::bad_alloc&) {
    if (*code >= 0) *code = kErrorOutOfMemory;
  }
}

void setAssociatedZYSObjects(nZYS::IzysObject* object, nZYS::tTag relation,
                             const std::vector<IzysObjectEZPtr>& objects, std::int32_t* code) {
  if (!object && *code >= 0) *code = kErrorMissingObject;
  if (*code < 0) return;
  try {
    std::vector<nZYS::IzysObject*> raw;
    raw.reserve(objects.size());
    for (const IzysObjectEZPtr& each : objects) raw.push_back(each.get());
    mergeResult(object->setReferenceList(relation, static_cast<std::uint32_t>(raw.size()), raw.data()), code);
  } catch (const std::bad_alloc&) {
    if (*code >= 0) *code = kErrorOutOfMemory;
  }
}

}  // namespace nQWMS100
