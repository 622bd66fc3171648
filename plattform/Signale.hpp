#pragma once

// The signals of this process in every mode: those that end it run the
// registered cleanups and then end it as the signal would have; a console on
// a terminal also takes the stop (Ctrl-Z), the resume and the window's size
// changes, which only leave a note for the main flow to act on.

#include <poll.h>

#include <csignal>
#include <span>

// Every signal whose default action ends the program, found by number: all
// that the system lets a program catch (the real-time ones included) but
// those that by default stop it, continue it or are ignored, and SIGPIPE and
// SIGXFSZ, which the program ignores so that a full pipe or a file-size limit
// shows up as a failed write. Fixed before main runs; safe to read in a
// signal handler.
std::span<const int> Endesignale();

// Whether a fault of the thread itself raises the signal (SIGSEGV, SIGABRT,
// ...): such a signal goes to the faulting thread, so only a handler can
// take it, never a wait.
bool Fehlersignal(int signal);

// The ending signals that come from outside (not Fehlersignal) and are not
// ignored right now: those a thread can block and then wait for (the census
// does). An ignored one must not be blocked: Linux queues a blocked signal
// even while it is ignored, and a wait would take it.
sigset_t Menge_von_aussen();

// The program's signals, set up once by main before anything else: a reader
// that goes away (SIGPIPE) or a file that reaches the size limit (ulimit -f,
// SIGXFSZ) shows up as a failed write rather than killing the program
// silently, and Endesignale_abfangen.
void Signale_einrichten();

// Catches every signal of Endesignale that is not ignored (nohup, a
// background job of a shell without job control: those stay ignored). A
// caught one runs the cleanups, last registered first, once, and then ends
// the program with that signal, so the parent sees the usual status. Every
// handler of this unit blocks all the others while it runs. Calling it again
// changes nothing.
void Endesignale_abfangen();

// Adds a cleanup for the program's abnormal ends. It may run in a signal
// handler, on any thread, so it must be async-signal-safe. Up to eight; one
// more throws std::length_error.
void Beim_abbruch(void (*aufraeumen)());

// For an error exit of the program's own: runs the cleanups as a signal
// would, with every ending signal blocked on this thread from here on. The
// caller ends the process next (_Exit).
void Abbruch_aufraeumen();

// Ends the program with this signal, as if nothing had caught it: for a
// signal that was taken by waiting for it rather than by a handler.
[[noreturn]] void Am_signal_enden(int signal);

// Ctrl-Z (SIGTSTP): vorher runs, then the program stops as it would without
// a handler; on resumption (SIGCONT, whoever stopped it, also when nothing
// caught the stop) nachher runs. Both run in the handler: async-signal-safe.
void Anhalten_abfangen(void (*vorher)(), void (*nachher)());

// SIGWINCH: noted for Ereignisse_abholen.
void Groesse_abfangen();

// What may have disturbed the screen since the last call.
enum Ereignis : unsigned {
  Fortgesetzt = 1U,
  Groesse_geaendert = 2U,
};
unsigned Ereignisse_abholen();

// Waits until one of fds is ready (0), or until a resume or a size change is
// noted, also before the call: then what was noted, taken as by
// Ereignisse_abholen.
unsigned Warten_auf(std::span<pollfd> fds);

// Holds back every signal of this unit on this thread while it lives: for a
// change that a handler must see either not at all or whole.
class Signalsperre {
 public:
  Signalsperre();
  ~Signalsperre();
  Signalsperre(const Signalsperre&) = delete;
  Signalsperre& operator=(const Signalsperre&) = delete;
  Signalsperre(Signalsperre&&) = delete;
  Signalsperre& operator=(Signalsperre&&) = delete;

 private:
  sigset_t vorher_{};
};
