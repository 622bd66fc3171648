#pragma once

#include <pthread.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "plattform/Signale.hpp"

// SIGWINCH caught as a console on a terminal catches it, for as long as this
// lives; afterwards as it was, with nothing left noted.
class Groessensignal {
 public:
  Groessensignal() {
    sigaction(SIGWINCH, nullptr, &vorher_);
    Groesse_abfangen();
    Ereignisse_abholen();
  }
  ~Groessensignal() {
    sigaction(SIGWINCH, &vorher_, nullptr);
    Ereignisse_abholen();
  }
  Groessensignal(const Groessensignal&) = delete;
  Groessensignal& operator=(const Groessensignal&) = delete;
  Groessensignal(Groessensignal&&) = delete;
  Groessensignal& operator=(Groessensignal&&) = delete;

  // Sends SIGWINCH to the calling thread after a while, from another one,
  // as a terminal does when its window changes during a wait.
  [[nodiscard]] static std::thread Spaeter_senden(std::chrono::milliseconds nach = std::chrono::milliseconds(20)) {
    return std::thread([ziel = ::pthread_self(), nach] {
      std::this_thread::sleep_for(nach);
      ::pthread_kill(ziel, SIGWINCH);
    });
  }

 private:
  struct sigaction vorher_ {};
};
