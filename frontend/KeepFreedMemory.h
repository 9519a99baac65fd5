#pragma once
// A software renderer frees and allocates its vertex and binning buffers again in every draw.
// By default the C library hands such large blocks back to the system at once, so each frame
// pays for thousands of fresh, zeroed pages; keeping freed memory in the process avoids that.

namespace kb {

// Once per process, before the first window; without effect where the C library has no such
// tuning.
void KeepFreedMemory();

}  // namespace kb
