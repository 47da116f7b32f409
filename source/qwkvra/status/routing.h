#pragma once

/// Status codes of signal routes between terminals and of the libraries that routing and switching load.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorLibraryNotLoaded, -200090, "A library that the operation needs could not be loaded.")
QW_STATUS(kErrorLibraryEntryMissing, -200091, "A library that the operation needs lacks one of its entry points.")
QW_STATUS(kErrorRouteDeviceNotFound, -88717, "The device of the terminal is not in the configuration store.")
QW_STATUS(kErrorRouteTerminalsOnTwoDevices, -89136, "The two terminals belong to different devices.")
QW_STATUS(kErrorRouteNotMade, -89131, "No route joins the two terminals.")
// clang-format on
