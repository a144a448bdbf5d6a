#pragma once

// Throw sites name their source file and line; each engine source defines kSourceFile.

#include "graphics/core/include/gfxException.h"
#include "graphics/core/include/gfxLogManager.h"

#define WQG_EXCEPT(Class, code, description, source, line)                                      \
    throw Class((code), (description), (source), kSourceFile, (line))

#define WQG_LOG(level, message, line)                                                           \
    ::wq::graphics::LogManager::instance()->logMessage((level), (message), kSourceFile, (line))
