#pragma once

// Keys one at a time and without echo, from before the first output to the
// very end, and the terminal as it was on every way out: the normal end, a
// failed write, and the signals that end or stop the program.

// Switches the terminal on fd to key-by-key input without echo, keeping what
// is already typed and keeping Ctrl-C and Ctrl-Z working. False, and nothing
// changed, when fd is not a terminal.
bool Eingabe_vorbereiten(int fd);

// Puts back the settings that Eingabe_vorbereiten found. Async-signal-safe.
void Terminal_wiederherstellen();
