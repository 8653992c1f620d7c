#pragma once

#include "platform/ui/resources.h"

// The resources the build embeds in the program (tools/embed_resources.py writes this function).
const TResources& EmbeddedResources();
