#include "qwmas/assistant/tDummyExpert.h"

#include <atomic>
#include <new>
#include <vector>

#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/assistant/attributeKindTable.h"
#include "qwmel/attributes/createAttribute.h"

namespace nQWMSAI100 {

QW_DEFINE_CLASS(tDummyExpert);

using nQWKVRF100::raise;
using nQWMAS100::tAttributeKindGroup;
using nQWMAS100::tAttributeSide;
using nQWMEL200::iAttribute;
using nQWMEL200::tAttribute;
using nQWMEL200::tAttributeObservable;

namespace {

enum class tKind : std::uint8_t {
  kSigned,
  kUnsigned,
  kUnsignedZero,
  kUnsigned64,
  kUnsigned64Small,
  kSigned64,
  kDouble,
  kText,
  kScaleName,
  kObservableSigned,
  kObservableDouble,
  kObservableText,
  kObservableChannelName,
  kSignedList,
  kUnsignedList,
  kUnsignedZeroList,
  kDoubleList,
  kTextList,
  kUnclassed,
};

constexpr tAttributeKindGroup<tKind> kGroups[] = {
    {kSimulatedSignedAttributes, tKind::kSigned},
    {kSimulatedUnsignedAttributes, tKind::kUnsigned},
    {kSimulatedUnsignedZeroAttributes, tKind::kUnsignedZero},
    {kSimulatedUnsigned64Attributes, tKind::kUnsigned64},
    {kSimulatedUnsigned64SmallAttributes, tKind::kUnsigned64Small},
    {kSimulatedSigned64Attributes, tKind::kSigned64},
    {kSimulatedDoubleAttributes, tKind::kDouble},
    {kSimulatedTextAttributes, tKind::kText},
    {kSimulatedScaleNameAttributes, tKind::kScaleName},
    {kSimulatedObservableSignedAttributes, tKind::kObservableSigned},
    {kSimulatedObservableDoubleAttributes, tKind::kObservableDouble},
    {kSimulatedObservableTextAttributes, tKind::kObservableText},
    {kSimulatedObservableChannelNameAttributes, tKind::kObservableChannelName},
    {kSimulatedSignedListAttributes, tKind::kSignedList},
    {kSimulatedUnsignedListAttributes, tKind::kUnsignedList},
    {kSimulatedUnsignedZeroListAttributes, tKind::kUnsignedZeroList},
    {kSimulatedDoubleListAttributes, tKind::kDoubleList},
    {kSimulatedTextListAttributes, tKind::kTextList},
    {kSimulatedUnclassedAttributes, tKind::kUnclassed},
};

constexpr nQWMAS100::tAttributeKindTable<tKind, nQWMAS100::countRanges<tKind>(kGroups)> kTable{kGroups};

// The dummy values: recognisable bit patterns, never a plausible setting.
constexpr std::int32_t kDummySigned = static_cast<std::int32_t>(0x83B2D4A3u);
constexpr std::uint32_t kDummyUnsigned = 0xF612DFA0u;
constexpr std::uint64_t kDummyUnsigned64 = 0xF612DFC0u;
constexpr std::uint64_t kDummyUnsigned64Small = 42;
constexpr std::int64_t kDummySigned64 = -42;
constexpr double kDummyDouble = 763516.74321654;
constexpr char16_t kDummyText[] = u"Hi, Earth!";

std::atomic<std::uint32_t> gLastQueriedAttribute{0};

using tChannelNameStrategy = nQWMEL200::tChannelNameAttributeSerializationStrategy;
using tScaleNameStrategy = nQWMEL200::tScaleNameAttributeSerializationStrategy;
using tText = tCaseInsensitiveWString;

template <class A>
iAttribute* make(tAttributeID id, nQWMEL200::iTaskFacade* owner, const typename A::tValueType& value,
                 tStatus2& status) {
  return nQWMEL200::createAttribute<A>(id, owner, value, status);
}

/// One element of the dummy value; -50352 when it cannot be made.
template <class T>
iAttribute* makeList(tAttributeID id, nQWMEL200::iTaskFacade* owner, const T& element, tStatus2& status) {
  std::vector<T> value;
  try {
    value.push_back(element);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
  return make<tAttribute<std::vector<T>>>(id, owner, value, status);
}

/// The dummy text; -50352 when it cannot be made.
bool dummyText(tText& text, tStatus2& status) {
  try {
    text = tText(kDummyText);
    return true;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return false;
  }
}

bool isItem(const tCaseInsensitiveWString& name, const char16_t* item) {
  return name == tCaseInsensitiveWString(item) || name == tCaseInsensitiveWString(u"foo");
}

}  // namespace

iAttribute* tDummyExpertGen(const tDummyExpert& expert, tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  const std::optional<tKind> kind = kTable.find(id);
  if (!kind) {
    raise(status, kErrorAttributeNotSupported, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
    return nullptr;
  }
  nQWMEL200::iTaskFacade* owner = expert.getOwner();
  tText text;
  switch (*kind) {
    case tKind::kSigned:
      return make<tAttribute<std::int32_t>>(id, owner, kDummySigned, status);
    case tKind::kUnsigned:
      return make<tAttribute<std::uint32_t>>(id, owner, kDummyUnsigned, status);
    case tKind::kUnsignedZero:
      return make<tAttribute<std::uint32_t>>(id, owner, 0, status);
    case tKind::kUnsigned64:
      return make<tAttribute<std::uint64_t>>(id, owner, kDummyUnsigned64, status);
    case tKind::kUnsigned64Small:
      return make<tAttribute<std::uint64_t>>(id, owner, kDummyUnsigned64Small, status);
    case tKind::kSigned64:
      return make<tAttribute<std::int64_t>>(id, owner, kDummySigned64, status);
    case tKind::kDouble:
      return make<tAttribute<double>>(id, owner, kDummyDouble, status);
    case tKind::kText:
      return dummyText(text, status) ? make<tAttribute<tText>>(id, owner, text, status) : nullptr;
    case tKind::kScaleName:
      return dummyText(text, status) ? make<tAttribute<tText, tScaleNameStrategy>>(id, owner, text, status)
                                     : nullptr;
    case tKind::kObservableSigned:
      return make<tAttributeObservable<std::int32_t>>(id, owner, kDummySigned, status);
    case tKind::kObservableDouble:
      return make<tAttributeObservable<double>>(id, owner, kDummyDouble, status);
    case tKind::kObservableText:
      return dummyText(text, status) ? make<tAttributeObservable<tText>>(id, owner, text, status) : nullptr;
    case tKind::kObservableChannelName:
      return dummyText(text, status)
                 ? make<tAttributeObservable<tText, tChannelNameStrategy>>(id, owner, text, status)
                 : nullptr;
    case tKind::kSignedList:
      return makeList(id, owner, kDummySigned, status);
    case tKind::kUnsignedList:
      return makeList(id, owner, kDummyUnsigned, status);
    case tKind::kUnsignedZeroList:
      return makeList<std::uint32_t>(id, owner, 0, status);
    case tKind::kDoubleList:
      return makeList(id, owner, kDummyDouble, status);
    case tKind::kTextList:
      return dummyText(text, status) ? makeList(id, owner, text, status) : nullptr;
    case tKind::kUnclassed:
      return nullptr;
  }
  return nullptr;
}

tDummyExpert::~tDummyExpert() {
  for (nQWMAS100::tAttributeMap* map : {&_firstItemAttributes, &_secondItemAttributes}) {
    for (auto& [id, attribute] : *map) delete attribute;
    map->clear();
  }
}

iAttribute* tDummyExpert::createAttribute(tAttributeID id, tStatus2& status) {
  return tDummyExpertGen(*this, id, status);
}

std::uint32_t tDummyExpert::getLastQueriedAttribute() { return gLastQueriedAttribute.load(); }

void tDummyExpert::clearLastQueriedAttribute() { gLastQueriedAttribute = 0; }

void tDummyExpert::_noteRequested(tAttributeID id) { gLastQueriedAttribute = static_cast<std::uint32_t>(id); }

void tDummyExpert::_noteNoObject(tAttributeSide side, tStatus2& status) const {
  if (side != tAttributeSide::kChannel && status.isNotFatal()) raise(status, kErrorWrongClass);
}

void tDummyExpert::destroyChannelExpert(const tCaseInsensitiveWString&, tStatus2&) {}

void tDummyExpert::getNamedAttributes(tAttributeID id, const tCaseInsensitiveWString& itemName,
                                      nQWMEL200::tAttributeList& attributes, tStatus2& status) {
  if (status.isFatal()) return;
  for (auto [item, map] :
       {std::pair{u"foo1", &_firstItemAttributes}, std::pair{u"foo2", &_secondItemAttributes}}) {
    if (!isItem(itemName, item)) continue;
    iAttribute* attribute = _getOrCreate(*map, tAttributeSide::kMultiDevice, id, status);
    if (status.isFatal()) break;
    try {
      attributes.push_back(attribute);
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
      break;
    }
  }
  _noteRequested(id);
}

void tDummyExpert::getAttributes(tAttributeID id, nQWMEL200::tAttributeList& attributes, tStatus2& status) {
  getNamedAttributes(id, tCaseInsensitiveWString(u"foo"), attributes, status);
}

void tDummyExpert::getNamedAttributeOwnerNames(tAttributeID, const tCaseInsensitiveWString& itemName,
                                               nQWMEL200::tNameList& names, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    for (const char16_t* item : {u"foo1", u"foo2"})
      if (isItem(itemName, item)) names.push_back(tCaseInsensitiveWString(item));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tDummyExpert::getAttributeOwnerNames(tAttributeID id, nQWMEL200::tNameList& names, tStatus2& status) {
  getNamedAttributeOwnerNames(id, tCaseInsensitiveWString(u"foo"), names, status);
}

}  // namespace nQWMSAI100
