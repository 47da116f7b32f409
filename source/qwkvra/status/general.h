#pragma once

/// Status codes that any component may raise.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorMissingObject, -50004, "An object that the operation needs is missing.")
QW_STATUS(kErrorInvalidArgument, -50150, "An argument or a stored value is not valid for this operation.")
QW_STATUS(kErrorUnsupported, -50256, "The requested kind of operation or value is not supported.")
QW_STATUS(kErrorOutOfMemory, -50352, "There is not enough memory to complete the operation.")
QW_STATUS(kErrorClassNotFound, -88302, "No class of the requested name is registered.")
QW_STATUS(kErrorAbstractClass, -88306, "The class is abstract: it has no objects to create or delete.")
QW_STATUS(kErrorWrongClass, -89000, "The object is not of the requested class.")
QW_STATUS(kWarningEndOfData, 88800, "The end of the data, or of the room for it, was reached.")
