#pragma once

/// The values of the bus-type enumeration, which storage code compares: rows of the attribute tables.

#include "qwkvra/attributes/hardwareObjects.h"
