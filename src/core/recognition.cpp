#include "core/recognition.h"
