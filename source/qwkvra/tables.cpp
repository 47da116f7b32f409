#include "qwkvra/rows.h"
