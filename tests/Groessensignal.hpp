#pragma once

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "plattform/Signale.hpp"

// Whether the thread sleeps in poll(2) or ppoll(2), as the kernel tells.
inline bool Im_poll(pid_t thread) {
  std::ifstream wchan("/proc/self/task/" + std::to_string(thread) + "/wchan");
  std::string wo;
  return std::getline(wchan, wo) && wo.find("poll") != std::string::npos;
}

// Runs aktion on another thread once the calling thread provably waits in a
// poll, so that it comes during that wait and not before it.
[[nodiscard]] inline std::thread Sobald_im_poll(std::function<void()> aktion) {
  return std::thread([wartender = ::gettid(), aktion = std::move(aktion)] {
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Im_poll(wartender)) {
      if (std::chrono::steady_clock::now() > frist) {
        ADD_FAILURE() << "the thread never waited in a poll";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    aktion();
  });
}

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

  // Sends SIGWINCH to the calling thread once it waits, as a terminal does
  // when its window changes during a wait.
  [[nodiscard]] static std::thread Im_warten_senden() {
    return Sobald_im_poll([ziel = ::pthread_self()] { ::pthread_kill(ziel, SIGWINCH); });
  }

 private:
  struct sigaction vorher_ {};
};
