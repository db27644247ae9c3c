#pragma once

// Keeps the memory that calculations free in the process for the next ones. A step of a
// perpendicular category allocates and frees a few hundred kilobytes, and by default glibc gives
// the top of the heap back to the system whenever more than 128 KB of it is free: every step then
// paid a brk call, a TLB flush on every core and fresh page faults, a fifth of the time of the
// slowest inputs. Called once at the start of the window, the calculator and the benchmarks.
void KeepFreedMemory();
