#pragma once

// Keys one at a time and without echo while the program has the terminal,
// and the terminal as it was on every way out. Every change of the modes
// holds SIGTTOU back, so none of them ever stops the program, and none is
// made behind the back of the job that has the terminal in the meantime.

// Switches the terminal on fd to key-by-key input without echo, keeping what
// is already typed and keeping Ctrl-C and Ctrl-Z working; in the background
// the switch waits for the next resume (Tastenmodus_erneuern). False, and
// nothing changed, when fd is not a terminal.
bool Tastenmodus_einschalten(int fd);

// Takes the key-by-key mode up again after a resume, if the program has the
// terminal. Async-signal-safe.
void Tastenmodus_erneuern();

// Puts back the settings that Tastenmodus_einschalten found: in the
// foreground, and in the background only where the key-by-key mode is still
// in place (no other job has set its own). Async-signal-safe.
void Terminal_wiederherstellen();

// The normal end: the settings put back for good, so that no later signal
// switches again.
void Tastenmodus_ausschalten();

// Whether this process's group has the terminal on fd, or nobody controls it
// through fd. Async-signal-safe.
bool Im_vordergrund(int fd);
