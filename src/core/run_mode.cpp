#include "core/run_mode.h"
