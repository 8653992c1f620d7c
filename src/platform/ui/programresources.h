#pragma once

#include "platform/ui/resources.h"

// The resources that the build gives the program: on Linux a table embedded in it
// (tools/embed_resources.py writes that function), on Windows the executable's own RCDATA
// resources.
const TResources& ProgramResources();
