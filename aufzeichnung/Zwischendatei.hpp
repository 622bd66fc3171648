#pragma once

// The temporary file a Zieldatei is written under before it takes its name:
// ".NAME.gensuche-PID.tmp" beside NAME (".NAME.gensuche-PID-2.tmp" and on
// where that is taken), so that whoever finds one left behind by a SIGKILL
// or a power loss sees which program left it, for which file, and from which
// process. However long NAME is, the temporary name fits the file system: a
// NAME too long for it is cut, never inside a UTF-8 character.
//
// Its writer holds a lock (flock) on it for as long as it has it open, and
// the kernel lets go of the lock when the writer dies in any way. So one is
// provably abandoned when no process of its number runs and nobody holds its
// lock; the next writer of the same NAME removes those.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "plattform/Deskriptor.hpp"

struct Zwischendatei {
  Deskriptor fd;
  std::string name;
};

// The nummer-th temporary name (from 1) for basis in a directory whose names
// take up to namenslaenge bytes.
std::string Zwischenname(std::string_view basis, long prozess, int nummer, long namenslaenge);

// The process whose temporary file for basis the directory entry is, or
// nothing for any other entry.
std::optional<long long> Zwischenprozess(std::string_view basis, std::string_view eintrag, long namenslaenge);

// Removes the abandoned temporary files for basis in the directory. Those it
// cannot prove abandoned (cannot read, whose process runs, whose lock is
// held) stay.
void Verwaiste_entfernen(int verzeichnis, std::string_view basis);

// Creates a new temporary file for basis in the directory, with the given
// permissions (less the umask), and takes its lock. Throws Systemfehler when
// it cannot be created.
Zwischendatei Zwischendatei_anlegen(int verzeichnis, std::string_view basis, mode_t modus);

// Renames alt to neu in the directory unless neu is there already (then -1
// and EEXIST), as one step where the file system can, else as rename(2).
int Ohne_ersetzen_umbenennen(int verzeichnis, const std::string& alt, const std::string& neu);

// Forces the directory's names to the disk, so that a name given or taken
// survives a machine's stop; where the system cannot, the name is as safe as
// the file system makes it anyway.
void Verzeichnis_sichern(int verzeichnis);
