#include "qwms/startUp.h"

#include "qwms/store/nZYSLibrary.h"

void nQWMS100::startUp() { nZYSLibrary::start(); }

void nQWMS100::shutDown() { nZYSLibrary::stop(); }
