#pragma once

// What the job tests use: the shared helpers, and an application object made
// before the first test (the job code needs an event loop).
#include "support/qt_printers.h"
#include "support/wait.h"
#include "support/wav.h"
