#pragma once

/// The objects that a store object holds under a relation tag, read and replaced as a whole.

#include <vector>

#include "qwms/zys/tZYSPointer.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

/// Replaces `objects` by the related objects in store order, each with a reference of its own; -50004 for
/// a missing object. Does nothing when `code` holds an error.
void getAssociatedZYSObjects(nZYS::IzysObject* object, nZYS::tTag relation,
                             std::vector<IzysObjectEZPtr>& objects, std::int32_t* code);
/// Replaces the object's list under the relation by `objects`, in their order; an empty list clears it.
void setAssociatedZYSObjects(nZYS::IzysObject* object, nZYS::tTag relation,
                             const std::vector<IzysObjectEZPtr>& objects, std::int32_t* code);

}  // namespace nQWMS100
