#pragma once

/// The root of every brokered class, the class handle and registration record, and the cast glue that each
/// class carries by writing QW_CLASS once in its body and QW_DEFINE_CLASS once in its source file.

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace nQWOBK100 {

class tObject;
class tClassImplementation;

/// A class identity is the address of the class's static `___classID`; only the address is compared.
using tClassID = const void* const*;

/// A long status: negative is an error, positive a warning. Broker operations merge into it.
using tLongStatus = std::int32_t;

using tFactory = tObject* (*)(tLongStatus& status);
using tDeleter = void (*)(tObject* object, tLongStatus& status);
/// Whether the objects of a class are also of the class `wanted`; answered without making one.
using tKindTest = bool (*)(tClassID wanted);

/// A handle on a registration record. Cheap to copy; empty when default-constructed.
class tClass {
 public:
  constexpr tClass() = default;
  constexpr explicit tClass(const tClassImplementation* record) : _record(record) {}

  /// The class registered under exactly `name`; an unknown name leaves -88302 and gives an empty handle.
  static tClass forName(std::string_view name, tLongStatus& status);

  /// A new object of the class, or null. An abstract class refuses with -88306.
  tObject* newInstance(tLongStatus& status) const;
  /// Whether the class's objects are of the class `wanted` (itself or one of its bases); false when empty.
  bool isKindOf(tClassID wanted) const;
  /// Destroys an object through this class's deleter.
  void deleteInstance(tObject* object, tLongStatus& status) const;
  std::string getName(tLongStatus& status) const;

  bool isEmpty() const { return _record == nullptr; }
  const tClassImplementation* record() const { return _record; }
  friend bool operator==(const tClass&, const tClass&) = default;

 private:
  const tClassImplementation* _record = nullptr;
  std::uintptr_t _reserved = 0;
};

/// Enrolls the registration lists that `enroll(std::span)` has taken but not yet enrolled, in the order
/// in which it took them. Every query of a class or a record calls it first; once none waits, it costs
/// one atomic load. Thread-safe.
void settleEnrolment();

/// The registration of one class. Records are constant-initialised, so they exist before any code runs;
/// `enroll` makes the class known by name and `withdraw` (or destruction) forgets it again.
class tClassImplementation {
 public:
  constexpr tClassImplementation() = default;
  ~tClassImplementation();
  tClassImplementation(const tClassImplementation&) = delete;
  tClassImplementation& operator=(const tClassImplementation&) = delete;

  /// Registers the record under `name`, which the broker refers to without a copy: it must stay valid
  /// while the record is enrolled, as the names of the registration lists do. A name that is already
  /// taken keeps its first record.
  void enroll(std::string_view name, tFactory factory, tDeleter deleter, tClassID classID,
              tKindTest isKindOf);
  void withdraw();

  bool isEnrolled() const {
    settleEnrolment();
    return _enrolled;
  }
  /// Empty until the record is enrolled.
  std::string_view name() const {
    settleEnrolment();
    return _name;
  }
  tFactory factory() const {
    settleEnrolment();
    return _factory;
  }
  tDeleter deleter() const {
    settleEnrolment();
    return _deleter;
  }
  tClassID classID() const {
    settleEnrolment();
    return _classID;
  }
  bool isKindOf(tClassID wanted) const {
    settleEnrolment();
    return _isKindOf && _isKindOf(wanted);
  }

 private:
  friend class tClassRegistry;

  std::string_view _name;
  tFactory _factory = nullptr;
  tDeleter _deleter = nullptr;
  tClassID _classID = nullptr;
  tKindTest _isKindOf = nullptr;
  /// The next enrolled record of the same bucket of the broker's table.
  tClassImplementation* _nextInBucket = nullptr;
  bool _enrolled = false;
};

/// The root of every brokered class; every class derives from it virtually.
class tObject {
 public:
  static const void* ___classID;
  static tClassImplementation ___myClassImplementation;
  /// The key with which getClass asks the cast below for the record of the object's own class.
  static const void* ___ownClassQuery;

  static void* ___CPPKRLCast(tObject* object, tClassID wanted) {
    return object && wanted == &___classID ? object : nullptr;
  }
  static const void* ___CPPKRLCast(const tObject* object, tClassID wanted) {
    return object && wanted == &___classID ? object : nullptr;
  }
  static bool ___CPPKRLIsKindOf(tClassID wanted) { return wanted == &___classID; }

  tObject() = default;
  /// A copy is a new object: it learns its class on its own.
  tObject(const tObject&) noexcept {}

  /// The part of the complete object that belongs to the class `wanted`, or null; for
  /// `&___ownClassQuery`, the record (a tClassImplementation) of the class that the object was made as.
  /// The only virtual function of the root besides its destructor: since every class derives from it
  /// virtually, each one costs a slot, an offset and a thunk in every vtable of every class.
  virtual void* ___CPPKRLDynamicCast(tClassID wanted);
  /// The same for a constant object; it asks the virtual one.
  const void* ___CPPKRLDynamicCast(tClassID wanted) const {
    return const_cast<tObject*>(this)->___CPPKRLDynamicCast(wanted);
  }
  /// The class that the object was made as; an object constructed directly reports its own class.
  tClass getClass(tLongStatus& status) const;
  tObject& ___OBKGetTObject() { return *this; }
  virtual ~tObject() = default;
  tObject& operator=(const tObject&) { return *this; }

  tClass getTObjectClass(tLongStatus& status) const;
  void setTObjectClass(const tClass& type, tLongStatus& status);

 protected:
  /// The stored class, which becomes `own` on the first query when none was stored.
  tClass _classOr(const tClassImplementation& own, tLongStatus& status) const;

 private:
  mutable std::atomic<const tClassImplementation*> _class{nullptr};
};

/// The cast chain: the class itself, then each direct base in declaration order.
template <class Self, class... Bases>
void* castThrough(Self* object, tClassID wanted) {
  if (!object) return nullptr;
  if (wanted == &Self::___classID) return object;
  void* found = nullptr;
  ((found = found ? found : Bases::___CPPKRLCast(static_cast<Bases*>(object), wanted)), ...);
  return found;
}

/// The same chain without an object: whether `Self` is `wanted` or derives from it.
template <class Self, class... Bases>
bool isKindThrough(tClassID wanted) {
  return wanted == &Self::___classID || (Bases::___CPPKRLIsKindOf(wanted) || ...);
}

/// Casts any brokered object to `T` by class identity; null when it is not one.
template <class T>
T* classCast(tObject* object) {
  return object ? static_cast<T*>(object->___CPPKRLDynamicCast(&T::___classID)) : nullptr;
}
template <class T>
const T* classCast(const tObject* object) {
  return object ? static_cast<const T*>(object->___CPPKRLDynamicCast(&T::___classID)) : nullptr;
}

/// Factory and deleter of the registrations.
tObject* refuseInstance(tLongStatus& status);
void refuseDeletion(tObject* object, tLongStatus& status);
void deleteThroughDestructor(tObject* object, tLongStatus& status);
void noteOutOfMemory(tLongStatus& status);

template <class T>
tObject* makeInstance(tLongStatus& status) {
  if (status < 0) return nullptr;
  try {
    return &static_cast<tObject&>(*new T());
  } catch (const std::bad_alloc&) {
    noteOutOfMemory(status);
    return nullptr;
  }
}

/// One row of a component's list of classes.
struct tRegistration {
  tClassImplementation* record;
  const char* name;
  tFactory factory;
  tDeleter deleter;
  tClassID classID;
  tKindTest isKindOf;
};

/// A class that the broker creates; an abstract C++ class is registered as refusing.
template <class T>
constexpr tRegistration registration(const char* name) {
  if constexpr (std::is_abstract_v<T>) {
    return {&T::___myClassImplementation, name, refuseInstance, refuseDeletion, &T::___classID,
            &T::___CPPKRLIsKindOf};
  } else {
    return {&T::___myClassImplementation, name,           makeInstance<T>,
            deleteThroughDestructor,      &T::___classID, &T::___CPPKRLIsKindOf};
  }
}

/// A class that is never instantiated by the broker, though C++ would allow it.
template <class T>
constexpr tRegistration abstractRegistration(const char* name) {
  return {&T::___myClassImplementation, name, refuseInstance, refuseDeletion, &T::___classID,
          &T::___CPPKRLIsKindOf};
}

/// Makes the classes of a list known by name. The list must stay valid until it is withdrawn. Its records
/// are enrolled when the broker is first asked about a class or a record, so that loading a library that
/// enrolls thousands of classes touches none of them; to every caller they are enrolled from this call on.
void enroll(std::span<const tRegistration> classes);
/// Withdraws in reverse order.
void withdraw(std::span<const tRegistration> classes);

}  // namespace nQWOBK100

