#include "core/formatter.h"
