#include "core/translator.h"
