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
// terminal. The settings it finds then, unless they are still the program's
// own, are the user's as left during the stop (stty included): from then on
// they are the ones the end puts back. Async-signal-safe.
void Tastenmodus_erneuern();

// Puts back the user's settings: in the foreground; in the background only
// where the shell that started the program has the terminal and the
// key-by-key mode is still in place (a shell that left it there). The
// terminal of another job in front is never touched. Async-signal-safe.
void Terminal_wiederherstellen();

// The program's end: what was typed and not taken discarded (in the
// foreground), so that the shell runs none of it, then the user's settings
// put back as Terminal_wiederherstellen does. Async-signal-safe.
void Terminal_aufgeben();

// The normal end, once the closing key is taken: the terminal given up, for
// good, so that no later signal switches again.
void Tastenmodus_ausschalten();

// Whether this process's group has the terminal on fd, or nobody controls it
// through fd. Async-signal-safe.
bool Im_vordergrund(int fd);
