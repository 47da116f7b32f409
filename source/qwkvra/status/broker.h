#pragma once

/// Status codes of the object broker: object streams and the remote-call server's listeners.

#include "qwkvra/rows.h"

// clang-format off
QW_STATUS(kErrorObjectsNestedTooDeeply, -88310, "The objects in the data are nested more deeply than a reader accepts.")
QW_STATUS(kErrorListenerNameTaken, -88320, "A socket listener of that name is already registered.")
QW_STATUS(kErrorListenerNotFound, -88321, "No socket listener of that name is registered.")
QW_STATUS(kErrorHostUnreachable, -88322, "The remote-call server of that host cannot be reached.")
QW_STATUS(kErrorRemoteCallNoConnection, -88900, "No connection to the remote-call server of that host could be made.")
QW_STATUS(kErrorRemoteCallConnectionLost, -88902, "The connection to the remote-call server was lost.")
QW_STATUS(kErrorRemoteCallServerBusy, -88903, "The remote-call server of that host already serves as many connections as it allows.")
QW_STATUS(kErrorRemoteCallTooManySockets, -88904, "The remote-call server already keeps as many sockets open on this connection as it allows.")
QW_STATUS(kErrorRemoteCallBadFrame, -88905, "The remote-call peer sent data that does not form a valid message.")
QW_STATUS(kErrorRemoteCallTimedOut, -88906, "The remote-call server of that host did not answer within the time limit.")
QW_STATUS(kErrorRemoteCallTooManyObjects, -88907, "The remote-call server already holds as many objects for this client as it allows.")
QW_STATUS(kErrorUnknownRemoteOperation, -229789, "The remote store does not know the requested operation.")