/// The glue of a brokered class: class identity, registration record, casts and class queries.
/// `...` lists the direct bases in declaration order.
#define QW_CLASS(Self, ...)                                                                  \
 public:                                                                                     \
  static const void* ___classID;                                                             \
  static ::nQWOBK100::tClassImplementation ___myClassImplementation;                         \
  static void* ___CPPKRLCast(Self* object, ::nQWOBK100::tClassID wanted) {                   \
    return ::nQWOBK100::castThrough<Self, __VA_ARGS__>(object, wanted);                      \
  }                                                                                          \
  static bool ___CPPKRLIsKindOf(::nQWOBK100::tClassID wanted) {                              \
    return ::nQWOBK100::isKindThrough<Self, __VA_ARGS__>(wanted);                            \
  }                                                                                          \
  static const void* ___CPPKRLCast(const Self* object, ::nQWOBK100::tClassID wanted) {       \
    return ::nQWOBK100::castThrough<Self, __VA_ARGS__>(const_cast<Self*>(object), wanted);   \
  }                                                                                          \
  static ::nQWOBK100::tClass staticGetClass(::nQWOBK100::tLongStatus&) {                     \
    return ::nQWOBK100::tClass(&___myClassImplementation);                                   \
  }                                                                                          \
  const void* ___CPPKRLDynamicCast(::nQWOBK100::tClassID wanted) const {                     \
    return const_cast<Self*>(this)->___CPPKRLDynamicCast(wanted);                            \
  }                                                                                          \
  void* ___CPPKRLDynamicCast(::nQWOBK100::tClassID wanted) override {                        \
    if (wanted == &::nQWOBK100::tObject::___ownClassQuery) return &___myClassImplementation; \
    return ___CPPKRLCast(this, wanted);                                                      \
  }                                                                                          \
                                                                                             \
 private:

/// Defines the statics of a class that QW_CLASS declared; once, in the class's source file.
#define QW_DEFINE_CLASS(...)                     \
  const void* __VA_ARGS__::___classID = nullptr; \
  constinit ::nQWOBK100::tClassImplementation __VA_ARGS__::___myClassImplementation

/// The same for a class template, once in its header: QW_DEFINE_CLASS_TEMPLATE(template <class T>,
/// tValue<T>). `constinit` makes every instance a constant of the program, whichever translation units or
/// libraries instantiate it and in whatever order, so no initialiser can build a record again after start-up
/// enrolled it; the only code at load registers the record's destructor, once, behind a shared guard.
/// Declare the instances that the library registers with `extern template` and instantiate them in one
/// source file, so that programs and device libraries use the library's one record and identity.
#define QW_DEFINE_CLASS_TEMPLATE(head, ...)           \
  head const void* __VA_ARGS__::___classID = nullptr; \
  head constinit ::nQWOBK100::tClassImplementation __VA_ARGS__::___myClassImplementation
