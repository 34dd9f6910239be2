// Text-mode output on a DOS handle, as a C start-up leaves the standard
// handles: every LF goes out as CR LF.
#pragma once

#include "platform/dos_services.h"

namespace dos {

// Writes a NUL-terminated text through the write service. The outcome is not
// examined: a text that cannot be written is simply not seen.
void write_text(Handle handle, const char* text);

} // namespace dos
